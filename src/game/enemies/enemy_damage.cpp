#include "game/enemies/enemy.hpp"

namespace game {

// Stand-in until the damage model is built: foes take no damage and have no rules.
void enemy::collisions(engine::collision_table<enemy>&) {}
void enemy::on_end_step() {}
void enemy::hit_by_sword(hitbox_player&) {}
void enemy::hit_by_sword_dash(hitbox_swordash&) {}
void enemy::hit_by_spikes(hitbox_spikes&) {}
void enemy::hit_by_explosion(hitbox_explosion&) {}
void enemy::hit_by_fire_burst(effect_fire_player&) {}
void enemy::hit_by_lightning_burst(effect_lightning_player&) {}
void enemy::hit_by_mistbolt(effect_mistbolt&) {}
void enemy_aerial::collisions(engine::collision_table<enemy_aerial>&) {}
void enemy_aerial::hit_by_sword(hitbox_player&) {}
void enemy_aerial::hit_by_spikes(hitbox_spikes&) {}

}  // namespace game
