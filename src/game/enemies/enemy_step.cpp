#include "game/enemies/enemy_step.hpp"

#include "game/enemies/enemy.hpp"

namespace game {

// Stand-in until the walking step is built: the foe stands where it was placed.
void enemy_step(enemy&) {}
void enemy_jump(enemy&) {}

}  // namespace game
