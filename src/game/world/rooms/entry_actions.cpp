// What some rooms of the first four areas do on entry beyond their set-up columns.
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/player/player_record.hpp"
#include "game/world/rooms/astray_caverns.hpp"
#include "game/world/rooms/northern_valley.hpp"
#include "game/world/rooms/sponger_bluff.hpp"

namespace game {

// The family house is the respawn room on every entry, whatever rest point set another.
void northern_valley_5_entry() { global.checkpoint_room = room::northern_valley_5; }

// Passing the valley's magic gate into the deeper forest.
void northern_valley_6_entry() { add_narrative_page(81); }

// The valley's last rooms drain the hero's mana.
void northern_valley_11_later() {
    global.player_mana = 0;
    if (player_record* hero = engine::instance_find<player_record>()) hero->my_mana = 0;
}

// Landing in Sponger's Bluff after the plunge from the pit.
void sponger_bluff_0_entry() { add_narrative_page(6); }

// Finding the secret passage into the caverns.
void astray_caverns_2_entry() { add_narrative_page(10); }

// The front tiles hang with the rope, which shows them again when it is made.
void astray_caverns_10_entry() { engine::layer_set_visible("Tiles_Front_0", false); }

}  // namespace game
