#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"

namespace game {

// Stand-in until the floating step is built: the foe hangs where it was placed.
void enemy_floating_step(enemy&) {}

}  // namespace game
