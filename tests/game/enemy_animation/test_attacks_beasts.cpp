// Flereghan, the Pigman and the Wolfman: the chains of moves each pattern plays and the blows
// they leave, the leaps that stop at walls, the fire rain over the hero, the swings that give
// way to the lunge, one rockfall at a time, the lightning blow, the flurry that chases, and the
// charge that must be earned again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/traps_props/spawners.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using attack_test::playing;
using attack_test::wall_at;

// Every blow a pattern leaves, by class, with the hero standing near or away.
struct pattern_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;
    double gap;
    std::vector<int> animations;
    int skeleton, mage, unblockable;
};
void PrintTo(const pattern_case& c, std::ostream* os) { *os << c.name; }

class BeastPattern : public ::testing::TestWithParam<pattern_case> {};

// The fire column strikes with an unblockable blow of its own. A window of a frame's span
// holds on three quarter-frame positions and leaves a blow on each; an exact frame or a
// half-frame window leaves one.
TEST_P(BeastPattern, PlaysItsMovesAndLeavesItsBlows) {
    const pattern_case& c = GetParam();
    attack_world w(c.kind);
    w.hero_out_of_harm();
    w.e->my_range = 60;
    w.e->can_charge = true;
    w.hero_at_gap(c.gap);
    w.start(c.pattern);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_mage> mage;
    blows_of<game::hitbox_v_unblockable> unblockable;
    w.run([&] {
        skeleton.collect(w);
        mage.collect(w);
        unblockable.collect(w);
    });
    EXPECT_EQ(w.animations, c.animations);
    EXPECT_EQ(skeleton.made.size(), static_cast<std::size_t>(c.skeleton));
    EXPECT_EQ(mage.made.size(), static_cast<std::size_t>(c.mage));
    EXPECT_EQ(unblockable.made.size(), static_cast<std::size_t>(c.unblockable));
    EXPECT_EQ(w.e->combo_step, 0);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

using game::kind_flereghan, game::kind_pigman, game::kind_wolfman;
INSTANTIATE_TEST_SUITE_P(
    patterns, BeastPattern,
    ::testing::Values(pattern_case{"flereghan_leap", kind_flereghan, 1, 20, {537}, 0, 3, 0},
                      pattern_case{"flereghan_claw", kind_flereghan, 2, 20, {1223}, 3, 0, 0},
                      pattern_case{"flereghan_fire_swipe", kind_flereghan, 3, 20, {1105}, 3, 0, 1},
                      pattern_case{"flereghan_claw_twice", kind_flereghan, 4, 20, {1223}, 6, 0, 1},
                      pattern_case{"flereghan_three_leaps", kind_flereghan, 5, 20, {537}, 0, 5, 0},
                      pattern_case{"flereghan_claw_then_leap", kind_flereghan, 6, 20, {1223, 537}, 3, 3, 0},
                      pattern_case{"flereghan_breath", kind_flereghan, 7, 20, {536}, 0, 3, 0},
                      pattern_case{"flereghan_claw_then_breath", kind_flereghan, 8, 20, {1223, 536}, 3, 3, 0},
                      pattern_case{"flereghan_rain_then_leaps", kind_flereghan, 10, 20, {890, 537}, 0, 5, 0},
                      pattern_case{"pigman_heavy", kind_pigman, 1, 20, {697}, 3, 0, 0},
                      pattern_case{"pigman_quick", kind_pigman, 2, 20, {659}, 3, 0, 0},
                      pattern_case{"pigman_four_swings", kind_pigman, 3, 20, {697}, 12, 0, 0},
                      pattern_case{"pigman_swing_then_lunge", kind_pigman, 3, 100, {697, 659}, 6, 0, 0},
                      pattern_case{"pigman_lightning_blow", kind_pigman, 6, 20, {335}, 3, 0, 0},
                      pattern_case{"wolfman_leap", kind_wolfman, 0, 20, {184}, 0, 0, 1},
                      pattern_case{"wolfman_rake", kind_wolfman, 1, 20, {10}, 1, 0, 0},
                      pattern_case{"wolfman_long_rake", kind_wolfman, 2, 20, {1545}, 1, 0, 0},
                      pattern_case{"wolfman_two_rakes_then_leap", kind_wolfman, 3, 20, {753, 184}, 2, 1, 0},
                      pattern_case{"wolfman_rake_then_chase", kind_wolfman, 3, 100, {753, 184}, 1, 1, 0},
                      pattern_case{"wolfman_flurry", kind_wolfman, 4, 20, {1260}, 6, 0, 0},
                      pattern_case{"wolfman_flurry_then_chase", kind_wolfman, 4, 100, {1260, 184}, 1, 0, 1}),
    [](const ::testing::TestParamInfo<pattern_case>& i) { return std::string(i.param.name); });

// ---- Flereghan ----

TEST(FlereghanAttack, LeapPushesAheadUntilTheSlamAndIsHeldBackByAWall) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open floor");
        attack_world w(kind_flereghan);
        w.hero_out_of_harm();
        w.hero->x = 100;
        if (wall) wall_at(w, 400, 368, 76, 80);   // touching the boss's box on its left
        w.start(1);
        int pushed = 0;
        double shake_at_slam = 0;
        w.run([&] {
            const double p = w.e->image_index - 0.25;   // as the schedule saw it
            if (p > 4 && p < 9.5) {
                EXPECT_EQ(w.e->h_speed, wall ? 0 : -2) << "at " << p;
                pushed += w.e->h_speed != 0;
            }
            if (p > 9.5 && p < 10.5) {
                EXPECT_EQ(w.e->h_speed, 0) << "the slam stops it, at " << p;
                shake_at_slam = game::global.cam_shake_life;
            }
            if (p > 4.5 && p < 5.5) EXPECT_EQ(w.e->iframes, 20);
        });
        EXPECT_EQ(pushed > 0, !wall);
        EXPECT_EQ(shake_at_slam, 10);
    }
}

