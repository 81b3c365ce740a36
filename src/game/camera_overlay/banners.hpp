#pragma once
// The reveal of area names and announcement banners through the luma-reveal shader, and its
// fixed settings. One sequence serves both: while both run it advances twice a frame.
#include <string_view>

namespace game {

class camera;

inline constexpr std::string_view luma_shader_name = "luma_reveal";
inline constexpr int luma_full_steps = 250;     // 0.004 a frame, up and down
inline constexpr int luma_fadein_step = 80;     // the amount 0.32
inline constexpr double luma_fadeout_above = 0.6;
inline constexpr int luma_hold_frames = 100;
inline constexpr int luma_mask_frames = 3;
inline constexpr int luma_ramp_glow = 0, luma_ramp_fire = 1;
inline constexpr double luma_rim_size = 0.3;
inline constexpr double luma_inverse = 1;
inline constexpr double luma_no_blend_ratio = 0.4375;
inline constexpr int luma_reveal_frames = 604;  // one whole sequence

// One step of the sequence for a running request; it clears `request` when the sequence ends.
void luma_sequence_step(camera& c, bool& request);

}  // namespace game
