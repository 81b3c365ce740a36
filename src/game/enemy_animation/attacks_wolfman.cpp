// The Wolfman: a leaping slam, two single rakes, two rakes that turn into the slam, a six-rake
// flurry that chases a fleeing hero with the slam, and a long charge that must be earned again
// (by the two rakes or the flurry) after each use. A caught roll is answered with the slam.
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

inline constexpr int wolf_leap = 184, wolf_rake = 10, wolf_long_rake = 1545, wolf_two_rakes = 753,
                     wolf_flurry = 1260, wolf_charge = 620;
inline constexpr double chase_reach = 50, leap_step = 3, charge_step = 6;
// Counts of calls, not of images: the Wolfman stands below 100 and runs from 101 to 159.
// Unhindered, that is 59 steps of 6, or 354 in all, with blows on 102, 105 and so on to 159,
// twenty of them.
inline constexpr int charge_stand = 100, charge_last = 160;

// Only the reach varies, 40 or 50 in the tables below; sound and blow stay in one list so that
// they share a window.
constexpr action_list rake(double reach) {
    return {sound_one_of({150, 224}, 4, 0.8), hitbox<hitbox_skeleton>(reach, 0, 1)};
}

// The test also turns the Wolfman to the hero, even when the answer is false, so the chase windows
// double as turn windows. A hero at exactly 50 has not got away.
bool hero_got_away(enemy& e) {
    enemy_face_hero(e);
    return engine::distance_to_object<player_record>(e) > chase_reach;
}
// The pattern stays at 3 and only the step moves on, which selects chase_leap_rows, the slam that
// earns the charge.
void chase_with_second_stage(enemy& e) {
    if (hero_got_away(e)) e.combo_step = 1;
}
// This leaves the flurry for the plain slam, whose rows do not earn the charge; one already earned
// by then is kept.
void chase_with_leap(enemy& e) {
    if (hero_got_away(e)) e.pattern = 0;
}
void earn_charge(enemy& e) { e.can_charge = true; }

constexpr action half_wide_unblockable = hitbox<hitbox_v_unblockable, [](hitbox_v_unblockable& h, enemy&) {
    h.image_xscale = 0.5;
}>(0, 0, 1);
constexpr action half_wide_mage = hitbox<hitbox_mage, [](hitbox_mage& h, enemy&) { h.image_xscale = 0.5; }>(0, 30, 1);

// Both slams share these windows: turn until 3, leap forward with iframes from 3 to 8, land at 8.
// The landing sets the speed back to zero, so the leap's push does not carry on into the ending.
constexpr std::array<window_row, 4> leap_slam(double shake_by, action slam_blow, action_list ending) {
    return {{
        {.when = between(0, 3), .does = {face_hero()}},
        {.when = between(3, 8),
         .does = {iframes(20), sound(29, 7, 0.8), h_speed_ahead_unless_wall(leap_step, leap_step)}},
        {.when = between(8, 8.3),
         .does = {shake(shake_by), h_speed(0), sound(204, 4, 0.8), slam_blow, effect<effect_slam_small>(at_feet())}},
        {.when = above(10), .does = ending},
    }};
}
// The plain slam shakes by 6 and cannot be blocked; the chasing one shakes by 10, uses a mage
// hitbox and earns the charge.
constexpr auto leap_rows = leap_slam(6, half_wide_unblockable, {end_combo_reset()});
constexpr auto chase_leap_rows = leap_slam(10, half_wide_mage, {hook(&earn_charge), end_combo_reset()});

constexpr window_row rake_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = rake(40)},
    {.when = above(7), .does = {end_combo_reset()}},
};
constexpr window_row long_rake_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = rake(50)},
    {.when = above(8), .does = {end_combo_reset()}},
};
// The slam follows either way. A hero 60 away at image 8 brings it at once and the second rake is
// skipped; one who stays within 50 gets the rake at 13 and the slam after 17.
constexpr window_row two_rakes_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = rake(40)},
    {.when = between(7, 12), .does = {hook(&chase_with_second_stage)}},
    {.when = between(13, 13.5), .does = rake(50)},
    {.when = above(17), .does = {set_combo_step(1)}},
};

