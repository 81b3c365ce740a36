// Deathblade's attacks played by the draw step alone: the combination that stops when the hero
// steps away, the exact-frame blows, the leap that waits out its iframes, the shadow clone from
// either side, and the vanishes with their reappearance and decoys. The object's step, which
// counts the vanish down, is stood in for by the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/player/effects.hpp"
#include "game/enemies/effects/visual_effects.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;

// Plays enemy attacks one draw call at a time and checks what they leave behind: animations shown,
// hitboxes and effects made, positions, cooldowns. A test builds an attack_world, places the hero,
// sets the fields the attack reads, calls start with a pattern number, and then advances with step
// or run. The callback given to run is where values that don't last are caught, such as
// short-lived hitboxes gathered by blows_of, the highest combo_step or the first hidden frame. The
// same scheme serves Deathblade, then the captain and the mirror, whose tests follow in the second
// namespace.
constexpr int db_slash = 508, db_cut = 522, db_strike = 400;

// The vanish counts down in Deathblade's own step, ahead of his draw.
void count_vanish(game::enemy& e) {
    // Stops at 0, so a callback can call this on every frame, before, during and after the vanish.
    if (e.invisibility_steps > 0) --e.invisibility_steps;
}

// One distance and what the combination should make at it. The skeleton and cultist counts are
// kept apart because the three blows use both hitbox classes.
struct combo_case {
    const char* name;
    double gap;
    std::vector<int> animations;
    int skeleton, cultist;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the same namespace as
// the case type. Without it a failure would show the struct as raw bytes.
void PrintTo(const combo_case& c, std::ostream* os) { *os << c.name; }
class deathblade_attacks_combo : public ::testing::TestWithParam<combo_case> {};

TEST_P(deathblade_attacks_combo, stops_when_the_hero_steps_out_of_reach) {
    const combo_case& c = GetParam();
    attack_world w(game::kind_deathblade);
    w.hero_out_of_harm();
    // The reach is fixed at 35 so that the two gaps fall on either side of it: at 5 the chain runs
    // through all three animations, at 36 it ends after the slash, which has already made its one
    // skeleton hitbox.
    w.e->my_range = 35;
    w.hero_at_gap(c.gap);
    w.start(1);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
    });
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.animations, c.animations);
    EXPECT_EQ(skeleton.made.size(), static_cast<std::size_t>(c.skeleton)) << "each blow once, at exactly 6";
    EXPECT_EQ(cultist.made.size(), static_cast<std::size_t>(c.cultist));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(cases, deathblade_attacks_combo,
                         ::testing::Values(combo_case{"in_reach_three_blows", 5, {db_slash, db_cut, db_strike}, 2, 1},
                                           combo_case{"36_px_one_blow", 36, {db_slash}, 1, 0}),
                         [](const ::testing::TestParamInfo<combo_case>& i) { return std::string(i.param.name); });

// The setup is that of the case that lands three blows, so the altered position alone accounts for
// there being none.
TEST(deathblade_attacks_rate, a_rate_that_skips_6_strikes_nothing) {
    attack_world w(game::kind_deathblade);
    w.hero_out_of_harm();
    w.e->my_range = 35;
    w.hero_at_gap(5);
    w.start(1);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    w.run([&] {
        // As a rate that steps over 6 would: the position never rests on it.
        if (w.e->image_index == 6) w.e->image_index = 6.1;
        skeleton.collect(w);
        cultist.collect(w);
    });
    EXPECT_TRUE(skeleton.made.empty());
    EXPECT_TRUE(cultist.made.empty());
}

TEST(deathblade_attacks_leap, waits_out_running_iframes_then_jumps_and_ends) {
    attack_world w(game::kind_deathblade);
    w.hero_at_gap(100);
    // Any count above 0 holds the leap back. Three steps with no change in v_speed show that it is
    // held, not merely slow to start.
    w.e->iframes = 5;
    w.e->grounded = true;
    w.start(3);
    w.step(3);
    EXPECT_TRUE(w.e->attack) << "the leap waits";
    EXPECT_DOUBLE_EQ(w.e->v_speed, 0);
    // The test ends the iframes itself, and the very next step must do everything at once: jump,
    // grant 40 new iframes, turn to the hero and clear attack.
    w.e->iframes = 0;
    w.e->grounded = true;
    w.step();
    EXPECT_DOUBLE_EQ(w.e->v_speed, -5);
    EXPECT_EQ(w.e->iframes, 40);
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.e->my_direction, "left") << "the hero stands on his left";
    EXPECT_EQ(w.e->my_state, game::enemy_attack) << "the step chooses the next state";
}

