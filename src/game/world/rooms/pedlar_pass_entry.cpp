// What some rooms of Pedlar's Pass, Glutton's Field and Swallower's Retreat do on entry beyond
// their set-up columns.
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/world/rooms/glutton_field.hpp"
#include "game/world/rooms/pedlar_pass.hpp"
#include "game/world/rooms/swallower.hpp"

namespace game {

// After the rain Pirkle waits here to talk about the pass; finding the road is told either way.
void pedlar_pass_2_entry() {
    npc_row& pirkle = global.npc_grid[npc_id_pirkle];
    if (global.pedlar_change && pirkle.phase == 1) pirkle.phase = 2;
    add_narrative_page(14);
}

// Reaching the field sends Eats-the-rats on to his camp, and that is kept at once.
void glutton_field_2_entry() {
    npc_row& eats = global.npc_grid[npc_id_eatstherats];
    if (eats.phase != 2) return;
    eats.phase = 3;
    savegame();
}

// Reaching the caves of the retreat and the way out near the portal.
void swallower_7_entry() { add_narrative_page(34); }

}  // namespace game
