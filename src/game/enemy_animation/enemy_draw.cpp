#include "game/enemy_animation/enemy_draw.hpp"

#include "game/enemies/enemy.hpp"

namespace game {

// Stand-in until the draw step is built: the foe's sprite as it stands, no behaviour.
void enemy_draw(enemy& e) { e.engine::instance::on_draw(); }

}  // namespace game