// With no iframes to wait for, one step is enough. Only the upward speed depends on grounded; the
// 40 iframes and the end of the attack come either way.
TEST(deathblade_attacks_leap, in_the_air_gives_the_iframes_and_ends_without_a_jump) {
    attack_world w(game::kind_deathblade);
    w.hero_at_gap(100);
    w.e->grounded = false;
    w.start(3);
    w.step();
    EXPECT_DOUBLE_EQ(w.e->v_speed, 0);
    EXPECT_EQ(w.e->iframes, 40);
    EXPECT_FALSE(w.e->attack);
}

// The shadow: from his own place when the hero is 150 px or more away, else from beyond the
// hero on the side away from Deathblade, always running at the hero.
struct clone_case {
    const char* name;
    double gap;
    bool hero_left;
    double start_x;   // NaN: Deathblade's own x
    double direction;
};
void PrintTo(const clone_case& c, std::ostream* os) { *os << c.name; }
class deathblade_attacks_clone : public ::testing::TestWithParam<clone_case> {};

TEST_P(deathblade_attacks_clone, runs_at_the_hero_and_brings_deathblade_beside_him) {
    const clone_case& c = GetParam();
    attack_world w(game::kind_deathblade, 900);
    w.hero_out_of_harm();
    w.hero_at_gap(c.gap, c.hero_left);
    w.start(4);
    engine::handle<game::effect_deathblade_clone> clone;
    // Stops on the step in which the clone is first found, so its x can still be compared with the
    // start. The limit of 60 turns a clone that never comes into a failed assertion instead of an
    // endless loop.
    for (int k = 0; k < 60 && !clone; ++k) {
        w.step();
        clone = engine::instance_find<game::effect_deathblade_clone>();
    }
    ASSERT_TRUE(clone);
    // NaN compares unequal to everything, itself included, so it has to be recognised with isnan
    // before the comparison.
    EXPECT_DOUBLE_EQ(clone->x, std::isnan(c.start_x) ? w.e->x : c.start_x);
    EXPECT_DOUBLE_EQ(clone->direction, c.direction);
    EXPECT_DOUBLE_EQ(clone->image_xscale, clone->x > w.hero->x ? -1 : 1) << "it faces the hero";
    // The clone's side is noted now because the clone moves on from its start in the loop below.
    const double hero_x = w.hero->x;
    const bool clone_right = clone->x > hero_x;
    w.e->my_state = game::enemy_idle;   // the attack is over; the clone runs on while his pattern stays 4
    // A steps_until_attack of 1 is the sign that the clone has arrived, and the assertion after
    // the loop tells that from running out of the 400 steps.
    for (int k = 0; k < 400 && w.e->steps_until_attack != 1; ++k) w.step();
    ASSERT_EQ(w.e->steps_until_attack, 1) << "the clone reached the hero";
    EXPECT_DOUBLE_EQ(std::fabs(w.e->x - hero_x), 30);
    // For the far case the clone starts on the hero's right, so Deathblade must end at hero_x -
    // 30. For the start at -7 it comes from the left, so he must end at hero_x + 30.
    EXPECT_EQ(w.e->x < hero_x, clone_right) << "he stands on the hero's side away from the clone's start";
}

INSTANTIATE_TEST_SUITE_P(
    cases, deathblade_attacks_clone,
    ::testing::Values(clone_case{"far_from_his_place", 200, true, NAN, 180},
                      clone_case{"near_hero_left_from_outside_left", 100, true, -7, 0},
                      clone_case{"near_hero_right_from_beyond_him", 100, false, 1483, 180}),
    [](const ::testing::TestParamInfo<clone_case>& i) { return std::string(i.param.name); });

