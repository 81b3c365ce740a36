// The dragon's frame. It keeps whatever height its take-off or landing left it at: no gravity,
// no ground test, and none of the walking foe's gap, wall, jump, crowding, roll-catch or
// platform rules. Its patterns come from a ground pool or an air pool by `flying`.
#include <array>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// Held every frame while it flies over a grounded hero; the camera eases it back by 1 a frame.
constexpr double flight_view_raise = -100;
constexpr int pattern_hold_frames = 30;
constexpr int ground_first = 1, ground_last = 4, air_first = 5, air_last = 9;
// The flight passes; one begun with its count spent starts with a full one.
constexpr int pass_first = 5, pass_last = 7;
constexpr int pass_steps = 200;

// `my_range` by pattern 1 to 9: the claw, the breath, the claw again and the take-off on the
// ground; three passes that go wherever the hero is, the air breath and the landing in flight.
struct range_row {
    int pattern;
    double range;
};
// clang-format off
constexpr auto ranges = std::to_array<range_row>({
    {.pattern = 1, .range = 50},
    {.pattern = 2, .range = 100},
    {.pattern = 3, .range = 50},
    {.pattern = 4, .range = 400},
    {.pattern = 5, .range = 2000},
    {.pattern = 6, .range = 2000},
    {.pattern = 7, .range = 2000},
    {.pattern = 8, .range = 200},
    {.pattern = 9, .range = 400},
});
// clang-format on
static_assert(ranges.size() == air_last, "one range per pattern of both pools");

void raise_view(const enemy& e) {
    const player_record* hero = engine::instance_find<player_record>();
    if (e.flying && e.my_health > 0 && hero && hero->grounded) global.cam_yoffset = flight_view_raise;
}

void flying_physics(enemy& e) {
    face_by_speed(e);
    if (e.v_speed > enemy_max_fall_speed) e.v_speed = enemy_max_fall_speed;
    e.grounded = false;
    walk_slopes(e);
    move_vertically(e);
    airborne_wall_push(e);
}

void choose_form_pattern(enemy& e) {
    if (!e.has_pattern || e.attack) return;
    if (e.steps_till_pattern > 0) {
        --e.steps_till_pattern;
        return;
    }
    e.pattern = e.flying ? engine::irandom_range(air_first, air_last) : engine::irandom_range(ground_first, ground_last);
    e.steps_till_pattern = pattern_hold_frames;
}

void range_by_pattern(enemy& e) {
    if (!e.has_pattern) return;
    for (const range_row& r : ranges)
        if (r.pattern == e.pattern) e.my_range = r.range;
}

void behave(enemy& e, const hero_view& hero) {
    switch (e.my_behavior) {
        case behavior_hold: e.h_speed = 0; break;
        case behavior_chase:
            if (hero) chase_speed(e, *hero.get());
            break;
        case behavior_attack:
            if (!attack_due(e) || e.attack) break;
            e.attack = true;
            // A pass that ran its full count leaves it at 0, and a pass begun while the flying
            // walk still shows skips the entry that would refill it: it would end at once.
            if (e.pattern >= pass_first && e.pattern <= pass_last && e.charge_steps <= 0) e.charge_steps = pass_steps;
            break;
        case behavior_flee: break;   // the dragon is never a coward
    }
}

}  // namespace

void dragon_step(enemy& e) {
    // The view is raised even while paused, so a hit-stop does not let it drop.
    raise_view(e);
    if (!global.game_paused) {
        flying_physics(e);
        if (e.my_health > 0) {
            count_down_iframes(e);
            suppression_flash(e);
            choose_form_pattern(e);
            range_by_pattern(e);
            hero_view hero(e);
            update_awareness(e, hero, awareness_rules::ground);
            behave(e, hero);
            unaware_hold(e);
            boss_watchdog(e);
            choose_ground_state(e);
        }
    }
    if (e.my_health <= 0) ground_dying(e);
}

}  // namespace game
