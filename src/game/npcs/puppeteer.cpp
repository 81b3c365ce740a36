#include "game/npcs/puppeteer.hpp"

#include <cstdio>

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

void npc_puppeteer::on_create() {
    npc_create_as(*this, npc_id_puppeteer);
    if (alive() && global.showed_puppeteer) engine::instance_destroy(*this);
}

// Stand-in: at phase 1 he should shield himself, hold the hero and walk off to the right, then
// set `showed_puppeteer`, remove himself and save. Until that scene is built he stays where he
// stands for the rest of the visit with his phase-1 beat; the location test removes him from
// the next creation on.
void npc_puppeteer::on_step() {
    npc_step_with_forced_first_talk(*this, puppeteer_force_reach);
    static bool reported = false;
    if (npc_phase == 1 && !reported) {
        reported = true;
        std::fprintf(stderr, "npc_puppeteer: the walk-off is a stand-in; he stays for the rest of the visit\n");
    }
}

}  // namespace game
