#pragma once
// The end of the story: the hero's staged death after the last fight with the necromancer,
// the lay-to-rest spot at the house door, the hold of the hero through the fox's last talk with
// the countdown to the listener's closing words, and the storyteller's three closing lines.
// The scenes themselves are the hero and the fox; these objects draw little of their own.
#include <array>
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {

// ---- the staged death ----

inline constexpr int fakedeath_frames = 600;
inline constexpr double fox_arrival_gap = 100;      // the fox lands this far to the hero's side
inline constexpr double fox_arrival_turn_x = 700;   // left of it she lands on his right
inline constexpr double fox_arrival_y = 820;

// The hero lies still, his bar empty, until the fox comes 600 frames later to raise him; the
// fire pillar of her scene removes this object.
class fakedeath : public engine::instance {
public:
    REDCAPE_OBJECT(fakedeath, engine::instance)
    void on_create() override;
    void on_alarm(int n) override;
    // Paused or not: the hero keeps lying without control.
    void on_end_step() override;
    void on_draw() override {}
    // After the rest of the overlay, over the health bar.
    void on_gui_end() override;
};

// Where the fox lands beside a hero standing at `hero_x`.
double fox_arrival_x(double hero_x);

// ---- the lay-to-rest spot ----

inline constexpr double final_rest_reach = 16;       // the gap the prompt needs, exclusive
inline constexpr double final_rest_hero_x = 736, final_rest_hero_y = 320;
inline constexpr double final_rest_fox_x = 770, final_rest_fox_y = 310;
inline constexpr double final_rest_white_rise = 0.1;  // a frame, against the camera's 0.05 fall
inline constexpr double final_rest_label_rise = 40, final_rest_glyph_rise = 20;

// At the house door after the last foe of the story: "Lay to rest" whitens the screen and
// places the hero there with the fox for the last conversation.
class final_rest : public engine::instance {
public:
    REDCAPE_OBJECT(final_rest, engine::instance)
    bool show_prompt = false;       // last judged while the hero stood on the ground
    bool activated = false;         // used; never cleared (the object goes at the fade's end)
    bool fake_transition = false;   // the white fade is running
    REDCAPE_FIELDS(show_prompt, activated, fake_transition)

    final_rest();
    void on_step() override;
    // The prompt and its label only.
    void on_draw() override;

private:
    void finish_fade();
};

// ---- the last conversation ----

inline constexpr int final_dialogue_countdown = 500;
inline constexpr int credits_music_priority = 11;
inline constexpr double credits_music_fade_ms = 3000;

// Holds the hero in his final pose through the fox's last talk; once it is over the credits
// music plays for 500 frames, and then the listener's closing words follow in the narration room.
class final_dialogue : public engine::instance {
public:
    REDCAPE_OBJECT(final_dialogue, engine::instance)
    int steps_till_credits = final_dialogue_countdown;
    REDCAPE_FIELDS(steps_till_credits)

    // Not paused by the game's pause: the countdown runs on.
    void on_step() override;
    void on_end_step() override;
    void on_draw() override {}
};

// ---- the closing lines ----

inline constexpr int outro_line_count = 3;
inline constexpr double outro_speed = 0.1;
inline constexpr int outro_pause = 60;

// The storyteller's three closing lines, typed one by one; a press after each goes on, and
// after the third straight to the title room.
class outro : public engine::instance {
public:
    REDCAPE_OBJECT(outro, engine::instance)
    int text_step = 0;          // 1 to 3: the line shown; 4: done
    bool can_skip = false;      // the line is fully typed
    std::string text1, text2, text3;
    text_cursor typewriter;
    REDCAPE_FIELDS(text_step, can_skip, text1, text2, text3, typewriter)

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_gui() override;
};

// The closing lines from data/text/outro.json, read once; numbered placeholders (and one
// message on stderr) when the file cannot be used.
const std::array<std::string, outro_line_count>& outro_lines();
// Reads <data>/text/outro.json now. On failure keeps placeholders and sets `error` to
// "<file>: <what is wrong>".
bool load_outro_lines(std::string& error);

}  // namespace game
