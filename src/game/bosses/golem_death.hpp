#pragma once
// What the golems read of their death rows, kept apart from the registry's names.
namespace game {

class enemy;

// The rest of a short death, run by the golem itself: the sound and smoke of its row, then gone.
void golem_finish_plain_death(enemy& e);
// True in the frame its boss death began (its animation was `before`) on a row with no achievement.
bool golem_boss_death_began_unawarded(const enemy& e, int before);

}  // namespace game
