#pragma once
// New Game+: the start of a new playthrough that keeps the hero's growth.

namespace game {

// The highest New Game+ cycle (1 is the first playthrough).
inline constexpr int ng_cycle_max = 8;
// Ability pages held after New Game+: the eight held from the start and the pages of the four
// abilities that are kept.
inline constexpr int ng_plus_ability_pages = 12;

// Kept: the recalls with `recall_array` and the equipped recall, experience, level, abilities 0
// to 3, the discovered areas, the title backdrop and every other value. Reset: items, journal
// pages, NPC phases, gates, unique foes (all present), rage and sword dash, rest points, the
// story flags. The cycle grows by one up to `ng_cycle_max`. Writes no file.
void ng_plus();

}  // namespace game
