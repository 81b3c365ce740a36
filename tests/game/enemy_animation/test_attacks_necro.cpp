// The Necromancer's and Tanasvos's attacks (the roll-catch lunge let go beyond reach, the
// double cut, the vanish, the striker, the laser and the two sixth patterns) and the Crimson
// Witch's seven casts with her one shield.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/world/room_controller/particles.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using attack_test::wall_at;

// The tests compare these numbers with my_animation to tell which attack is playing. They are
// animation ids, not pattern numbers: pattern 2 plays 260, pattern 3 plays 1268 and pattern 5
// plays 30 or 1286, depending on the boss.
constexpr int necro_lunge = 1372, necro_cut = 260, necro_double_cut = 1268, necro_vanish = 30, necro_cast = 1286;
constexpr int mother_cast = 150;

// Anything but kind_necro comes out as "tanasvos", so this suits the two bosses alone and would
// mislabel the witch.
std::string kind_name(game::enemy_kind k) { return k == game::kind_necro ? "necro" : "tanasvos"; }

// ---- the roll catch ----

struct catch_case {
    game::enemy_kind kind;
    double gap;
    // GoogleTest finds this through argument-dependent lookup and prints the kind and gap when a
    // case fails, instead of the raw bytes of the struct.
    friend void PrintTo(const catch_case& c, std::ostream* os) { *os << kind_name(c.kind) << " " << c.gap; }
};

struct necro_attacks_roll_catch : ::testing::TestWithParam<catch_case> {};

// Within 100 the lunge plays whatever the pattern; beyond, the call only lets the flag go and
// the chosen pattern starts from its entry one frame later.
TEST_P(necro_attacks_roll_catch, lunges_within_100_else_only_clears_the_flag) {
    const catch_case& c = GetParam();
    attack_world w(c.kind);
    w.hero_out_of_harm();
    w.e->x = 1000;   // room for the lunge
    w.hero_at_gap(c.gap);
    // Read before the attack starts, so that the far case can show that the first frame began no
    // animation at all.
    const int idle = w.e->my_animation;
    w.e->image_index = 1;   // early in the idle: the lunge's entry turns him
    // Pattern 2 with the roll-catch flag up. The pattern's own animation is the cut, so seeing the
    // lunge proves that the flag overrode the pattern.
    w.start(2, true);
    w.frame();
    // At gap 101 two frames are needed: the first spends itself on dropping the flag, and the
    // second enters the cut. At gap 100 the very first frame already shows the lunge.
    if (c.gap > 100) {
        EXPECT_FALSE(w.e->roll_catch);
        EXPECT_EQ(w.e->my_animation, idle) << "nothing else in that frame";
        w.frame();
        EXPECT_EQ(w.e->my_animation, necro_cut);
        // The position moves on by a quarter per frame, so 0.25 means that exactly one frame has
        // run since the entry at 0.
        EXPECT_EQ(w.e->image_index, 0.25) << "from its entry";
        return;
    }
    EXPECT_EQ(w.e->my_animation, necro_lunge);
    EXPECT_EQ(w.e->my_direction, "left") << "turned to the hero on entering";
    EXPECT_TRUE(w.e->roll_catch);
}

// 100 and 101 sit on either side of the limit, so changing the comparison from "beyond 100" to
// "100 or more" would fail the first case of both bosses.
INSTANTIATE_TEST_SUITE_P(gaps, necro_attacks_roll_catch,
                         ::testing::Values(catch_case{game::kind_necro, 100}, catch_case{game::kind_necro, 101},
                                           catch_case{game::kind_tanasvos, 100}, catch_case{game::kind_tanasvos, 101}),
                         [](const ::testing::TestParamInfo<catch_case>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // gap is cut to a whole number, giving "necro_gap_100". Two gaps of
                             // one boss that differ only after the decimal point would get the
                             // same name.
                             return kind_name(i.param.kind) + "_gap_" + std::to_string(static_cast<int>(i.param.gap));
                         });

