#pragma once
// The foe's draw step: it draws the foe and is its frame-driven behaviour (the animation of
// each state, the attack schedules, staggers, parries and deaths).
namespace game {

class enemy;

void enemy_draw(enemy& e);

}  // namespace game
