#include "game/game_state/ng_plus.hpp"

#include "game/game_state/game_state.hpp"
#include "game/game_state/tables.hpp"

namespace game {

void ng_plus() {
    game_state& gs = global;

    gs.item_list = {0};   // the filler the Inventory page skips
    gs.inventory_grid = {};
    for (const int item : items_at_start) {
        gs.inventory_grid[static_cast<std::size_t>(item)].held = true;
        gs.item_list.push_back(item);
    }

    gs.narrative_pages = 1;
    gs.narrative_array = {gs.narrative_reference_array[0]};
    // In id order, whatever order the finished playthrough received them in.
    gs.ability_pages = ng_plus_ability_pages;
    gs.ability_array.assign(gs.ability_reference_array.begin(), gs.ability_reference_array.begin() + ng_plus_ability_pages);

    for (npc_row& n : gs.npc_grid) n.phase = 0;
    for (gate_row& g : gs.gates_grid) g.open = false;
    // Every foe returns, also the mage of Elarisad, whom a new game starts without; a foe that a
    // story event brings takes its new-game value again, so it waits for that event once more.
    for (unique_row& u : gs.uniques_grid) u.present = true;
    for (const int u : uniques_a_story_event_brings)
        gs.uniques_grid[static_cast<std::size_t>(u)].present = unique_present_at_start(u);
    gs.abilities_grid[ability_rage].owned = false;
    gs.abilities_grid[ability_sword_dash].owned = false;
    for (checkpoint_row& c : gs.checkpoint_grid) c.active = false;
    gs.checkpoint_grid[cp_hollow_mountains].active = true;

    gs.continue_narration = false;
    gs.pedlar_change = false;
    gs.hollows_fall = false;
    gs.have_crown = false;
    gs.mana_rank = false;
    gs.showed_puppeteer = false;
    gs.world_night = false;

    if (gs.ng_cycle < ng_cycle_max) ++gs.ng_cycle;
}

}  // namespace game
