// The pause book's frame: the opening animation, the main page and the hand-over to the open
// page. All input of a frame is read before anything is drawn, in the order the pages take it,
// so a press that closes a page never acts on the main page too, and a book closed in this
// frame is not drawn in it.
#include "game/camera_overlay/pause_book.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/options_pages.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/camera_overlay/pause_pages.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace book {

namespace {
// Either device counts, and only the gamepad in slot 0 is read.
bool pressed(int key, int button) {
    return engine::keyboard_check_pressed(key) || engine::gamepad_button_check_pressed(0, button);
}
bool held(int key, int button) { return engine::keyboard_check(key) || engine::gamepad_button_check(0, button); }
}  // namespace

bool up() { return pressed(engine::vk::up, engine::gp::padu); }
bool down() { return pressed(engine::vk::down, engine::gp::padd); }
bool left() { return pressed(engine::vk::left, engine::gp::padl); }
bool right() { return pressed(engine::vk::right, engine::gp::padr); }
bool confirm() { return pressed(engine::vk::enter, engine::gp::face1); }
bool cancel_page() { return pressed(engine::vk::escape, engine::gp::face2); }
bool cancel_with_start() { return cancel_page() || engine::gamepad_button_check_pressed(0, engine::gp::start); }
bool gamepad_connected() { return engine::gamepad_is_connected(0); }
bool up_held() { return held(engine::vk::up, engine::gp::padu); }
bool down_held() { return held(engine::vk::down, engine::gp::padd); }
bool left_held() { return held(engine::vk::left, engine::gp::padl); }
bool right_held() { return held(engine::vk::right, engine::gp::padr); }

// The same test protects the main page, which reads pause_steps directly. Cursor moves don't ask
// it, so the arrows work while confirm and cancel are still blocked.
bool guard_open(const camera& c) { return c.pause_steps == 0; }

void cursor_sound() { camera_play_sound("cursor_sound", book_sound_priority, global.volume_effects); }
void select_sound(int priority) { camera_play_sound("select", priority, global.volume_effects); }

double centre() { return engine::display_get_gui_width() / 2.0; }
double middle() { return engine::display_get_gui_height() / 2.0; }

// The shadow goes first so that the coloured text covers it. The draw colour is left white
// afterwards, so callers need not restore it, but an empty string returns before the colour is
// touched.
void text(double x, double y, std::string_view s, engine::colour colour, double wrap) {
    if (s.empty()) return;
    engine::draw_set_colour(shadow);
    engine::draw_text_ext(x + 1, y + 1, s, line_sep, wrap);
    engine::draw_set_colour(colour);
    engine::draw_text_ext(x, y, s, line_sep, wrap);
    engine::draw_set_colour(engine::colours::white);
}

// An unknown name keeps the font already set, so text is still drawn.
void set_font(std::string_view name) {
    const int f = engine::font_find(name);
    if (f >= 0) engine::draw_set_font(f);
}

void glyph(int glyph_id, double x, double y, double scale) {
    // The glyph pictures have their origin at their centre.
    engine::draw_sprite_ext(glyph_id, 0, x, y, scale, scale, 0, engine::colours::white, 1);
}

int confirm_glyph() {
    return gamepad_connected() ? *glyph_of_code(engine::gp::face1) : glyph_enter;
}
int cancel_glyph() {
    return gamepad_connected() ? *glyph_of_code(engine::gp::face2) : *glyph_of_code(engine::vk::escape);
}

// 120.0 gives "120" and 2.5 gives "2.5". The finite and size tests come before the cast because a
// huge, infinite or NaN value does not fit a long long. Such values go through %g, which keeps six
// significant digits, so 1234.567 gives "1234.57".
std::string number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace book

