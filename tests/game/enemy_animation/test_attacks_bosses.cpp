// Gurmathen, Durz-Gak and the Soul Reaper: the lunges that step before their blow and stop
// short of walls, the dodge, the one set of hands, the pairs that give way to the leap, the
// charge that runs until a wall, and the spells cast from one frame.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/audio.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/world/terrain/collision.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using attack_test::playing;
using attack_test::wall_at;

// ---- Gurmathen ----

struct lunge_case {
    const char* name;
    int pattern;
    // With 30, the steps land at 470, 440 and 410, and their blows at 440, 410 and 380, 30 px
    // further on than the boss.
    double step;               // px per frame of the (6-7) window
    bool skips_recovery;       // frames 8 to 13
    // Two entries mean that a swing comes before the lunge, and the test reads the length of this
    // list to expect that swing's blow too.
    std::vector<int> animations;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump raw bytes. It has to stay in the namespace of the type it prints.
void PrintTo(const lunge_case& c, std::ostream* os) { *os << c.name; }

class GurmathenLunge : public ::testing::TestWithParam<lunge_case> {};

// The hero stands far on the left; the lunge steps on each of the window's three frames and
// makes its blow from where each step lands. A wall within the tested distance keeps it
// standing, and the blows come all the same.
TEST_P(GurmathenLunge, StepsBeforeEachBlowUnlessAWallIsNear) {
    const lunge_case& c = GetParam();
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open floor");
        attack_world w(game::kind_gurmathen);
        w.hero->x = 100;
        // Spans x 338 to 466, so its near edge stands 34 px left of the boss's x of 500.
        if (wall) wall_at(w, 338, 368, 128, 80);
        w.start(c.pattern);
        blows_of<game::hitbox_skeleton> blows;
        bool saw_recovery = false;
        w.run([&] {
            blows.collect(w);
            const double p = w.e->image_index - 0.25;   // as the draw saw it, before the advance
            // Both bounds are exclusive, so a lunge that lands exactly on 8 or 13 when it skips
            // ahead does not count as showing its recovery.
            if (w.e->my_animation == 993 && p > 8 && p < 13) saw_recovery = true;
        });
        EXPECT_EQ(w.animations, c.animations);
        // The swing that opens a two-part chain leaves one blow at 470, before the boss has moved.
        // It takes index 0 and shifts the lunge's three blows to indexes 1 to 3.
        const std::size_t opening = c.animations.size() == 2 ? 1 : 0;
        ASSERT_EQ(blows.made.size(), opening + 3);
        if (opening) EXPECT_EQ(blows.made[0].x, 500 - 30);
        for (int k = 1; k <= 3; ++k) {
            const double at = wall ? 500 : 500 - k * c.step;
            EXPECT_EQ(blows.made[opening + k - 1].x, at - 30) << "blow " << k;
        }
        EXPECT_EQ(w.e->x, wall ? 500 : 500 - 3 * c.step);
        EXPECT_EQ(saw_recovery, !c.skips_recovery);
        EXPECT_EQ(w.e->combo_step, 0);
        EXPECT_EQ(w.e->my_state, game::enemy_idle);
    }
}

// The names become the last part of the test names, so they must differ within the suite and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(patterns, GurmathenLunge,
                         ::testing::Values(lunge_case{"lunging_swing", 2, 30, true, {993}},
                                           lunge_case{"swing_then_lunge", 4, 20, true, {109, 993}},
                                           lunge_case{"swing_then_long_lunge", 5, 40, false, {109, 993}},
                                           lunge_case{"long_lunge", 6, 40, false, {993}}),
                         [](const ::testing::TestParamInfo<lunge_case>& i) { return std::string(i.param.name); });

// The caught roll costs a frame in which the asked pattern 6 is swapped for 1, the flag is cleared
// and the boss turns to the hero, while the idle animation still shows. The swing is entered on
// the next call, which is why the idle animation heads the list.
TEST(GurmathenAttack, RollCatchTakesOneFrameThenTheShortSwingPlaysFromItsStart) {
    attack_world w(game::kind_gurmathen);
    const int idle = w.e->my_animation;
    w.start(6, true);
    w.frame();
    EXPECT_EQ(w.e->pattern, 1);
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_animation, idle);
    EXPECT_EQ(w.e->my_direction, "left");
    blows_of<game::hitbox_skeleton> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(w.animations, (std::vector<int>{idle, 109}));
    ASSERT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(blows.made[0].x, 500 - 30);
}

