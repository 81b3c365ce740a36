#pragma once
// The narration box: while a `narration` (the hero telling his story to the listener) exists,
// the camera draws its lines one by one and advances them on a confirm. The story object
// carries the fields below: `class narration : public engine::instance, public narration_fields`.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {

class camera;

inline constexpr engine::colour hero_text_color = 8388608;      // navy
inline constexpr engine::colour listener_text_color = 4235519;  // orange

// A row of `narration_grid`: the line and its shadow colour.
struct narration_line {
    std::string text;                      // 0
    engine::colour colour = hero_text_color;  // 1
    REDCAPE_ROW_FIELDS(text, colour)
};

struct narration_fields {
    virtual ~narration_fields() = default;
    std::vector<narration_line> narration_grid;
    int string_sum = 0;          // lines of the story
    int text_step = 0;           // the line shown
    bool can_skip = false;       // the line shown is complete
    int rmn = room::none;        // the room to go to after the last line; none: the story stays
    double px = 0, py = 0;       // the hero's arrival point there
    text_cursor typewriter;
};

// Every frame while a narration exists.
void draw_narration_box(camera& c);
// The end of a story: control and the hero's moves come back, and he stands idle.
void narration_free_hero();

// The story class: the one registered as "narration" unless a test names another.
const engine::class_info* narration_class();
void set_narration_class(const engine::class_info* cls);

inline constexpr double narration_speed = 0.15;
inline constexpr int narration_pause = 60;
inline constexpr int spr_narration_bg = 3501;

}  // namespace game
