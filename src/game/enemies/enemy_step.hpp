#pragma once
// The steps of walking and floating foes, and the one way a foe takes off by itself.
namespace game {

class enemy;

// The walking foe's frame: physics over walls and slopes, timers, the suppression flash,
// pattern and range, awareness, behaviour, platform carry and the state the draw step plays.
void enemy_step(enemy& e);
// The floating foe's frame: no gravity or walls, height follow, awareness without aggression.
void enemy_floating_step(enemy& e);
// The double's frame: the walking foe's frame answering the hero's move in place of the timed
// pattern draw, with its hop, flight, roll cooldown and crouch timers.
void mirror_step(enemy& e);
// Starts a jump when the foe may take off; the steps, the draw step and the knight call it.
void enemy_jump(enemy& e);

}  // namespace game