TEST(FlereghanAttack, RollCatchTakesOneFrameThenTheLeapPlaysFromItsStart) {
    attack_world w(kind_flereghan);
    w.hero_out_of_harm();
    const int idle = w.e->my_animation;
    w.start(7, true);
    w.frame();
    EXPECT_EQ(w.e->pattern, 1);
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_animation, idle);
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_FALSE(engine::instance_exists<game::hitbox_enemy_melee>());
    w.run();
    EXPECT_EQ(w.animations, (std::vector<int>{idle, 537}));
}

// Each bolt hangs over where the hero stood on its frame, 120 px above the boss's feet.
TEST(FlereghanAttack, FireRainDropsABoltOverTheHeroAfterEachSeventhFrame) {
    attack_world w(kind_flereghan);
    w.hero_out_of_harm();
    w.start(9);
    blows_of<game::effect_fire_bolt_v> bolts;
    std::vector<double> hero_xs;
    int n = 0;
    w.run([&] {
        const std::size_t had = bolts.made.size();
        bolts.collect(w);
        if (bolts.made.size() > had) hero_xs.push_back(w.hero->x);
        w.hero->x = 100 + 2 * (++n);
    });
    ASSERT_EQ(bolts.made.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(bolts.made[k].x, hero_xs[k]) << "bolt " << k;
        EXPECT_EQ(bolts.made[k].y, w.e->bbox_bottom() - 120);
    }
    EXPECT_EQ(bolts.made[1].frame - bolts.made[0].frame, 28);
    engine::for_each<game::effect_fire_bolt_v>(
        [&](game::effect_fire_bolt_v& b) { EXPECT_EQ(b.my_parent.id, w.e->id()); });
}