TEST(necro_attacks_lunge, steps_15_a_frame_unless_a_wall_is_20_ahead_and_ends_clearing_the_flag) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open floor");
        attack_world w(game::kind_necro);
        w.hero_out_of_harm();
        w.hero_at_gap(0);
        // The wall covers x 400 to 476, which leaves 24 px between its right edge and the boss's
        // own x of 500. The hero is to the left, so the wall stands in the way of the lunge.
        if (wall) wall_at(w, 400, 368, 76, 80);
        w.start(2, true);
        w.frame();
        std::vector<double> steps;
        double last = w.e->x;
        blows_of<game::hitbox_skeleton> blows;
        w.run([&] {
            blows.collect(w);
            // The callback runs after the frame, so positions 2.5 to 6.0 here belong to calls that
            // saw 2.25 to 5.75, the 15 frames strictly between 2 and 6. The flag is tested too
            // because the cut that follows on open floor passes through the same positions, and
            // its frames must not be counted as lunge steps.
            if (w.e->roll_catch && w.e->image_index > 2.25 && w.e->image_index < 6.25) steps.push_back(w.e->x - last);
            last = w.e->x;
        });
        EXPECT_FALSE(w.e->roll_catch);
        if (wall) {
            // Comparing with an equally long list of zeros checks all the steps at once: the wall
            // stops the movement but not the blows counted next.
            EXPECT_EQ(steps, std::vector<double>(steps.size(), 0.0));
            EXPECT_EQ(blows.made.size(), 15u) << "a blow in each frame of (2-6)";
            EXPECT_EQ(w.e->pattern, 2) << "the chosen pattern is kept";
            // Held in place by the wall, he stays within reach of the hero, so the cut of pattern
            // 2 never gets its turn.
            EXPECT_EQ(w.animations, (std::vector<int>{necro_lunge})) << "the lunge alone";
            continue;
        }
        ASSERT_FALSE(steps.empty());
        // Negative because he lunges left, toward the hero.
        EXPECT_EQ(steps.front(), -15);
        // The open lunge carries him past the hero: once 100 px beyond, the flag goes and the
        // chosen pattern plays.
        EXPECT_EQ(w.animations, (std::vector<int>{necro_lunge, necro_cut}));
    }
}

// A lunge cut short leaves the flag: the next attack is the lunge again while the hero is near.
TEST(necro_attacks_lunge, interrupted_keeps_the_flag_for_the_next_attack) {
    attack_world w(game::kind_tanasvos);
    w.hero_out_of_harm();
    w.hero_at_gap(0);
    w.start(4, true);
    // Three steps put him well inside the lunge but far from its end, where the flag would be
    // cleared in the normal way.
    w.step(3);
    ASSERT_EQ(w.e->my_animation, necro_lunge);
    // Both fields change together, since a stagger ends the attack as well as changing the state.
    // The step after it gives the enemy code a chance to drop the flag, which it must not do.
    w.e->attack = false;
    w.e->my_state = game::enemy_hit;   // a stagger
    w.step();
    EXPECT_TRUE(w.e->roll_catch);
}

// The aftershocks of the facing side, from the boss's own types, at his feet line.
TEST(necro_attacks_lunge, aftershocks_of_the_facing_side_only) {
    for (bool hero_left : {true, false}) {
        SCOPED_TRACE(hero_left ? "facing left" : "facing right");
        attack_world w(game::kind_necro);
        w.hero_out_of_harm();
        w.hero_at_gap(0, hero_left);
        // The particle handles are global, so the whole set is copied here and put back at the end
        // of the pass. Otherwise later tests would inherit a handle to a destroyed system.
        const game::particle_globals kept = game::particles;
        // Remembers whether the system was created here, because one that already existed belongs
        // to someone else and must not be destroyed below.
        const bool made_system = !engine::part_system_exists(game::particles.part_sys_local);
        if (made_system) game::particles.part_sys_local = engine::part_system_create();
        const int type = engine::part_type_create();
        // A life of 1000 frames outlasts the attack, so no particle expires and the count at the
        // end equals the number made.
        engine::part_type_life(type, 1000, 1000);
        // Only the left type is replaced by the test's own. Facing left must therefore yield all
        // 23 particles, and facing right none of them.
        w.e->part_aftershock_left = type;
        wall_at(w, hero_left ? 400 : 524, 368, 76, 80);   // he stands and lunges in place
        w.start(1, true);
        w.run();
        EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_local), hero_left ? 23 : 0);
        // The type and the system go before the globals are restored, because after that
        // part_sys_local would hold the old handle instead of the one to destroy.
        engine::part_type_destroy(type);
        if (made_system) engine::part_system_destroy(game::particles.part_sys_local);
        game::particles = kept;
    }
}

