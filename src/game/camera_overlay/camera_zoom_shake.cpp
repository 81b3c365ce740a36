// Shake, tilt, the status countdowns and the zoom levels.
#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/random.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr double shake_fall = 0.2;
constexpr double shake_cap = 10;
constexpr double tilt_fall = 0.08;

// A strength that has fallen to within rounding of 0 is 0: 10 falls to 0 in exactly 50 frames.
double fall(double v, double by) {
    v -= by;
    return std::fabs(v) < 1e-9 ? 0 : v;
}

// A random whole number of px within +-strength (the strengths are fractions).
double whole_within(double strength) {
    if (!(strength > 0)) return 0;
    const int hi = static_cast<int>(std::floor(std::min(strength, 1e6)));
    return engine::irandom_range(-hi, hi);
}

}  // namespace

void camera_shake_tilt(camera_record& c) {
    // While the world is paused shake and tilt keep their last offsets.
    if (global.game_paused) return;
    if (global.cam_shake_life > 0) {
        global.cam_shake_life = fall(global.cam_shake_life, shake_fall);
        c.shake_x = whole_within(global.cam_shake_life);
        c.shake_y = whole_within(global.cam_shake_life);
    }
    if (global.cam_shake_life <= 0) c.shake_x = c.shake_y = 0;
    // Capped only after this frame's offsets: a stronger request shakes at its own strength once.
    if (global.cam_shake_life > shake_cap) global.cam_shake_life = shake_cap;

    if (global.cam_angle_life > 0) {
        global.cam_angle_life = fall(global.cam_angle_life, tilt_fall);
        c.angle_x = whole_within(global.cam_angle_life);
        c.angle_y = whole_within(global.cam_angle_life);
    }
    if (global.cam_angle_life <= 0) c.angle_x = c.angle_y = 0;

    for (int* t : {&c.blindness_steps, &c.status_steps_confusion, &c.status_steps_blindness,
                   &c.status_steps_paralyzed})
        if (*t > 0) --*t;
}

zoom_target zoom_target_for(double camera_focus) {
    // 4 is the closest view, 2 the widest.
    if (camera_focus == 4) return {0.3, -150};
    if (camera_focus == 3) return {0.4, -160};
    if (camera_focus == 0) return {0.5, -180};
    if (camera_focus == 1) return {0.6, -200};
    if (camera_focus == 2) return {0.7, -220};
    return {0.6, -230};
}

void camera_zoom(camera_record& c) {
    const zoom_target t = zoom_target_for(global.camera_focus);
    c.target_zoom = t.zoom;
    c.target_camDist = t.cam_dist;
    switch (global.zoom_speed) {
        case 2: c.zoom_factor = 0.1; break;
        case 1: c.zoom_factor = 0.005; break;
        case 0: c.zoom_factor = 0.001; break;
        default: break;   // an unknown speed keeps the last rate
    }
    if (!global.game_paused) {
        c.camDist += (c.target_camDist - c.camDist) * c.zoom_factor;
        c.zoom += (c.target_zoom - c.zoom) * c.zoom_factor;
        c.zoom_x = c.orig_x_size * c.zoom;
        c.zoom_y = c.orig_y_size * c.zoom;
    }
    engine::view_set(c.xx, c.yy, c.zoom_x, c.zoom_y);
}

}  // namespace game
