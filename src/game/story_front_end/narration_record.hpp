#pragma once
// The record of a narration scene: the fields both tellers carry (the `narration` the camera's
// narration box tells, and the self-drawn `narration_nocamera`), and the `narration`'s record,
// which the box reaches typed. The handlers are in narration.hpp.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {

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

struct narration_record : engine::instance, narration_fields {
    REDCAPE_RECORD(engine::instance)
    REDCAPE_FIELDS(string_sum, text_step, can_skip, rmn, px, py)
};

}  // namespace game
