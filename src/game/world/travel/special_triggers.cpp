/*
 * Runs the doors and contact triggers whose effect depends on story state kept in `global`. The
 * doors adjust steps of trigger_door: whether the prompt may show, what a press does, or whether
 * the door is there at all. The contact triggers share special_touch::on_end_step, which calls
 * `fire` with the hero; most of them ask inline_handover first, stop if it refuses, and then store
 * the arrival point and room through fade_to.
 */
#include "game/world/travel/special_triggers.hpp"

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/story_front_end/ending.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// ---- doors ----

void mc_am_10_6::act() {
    global.gates_grid[gate_amvrossos_shortcut].open = true;
    trigger_door::act();
}

// While this is false, on_step keeps show_prompt false, and on_draw then neither draws the glyph
// nor acts on a press.
bool mc_f_4_5::prompt_allowed() { return !global.boss; }

void mc_f_4_5::draw_own_image() { engine::draw_self(*this); }

void gate_door::on_create() {
    trigger_door::on_create();
    is_visible = false;
    image_alpha = 0;
    alarm[0] = 2;
}

void gate_door::on_alarm(int n) {
    // The room's set-up derives the row on entry; a later change in the visit is not seen.
    if (n == 0 && gate_row() >= 0) is_visible = global.gates_grid[gate_row()].open;
}

void gate_door::on_step() {
    image_alpha = is_visible ? 1 : 0;
    // A hidden door skips the base step, so show_prompt keeps the false from on_create and a press
    // near it does nothing.
    if (image_alpha == 1) trigger_door::on_step();
}

void gate_door::draw_own_image() { engine::draw_self(*this); }

int mc_pr_5_7::gate_row() const { return gate_prezeton_door_7; }
int mc_pr_5_8::gate_row() const { return gate_prezeton_door_8; }

void mc_nv_5_4::on_create() {
    trigger_door::on_create();
    if (global.uniques_grid[unique_mother].present) return;
    engine::instance_create_layer<final_rest>(final_rest_x, final_rest_y, "Instances_Walls");
    engine::layer_set_visible("Tiles_Door", true);
    engine::instance_destroy(*this);
}

// ---- triggers on contact ----

void special_touch::on_end_step() {
    player_record* hero = engine::instance_find<player_record>();
    // Nothing here remembers an earlier contact: `fire` is called in each frame of overlap, so an
    // override must cope with being called again.
    if (hero && bbox().overlaps(hero->bbox())) fire(*hero);
}

namespace {

// The transition of the inline hand-over, after the freeze and the copy.
void fade_to(double x, double y, int room) {
    global.room_transition = true;
    global.player_x = x;
    global.player_y = y;
    global.goto_room = room;
}

}  // namespace

void pedlar_two_way::fire(player_record& hero) {
    if (!inline_handover(hero)) return;
    const route r = way();
    fade_to(r.x, r.y, global.pedlar_change ? r.rain : r.normal);
}

// Both versions share one arrival point: this trigger leads to pedlar_pass_3 before the change and
// pedlar_pass_33 after it, at (140, 667) either way.
pedlar_two_way::route mc_pp_2_3::way() const { return {room::pedlar_pass_3, room::pedlar_pass_33, 140, 667}; }
pedlar_two_way::route mc_pp_3_4_u::way() const { return {room::pedlar_pass_4, room::pedlar_pass_44, 200, 347}; }
pedlar_two_way::route mc_pp_3_4_d::way() const { return {room::pedlar_pass_4, room::pedlar_pass_44, 200, 683}; }
pedlar_two_way::route mc_pp_4_3_u::way() const { return {room::pedlar_pass_3, room::pedlar_pass_33, 930, 347}; }
pedlar_two_way::route mc_pp_4_3_d::way() const { return {room::pedlar_pass_3, room::pedlar_pass_33, 930, 619}; }
pedlar_two_way::route mc_pp_5_4::way() const { return {room::pedlar_pass_4, room::pedlar_pass_44, 2250, 587}; }

int mc_pp_4_5::target() {
    // The change is tested first, so after it the Pigman's flag no longer matters.
    if (global.pedlar_change) return room::pedlar_pass_55;
    return global.uniques_grid[unique_pigman].present ? room::pedlar_pass_555 : room::pedlar_pass_5;
}

void mc_pp_4_5::fire(player_record& hero) {
    if (inline_handover(hero)) fade_to(200, 875, target());
}

void mc_hollows_9_sb_0::fire(player_record& hero) {
    if (!inline_handover(hero)) return;
    if (global.hollows_fall) {
        fade_to(arrival_x, arrival_y, room::sponger_bluff_0);
    } else {
        // The narration room tells the fall and then sends the hero on to the bluff.
        global.narration_story = story_pit_fall;
        fade_to(arrival_x, arrival_y, room::narration_room);
    }
}

void mc_gm_4_5_6::fire(player_record&) {
    if (global.npc_grid[npc_id_tempest].phase > 0) change_map(1780, 491, room::gomount_6);
    else change_map(1780, 747, room::gomount_5);
}

void pedlar_reset::fire(player_record& hero) {
    if (!inline_handover(hero)) return;
    // No fade: the narration holds the hero and changes the room at its end.
    global.player_x = pedlar_reset_x;
    global.player_y = arrival_y();
    global.checkpoint_room = room::pedlar_pass_55;
    // Only phase 1 moves on to 2; a phase of 0 or 3 is left alone.
    if (global.npc_grid[npc_id_pirkle].phase == 1) global.npc_grid[npc_id_pirkle].phase = 2;
    // The same flag steers pedlar_two_way and mc_pp_4_5, which lead to the rain rooms from here
    // on.
    global.pedlar_change = true;
    global.narration_story = story_rain;
    global.goto_room = room::pedlar_pass_55;
    // Made after the globals are written, so its creation code already finds the story and the
    // room.
    engine::instance_create_layer(0, 0, "Instances_Controllers", narration_record::static_class());
    engine::instance_destroy(*this);
}

void mc_ac_5_outro::fire(player_record& hero) {
    if (inline_handover(hero)) fade_to(0, 0, ending_room);
}

void mc_outro::fire(player_record& hero) {
    if (inline_handover(hero)) engine::room_goto(ending_room);
}

}  // namespace game
