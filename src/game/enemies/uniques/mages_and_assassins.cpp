// The two mages that guard a way (the hollows and the caverns), the two assassins and the
// black mage of Elarisad.
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/items_portals/key_items.hpp"

namespace game {
namespace {

constexpr int page_mage_black_hollows = 3;
constexpr int page_assassin_spongers = 8;
constexpr int page_mage_blue_caverns = 12;
constexpr int page_mage_black_elarisad = 65;
// Passed to add_ability_page; the four pages above go to add_narrative_page.
constexpr int ability_page_plunge = 9;

constexpr int koltedaz_bounty = 1;        // the bounty on the Swallower's Retreat assassin is given
constexpr int koltedaz_elarisad = 5;      // waiting for the black mage of Elarisad
constexpr int koltedaz_after_elarisad = 6;

constexpr int hollows_mage_bolt = 2;      // the black mage's lightning bolt

}  // namespace

void mage_black_hollows_0::on_create() {
    if (!present_with_kind(*this, alive, global.uniques_grid[unique_mage_black_hollows_0].present, kind_mage_black)) return;
}
void mage_black_hollows_0::on_step() {
    // The defeat is booked while the death animation plays and before the shared step. The story
    // itself waits for on_destroy, with load_narration as the link between the two.
    if (in_death_window(*this, 11.5, 12.5)) {
        global.uniques_grid[unique_mage_black_hollows_0].present = false;
        global.gates_grid[opened_gate(opener_hollows_mage)].open = true;
        add_narrative_page(page_mage_black_hollows);
        load_narration = true;
    }
    roster_step(*this, foe_motion::walks);
}
void mage_black_hollows_0::on_end_step() {
    enemy::on_end_step();
    // Written after the parent's end step, so each frame ends with the bolt as the pattern,
    // whatever was chosen earlier in the frame.
    pattern = hollows_mage_bolt;
}
void mage_black_hollows_0::on_destroy() {
    // The flag is set only by the defeat, so a mage removed for another reason tells no story.
    if (load_narration) start_narration(story_mage_black, x, y);
}

void mage_blue_caverns::collisions(engine::collision_table<mage_blue_caverns>& t) {
    t.on<hitbox_player>(&mage_blue_caverns::hit_then_block);
}
void mage_blue_caverns::on_create() {
    if (!present_with_kind(*this, alive, global.uniques_grid[unique_mage_blue_caverns].present, kind_mage_blue)) return;
}
void mage_blue_caverns::on_step() {
    if (in_death_window(*this, 11.5, 12.5)) {
        global.uniques_grid[unique_mage_blue_caverns].present = false;
        global.gates_grid[opened_gate(opener_caverns_mage)].open = true;
        add_narrative_page(page_mage_blue_caverns);
        load_narration = true;
    }
    roster_step(*this, foe_motion::walks);
}
void mage_blue_caverns::on_destroy() {
    if (load_narration) start_narration(story_mage_blue, x, y);
}

void assassin_spongers::on_create() {
    const bool present =
        global.uniques_grid[unique_assassin_spongers].present && !global.abilities_grid[ability_plunge].owned;
    if (!present_with_kind(*this, alive, present, kind_rogue_red)) return;
    // Follows present_with_kind, which takes the kind, so that the kind's health does not replace
    // the 30. The maximum is not touched here.
    my_health = 30;
}
void assassin_spongers::on_step() {
    if (in_death_window(*this, 13.5, 14.5)) {
        global.uniques_grid[unique_assassin_spongers].present = false;
        load_narration = true;
        // The pages go in before the save that the plunge makes, so that the save holds them.
        add_narrative_page(page_assassin_spongers);
        add_ability_page(ability_page_plunge);
        // A hero who is missing or already has the plunge gets nothing and no save is made here,
        // so the cleared row and the pages wait for a later one. Setting have_plunge also keeps a
        // second frame inside the window from giving and saving again.
        if (player_record* hero = room_hero(); hero && !hero->have_plunge) {
            hero->have_plunge = true;
            global.abilities_grid[given_ability(opener_red_assassin)].owned = true;
            savegame();
        }
    }
    roster_step(*this, foe_motion::walks);
}
void assassin_spongers::on_destroy() {
    if (load_narration) start_narration(story_assassin, x, y);
}

// With the bounty given there are three outcomes: the row stands and the assassin fights; the row
// is cleared and the cowl not held, so on_destroy drops the cowl; the row is cleared and the cowl
// held, so nothing appears. In any other phase of Koltedaz both flags stay false.
void assassin_swallowers::on_create() {
    const bool bounty = global.npc_grid[npc_id_koltedaz].phase == koltedaz_bounty;
    const bool present = global.uniques_grid[unique_assassin_swallowers].present && bounty;
    // Killed before but the cowl never picked up: it lies where the assassin stood.
    if (!present) load_item = bounty && !global.inventory_grid[item_purple_cowl].held;
    // Comes after load_item is set, so that an assassin that goes at creation already carries the
    // drop for on_destroy.
    if (!present_with_kind(*this, alive, present, kind_rogue_purple)) return;
    my_health = 40;
}
void assassin_swallowers::on_step() {
    if (in_death_window(*this, 13.5, 14.5)) {
        global.uniques_grid[unique_assassin_swallowers].present = false;
        // The cowl falls at removal, not on this frame. If it is left lying, the next creation
        // under the same bounty finds the row cleared and drops it again.
        load_item = true;
    }
    roster_step(*this, foe_motion::walks);
}
void assassin_swallowers::on_destroy() {
    if (load_item) engine::instance_create_layer<cowl>(x, y, layer_walls);
}

void mage_black_elarisad::on_create() {
    // Koltedaz's story decides, whatever its unique row holds.
    const bool present = global.npc_grid[npc_id_koltedaz].phase == koltedaz_elarisad;
    if (!present_with_kind(*this, alive, present, kind_mage_black)) return;
    // Without the xp system the current health stays as the kind gave it, while the maximum is 40
    // either way.
    if (global.xp_system) my_health = 40;
    my_health_max = 40;
}
void mage_black_elarisad::on_step() {
    if (in_death_window(*this, 11.5, 12.5)) {
        add_narrative_page(page_mage_black_elarisad);
        // Creation asks for phase 5, so moving it to 6 is what keeps the mage from coming back.
        // Page, phase and row are all set before the save, so that the file holds them together.
        global.npc_grid[npc_id_koltedaz].phase = koltedaz_after_elarisad;
        global.uniques_grid[unique_mage_black_elarisad].present = false;
        savegame();
    }
    roster_step(*this, foe_motion::walks);
}

}  // namespace game
