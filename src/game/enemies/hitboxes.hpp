#pragma once
// The foes' blows: short-lived, invisible instances placed where a blow lands. A hitbox does
// nothing to its target itself; the hero's collision handlers read who struck (`my_parent`),
// how much it hurts (`my_damage`) and how many frames it has left (`life`) and decide between
// deflect, damage and block, and the foes' own handlers read the two that hurt them too
// (`hitbox_spikes`, `hitbox_explosion`).
//
// Families, kept apart on purpose because the hero's guard tells them by class:
//   hitbox_enemy_melee   guardable melee blows (deflect may parry the striker)
//   hitbox_enemy_air     guardable air blows (deflect never parries)
//   hitbox_father        the training father's blows, with their own deflect count
//   hitbox_unblockable   blows no guard or shield stops
//   hitbox_explosion, hitbox_vomit, hitbox_spikes, hitbox_pierre   one class each
#include <string_view>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

struct player_record;

// Collision masks in data/sprites.json: one box per family that creators scale to the blow.
inline constexpr int spr_hitbox_enemy = 8000;
inline constexpr int spr_hitbox_enemy_air = 8001;
inline constexpr int spr_hitbox_enemy_flat = 8002;
inline constexpr int spr_hitbox_unblockable = 8003;
inline constexpr int spr_hitbox_explosion = 8004;
inline constexpr int spr_hitbox_vomit = 8005;
inline constexpr int spr_hitbox_spikes = 8006;

// Lives of the blows whose lifetime the creators leave to the class. Each is below 10 so the
// blow can land from its first frame of contact; the explosion lasts long enough to reach
// `life` 1, where it starts to hurt foes as well.
inline constexpr int life_hitbox_flat = 6;
inline constexpr int life_hitbox_unblockable = 6;
inline constexpr int life_hitbox_explosion = 3;
inline constexpr int life_hitbox_vomit = 6;

// The fields every foe's blow carries. Not a class of its own: the families below must stay
// unrelated so that a handler for one never meets another, so it cannot be named in a
// collision table or a query.
struct enemy_hitbox : engine::instance {
    using base_type = engine::instance;
    static const engine::class_info& static_class() = delete;
    engine::handle<engine::instance> my_parent;   // the striker; the hitbox itself by default
    double my_damage = 0;                         // health the hero loses when it lands
    int life = 0;                                 // frames left; gone on the step after 0
    REDCAPE_FIELDS(my_parent, my_damage, life)

    enemy_hitbox() { visible = false; }
    // Every frame, paused or not: blows run out during hit-stop like any other frame.
    void on_step() override;

protected:
    // What every blow starts with: its own striker, no damage, and the class's life.
    void start(double damage, int start_life);
};

// Guardable melee blows.
class hitbox_enemy_melee : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_enemy_melee, engine::instance)
    hitbox_enemy_melee() { sprite_index = spr_hitbox_enemy; }
    void on_create() override { start(0, 0); }
};

class hitbox_mage : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_mage, hitbox_enemy_melee)
    void on_create() override;   // life 20, damage 1: blocked on its first 10 frames of contact
};

class hitbox_skeleton : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_skeleton, hitbox_enemy_melee)
    void on_create() override;   // life 6
};

class hitbox_cultist : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_cultist, hitbox_enemy_melee)
    void on_create() override;   // life 3
};

class hitbox_spell_small : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_spell_small, hitbox_enemy_melee)
    void on_create() override;   // life 5
};

class hitbox_flat : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_flat, hitbox_enemy_melee)
    hitbox_flat() { sprite_index = spr_hitbox_enemy_flat; }
    void on_create() override;   // life_hitbox_flat
};

// The worm's bite: a deflect heals the hero and ends it. The worm carries no guard meter, so
// the deflect never stuns it.
class hitbox_worm : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_worm, hitbox_enemy_melee)
    void on_create() override;   // life 4
};

// Guardable air blows: a deflect neither parries the striker nor ends the blow.
class hitbox_enemy_air : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_enemy_air, engine::instance)
    hitbox_enemy_air() { sprite_index = spr_hitbox_enemy_air; }
    void on_create() override;   // life 3, damage 0
};

