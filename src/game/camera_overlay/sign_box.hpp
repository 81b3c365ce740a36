#pragma once
// The sign box: the game's modal message. An opener hands it a text, up to four prompt glyphs
// and their scale and raises the camera's alarm 1; five frames later the box opens, pausing
// the world and holding the hero, and the interact control closes it the same way.
#include <string_view>

namespace game {

class camera;

inline constexpr int no_glyph = -1;
inline constexpr int sign_box_delay = 5;

// The opener's side. Without a camera nothing opens.
void sign_box_open(std::string_view text, int glyph_0 = no_glyph, int glyph_1 = no_glyph, int glyph_2 = no_glyph,
                   int glyph_3 = no_glyph, double scale = 1);

// Alarm 1: opens a closed box, closes an open one.
void sign_box_alarm(camera& c);
// Every frame while `sign_message` is true.
void draw_sign_box(camera& c);
// The glyph row, centred below the message; a glyph below 0 is skipped.
void draw_sign_sprites(double scale, int glyph_0, int glyph_1, int glyph_2, int glyph_3);

// The interact control's glyph for the device in use now.
int interact_prompt_glyph();

}  // namespace game
