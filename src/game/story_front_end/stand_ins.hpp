#pragma once
// Greybox stand-ins for the story objects that the first road passes through before the story
// framing exists: each leads where the real one will, with a placeholder line in place of its
// scene. They carry the real objects' class names, so the rooms need no change when those land.
// Also the confirm press that the story screens share.
#include "engine/instance.hpp"

namespace game {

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
