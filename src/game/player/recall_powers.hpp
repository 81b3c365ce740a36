#pragma once
// The lasting recalls' work on each unpaused step of the hero, and what the recalls share
// about reaching the foes around him.
namespace engine {
class instance;
}

namespace game {

class player;
struct enemy_record;

// How far the grips, heads and strikes reach from the hero's box, and the fire's closer reach.
inline constexpr double recall_reach = 200;
inline constexpr double recall_fire_reach = 32;

// The gap between the hero's box and a foe's (0 when they overlap).
double recall_gap(const engine::instance& hero, const engine::instance& foe);

// Thunder's Call's strike on every aggressive foe within reach: a bolt on it, the health that
// `loss` gives for it, and the foe staggered and turned on the hero. A negative loss only shows
// the bolt.
void thunder_strikes(const engine::instance& hero, double (*loss)(const enemy_record&));

// The timers of the lasting recalls count down and do their work, in the order the powers are
// listed: Thunder's Call, Demon's Inferno, Ethereal Ride, the Magic Shield, Shadow Image, Rain
// Swords. The fire's sound stops once its timer is 0, also for a hero new to the room.
void player_recall_powers(player& p);

}  // namespace game