// A later leap of a chain begun with the claw still showing (a step left by a parry) enters
// the leap from its start and plays the rest of the chain.
TEST(FlereghanAttack, LaterLeapBegunUnderAnotherAnimationEntersTheLeapFromItsStart) {
    attack_world w(kind_flereghan);
    w.hero_out_of_harm();
    w.e->my_animation = 1223;
    w.e->image_index = 12;
    w.start_attack(5, 1);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 537);
    EXPECT_EQ(w.e->image_index, 0.25);
    blows_of<game::hitbox_mage> slams;
    w.run([&] { slams.collect(w); });
    EXPECT_EQ(slams.made.size(), 2u) << "the two exact-frame slams";
    EXPECT_EQ(w.e->combo_step, 0);
}

// Pattern 4's second claw skips the first one's wind-up: it goes on from frame 5, so its blow
// lands 37 frames after the first (from 9.75 on past 14, then from 5 to 9.75, at 0.25 a frame),
// not 57 as a claw played from its start would.
TEST(FlereghanAttack, RepeatedClawGoesOnFromFrameFive) {
    attack_world w(kind_flereghan);
    w.hero_out_of_harm();
    w.start(4);
    blows_of<game::hitbox_skeleton> claws;
    double second_claw_from = -1;
    w.run([&] {
        claws.collect(w);
        if (second_claw_from < 0 && w.e->combo_step == 1) second_claw_from = w.e->image_index;
    });
    EXPECT_EQ(second_claw_from, 5.25) << "its first frame, as the next frame shows it";
    ASSERT_EQ(claws.made.size(), 6u);
    EXPECT_EQ(claws.made[3].frame - claws.made[0].frame, 37);
}

TEST(FlereghanAttack, FireSwipeAndRepeatedClawLeaveOneColumnAheadOnTheBossGround) {
    for (int pattern : {3, 4}) {
        SCOPED_TRACE(pattern);
        attack_world w(kind_flereghan);
        w.hero_out_of_harm();
        w.start(pattern);
        w.run();
        ASSERT_EQ(engine::instance_number<game::effect_fire_column>(), 1);
        const auto* column = engine::instance_find<game::effect_fire_column>();
        EXPECT_EQ(column->x, 500 - 80);
        EXPECT_EQ(column->y, w.e->bbox_bottom());
    }
}

// ---- the Pigman ----

TEST(PigmanAttack, RollCatchSwingsFromFrameEightTurningToTheHeroAndClearsTheFlag) {
    attack_world w(kind_pigman);
    w.hero_out_of_harm();
    w.start(6, true);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 697);
    EXPECT_EQ(w.e->image_index, 8.25);
    EXPECT_EQ(w.e->pattern, 0);
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] {
        blows.collect(w);
        if (!w.e->attack) return;
        EXPECT_TRUE(w.e->roll_catch);
        EXPECT_EQ(w.e->my_direction, "left");
        w.e->my_direction = "right";   // turned back again on every frame
    });
    ASSERT_EQ(blows.made.size(), 3u);
    EXPECT_EQ(blows.made[0].x, 500 - 50);
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->pattern, 0);
}

TEST(PigmanAttack, PoundStartsOneRockfallOnItsFrameAndARunningOneGivesTheLunge) {
    {
        attack_world w(kind_pigman);
        w.hero_out_of_harm();
        w.start(4);
        w.run();
        EXPECT_EQ(w.animations, (std::vector<int>{1277}));
        ASSERT_EQ(engine::instance_number<game::rock_spawner_pigman>(), 1);
        EXPECT_EQ(engine::instance_find<game::rock_spawner_pigman>()->layer, w.e->layer);
    }
    attack_world w(kind_pigman);
    w.hero_out_of_harm();
    const int idle = w.e->my_animation;
    game::start_pigman_rockfall(w.e->layer);
    w.start(4);
    w.frame();
    EXPECT_EQ(w.e->pattern, 5);
    EXPECT_EQ(w.e->my_animation, idle) << "nothing else in that frame";
    w.run();
    EXPECT_EQ(w.animations, (std::vector<int>{idle, 659}));
    EXPECT_EQ(engine::instance_number<game::rock_spawner_pigman>(), 1);
}

