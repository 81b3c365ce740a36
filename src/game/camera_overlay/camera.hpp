#pragma once
// The `camera`: the one object in every playable room that turns the room into a picture and
// owns the screen overlay. The hero creates it (by its class name) on "Instances_Controllers".
// Other code drives it through the game-state record's camera requests and a few of the
// fields of its record (camera_record.hpp).
#include <string>
#include <string_view>

#include "game/camera_overlay/camera_record.hpp"

namespace game {

class camera : public camera_record {
public:
    REDCAPE_OBJECT(camera, engine::instance)

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_draw_begin() override;
    void on_draw() override {}
    void on_gui_begin() override;
    void on_gui() override;
    void on_cleanup() override;
};

// ---- The camera's step, in its parts (each file holds one). ----

// The margins added to the room's camera bounds, by the ideal size.
struct camera_margins {
    double x1 = 16, x2 = -16, y1 = 16, y2 = -16;
};
camera_margins margins_for(int ideal_width, int ideal_height);

// Follow: the eased pull toward `following` (with the nudges), the nudges' decay, and the
// second smoothing pull.
void camera_follow(camera_record& c);
void camera_smooth(camera_record& c);
// The view corner inside the bounds (the right and bottom clamps win), then the shake.
void camera_clamp(camera_record& c, double cw, double ch);
// Room px the perspective eye shows from top to bottom, about the view's centre.
double camera_seen_height(const camera_record& c);

// Shake, tilt and the status countdowns: only in unpaused frames.
void camera_shake_tilt(camera_record& c);
// Zoom and eye-distance targets by `camera_focus`, the easing factor by `zoom_speed`, and the
// easing itself (unpaused frames only).
struct zoom_target {
    double zoom = 0.6;
    double cam_dist = -230;
};
zoom_target zoom_target_for(double camera_focus);
void camera_zoom(camera_record& c);

// The pause key (pause book, or the restart after death), the console chord, F4 and the
// hit-stop.
void camera_pause_key(camera& c);
void camera_console_chord(camera& c);
void camera_fullscreen_key(camera& c);
void camera_hit_stop(camera_record& c);
// What holds the world still besides the hit-stop: the pause book, the warp menu, the sign
// box and the debug console.
bool pause_held_by_overlay();

// Black and white fades with their room change, and the thunder flash (end of the GUI handler).
void camera_fades(camera& c);
// The black and white fades alone, which the prologue's camera shares; its flash is its own.
void camera_black_white_fades(camera_record& c);
// A full-overlay rectangle of `col` at `alpha`.
void draw_full_screen(engine::colour col, double alpha);
// A fade amount within rounding of 0 or 1 is that end, so a fade takes whole frames.
double fade_snap(double v);

// The fades a room opens with: black unless a story runs on, white and thunder as requested.
void camera_start_fades(camera_record& c);
// Follow, shake, smoothing, clamp, zoom and the rumble: the view of one frame.
void camera_frame_view(camera_record& c);
// The view and projection of the room picture (draw begin).
void camera_project(const camera_record& c);

// Re-applies the window mode and the sizes (alarm 0, and the creation).
void camera_apply_window(camera& c);
// Re-applies the music and ambience volumes to what plays (alarm 3).
void camera_apply_volumes();
// Plays a sound of the manifest once at `gain`; a sound the manifest lacks is not played.
void camera_play_sound(std::string_view name, int priority, double gain);

inline constexpr int console_hold_frames = 165;
inline constexpr int hit_stop_sword = 9;    // an enemy hit by the hero's sword
inline constexpr int hit_stop_hero = 10;    // the hero hit

}  // namespace game
