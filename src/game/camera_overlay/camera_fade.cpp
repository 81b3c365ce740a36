// The black and white screen fades through which room changes pass, and the thunder flash.
// Drawn last in the overlay, over everything else: black, then white, then the flash.
#include <cmath>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr double fade_step = 0.05;      // 20 frames from clear to full
constexpr double thunder_step = 0.01;
constexpr double thunder_served = 0.2;

}  // namespace

// Steps that land within rounding of 0 or 1 land on it, so a fade takes its whole number
// of frames.
double fade_snap(double v) {
    if (std::fabs(v) < 1e-9) return 0;
    if (std::fabs(v - 1) < 1e-9) return 1;
    return v;
}

void draw_full_screen(engine::colour col, double alpha) {
    const engine::colour old_col = engine::draw_get_colour();
    const double old_alpha = engine::draw_get_alpha();
    engine::draw_set_colour(col);
    engine::draw_set_alpha(alpha);
    engine::draw_rectangle(0, 0, engine::display_get_gui_width(), engine::display_get_gui_height(), false);
    engine::draw_set_colour(old_col);
    engine::draw_set_alpha(old_alpha);
}

namespace {

// Fades in while the request is off; with it on, fades out and, once full, goes to `goto`
// (at the end of the frame), so a fade-out from clear changes room in its 21st frame.
void fade(double& alpha, bool requested) {
    if (!requested) {
        if (alpha > 0) alpha = fade_snap(alpha - fade_step);
    } else if (alpha < 1) {
        alpha = fade_snap(alpha + fade_step);
    } else {
        engine::room_goto(global.goto_room);
    }
}

void thunder_flash(camera& c) {
    if (!global.thunder) {
        if (c.thunder_alpha > 0) c.thunder_alpha = fade_snap(c.thunder_alpha - thunder_step);
        return;
    }
    if (c.thunder_alpha >= thunder_served) {
        // A flash still bright: the request waits for it to fade below the served level.
        c.thunder_alpha = fade_snap(c.thunder_alpha - thunder_step);
        return;
    }
    global.cam_angle_life = 5;
    c.thunder_alpha = thunder_served;
    global.thunder = false;
    const engine::sound_id s = engine::sounds().find("amb_thunder");
    if (s != engine::no_sound && !engine::audio_is_playing(s)) camera_play_sound("amb_thunder", 0, global.volume_effects / 2);
}

}  // namespace

void camera_black_white_fades(camera_record& c) {
    fade(c.blackscreen_alpha, global.room_transition);
    if (c.blackscreen_alpha > 0) draw_full_screen(engine::colours::black, c.blackscreen_alpha);
    fade(c.whitescreen_alpha, global.white_transition);
    if (c.whitescreen_alpha > 0) draw_full_screen(engine::colours::white, c.whitescreen_alpha);
}

void camera_fades(camera& c) {
    camera_black_white_fades(c);
    thunder_flash(c);
    if (c.thunder_alpha > 0) draw_full_screen(engine::colours::white, c.thunder_alpha);
}

}  // namespace game
