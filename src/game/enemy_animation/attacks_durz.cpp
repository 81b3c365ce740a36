// Durz-Gak: two single blows, a double blow, a leap with an unblockable slam, an overhead blow
// with a follow-up, and a charge that runs until a wall stops it. A hero who gets away after
// the first blow of a pair is met with the leap; a charge stopped near him turns into the
// double blow. A caught roll is answered with the charge.
#include "engine/queries.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

inline constexpr int durz_blow = 25, durz_wide_blow = 894, durz_leap = 812, durz_overhead = 1254, durz_charge = 1492;
inline constexpr int pattern_double_blow = 3, pattern_leap = 4;
inline constexpr int charge_windup = 40;
inline constexpr double charge_step = 4, charge_wall_ahead = 10, charge_near_hero = 100;

constexpr action short_blow = hitbox<hitbox_skeleton>(40, 0, 1);
constexpr action wide_blow = hitbox<hitbox_cultist>(45, 0, 1);


// After the first blow of a pair: the leap when the hero has left reach (from the next call,
// with its entry), else the second blow in this call.
void follow_up_or_leap(enemy& e, int second_from) {
    if (distance_to_hero(e) > e.my_range) {
        e.combo_step = 0;
        e.pattern = pattern_leap;
        return;
    }
    e.combo_step = 1;
    e.my_animation = durz_wide_blow;
    e.image_index = second_from;
}
void second_wide_blow(enemy& e) { follow_up_or_leap(e, 1); }
void blow_after_overhead(enemy& e) { follow_up_or_leap(e, 3); }

void brace(enemy& e) { e.poise = e.poise_max; }

constexpr action_list charge_flourish = {effect<effect_enemy_move, [](effect_enemy_move& m, enemy& e) {
    m.modifier = 2;
    m.my_parent = &e;
}>(at_feet())};
constexpr action_list charge_blow = {hitbox<hitbox_v_unblockable>(0, 0, 1)};

// Each call after the entry is one of: a frame of the wind-up, a step of the run, or the stop
// at a wall. The charge has no end in its animation, which wraps and brings its blows back.
void charge_frame(enemy& e) {
    if (e.charge_steps > 0) {
        e.charge_steps -= 1;
        if (e.charge_steps % 10 == 0) run_actions(e, charge_flourish, {});
        return;
    }
    const double s = facing_sign(e);
    if (!collision(e, e.x + s * charge_wall_ahead, e.y)) {
        e.x += s * charge_step;
        const double p = e.image_index;
        if (between(0.5, 1.5).holds(p) || between(2.5, 3.5).holds(p) || between(4.5, 5.5).holds(p))
            run_actions(e, charge_blow, {});
        return;
    }
    enemy_sound(sound_ref{.name = "fle_stomp"}, 7, 1, true);
    e.charge_steps = charge_windup;
    global.cam_shake_life += 3;
    global.cam_angle_life += 5;
    if (distance_to_hero(e) < charge_near_hero) {
        e.combo_step = 0;
        e.pattern = pattern_double_blow;
    } else {
        enemy_end_attack(e, true);
    }
}

constexpr window_row single_blow_rows[] = {
    {.when = between(1, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), short_blow}},
    {.when = above(9), .does = {end_combo_reset()}},
};
constexpr window_row wide_blow_rows[] = {
    {.when = between(1, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), wide_blow}},
    {.when = above(8), .does = {end_combo_reset()}},
};
constexpr window_row first_wide_blow_rows[] = {
    {.when = between(1, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), wide_blow}},
    {.when = above(8), .does = {hook(&second_wide_blow)}},
};
constexpr window_row leap_rows[] = {
    {.when = below(2), .does = {face_hero()}},
    {.when = between(2, 8), .does = {move_ahead_unless_wall(2, 5)}},
    {.when = between(9, 10), .does = {effect<effect_slam_small>(at_feet()), hitbox<hitbox_v_unblockable>(0, 0, 1)}},
    {.when = above(11), .does = {sound_even_if_playing("fle_stomp", 7, 1), end_combo_reset()}},
};
constexpr window_row overhead_rows[] = {
    {.when = between(1, 6), .does = {face_hero()}},
    {.when = between(9, 9.5), .does = {strike_sound(), short_blow}},
    {.when = above(12), .does = {hook(&blow_after_overhead)}},
};
constexpr window_row charge_rows[] = {
    {.when = at_least(0), .does = {hook(&charge_frame)}},
};

constexpr attack_stage durz_stages[] = {
    {.pattern = 1, .animation = durz_blow, .rows = single_blow_rows},
    {.pattern = 2, .animation = durz_wide_blow, .rows = wide_blow_rows},
    {.pattern = 3, .combo_step = 0, .animation = durz_wide_blow, .rows = first_wide_blow_rows},
    {.pattern = 3, .combo_step = 1, .animation = durz_wide_blow, .start_frame = 1, .rows = wide_blow_rows},
    {.pattern = 4, .animation = durz_leap, .on_entry = {iframes(60)}, .rows = leap_rows},
    {.pattern = 5, .combo_step = 0, .animation = durz_overhead, .on_entry = {sound(81, 8, 1)}, .rows = overhead_rows},
    {.pattern = 5, .combo_step = 1, .animation = durz_wide_blow, .start_frame = 3, .rows = wide_blow_rows},
    {.pattern = 6, .animation = durz_charge, .on_entry = {hook(&brace), face_hero(), sound(7, 8, 1)},
     .rows = charge_rows},
};

}  // namespace

constexpr kind_attacks durz_attacks{.kind = kind_durz,
                                    .stages = durz_stages,
                                    .catch_first = true,
                                    .catch_first_does = {face_hero(), set_pattern(6)}};

}  // namespace game::sched
