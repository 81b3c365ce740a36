/*
 * Starts conversations for story characters. The phase copied from npc_grid at creation selects
 * the lines and the journal page; each unpaused step then lets the prompt or a forced start reach
 * npc_talk_start, the one place where both meet. The character has to move first, because both
 * starts measure from its current box. used_force and force_dialogue live on the instance, so a
 * new instance begins with them cleared by npc_create_as.
 */
#include "game/npcs/npc.hpp"

#include "engine/queries.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_draw.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/player/player_record.hpp"

namespace game {

REDCAPE_RECORD_OF(npc_record, npc)

namespace {

// With no hero the gap is no_distance; npc_force_talk, which has no null test of its own, relies
// on it exceeding the reach.
double gap_to_hero(const npc_record& n, const player_record* hero) {
    return hero ? engine::box_gap(n.bbox(), hero->bbox()) : engine::no_distance;
}

}  // namespace

void npc::on_create() {
    if (my_npc_index >= 0 && my_npc_index < npc_count)
        npc_phase = global.npc_grid[static_cast<std::size_t>(my_npc_index)].phase;
    show_prompt = false;
    npc_create(*this);
    // The body is the idle sprite's until the drawing plays another.
    if (my_animation >= 0) sprite_index = my_animation;
}

void npc::on_step() {
    npc_step(*this);
    if (global.game_paused) return;
    npc_talk(*this, npc_prompt_reach, true);
}

void npc::on_draw() { npc_draw(*this); }

void npc_talk_start(npc_record& n) {
    dialogue_start(n);
    // The page of the row being started, so a phase reached within the visit adds its own.
    n.write_journal = npc_phase_page(n.my_npc_index, n.npc_phase);
    if (n.write_journal != 0) add_narrative_page(n.write_journal);
}

bool npc_talk(npc_record& n, double reach, bool hero_alive) {
    const player_record* hero = engine::instance_find<player_record>();
    n.show_prompt = hero && n.my_health > 0 && gap_to_hero(n, hero) <= reach && !global.in_dialogue &&
                    !n.aggressive && (!hero_alive || hero->my_health > 0);
    // A phase with nothing to say (no object asks for one) offers the prompt but starts nothing.
    const bool has_lines = n.npc_phase >= 0 && n.npc_phase < static_cast<int>(n.npc_dialogue.size()) &&
                           n.npc_dialogue[static_cast<std::size_t>(n.npc_phase)].line_count > 0;
    // show_prompt implies a hero, so testing it first keeps hero from being dereferenced when
    // null.
    if (!n.show_prompt || !hero->key_interact || !has_lines) return false;
    npc_talk_start(n);
    return true;
}

bool npc_force_talk(npc_record& n, double reach, bool phase_due) {
    if (!n.used_force && phase_due && gap_to_hero(n, engine::instance_find<player_record>()) <= reach)
        n.force_dialogue = n.used_force = true;
    // Tested apart from the trigger above, so a flag already set starts the talk at any distance.
    if (!n.force_dialogue) return false;
    n.force_dialogue = false;
    npc_talk_start(n);
    return true;
}

void npc_create_as(npc& n, npc_id id) {
    n.my_npc_index = id;
    // The qualified call is needed: a virtual one would run the child's on_create, which calls
    // back into here without end.
    n.npc::on_create();
    n.force_dialogue = n.used_force = false;
}

bool npc_step_and_prompt(npc& n) {
    npc_step(n);
    if (global.game_paused) return false;
    npc_talk(n);
    return true;
}

void npc_step_with_forced_first_talk(npc& n, double reach) {
    npc_step(n);
    if (global.game_paused) return;
    if (npc_talk(n)) {
        n.used_force = true;
        return;
    }
    npc_force_talk(n, reach, n.npc_phase == 0);
}

}  // namespace game