// ---- the shared patterns ----

TEST(necro_attacks_double_cut, cuts_twice_stepping_25_unless_a_wall_is_30_ahead) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open floor");
        attack_world w(game::kind_necro);
        w.hero_out_of_harm();
        // 400 px away, the hero stays ahead of the boss for the whole attack: 14 steps of 25 bring
        // him from 500 to 150, still to the right of 100.
        w.hero->x = 100;
        if (wall) wall_at(w, 400, 368, 76, 80);
        w.start(3);
        w.frame();
        // The effect must exist after the first frame, and the assertion also guards the pointer
        // that the next line reads through.
        ASSERT_EQ(engine::instance_number<game::effect_static_enemy>(), 1);
        EXPECT_EQ(engine::instance_find<game::effect_static_enemy>()->my_parent.id, w.e->id());
        blows_of<game::hitbox_skeleton> blows;
        std::vector<double> positions;
        w.run([&] {
            blows.collect(w);
            positions.push_back(w.e->image_index);
        });
        EXPECT_EQ(w.animations, (std::vector<int>{necro_double_cut}));
        EXPECT_EQ(blows.made.size(), 14u) << "seven blows a cut";
        // Each of the 14 blows goes with a step of 25 on open floor, so 500 - 350 = 150. Beside
        // the wall the blows are the same in number but he does not move.
        EXPECT_EQ(w.e->x, wall ? 500 : 500 - 14 * 25);
        // The second cut goes back to 12 instead of starting a new animation, so 12.25 turns up
        // once per cut while the list of animations keeps a single entry.
        EXPECT_EQ(std::count(positions.begin(), positions.end(), 12.25), 2) << "the frames from 12 twice";
        EXPECT_EQ(w.e->combo_step, 0);
    }
}

TEST(necro_attacks_double_cut, begun_at_the_second_stage_gives_the_second_cut_alone) {
    attack_world w(game::kind_tanasvos);
    w.hero_out_of_harm();
    // The second argument is the combo step. Starting at 1 enters the animation at 12, which reads
    // 12.25 after one frame, and leaves seven of the fourteen blows.
    w.start_attack(3, 1);
    w.frame();
    EXPECT_EQ(w.e->image_index, 12.25);
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(blows.made.size(), 7u);
}

TEST(necro_attacks_cut, strikes_once_on_seven_on_the_effects_layer) {
    attack_world w(game::kind_necro);
    w.hero_out_of_harm();
    w.start(2);
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] {
        blows.collect(w);
        // The layer is checked while the blow exists, frame by frame, since it may be gone when
        // the attack ends. The count after the run makes sure that there was a blow to check.
        engine::for_each<game::hitbox_skeleton>(
            [&](auto& h) { EXPECT_EQ(h.layer, w.runtime.layer_get_id("Instances_Effects")); });
    });
    EXPECT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(blows.made[0].x, 500 - 25);
    EXPECT_EQ(blows.made[0].y, 400 - 10);
}

TEST(necro_attacks_casts, red_slaughter_and_three_green_skulls_without_turning) {
    {
        // The inner block ends this world before the second one is built, so that the skulls are
        // counted in a fresh room.
        attack_world w(game::kind_tanasvos);
        w.hero_out_of_harm();
        w.start(1);
        w.run();
        auto* s = engine::instance_find<game::effect_red_slaughter>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(engine::instance_number<game::effect_red_slaughter>(), 1);
        EXPECT_EQ(s->x, w.hero->x);
        EXPECT_EQ(s->y, w.hero->y - 15);
        EXPECT_EQ(w.e->my_direction, "right") << "it keeps its facing";
    }
    attack_world w(game::kind_necro);
    w.hero_out_of_harm();
    w.start(4);
    w.run();
    // A multiset ignores the order in which the skulls are visited but keeps duplicates, so two
    // skulls at one x, or a fourth skull, would fail the comparison.
    std::multiset<double> xs;
    engine::for_each<game::effect_skull_diag_green>([&](auto& k) { xs.insert(k.x); });
    EXPECT_EQ(xs, (std::multiset<double>{400, 500, 600}));
    engine::for_each<game::effect_skull_diag_green>([&](auto& k) {
        // The height is checked as a range, 50 to 200 px above y 400, that is y 200 to 350, while
        // the x positions are exact.
        EXPECT_GE(400 - k.y, 50);
        EXPECT_LE(400 - k.y, 200);
    });
}

