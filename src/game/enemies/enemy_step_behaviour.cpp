// What a walking foe does with its behaviour: hold, chase (with its crowding, gap, wall and
// ceiling rules), attack or flee, and the catch of a hero rolling past.
#include <cmath>

#include "engine/queries.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

// A dodge begins with 18 frames of invulnerability; a due foe strikes at its end.
constexpr int catchable_dodge_iframes = 6;
// Height differences (own feet minus the hero's, positive when he stands higher) worth a jump.
constexpr double jump_up_min = 16, jump_up_max = 64;   // a gap: 16 < d <= 64
constexpr double jump_down_max = 48;                   // a gap: -48 < d < 0 ...
constexpr double jump_wall_min = 2;                    // a wall: d > 2
constexpr double jump_far = 64;                        // ... or below him and this far across
constexpr double ceiling_probe = 8;
constexpr double flee_floor_probe = 7;
constexpr double mirror_ceiling_drop = 6;

bool crowded(const enemy& e) {
    const double ahead = faces_right(e) ? e.max_speed : -e.max_speed;
    return engine::collision_point<enemy_record>(e.x + ahead, e.y, &e) != nullptr;
}

// A teleporting kind whose way is blocked switches to the pattern that takes it past.
void switch_to_teleport(enemy& e) {
    if (const int p = teleport_pattern(e.my_index); p != 0) e.pattern = p;
}

void hold(enemy& e) { e.my_behavior = behavior_hold; }

void chase(enemy& e, const player_record& hero, behaviour_rules rules) {
    chase_speed(e, hero);
    if (crowded(e)) {
        if (e.can_teleport) switch_to_teleport(e);
        else {
            e.h_speed = 0;
            hold(e);
            face_toward(e, hero);
        }
    }
    const double d = e.bbox_bottom() - hero.bbox_bottom();
    const bool far_across = std::fabs(e.x - hero.x) > jump_far;
    if (gap_ahead(e)) {
        if (e.has_jump && ((d > jump_up_min && d <= jump_up_max) || (d > -jump_down_max && d < 0 && far_across)))
            enemy_jump(e);
        e.h_speed = 0;
        hold(e);
    } else if (against_wall(e)) {
        if (!e.has_jump) hold(e);
        else {
            if (d > jump_wall_min || (d < 0 && far_across)) enemy_jump(e);
            if (e.can_teleport) switch_to_teleport(e);
            else {
                e.h_speed = 0;
                hold(e);
            }
        }
    } else {
        chase_speed(e, hero);
    }
    if (e.has_jump && collision(e, e.x, e.y - ceiling_probe))
        e.y += rules == behaviour_rules::mirror ? mirror_ceiling_drop : e.v_speed + 1;
}

void attack(enemy& e, const player_record& hero, behaviour_rules rules) {
    if (!attack_due(e)) return;
    // The double has no airborne case: a hero in the air is struck as one on the ground.
    const player_state seen = rules == behaviour_rules::mirror && hero.my_state != player_dodge ? player_idle
                                                                                                : hero.my_state;
    switch (seen) {
        case player_dodge:
            if (hero.iframes < catchable_dodge_iframes && !e.attack) e.roll_catch = e.attack = true;
            else hold(e);
            break;
        case player_jump:
        case player_jump_attack:
        case player_jump_attack_up:
            if (!e.attack && hero.bbox_bottom() <= e.bbox_bottom()) e.roll_catch = e.attack = true;
            else hold(e);
            break;
        default:
            e.attack = true;
            break;
    }
}

void flee(enemy& e, const player_record& hero, behaviour_rules rules) {
    e.h_speed = hero.x < e.x ? e.max_speed : -e.max_speed;
    if (gap_ahead(e)) {
        if (!e.has_jump) {
            e.h_speed = 0;
            hold(e);
        } else {
            enemy_jump(e);
        }
    } else if (against_wall(e)) {
        if (!e.has_jump) hold(e);
        else enemy_jump(e);
    }
    if (rules == behaviour_rules::mirror) {
        if (e.has_jump && collision(e, e.x, e.y - ceiling_probe)) e.y += mirror_ceiling_drop;
    } else if (e.has_jump && !e.grounded && !collision(e, e.x, e.y + flee_floor_probe) &&
               collision(e, e.x, e.y - ceiling_probe)) {
        e.y += e.v_speed + 1;
    }
}

}  // namespace

void face_toward(enemy& e, const engine::instance& other) { body::face_toward(e, other); }
bool gap_ahead(const enemy& e) { return body::gap_ahead(e); }
bool against_wall(const enemy& e) { return body::against_wall(e); }
void chase_speed(enemy& e, const engine::instance& quarry) { body::chase_speed(e, quarry); }

void ground_behaviour(enemy& e, hero_view& hero, behaviour_rules rules) {
    if (e.my_behavior == behavior_hold) {
        e.h_speed = 0;
        return;
    }
    // Chasing, attacking and fleeing all steer by the hero; without him the foe keeps its speed.
    if (!hero) return;
    switch (e.my_behavior) {
        case behavior_chase: chase(e, *hero.get(), rules); break;
        case behavior_attack: attack(e, *hero.get(), rules); break;
        case behavior_flee: flee(e, *hero.get(), rules); break;
        case behavior_hold: break;
    }
}

void roll_catch(enemy& e, hero_view& hero) {
    if (!hero || !e.aware || e.attack || hero->my_state != player_dodge) return;
    if (hero->iframes >= catchable_dodge_iframes || hero.distance() > e.my_range) return;
    e.steps_until_attack = 0;
    e.roll_catch = e.attack = true;
}

}  // namespace game
