/*
 * Runs a keyboard-driven title menu built on the shared `title_menu`. On each GUI draw the current
 * `menu_screen` picks one handler, which reads input and then draws, and handlers switch screens
 * by assigning `menu_screen`. Choosing a new narration wipes the save and goes straight to the
 * intro room, with no question asked here. The options handler shares its cursor and volume levels
 * with the base class, and the window mode is applied later from alarm 0.
 */
#include "game/story_front_end/title_original.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/options_pages.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"

namespace game {

const char* const original_credit_lines[3] = {
    "Told by the redcape makers",
    "Pictures, music and sound by the same hands",
    "Thank you for listening",
};

namespace {

using namespace engine;

constexpr std::array<std::string_view, 4> option_labels{
    "Game Window: ", "Music Volume: ", "Effects Volume: ", "Controls",
};

constexpr int keypad_first = 96, keypad_last = 105;

}  // namespace

bool original_key_bindable(int code) {
    // Both ends are refused: 96 and 105 fail, while 95 and 106 are left to the shared test.
    return keyboard_key_bindable(code) && !(code >= keypad_first && code <= keypad_last);
}

void title_original::on_alarm(int n) {
    // Unlike the first title, the overlay keeps its size.
    if (n == 0) apply_window_mode();
}

void title_original::on_gui() {
    begin_screen();
    switch (menu_screen) {
    case screen_main:
        if (main_menu_input()) draw_main_menu("title_400", display_get_gui_height() / 4);
        break;
    case screen_new_narration: start_new_narration(); break;
    case screen_continue: continue_saved(false); break;
    case screen_options: options_screen(); break;
    case screen_credits: credits(); break;
    // "Back" leaves the cursor on its row; the options screen's wrap brings it to the first.
    case screen_keyboard: keyboard_screen(original_key_bindable); break;
    default: break;
    }
    // `credits` centres its text, and the alignment would otherwise carry over to whatever draws
    // next.
    draw_set_halign(halign::left);
}

// The switch in `on_gui` has already picked its case, so the narration starts on the next GUI
// draw.
void title_original::new_narration_chosen() { menu_screen = screen_new_narration; }

void title_original::start_new_narration() {
    delete_save();
    // Rebuilds every global and table, the window mode (now windowed) among them.
    initialize();
    // Set after `initialize`, which would otherwise overwrite it.
    global.intro_step = 0;
    room_goto(room::intro_room);
}

void title_original::options_screen() {
    // The cursor moves first, so Left or Right in the same frame acts on the newly lit row.
    move_cursor(original_option_back);
    const bool right = keyboard_check_pressed(vk::right), left = keyboard_check_pressed(vk::left);
    switch (cursor_position) {
    // Each key flips it: both in one frame leave it as it was, and it is still applied.
    case original_option_window: flip_window((left ? 1 : 0) + (right ? 1 : 0)); break;
    case original_option_music: step_music(left, right); break;
    case original_option_effects: step_effects(left, right); break;
    case original_option_controls:
        if (confirm()) {
            menu_screen = screen_keyboard;
            cursor_position = 1;
            return;
        }
        break;
    case original_option_back:
        if (confirm()) {
            // `false` leaves out the RESOLUTION keys, as this menu has no row for them.
            write_display_and_sound(false);
            menu_screen = screen_main;
            return;
        }
        break;
    default: break;
    }
    // Same order as `option_labels`, music before effects; "Controls" has no value.
    const std::string values[3] = {
        global.fullscreen ? "Fullscreen" : "Windowed",
        volume_shown(mus_to_load),
        volume_shown(vol_to_load),
    };
    draw_options(option_labels.data(), static_cast<int>(option_labels.size()), values, 3);
}

void title_original::credits() {
    const double w = display_get_gui_width(), h = display_get_gui_height();
    draw_set_halign(halign::center);
    // With a height of 720 the lines sit at 310, 330 and 350.
    for (int k = 0; k < 3; ++k) draw_menu_label(w / 2, h / 2 - 50 + 20 * k, original_credit_lines[k], false);
    if (keyboard_check_pressed(vk::anykey)) menu_screen = screen_main;
}

}  // namespace game
