#pragma once
// The walking step's sub-steps that the allied knight's step needs on either body it runs on:
// the foe record or the NPC record (the fields carry the same names; see body_motion.hpp).
// The foes' own sub-steps (enemy_step_parts.hpp) are these, instantiated for `enemy`.
#include <cmath>

#include "engine/queries.hpp"
#include "game/enemies/body_motion.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::body {

inline constexpr int flash_period = 60;        // frames between the suppression flashes
inline constexpr double flash_fade = 0.05;     // per frame
inline constexpr double gap_probe_depth = 8;   // below the box, ahead of the speed
inline constexpr double rising_drift = 3;      // along the facing while a jumper rises
inline constexpr double falling_drift = 1.5;   // after its own jump, until it lands
inline constexpr double fall_probe = 16;       // the open-ground test ahead of such a fall

template <class Body>
bool faces_right(const Body& b) { return b.my_direction == "right"; }
template <class Body>
bool attack_due(const Body& b) { return b.steps_until_attack <= 0; }

// Facing, gravity, the ground test, then the pixel-wise walk and the vertical move.
template <class Body>
void ground_motion(Body& b) {
    face_by_speed(b);
    fall(b);
    if (collision(b, b.x, b.y + 1)) {
        b.grounded = true;
        b.can_jump = true;
        if (b.just_jumped && b.v_speed > 0) b.just_jumped = false;
    } else {
        b.grounded = false;
    }
    walk_slopes(b);
    move_vertically(b);
}

template <class Body>
void count_down_iframes(Body& b) {
    if (b.iframes > 0) --b.iframes;
}

// With no parry health left the body flashes at once, then every `flash_period` frames. The
// story characters' rule counts only a guard of exactly none (`below_zero_flashes` false).
template <class Body>
void suppression_flash(Body& b, bool below_zero_flashes = true) {
    if (b.parry_health == 0 || (below_zero_flashes && b.parry_health < 0)) {
        if (b.flash_alarm > 0) --b.flash_alarm;
        if (b.flash_alarm == 0) {
            b.flash_alpha = 1;
            b.flash_alarm = flash_period;
        }
        if (b.flash_alpha > 0) b.flash_alpha -= flash_fade;
    }
    if (b.parried) b.flash_alpha = 0;
    if (b.parry_health > 0) b.flash_alarm = 1;
}

template <class Body>
void face_toward(Body& b, const engine::instance& other) { b.my_direction = b.x < other.x ? "right" : "left"; }

template <class Body>
bool gap_ahead(const Body& b) {
    return engine::collision_point<wall>(b.x + b.h_speed, b.bbox_bottom() + gap_probe_depth) == nullptr;
}

template <class Body>
bool against_wall(const Body& b) {
    return (collision(b, b.x + 1, b.y) || collision(b, b.x - 1, b.y)) && std::fabs(b.x - b.xprevious) < 2;
}

// Toward the quarry while it is beyond `my_range`, 0 inside it, unchanged at exactly `my_range`.
template <class Body>
void chase_speed(Body& b, const engine::instance& quarry) {
    if (quarry.x < b.x - b.my_range) b.h_speed = -b.max_speed;
    else if (quarry.x > b.x + b.my_range) b.h_speed = b.max_speed;
    else if (std::fabs(quarry.x - b.x) < b.my_range) b.h_speed = 0;
}

template <class Body>
void unaware_hold(Body& b) {
    if (b.return_to_default) b.my_behavior = behavior_hold;
}

template <class Body>
void choose_basic_state(Body& b) {
    b.my_state = b.h_speed == 0 ? enemy_idle : enemy_walk;
    if (b.attack) b.my_state = enemy_attack;
    if (b.hit) b.my_state = enemy_hit;
    if (b.parried) b.my_state = enemy_parried;
}

template <class Body>
void choose_ground_state(Body& b) {
    choose_basic_state(b);
    if (!b.has_jump) return;
    const bool right = faces_right(b);
    if (b.v_speed < 0) {
        b.h_speed = right ? rising_drift : -rising_drift;
        b.my_state = enemy_rising;
    }
    if (b.v_speed > 0) {
        if (b.just_jumped) {
            b.h_speed = right ? falling_drift : -falling_drift;
            const double ahead = right ? fall_probe : -fall_probe;
            if (!engine::collision_point<wall>(b.x + ahead, b.bbox_bottom() + fall_probe)) b.x += b.h_speed;
        }
        b.my_state = enemy_falling;
    }
}

}  // namespace game::body
