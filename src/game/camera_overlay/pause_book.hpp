#pragma once
// The pause book: the in-game menu the camera's overlay handler runs while `player_pause` is
// on. It slides in, opens, and shows the main page of ten entries beside the page of the
// chosen entry. Every menu key it reads is fixed, never one of the player's bindings.
// draw_pause_book (overlay_hooks.hpp) is its frame: all of its input, then all of its drawing.
#include <string>
#include <string_view>

#include "engine/instance.hpp"

namespace game {

class camera;

// The main page's entries (`left_cursor_position`).
enum book_entry : int {
    entry_continue = 0,
    entry_experience = 1,
    entry_map = 2,
    entry_inventory = 3,
    entry_recalls = 4,
    entry_abilities = 5,
    entry_narrative = 6,
    entry_title_screen = 7,
    entry_options = 8,
    entry_quit = 9,
};
inline constexpr int book_entry_count = 10;

// Frames a confirm or cancel blocks the next one (the camera's step counts it down).
inline constexpr int book_input_guard = 10;
inline constexpr double book_slide_speed = 21;
inline constexpr double book_open_frame = 9;
inline constexpr double book_scale = 2.5;
inline constexpr int book_sound_priority = 12;

// Closes the book from its main page: the world runs again and the hero reloads his bindings
// on the next frame.
void close_pause_book(camera& c);

// Shared by the book's pages and the options pages.
namespace book {

// Fixed menu keys, pressed this frame.
bool up();
bool down();
bool left();
bool right();
bool confirm();                 // Enter, face 1
bool cancel_page();             // Escape, face 2
bool cancel_with_start();       // Escape, face 2, Start
bool gamepad_connected();
// Held (the map's panning).
bool up_held();
bool down_held();
bool left_held();
bool right_held();

// The input guard after the book opens or turns has run out: confirm and cancel count again.
bool guard_open(const camera& c);

void cursor_sound();
void select_sound(int priority = book_sound_priority);

// Overlay points: the centre column and the middle row.
double centre();
double middle();
inline double right_page_left() { return centre() + 40; }
inline double title_x() { return centre() + 169; }
inline double title_y() { return middle() - 142; }
inline double counter_x() { return centre() + 270; }
inline double counter_y() { return middle() + 150; }
inline constexpr double text_wrap = 280;
inline constexpr double item_wrap = 260;
inline constexpr double line_sep = 18;

// The text style: a navy shadow one pixel right and down, then the text in `colour`.
void text(double x, double y, std::string_view s, engine::colour colour = 0xFFFFFF, double wrap = -1);
void set_font(std::string_view name);
// A prompt glyph (a sprite numbered by its glyph id), centred on (x, y).
void glyph(int glyph_id, double x, double y, double scale);
// The glyphs of confirm and cancel: the gamepad's face buttons while one is connected.
int confirm_glyph();
int cancel_glyph();
// Whole numbers without a fraction, others as they are.
std::string number(double v);

inline constexpr engine::colour highlight = 0x00FFFF;   // yellow
inline constexpr engine::colour shadow = 0x800000;      // navy

// A cursor moved past either end comes round to the other; an empty range keeps lo.
inline int wrap_cursor(int v, int lo, int hi) {
    if (hi < lo) return lo;
    if (v > hi) return lo;
    if (v < lo) return hi;
    return v;
}

}  // namespace book
}  // namespace game