class hitbox_enemy_air_flat : public hitbox_enemy_air {
public:
    REDCAPE_OBJECT(hitbox_enemy_air_flat, hitbox_enemy_air)
    hitbox_enemy_air_flat() { sprite_index = spr_hitbox_enemy_flat; }
};

// The training father's blows. Deflected in the hero's guard window, each counts once toward
// the father's deflect lesson. Both this blow's handler and the hero's count it, whichever runs
// first, and neither leaves the other without its effect: the hero's guard ends the blow.
class hitbox_father : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_father, engine::instance)
    bool deflect_counted = false;
    REDCAPE_FIELDS(deflect_counted)
    hitbox_father() { sprite_index = spr_hitbox_enemy; }
    static void collisions(engine::collision_table<hitbox_father>& t);
    void on_create() override;   // life 2, damage 0
    void touch_hero(player_record& p);
};

// One deflect of `h` on its striker's `attacks_deflected`, once per blow.
void father_count_deflect(hitbox_father& h);

// Blows no guard or shield stops.
class hitbox_unblockable : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_unblockable, engine::instance)
    hitbox_unblockable() { sprite_index = spr_hitbox_unblockable; }
    void on_create() override;   // life_hitbox_unblockable, damage 0
};

class hitbox_v_unblockable : public hitbox_unblockable {
public:
    REDCAPE_OBJECT(hitbox_v_unblockable, hitbox_unblockable)
};

// The skullworm's dying burst: hurts the hero, and foes while its `life` is below 2.
class hitbox_explosion : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_explosion, engine::instance)
    hitbox_explosion() { sprite_index = spr_hitbox_explosion; }
    void on_create() override;   // life_hitbox_explosion, damage 0
};

// The slug's vomit: paralyses the hero it lands on.
class hitbox_vomit : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_vomit, engine::instance)
    hitbox_vomit() { sprite_index = spr_hitbox_vomit; }
    void on_create() override;   // life_hitbox_vomit, damage 0
};

// Spikes placed in rooms: never run out (no step), kill the hero, hurt foes a hundredfold.
class hitbox_spikes : public engine::instance {
public:
    REDCAPE_OBJECT(hitbox_spikes, engine::instance)
    engine::handle<engine::instance> my_parent;
    double my_damage = 1;
    REDCAPE_FIELDS(my_parent, my_damage)

    hitbox_spikes() { visible = false; sprite_index = spr_hitbox_spikes; }
    void on_create() override;
};

// The allied knight's strike: only his sparring target reacts to it.
class hitbox_pierre : public enemy_hitbox {
public:
    REDCAPE_OBJECT(hitbox_pierre, engine::instance)
    hitbox_pierre() { sprite_index = spr_hitbox_enemy; }
    void on_create() override;   // life 2, damage 0
};

// Creators. A blow goes on its creator's layer; the creator's values are written right after
// the creation handler, before any contact. `striker` null leaves the blow its own striker.
template <class T>
T* make_enemy_hitbox(const engine::instance& creator, double x, double y, const engine::instance* striker,
                     double damage) {
    T* h = engine::instance_create<T>(creator, x, y);
    if (striker) h->my_parent = striker;
    h->my_damage = damage;
    return h;
}

// The x that lies `ahead` px in front of a foe by its facing.
inline double enemy_ahead_x(const enemy_record& e, double ahead) {
    return e.my_direction == "left" ? e.x - ahead : e.x + ahead;
}

// A foe's own strike: `ahead` px in front of it and `dy` px below its origin, facing its way,
// with the foe as striker.
template <class T>
T* enemy_strike(const enemy_record& e, double ahead, double dy, double damage = 1) {
    T* h = make_enemy_hitbox<T>(e, enemy_ahead_x(e, ahead), e.y + dy, &e, damage);
    h->image_xscale = e.my_direction == "left" ? -1 : 1;
    return h;
}

}  // namespace game
