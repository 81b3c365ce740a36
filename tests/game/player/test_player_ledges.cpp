// Catching ledges and walls while falling: the hang, the climb, letting go and the wall slide.
#include <gtest/gtest.h>

#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

constexpr double floor_top = 600;
constexpr double ledge_top = 400, ledge_left = 600;

// A floor and a block whose top is a ledge; the hero drops straight down beside its face.
struct ledge_world : hero_world {
    player* p;
    explicit ledge_world(double block_top = ledge_top) {
        block(0, floor_top, 2000, 64);
        block(ledge_left, block_top, 200, floor_top - block_top);
        // His box's right edge against the face, his head 40 px above the ledge.
        p = hero(ledge_left - 10, ledge_top - 40 + 38);
        p->grounded = false;
    }
};

TEST(Ledges, FallingBesideALedgeHangsFromIt) {
    ledge_world w;
    ASSERT_TRUE(w.step_until(60, [&] { return w.p->my_animation == game::anim_ledge_hang; }));
    EXPECT_EQ(w.p->my_state, game::player_ledge_grab);
    EXPECT_TRUE(w.p->grab);
    EXPECT_EQ(w.p->grab_type, 1);
    EXPECT_GE(w.p->bbox_top(), ledge_top);
    EXPECT_LT(w.p->bbox_top(), ledge_top + 4);
    const double y = w.p->y;
    w.step(20);
    EXPECT_EQ(w.p->y, y);   // held still
    EXPECT_TRUE(w.p->can_move);   // the hang has settled: climb and let-go input are taken
}

TEST(Ledges, UpClimbsTwentyAheadAndFortyFiveUpThenIdle) {
    ledge_world w;
    ASSERT_TRUE(w.step_until(60, [&] { return w.p->my_animation == game::anim_ledge_hang; }));
    w.step(15);
    const double x = w.p->x, y = w.p->y;
    w.hold_from_now(hero_world::up);
    ASSERT_TRUE(w.step_until(60, [&] { return w.p->my_animation == game::anim_crouch; }));
    EXPECT_EQ(w.p->x, x + 20);
    EXPECT_EQ(w.p->y, y - 45);
    EXPECT_FALSE(w.p->grab);
    EXPECT_EQ(w.p->my_state, game::player_idle);
    w.let_go(hero_world::up);
    w.step();
    EXPECT_EQ(w.p->my_state, game::player_idle);
    ASSERT_TRUE(w.step_until(30, [&] { return w.p->grounded && w.p->v_speed == 0; }));
    EXPECT_TRUE(hero_world::stands_on(*w.p, ledge_top)) << hero_world::feet(*w.p);
}

TEST(Ledges, DownLetsGoAndNoGrabFor30Steps) {
    ledge_world w;
    ASSERT_TRUE(w.step_until(60, [&] { return w.p->my_animation == game::anim_ledge_hang; }));
    w.step(15);
    w.tap(hero_world::down);
    w.step();
    EXPECT_FALSE(w.p->grab);
    EXPECT_EQ(w.p->steps_till_grab, 29);
    ASSERT_TRUE(w.step_until(120, [&] { return w.p->grounded; }));
    EXPECT_TRUE(hero_world::stands_on(*w.p, floor_top)) << hero_world::feet(*w.p);
}

// A face that rises above his head is a wall, not a ledge.
TEST(Walls, WithoutTheAbilityAWallGrabLetsGoAtOnce) {
    ledge_world w(0);
    bool grabbed = false;
    for (int k = 0; k < 80 && !w.p->grounded; ++k) {
        w.step();
        EXPECT_NE(w.p->my_animation, game::anim_wall_slide);
        EXPECT_NE(w.p->my_animation, game::anim_ledge_hang);
        grabbed = grabbed || w.p->grab;
    }
    EXPECT_FALSE(grabbed);   // each grab is let go in the frame that made it
    EXPECT_TRUE(w.p->grounded);
}

TEST(Walls, WithTheAbilityTheHeroSlidesDownOnePixelAStep) {
    ledge_world w(0);
    w.p->have_wallslide = true;
    ASSERT_TRUE(w.step_until(60, [&] { return w.p->my_animation == game::anim_wall_slide; }));
    w.step();
    const double y = w.p->y;
    w.step(5);
    EXPECT_EQ(w.p->y, y + 5);
    EXPECT_EQ(w.p->jump_assist, 7);
    EXPECT_TRUE(w.p->can_jump);
}

class NoSlide : public ::testing::TestWithParam<bool game::game_state::*> {};

TEST_P(NoSlide, WallGrabLetsGoInEveryFrameOfAFight) {
    ledge_world w(0);
    w.p->have_wallslide = true;
    game::global.*GetParam() = true;
    bool grabbed = false;
    for (int k = 0; k < 80 && !w.p->grounded; ++k) {
        w.step();
        EXPECT_NE(w.p->my_animation, game::anim_wall_slide);
        grabbed = grabbed || w.p->grab;
    }
    EXPECT_FALSE(grabbed);
    EXPECT_TRUE(w.p->grounded);
}

INSTANTIATE_TEST_SUITE_P(Fights, NoSlide, ::testing::Values(&game::game_state::boss, &game::game_state::mirror_fight));

}  // namespace
