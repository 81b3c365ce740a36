/*
 * Steps three kinds of copies through their short lives: a decoy that mirrors its caster, a flying
 * clone that brings Deathblade to the hero, and an after-image that fades. Each counts its life
 * down on unpaused steps and destroys itself at the end. A blow on the decoy only sets my_health
 * to 0; the explosion and the removal follow on its next unpaused step.
 */
#include "game/enemies/effects/clones.hpp"

#include <algorithm>

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/charges.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_effects.hpp"

namespace game {
namespace {

void puff_at(double x, double y) { engine::instance_create_layer<effect_stalkerspawn>(x, y, effects_layer); }

}  // namespace

void effect_illusion::collisions(engine::collision_table<effect_illusion>& t) {
    t.on<hitbox_player>(&effect_illusion::struck<hitbox_player>);
    t.on<hitbox_swordash>(&effect_illusion::struck<hitbox_swordash>);
    t.on<hitbox_spikes>(&effect_illusion::struck<hitbox_spikes>);
    t.on<hitbox_explosion>(&effect_illusion::struck<hitbox_explosion>);
    t.on<effect_mistbolt>(&effect_illusion::struck<effect_mistbolt>);
    t.on<effect_lightning_player>(&effect_illusion::struck<effect_lightning_player>);
    t.on<effect_fire_player>(&effect_illusion::struck<effect_fire_player>);
    t.on<effect_lightning_bolt_player>(&effect_illusion::struck<effect_lightning_bolt_player>);
}

void effect_illusion::on_create() {
    // The handle starts on the illusion itself, so until a caster is put in it the step has no one
    // to mirror.
    my_parent = this;
    life = 300;
    my_health = 1;
}

void effect_illusion::on_step() {
    if (global.game_paused) return;
    if (life > 0) --life;
    else my_health = 0;
    engine::instance* caster = my_parent.get();
    const enemy_record* foe = caster ? caster->as<enemy_record>() : nullptr;
    if ((foe && foe->my_health <= 0) || my_health == 0) {
        engine::instance_create_layer<effect_explosion>(x, y, effects_layer);
        engine::instance_destroy(*this);
        return;
    }
    if (caster && caster != this) {
        sprite_index = caster->sprite_index;
        image_index = caster->image_index;
    }
    if (const player_record* p = room_hero()) image_xscale = p->x > x ? 1 : -1;
}

void effect_deathblade_clone::on_step() {
    if (global.game_paused) {
        motion_set(direction, 0);
        return;
    }
    if (life > 0) {
        --life;
    } else {
        image_alpha -= 0.1;
        if (image_alpha <= 0) {
            engine::instance_destroy(*this);
            return;
        }
    }
    motion_set(direction, 3);
    enemy_record* db = first_enemy_of_kind(kind_deathblade);
    // Without its Deathblade the clone has no one to serve.
    if (!db || db->my_health <= 0 || db->pattern != 4) {
        engine::instance_destroy(*this);
        return;
    }
    const player_record* p = room_hero();
    if (!p || engine::box_gap(bbox(), p->bbox()) >= 50) return;
    puff_at(x, y);
    // Ends the flight: from the next unpaused step the clone fades by 0.1 a step.
    life = 0;
    // Deathblade lands on the far side of the hero from the clone: a clone at 170 and a hero at
    // 200 put it at 230.
    db->x = x < p->x ? p->x + 30 : p->x - 30;
    puff_at(db->x, db->y);
    db->steps_until_attack = 1;
}

void effect_lingering_clone::on_step() {
    if (global.game_paused) {
        motion_set(direction, 0);
        return;
    }
    sprite_index = sprite_to_take;
    image_index = image_to_take;
    image_xscale = scale_to_take;
    if (life > 0) --life;
    // From life 100 the image gains 0.05 a step, is full after about 20 steps, and starts to fade
    // when life reaches 50. It is invisible about ten steps later, yet keeps flying until life is
    // 0.
    if (life > 50) image_alpha = std::min(1.0, image_alpha + 0.05);
    else image_alpha = std::max(0.0, image_alpha - 0.1);
    if (life <= 0) {
        engine::instance_destroy(*this);
        return;
    }
    motion_set(direction, 6);
}

}  // namespace game