// ---- the fifth and sixth patterns ----

struct vanish_case {
    const char* name;
    int phase;
    // What the boss is left with after the vanish: the pattern and the pause before it. In phase 2
    // he keeps pattern 5 and waits 60 steps, while in phase 3 he goes over to pattern 3, the
    // double cut, with no wait.
    int pattern_after, steps_after;
    friend void PrintTo(const vanish_case& c, std::ostream* os) { *os << c.name; }
};

struct necro_attacks_vanish : ::testing::TestWithParam<vanish_case> {};

TEST_P(necro_attacks_vanish, closes_in_unseen_strikes_and_calls_the_striker_beyond_the_hero) {
    const vanish_case& c = GetParam();
    attack_world w(game::kind_necro);
    w.hero_out_of_harm();
    // 300 px of distance gives him several steps of 10 to make before he is near enough to stop.
    w.hero->x = 200;
    w.e->phase = c.phase;
    w.start(5);
    w.frame();
    EXPECT_EQ(w.e->my_animation, necro_vanish);
    EXPECT_EQ(w.e->iframes, 100);
    EXPECT_EQ(engine::instance_number<game::effect_tornado_green>(), 1);
    std::vector<double> moves;
    double last = w.e->x;
    w.run([&] {
        // Each call sees the position a quarter below what it leaves.
        if (w.e->image_index > 3.25 && w.e->image_index < 12.25) EXPECT_EQ(w.e->image_alpha, 0) << w.e->image_index;
        if (w.e->image_index >= 12.25 && w.e->image_index <= 13.25) EXPECT_EQ(w.e->image_alpha, 1);
        // Frames without movement are left out, so the list holds just the steps and can be
        // compared with a run of -10.
        if (w.e->x != last) moves.push_back(w.e->x - last);
        last = w.e->x;
    });
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves, std::vector<double>(moves.size(), -10.0)) << "no wall test, toward the hero";
    EXPECT_LE(engine::distance_to_object<game::player_record>(*w.e), 40);
    // He takes a step of 10 only while further than 40 away. From 41 px the last step leaves 31,
    // so ending at 30 or less would mean that he took one step too many.
    EXPECT_GT(engine::distance_to_object<game::player_record>(*w.e), 30) << "stopped once within 40";
    EXPECT_EQ(w.e->my_direction, "left");
    auto* stand = engine::instance_find<game::effect_necro_stand>();
    ASSERT_NE(stand, nullptr);
    // The boss comes from the right, so subtracting 250 puts the striker on the far side of the
    // hero, here at 200 - 250 = -50.
    EXPECT_EQ(stand->x, w.hero->x - 250);
    EXPECT_EQ(stand->y, w.hero->y - 200);
    EXPECT_EQ(w.e->pattern, c.pattern_after);
    EXPECT_EQ(w.e->steps_until_attack, c.steps_after);
}

INSTANTIATE_TEST_SUITE_P(phases, necro_attacks_vanish,
                         ::testing::Values(vanish_case{"phase_2", 2, 5, 60}, vanish_case{"phase_3_chains", 3, 3, 0}),
                         [](const ::testing::TestParamInfo<vanish_case>& i) { return std::string(i.param.name); });

TEST(necro_attacks_laser, under_the_hero_and_the_striker_only_while_the_reaper_lives) {
    for (bool reaper : {true, false}) {
        SCOPED_TRACE(reaper ? "reaper lives" : "reaper beaten");
        attack_world w(game::kind_tanasvos);
        w.hero_out_of_harm();
        w.hero->x = 300;
        // Moves the hero's feet off the boss's floor. With both at one height, the check on the
        // laser's y could not tell whose floor was used.
        w.hero_bottom_off(-50);
        game::global.uniques_grid[game::unique_reaper].present = reaper;
        w.start(5);
        w.run();
        EXPECT_EQ(w.animations, (std::vector<int>{necro_cast}));
        auto* l = engine::instance_find<game::effect_laser_green>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x, 300);
        EXPECT_EQ(l->y, w.e->bbox_bottom()) << "at the boss's floor";
        EXPECT_EQ(engine::instance_number<game::effect_necro_stand>(), reaper ? 1 : 0);
        EXPECT_EQ(w.e->my_direction, "right") << "it keeps its facing";
        // He still faces right, and the striker stands on that side of the hero, at 550. The
        // necromancer, who turns left, gets his at minus 250.
        if (reaper) EXPECT_EQ(engine::instance_find<game::effect_necro_stand>()->x, 300 + 250);
    }
}

