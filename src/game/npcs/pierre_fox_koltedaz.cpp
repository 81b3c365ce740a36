#include "game/npcs/pierre_fox_koltedaz.hpp"

#include "game/enemies/enemy_step.hpp"
#include "game/enemies/uniques/other_uniques.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_characters.hpp"

namespace game {
namespace {

constexpr int pierre_first_meeting = 0;
constexpr int pierre_resting = 1;
constexpr int pierre_offered_feather = 2;
constexpr int fox_silent_from = 5;

bool feather_held() { return global.inventory_grid[item_fragrant_feather].held; }

}  // namespace

void npc_pierre::on_create() {
    my_npc_index = npc_id_pierre;
    const int stored = global.npc_grid[npc_id_pierre].phase;
    npc::on_create();
    my_target = stored == pierre_first_meeting ? &stalker_pierre::static_class() : nullptr;
    // The resting knight's reminder hands on to the feather talk only once the feather is held.
    if (npc_dialogue.size() > pierre_resting) npc_dialogue[pierre_resting].add_phase = feather_held();
    if (npc_phase == pierre_resting && feather_held()) npc_phase = pierre_offered_feather;   // this instance only
}

void npc_pierre::on_step() {
    pierre_step(*this);
    // Also when the feather, not the row, brought the phase.
    if (npc_phase == pierre_offered_feather) write_journal = npc_phase_page(npc_id_pierre, npc_phase);
    if (global.game_paused) return;
    // No talk while the stalker that besets him still lives.
    if (global.uniques_grid[unique_stalker_pierre].present) {
        show_prompt = false;
        return;
    }
    npc_talk(*this, npc_prompt_reach, true);
}

bool npc_fox::forced_at(int phase) const { return phase == 0 || phase == 2 || phase == 4; }

// After the closing talk she has nothing more to say.
bool npc_fox::may_prompt() const { return npc_phase < fox_silent_from; }

}  // namespace game
