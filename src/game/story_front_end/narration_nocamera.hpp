#pragma once
// The narration of the narration-only room, which has no camera: it tells its story with the
// same protocol as `narration` but draws the lines itself, and it holds stories of its own
// (the opening of the frame story and the listener's closing words). It never saves. Being
// another class, a camera's narration box never draws it, so beside a camera it still draws
// only itself.
#include "engine/instance.hpp"
#include "game/camera_overlay/narration_box.hpp"

namespace game {

class narration_nocamera : public engine::instance, public narration_fields {
public:
    REDCAPE_OBJECT(narration_nocamera, engine::instance)
    REDCAPE_FIELDS(string_sum, text_step, can_skip, rmn, px, py)
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw() override {}
    void on_gui() override;
    void on_destroy() override;
};

// Frames until a press may pass the line showing then, however far it is typed.
inline constexpr int nocamera_forced_skip_frames = 100;
inline constexpr double nocamera_anchor_x = 480, nocamera_anchor_y = 270;

}  // namespace game
