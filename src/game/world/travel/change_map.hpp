#pragma once
// Room travel: the one routine that starts a hand-over to another room with a black fade, and
// the steps the story-bound triggers share with it. The camera fades and changes the room once
// the screen is black; the room controller there creates the hero at the arrival point.
namespace engine {
class instance;
}

namespace game {

struct player_record;

// Sends the hero to (x, y) of `room`; (0, 0) stands for the room's default spawn. Does nothing
// without a living hero. He becomes invulnerable for the fade and frozen; the values that
// outlive the room are carried in the game state.
void change_map(double x, double y, int room);
inline constexpr int change_map_iframes = 60;

// The freeze: no move, no jump, no cancel, no horizontal speed. A frozen hero still falls.
void freeze_hero(player_record& hero);
// The copy of health, facing and fury into the carried values.
void carry_hero_values(const player_record& hero);
// The hand-over of the triggers that choose their own transition: the freeze and the copy, on
// a living hero only (a dead one would be created dead in the next room). Returns whether it
// took place.
bool inline_handover(player_record& hero);

// Whether the hero lives (`my_health` above 0).
bool hero_alive(const player_record& hero);
// The gap between the two boxes, 0 when they overlap; a missing hero is out of every reach.
double distance_to_hero(const engine::instance& self);
// Whether the hero's box overlaps `self`'s.
bool touches_hero(const engine::instance& self);

}  // namespace game