TEST(necro_attacks_sixth, lightning_at_the_heros_feet_or_green_flame_at_the_bosss_and_a_short_pause) {
    for (game::enemy_kind kind : {game::kind_necro, game::kind_tanasvos}) {
        SCOPED_TRACE(kind_name(kind));
        attack_world w(kind);
        w.hero_out_of_harm();
        w.hero->x = 300;
        w.hero_bottom_off(-50);
        w.start(6);
        // -1 means that nothing has been seen yet. The position is taken in the first frame the
        // spell exists, because later movement must not affect the check.
        double made_x = -1, made_y = -1;
        w.run([&] {
            // The two spells are different classes, so one branch is cast to the common base to
            // give the conditional expression a single type.
            engine::instance* made =
                kind == game::kind_necro ? static_cast<engine::instance*>(engine::instance_find<game::effect_lightning_arrow>())
                                         : engine::instance_find<game::effect_fireshield_green>();
            if (made && made_x < 0) made_x = made->x, made_y = made->y;
        });
        EXPECT_EQ(w.e->steps_until_attack, 30);
        EXPECT_EQ(made_x, 300);
        EXPECT_NEAR(made_y, kind == game::kind_necro ? w.hero->bbox_bottom() : w.e->bbox_bottom(), 1) << "made there";
    }
}

// ---- the Crimson Witch ----

TEST(necro_attacks_mother, a_roll_catch_costs_one_frame_and_changes_nothing_else) {
    attack_world w(game::kind_mother);
    w.hero_out_of_harm();
    const int idle = w.e->my_animation;
    // Even with the flag up there is no lunge for her. The first frame clears the flag with the
    // idle still playing, and the second enters the cast of the pattern she already had.
    w.start(3, true);
    w.frame();
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_animation, idle);
    EXPECT_EQ(w.e->pattern, 3);
    w.frame();
    EXPECT_EQ(w.e->my_animation, mother_cast);
    EXPECT_EQ(w.e->image_index, 0.25);
}

struct mother_case {
    const char* name;
    int pattern;
    double hero_x;
    int steps_after;
    // Hides the spell's class behind a common signature, so that one test body serves all the
    // rows. It gives null while no such spell exists.
    std::function<engine::instance*()> made;
    // All the offsets that must turn up over the seeded runs: two values where the side is random,
    // one where it is fixed.
    std::set<double> dx;   // the spell's x from the hero's
    bool at_boss_floor;     // else at the hero's own y
    friend void PrintTo(const mother_case& c, std::ostream* os) { *os << c.name; }
};

template <class E>
std::function<engine::instance*()> first() {
    return [] { return engine::instance_find<E>(); };
}

struct necro_attacks_mother_cast : ::testing::TestWithParam<mother_case> {};

TEST_P(necro_attacks_mother_cast, casts_once_on_ten_where_the_hero_is_and_pauses_as_its_pattern_says) {
    const mother_case& c = GetParam();
    std::set<double> seen;
    // The seeds 1 to 12 are fixed, so the random sides come out the same whenever the test runs.
    // Seeding after the world is built keeps any draws made while building it out of the sequence.
    for (int k = 0; k < 12; ++k) {
        attack_world w(game::kind_mother, 900);
        engine::random_set_seed(static_cast<std::uint64_t>(k) + 1);
        w.hero_out_of_harm();
        w.hero->x = c.hero_x;
        w.hero_bottom_off(-60);
        w.start(c.pattern);
        // Where the spell is made: several fall to the floor or creep once made.
        std::set<std::int64_t> made;
        double x = 0, y = 0;
        int layer = -1;
        w.run([&] {
            if (engine::instance* s = c.made(); s && made.insert(s->id()).second) {
                x = s->x, y = s->y, layer = s->layer;
            }
        });
        EXPECT_EQ(w.animations, (std::vector<int>{mother_cast}));
        EXPECT_EQ(w.e->steps_until_attack, c.steps_after);
        ASSERT_EQ(made.size(), 1u) << "one cast";
        seen.insert(x - c.hero_x);
        // The bow appears at a fixed y of 800, whatever the height of the hero or the floor, so
        // at_boss_floor has no effect in its rows.
        if (c.pattern == 4) EXPECT_EQ(y, 800);
        else EXPECT_NEAR(y, c.at_boss_floor ? w.e->bbox_bottom() : w.hero->y, 1);
        EXPECT_EQ(layer, w.e->layer) << "on her own layer";
    }
    // Equality works both ways: a side that never came up fails as surely as an offset that is not
    // listed.
    EXPECT_EQ(seen, c.dx);
}

