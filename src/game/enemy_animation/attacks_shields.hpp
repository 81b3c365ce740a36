#pragma once
// What the shield kinds' and goblins' schedules share with their tests.

namespace game::sched {

// The knight's charge, counted in frames: the wind-up below 80, the rush above it and below 130.
inline constexpr int knight_windup_end = 80, knight_rush_end = 130;
inline constexpr double knight_rush_step = 5;

// The assassin's bomb leaves faster the farther the hero: 2·⌊d/100⌋, from 1 to 10.
int goblin_bomb_speed(double distance);

}  // namespace game::sched
