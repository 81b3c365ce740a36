#pragma once
// The knight's charge, as its schedule and its tests count it.

namespace game::sched {

// Counted in frames: the wind-up below 80, the rush above it and below 130.
inline constexpr int knight_windup_end = 80, knight_rush_end = 130;
inline constexpr double knight_rush_step = 5;

}  // namespace game::sched
