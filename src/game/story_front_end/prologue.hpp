#pragma once
// The prologue: before the hero takes a step, the listener and the old hero exchange the lines
// that open the frame story, one at a time in the middle of the screen. Ten lines in the first
// prologue room, then the two filmed rooms, then the hero's last five lines over the held hero
// in the valley where play begins. `intro_debug` tells those five lines again once a narration.
#include <array>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {

inline constexpr int prologue_line_count = 15;
inline constexpr int prologue_frame_lines = 10;          // the frame conversation; the rest is story 23's
inline constexpr std::string_view prologue_speakers = "LLLHHLHHLHHHHHH";   // L the listener, H the hero
inline constexpr int prologue_holds_control_from = 7;   // lines from here on keep `control` off
inline constexpr int prologue_finished = 16;             // `intro_step` once the last line is confirmed
inline constexpr int prologue_page = 1;                  // the narrative page its end gives
inline constexpr double prologue_speed = 0.1;
inline constexpr int prologue_pause = 60;

// It lives through the change of room after line 10 (it is persistent): lines 11 to 15, the
// stored step 16 and narrative page 1 come from nothing else, and a new one made at step 11
// would remove itself. Until a hero stands in the room (the filmed rooms have none) it waits,
// so those lines never cover the filmed rooms' own stories; in the valley it tells them.
class intro : public engine::instance {
public:
    REDCAPE_OBJECT(intro, engine::instance)
    bool can_skip = false;                              // the line shown is wholly written
    std::array<std::string, prologue_line_count> text;  // line n is text[n - 1]
    text_cursor typewriter;
    REDCAPE_FIELDS(can_skip, text, typewriter)

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_gui() override;

private:
    void confirm_line(int line);
};

// Tells story 23 once a narration, 100 frames after its room starts.
class intro_debug : public engine::instance {
public:
    REDCAPE_OBJECT(intro_debug, engine::instance)
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw() override {}
};

inline constexpr int intro_debug_delay = 100;

// The fifteen lines: the first ten from <data>/text/prologue.json, the last five the words of
// story 23. Numbered placeholders when the file cannot be used (see prologue_texts_error()).
std::array<std::string, prologue_line_count> prologue_lines();
// Loads <data>/text/prologue.json now. On failure keeps placeholders and sets `error` to
// "<file>: <what is wrong>".
bool load_prologue_texts(std::string& error);
const std::string& prologue_texts_error();

}  // namespace game