constexpr action chase = hook(&chase_with_leap);
// A chase window follows each of the first five rakes, and a hero beyond 50 in one of them ends
// the flurry there. The charge is earned with the third rake at 21, so a flurry broken off at 23
// or later still counts, while one broken off at 8 or 16 does not.
constexpr window_row flurry_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = rake(40)},
    {.when = between(8, 11), .does = {chase}},
    {.when = between(13, 13.5), .does = rake(50)},
    {.when = between(16, 19), .does = {chase}},
    {.when = between(21, 21.5), .does = {hook(&earn_charge), sound_one_of({150, 224}, 4, 0.8),
                                         hitbox<hitbox_skeleton>(40, 0, 1)}},
    {.when = above(23) && at_most(25), .does = {chase}},
    {.when = between(27, 27.5), .does = rake(50)},
    {.when = above(29) && at_most(31), .does = {chase}},
    {.when = between(33, 33.5), .does = rake(40)},
    {.when = above(34) && at_most(38), .does = {chase}},
    {.when = between(39, 39.5), .does = rake(50)},
    {.when = above(42), .does = {end_combo_reset(), hook(&earn_charge)}},
};

// A charge not yet earned plays out this call and gives way to the two rakes.
void unearned_charge(enemy& e) {
    if (!e.can_charge) e.pattern = 3;
}
void charge_entry(enemy& e) { e.charge_steps = 0; }

// Wall and time both come here, so the charge is spent however the run ends.
void spent_charge(enemy& e) {
    e.can_charge = false;
    e.charge_steps = 0;
    enemy_end_attack(e, true);
}
constexpr action_list short_lived_blow = {hitbox<hitbox_mage, [](hitbox_mage& h, enemy&) { h.life = 2; }>(0, 0, 1)};

// It stands untouchable turning to the hero, pauses one call, then runs straight ahead
// leaving a blow at its place every third call, until a wall or its time stops it.
void charge_frame(enemy& e) {
    e.charge_steps += 1;
    const int n = e.charge_steps;
    if (n < charge_stand) {
        e.iframes = 20;
        enemy_face_hero(e);
        return;
    }
    // The last turn is on count 99 and nothing later in the charge turns him, so a hero can leave
    // the line during this pause.
    if (n == charge_stand) return;
    // Tested before the step, so count 160 ends the run without moving.
    if (n >= charge_last) {
        spent_charge(e);
        return;
    }
    const double s = facing_sign(e);
    // The destination is tested first, so a blocked step is not taken at all; only this ending
    // shakes the camera.
    if (collision(e, e.x + s * charge_step, e.y)) {
        global.cam_shake_life = 5;
        global.cam_angle_life = 5;
        spent_charge(e);
        return;
    }
    e.x += s * charge_step;
    if (n % 3 == 0) run_actions(e, short_lived_blow, {});
}

constexpr window_row charge_rows[] = {
    {.when = at_least(0), .does = {hook(&charge_frame)}},
};

// The pattern alone picks a stage except for 3, which has two and needs combo_step as well. A
// charge refused in pattern 5 falls back to pattern 3, whose slam earns the next one.
constexpr attack_stage wolf_stages[] = {
    {.pattern = 0, .animation = wolf_leap, .rows = leap_rows},
    {.pattern = 1, .animation = wolf_rake, .rows = rake_rows},
    {.pattern = 2, .animation = wolf_long_rake, .rows = long_rake_rows},
    {.pattern = 3, .combo_step = 0, .animation = wolf_two_rakes, .rows = two_rakes_rows},
    {.pattern = 3, .combo_step = 1, .animation = wolf_leap, .rows = chase_leap_rows},
    {.pattern = 4, .animation = wolf_flurry, .on_entry = {sound(181, 8, 1)}, .rows = flurry_rows},
    {.pattern = 5, .animation = wolf_charge, .every_call = {hook(&unearned_charge)},
     .on_entry = {hook(&charge_entry), sound(15, 8, 1)}, .rows = charge_rows},
};

}  // namespace

// There are no separate catch stages: a caught roll turns him to the hero and sets pattern 0, the
// plain slam.
constexpr kind_attacks wolfman_attacks{.kind = kind_wolfman,
                                       .stages = wolf_stages,
                                       .catch_first = true,
                                       .catch_first_does = {face_hero(), set_pattern(0)}};

}  // namespace game::sched
