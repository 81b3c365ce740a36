/*
 * Runs the pause book's options, keyboard and controller pages. Three flags in the camera say
 * which page is shown, and the pages share right_cursor_position and pause_steps. The input pass
 * moves the cursor and then acts on the row it reached; the draw pass reads the same fields
 * without changing them. Changes go straight into the global state, and settings are written on
 * leaving a page. For a rebinding, a confirm on a row sets waiting_input and input_to_change, and
 * an accepted press then goes to bind, which swaps it with any row that held it.
 */
#include "game/camera_overlay/options_pages.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/pause_book.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/settings.hpp"

namespace game {
namespace {

// Matched by position with keyboard_page_controls, as the controller labels are with their own
// list, so labels and rows must be reordered together. The sixth label, "Attack: ", stands for
// controls row 6 and the seventh, "Guard: ", for row 5.
constexpr std::array<std::string_view, 10> keyboard_labels{
    "Left: ", "Right: ", "Up: ", "Down: ", "Jump: ", "Attack: ", "Guard: ", "Dodge: ", "Recall: ", "Interact: ",
};
constexpr std::array<std::string_view, 6> controller_labels{
    "Jump: ", "Attack: ", "Guard: ", "Dodge: ", "Recall: ", "Interact: ",
};
constexpr std::array<std::string_view, 6> option_labels{
    "Window: ", "Aspect Ratio: ", "Music Volume: ", "Effects Volume: ", "Keyboard", "Controller",
};
// The buttons a controller wait tests, in order; the last one pressed wins.
constexpr std::array<int, 8> button_test_order{
    engine::gp::face1,     engine::gp::face2,      engine::gp::face3,     engine::gp::face4,
    engine::gp::shoulderl, engine::gp::shoulderlb, engine::gp::shoulderr, engine::gp::shoulderrb,
};
// The aspect choice wraps between these two rows of res_grid; its other rows are not offered here.
constexpr int first_aspect_row = 1, last_aspect_row = 2;

template <std::size_t N>
bool in_list(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Gives the row its new code and hands its old one to any other listed row that held the new one.
// If row 4 has Z and row 6 has X, binding X to row 4 leaves Z on row 6. `changed` must keep its
// old binding until the loop is done, which is why it is written last. Code and glyph move
// together, so the picture shown stays that of the binding, and the other device's half of each
// row is untouched.
template <std::size_t N>
void bind(game_state& gs, const std::array<int, N>& rows, int row, int code, int glyph, bool pad) {
    if (!in_list(rows, row)) return;
    control_binding& changed = gs.controls_grid[static_cast<std::size_t>(row)];
    for (const int other : rows) {
        if (other == row) continue;
        control_binding& b = gs.controls_grid[static_cast<std::size_t>(other)];
        if (pad && b.pad == code) {
            b.pad = changed.pad;
            b.pad_glyph = changed.pad_glyph;
        } else if (!pad && b.key == code) {
            b.key = changed.key;
            b.key_glyph = changed.key_glyph;
        }
    }
    if (pad) {
        changed.pad = code;
        changed.pad_glyph = glyph;
    } else {
        changed.key = code;
        changed.key_glyph = glyph;
    }
}


// Down and up pressed in the same frame cancel out, since the cursor is wrapped once, after both.
// Rows count from 1, and `last` is the page's "Back" row.
void move_rows(camera& c, int last) {
    if (book::down()) {
        ++c.right_cursor_position;
        book::cursor_sound();
    }
    if (book::up()) {
        --c.right_cursor_position;
        book::cursor_sound();
    }
    c.right_cursor_position = book::wrap_cursor(c.right_cursor_position, 1, last);
}

// Volumes are held as whole tenths, so ten presses always span the range exactly.
double step_tenths(double v, int by) {
    // Rounding to a whole number of tenths before the step keeps errors from building up: 0.7
    // becomes 7, then 8, then 0.8. At 1.0 a step up gives 11, which is clamped back to 10.
    const long tenths = std::clamp(std::lround(v * 10) + by, 0L, 10L);
    return static_cast<double>(tenths) / 10;
}

// ---- the options page ----

void leave_options(camera& c) {
    // The writing of window and sound settings waits until here, so trying out values on the page
    // does not write the file at each press.
    settings_write_window(global.fullscreen);
    settings_write_sound(global.volume_effects, global.volume_music);
    c.left_cursor_position = entry_options;
    c.cursor = 0;
    c.show_options = false;
    // Starts the input guard again, so that the press that left the page is not taken by the
    // book's own entries as well.
    c.pause_steps = book_input_guard;
    book::select_sound();
}

void change_aspect(camera& c, int by) {
    global.res_to_load = book::wrap_cursor(global.res_to_load + by, first_aspect_row, last_aspect_row);
    const res_row& row = global.res_grid[static_cast<std::size_t>(global.res_to_load)];
    // A table without the row (never built) keeps the sizes it has.
    if (row.width > 0 && row.height > 0) {
        global.ideal_width = row.width;
        global.ideal_height = row.height;
    }
    // At least 1 each way, because both are divided by just below and the stored sizes may still
    // be 0 when the table has no usable row.
    const int w = std::max(1, global.ideal_width), h = std::max(1, global.ideal_height);
    c.texel_w = 1.0 / w;
    c.texel_h = 1.0 / h;
    c.final_width = w * c.width_factor;
    c.final_height = h * c.height_factor;
    // The composite makes them again at the new size when it next draws.
    if (engine::surface_exists(c.srf_ping)) engine::surface_free(c.srf_ping);
    if (engine::surface_exists(c.srf_pong)) engine::surface_free(c.srf_pong);
    c.srf_ping = c.srf_pong = c.bloom_texture = -1;
    c.alarm[0] = 1;
    book::select_sound(aspect_sound_priority);
}

// The step is taken from the camera's working copy, and the global volume follows it, so the two
// agree after each press. Setting the alarm anew each time pushes the delay back, and a quick run
// of presses is applied once at its end.
void change_volume(camera& c, double& working, double& volume, int by) {
    working = step_tenths(working, by);
    volume = working;
    c.alarm[3] = volume_apply_delay;
    book::select_sound();
}

void options_page(camera& c) {
    // The cursor moves before anything else, so a confirm or a sideways press in the same frame
    // acts on the row just reached.
    move_rows(c, option_back);
    if (book::cancel_with_start() && book::guard_open(c)) {
        leave_options(c);
        return;
    }
    // Left and right together flip the window mode once, but on the aspect and volume rows they
    // make one step each way.
    const bool l = book::left(), r = book::right();
    switch (c.right_cursor_position) {
        case option_window:
            if (l || r) {
                global.fullscreen = !global.fullscreen;
                c.alarm[0] = 1;
                book::select_sound();
            }
            break;
        case option_aspect:
            if (r) change_aspect(c, +1);
            if (l) change_aspect(c, -1);
            break;
        case option_music:
            if (r) change_volume(c, c.mus_to_load, global.volume_music, +1);
            if (l) change_volume(c, c.mus_to_load, global.volume_music, -1);
            break;
        case option_effects:
            if (r) change_volume(c, c.vol_to_load, global.volume_effects, +1);
            if (l) change_volume(c, c.vol_to_load, global.volume_effects, -1);
            break;
        case option_keyboard:
            if (book::confirm() && book::guard_open(c)) {
                c.show_options = false;
                c.show_keyboard = true;
                c.right_cursor_position = keyboard_back_row;
                c.pause_steps = book_input_guard;
                book::select_sound();
            }
            break;
        case option_controller:
            if (book::confirm() && book::guard_open(c)) {
                c.show_options = false;
                c.show_gamepad = true;
                c.right_cursor_position = controller_back_row;
                c.pause_steps = book_input_guard;
                book::select_sound();
            }
            break;
        case option_back:
            if (book::confirm() && book::guard_open(c)) leave_options(c);
            break;
        default: break;
    }
}

// ---- the rebinding pages ----

void leave_keyboard(camera& c) {
    settings_write_keyboard_bindings(global);
    c.show_keyboard = false;
    c.show_options = true;
    c.right_cursor_position = option_keyboard;
    book::select_sound();
}

void keyboard_page(camera& c) {
    // During a wait the cursor stands still and cancel is ignored, so keys that would steer the
    // page can be taken as the new binding.
    if (!c.waiting_input) {
        if (book::cancel_with_start() && book::guard_open(c)) {
            leave_keyboard(c);
            return;
        }
        move_rows(c, keyboard_back_row);
    }
    const int row = c.right_cursor_position;
    if (row >= 1 && row < keyboard_back_row) {
        // No guard: the page opens on "Back", so the press that opened it starts no wait.
        if (book::confirm()) {
            c.waiting_input = true;
            // Page rows count from 1 and the list from 0: row 7, "Guard: ", reads entry 6 and
            // gives controls row 5.
            c.input_to_change = keyboard_page_controls[static_cast<std::size_t>(row - 1)];
            book::select_sound();
        }
    } else if (row == keyboard_back_row && !c.waiting_input && book::confirm() && book::guard_open(c)) {
        leave_keyboard(c);
        c.pause_steps = book_input_guard;
        return;
    }
    if (c.waiting_input && engine::keyboard_check_pressed(engine::vk::anykey)) {
        c.key_to_bind = engine::input().last_key();
        // A key that may not be bound is passed over and the wait goes on until one that may be is
        // pressed.
        if (keyboard_key_bindable(c.key_to_bind)) {
            // The order matters: key_to_bind is stored first, and sprite_to_change is read only
            // after this call, so that the glyph belongs to the new key and not to the one bound
            // before.
            assign_key_sprite(c);
            bind_keyboard_key(global, c.input_to_change, c.key_to_bind, c.sprite_to_change);
            c.waiting_input = false;
            book::select_sound();
        }
    }
}

void leave_controller(camera& c) {
    settings_write_gamepad_bindings(global);
    // The flags change places and the cursor returns to the entry that led here. The guard is not
    // started here; the "Back" row does that itself after the call.
    c.show_gamepad = false;
    c.show_options = true;
    c.right_cursor_position = option_controller;
    book::select_sound();
}

void controller_page(camera& c) {
    if (!c.waiting_input) {
        if (book::cancel_with_start() && book::guard_open(c)) {
            leave_controller(c);
            return;
        }
        move_rows(c, controller_back_row);
    }
    const int row = c.right_cursor_position;
    if (row >= 1 && row < controller_back_row) {
        // A wait starts only with a gamepad there to answer it. The test of waiting_input lets the
        // confirm button itself be bound: during a wait its press must not start the wait over and
        // renew the guard.
        if (book::confirm() && book::gamepad_connected() && !c.waiting_input) {
            c.waiting_input = true;
            c.input_to_change = controller_page_controls[static_cast<std::size_t>(row - 1)];
            // The button that started the wait is not taken as the new one.
            c.pause_steps = book_input_guard;
            book::select_sound();
        }
    } else if (row == controller_back_row && !c.waiting_input && book::confirm() && book::guard_open(c)) {
        leave_controller(c);
        c.pause_steps = book_input_guard;
        return;
    }
    // Tested before the buttons, so when a cancel and a button press fall in one frame the old
    // binding stays.
    if (c.waiting_input && controller_wait_cancelled()) c.waiting_input = false;
    if (c.waiting_input && book::guard_open(c)) {
        // 0 stands for no button. The loop has no early exit, so of two buttons pressed in the
        // same frame the one later in the list is taken.
        int found = 0;
        for (const int b : button_test_order)
            if (engine::gamepad_button_check_pressed(0, b)) found = b;
        if (found != 0) {
            c.key_to_bind = found;
            assign_key_sprite(c);
            bind_gamepad_button(global, c.input_to_change, c.key_to_bind, c.sprite_to_change);
            c.waiting_input = false;
            book::select_sound();
        }
    }
}

// ---- drawing ----

double row_y(int row) { return book::middle() - 150 + 20 * (row - 1); }
double label_x() { return book::centre() + 75; }
// 200 right of the labels. On the options page this is the right edge of right-aligned values; on
// the rebinding pages it is where the glyphs are placed.
double value_x() { return book::centre() + 275; }

engine::colour row_colour(const camera& c, int row) {
    return c.right_cursor_position == row ? book::highlight : engine::colours::white;
}

void draw_prompt(std::string_view s) {
    engine::draw_set_halign(engine::halign::center);
    book::text(engine::display_get_gui_width() / 2.0, 100, s);
    engine::draw_set_halign(engine::halign::left);
}

void draw_options(const camera& c) {
    for (int r = option_window; r <= option_controller; ++r)
        book::text(label_x(), row_y(r), option_labels[static_cast<std::size_t>(r - 1)], row_colour(c, r));
    // Set apart from the list instead of standing at row 7's own place: row 6 lies at middle - 50,
    // so "Back" is drawn at middle + 30.
    book::text(label_x(), row_y(option_controller) + 80, "Back", row_colour(c, option_back));

    // The index is checked before the table is read; outside it the ratio is left blank.
    const int res = global.res_to_load;
    const std::string ratio =
        res >= 0 && res < res_row_count ? global.res_grid[static_cast<std::size_t>(res)].label : std::string();
    // One value for each of the first four rows, in row order, as the loop below reads entry r -
    // 1. Volumes show as whole numbers from 0 to 10, so 0.7 reads 7.
    const std::string values[4] = {
        global.fullscreen ? "Fullscreen" : "Windowed",
        ratio,
        std::to_string(std::lround(global.volume_music * 10)),
        std::to_string(std::lround(global.volume_effects * 10)),
    };
    engine::draw_set_halign(engine::halign::right);
    for (int r = option_window; r <= option_effects; ++r)
        book::text(value_x(), row_y(r), values[r - 1], row_colour(c, r));
    engine::draw_set_halign(engine::halign::left);
}

// Sharing N makes labels and rows the same length by type. "Back" is lit as row N + 1, which must
// equal the page's back row constant: 11 for the keyboard's ten rows and 7 for the controller's
// six.
template <std::size_t N>
void draw_binding_rows(const camera& c, const std::array<std::string_view, N>& labels, const std::array<int, N>& rows,
                       bool pad, double back_gap) {
    for (std::size_t i = 0; i < N; ++i) {
        const int r = static_cast<int>(i) + 1;
        book::text(label_x(), row_y(r), labels[i], row_colour(c, r));
        const control_binding& b = global.controls_grid[static_cast<std::size_t>(rows[i])];
        book::glyph(pad ? b.pad_glyph : b.key_glyph, value_x(), row_y(r) + 9, 2);
    }
    book::text(label_x(), row_y(static_cast<int>(N)) + back_gap, "Back", row_colour(c, static_cast<int>(N) + 1));
}

}  // namespace

// The ranges give 26 letters, 10 digits, 10 more codes and the 4 arrows, and the six single keys
// make 56. The arrows are tested as one range, which needs their codes to follow one another from
// left to down.
bool keyboard_key_bindable(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || (code >= 96 && code <= 105) ||
           (code >= engine::vk::left && code <= engine::vk::down) || code == engine::vk::space ||
           code == engine::vk::backspace || code == engine::vk::tab || code == engine::vk::shift ||
           code == engine::vk::control || code == engine::vk::alt;
}

bool gamepad_button_bindable(int code) { return code >= engine::gp::face1 && code <= engine::gp::shoulderrb; }

// The page's list bounds the swap: a keyboard binding is also looked for among the movement rows 0
// to 3, which the controller's list leaves out. Row 8 is in neither list, so a call for it changes
// nothing.
void bind_keyboard_key(game_state& gs, int row, int code, int glyph) {
    bind(gs, keyboard_page_controls, row, code, glyph, false);
}

void bind_gamepad_button(game_state& gs, int row, int code, int glyph) {
    bind(gs, controller_page_controls, row, code, glyph, true);
}

bool controller_wait_cancelled() {
    return !engine::gamepad_is_connected(0) || engine::keyboard_check_pressed(engine::vk::escape);
}

void open_options_page(camera& c) {
    // Set to 1 while the settings pages are open and back to 0 in leave_options.
    c.cursor = 1;
    c.show_options = true;
    c.right_cursor_position = option_window;
    c.pause_steps = book_input_guard;
    book::select_sound();
}

void options_pages_input(camera& c) {
    // The order lets a page opened by the options page run in the same frame, with the same
    // confirm still pressed and the cursor on "Back". The guard started on opening is what keeps
    // that press from leaving the page at once. The other way round, the options page waits until
    // the next frame, as its turn has passed.
    if (c.show_options) options_page(c);
    if (c.show_keyboard) keyboard_page(c);
    if (c.show_gamepad) controller_page(c);
}

void options_pages_draw(camera& c) {
    book::set_font("basic");
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_valign(engine::valign::top);
    if (c.show_options) draw_options(c);
    if (c.show_keyboard) {
        // The last number is the gap from the last row to "Back". Row 10 lies at middle + 30, so
        // "Back" comes at middle + 60; on the controller page row 6 lies at middle - 50 and the
        // gap of 50 puts it at the middle.
        draw_binding_rows(c, keyboard_labels, keyboard_page_controls, false, 30);
        if (c.waiting_input) draw_prompt("Press the key you want to bind.");
    }
    if (c.show_gamepad) {
        draw_binding_rows(c, controller_labels, controller_page_controls, true, 50);
        if (c.waiting_input) draw_prompt("Press the button you want to bind.");
    }
}

}  // namespace game
