#pragma once
// Rooms outside the areas that the world's triggers name by number.
namespace game {

// The ending room: the triggers of the ending go to room 94 by number. (The room list names
// `outro_room` under another number; this one is the number the triggers use.)
inline constexpr int ending_room = 94;

}  // namespace game
