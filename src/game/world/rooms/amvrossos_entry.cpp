// What the palace's main hall and the castle's main hall do on entry beyond their set-up columns.
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/world/rooms/amvrossos.hpp"
#include "game/world/rooms/castle.hpp"

namespace game {

namespace {
// Koltedaz waits in the Swallower's Retreat until the hero reaches the palace, then in his quarters.
constexpr int koltedaz_retreat = 3;
constexpr int koltedaz_palace = 4;
}  // namespace

// Not saved here: the next save carries the new phase.
void amvrossos_6_entry() {
    int& phase = global.npc_grid[npc_id_koltedaz].phase;
    if (phase == koltedaz_retreat) phase = koltedaz_palace;
}

// The page is added, with its notice, only while it is not yet held.
void castle_5_entry() { add_narrative_page(76); }

}  // namespace game
