// The heavy melee kinds: the ogre's feint played backward, the minotaur's sounds that start
// over a voice still playing, the satyr's paired hitboxes and its range-gated third blow, and
// the held roll catches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "attack_fixture.hpp"
#include "engine/audio.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;

// Pattern 1 is followed through `combo_step`: 0 is the wind-up played forward, 1 the same
// animation run backward, 2 the quick blow. The callback samples the state after each frame, so
// every expected position already includes that frame's half step.
TEST(OgreAttack, FeintRunsTheWindUpBackFromFiveThenStrikesWithTheQuickBlowFromSix) {
    attack_world w(game::kind_ogre);
    w.start(1);
    blows_of<game::hitbox_skeleton> blows;
    // -1 lies outside the positions played, so it cannot pass for a backward reading if that phase
    // never runs.
    double highest_forward = 0, last_backward = -1;
    int backward_frames = 0;
    bool first_backward = true, first_blow_frame = true;
    w.run([&] {
        blows.collect(w);
        const double at = w.e->image_index;
        if (w.e->combo_step == 0) highest_forward = std::max(highest_forward, at);
        if (w.e->combo_step == 1) {
            EXPECT_EQ(w.e->my_animation, 1506);
            EXPECT_EQ(w.e->image_speed, -1);
            // The first backward sample has no earlier one to compare with, so it is checked
            // against a fixed value; each later one must be exactly half a frame lower.
            if (first_backward) EXPECT_EQ(at, 4.5) << "pulled back to 5, then one step backward";
            else EXPECT_EQ(at, last_backward - 0.5);
            first_backward = false;
            last_backward = at;
            ++backward_frames;
        }
        if (w.e->combo_step == 2 && first_blow_frame) {
            first_blow_frame = false;
            EXPECT_EQ(w.e->my_animation, 383);
            EXPECT_EQ(at, 6.5) << "entered at 6 in the call that saw the position below 1";
            EXPECT_EQ(w.e->image_speed, 1);
        }
    });
    EXPECT_EQ(highest_forward, 5.5);
    EXPECT_EQ(last_backward, 0.5);
    // From 4.5 down to 0.5 in steps of 0.5 gives (4.5 - 0.5) / 0.5 + 1 = 9 samples.
    EXPECT_EQ(backward_frames, 9);
    // Running backward keeps animation 1506, so three phases leave just two entries here.
    EXPECT_EQ(w.animations, (std::vector<int>{1506, 383}));
    ASSERT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(blows.made[0].x, w.e->x - 40) << "turned to the hero on its left";
    EXPECT_EQ(w.e->combo_step, 0);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

TEST(OgreAttack, RollCatchSwingsOnceAndLeavesPatternZero) {
    attack_world w(game::kind_ogre);
    // Pattern 3 without the catch opens with 383, as the chain test below shows, so a lone 1506
    // proves that the catch replaced the pattern instead of preceding it.
    w.start(3, true);
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(w.animations, (std::vector<int>{1506}));
    EXPECT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(w.e->pattern, 0);
    EXPECT_FALSE(w.e->roll_catch);
}

TEST(OgreAttack, ThreeBlowChainEndsWithTheFlatAirBlowEightyAhead) {
    attack_world w(game::kind_ogre);
    w.start(3);
    blows_of<game::hitbox_skeleton> melee;
    blows_of<game::hitbox_enemy_air_flat> air;
    // Both collectors must run in each frame, because the chain mixes two hitbox classes: two
    // melee blows, then one air blow at twice the 40 px reach of the feint's strike.
    w.run([&] {
        melee.collect(w);
        air.collect(w);
    });
    EXPECT_EQ(w.animations, (std::vector<int>{383, 1506, 747}));
    EXPECT_EQ(melee.made.size(), 2u);
    ASSERT_EQ(air.made.size(), 1u);
    EXPECT_EQ(air.made[0].x, w.e->x - 80);
}

// The distinct voices of one sound the attack started.
struct voices_of {
    // A voice lasts over many frames, so the set of ids counts each start once. `most_at_once`
    // answers a different question: two starts one after the other give two ids but a peak of 1,
    // and only an overlap raises the peak to 2.
    int sound;
    std::set<std::int64_t> ids;
    int most_at_once = 0;
    // Call it once per frame: a voice that begins and ends between two calls goes unseen.
    void collect() {
        int now = 0;
        for (const auto& v : engine::audio().voices())
            if (v.sound == sound) {
                ids.insert(v.id);
                ++now;
            }
        most_at_once = std::max(most_at_once, now);
    }
};

TEST(MinotaurAttack, ChainCryAndSecondSwingSoundStartOverVoicesStillPlaying) {
    attack_world w(game::kind_minotaur);
    const engine::sound_id cry = engine::sounds().find("minotaur_cry_2");
    ASSERT_NE(cry, engine::no_sound);
    // The cry is started by hand before the attack so that the entry's own cry has something to
    // overlap. That voice is counted too, which is why the expected peak is 2 for a single cry
    // from the attack.
    engine::audio_play_sound(cry, 8, false);
    voices_of cries{cry}, swings{104};
    w.start(3);
    w.run([&] {
        cries.collect();
        swings.collect();
    });
    EXPECT_EQ(w.animations, (std::vector<int>{790, 429}));
    EXPECT_EQ(cries.most_at_once, 2) << "the entry's cry over the one already playing";
    EXPECT_EQ(swings.ids.size(), 2u) << "(5.5-6.5) once, then =6 once";
    EXPECT_EQ(swings.most_at_once, 2) << "the =6 swing starts while the first still plays";
}

struct satyr_case {
    const char* name;
    double gap;
    std::vector<int> blows;   // the animations played
};

class SatyrChain : public ::testing::TestWithParam<satyr_case> {};

// Each blow makes one skeleton and one cultist hitbox, so the length of `blows` is also the
// expected count of each class, and entry k of both lists belongs to the same blow.
TEST_P(SatyrChain, ThirdBlowOnlyWithinReach) {
    const satyr_case& c = GetParam();
    attack_world w(game::kind_satyr);
    w.hero_at_gap(c.gap);
    w.start(3);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
    });
    EXPECT_EQ(w.animations, c.blows);
    // The sizes are asserted, not just expected, because the loop below indexes both lists by the
    // number of blows.
    ASSERT_EQ(skeleton.made.size(), c.blows.size());
    ASSERT_EQ(cultist.made.size(), c.blows.size());
    for (std::size_t k = 0; k < c.blows.size(); ++k) {
        EXPECT_EQ(skeleton.made[k].frame, cultist.made[k].frame) << "both hitboxes of a blow in one frame";
        // 1316 is the high blow: its skeleton box sits on the satyr's own x, 45 px up, and its
        // cultist box 50 px ahead. The 1544 blows put them 40 and 60 px ahead. Ahead means a
        // smaller x, as the hero is on the left.
        const bool high = c.blows[k] == 1316;
        EXPECT_EQ(skeleton.made[k].x, high ? w.e->x : w.e->x - 40);
        EXPECT_EQ(skeleton.made[k].y, high ? w.e->y - 45 : w.e->y);
        EXPECT_EQ(cultist.made[k].x, w.e->x - (high ? 50 : 60));
    }
    EXPECT_EQ(w.e->combo_step, 0);
}

