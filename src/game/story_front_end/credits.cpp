/*
 * Scrolls the closing roll up the overlay and then asks whether to go on to the next New Game+
 * cycle. Each step moves `cty`, from which the place of every entry is worked out, and only once
 * it has reached its end does the confirm delay run down. The question is both drawn and answered
 * in the GUI pass, so no key moves or confirms the cursor while the roll still runs. A confirm
 * leads either to the title room or through ng_plus to the prologue's room.
 */
#include "game/story_front_end/credits.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ng_plus.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/story_front_end/title.hpp"

namespace game {

// An entry's index sets its height, 100 px per place, so adding or removing one shifts all that
// follow. The last, index 18, is drawn at `cty` + 1800 and so ends at -200, above the overlay.
const std::array<std::string_view, credit_entry_count> credit_roll{
    "REDCAPE",
    "Written and built by the redcape makers",
    "Music and sound: the redcape makers",
    "Pictures by the redcape makers:\nfigures posed frame by frame, spells and rooms from our generator,\nthe painted title, book and ribbon",
    "",
    "",
    "",
    "With thanks to:",
    "",
    "everyone who played the broken builds",
    "everyone who walked the woods before they held together",
    "everyone who swung the sword until it felt right",
    "everyone who read the old man's lines aloud",
    "",
    "And most of all",
    "you, who heard the whole story",
    "Thank you for hearing the old man out.",
    "The red cape waits for you.",
    "",
};

namespace {

constexpr int overlay_w = 960, overlay_h = 540;

bool held_to_hurry() {
    return engine::keyboard_check(engine::vk::anykey) || engine::gamepad_button_check(0, engine::gp::face1) ||
           engine::gamepad_button_check(0, engine::gp::face2);
}
bool pressed(int key, int button) {
    return engine::keyboard_check_pressed(key) || engine::gamepad_button_check_pressed(0, button);
}

}  // namespace

void credits::on_create() {
    engine::display_set_gui_size(overlay_w, overlay_h);
    current_ng = global.ng_cycle;
    cursor_position = answer_no;
    cursor_steps = credits_confirm_delay;
    rythm = credits_slow;
    cty = credits_start_y;
    // With the Soul Reaper defeated, "Recollection" resumes at the valley's rest point; the
    // save still holds the cycle as it was.
    if (!global.uniques_grid[unique_reaper].present) {
        global.checkpoint_room = room::northern_valley_1;
        global.player_x = 0;
        global.player_y = 0;
        savegame_in_room(global.checkpoint_room);
    }
}

void credits::on_step() {
    rythm = held_to_hurry() ? credits_fast : credits_slow;
    // From 600 to -2000 are 2600 px: 5200 steps at 0.5, or 2600 when hurried throughout. The 100
    // steps of delay begin only after that.
    if (cty > credits_end_y) cty -= rythm;
    else if (cursor_steps > 0) --cursor_steps;
    // A cycle of 8 comes down to 7 here and a 0 goes up to 1, so the offered number stays in
    // range.
    global.ng_cycle = std::clamp(global.ng_cycle, 1, credits_cycle_max);
    current_ng = std::clamp(current_ng, 1, credits_cycle_max);
}

void credits::answer() {
    if (pressed(engine::vk::right, engine::gp::padr)) {
        ++cursor_position;
        play_menu_sound("cursor_sound");
    }
    if (pressed(engine::vk::left, engine::gp::padl)) {
        --cursor_position;
        play_menu_sound("cursor_sound");
    }
    // Clamped after both keys, so the cursor stops at either answer instead of wrapping round.
    cursor_position = std::clamp(cursor_position, answer_no, answer_yes);
    // Only a fresh press counts, so a key still held from hurrying the roll confirms nothing.
    if (!pressed(engine::vk::enter, engine::gp::face1) || cursor_steps != 0) return;
    cursor_steps = credits_after_confirm;
    if (cursor_position == answer_no) {
        engine::room_goto(room::title_room);
        play_menu_sound("select");
        return;
    }
    ng_plus();
    engine::ini_open(settings_file_name);
    engine::ini_write_string(settings::version_section, settings::version_key, global.game_version);
    engine::ini_write_real(settings::i_s.section, settings::i_s.key, 0);
    engine::ini_close();
    // After ng_plus, which sets every phase to 0: the tutorial counts as done in the new cycle.
    global.npc_grid[npc_id_father_tut].phase = father_tutorial_done;
    global.checkpoint_room = room::northern_valley_5;
    global.player_x = 0;
    global.player_y = 0;
    global.intro_step = 0;
    engine::room_goto(room::intro_original);
}

void credits::on_gui() {
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    engine::draw_set_colour(engine::colours::white);
    for (int i = 0; i < credit_entry_count; ++i)
        engine::draw_text(overlay_w / 2.0, cty + credits_entry_gap * i, credit_roll[static_cast<std::size_t>(i)]);
    if (cty <= credits_end_y) {
        // Answered before the question is drawn, so the cursor shows this frame's press.
        answer();
        draw_yes_no_question("Do you want to advance to New Game + " + std::to_string(current_ng) + "?", cursor_position);
    }
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_colour(engine::colours::white);
}

}  // namespace game