// The clone depends on its owner's pattern staying 4. Clearing attack and going idle as well keeps
// pattern 2 from playing its own vanish, which would move him and spoil the check on x.
TEST(deathblade_attacks_clone_rules, a_changed_pattern_takes_the_clone_away_without_a_teleport) {
    attack_world w(game::kind_deathblade, 900);
    w.hero_out_of_harm();
    w.hero_at_gap(200);
    w.start(4);
    for (int k = 0; k < 60 && !engine::instance_exists<game::effect_deathblade_clone>(); ++k) w.step();
    ASSERT_TRUE(engine::instance_exists<game::effect_deathblade_clone>());
    const double x = w.e->x;
    w.e->pattern = 2;
    w.e->attack = false;
    w.e->my_state = game::enemy_idle;
    w.step(2);
    EXPECT_FALSE(engine::instance_exists<game::effect_deathblade_clone>());
    EXPECT_DOUBLE_EQ(w.e->x, x);
}

TEST(deathblade_attacks_vanish, pattern_2_hides_for_60_frames_then_strikes_from_beside_the_hero) {
    attack_world w(game::kind_deathblade);
    w.hero_out_of_harm();
    w.hero_at_gap(100);
    w.start(2);
    int hidden = 0;
    blows_of<game::hitbox_cultist> cultist;
    w.run([&] {
        // The countdown runs before the alpha is read, and the order of the two can shift the
        // count by a frame, which is why 59 to 61 hidden frames are accepted for a vanish of 60.
        count_vanish(*w.e);
        if (w.e->image_alpha == 0) ++hidden;
        // Checked at the first hidden frame, when the iframes granted with the vanish are still
        // whole.
        if (hidden == 1) {
            EXPECT_EQ(w.e->iframes, 60);
        }
        cultist.collect(w);
    });
    EXPECT_GE(hidden, 59);
    EXPECT_LE(hidden, 61);
    EXPECT_DOUBLE_EQ(w.e->image_alpha, 1);
    // The single cultist hitbox is the blow after the reappearance. Asserting it first means the
    // 30 px check speaks of a vanish that did end in a strike.
    ASSERT_EQ(cultist.made.size(), 1u);
    EXPECT_DOUBLE_EQ(std::fabs(w.e->x - w.hero->x), 30);
}

TEST(deathblade_attacks_vanish, pattern_6_leaves_a_decoy_every_30_frames_and_dashes_from_200_px) {
    attack_world w(game::kind_deathblade);
    w.hero_out_of_harm();
    w.hero_at_gap(100);
    w.start(6);
    // A vanish of -1 means not hidden yet. Frames are counted from 1, since the counter is raised
    // at the top of the callback.
    int vanish = -1, frame = 0;
    std::vector<int> decoys_at;
    std::set<std::int64_t> decoys;
    double back_at = 0;
    w.run([&] {
        ++frame;
        // The iframes on the first hidden frame give the length of this vanish. Both 60 and 120
        // are accepted, and the number of decoys is worked out from whichever came: 2 for 60, 4
        // for 120.
        if (vanish < 0 && w.e->image_alpha == 0) vanish = w.e->iframes;
        engine::for_each<game::effect_lingering_clone>([&](game::effect_lingering_clone& d) {
            // A decoy lingers over many frames, so its id decides whether it is new; only the
            // first sighting records a frame.
            if (decoys.insert(d.id()).second) decoys_at.push_back(frame);
        });
        // Taken on the first frame at combo_step 1, because the dash then carries him away from
        // the place where he reappeared.
        if (back_at == 0 && w.e->combo_step == 1) back_at = w.e->x;
        count_vanish(*w.e);
    });
    ASSERT_TRUE(vanish == 60 || vanish == 120) << vanish;
    ASSERT_EQ(static_cast<int>(decoys_at.size()), vanish / 30);
    for (std::size_t k = 1; k < decoys_at.size(); ++k) EXPECT_EQ(decoys_at[k] - decoys_at[k - 1], 30);
    EXPECT_DOUBLE_EQ(std::fabs(back_at - w.hero->x), 200);
    EXPECT_FALSE(w.e->attack);
}

}  // namespace

