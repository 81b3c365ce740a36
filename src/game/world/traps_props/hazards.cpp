/*
 * Moves the blade and flickers the flames, with pause and gate state read from `global`.
 */
#include "game/world/traps_props/hazards.hpp"

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"

namespace game {

void trap_spinner_v::on_step() {
    const bool paused = global.game_paused;
    motion_set(direction, paused ? 0 : my_speed);
    image_speed = paused ? 0 : 1;
}

// y grows downward: a blade at 180 touching a stop at 200 gets 90, upward.
void trap_spinner_v::turn_at(trap_spinner_stop& stop) { direction = stop.y > y ? 90 : 270; }

void fire_static::on_create() {
    if (global.gates_grid[row].open) {
        engine::instance_destroy(*this);
        return;
    }
    image_index = engine::irandom(4);
}

}  // namespace game
