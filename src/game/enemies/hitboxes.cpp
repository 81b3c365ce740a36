// The foes' blows: their starting values and their countdown.
#include "game/enemies/hitboxes.hpp"

#include "game/npcs/npc_record.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"

namespace game {

void enemy_hitbox::start(double damage, int start_life) {
    my_parent = this;
    my_damage = damage;
    life = start_life;
}

void enemy_hitbox::on_step() { hitbox_life_step(*this, life); }

void hitbox_mage::on_create() {
    hitbox_enemy_melee::on_create();
    life = 20;
    my_damage = 1;
}
void hitbox_skeleton::on_create() {
    hitbox_enemy_melee::on_create();
    life = 6;
}
void hitbox_cultist::on_create() {
    hitbox_enemy_melee::on_create();
    life = 3;
}
void hitbox_spell_small::on_create() {
    hitbox_enemy_melee::on_create();
    life = 5;
}
void hitbox_flat::on_create() {
    hitbox_enemy_melee::on_create();
    life = life_hitbox_flat;
}

void hitbox_enemy_air::on_create() { start(0, 3); }
void hitbox_worm::on_create() {
    hitbox_enemy_melee::on_create();
    life = 4;
}

void hitbox_father::collisions(engine::collision_table<hitbox_father>& t) {
    t.on<player_record>(&hitbox_father::touch_hero);
}
void hitbox_father::on_create() { start(0, 2); }
void hitbox_father::touch_hero(player_record& p) {
    // Frames 0 to 2 of the guard are its deflect window. The blow is not removed here: the
    // hero's own handler for it may still be due this frame, and it ends a deflected blow.
    if (p.my_state != player_guard || p.image_index >= 3) return;
    father_count_deflect(*this);
}

void father_count_deflect(hitbox_father& h) {
    if (h.deflect_counted) return;
    h.deflect_counted = true;
    if (engine::instance* striker = h.my_parent.get())
        if (auto* father = striker->as<npc_record>()) ++father->attacks_deflected;
}

void hitbox_unblockable::on_create() { start(0, life_hitbox_unblockable); }
void hitbox_explosion::on_create() { start(0, life_hitbox_explosion); }
void hitbox_vomit::on_create() { start(0, life_hitbox_vomit); }
void hitbox_pierre::on_create() { start(0, 2); }

void hitbox_spikes::on_create() {
    my_parent = this;
    my_damage = 1;
}

}  // namespace game