TEST(GurmathenAttack, DodgeRunsToItsDrawnSideFromTheFrameAfterItsEntryAndStrikesNothing) {
    std::set<std::string> sides;
    // The seeds are fixed at 2 to 9, so the eight draws repeat from run to run and the check for
    // both sides at the end does not hang on luck. A change in how many random numbers are drawn
    // before the side is chosen can upset it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        attack_world w(game::kind_gurmathen);
        engine::random_set_seed(attempt + 2);
        // Cleared so that the 60 read after the first call can only come from the dodge's entry.
        w.e->iframes = 0;
        w.start(3);
        w.frame();
        EXPECT_EQ(w.e->my_animation, 810);
        EXPECT_EQ(w.e->h_speed, 0) << "the entry leaves the speed at 0";
        EXPECT_EQ(w.e->iframes, 60);
        sides.insert(w.e->dodge_dir);
        const double run = w.e->dodge_dir == "right" ? 5 : -5;
        w.run([&] {
            // The call that ends the attack is left out, since the run's speed is not expected to
            // outlast the dodge.
            if (w.e->attack) EXPECT_EQ(w.e->h_speed, run);
        });
        EXPECT_EQ(w.e->my_state, game::enemy_idle);
        EXPECT_FALSE(engine::instance_exists<game::hitbox_enemy_melee>());
    }
    EXPECT_EQ(sides, (std::set<std::string>{"left", "right"}));
}

TEST(GurmathenAttack, HandsRiseUnderTheHeroOnTheBossGroundLineOnlyWhileNoneAreOut) {
    attack_world w(game::kind_gurmathen);
    w.hero->x = 300;
    // Keeps the hero well above the boss's ground line, so that hands placed by the hero's height
    // would fail the check on y.
    w.hero->y = 200;
    w.start(7);
    w.run();
    ASSERT_EQ(engine::instance_number<game::effect_hands>(), 1);
    const auto* hands = engine::instance_find<game::effect_hands>();
    EXPECT_EQ(hands->x, 300);
    EXPECT_EQ(hands->y, w.e->bbox_bottom()) << "the boss's feet, not the hero's";
    EXPECT_EQ(hands->my_parent.id, w.e->id());
    EXPECT_TRUE(playing("skeleton_cry"));
    EXPECT_EQ(w.e->my_state, game::enemy_idle);

}

TEST(GurmathenAttack, HandsStillOutMeanNoCastAndNoCryButTheCastPlaysOut) {
    attack_world w(game::kind_gurmathen);
    auto* out = w.make<game::effect_hands>(50, 50, "Instances_Effects");
    w.start(7);
    const int frames = w.run([&] { out->image_index = 0; });   // held before its blow
    EXPECT_EQ(engine::instance_number<game::effect_hands>(), 1);
    EXPECT_TRUE(engine::instance_exists<game::effect_hands>());
    // A count of one would also hold if the old set had gone and a new one had taken its place;
    // the id rules that out.
    EXPECT_EQ(engine::instance_find<game::effect_hands>()->id(), out->id());
    EXPECT_FALSE(playing("skeleton_cry"));
    // At a quarter of an animation frame a call, 32 calls reach frame 8, so a cast cut off when it
    // finds the hands out would fall short of this.
    EXPECT_GT(frames, 8 / 0.25) << "the cast still plays out";
}

// ---- Durz-Gak ----

struct pair_case {
    const char* name;
    int pattern;
    bool hero_away;
    std::vector<int> animations;
    int skeleton_blows, cultist_blows;
};
void PrintTo(const pair_case& c, std::ostream* os) { *os << c.name; }

class DurzPair : public ::testing::TestWithParam<pair_case> {};

