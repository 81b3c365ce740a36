#pragma once
// The ground motion that the walking foes and the story characters share: facing from speed,
// pixel-wise walking over small rises and dips, landing flush, and the carry of a moving
// platform. Written once over any body whose record names the motion fields alike (`x`, `y`,
// `h_speed`, `v_speed`, `hit`, `can_jump`, `my_direction`): the foe record and the NPC record.
#include <cmath>

#include "engine/queries.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/traps_props/platforms.hpp"

namespace game::body {

// A landing or head bump closes the gap pixel by pixel; no gap in a room is this deep.
inline constexpr int max_close_in_pixels = 64;
inline constexpr double max_fall_speed = 7;

template <class Body>
void face_by_speed(Body& b) {
    if (b.hit) return;
    if (b.h_speed > 0) b.my_direction = "right";
    else if (b.h_speed < 0) b.my_direction = "left";
}

template <class Body>
void fall(Body& b) {
    b.v_speed += b.grv;
    if (b.v_speed > max_fall_speed) b.v_speed = max_fall_speed;
}

// One pixel of travel at a time, climbing rises of 1 or 2 px and following ground 2 or 3 px
// below the next column down by 1 px; a rise of 3 px stops the body.
template <class Body>
void walk_slopes(Body& b) {
    const double s = b.h_speed > 0 ? 1 : -1;
    // A fractional speed (the drift after a jump, half a knockback) walks its whole pixels.
    const int n = static_cast<int>(std::floor(std::fabs(b.h_speed)));
    for (int k = 0; k < n; ++k) {
        const double ax = b.x + s;
        if (collision(b, ax, b.y)) {
            if (collision(b, ax, b.y - 1) && !collision(b, ax, b.y - 2)) b.y -= 2;
            else if (!collision(b, ax, b.y - 1)) b.y -= 1;
        }
        if (!collision(b, ax, b.y) && !collision(b, ax, b.y + 1)) {
            if (!collision(b, ax, b.y + 2) && collision(b, ax, b.y + 3)) b.y += 1;
            else if (collision(b, ax, b.y + 2)) b.y += 1;
        }
        if (collision(b, ax, b.y)) {
            b.h_speed = 0;
            return;
        }
        b.x = ax;
    }
}

// A move that would end in a wall closes the gap pixel by pixel instead and stops.
template <class Body>
void move_vertically(Body& b) {
    if (collision(b, b.x, b.y + b.v_speed)) {
        const double dir = b.v_speed > 0 ? 1 : b.v_speed < 0 ? -1 : 0;
        for (int k = 0; dir != 0 && k < max_close_in_pixels && !collision(b, b.x, b.y + dir); ++k) b.y += dir;
        b.v_speed = 0;
    } else {
        b.can_jump = false;
    }
    b.y += b.v_speed;
}

// Standing on a moving platform where the speed leads carries the body by the nearest one's speed.
template <class Body>
void platform_carry(Body& b) {
    if (!engine::place_meeting<platform_horizontal>(b, b.x + b.h_speed, b.y + 1)) return;
    if (const platform_horizontal* p = engine::instance_nearest<platform_horizontal>(b.x, b.y)) b.x += p->my_speed;
}

}  // namespace game::body
