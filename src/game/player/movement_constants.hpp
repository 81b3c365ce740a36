#pragma once
// The numbers of the hero's step that bound where he can go: his step reads them, and the
// world's reachability proof derives its bounds from them, so the two never drift apart.
namespace game::motion {

inline constexpr double jump_speed = 4.1;          // a ground jump's take-off, px a frame upward
inline constexpr double aerial_jump_speed = 7;     // the aerial jump's
inline constexpr double gravity = 0.15;            // px a frame, added each frame
inline constexpr double fall_cap = 7;              // the fastest he falls
inline constexpr double air_factor = 0.66;         // his pace in the air, of the ground's
inline constexpr double run_speed = 4;             // his top speed on the ground
inline constexpr int aerial_dash_steps = 20;       // the aerial dash's frames, each at 4 times his top speed
inline constexpr double aerial_dash_pace = 4;      // of his top speed
inline constexpr double sword_dash_pace = 12;      // px a frame through the sword dash's window
inline constexpr int sword_dash_window = 3;        // its frames: the strip's 4 to 6 at half speed
// His box about his origin (the mask sprite): 20 wide, 38 tall, the feet 32 px below it.
inline constexpr double half_width = 10;
inline constexpr double body_height = 38;
inline constexpr double feet_below_origin = 32;

// Raised whenever the step changes how far or how high he gets: the proofs kept between runs
// of the room generator are keyed on it.
inline constexpr int step_code_version = 1;

// How high a take-off at `speed` lifts his feet, frame by frame as the step moves him.
constexpr double rise_of(double speed) {
    double v = -speed, y = 0, top = 0;
    for (int t = 0; t < 600 && v < 0; ++t) {
        v += gravity;
        if (v < 0) y += v;
        top = y < top ? y : top;
    }
    return -top;
}

}  // namespace game::motion
