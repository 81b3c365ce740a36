#pragma once
// The steps of walking and floating foes, and the one way a foe takes off by itself.
namespace game {

class enemy;
struct npc_record;

// The walking foe's frame: physics over walls and slopes, timers, the suppression flash,
// pattern and range, awareness, behaviour, platform carry and the state the draw step plays.
void enemy_step(enemy& e);
// The floating foe's frame: no gravity or walls, height follow, awareness without aggression.
void enemy_floating_step(enemy& e);
// The dragon's frame: the walking step without gravity, ground test or any of its ground
// rules, a pattern pool by form, and the view raised while it flies over a grounded hero.
void dragon_step(enemy& e);
// The allied knight's frame: the walking foe's step aimed at the class in `my_target` in place
// of the hero, who only bounds it (the knight fights while the hero is within 500 px, and
// with no target stands facing him). `npc_pierre` calls it at the start of its step.
void pierre_step(enemy& e);
void pierre_step(npc_record& n);
// The double's frame: the walking foe's frame answering the hero's move in place of the timed
// pattern draw, with its hop, flight, roll cooldown and crouch timers.
void mirror_step(enemy& e);
// Starts a jump when the foe may take off; the steps, the draw step and the knight call it.
void enemy_jump(enemy& e);

}  // namespace game