// ---- the captain and the double, whose schedules share this file's fixture ----

namespace {

// The captain's runs: one charged series, then runs until one ends with the hero within 50 px,
// three at the most; a wall 10 px ahead stops the running but not the thrusts.
struct run_case {
    const char* name;
    double gap;
    bool wall;
    int runs;
};
void PrintTo(const run_case& c, std::ostream* os) { *os << c.name; }
class deathblade_attacks_captain_runs : public ::testing::TestWithParam<run_case> {};

TEST_P(deathblade_attacks_captain_runs, stop_beside_the_hero_or_after_the_third) {
    const run_case& c = GetParam();
    attack_world w(game::kind_captain, 900);
    w.hero_out_of_harm();
    w.hero_at_gap(c.gap);
    // The wall spans from 37 to 5 px left of his box, so it lies inside the 10 px he looks ahead,
    // and it reaches 100 px above and below his y.
    if (c.wall) attack_test::wall_at(w, w.e->bbox().left - 5 - 32, w.e->y - 100, 32, 200);
    const double x0 = w.e->x;
    w.start(2);
    int runs = 0;
    blows_of<game::hitbox_skeleton> thrusts;
    w.run([&] {
        // The highest value is kept, so the count of runs survives if combo_step is reset when the
        // attack ends.
        runs = std::max(runs, w.e->combo_step);
        thrusts.collect(w);
    });
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(runs, c.runs);
    if (c.wall) EXPECT_DOUBLE_EQ(w.e->x, x0) << "he runs in place";
    // A lower bound only: three runs must give more than 9 thrust hitboxes, wall or no wall.
    EXPECT_GT(thrusts.made.size(), 3u * static_cast<std::size_t>(c.runs)) << "the thrusts go on";
}

// From 700 px three runs of about 190 leave some 130 px, still over 50, so the limit of three ends
// them. The wall case uses the gap that needs one run in the open; held in place, he never gets
// near and uses all three.
INSTANTIATE_TEST_SUITE_P(cases, deathblade_attacks_captain_runs,
                         // A run covers about 190 px: from 170 px it ends beside the hero.
                         ::testing::Values(run_case{"hero_within_50_one_run", 170, false, 1},
                                           run_case{"hero_far_three_runs", 700, false, 3},
                                           run_case{"wall_ahead_runs_in_place", 170, true, 3}),
                         [](const ::testing::TestParamInfo<run_case>& i) { return std::string(i.param.name); });

TEST(deathblade_attacks_captain_spear, waits_20_frames_after_a_spear_and_120_after_a_storm_call) {
    for (auto [pattern, pause] : {std::pair{3, 20}, std::pair{6, 120}}) {
        // A new world for each pattern keeps the first spell out of the second count.
        attack_world w(game::kind_captain);
        w.hero_out_of_harm();
        w.hero_at_gap(100);
        w.start(pattern);
        w.run();
        EXPECT_EQ(w.e->steps_until_attack, pause) << "pattern " << pattern;
        // Adding both classes lets one check serve both patterns: each must make one spell in
        // total, whichever class it is.
        EXPECT_EQ(engine::instance_number<game::effect_divspear>() + engine::instance_number<game::effect_lightning_captain_cast>(), 1)
            << "one spell, at exactly 6";
    }
}

// The double's swing answers a roll past it only while the hero is within 80 px.
TEST(deathblade_attacks_mirror_catch, counters_within_80_px_and_keeps_the_catch_farther) {
    attack_world w(game::kind_mirror);
    w.hero_out_of_harm();
    w.hero_at_gap(120);
    // At 120 px the pending catch is not used up: the guard's animation plays and roll_catch stays
    // set for a later call.
    w.start(1, true);
    w.step(2);
    EXPECT_EQ(w.e->my_animation, 1163) << "the guard plays";
    EXPECT_TRUE(w.e->roll_catch);
    w.start(4, true);
    w.hero_at_gap(20);
    // The animation is set by hand after start, so the catch is met from 1250 with the hero 20 px
    // away. The run must then finish in 398 with the catch spent.
    w.e->my_animation = 1250;
    blows_of<game::hitbox_skeleton> swings;
    w.run([&] { swings.collect(w); });
    EXPECT_EQ(w.animations.back(), 398);
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(swings.made.size(), 3u) << "the swing's window holds on its three eighth-steps";
}

TEST(deathblade_attacks_mirror_roll, within_its_cooldown_becomes_the_guard) {
    attack_world w(game::kind_mirror);
    w.hero_out_of_harm();
    w.hero_at_gap(50);
    // A slide_ability above 0 bars the roll. The first step only changes the pattern to 1, and the
    // guard's animation enters on the second.
    w.e->slide_ability = 10;
    w.start(2);
    w.step();
    EXPECT_EQ(w.e->pattern, 1);
    w.step();
    EXPECT_EQ(w.e->my_animation, 1163);
    w.run();
    // A finished roll sets slide_ability to 30, as the test with two walls shows, so an unchanged
    // 10 proves that none took place.
    EXPECT_EQ(w.e->slide_ability, 10) << "no roll ended";
}

TEST(deathblade_attacks_mirror_roll, walls_on_both_sides_send_it_right) {
    attack_world w(game::kind_mirror);
    w.hero_out_of_harm();
    w.hero_at_gap(200);
    // Both walls stand 2 px from the body, less than one 6 px step, so neither way is open and x
    // must not change at all. The roll still runs to its end and sets its cooldown.
    attack_test::wall_at(w, w.e->bbox().right + 2, w.e->y - 100, 32, 200);
    attack_test::wall_at(w, w.e->bbox().left - 34, w.e->y - 100, 32, 200);
    const double x0 = w.e->x;
    w.start(2);
    w.run();
    EXPECT_EQ(w.e->my_direction, "right");
    EXPECT_DOUBLE_EQ(w.e->x, x0) << "each 6 px step is tested on its own";
    EXPECT_EQ(w.e->slide_ability, 30);
}

TEST(deathblade_attacks_mirror_dash, without_dashes_the_swing_gives_way_to_guard_or_roll) {
    attack_world w(game::kind_mirror);
    w.hero_out_of_harm();
    w.hero_at_gap(50);
    w.e->dashes = 0;
    w.start(5);
    // Steps only until the pattern changes, so the replacement is seen before it can finish. Guard
    // and roll are both accepted, and the dash count must stay at 0, not fall below it.
    for (int k = 0; k < 200 && w.e->pattern == 5; ++k) w.step();
    EXPECT_TRUE(w.e->pattern == 1 || w.e->pattern == 2);
    EXPECT_TRUE(w.e->attack) << "the attack goes on";
    EXPECT_EQ(w.e->dashes, 0);
}

TEST(deathblade_attacks_mirror_riposte, stuns_the_hero_with_the_spark_on_his_facing_side) {
    attack_world w(game::kind_mirror);
    w.hero_out_of_harm();
    w.hero_at_gap(300);
    // Set before the start, because the side of the spark follows the hero's facing: at -1 it
    // appears at his x minus 10.
    w.hero->image_xscale = -1;
    w.start(8);
    w.step();
    EXPECT_TRUE(w.hero->parried);
    EXPECT_EQ(w.hero->parried_duration, 0);
    // Looked up and checked before the run goes on, while the spark is sure to exist.
    game::effect_player_parry* spark = engine::instance_find<game::effect_player_parry>();
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->x, w.hero->x - 10);
    w.run();
    EXPECT_FALSE(w.e->attack);
}

TEST(deathblade_attacks_mirror_crouch, a_hero_at_0_health_sees_all_three_crouches) {
    for (double health : {0.0, 3.0}) {
        attack_world w(game::kind_mirror);
        w.hero_out_of_harm();
        w.hero_at_gap(50);
        w.hero->my_health = health;
        w.start(7);
        int cycles = 0;
        double last = 0;
        w.run([&] {
            // A fall in image_index marks a restart, so two restarts mean three crouches and one
            // restart means two.
            if (w.e->image_index < last) ++cycles;
            last = w.e->image_index;
        });
        EXPECT_EQ(cycles, health == 0 ? 2 : 1) << "restarts at health " << health;
    }
}

}  // namespace