// After the first blow the hero within reach takes the second; one who got away meets the
// leap, whose 2 px steps bring the boss on and whose slam cannot be guarded.
TEST_P(DurzPair, SecondBlowWithinReachElseTheLeap) {
    const pair_case& c = GetParam();
    attack_world w(game::kind_durz);
    w.hero_out_of_harm();
    w.e->my_range = 50;
    // With a reach of 50, a gap of 20 keeps the hero inside it and a gap of 200 puts him well
    // outside, so the choice after the first blow does not rest on a borderline distance.
    w.hero_at_gap(c.hero_away ? 200 : 20);
    w.start(c.pattern);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    blows_of<game::hitbox_v_unblockable> slam;
    double leap_from = 0;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
        slam.collect(w);
        // Holds the last x seen before the leap's animation shows, which is where the leap starts.
        // This relies on 812 still showing on the run's last call; another animation there would
        // overwrite the value with the final x.
        if (w.e->my_animation != 812) leap_from = w.e->x;
    });
    EXPECT_EQ(w.animations, c.animations);
    EXPECT_EQ(skeleton.made.size(), static_cast<std::size_t>(c.skeleton_blows));
    EXPECT_EQ(cultist.made.size(), static_cast<std::size_t>(c.cultist_blows));
    EXPECT_EQ(w.e->combo_step, 0);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
    if (!c.hero_away) {
        EXPECT_TRUE(slam.made.empty());
        return;
    }
    // Eleven steps fit an open window walked at half an animation frame a call: 2.5, 3 and so on
    // to 7.5. That brings the boss 22 px on.
    EXPECT_EQ(w.e->x, leap_from - 11 * 2) << "a step on each of (2-8)'s frames";
    ASSERT_EQ(slam.made.size(), 1u);
    EXPECT_EQ(slam.made[0].x, w.e->x) << "where the leap came to stand";
    EXPECT_EQ(engine::instance_number<game::effect_slam_small>(), 1);
    EXPECT_TRUE(playing("fle_stomp"));
}

// A repeat of the animation already showing adds no entry, so the near double blow lists 894 once
// yet leaves two cultist blows. The leap's slam is of a third class and is counted in neither
// column.
INSTANTIATE_TEST_SUITE_P(patterns, DurzPair,
                         ::testing::Values(pair_case{"double_blow_near", 3, false, {894}, 0, 2},
                                           pair_case{"double_blow_away", 3, true, {894, 812}, 0, 1},
                                           pair_case{"overhead_near", 5, false, {1254, 894}, 1, 1},
                                           pair_case{"overhead_away", 5, true, {1254, 812}, 1, 0}),
                         [](const ::testing::TestParamInfo<pair_case>& i) { return std::string(i.param.name); });

TEST(DurzAttack, RollCatchTakesOneFrameThenTheChargeEntersBracedAndCrying) {
    attack_world w(game::kind_durz);
    const int idle = w.e->my_animation;
    // Emptied so that the two calls can be told apart: the first, which swaps the pattern, must
    // leave it at 0, and the second, which enters the charge, must fill it.
    w.e->poise = 0;
    w.start(1, true);
    w.frame();
    EXPECT_EQ(w.e->pattern, 6);
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_animation, idle);
    EXPECT_EQ(w.e->poise, 0);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 1492);
    EXPECT_EQ(w.e->poise, w.e->poise_max);
    EXPECT_EQ(w.e->charge_steps, 40) << "the entry call winds nothing up";
    EXPECT_TRUE(playing(7));
}

struct charge_case {
    const char* name;
    double hero_x;
    double wall_right;   // the wall's right edge, left of the boss
    // Whether the stop hands over to pattern 3, with the attack still on, or ends the attack in
    // idle.
    bool double_blow_next;
};
void PrintTo(const charge_case& c, std::ostream* os) { *os << c.name; }

class DurzCharge : public ::testing::TestWithParam<charge_case> {};

