#pragma once
// Greybox stand-ins for the story objects that the first road passes through before the story
// framing exists: each leads where the real one will, with a placeholder line in place of its
// scene. They carry the real objects' class names, so the rooms need no change when those land.
#include "engine/instance.hpp"

namespace game {

// The closing text of the ending room: three lines one by one, then the title room.
class outro : public engine::instance {
public:
    REDCAPE_OBJECT(outro, engine::instance)
    int text_step = 1;
    REDCAPE_FIELDS(text_step)
    void on_draw() override {}
    void on_gui() override;
};

// The lay-to-rest spot at the house door: only its picture until the ending exists.
class final_rest : public engine::instance {
public:
    REDCAPE_OBJECT(final_rest, engine::instance)
    final_rest();
};

// The first prologue room: until the prologue exists, a line and then the valley where the
// prologue ends.
class prologue_stand_in : public engine::instance {
public:
    REDCAPE_OBJECT(prologue_stand_in, engine::instance)
    void on_draw() override {}
    void on_gui() override;
};

// Any keyboard key or gamepad face 1, pressed in this frame.
bool story_confirm_pressed();

}  // namespace game
