#include "game/npcs/story_characters.hpp"

#include "engine/runtime.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"

namespace game {
namespace {

constexpr int ability_page_aerial_dash = 10;
constexpr int ability_page_aerial_jump = 11;

constexpr int pirkle_map_talk = 4;
constexpr int pirkle_in_the_woods = 6;
constexpr int pirkle_gone = 7;
constexpr int bigman_on_the_bluff = 4;
constexpr int bigman_awaits_the_king = 5;
constexpr int bigman_at_the_farm = 6;
constexpr int eatstherats_after_the_eyesor = 5;

int stored_phase(npc_id id) { return global.npc_grid[id].phase; }

// The ability and its page, saved at once so that the talk cannot be left without them.
void teach(ability_id ability, bool player_record::*flag, int page) {
    global.abilities_grid[ability].owned = true;
    if (player_record* hero = engine::instance_find<player_record>()) hero->*flag = true;
    add_ability_page(page);
    savegame();
}

}  // namespace

void story_character::on_create() {
    my_npc_index = id_;
    if (!before_create()) {
        engine::instance_destroy(*this);
        return;
    }
    npc_create_as(*this, id_);
    if (alive()) after_create();
}

void story_character::on_step() {
    npc_step(*this);
    if (global.game_paused) return;
    if (!may_prompt())
        show_prompt = false;
    else if (npc_talk(*this))
        talk_started(false);
    if (npc_force_talk(*this, story_force_reach, forced_at(npc_phase))) talk_started(true);
    after_talk();
}

// ---- Pirkle ----

bool npc_pirkle::forced_at(int phase) const { return phase == pirkle_in_the_woods; }

void npc_pirkle::talk_started(bool forced) {
    // The row, not the instance: the map found during the visit makes the reminder teach too.
    if (!forced && stored_phase(npc_id_pirkle) == pirkle_map_talk)
        teach(given_ability(opener_pirkle), &player_record::have_aerial_dodge, ability_page_aerial_dash);
}

void npc_pirkle::after_talk() {
    if (!alive() || stored_phase(npc_id_pirkle) != pirkle_gone) return;
    engine::instance_create_layer<effect_portal>(x, y, "Instances_Effects");
    engine::instance_destroy(*this);
}

// ---- The big man ----

bool npc_bigman::before_create() {
    // Not saved: the end of the farm talk stores the phase after it.
    if (engine::room_get() == room::farm_8 && !global.uniques_grid[unique_king].present &&
        stored_phase(npc_id_bigman) == bigman_awaits_the_king)
        global.npc_grid[npc_id_bigman].phase = bigman_at_the_farm;
    return true;
}

void npc_bigman::after_create() {
    if (npc_phase == bigman_on_the_bluff && engine::room_get() == room::sponger_bluff_10 && !global.world_night)
        engine::instance_destroy(*this);
}

bool npc_bigman::forced_at(int phase) const { return phase == 0 || phase == 2 || phase == 4; }

void npc_bigman::talk_started(bool forced) {
    // After the first meeting Pirkle waits in the woods; the next save stores it.
    if (forced && npc_phase == 0) global.npc_grid[npc_id_pirkle].phase = pirkle_in_the_woods;
    global.uniques_grid[unique_pigman].present = false;
}

// ---- Eats-the-rats ----

bool npc_eatstherats::before_create() { return !global.uniques_grid[unique_flereghan].present; }

bool npc_eatstherats::forced_at(int phase) const { return phase == 0; }

void npc_eatstherats::talk_started(bool forced) {
    if (!forced && stored_phase(npc_id_eatstherats) == eatstherats_after_the_eyesor)
        teach(given_ability(opener_eatstherats), &player_record::have_aerial_jump, ability_page_aerial_jump);
}

}  // namespace game
