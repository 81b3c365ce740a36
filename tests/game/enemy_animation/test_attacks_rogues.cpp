// The rogues' blink, throws and roll catch, and the stalker's combo and unseen follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/world/terrain/walls.hpp"

namespace {

using draw_test::draw_world;

// A foe of the kind at (500, 400) facing right, and the hero on the ground at `hero_x`.
struct rogue_room : draw_world {
    game::enemy* e;
    // The facing is set after the step, so that nothing the step does to it can remain. With the
    // hero at 400 the foe starts turned away, which makes a later turn to "left" visible.
    explicit rogue_room(game::enemy_kind kind, double hero_x = 400) {
        place_hero(hero_x);
        e = place_foe(kind, 500);
        step();
        e->my_direction = "right";
    }
    // Steps until a call has seen the position `p` (or the attack ends): the next call sees
    // the position above it.
    void run_past(double p) {
        while (foe->attack && !(foe->image_index > p)) step();
    }
};

// ---- rogues ----

struct blink_case {
    const char* name;
    // The first two describe the room before the attack. The third makes the hero jump and move
    // away once the rogue has had its first chance to land.
    bool grounded, low_ceiling, leaves_after_first_try;
    bool lands;
};
void PrintTo(const blink_case& c, std::ostream* os) { *os << c.name; }

class RogueBlink : public ::testing::TestWithParam<blink_case> {};

TEST_P(RogueBlink, LandsOnAGroundedHeroWithHeadroomAndElseStrikesWhereItStands) {
    const blink_case& c = GetParam();
    rogue_room w(game::kind_rogue_red, 300);
    // Kept because the hero may move 50 px later on: the rogue must be found where he stood at the
    // first try, not where he went.
    const double hero_x = w.hero->x;
    w.hero->grounded = c.grounded;
    // The wall's top is 40 px above the hero's head, leaving too little headroom for the rogue to
    // land although the hero is grounded.
    if (c.low_ceiling) w.make<game::wall>(hero_x - 16, w.hero->bbox_top() - 40, "Instances_Walls");
    w.start_attack(2);
    w.run_past(2.5);
    EXPECT_EQ(w.e->iframes, 100);
    if (c.leaves_after_first_try) {
        w.run_past(10.25);   // the first call inside (10-13), at 10.25, has run
        w.hero->grounded = false;
        w.hero->x += 50;
    }
    // Stops at the first blow, within 100 steps at most. The assertion also protects the pointer
    // to the blow that is read below.
    ASSERT_TRUE(w.step_until(100, [] { return engine::instance_exists<game::hitbox_skeleton>(); }));
    // It lands standing where he stands: its box's bottom at his feet.
    const double feet_below_origin = w.e->bbox_bottom() - w.e->y;
    // y is the origin and not the feet, so the hero's bottom less the rogue's own feet offset
    // gives the y it should land at. Without a landing it must still be at its starting point,
    // (500, 400).
    const double x = c.lands ? hero_x : 500, y = c.lands ? w.hero->bbox_bottom() - feet_below_origin : 400;
    const auto* blow = engine::instance_find<game::hitbox_skeleton>();
    EXPECT_EQ(blow->x, x);
    EXPECT_EQ(blow->y, y);
    EXPECT_EQ(blow->my_parent.id, w.e->id());
    // Running on to the end shows that the rogue stays where it struck and does not return to its
    // starting place.
    w.run_attack();
    EXPECT_EQ(w.e->x, x);
    EXPECT_EQ(w.e->y, y);
    EXPECT_EQ(w.e->iframes, 0) << "cleared at the end";
}

// The last row separates a single landing from continued following: the hero is airborne and 50 px
// away after the first try, yet the blow is still expected at his old place.
INSTANTIATE_TEST_SUITE_P(
    rogue, RogueBlink,
    ::testing::Values(blink_case{"grounded_hero", true, false, false, true},
                      blink_case{"hero_airborne_for_the_whole_window", false, false, false, false},
                      blink_case{"hero_under_a_low_ceiling", true, true, false, false},
                      blink_case{"hero_jumps_after_the_first_try", true, false, true, true}),
    [](const ::testing::TestParamInfo<blink_case>& i) { return std::string(i.param.name); });

struct throw_case {
    const char* name;
    double hero_x;
    // The direction in degrees, 0 for right and 180 for left.
    int shur_dir;
};
void PrintTo(const throw_case& c, std::ostream* os) { *os << c.name; }

class RogueLevelThrow : public ::testing::TestWithParam<throw_case> {};

TEST_P(RogueLevelThrow, TheStarFliesTheWayTheRogueFacesAtTheThrow) {
    const throw_case& c = GetParam();
    rogue_room w(game::kind_rogue_purple, c.hero_x);
    w.hero_out_of_harm();   // the star flies on past him, so the count at the end is of stars thrown
    w.start_attack(4);
    ASSERT_TRUE(w.step_until(80, [] { return engine::instance_exists<game::effect_shuriken_h>(); }));
    auto* star = engine::instance_find<game::effect_shuriken_h>();
    // Turns the direction into a sign, so the same expressions serve both sides.
    const double s = c.shur_dir == 0 ? 1 : -1;
    EXPECT_EQ(star->shur_dir, c.shur_dir);
    // The star starts 15 px behind the rogue: at 515 when it faces left and at 485 when it faces
    // right. It then flies forward past it, 6 px per step.
    EXPECT_EQ(star->x, 500 - 15 * s);
    EXPECT_EQ(star->y, 390);
    EXPECT_EQ(star->layer, w.e->layer);
    EXPECT_EQ(star->my_parent.id, w.e->id());
    const double at = star->x;
    w.step();
    EXPECT_EQ(star->x - at, 6 * s);
    w.run_attack();
    EXPECT_EQ(engine::instance_number<game::effect_shuriken_h>(), 1) << "=4 lands once";
}

// The rogue starts out facing right, so the row with the hero at 400 also needs it to turn before
// the throw.
INSTANTIATE_TEST_SUITE_P(rogue, RogueLevelThrow,
                         ::testing::Values(throw_case{"facing_left", 400, 180}, throw_case{"facing_right", 600, 0}),
                         [](const ::testing::TestParamInfo<throw_case>& i) { return std::string(i.param.name); });

TEST(RogueRollCatch, TheCatchCallOnlyTurnsAndForcesTheThrowWhichThenStartsFromItsFirstFrame) {
    rogue_room w(game::kind_rogue_red);
    w.hero_out_of_harm();   // the star flies on past him, so the count at the end is of stars thrown
    const int idle = w.e->my_animation;
    // Asks for pattern 1, so that finding pattern 4 after one step can only come from the roll
    // catch.
    w.start_attack(1, 0, true);
    w.step();
    EXPECT_EQ(w.e->my_animation, idle);
    EXPECT_EQ(w.e->pattern, 4);
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_FALSE(w.e->roll_catch);
    w.step();
    EXPECT_EQ(w.e->my_animation, 268);
    // One quarter past 0: the throw begins on the second step and skips none of its frames.
    EXPECT_EQ(w.e->image_index, 0.25);
    w.run_attack();
    EXPECT_EQ(engine::instance_number<game::effect_shuriken_h>(), 1);
}

TEST(RogueThrowUp, TheRedRogueThrowsItsStarUpFromBehindItself) {
    rogue_room w(game::kind_rogue_red);
    w.start_attack(3);
    ASSERT_TRUE(w.step_until(80, [] { return engine::instance_exists<game::effect_shuriken_v>(); }));
    const auto* star = engine::instance_find<game::effect_shuriken_v>();
    // The offset is measured along the facing, so -4 for a rogue turned left means 4 px to the
    // right, 500 + 4 = 504. The y is 32 above its origin, 400 - 32 = 368.
    EXPECT_EQ(star->x, 504) << "ahead -4 of a rogue turned left";
    EXPECT_EQ(star->y, 368);
    EXPECT_EQ(star->my_parent.id, w.e->id());
}

// The ice spear's class comes with the timed spells; until they are linked in, the throw
// makes nothing and reports the missing class.
TEST(RogueThrowUp, ThePurpleRogueRaisesAnIceSpearUnderTheHero) {
    rogue_room w(game::kind_rogue_purple);
    w.start_attack(3);
    w.run_attack();
    // The base pointer is enough here, as only position and layer are read. Pattern 3 is the same
    // number that makes the red rogue throw its star upward, so the colour decides between the
    // two.
    const engine::instance* spear = engine::instance_find<game::effect_ice_spear>();
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->x, w.hero->x);
    EXPECT_EQ(spear->y, w.hero->bbox_bottom());
    EXPECT_EQ(spear->layer, w.e->layer);
}

