#pragma once
// Small helpers of the hero's step.
#include <cmath>
#include <string>

namespace game {

inline double sign_of(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Meters that move by tenths and hundredths (the run-up, the skid drift, the fury meter) are
// kept on whole millionths, so that 20 steps of 0.1 make exactly 2 and a meter that falls to
// its floor stops at exactly that floor.
inline double snap_meter(double v) { return std::round(v * 1e6) / 1e6; }

// +1 facing "right", -1 facing "left".
inline double facing_sign(const std::string& direction) { return direction == "left" ? -1 : 1; }

// A timer of steps one step nearer 0, where it stays.
inline void count_down(int& timer) {
    if (timer > 0) timer -= 1;
}

}  // namespace game
