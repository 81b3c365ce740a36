#include "game/npcs/father_tutorial.hpp"

#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// The phase from which the tutorial is over; below it the father starts over with the greeting.
constexpr int father_tut_done = 7;

}  // namespace

void npc_father_tut::on_create() {
    npc_create_as(*this, npc_id_father_tut);
    if (!alive()) return;
    // A tutorial left unfinished is played again from the greeting.
    if (npc_phase < father_tut_done) {
        npc_phase = 0;
        global.npc_grid[npc_id_father_tut].phase = 0;
    }
}

void npc_father_tut::on_step() {
    if (!npc_step_and_prompt(*this)) return;
    npc_force_talk(*this, father_force_reach, npc_phase == 0);
}

}  // namespace game
