#pragma once
// The stories the old hero tells his listener: which stories each teller holds, how many lines
// each has and who speaks each, and where each ends. The words live in data/text/narration.json;
// the code fixes the shape, and the loader holds the file to it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/camera_overlay/narration_box.hpp"
#include "game/game_state/room_ids.hpp"

namespace game {

// Who tells a story: the box the camera draws, or the self-drawn narration of the narration room.
enum class story_teller { box, self_drawn };

// Rooms reached from the self-drawn narration: story 14's has no name, story 24's holds the credits.
inline constexpr int young_world_room = 36;
inline constexpr int story_ending_room = room::credits_room;

enum class story_end {
    stays,     // control goes back to the hero; the removal effects run
    fixed,     // on to `room` at (x, y)
    carried,   // on to `room` at `player_x`, `player_y` as they are when the story starts
};

struct story_shape {
    int story;
    std::string_view speakers;   // one letter a line: H the hero, L the listener
    story_end end = story_end::stays;
    int room = room::none;
    double x = 0, y = 0;
};

// The stories of a teller, in id order.
std::span<const story_shape> narration_table(story_teller teller);
// The row of `story`, or null when the teller does not hold it.
const story_shape* find_story(story_teller teller, int story);

// The lines of a story with their speakers' colours; empty when the teller does not hold it.
// Loaded from <data>/text/narration.json on first use; numbered placeholders of the right
// shape when the file cannot be used (see narration_texts_error()).
std::vector<narration_line> narration_story_lines(story_teller teller, int story);

// Loads <data>/text/narration.json now. On failure keeps placeholders and sets `error` to
// "<file>: <what is wrong>".
bool load_narration_texts(std::string& error);
// The message of the last failed load, "" after a good one.
const std::string& narration_texts_error();

inline constexpr std::size_t narration_line_max = 126;

}  // namespace game
