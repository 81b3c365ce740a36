#pragma once
// `camera_cutscene`: the scripted camera of the two prologue rooms. It pans across each room
// in phases while the narration tells a story over the picture, starts the walking figures of
// the second room, and fades on: from the first room to the second, from the second into the
// valley where play begins. The room controller creates it one frame after either room starts.
#include "game/camera_overlay/camera_cutscene_record.hpp"

namespace game {

class camera_cutscene : public camera_cutscene_record {
public:
    REDCAPE_OBJECT(camera_cutscene, engine::instance)

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_draw_begin() override;
    void on_draw() override {}
    void on_gui_begin() override;
    void on_gui() override;
    void on_cleanup() override;

private:
    void first_room_script();
    void second_room_script();
    void thunder_flash();
};

// The ideal width the prologue sets for a display of `w` x `h`: 540 px high at the display's
// shape, rounded, and even.
int cutscene_ideal_width(int w, int h);

inline constexpr int prologue_progress = 11;   // `intro_step` once the prologue rooms are left

}  // namespace game
