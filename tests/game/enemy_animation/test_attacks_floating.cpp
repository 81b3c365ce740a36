// The floating kinds' attacks: the wisps' exact bolt windows and still hovering, the entries
// of the air wisp and the imp's roll catch that keep the position, the wraith's stages after an interruption, the
// chandelier's homing bolt, and the froster's reach-gated chain and its dash through walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "sweep_fixture.hpp"

namespace {

using sweep_test::attack_room;

// Plays an attack frame by frame: the animations it shows, in order, each once, and the
// instances of a class made meanwhile (short-lived hitboxes are gone by the end).
template <class Made = game::hitbox_skeleton>
struct attack_play {
    std::vector<int> shown;
    std::set<std::int64_t> made;
    explicit attack_play(attack_room& r, int limit = 200) {
        for (int k = 0; k < limit && r.e->attack; ++k) {
            r.step();
            if (shown.empty() || shown.back() != r.e->my_animation) shown.push_back(r.e->my_animation);
            engine::for_each<Made>([&](Made& m) { made.insert(m.id()); });
        }
    }
};

template <class B>
int count_of() {
    int n = 0;
    engine::for_each<B>([&](B&) { ++n; });
    return n;
}

struct bolt_case {
    std::string name;
    game::enemy_kind kind;
    double offset;   // added to the position after the entry, so it lands between quarter steps
    int bolts;
};
void PrintTo(const bolt_case& c, std::ostream* os) { *os << c.name; }

class WispBolt : public ::testing::TestWithParam<bolt_case> {};

// Plays the wisp's attack with the position moved by `offset` after the entry, pushing it to
// drift before every frame; checks each bolt as it is made.
template <class B>
void play_wisp(const bolt_case& c) {
    attack_room r(c.kind);
    r.hero_out_of_harm();   // a bolt's hit would pause the wisp mid-attack
    r.start_attack(0);
    r.step();
    r.e->image_index += c.offset;
    std::set<std::int64_t> bolts;
    while (r.e->attack) {
        r.e->h_speed = 3;
        r.e->v_speed = 3;
        r.step();
        if (r.e->attack) {
            ASSERT_EQ(r.e->h_speed, 0);
            ASSERT_EQ(r.e->v_speed, 0);
        }
        engine::for_each<B>([&](B& b) {
            if (!bolts.insert(b.id()).second) return;
            EXPECT_EQ(b.bolt_dir, 180) << "the hero is on the left";
            EXPECT_EQ(b.x, attack_room::foe_x - 10);
            EXPECT_EQ(b.y, attack_room::foe_y);
            EXPECT_EQ(b.my_parent.id, r.e->id());
        });
    }
    EXPECT_EQ(bolts.size(), static_cast<std::size_t>(c.bolts));
    EXPECT_EQ(r.e->my_state, game::enemy_idle);
}

TEST_P(WispBolt, FiresOnlyWhereItsWindowIsLandedOnAndHoldsStill) {
    const bolt_case& c = GetParam();
    if (c.kind == game::kind_wisp_earth) play_wisp<game::effect_earth_bolt>(c);
    if (c.kind == game::kind_wisp_water) play_wisp<game::effect_water_bolt>(c);
    if (c.kind == game::kind_wisp_air) play_wisp<game::effect_air_bolt>(c);
}

INSTANTIATE_TEST_SUITE_P(
    wisps, WispBolt,
    ::testing::Values(bolt_case{"earth_lands_on_6", game::kind_wisp_earth, 0, 1},
                      bolt_case{"earth_passes_6", game::kind_wisp_earth, 0.1, 0},
                      bolt_case{"water_lands_on_6", game::kind_wisp_water, 0, 1},
                      bolt_case{"water_passes_6", game::kind_wisp_water, 0.6, 0},
                      bolt_case{"air_at_6_1", game::kind_wisp_air, 0.1, 1},
                      bolt_case{"air_steps_from_5_95_to_6_2", game::kind_wisp_air, 0.2, 0}),
    [](const ::testing::TestParamInfo<bolt_case>& i) { return i.param.name; });

struct entry_case {
    std::string name;
    game::enemy_kind kind;
    bool roll_catch;
    int animation;
    double entered_at;
};
void PrintTo(const entry_case& c, std::ostream* os) { *os << c.name; }

class KeptPosition : public ::testing::TestWithParam<entry_case> {};

// The idle stands at 3 when the attack begins.
TEST_P(KeptPosition, EntryKeepsOrSetsTheIdlesPosition) {
    const entry_case& c = GetParam();
    attack_room r(c.kind);
    r.e->image_index = 3;
    r.start_attack(0, 0, c.roll_catch);
    r.step();
    EXPECT_EQ(r.e->my_animation, c.animation);
    EXPECT_EQ(r.e->image_index, c.entered_at + 0.25) << "entered, then one advance";
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->my_direction, "right") << "no turn at the entry";
}

INSTANTIATE_TEST_SUITE_P(kinds, KeptPosition,
                         ::testing::Values(entry_case{"air_wisp", game::kind_wisp_air, false, 1409, 3},
                                           entry_case{"air_wisp_roll_catch", game::kind_wisp_air, true, 1409, 3},
                                           entry_case{"imp", game::kind_imp, false, 1537, 0},
                                           entry_case{"imp_roll_catch", game::kind_imp, true, 1537, 3}),
                         [](const ::testing::TestParamInfo<entry_case>& i) { return i.param.name; });

