// What some rooms of World's Edge and Goblin Mountain do on entry beyond their set-up columns.
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/world/rooms/edge.hpp"
#include "game/world/rooms/gomount.hpp"

namespace game {

// Through the ancient portal: there is no way back.
void edge_0_entry() { add_narrative_page(84); }

// Every set-up of the first room makes it the restart room and saves, before the area is
// marked: the first save there still holds World's Edge undiscovered.
void edge_0_later() {
    global.checkpoint_room = room::edge_0;
    savegame();
}

void edge_5_entry() { add_narrative_page(85); }

void edge_12_entry() { add_narrative_page(87); }

void gomount_3_entry() { add_narrative_page(74); }

}  // namespace game