// ---- stalker ----

struct combo_case {
    const char* name;
    int pattern, combo_step;
    bool roll_catch;
    // The animations expected in order, with a run of frames in the same animation counted once.
    std::vector<int> played;
};
void PrintTo(const combo_case& c, std::ostream* os) { *os << c.name; }

class StalkerCombo : public ::testing::TestWithParam<combo_case> {};

TEST_P(StalkerCombo, PlaysItsStagesFromTheOneReachedAndEndsAtStageZero) {
    const combo_case& c = GetParam();
    rogue_room w(game::kind_stalker);
    w.start_attack(c.pattern, c.combo_step, c.roll_catch);
    std::vector<int> played;
    // The step that ends the attack is recorded as well, so the expected lists also require that
    // ending it does not switch to another animation.
    while (w.e->attack) {
        w.step();
        if (played.empty() || played.back() != w.e->my_animation) {
            played.push_back(w.e->my_animation);
            // Reached only when the animation changes, which is its first frame: entering at 5 and
            // moving on by a quarter gives 5.25.
            if (c.roll_catch) EXPECT_EQ(w.e->image_index, 5.25) << "the catch starts at 5";
        }
    }
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(w.e->combo_step, 0);
    EXPECT_FALSE(w.e->roll_catch);
}

// Stage 3 does not exist in pattern 2, so that row must play the same two blows as a start from 0.
// In the last row both the pattern and the stage are ignored, and 190, the closing blow of pattern
// 1, plays alone.
INSTANTIATE_TEST_SUITE_P(
    stalker, StalkerCombo,
    ::testing::Values(combo_case{"three_blows_skip_stage_two", 1, 0, false, {523, 1212, 190}},
                      combo_case{"three_blows_resumed_at_the_cut", 1, 1, false, {1212, 190}},
                      combo_case{"two_blows", 2, 0, false, {1169, 523}},
                      combo_case{"two_blows_after_a_stage_they_lack_start_over", 2, 3, false, {1169, 523}},
                      combo_case{"roll_catch_whatever_the_pattern", 2, 1, true, {190}}),
    [](const ::testing::TestParamInfo<combo_case>& i) { return std::string(i.param.name); });

