#pragma once
// Rooms outside the areas that the world's triggers name by number.
#include "game/game_state/room_ids.hpp"

namespace game {

// The ending room, where the closing text runs.
inline constexpr int ending_room = room::outro_room;

}  // namespace game