namespace {

constexpr std::array<std::string_view, book_entry_count> entry_texts{
    "Continue the story", "Experience", "Map", "Inventory", "Recalls",
    "Abilities", "Narrative", "Title Screen", "Options", "Quit Game",
};

// Rows below "PAUSED": the three groups of the left page.
double entry_y(int entry) {
    // With the middle at 270 the rows are: Continue 180, Experience 220, then 20 apart down to
    // Narrative at 320, Title Screen 370, Options 390 and Quit 410. The arithmetic relies on the
    // order of the book_entry values, so a new entry inside a group shifts the rows after it.
    const double top = book::middle() - 150;
    const double continue_y = top + 60;
    if (entry == entry_continue) return continue_y;
    const double experience_y = continue_y + 40;
    if (entry <= entry_narrative) return experience_y + 20 * (entry - entry_experience);
    const double title_screen_y = experience_y + 20 * (entry_narrative - entry_experience) + 50;
    return title_screen_y + 20 * (entry - entry_title_screen);
}
double left_page_x() { return book::centre() - 200; }

// The opening: slide in from the right, rest closed, then turn open half a frame a frame.
void move_book(camera& c) {
    const double centre = book::centre();
    // Each sliding frame puts the book back to its closed state and renews the guard, so a
    // reopened book starts shut whatever the last visit left. The last step may pass the centre by
    // less than one slide step. The next frame sets it exactly on it.
    if (c.book_x > centre) {
        c.pause_screen = 0;
        c.book_subimage = 0;
        c.pause_steps = book_input_guard;
        c.book_x -= book_slide_speed;
        return;
    }
    c.book_x = centre;
    // The rest is counted only once the book stands at the centre. The frame that brings it to 0
    // already turns the first half picture.
    if (c.steps_till_open > 0) --c.steps_till_open;
    if (c.book_subimage < book_open_frame) {
        if (c.steps_till_open == 0) {
            c.pause_steps = book_input_guard;
            // Going from 0 to 9 by halves takes 18 frames, and the frame after that sets
            // pause_screen. Halves are exact in binary, so the comparison with 4 below is met on
            // one frame and the sound plays once per opening.
            c.book_subimage += 0.5;
            if (c.book_subimage == 4) camera_play_sound("book_sound", book_sound_priority, global.volume_effects);
        }
    } else {
        c.pause_screen = 1;
    }
}

void leave_to_title() {
    global.player_pause = false;
    global.game_paused = false;
    global.control = true;
    // The sounds are stopped before the select sound starts, otherwise that sound would be cut off
    // too.
    engine::audio_stop_all();
    engine::room_goto(room::title_room);
    book::select_sound();
}

// Confirm on the highlighted entry.
void act_on_entry(camera& c) {
    switch (c.left_cursor_position) {
        case entry_continue: close_pause_book(c); break;
        case entry_title_screen: leave_to_title(); break;
        case entry_quit: engine::game_end(); break;
        case entry_options: open_options_page(c); break;
        // The journal entries, Experience to Narrative, share this path. open_pause_page tells
        // them apart by the entry number.
        default: open_pause_page(c, c.left_cursor_position); break;
    }
}

// The main page's input; false once the book has closed or left.
bool main_page_input(camera& c) {
    // A cursor of 0 means the main page holds the input. While a page is open it is 1, so Start
    // does nothing here, and Escape or face 2 is left for that page to read later in the frame.
    if (book::cancel_with_start() && c.pause_steps == 0 && c.cursor == 0) {
        close_pause_book(c);
        return false;
    }
    if (c.cursor == 0) {
        if (book::down()) {
            ++c.left_cursor_position;
            book::cursor_sound();
        }
        if (book::up()) {
            --c.left_cursor_position;
            book::cursor_sound();
        }
        // Down from Quit Game makes 10 and comes round to 0. Up from Continue makes -1 and comes
        // round to 9.
        if (c.left_cursor_position > book_entry_count - 1) c.left_cursor_position = 0;
        if (c.left_cursor_position < 0) c.left_cursor_position = book_entry_count - 1;
    } else {
        // Only the moves are read here. The open page's confirm and cancel follow in
        // pause_pages_input, after this function has returned.
        pause_page_moves(c);
    }
    // The press that opens a page still reads as pressed when pause_pages_input runs in this same
    // frame. The guard that open_pause_page sets keeps it from acting twice.
    if (book::confirm() && c.pause_steps == 0 && c.cursor == 0) {
        act_on_entry(c);
        // Closing the book and leaving for the title both clear player_pause, while quitting shows
        // in the window's flag. In these cases the frame must stop before the pages read input or
        // anything is drawn.
        if (!global.player_pause || engine::window().quit) return false;
    }
    return true;
}

void draw_main_page(camera& c) {
    const double centre = book::centre(), middle = book::middle();
    // Key hints at the lower right of the right page: the arrows in a cross, then confirm and cancel.
    const double cross_x = centre + 120, cross_y = middle + 160, arm = 20, scale = 2;
    book::glyph(*glyph_of_code(engine::vk::left), cross_x - arm, cross_y, scale);
    book::glyph(*glyph_of_code(engine::vk::right), cross_x + arm, cross_y, scale);
    book::glyph(*glyph_of_code(engine::vk::up), cross_x, cross_y - arm, scale);
    book::glyph(*glyph_of_code(engine::vk::down), cross_x, cross_y + arm, scale);
    book::glyph(book::confirm_glyph(), cross_x + 60, cross_y, scale);
    book::glyph(book::cancel_glyph(), cross_x + 110, cross_y, scale);
    // Confirm and cancel say in a word what they do; the arrows' cross speaks for itself.
    book::set_font("small");
    // The centring set here holds for the hints, the heading and all ten entries, so x is the
    // middle of each line. It is put back to left at the end because the pages drawn next count on
    // it.
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    book::text(cross_x + 60, cross_y + 14, "SELECT");
    book::text(cross_x + 110, cross_y + 14, "BACK");

    book::set_font("basic");
    const double x = left_page_x();
    book::text(x, middle - 150, "PAUSED");
    for (int e = 0; e < book_entry_count; ++e)
        book::text(x, entry_y(e), entry_texts[static_cast<std::size_t>(e)],
                   e == c.left_cursor_position ? book::highlight : engine::colours::white);
    // The second cycle is the first to show a label: ng_cycle 2 reads "NG + 1". It sits halfway
    // between the heading and Continue.
    if (global.ng_cycle > 1) {
        book::set_font("small");
        book::text(x, entry_y(entry_continue) - 30, "NG + " + std::to_string(global.ng_cycle - 1));
        book::set_font("basic");
    }
    engine::draw_set_halign(engine::halign::left);
}

}  // namespace

