// The hero's hitboxes: their creation (splash, Ethereal Ride cut, the dash's mana sparks),
// their two-step life and the Shadow Image answer to a sword blow's end.
#include "game/player/hitboxes.hpp"

#include <cmath>

#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/player/effects.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/recall_clone.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/traps_props/water.hpp"

namespace game {
namespace {

// Unset: the foes' parent.
const engine::class_info* foes_override = nullptr;
// Kept in step with foes_override by set_shadow_image_foes, so it is true only while that pointer
// is not null.
bool foes_override_set = false;

void water_splash(engine::instance& self) {
    // The test uses the hitbox's own mask, which its constructor has already chosen through
    // sprite_index before on_create runs.
    if (!engine::place_meeting<water>(self, self.x, self.y)) return;
    const particle_globals& fx = particles;
    const int sys = fx.part_sys_local;
    if (sys >= 0 && engine::part_system_exists(sys)) {
        const int em = engine::part_emitter_create(sys);
        const engine::rect b = self.bbox();
        // The region is flat: it spans the hitbox's width at its own y, so the spray rises from a
        // line and not from the whole box.
        engine::part_emitter_region(sys, em, b.left, b.right, self.y, self.y, engine::part_region::line,
                                    engine::part_distr::linear);
        if (fx.part_water >= 0 && engine::part_type_exists(fx.part_water))
            engine::part_emitter_burst(sys, em, fx.part_water, 500);
        if (fx.part_foam >= 0 && engine::part_type_exists(fx.part_foam))
            engine::part_emitter_burst(sys, em, fx.part_foam, 200);
        engine::part_emitter_destroy(sys, em);
    }
    // Outside the particle check, so the splash is heard even when there is no particle system to
    // draw it.
    player_sound(snd_water_splash_blow, 100, 1, true);
}

template <class T>
T* make(const player& p, double x, double y) {
    return engine::instance_create<T>(p, x, y);
}

template <class T>
T* make_sword(const player& p, double x, double y, double damage) {
    T* h = make<T>(p, x, y);
    // Must follow the creation, because hitbox_player::on_create sets my_damage to 0.
    h->my_damage = damage;
    return h;
}

}  // namespace

// The ride's timer is only ever shortened: 120 becomes 2, while 1 or 0 stays as it is, so a blow
// cannot prolong or restart a ride.
void hitbox_made(engine::instance& self) {
    water_splash(self);
    // Striking ends Ethereal Ride two steps later, when the ride closes itself.
    if (player* p = engine::instance_find<player>(); p && p->recall_vortex_steps > 2) p->recall_vortex_steps = 2;
}

// Life is passed by reference because the two families share no base that holds it.
void hitbox_life_step(engine::instance& self, int& life) {
    if (life > 0) life -= 1;
    else engine::instance_destroy(self);
}

void hitbox_player::on_create() {
    life = 2;
    my_damage = 0;
    is_clone = false;
    hitbox_made(*this);
}

void hitbox_player::on_destroy() {
    // A clone's own strike must not send further clones, or each answer would call up the next.
    if (is_clone) return;
    if (const player* p = engine::instance_find<player>(); p && p->recall_clone_steps > 0) shadow_image_send_clones(*p);
}

void hitbox_sword_plunge::on_create() {
    // The override replaces the base version, so without this call the splash and the cut of the
    // ride would be lost.
    hitbox_player::on_create();
    life = 2;
}

void hitbox_player_unblockable::on_create() {
    life = 2;
    hitbox_made(*this);
}

void hitbox_swordash::on_create() {
    hitbox_player_unblockable::on_create();
    life = 2;
    const player* p = engine::instance_find<player>();
    // The sparks depend on the Magic Sword's timer and not on what made the blow: an electric
    // ground swing without that charge gives none.
    if (!p || p->magic_charge_steps <= 0) return;
    emit_mana_sparks(bbox(), 30);
}

hitbox_sword_1* player_make_hitbox_sword_1(const player& p, double x, double y, double damage) {
    return make_sword<hitbox_sword_1>(p, x, y, damage);
}
hitbox_sword_up* player_make_hitbox_sword_up(const player& p, double x, double y, double damage) {
    return make_sword<hitbox_sword_up>(p, x, y, damage);
}
hitbox_sword_plunge* player_make_hitbox_sword_plunge(const player& p, double x, double y, double damage) {
    return make_sword<hitbox_sword_plunge>(p, x, y, damage);
}
hitbox_swordash* player_make_hitbox_swordash(const player& p, double x, double y) {
    return make<hitbox_swordash>(p, x, y);
}

const engine::class_info* shadow_image_foes() {
    if (foes_override_set) return foes_override;
    return &enemy_record::static_class();
}

// Passing null clears the override and brings the default class back.
void set_shadow_image_foes(const engine::class_info* foes) {
    foes_override = foes;
    foes_override_set = foes != nullptr;
}

void shadow_image_send_clones(const player& p) {
    const engine::class_info* foes = shadow_image_foes();
    if (!foes) return;
    const engine::rect hero = p.bbox();
    // The offset follows the hero's facing, not the foe's side: for a foe at x 400 the clone
    // appears at 570 when he faces right and at 230 when he faces left.
    const double side = p.image_xscale > 0 ? 170 : -170;
    engine::rt().each(*foes, [&](engine::instance& foe) {
        const engine::rect f = foe.bbox();
        // The gap is strict and the feet test is inclusive: a gap of exactly 100 is too far, while
        // feet at 316 against the hero's 300 still count.
        if (engine::box_gap(hero, f) < 100 && std::abs(f.bottom - hero.bottom) <= 16)
            engine::instance_create_layer<effect_recall_clone>(foe.x + side, foe.y, effects_layer);
        return true;
    });
}

}  // namespace game
