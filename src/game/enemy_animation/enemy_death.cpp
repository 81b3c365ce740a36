#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/draw_states.hpp"

namespace game {

// Stand-in until the deaths are built: a dying foe keeps the animation it had.
void enemy_dying_state(enemy&) {}

}  // namespace game
