#pragma once
// The hero as the camera sees him.
namespace game {

struct player_record;

// The first live hero, or null (a room without one: the camera then holds still and counts
// the pause key as a living hero's).
player_record* camera_hero();

// The hero is in the room with no health left: the death screen is up, and nothing in the world
// offers him a prompt.
bool hero_fallen();

}  // namespace game
