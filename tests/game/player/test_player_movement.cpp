// The hero's run-up, skid, jumps, thin floors, small steps, air speed and moving platforms,
// driven frame by frame with scripted input on a small room built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "hero_fixture.hpp"

namespace {

using hero_test::hero_world;

// Drives the hero through whole frames and checks his speed, position and state after an exact
// number of them. A test builds its room, places him by the height of his feet, scripts keys or
// pad input and steps the world; PlungeClearance instead calls player_step once, to fix his height
// to a fraction of a pixel. Counts matter: a tap is given just before the step meant to read it,
// and many tests first take a step or two so that he has settled. Vertical speed is positive
// downwards.
constexpr double floor_top = 600;

// A plain floor long enough that no run in these tests reaches its end.
struct grounded_world : hero_world {
    grounded_world() { block(0, floor_top, 4000, 64); }
};

// ---- running ----

struct run_up_case {
    const char* name;
    bool key, button, stick;
    // The exact step, not a limit: one step earlier the speed must still be below 4.
    int steps_to_top;   // steps until `h_speed` is 4
};

class RunUp : public ::testing::TestWithParam<run_up_case> {};

// Key, d-pad button and stick each add to the same run-up when they point the same way. One source
// needs 15 steps, two need 10 and all three need 5.
TEST_P(RunUp, EverySourceCountsTowardTopSpeed) {
    const run_up_case& c = GetParam();
    grounded_world w;
    game::player* p = w.hero(200, floor_top);
    if (c.key) w.hold_from_now(hero_world::right);
    if (c.button) w.hold_from_now(engine::gp::padr);
    if (c.stick) {
        engine::input().pad_connect(true);
        engine::input().pad_axis(engine::gp::axislh, 1.0);
    }
    // Stops one step short, so the two checks around the next step pin the moment top speed is
    // reached. For the key alone that is 14 steps below 4 and the 15th at exactly 4.
    w.step(c.steps_to_top - 1);
    EXPECT_LT(p->h_speed, 4);
    w.step();
    EXPECT_EQ(p->h_speed, 4);
    EXPECT_EQ(p->my_state, game::player_move);
}

INSTANTIATE_TEST_SUITE_P(Sources, RunUp,
                         ::testing::Values(run_up_case{"key", true, false, false, 15},
                                           run_up_case{"key_and_button", true, true, false, 10},
                                           run_up_case{"key_button_and_stick", true, true, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opposite keys give a move of 0, so no speed builds up and he does not shift by even a fraction
// of a pixel.
TEST(Movement, LeftAndRightTogetherCancel) {
    grounded_world w;
    game::player* p = w.hero(200, floor_top);
    w.hold_from_now(hero_world::right);
    w.hold_from_now(hero_world::left);
    w.step(5);
    EXPECT_EQ(p->move, 0);
    EXPECT_EQ(p->h_speed, 0);
    EXPECT_EQ(p->x, 200);
}

TEST(Movement, SkidRunsDownByTenthsToExactlyZero) {
    grounded_world w;
    game::player* p = w.hero(200, floor_top);
    w.hold_from_now(hero_world::right);
    // Five steps more than the 15 one key needs, so he is at top speed and the drift has reached
    // the 2 the skid starts from.
    w.step(20);
    EXPECT_EQ(p->drift, 2);
    w.let_go(hero_world::right);
    // The first step after release gives 1.9, the next 1.8, and the twentieth 0. The facing must
    // hold through all of them, including the last, where the speed has no sign to take it from.
    for (int k = 19; k >= 0; --k) {
        w.step();
        EXPECT_DOUBLE_EQ(p->h_speed, k / 10.0) << "step " << 20 - k;
        EXPECT_EQ(p->my_direction, "right");
    }
    EXPECT_EQ(p->drift, 0);
    // Compared exactly, unlike the tenths in the loop: a tiny remainder from repeated subtraction
    // would keep him from counting as stopped.
    EXPECT_EQ(p->h_speed, 0);
    EXPECT_EQ(p->my_state, game::player_idle);
}

TEST(Movement, AirSpeedIsTwoSixtyFourAndLandingRunsAtTopSpeed) {
    grounded_world w;
    // Starts 200 px above the floor, which leaves room to measure several steps of pure air
    // movement before he lands.
    game::player* p = w.hero(200, floor_top - 200);
    p->grounded = false;
    w.hold_from_now(hero_world::right);
    // The first step is left out of the measurement; the five after it must all cover the same
    // distance.
    w.step();
    for (int k = 0; k < 5; ++k) {
        const double before = p->x;
        w.step();
        EXPECT_NEAR(p->x - before, 2.64, 1e-9);
    }
    ASSERT_TRUE(w.step_until(200, [&] { return p->grounded && p->v_speed == 0; }));
    // One step between landing and measuring, so the distance below comes from a full step on the
    // ground. It is already 4, without the 15-step run-up from standing.
    w.step();
    const double before = p->x;
    w.step();
    EXPECT_EQ(p->x - before, 4);
}

// ---- steps ----

TEST(Movement, ClimbsTwoPixelStepsAndStopsAtTallerOnes) {
    grounded_world w;
    w.block(300, floor_top - 2, 100, 2);   // a 2 px step
    w.block(500, floor_top - 10, 50, 10);  // a 10 px step
    game::player* p = w.hero(250, floor_top);
    w.hold_from_now(hero_world::right);
    // At x 330 he is well onto the low step, which spans 300 to 400, so his feet should be at 598.
    ASSERT_TRUE(w.step_until(100, [&] { return p->x > 330; }));
    EXPECT_EQ(hero_world::feet(*p), floor_top - 2);
    ASSERT_TRUE(w.step_until(200, [&] { return p->x > 420; }));
    EXPECT_EQ(hero_world::feet(*p), floor_top);   // and down again past its end
    // At 4 px a step, 60 steps would carry him far beyond the tall step if it did not stop him at
    // its face at x 500.
    w.step(60);
    EXPECT_LE(p->bbox_right(), 500);
    EXPECT_GE(p->bbox_right(), 498);
    EXPECT_EQ(hero_world::feet(*p), floor_top);
}

// ---- jumping ----

class Coyote : public ::testing::TestWithParam<int> {};

// After walking off the floor's end, a jump counts in the 9 steps after the one in which he
// left it, not in the 10th.
TEST_P(Coyote, JumpAfterLeavingTheFloor) {
    // Which step after leaving the floor gets the jump press.
    const int k = GetParam();
    hero_world w;
    w.block(0, floor_top, 300, 64);
    game::player* p = w.hero(280, floor_top);
    w.hold_from_now(hero_world::right);
    ASSERT_TRUE(w.step_until(60, [&] { return !p->grounded; }));
    // The press is read by the step after these, which makes it the k-th. For k of 1 this runs
    // nothing and the press comes at once.
    w.step(k - 1);
    // He must be falling before the press; otherwise a negative speed afterwards would not prove
    // that a jump took place.
    ASSERT_GT(p->v_speed, 0);
    w.tap(hero_world::jump);
    w.step();
    if (k <= 9) {
        EXPECT_LT(p->v_speed, 0) << "step " << k;
    } else {
        EXPECT_GT(p->v_speed, 0) << "step " << k;
    }
}

// Range leaves out its upper end, so this gives 1 to 10: nine steps that accept the jump and one
// that refuses it.
INSTANTIATE_TEST_SUITE_P(StepsAfterLeaving, Coyote, ::testing::Range(1, 11));

TEST(Movement, JumpRisesThenFallsBackToTheFloor) {
    grounded_world w;
    game::player* p = w.hero(200, floor_top);
    w.step();
    w.tap(hero_world::jump);
    w.step();
    EXPECT_EQ(p->my_state, game::player_jump);
    EXPECT_FALSE(p->grounded);
    // Waits past the apex, since a small downward speed still keeps the jump state and the fall
    // state needs more.
    ASSERT_TRUE(w.step_until(120, [&] { return p->v_speed > 1; }));
    EXPECT_EQ(p->my_state, game::player_fall);
    ASSERT_TRUE(w.step_until(120, [&] { return p->grounded && p->my_state == game::player_idle; }));
    EXPECT_TRUE(hero_world::stands_on(*p, floor_top)) << hero_world::feet(*p);
}

// ---- thin floors ----

struct floor_case {
    const char* name;
    bool thin;
    bool drops;
};

class DropThrough : public ::testing::TestWithParam<floor_case> {};

// The same input on two kinds of floor: a thin one lets him through, a thick one leaves him
// crouching.
TEST_P(DropThrough, DownAndJumpOnTheFloorUnderfoot) {
    const floor_case& c = GetParam();
    hero_world w;
    w.block(0, floor_top, 1000, 64);
    if (c.thin) w.thin(100, 400, 200);
    else w.block(100, 400, 200, 32);
    game::player* p = w.hero(200, 400);
    w.step(2);
    ASSERT_TRUE(p->grounded);
    // Down is held one step ahead, so he is already crouching when the jump press arrives.
    w.hold_from_now(hero_world::down);
    w.step();
    w.tap(hero_world::jump);
    w.step();
    if (c.drops) {
        EXPECT_TRUE(p->clip);
        EXPECT_EQ(p->clip_direction, "down");
        EXPECT_EQ(p->iframes, 59);   // 60, less this step's count
        EXPECT_EQ(p->my_state, game::player_clip);
        // The height test tells the lower floor at 600 from the thin one at 400, on which he also
        // counts as grounded.
        ASSERT_TRUE(w.step_until(200, [&] { return p->grounded && !p->clip && hero_world::feet(*p) > 590; }));
    } else {
        EXPECT_FALSE(p->clip);
        EXPECT_TRUE(p->crouch);
        // No upward speed either: with down held on a thick floor the press must not turn into an
        // ordinary jump.
        EXPECT_EQ(p->v_speed, 0);
        EXPECT_EQ(p->my_state, game::player_crouch);
        w.step(30);
        EXPECT_EQ(hero_world::feet(*p), 400);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, DropThrough,
                         ::testing::Values(floor_case{"thin", true, true}, floor_case{"thick", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ceiling_case {
    const char* name;
    bool thin;
    // Must exceed his height of 38 px for him to fit, so 200 lets him through and 30 does not.
    double room_above;   // free height above the piece
    bool passes;
};

class JumpThrough : public ::testing::TestWithParam<ceiling_case> {};

TEST_P(JumpThrough, RisingIntoAPieceOverhead) {
    const ceiling_case& c = GetParam();
    grounded_world w;
    const double piece_top = floor_top - 38 - 20 - 8;   // its bottom 20 px above his head
    if (c.thin) w.thin(100, piece_top, 200);
    else w.block(100, piece_top - 24, 200, 32);
    w.block(100, piece_top - c.room_above - 64, 200, 64);   // the next ceiling up
    game::player* p = w.hero(200, floor_top);
    w.step();
    w.tap(hero_world::jump);
    // The clip is over by the time the 120 steps end, so it is remembered as it happens.
    bool clipped = false;
    for (int k = 0; k < 120; ++k) {
        w.step();
        clipped = clipped || p->clip;
    }
    EXPECT_EQ(clipped, c.passes);
    if (c.passes) {
        EXPECT_TRUE(p->grounded);
        EXPECT_TRUE(hero_world::stands_on(*p, piece_top)) << hero_world::feet(*p);
    } else {
        EXPECT_TRUE(hero_world::stands_on(*p, floor_top)) << hero_world::feet(*p);
    }
}

INSTANTIATE_TEST_SUITE_P(Ceilings, JumpThrough,
                         ::testing::Values(ceiling_case{"thin_with_room", true, 200, true},
                                           ceiling_case{"thin_without_room", true, 30, false},
                                           ceiling_case{"thick", false, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the plunge's clearance ----

struct plunge_case {
    const char* name;
    double clear;        // px of air under his feet when the request is tested
    bool have_plunge;
    bool plunges;
};

class PlungeClearance : public ::testing::TestWithParam<plunge_case> {};

// Down and attack in the air plunge only with more than 82 px of air below: 83 is enough and
// exactly 82 is not.
TEST_P(PlungeClearance, DownAndAttackInTheAir) {
    const plunge_case& c = GetParam();
    grounded_world w;
    // The height given here is replaced below, once his speed and state are set.
    game::player* p = w.hero(200, 0);
    p->have_plunge = c.have_plunge;
    p->grounded = false;
    p->my_state = game::player_fall;
    p->v_speed = 0;
    // This step's gravity and fall come before the request: 0.15 px.
    p->y = floor_top - c.clear - 0.15 - hero_test::feet_below_origin;
    engine::input().key_down(hero_world::down);
    engine::input().key_down(hero_world::attack);
    // Called directly so that a single hero step runs from the exact height set above.
    game::player_step(*p);
    // Confirms the set-up: for 83 his feet start at 516.85 and the 0.15 px fall brings them to
    // 517.
    EXPECT_EQ(floor_top - hero_world::feet(*p), c.clear);
    EXPECT_EQ(p->plunge, c.plunges);
    EXPECT_EQ(p->my_state, c.plunges ? game::player_plunge : game::player_fall);
    EXPECT_FALSE(p->jump_attack);   // down held: no air slash either way
}

INSTANTIATE_TEST_SUITE_P(Heights, PlungeClearance,
                         ::testing::Values(plunge_case{"more_than_82", 83, true, true},
                                           plunge_case{"exactly_82", 82, true, false},
                                           plunge_case{"without_the_ability", 200, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rolls ----

TEST(Movement, RollCooldownRefusesTheThirtyNinthStepAndTakesTheFortieth) {
    for (int wait : {39, 40}) {
        grounded_world w;
        game::player* p = w.hero(200, floor_top);
        w.step();
        w.tap(hero_world::dodge);
        w.step();
        ASSERT_TRUE(p->dodge);
        EXPECT_EQ(p->h_speed, 5);
        EXPECT_EQ(p->iframes, 17);
        // Together with the step that reads the second tap this makes wait steps after the roll
        // began: 38 and then the 39th, or 39 and then the 40th.
        w.step(wait - 1);
        // Without this, the final check could mistake the first roll still running for a new one.
        ASSERT_FALSE(p->dodge) << "the roll itself has ended";
        w.tap(hero_world::dodge);
        w.step();
        EXPECT_EQ(p->dodge, wait == 40) << "pressed " << wait << " steps after the roll";
    }
}

TEST(Movement, RollingOffAFloorEndsTheRollAtOnce) {
    hero_world w;
    w.block(0, floor_top, 300, 64);
    game::player* p = w.hero(290, floor_top);
    w.step();
    w.tap(hero_world::dodge);
    ASSERT_TRUE(w.step_until(30, [&] { return !p->grounded; }));
    // Checked in the very frame he leaves the floor. Movement and cancelling come back with it, so
    // he is not left locked in the air.
    EXPECT_FALSE(p->dodge);
    EXPECT_TRUE(p->can_move);
    EXPECT_TRUE(p->can_cancel);
}

// ---- moving platforms ----

TEST(Movement, StandingOnAPlatformCarriesTheHero) {
    hero_world w;
    // Rails from x 0 to 608 at the platform's height, so it has track under it for the whole test.
    for (double x = 0; x < 600; x += 32) w.piece<game::rail_horizontal>(x, 300, 32, 16);
    auto* pl = w.piece<game::platform_horizontal>(200, 300, 64, 16);
    game::player* p = w.hero(240, 300);
    // Gives the platform time to set out before his offset from it is taken.
    w.step(12);
    ASSERT_EQ(pl->my_speed, 1);   // it set out toward the hero, who stood right of its origin
    const double rel = p->x - pl->x;
    w.step(30);
    // At speed 1 the platform covers 30 px meanwhile, so an unchanged offset means he was carried
    // exactly as far.
    EXPECT_EQ(p->x - pl->x, rel);
    EXPECT_TRUE(p->grounded);
}

// ---- the end step ----

TEST(EndStep, WallBesideTheUpperBodyPushesOnePixel) {
    grounded_world w;
    w.block(400, 0, 64, floor_top);
    game::player* p = w.hero(300, floor_top);
    w.hold_from_now(hero_world::right);
    w.step(60);
    // One pixel short of the wall's face at x 400, even with Right held throughout.
    EXPECT_EQ(p->bbox_right(), 399);
}

TEST(EndStep, RealwallTurnsTheHeroBack) {
    grounded_world w;
    w.piece<game::realwall>(400, floor_top - 64, 32, 64);
    game::player* p = w.hero(300, floor_top);
    w.hold_from_now(hero_world::right);
    w.step(80);
    // These bounds are on his origin, not on the edge of his box as in the wall test above. The
    // lower one shows that he did get to the wall.
    EXPECT_LT(p->x, 400);
    EXPECT_GT(p->x, 390);
}

TEST(EndStep, ManaIsCappedAndDialogueFreezes) {
    grounded_world w;
    game::global.player_mana = 140;
    game::player* p = w.hero(300, floor_top);
    // Creation copies the carried mana as it is; the cap comes with his first step and is written
    // back to the global too.
    EXPECT_EQ(p->my_mana, 140);
    w.hold_from_now(hero_world::right);
    w.step();
    EXPECT_EQ(p->my_mana, 100);
    EXPECT_EQ(game::global.player_mana, 100);
    // Right is still held here, so standing still and idle is the dialogue's doing.
    game::global.in_dialogue = true;
    w.step(3);
    EXPECT_EQ(p->h_speed, 0);
    EXPECT_EQ(p->my_state, game::player_idle);
    EXPECT_EQ(p->my_animation, game::anim_idle);
}

}  // namespace