// Forty frames of wind-up with a flourish every ten, then 4 px a frame with unblockable blows
// where it stands, until a wall 10 px ahead stops it.
TEST_P(DurzCharge, WindsUpRunsAndStopsAtAWall) {
    const charge_case& c = GetParam();
    attack_world w(game::kind_durz);
    w.hero_out_of_harm();
    w.hero->x = c.hero_x;
    wall_at(w, c.wall_right - 32, 368, 32, 80);
    w.start(6);
    w.frame();   // the entry
    ASSERT_EQ(w.e->my_animation, 1492);
    blows_of<game::effect_enemy_move> flourishes;
    // The counter drops by one a call, from 39 after the first to 0 after the fortieth, and the
    // boss must not move until it has run out.
    for (int k = 1; k <= 40; ++k) {
        w.frame();
        EXPECT_EQ(w.e->x, 500) << "still winding up";
        EXPECT_EQ(w.e->charge_steps, 40 - k);
        engine::for_each<game::effect_enemy_move>([&](game::effect_enemy_move& m) {
            EXPECT_EQ(m.modifier, 2);
            EXPECT_EQ(m.my_parent.id, w.e->id());
        });
        flourishes.collect(w);
    }
    ASSERT_EQ(flourishes.made.size(), 4u);
    // Measured from the first flourish, so the others must come 10, 20 and 30 frames after it; the
    // frame of the first is left open.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(flourishes.made[k].frame - flourishes.made[0].frame, 10 * long(k));
    std::vector<double> run;          // the boss's x after each frame of the run
    std::map<long, double> x_on;      // by frame
    blows_of<game::hitbox_v_unblockable> blows;
    // Stepped by hand because the stop may pass straight into the double blow, which a full run
    // would play through. The cap of 200 keeps a charge that misses its wall from looping for
    // good; the check that the last call did not step then fails.
    while (w.e->pattern == 6 && w.e->attack && run.size() < 200) {
        w.frame();
        blows.collect(w);
        run.push_back(w.e->x);
        // A blow records the frame it was made on, and the boss has moved on by the time the blows
        // are checked, so his x is kept under that same frame number.
        x_on[w.now()] = w.e->x;
    }
    ASSERT_GE(run.size(), 1u);
    // Leaves out the last entry, the call that found the wall. The others must read 496, 492, 488
    // and so on.
    for (std::size_t k = 0; k + 1 < run.size(); ++k) EXPECT_EQ(run[k], 500 - 4.0 * (k + 1));
    if (run.size() > 1) EXPECT_EQ(run.back(), run[run.size() - 2]) << "the stop does not step";
    EXPECT_TRUE(game::collision(*w.e, w.e->x - 10, w.e->y));
    // A charge that stops within its first two calls leaves no blow, and a longer one must leave
    // at least one.
    EXPECT_EQ(blows.made.empty(), run.size() < 3);
    for (const auto& b : blows.made) {
        EXPECT_EQ(b.x, x_on[b.frame]) << "from the new position";
        EXPECT_EQ(b.y, w.e->y);
    }
    EXPECT_TRUE(playing("fle_stomp"));
    // The stop winds the counter back up, so the next charge starts with its full forty frames.
    EXPECT_EQ(w.e->charge_steps, 40);
    EXPECT_EQ(game::global.cam_shake_life, 3);
    EXPECT_EQ(game::global.cam_angle_life, 5);
    if (c.double_blow_next) {
        EXPECT_TRUE(w.e->attack);
        EXPECT_EQ(w.e->pattern, 3);
        EXPECT_EQ(w.e->combo_step, 0);
        w.frame();
        EXPECT_EQ(w.e->my_animation, 894);
    } else {
        EXPECT_FALSE(w.e->attack);
        EXPECT_EQ(w.e->my_state, game::enemy_idle);
    }
}

// The first two cases share a wall and differ in the hero's place alone, which shows that his
// distance decides what follows the stop. The third puts the wall so close that the run ends
// before any step.
INSTANTIATE_TEST_SUITE_P(stops, DurzCharge,
                         ::testing::Values(charge_case{"near_the_hero", 350, 400, true},
                                           charge_case{"far_from_the_hero", 100, 400, false},
                                           charge_case{"wall_already_ahead", 100, 470, false}),
                         [](const ::testing::TestParamInfo<charge_case>& i) { return std::string(i.param.name); });

// ---- the Soul Reaper ----