TEST(PigmanAttack, LungeStepsBeforeEachBlowWithStaticOnTheBoss) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open floor");
        attack_world w(kind_pigman);
        w.hero_out_of_harm();
        w.hero->x = 100;
        if (wall) wall_at(w, 400, 368, 76, 80);
        w.start(5);
        w.frame();
        ASSERT_EQ(engine::instance_number<game::effect_static_enemy>(), 1);
        EXPECT_EQ(engine::instance_find<game::effect_static_enemy>()->my_parent.id, w.e->id());
        blows_of<game::hitbox_skeleton> blows;
        w.run([&] { blows.collect(w); });
        ASSERT_EQ(blows.made.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(blows.made[k].x, (wall ? 500 : 500 - 25 * (k + 1)) - 40);
    }
}

// One aftershock particle a call from past frame 5 to the end, the end's call included, of
// the type for the side the boss faces.
TEST(PigmanAttack, LungeLeavesAnAftershockOfItsFacingSideInEachLateCall) {
    for (bool hero_left : {true, false}) {
        SCOPED_TRACE(hero_left ? "facing left" : "facing right");
        attack_world w(kind_pigman);
        w.hero_out_of_harm();
        w.hero->x = hero_left ? 300 : 700;
        const game::particle_globals kept = game::particles;
        // A room before this one may have left the id of a system it freed.
        const bool made_system = !engine::part_system_exists(game::particles.part_sys_local);
        if (made_system) game::particles.part_sys_local = engine::part_system_create();
        const int type = engine::part_type_create();
        engine::part_type_life(type, 1000, 1000);
        w.e->part_aftershock_left = type;   // the right side's type is not made
        w.start(5);
        w.run();
        EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_local), hero_left ? 13 : 0);
        engine::part_type_destroy(type);
        if (made_system) engine::part_system_destroy(game::particles.part_sys_local);
        game::particles = kept;
    }
}

// A chain begun at a later swing (a step left by a hit) starts there, from that swing's frame.
TEST(PigmanAttack, ChainBegunAtALaterSwingStartsFromItsFrame) {
    attack_world w(kind_pigman);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    w.e->my_range = 60;
    w.start_attack(3, 2);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 697);
    EXPECT_EQ(w.e->image_index, 4.25);
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(blows.made.size(), 6u) << "the third and fourth swings";
}

TEST(PigmanAttack, LightningBlowCastsTheStandingBoltOnceAndTheFollowingOneWithANewStrikeSound) {
    attack_world w(kind_pigman);
    w.hero_out_of_harm();
    w.start(6);
    blows_of<game::effect_lightning_pigman_v> standing;
    blows_of<game::effect_lightning_pigman_h> following;
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] {
        standing.collect(w);
        following.collect(w);
        blows.collect(w);
    });
    ASSERT_EQ(standing.made.size(), 1u);
    EXPECT_EQ(standing.made[0].y, 400 - 20);
    EXPECT_GE(following.made.size(), 1u);
    EXPECT_LE(following.made.size(), 3u);
    ASSERT_EQ(blows.made.size(), 3u);
    engine::for_each<game::hitbox_skeleton>([](game::hitbox_skeleton& h) { EXPECT_EQ(h.my_damage, 3); });
}

// ---- the Wolfman ----

