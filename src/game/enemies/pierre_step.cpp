// The allied knight's step, on the foe record or on the NPC record (`npc_pierre` calls it once
// a frame at the start of its step, paused or not, in place of the NPC parent's step). It is the walking foe's step pointed the other way:
// the same motion, timers, platform carry, hold and state choice, but noticing, chasing and
// striking the one foe whose class `my_target` holds. The hero only bounds it: the knight
// fights while the hero is nearer than 500 px, and with no target he stands facing him.
#include <cstdio>
#include <set>

#include "engine/instance.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr double hero_leash = 500;   // he fights only while the hero is nearer
constexpr double forget_rate = 0.1;  // as the walking foes forget the hero

// A target class must be a foe: its health decides the fight. One that is not is told once and
// counts as absent.
void report_not_a_foe(const engine::class_info& cls) {
    static std::set<const engine::class_info*> reported;
    if (!reported.insert(&cls).second) return;
    std::fprintf(stderr, "pierre_step: the target class \"%s\" is not a foe; the knight has no target\n",
                 cls.name.c_str());
}

// The first live instance of the target class, or null.
template <class Body>
const enemy_record* find_target(const Body& k) {
    if (!k.my_target) return nullptr;
    engine::instance* i = engine::target::of_class(*k.my_target).resolve();
    if (!i) return nullptr;
    if (const enemy_record* t = i->as<enemy_record>()) return t;
    report_not_a_foe(*k.my_target);
    return nullptr;
}

bool hero_near(hero_view& hero) { return hero && hero.distance() < hero_leash; }

// Sub-step 11 of the walking step, aimed at the target: no cry, no aggression needed, and
// the engagement dropped at once when the target is gone or dead or the hero is far.
template <class Body>
void target_awareness(Body& k, const enemy_record* t, view_of& target, hero_view& hero) {
    if (!k.aware) {
        k.steps_until_attack = k.steps_until_attack_max;
        k.return_to_default = true;
        if (!t) return;
        if (target.in_notice_square() && target.in_sight() && k.steps_until_aware > 0) k.steps_until_aware -= 1;
        if (k.steps_until_aware <= 0 && t->my_health > 0) k.aware = true;
        return;
    }
    if (!t || t->my_health <= 0 || !hero_near(hero)) {
        k.aware = false;
        return;
    }
    k.return_to_default = false;
    if (k.steps_until_attack > 0) --k.steps_until_attack;
    const double dist = target.distance();
    if (k.can_move && k.can_cancel) {
        if (dist > k.my_range) k.my_behavior = behavior_chase;
        else k.my_behavior = body::attack_due(k) ? behavior_attack : behavior_hold;
    }
    if (dist > k.awareness_range || !target.in_sight()) {
        if (k.steps_until_aware < k.steps_until_aware_max) k.steps_until_aware += forget_rate;
        else k.aware = false;
    }
}

// The target's own box holds the point a step ahead of the knight's origin.
template <class Body>
bool target_in_the_way(const Body& k, const enemy_record& t) {
    const double ahead = body::faces_right(k) ? k.max_speed : -k.max_speed;
    return t.bbox().contains(k.x + ahead, k.y);
}

template <class Body>
void hold(Body& k) { k.my_behavior = behavior_hold; }

// The chase without a jump, a teleport or a ceiling rule; without a target it makes no
// approach and keeps its speed unless the ground stops it.
template <class Body>
void chase_target(Body& k, const enemy_record* t) {
    if (t) body::chase_speed(k, *t);
    if (t && target_in_the_way(k, *t)) {
        k.h_speed = 0;
        hold(k);
        body::face_toward(k, *t);
    }
    if (body::gap_ahead(k)) {
        k.h_speed = 0;
        hold(k);
    } else if (body::against_wall(k)) {
        hold(k);
    } else if (t) {
        body::chase_speed(k, *t);
    }
}

// Sub-step 12 of the walking step, aimed at the target; no roll catch and no flight.
template <class Body>
void target_behaviour(Body& k, const enemy_record* t, hero_view& hero) {
    switch (k.my_behavior) {
        case behavior_hold:
            k.h_speed = 0;
            if (!t && hero) body::face_toward(k, *hero.get());
            return;
        case behavior_chase: chase_target(k, t); return;
        case behavior_attack:
            if (!body::attack_due(k)) return;
            if (t) k.attack = true;
            else hold(k);
            return;
        case behavior_flee: return;   // the knight is no coward
    }
}

template <class Body>
void knight_step(Body& k) {
    if (!global.game_paused) {
        body::ground_motion(k);
        if (k.my_health > 0) {
            body::count_down_iframes(k);
            body::suppression_flash(k);
            const enemy_record* t = find_target(k);
            view_of target(k, k.awareness_range, t);
            hero_view hero(k, k.awareness_range);
            target_awareness(k, t, target, hero);
            target_behaviour(k, t, hero);
            body::platform_carry(k);
            body::unaware_hold(k);
            body::choose_ground_state(k);
        }
    }
    // Nothing hurts the knight in play; should his health run out he is simply held dying.
    if (k.my_health <= 0) {
        k.my_health = 0;
        k.my_state = enemy_dying;
    }
}

}  // namespace

void pierre_step(enemy& k) { knight_step(k); }
void pierre_step(npc_record& k) { knight_step(k); }

}  // namespace game
