#include "game/bosses/magus_pituthax.hpp"

#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game {

// The hit-stop of a blow does not wear the shield down.
void summoner::boss_step() {
    if (!global.game_paused && shield_duration > 0) --shield_duration;
}

// He holds his next attack while the hero leaps, and only then counts down from the full wait.
void summoner::on_end_step() {
    if (!grounded) {
        if (collision(*this, x + 1, y)) x -= max_speed;
        if (collision(*this, x - 1, y)) x += max_speed;
    }
    if (const player_record* hero = engine::instance_find<player_record>(); hero && hero->my_state == player_aerial_jump)
        steps_until_attack = aerial_jump_wait;
    enemy_leave_room(*this);
}

// Whether the Magus has fallen is looked up at every creation, so a hero who met Pituthax and
// then killed the Magus hears the talk of the title as well. The raised row is not saved here:
// the next creation raises it again.
void pituthax::on_create() {
    we_met = false;
    if (global.uniques_grid[unique_pituthax].present) {
        we_met = !global.uniques_grid[unique_magus].present;
        int& stored = global.npc_grid[npc_id_pituthax].phase;
        if (we_met && stored < talk_of_the_title) stored = talk_of_the_title;
    }
    summoner::on_create();
}

void pituthax::boss_created() {
    if (npc_phase == after_the_title) aggressive = true;
}

}  // namespace game