struct stage_case {
    std::string name;
    int pattern, combo_step;
    std::vector<int> shown;
};
void PrintTo(const stage_case& c, std::ostream* os) { *os << c.name; }

class WraithStages : public ::testing::TestWithParam<stage_case> {};

// After an interruption `combo_step` is where it was: a stage the pattern has starts there,
// one it lacks starts the pattern over, so the attack still strikes and ends.
TEST_P(WraithStages, ResumeAtTheStageReachedOrStartOverAndEnd) {
    const stage_case& c = GetParam();
    attack_room r(game::kind_wraith);
    r.start_attack(c.pattern, c.combo_step);
    const attack_play<game::hitbox_cultist> play(r);
    EXPECT_EQ(play.shown, c.shown);
    EXPECT_FALSE(r.e->attack);
    EXPECT_EQ(r.e->combo_step, 0);
    EXPECT_FALSE(play.made.empty()) << "the cut strikes";
}

INSTANTIATE_TEST_SUITE_P(wraith, WraithStages,
                         ::testing::Values(stage_case{"pattern_1_from_the_cut", 1, 1, {1388, 45}},
                                           stage_case{"pattern_2_with_stage_2_starts_over", 2, 2, {1028, 1388}}),
                         [](const ::testing::TestParamInfo<stage_case>& i) { return i.param.name; });

TEST(Wraith, RollCatchPlaysTheCutFromFrameTwoTurningEveryFrame) {
    attack_room r(game::kind_wraith);
    r.hero_out_of_harm();   // no hit-stop from the cut
    r.start_attack(1, 0, true);
    r.step();
    EXPECT_EQ(r.e->my_animation, 1388);
    EXPECT_EQ(r.e->image_index, 2.25) << "entered at 2, then one advance";
    while (r.e->attack) {
        r.e->my_direction = "right";
        r.step();
        EXPECT_EQ(r.e->my_direction, "left");
    }
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->my_animation, 1388) << "the cut alone, no stage after it";
}

TEST(Chandelier, RollCatchCostsOneCallThenTheHomingBoltRisesFromAboveIt) {
    attack_room r(game::kind_chandelier);
    r.hero_out_of_harm();   // the bolt flies on past him, so the count at the end is of bolts made
    const int idle = r.e->my_animation;
    r.start_attack(2, 0, true);
    r.step();
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->my_animation, idle) << "the catch call enters nothing";
    while (r.e->attack && count_of<game::effect_fire_bolt_homing>() == 0) r.step();
    ASSERT_EQ(count_of<game::effect_fire_bolt_homing>(), 1) << "at 26.75, the one quarter step in (26.5–27)";
    EXPECT_EQ(r.e->image_index, 27) << "made at 26.75, then one advance";
    engine::for_each<game::effect_fire_bolt_homing>([&](game::effect_fire_bolt_homing& b) {
        EXPECT_EQ(b.x, attack_room::foe_x);
        EXPECT_EQ(b.y, attack_room::foe_y - 60);
        EXPECT_EQ(b.my_parent.id, r.e->id());
        EXPECT_EQ(b.direction, 90);
        EXPECT_EQ(b.layer, r.e->layer) << "on the chandelier's own layer";
    });
    r.run_attack();
    EXPECT_EQ(count_of<game::effect_fire_bolt_homing>(), 1);
}

struct reach_case {
    std::string name;
    double gap;
    std::vector<int> shown;
};
void PrintTo(const reach_case& c, std::ostream* os) { *os << c.name; }

class FrosterChain : public ::testing::TestWithParam<reach_case> {};

TEST_P(FrosterChain, GoesOnOnlyWhileTheHeroIsWithinItsRange) {
    const reach_case& c = GetParam();
    attack_room r(game::kind_froster, c.gap);
    ASSERT_EQ(r.e->my_range, 60);
    r.start_attack(1);
    EXPECT_EQ(attack_play<>(r).shown, c.shown);
    EXPECT_FALSE(r.e->attack);
    EXPECT_EQ(r.e->combo_step, 0);
}

INSTANTIATE_TEST_SUITE_P(froster, FrosterChain,
                         ::testing::Values(reach_case{"at_60_px_all_three", 60, {263, 1352, 817}},
                                           reach_case{"at_61_px_the_first_alone", 61, {263}}),
                         [](const ::testing::TestParamInfo<reach_case>& i) { return i.param.name; });

TEST(Froster, DashFloatsThroughAWallStrikingAheadOfEachStep) {
    attack_room r(game::kind_froster);
    // A block in the dash's path, the froster's height, from 20 to 130 px on its left.
    game::wall* block = r.make<game::wall>(attack_room::foe_x - 130, attack_room::foe_y - 24, "Instances_Walls");
    block->image_xscale = 110.0 / 32;
    block->image_yscale = 48.0 / 32;
    r.start_attack(2);
    double last_blow = 0;
    std::set<std::int64_t> blows;
    while (r.e->attack) {
        r.step();
        engine::for_each<game::hitbox_skeleton>([&](game::hitbox_skeleton& h) {
            if (blows.insert(h.id()).second) {
                last_blow = h.x;
                EXPECT_EQ(h.x, r.e->x - 25) << "25 px ahead of where this step took it";
            }
        });
    }
    // (10–13) at quarter steps: 11 calls of 10 px each, the wall notwithstanding.
    EXPECT_EQ(r.e->x, attack_room::foe_x - 110);
    EXPECT_EQ(blows.size(), 11u);
    EXPECT_EQ(last_blow, r.e->x - 25);
}

}  // namespace