TEST(WolfmanAttack, FlurryRakesAlternateFortyAndFiftyAndEarnTheCharge) {
    attack_world w(kind_wolfman);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    w.e->can_charge = false;
    w.start(4);
    w.frame();
    EXPECT_TRUE(playing(181));
    blows_of<game::hitbox_skeleton> rakes;
    w.run([&] { rakes.collect(w); });
    ASSERT_EQ(rakes.made.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(rakes.made[k].x, 500 - (k % 2 ? 50 : 40)) << "rake " << k;
    EXPECT_TRUE(w.e->can_charge);
}

TEST(WolfmanAttack, LeapSlamIsHalfWideUnblockableAtItsFeet) {
    attack_world w(kind_wolfman);
    w.hero_out_of_harm();
    w.hero->x = 100;
    w.start(0);
    double xscale = 0, slam_y = 0, shake_at_slam = 0;
    w.run([&] {
        const double p = w.e->image_index - 0.25;
        if (p > 3 && p < 8) EXPECT_EQ(w.e->h_speed, -3);
        if (p <= 8 || p >= 8.3) return;
        EXPECT_EQ(w.e->h_speed, 0);
        ASSERT_EQ(engine::instance_number<game::hitbox_v_unblockable>(), 1);
        xscale = engine::instance_find<game::hitbox_v_unblockable>()->image_xscale;
        ASSERT_EQ(engine::instance_number<game::effect_slam_small>(), 1);
        slam_y = engine::instance_find<game::effect_slam_small>()->y;
        shake_at_slam = game::global.cam_shake_life;
    });
    EXPECT_EQ(xscale, 0.5);
    EXPECT_EQ(slam_y, w.e->bbox_bottom());
    EXPECT_EQ(shake_at_slam, 6 + 2) << "the slam's own and its dust's";
}

struct charge_case {
    const char* name;
    double wall_right;   // left of the boss; 0 for none
    int run_frames;      // calls of the run after the pause
    int blows;
};
void PrintTo(const charge_case& c, std::ostream* os) { *os << c.name; }
class WolfmanCharge : public ::testing::TestWithParam<charge_case> {};

// It stands 99 calls untouchable and turning to the hero, pauses one, then runs 6 px a call
// with a short-lived blow every third call, until a wall or the 160th call ends it.
TEST_P(WolfmanCharge, StandsThenRunsUntilAWallOrItsTime) {
    const charge_case& c = GetParam();
    attack_world w(kind_wolfman);
    w.hero_out_of_harm();
    w.hero->x = 100;
    if (c.wall_right > 0) wall_at(w, c.wall_right - 32, 368, 32, 80);
    w.start(5);
    w.frame();
    ASSERT_EQ(w.e->my_animation, 620);
    EXPECT_EQ(w.e->charge_steps, 0);
    EXPECT_TRUE(playing(15));
    for (int k = 1; k < 100; ++k) {
        w.e->iframes = 0;
        w.e->my_direction = "right";
        w.frame();
        ASSERT_EQ(w.e->iframes, 20) << k;
        ASSERT_EQ(w.e->my_direction, "left");
    }
    w.frame();   // the pause
    EXPECT_EQ(w.e->x, 500);
    blows_of<game::hitbox_mage> blows;
    game::global.cam_shake_life = 0;
    const int run = w.run([&] { blows.collect(w); });
    EXPECT_EQ(run, c.run_frames);
    EXPECT_EQ(blows.made.size(), static_cast<std::size_t>(c.blows));
    engine::for_each<game::hitbox_mage>([](game::hitbox_mage& h) { EXPECT_LE(h.life, 2); });
    EXPECT_FALSE(w.e->can_charge);
    EXPECT_EQ(w.e->charge_steps, 0);
    EXPECT_EQ(game::global.cam_shake_life, c.wall_right > 0 ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(stops, WolfmanCharge,
                         ::testing::Values(charge_case{"runs_out", 0, 60, 20},
                                           charge_case{"wall_already_ahead", 472, 1, 0}),
                         [](const ::testing::TestParamInfo<charge_case>& i) { return std::string(i.param.name); });

TEST(WolfmanAttack, UnearnedChargeShowsForOneCallThenTheTwoRakesPlay) {
    attack_world w(kind_wolfman);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    w.e->can_charge = false;
    w.start(5);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 620);
    EXPECT_EQ(w.e->pattern, 3);
    EXPECT_TRUE(playing(15));
    w.run();
    EXPECT_EQ(w.animations, (std::vector<int>{620, 753, 184}));
    EXPECT_TRUE(w.e->can_charge) << "earned by the two rakes' end";
}

}  // namespace
