/*
 * Settles both pillars every step and removes them past frame 16; the second adds one event at
 * frame 7, then runs the first's step.
 */
#include "game/enemies/effects/fake_death_pillars.hpp"

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

void effect_fireshield_fake::on_create() { effect_sound("fle_flames", 10, 1, true); }

void effect_fireshield_fake::on_step() {
    effect_settle(*this);
    image_speed = global.game_paused ? 0 : 1;
    if (image_index > 16) engine::instance_destroy(*this);
}

void effect_fireshield_res::on_step() {
    // The window can last several steps, so did_it keeps the state change and the save to a single
    // run.
    if (!global.game_paused && !did_it && image_index >= 7 && image_index < 7.5) {
        did_it = true;
        if (player_record* p = room_hero()) p->my_state = player_idle;
        global.control = true;
        destroy_every_named(fake_death_scene);
        savegame();
    }
    effect_fireshield_fake::on_step();
}

}  // namespace game
