#pragma once
// The story characters' movement and decisions, each frame at the start of their step: gravity
// and ground motion, timers, the white flash of a character with no parry health left,
// noticing the hero, the behaviour (hold facing him, keep away, attack) and the state that the
// drawing plays. It never walks a character toward the hero.
namespace game {

struct npc_record;

void npc_step(npc_record& n);
// The white flash while `parry_health` is 0: at once, then every 60 frames, none while parried.
// Also the step of a character that runs no movement of its own (the tutorial father).
void npc_flash_cycle(npc_record& n);

}  // namespace game