// The bow rows cover three zones: at 650 it must appear on the right, at 800; at 1150 on the left,
// at 1000; at 950 on either side, 800 or 1100. Pattern 6 has no row, since its outcome depends on
// whether a shield is up.
INSTANTIATE_TEST_SUITE_P(
    patterns, necro_attacks_mother_cast,
    ::testing::Values(
        mother_case{"hammer", 1, 950, 10, first<game::effect_firehammer>(), {-20, 20}, true},
        mother_case{"vortex", 2, 950, 10, first<game::effect_firevortex>(), {0}, true},
        mother_case{"spray", 3, 950, 10, first<game::effect_firespray>(), {0}, true},
        mother_case{"bow_left_of_700", 4, 650, 20, first<game::effect_firebow>(), {150}, true},
        mother_case{"bow_middle", 4, 950, 20, first<game::effect_firebow>(), {-150, 150}, true},
        mother_case{"bow_right_of_1100", 4, 1150, 20, first<game::effect_firebow>(), {-150}, true},
        mother_case{"slash", 5, 950, 10, first<game::effect_fireslash>(), {-15, 15}, false},
        mother_case{"pillars", 7, 950, 10, first<game::effect_fireshield_red>(), {0}, true}),
    [](const ::testing::TestParamInfo<mother_case>& i) { return std::string(i.param.name); });

TEST(necro_attacks_mother, one_shield_at_a_time_the_shield_pattern_gives_the_slash_while_one_is_up) {
    attack_world w(game::kind_mother);
    w.hero_out_of_harm();
    const int idle = w.e->my_animation;
    w.start(6);
    w.run();
    ASSERT_EQ(engine::instance_number<game::effect_magic_shield>(), 1);
    ASSERT_EQ(engine::instance_number<game::effect_energyball>(), 1);
    EXPECT_EQ(w.e->shield_duration, 300);
    EXPECT_EQ(engine::instance_find<game::effect_energyball>()->y, 400 - 100);
    EXPECT_EQ(w.e->pattern, 5) << "its frames after the cast ran as the slash";
    EXPECT_EQ(engine::instance_number<game::effect_fireslash>(), 0) << "whose cast frame had passed";

    w.e->my_animation = idle;   // as the movement between attacks leaves it
    // With a shield already up, the switch to the slash has to come before the cast frame, so this
    // time a slash is made and the shield count stays at 1.
    w.start(6);
    w.run();
    EXPECT_EQ(engine::instance_number<game::effect_magic_shield>(), 1);
    EXPECT_EQ(engine::instance_number<game::effect_fireslash>(), 1);
}

TEST(necro_attacks_mother, faces_the_hero_only_in_the_first_frames) {
    attack_world w(game::kind_mother);
    w.hero_out_of_harm();
    w.hero->x = 300;
    w.e->my_direction = "right";
    w.start(2);
    w.frame();
    while (w.e->image_index <= 1) w.frame();   // the last call that may turn her tests 1
    EXPECT_EQ(w.e->my_direction, "left");
    // Now on her other side, the hero would draw her to "right" if any later frame still turned
    // her.
    w.hero->x = 700;
    w.run([&] {
        // Tested only while the attack lasts, since the frame that ends it is no longer bound to
        // keep her facing.
        if (w.e->attack) EXPECT_EQ(w.e->my_direction, "left") << w.e->image_index;
    });
}

}  // namespace
