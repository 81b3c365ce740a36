#include "game/enemies/enemy_step.hpp"

#include <array>
#include <cmath>

#include "engine/queries.hpp"
#include "game/enemies/body_motion.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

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

// Sub-steps 4, 5 and 6: the motion shared with the story characters, then the push off walls.
void walk_slopes(enemy& e) { body::walk_slopes(e); }
void move_vertically(enemy& e) { body::move_vertically(e); }

// Sub-step 6: a foe off the ground is eased 1 px away from a wall beside it.
void airborne_wall_push(enemy& e) {
    if (wall_at(e, e.x + 1, e.y)) e.x -= 1;
    if (wall_at(e, e.x - 1, e.y)) e.x += 1;
}

void face_by_speed(enemy& e) { body::face_by_speed(e); }

void ground_motion(enemy& e) { body::ground_motion(e); }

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