TEST(ReaperAttack, CutStrikesOnceFortyAheadAndAttacksAgainSooner) {
    attack_world w(game::kind_reaper);
    w.hero_out_of_harm();
    w.start(1);
    blows_of<game::hitbox_cultist> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(w.animations, (std::vector<int>{770}));
    ASSERT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(blows.made[0].x, 500 - 40);
    EXPECT_EQ(blows.made[0].y, 400 + 10);
    // The wait that the cut leaves before the next attack; among the spells further down, the
    // tornado leaves 100.
    EXPECT_EQ(w.e->steps_until_attack, 30);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

TEST(ReaperAttack, GlideIsUntouchableUntilSeventeenAndPassesThroughWalls) {
    attack_world w(game::kind_reaper);
    w.hero_out_of_harm();
    w.hero->x = 100;
    wall_at(w, 400, 368, 76, 80);   // touching the reaper's box on its left
    w.start(2);
    blows_of<game::hitbox_cultist> blows;
    int guarded = 0;
    w.frame();   // the entry tests no window
    EXPECT_EQ(w.e->iframes, 0);
    w.run([&] {
        blows.collect(w);
        if (!w.e->attack) return;
        // This animation advances half a frame a call, so taking 0.5 off gives the position the
        // call worked from.
        if (w.e->image_index - 0.5 < 17) {
            EXPECT_EQ(w.e->iframes, 10) << "at " << w.e->image_index;
            ++guarded;
        } else {
            EXPECT_EQ(w.e->iframes, 0) << "at " << w.e->image_index;
        }
        // Wiped after each check, so that the next call has to set the 10 afresh. A value left
        // over from an earlier call would hide a missed one, and would fail the check for 0 past
        // frame 17.
        w.e->iframes = 0;
    });
    // About 33 calls fit before frame 17 at half a frame each; the count proves that the guarded
    // branch was really taken.
    EXPECT_GT(guarded, 30);
    // Six animation frames at half a frame a call make twelve steps, 48 px in all, ending at 452
    // although the wall touched the box from the start.
    EXPECT_EQ(w.e->x, 500 - 12 * 4) << "4 px on each frame from 6 to 12";
    ASSERT_EQ(blows.made.size(), 1u);
    EXPECT_EQ(blows.made[0].x, w.e->x - 40);
    EXPECT_EQ(w.e->steps_until_attack, 30);
}

struct spell_case {
    const char* name;
    int pattern;
    // hero means the hero's own x and y, and self the caster's. hero_feet mixes the two: the
    // hero's x with the bottom of the caster's box.
    enum where { hero, hero_feet, self } at;
    int next_attack;
    // The one spell made, as a plain instance, with its caster and damage checked.
    const engine::instance* (*spell)(const game::enemy& caster);
};
void PrintTo(const spell_case& c, std::ostream* os) { *os << c.name; }

// Returns the spell as its base type, so that one function pointer type in the table serves every
// effect class. The checks here do not stop the test; with no spell found it returns null, and the
// caller's assertion ends the test.
template <class E>
const engine::instance* one_spell(const game::enemy& caster) {
    EXPECT_EQ(engine::instance_number<E>(), 1);
    const E* s = engine::instance_find<E>();
    if (!s) return nullptr;
    EXPECT_EQ(s->my_parent.id, caster.id());
    EXPECT_EQ(s->my_damage, 1);
    return s;
}

class ReaperSpell : public ::testing::TestWithParam<spell_case> {};

// A caught roll changes nothing: the chosen spell plays from frame 0 and the flag stays.
TEST_P(ReaperSpell, CastOnceFromItsFrameWhereThePatternAims) {
    const spell_case& c = GetParam();
    attack_world w(game::kind_reaper);
    w.hero_out_of_harm();
    w.hero->x = 300;
    // Sets the three possible heights apart, 350 for the hero, 400 for the caster and the bottom
    // of the caster's box, so a spell aimed at the wrong one shows.
    w.hero->y = 350;
    w.start(c.pattern, true);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 69);
    EXPECT_EQ(w.e->image_index, 0.25) << "entered at 0, one advance since";
    // From 0.25 it takes 24 calls to reach 6.25, the first position past 6, so 60 leaves ample
    // room and still ends a cast that has stalled.
    ASSERT_TRUE(w.step_until(60, [&] { return w.e->image_index > 6; }));
    // Looked up before the attack plays on, while the spell still stands where it was cast.
    const engine::instance* s = c.spell(*w.e);
    ASSERT_NE(s, nullptr);
    const double x = c.at == spell_case::self ? 500 : 300;
    const double y = c.at == spell_case::hero ? 350 : c.at == spell_case::hero_feet ? w.e->bbox_bottom() : 400;
    EXPECT_EQ(s->x, x);
    EXPECT_EQ(s->y, y);
    w.run();
    EXPECT_TRUE(w.e->roll_catch);
    EXPECT_EQ(w.e->steps_until_attack, c.next_attack);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

// Patterns 5 and 7 aim at the hero's x on the caster's ground line, 3 and 4 at the hero himself.
// The tornado starts on the caster and is the one with the longer wait.
INSTANTIATE_TEST_SUITE_P(
    spells, ReaperSpell,
    ::testing::Values(spell_case{"red_slaughter", 3, spell_case::hero, 30, &one_spell<game::effect_red_slaughter>},
                      spell_case{"light_hand", 4, spell_case::hero, 30, &one_spell<game::effect_lighthand>},
                      spell_case{"lightning_arrow", 5, spell_case::hero_feet, 30, &one_spell<game::effect_lightning_arrow>},
                      spell_case{"tornado", 6, spell_case::self, 100, &one_spell<game::effect_tornado_confuse>},
                      spell_case{"thunder_strike", 7, spell_case::hero_feet, 30, &one_spell<game::effect_raijin>}),
    [](const ::testing::TestParamInfo<spell_case>& i) { return std::string(i.param.name); });

}  // namespace
