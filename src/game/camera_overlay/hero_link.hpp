#pragma once
// The hero as the camera sees him.
namespace game {

class player;

// The first live hero, or null (a room without one: the camera then holds still and counts
// the pause key as a living hero's).
player* camera_hero();

}  // namespace game
