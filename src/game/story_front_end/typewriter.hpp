#pragma once
// The typewriter: story and dialogue lines typed out a little more with every call. Each
// caller keeps its own cursor and its own `can_skip`; every caller draws a line with its shadow
// each frame, which moves the cursor as two calls, so speeds and stops are counted in calls.
#include <string_view>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/fields.hpp"

namespace game {

struct text_cursor {
    double text_char = 0;   // characters revealed, fractional; the drawn part is its whole part
    int text_prev = 0;      // the whole count drawn by the last call that advanced
    int text_sleep = 0;     // calls left of a stop after a mark; 0: none
    REDCAPE_ROW_FIELDS(text_char, text_prev, text_sleep)
};

inline constexpr double typewriter_wrap_width = 600;
inline constexpr double typewriter_line_gap = 18;
inline constexpr int typewriter_voice_priority = 8;

// Draws the revealed part of `text` at (x, y) in the current colour, font and alignment,
// wrapped at 600 px with 18 px lines, then moves the cursor on: `speed` characters a call (1
// while a key or face 1 is held once more than 5 are out), a stop of `pause` calls after
// ".", ",", "?" and "!". A new character starts `sound` unless it is already playing. Sets
// `can_skip` once the whole text is out; never clears it.
void draw_text_scrolling(text_cursor& cursor, bool& can_skip, double x, double y, std::string_view text,
                         double speed, int pause, engine::sound_id sound = engine::no_sound);
// The line and its shadow, one pixel right and down, in `shadow` then `colour`: both show the
// same characters (a shadow a character short of the line, centred, would sit beside it), and
// the cursor moves on as two calls of draw_text_scrolling, the first with the voice. The
// current colour is `colour` after it.
void draw_text_scrolling_shadowed(text_cursor& cursor, bool& can_skip, double x, double y, std::string_view text,
                                  double speed, int pause, engine::colour shadow, engine::colour colour,
                                  engine::sound_id sound = engine::no_sound);
// Back to the first character with no stop running.
void draw_text_reset(text_cursor& cursor);

// The voice's gain at an effects volume.
double typewriter_voice_gain(double volume_effects);

}  // namespace game