void close_pause_book(camera& c) {
    global.player_pause = false;
    global.game_paused = false;
    global.control = true;
    // The alarm is set to 1 so that it runs out on the next step. Without a hero in the room there
    // is nothing to wake.
    if (player_record* hero = camera_hero()) hero->alarm[0] = 1;
    book::select_sound();
    (void)c;
}

void draw_pause_book(camera& c) {
    if (!global.player_pause) return;
    // Both flags are set again on each frame the book is up, so the world stays halted even if
    // something else releases them meanwhile.
    global.control = false;
    global.game_paused = true;
    move_book(c);

    if (c.pause_screen == 1) {
        // The main page reads first, while cursor still shows who held the input at the start of
        // the frame. If the pages read first, a cancel that closes one would find cursor at 0
        // here.
        if (!main_page_input(c)) return;
        pause_pages_input(c);
        options_pages_input(c);
    }

    const int book_sprite = engine::sprites().find("book");
    // The floor shows each whole picture for two frames, as book_subimage moves by halves.
    engine::draw_sprite_ext(book_sprite, std::floor(c.book_subimage), c.book_x, book::middle(), book_scale, book_scale,
                            0, engine::colours::white, 1);
    // While the book slides or turns only its picture is drawn. Later calls draw over earlier
    // ones, which lets the map cover the main page.
    if (c.pause_screen != 1) return;
    draw_main_page(c);
    pause_pages_draw(c);
    options_pages_draw(c);
}

}  // namespace game
