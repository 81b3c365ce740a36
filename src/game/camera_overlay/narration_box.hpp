#pragma once
// The narration box: while a `narration` (the hero telling his story to the listener) exists,
// the camera draws its lines one by one and advances them on a confirm. The story object's
// fields are its record (story_front_end/narration_record.hpp).
#include "game/story_front_end/narration_record.hpp"

namespace game {

class camera;

// Every frame while a narration exists.
void draw_narration_box(camera& c);
// The same, the hint's gamepad glyph at `glyph_scale` (the prologue's camera draws it smaller).
void draw_narration_box_with_hint(double glyph_scale);
// The end of a story: control and the hero's moves come back, and he stands idle.
void narration_free_hero();

inline constexpr double narration_speed = 0.15;
inline constexpr int narration_pause = 60;
inline constexpr int spr_narration_bg = 3501;

}  // namespace game
