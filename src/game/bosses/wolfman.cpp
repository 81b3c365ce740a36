#include "game/bosses/wolfman.hpp"

#include "game/game_state/game_state.hpp"

namespace game {

// A paused frame heals nothing, so the hit-stop of a blow gives no health back.
void wolfman::boss_step() {
    if (global.game_paused) return;
    if (my_health < my_health_max && my_health > regeneration_floor) my_health += regeneration;
    if (my_health > my_health_max) my_health = my_health_max;
}

}  // namespace game