// The two gaps bracket the limit: 50 still brings the closing 1544, and 51 drops it while the
// first two blows stay.
INSTANTIATE_TEST_SUITE_P(
    reach, SatyrChain,
    ::testing::Values(satyr_case{"at_50_three_blows", 50, {1544, 1316, 1544}},
                      satyr_case{"at_51_two_blows", 51, {1544, 1316}}),
    [](const ::testing::TestParamInfo<satyr_case>& i) { return std::string(i.param.name); });

// A held roll catch is played instead of whatever pattern is chosen, and only its end clears it.
struct catch_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;     // one whose first animation is not the catch's
    int animation;
};

class HeldRollCatch : public ::testing::TestWithParam<catch_case> {};

TEST_P(HeldRollCatch, PlaysItsOwnBlowFacingTheHeroAndItsEndClearsTheFlag) {
    const catch_case& c = GetParam();
    attack_world w(c.kind);
    w.start(c.pattern, true);
    // One frame is played alone so that the facing is read right after the entry; `run` then
    // carries the same attack to its end.
    w.frame();
    EXPECT_EQ(w.e->my_direction, "left") << "faced the hero in the entering call";
    w.run();
    EXPECT_EQ(w.animations, (std::vector<int>{c.animation}));
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

// The satyr uses pattern 1 because its pattern 3 opens with 1544, the same animation as its catch,
// and would not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    kinds, HeldRollCatch,
    ::testing::Values(catch_case{"ogre", game::kind_ogre, 3, 1506}, catch_case{"satyr", game::kind_satyr, 1, 1544},
                      catch_case{"beatler", game::kind_beatler, 1, 622}),
    [](const ::testing::TestParamInfo<catch_case>& i) { return std::string(i.param.name); });

}  // namespace
