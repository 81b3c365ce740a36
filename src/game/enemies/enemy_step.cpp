#include "game/enemies/enemy_step.hpp"

#include <array>
#include <cmath>

#include "engine/queries.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

// A landing or head bump closes the gap pixel by pixel; no gap in a room is this deep.
constexpr int max_close_in_pixels = 64;

bool wall_at(const enemy& e, double px, double py) { return collision(e, px, py); }

// Take-off speed by kind; the mirror has its own rule and every kind not listed jumps at -4.7.
struct jump_row {
    enemy_kind kind;
    double v_speed;
};
constexpr double default_jump_speed = -4.7;
// clang-format off
constexpr auto jump_speeds = std::to_array<jump_row>({
    {.kind = kind_kobold, .v_speed = -6},
    {.kind = kind_ghoul, .v_speed = -6},
    {.kind = kind_goblinaxe, .v_speed = -6},
    {.kind = kind_goblinassassin, .v_speed = -6},
    {.kind = kind_knight_red, .v_speed = -5.5},
    {.kind = kind_hunter, .v_speed = -5.5},
    {.kind = kind_mage_red, .v_speed = -5.5},
    {.kind = kind_deathblade, .v_speed = -5},
    {.kind = kind_goblinshield, .v_speed = -4},
});
static_assert(jump_speeds.size() == 9, "the kinds with a take-off speed of their own");
// clang-format on

// The mirror's hop only clears: a wall within 100 px on either side cancels it, and open
// ground leaves whatever speed it already had.
constexpr double mirror_wall_reach = 100;

}  // namespace

// Sub-step 4: one pixel of travel at a time, climbing rises of 1 or 2 px and following
// ground 2 or 3 px below the next column down by 1 px.
void walk_slopes(enemy& e) {
    const double s = e.h_speed > 0 ? 1 : -1;
    // A fractional speed (the drift after a jump, half a knockback) walks its whole pixels.
    const int n = static_cast<int>(std::floor(std::fabs(e.h_speed)));
    for (int k = 0; k < n; ++k) {
        const double ax = e.x + s;
        if (wall_at(e, ax, e.y)) {
            if (wall_at(e, ax, e.y - 1) && !wall_at(e, ax, e.y - 2)) e.y -= 2;
            else if (!wall_at(e, ax, e.y - 1)) e.y -= 1;
        }
        if (!wall_at(e, ax, e.y) && !wall_at(e, ax, e.y + 1)) {
            if (!wall_at(e, ax, e.y + 2) && wall_at(e, ax, e.y + 3)) e.y += 1;
            else if (wall_at(e, ax, e.y + 2)) e.y += 1;
        }
        if (wall_at(e, ax, e.y)) {
            e.h_speed = 0;
            return;
        }
        e.x = ax;
    }
}

// Sub-step 5: a move that would end in a wall closes the gap pixel by pixel instead.
void move_vertically(enemy& e) {
    if (wall_at(e, e.x, e.y + e.v_speed)) {
        const double dir = e.v_speed > 0 ? 1 : e.v_speed < 0 ? -1 : 0;
        for (int k = 0; dir != 0 && k < max_close_in_pixels && !wall_at(e, e.x, e.y + dir); ++k) e.y += dir;
        e.v_speed = 0;
    } else {
        e.can_jump = false;
    }
    e.y += e.v_speed;
}

// Sub-step 6: a foe off the ground is eased 1 px away from a wall beside it.
void airborne_wall_push(enemy& e) {
    if (wall_at(e, e.x + 1, e.y)) e.x -= 1;
    if (wall_at(e, e.x - 1, e.y)) e.x += 1;
}

void face_by_speed(enemy& e) {
    if (e.hit) return;
    if (e.h_speed > 0) e.my_direction = "right";
    else if (e.h_speed < 0) e.my_direction = "left";
}

void ground_motion(enemy& e) {
    face_by_speed(e);
    e.v_speed += e.grv;
    if (e.v_speed > enemy_max_fall_speed) e.v_speed = enemy_max_fall_speed;
    if (wall_at(e, e.x, e.y + 1)) {
        e.grounded = true;
        e.can_jump = true;
        if (e.just_jumped && e.v_speed > 0) e.just_jumped = false;
    } else {
        e.grounded = false;
    }
    walk_slopes(e);
    move_vertically(e);
}

void ground_physics(enemy& e) {
    ground_motion(e);
    if (!e.grounded) airborne_wall_push(e);
}

void enemy_step(enemy& e) {
    if (!global.game_paused) {
        ground_physics(e);
        if (e.my_health > 0) {
            count_down_iframes(e);
            suppression_flash(e);
            choose_pattern(e);
            range_from_pattern(e);
            hero_view hero(e);
            update_awareness(e, hero, awareness_rules::ground);
            ground_behaviour(e, hero);
            hero.moved();
            roll_catch(e, hero);
            platform_carry(e);
            unaware_hold(e);
            boss_watchdog(e);
            choose_ground_state(e);
        }
    }
    if (e.my_health <= 0) ground_dying(e);
}

void enemy_jump(enemy& e) {
    if (!(e.has_jump && e.can_jump && e.can_move && e.can_cancel && e.grounded)) return;
    if (e.my_index == kind_mirror) {
        if (engine::collision_line<wall>(e.x - mirror_wall_reach, e.y, e.x + mirror_wall_reach, e.y - 1))
            e.v_speed = 0;
    } else {
        e.v_speed = default_jump_speed;
        for (const jump_row& r : jump_speeds)
            if (r.kind == e.my_index) e.v_speed = r.v_speed;
    }
    e.grounded = false;
    e.just_jumped = true;
}

}  // namespace game
