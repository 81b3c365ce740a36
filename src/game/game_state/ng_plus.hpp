#pragma once
// New Game+: the start of a new playthrough that keeps the hero's growth.
#include <array>

#include "game/game_state/ids.hpp"

namespace game {

// The highest New Game+ cycle (1 is the first playthrough).
inline constexpr int ng_cycle_max = 8;
// Ability pages held after New Game+: the eight held from the start and the pages of the four
// abilities that are kept.
inline constexpr int ng_plus_ability_pages = 12;

// Unique foes that a story event makes present (the wolf, after the Prezeton cart is read): New
// Game+ gives them their new-game value, so the event comes first in every cycle.
inline constexpr std::array<int, 1> uniques_a_story_event_brings{unique_big_bad_wolf};

// Kept: the recalls with `recall_array` and the equipped recall, experience, level, abilities 0
// to 3, the discovered areas, the title backdrop and every other value. Reset: items, journal
// pages, NPC phases, gates, unique foes (all present but those a story event brings), rage and
// sword dash, rest points, the story flags. The cycle grows by one up to `ng_cycle_max`. Writes
// no file.
void ng_plus();

}  // namespace game
