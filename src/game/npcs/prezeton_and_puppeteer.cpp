#include "game/npcs/prezeton_and_puppeteer.hpp"

#include <cstdio>

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_step.hpp"

namespace game {

namespace {

// The common step of a character whose phase-0 talk is forced: movement, then (unpaused) the
// prompt and the forced start. A talk the prompt started uses up the forced one, so the
// trigger cannot begin the same conversation again while it runs.
void step_with_forced_first_talk(npc& n, double reach) {
    npc_step(n);
    if (global.game_paused) return;
    if (npc_talk(n)) {
        n.used_force = true;
        return;
    }
    npc_force_talk(n, reach, n.npc_phase == 0);
}

void create_as(npc& n, npc_id id) {
    n.my_npc_index = id;
    n.npc::on_create();
    n.force_dialogue = n.used_force = false;
}

}  // namespace

void npc_messenger::on_create() {
    create_as(*this, npc_id_messenger);
    // His farewell is heard only in the visit of the greeting.
    if (alive() && npc_phase == 1) engine::instance_destroy(*this);
}

void npc_messenger::on_step() { step_with_forced_first_talk(*this, messenger_force_reach); }

void npc_puppeteer::on_create() {
    create_as(*this, npc_id_puppeteer);
    if (alive() && global.showed_puppeteer) engine::instance_destroy(*this);
}

// Stand-in: at phase 1 he should shield himself, hold the hero and walk off to the right, then
// set `showed_puppeteer`, remove himself and save. Until that scene is built he stays where he
// stands for the rest of the visit with his phase-1 beat; the location test removes him from
// the next creation on.
void npc_puppeteer::on_step() {
    step_with_forced_first_talk(*this, puppeteer_force_reach);
    static bool reported = false;
    if (npc_phase == 1 && !reported) {
        reported = true;
        std::fprintf(stderr, "npc_puppeteer: the walk-off is a stand-in; he stays for the rest of the visit\n");
    }
}

}  // namespace game