struct vanish_case {
    const char* name;
    bool grounded;
};
void PrintTo(const vanish_case& c, std::ostream* os) { *os << c.name; }

class StalkerVanish : public ::testing::TestWithParam<vanish_case> {};

TEST_P(StalkerVanish, UnseenBelowElevenItFollowsAGroundedHeroAndReappearsInSmoke) {
    const vanish_case& c = GetParam();
    rogue_room w(game::kind_stalker);
    w.hero->grounded = c.grounded;
    // Taken before the attack, because the stalker's own box moves with it when it follows the
    // hero, while the first smoke belongs to the old place.
    const double bottom = w.e->bbox_bottom();
    w.start_attack(3);
    w.step();
    ASSERT_EQ(w.e->my_animation, 1423);
    EXPECT_EQ(engine::instance_number<game::effect_poof_0>(), 1);
    // The pair of poofs is placed evenly about the stalker, 24 px to each side of 500.
    EXPECT_EQ(engine::instance_find<game::effect_poof_0>()->x, 476);
    EXPECT_EQ(engine::instance_find<game::effect_poof_1>()->x, 524);
    EXPECT_EQ(engine::instance_find<game::effect_poof_1>()->y, bottom);
    w.run_past(5);
    // He moves after the stalker has gone from sight, so reaching 350 shows that it follows him
    // while hidden and did not just pick a spot at the start.
    w.hero->x = 350;
    // The last pass sees 10.75 and leaves 11, so the calls checked here are all below 11. Finding
    // 30 after each of them means that iframes is renewed every frame and does not run down.
    while (w.e->image_index < 11) {
        w.step();
        EXPECT_EQ(w.e->image_alpha, 0);
        EXPECT_EQ(w.e->iframes, 30);
    }
    w.run_past(12);
    EXPECT_EQ(w.e->image_alpha, 1);
    // An airborne hero is not followed, so the stalker reappears at its starting x of 500.
    const double x = c.grounded ? 350 : 500;
    EXPECT_EQ(w.e->x, x);
    if (c.grounded) EXPECT_EQ(w.e->bbox_bottom(), w.hero->bbox_bottom()) << "it stands where he stands";
    // One pair where it vanished, one on each of 11, 11.25, 11.5 and 11.75 where it shows.
    EXPECT_EQ(engine::instance_number<game::effect_poof_0>(), 5);
    EXPECT_EQ(engine::instance_number<game::effect_poof_1>(), 5);
    ASSERT_EQ(engine::instance_number<game::effect_stalkerspawn>(), 1);
    EXPECT_EQ(engine::instance_find<game::effect_stalkerspawn>()->x, x);
    // The reappearance leads into a blow within 60 steps, and the attack must still be running
    // when it lands.
    ASSERT_TRUE(w.step_until(60, [] { return engine::instance_exists<game::hitbox_skeleton>(); }));
    EXPECT_TRUE(w.e->attack);
}

INSTANTIATE_TEST_SUITE_P(stalker, StalkerVanish,
                         ::testing::Values(vanish_case{"grounded_hero", true}, vanish_case{"airborne_hero", false}),
                         [](const ::testing::TestParamInfo<vanish_case>& i) { return std::string(i.param.name); });

TEST(StalkerVanish, APauseShowsItAndTheNextFrameHidesItAgain) {
    rogue_room w(game::kind_stalker);
    w.start_attack(3);
    // Position 5 is well below 11, so the stalker turning visible in the next step can be due to
    // the pause alone.
    w.run_past(5);
    ASSERT_EQ(w.e->image_alpha, 0);
    game::global.game_paused = true;
    w.step();
    EXPECT_EQ(w.e->image_alpha, 1);
    game::global.game_paused = false;
    // Hiding is applied again in each running frame and not once on entry, otherwise the alpha of
    // 1 left by the pause would stay.
    w.step();
    EXPECT_EQ(w.e->image_alpha, 0);
}

}  // namespace
