// The stagger and the parried reel: their recovery frames, the knockback, the blur of the
// parry, the combo resets by kind and the mirror's slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"

namespace {

using draw_test::draw_world;

// Sets the stagger's three fields directly, so no blow has to be staged. Nothing moves until the
// next step(), which is why callers step the foe once first to settle it and then count calls from
// here.
void stagger(game::enemy& e, double knockback = 0) {
    e.hit = true;
    e.knockback = knockback;
    e.my_state = game::enemy_hit;
}

// The animation advances 0.25 a call. The test is strict: the call that finds 3 goes on, and the
// one that finds 3.25 recovers.
TEST(EnemyHit, SkeletonRecoversInTheFirstCallAboveThreeAndStandsStillMeanwhile) {
    draw_world w;
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    const double x = e->x;
    stagger(*e, 2);
    std::vector<double> seen;
    for (int k = 0; k < 40 && e->hit; ++k) {
        // Read before the step, so the last entry is the position the recovering call started from
        // and not the one it left behind.
        seen.push_back(e->image_index);
        w.step();
        EXPECT_EQ(e->h_speed, 0);
        // The knockback wears off by 0.5 a call, so 2 is used up after the fourth call (k is 3),
        // while h_speed and x never show it.
        if (k == 3) EXPECT_EQ(e->knockback, 0) << "four calls of half a pixel";
    }
    ASSERT_FALSE(e->hit);
    EXPECT_EQ(e->my_animation, 801);
    EXPECT_EQ(seen.back(), 3.25) << "the call that recovered";
    EXPECT_EQ(seen[seen.size() - 2], 3) << "no recovery at 3 itself";
    EXPECT_EQ(e->my_state, game::enemy_idle);
    EXPECT_TRUE(e->can_move && e->can_cancel && e->can_jump);
    EXPECT_EQ(e->x, x);
}

// The two values together tell apart a reset on entry (0, 0), a reset on recovery (1, 0) and none
// at all (1, 1).
struct combo_case {
    const char* name;
    game::enemy_kind kind;
    int during;   // combo_step after the first call
    int after;    // and after the recovery
};

class StaggerCombo : public ::testing::TestWithParam<combo_case> {};

TEST_P(StaggerCombo, ResetsByKind) {
    const combo_case& c = GetParam();
    draw_world w;
    auto* e = w.place_foe(c.kind);
    w.step();
    // Starts from a nonzero step, since a reset from 0 could not be seen.
    e->combo_step = 1;
    stagger(*e);
    w.step();
    EXPECT_EQ(e->combo_step, c.during);
    ASSERT_TRUE(w.step_until(60, [&] { return !e->hit; }));
    EXPECT_EQ(e->combo_step, c.after);
}

INSTANTIATE_TEST_SUITE_P(kinds, StaggerCombo,
                         ::testing::Values(combo_case{"gurmathen_from_the_first_call", game::kind_gurmathen, 0, 0},
                                           combo_case{"croc_at_the_recovery", game::kind_croc, 1, 0},
                                           combo_case{"stalker_keeps_it", game::kind_stalker, 1, 1}),
                         [](const ::testing::TestParamInfo<combo_case>& i) { return std::string(i.param.name); });

TEST(EnemyHit, PlungingHeroHoldsTheStaggeredFoesTimerAtItsMaximum) {
    draw_world w;
    auto* hero = w.place_hero(300);
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    // Starts at 0 so that the maximum found after one call must have been written by that call.
    e->steps_until_attack = 0;
    hero->my_state = game::player_plunge;
    stagger(*e);
    w.step();
    EXPECT_EQ(e->steps_until_attack, e->steps_until_attack_max);
}

TEST(EnemyHit, TransformingKingShowsWhateverHisChangeShows) {
    draw_world w;
    auto* e = w.place_foe(game::kind_king);
    e->phase = 1;
    w.step();
    e->transforming = true;
    // Set by hand after the first step: finding it unchanged ten calls later shows the stagger did
    // not put its own animation over it.
    e->my_animation = 884;
    stagger(*e);
    w.step(10);
    EXPECT_EQ(e->my_animation, 884);
    EXPECT_TRUE(e->hit);
}

// ---- parried ----

struct parry_world : draw_world {
    draw_test::pulse_camera* cam;
    parry_world() { cam = make<draw_test::pulse_camera>(0, 0, "Instances_Controllers"); }
    // Calls until the parry ends, with the calls in which the camera was pulsed.
    int run(game::enemy& e, std::vector<int>& blurred, std::vector<double>* speeds = nullptr) {
        // Call numbers in blurred count from 1, while speeds[0] holds the speed after call 1. A
        // call counts as blurred only if the threshold fell during it, so a rise is ignored. The
        // cap of 200 ends the loop if the parry never does, and the returned count then fails the
        // check for 81.
        e.parried = true;
        e.my_state = game::enemy_parried;
        int calls = 0;
        while (e.parried && calls < 200) {
            const double before = cam->bloom_threshold;
            w_step();
            ++calls;
            if (cam->bloom_threshold < before) {
                EXPECT_NEAR(before - cam->bloom_threshold, 0.05, 1e-9);
                blurred.push_back(calls);
            }
            if (speeds) speeds->push_back(e.h_speed);
        }
        return calls;
    }
    void w_step() { step(); }
};

TEST(EnemyParried, LastsEightyOneCallsBlursInCallsTwoToTenAndLeavesTheFlagsDown) {
    parry_world w;
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    std::vector<int> blurred;
    std::vector<double> speeds;
    EXPECT_EQ(w.run(*e, blurred, &speeds), 81);
    EXPECT_EQ(blurred, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(e->my_animation, 1048);
    for (double s : speeds) EXPECT_EQ(s, 0) << "no knockback, no drift";
    EXPECT_EQ(e->my_state, game::enemy_idle);
    EXPECT_EQ(e->parried_duration, 0);
    // One more call after the parry, already idle, still leaves both flags false, unlike the
    // recovery from a stagger, which raises them.
    w.step();
    EXPECT_FALSE(e->can_move);
    EXPECT_FALSE(e->can_cancel);
}

TEST(EnemyParried, BlowDuringTheParryPushesTheFoeAwayForFourFrames) {
    parry_world w;
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    // In a parry the knockback does reach h_speed: it starts at -2 and loses 0.5 a call, for 5
    // pixels to the left in all.
    e->knockback = -2;
    std::vector<int> blurred;
    std::vector<double> speeds;
    w.run(*e, blurred, &speeds);
    // Has to stop the test when short, because the next line reads five elements from the start.
    ASSERT_GE(speeds.size(), 5u);
    EXPECT_EQ(std::vector<double>(speeds.begin(), speeds.begin() + 5), (std::vector<double>{-2, -1.5, -1, -0.5, 0}));
    EXPECT_EQ(e->poise, 0);
}

TEST(EnemyParried, KindWithoutAParriedAnimationKeepsItsOwn) {
    parry_world w;
    auto* e = w.place_foe(game::kind_mage_blue);
    w.step();
    // Taken after the settling step, so it is the foe's own animation. The parry still lasts 81
    // calls, so its length does not depend on having a parried animation.
    const int shown = e->my_animation;
    std::vector<int> blurred;
    EXPECT_EQ(w.run(*e, blurred), 81);
    EXPECT_EQ(e->my_animation, shown);
}

// ---- the mirror's slide ----

class MirrorSlide : public ::testing::TestWithParam<double> {};

TEST_P(MirrorSlide, StartsWhenItRecoversCloserThanEighty) {
    const double gap = GetParam();
    draw_world w;
    auto* hero = w.place_hero(300);
    auto* e = w.place_foe(game::kind_mirror, 500);
    w.step();
    stagger(*e);
    w.step();   // enters its hit animation, and with it its box
    // The hero stands to the left, so adding the surplus distance brings him closer: from 180 away
    // with a gap of 79 he moves 101 to the right. This waits for the hit animation because the
    // distance depends on the box that comes with it.
    hero->x += engine::distance_to_object<game::player_record>(*e) - gap;
    ASSERT_DOUBLE_EQ(engine::distance_to_object<game::player_record>(*e), gap);
    // A value that is neither 0 nor a likely default: at 79 the slide clears it, and at 80 it must
    // come through the stagger untouched.
    e->steps_until_attack = 25;
    ASSERT_TRUE(w.step_until(60, [&] { return !e->hit; }));
    EXPECT_EQ(e->attack, gap < 80);
    EXPECT_EQ(e->steps_until_attack, gap < 80 ? 0 : 25);
    if (gap < 80) EXPECT_EQ(e->pattern, 2);
}

INSTANTIATE_TEST_SUITE_P(gaps, MirrorSlide, ::testing::Values(79.0, 80.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                             // The cast gives "gap_79"; the plain double would print a decimal
                             // point, which a test name may not hold.
                             return "gap_" + std::to_string(static_cast<int>(i.param));
                         });

}  // namespace
