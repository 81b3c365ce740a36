// The schedule runner: windows, the fixed actions, the stage cascade, the roll catches, and
// attacks that would otherwise never end. The test schedule plays under a real kind.
#include <gtest/gtest.h>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"

namespace {

using namespace game::sched;
using draw_test::draw_world;
using draw_test::test_hitbox;

// Kept at namespace scope because the hook row takes a plain function pointer, which can carry no
// state of its own. schedule_world sets it back to 0 for each test.
int after_end_rows = 0;
void count_after_end(game::enemy&) { ++after_end_rows; }

// Swing on 9500 (20 frames at 1/2: positions 0, 0.5, 1 ...).
constexpr window_row swing_rows[] = {
    {.when = between(1, 3), .does = {face_hero()}},
    {.when = between(3, 5), .does = {sound_one_of({draw_test::snd_test_a, draw_test::snd_test_b, draw_test::snd_test_c}, 4, 0.8)}},
    {.when = between(5, 7), .does = {sound(draw_test::snd_test_long, 4, 0.5)}},
    {.when = between(8.2, 9.2), .does = {face_hero(), hitbox<test_hitbox, [](test_hitbox& h, game::enemy&) { h.fields_set = 1; }>(30, -4, 2)}},
    {.when = exactly(9.5), .does = {hitbox<test_hitbox>(10, 0, 1)}},
    {.when = exactly(10), .does = {hitbox<game::hitbox_mage, [](game::hitbox_mage& h, game::enemy&) { h.life = 2; }>(20, 0, 3)}},
    {.when = above(12), .does = {end()}},
    {.when = above(12), .does = {hook(&count_after_end)}},
};
// Two stages on 9501 then 9502; the first moves on past 3, the second ends past 3.
constexpr window_row stage_a_rows[] = {{.when = above(3), .does = {set_combo_step(1)}}};
// Ends through end_combo_reset, which also puts combo_step back to 0, so the next use of pattern 2
// starts at stage a again.
constexpr window_row stage_b_rows[] = {{.when = above(3), .does = {end_combo_reset()}}};

// Sorted by pattern and then by combo_step from 0, the order check_stages demands. An entry that
// names no combo_step is its pattern's first stage.
constexpr attack_stage test_stages[] = {
    {.pattern = 1, .animation = draw_test::spr_test_swing, .roll_catch = roll_catch_form::at_entry,
     .roll_catch_frame = 6, .rows = swing_rows},
    {.pattern = 2, .combo_step = 0, .animation = draw_test::spr_test_stage_a, .rows = stage_a_rows},
    {.pattern = 2, .combo_step = 1, .animation = draw_test::spr_test_stage_b, .rows = stage_b_rows},
};
constexpr kind_attacks test_attacks{.kind = game::kind_skeleton, .stages = test_stages};

// The same stages with a roll catch ahead of the pattern choice.
constexpr kind_attacks catch_first_attacks{.kind = game::kind_skeleton,
                                           .stages = test_stages,
                                           .catch_first = true,
                                           .catch_first_does = {face_hero(), set_pattern(1), jump_to_frame(5)}};
// And with a roll-catch schedule of its own: stage b's animation, ending past 3.
constexpr attack_stage own_catch_stages[] = {{.animation = draw_test::spr_test_stage_b, .rows = stage_b_rows}};
// While the foe's roll_catch flag is up these stages are played in place of test_stages, whatever
// pattern was asked for.
constexpr kind_attacks own_catch_attacks{.kind = game::kind_skeleton,
                                         .stages = test_stages,
                                         .roll_catch_stages = own_catch_stages};

// The schedule is put in by the initializer list, before the body places the foe and takes the
// first step, so the foe never runs under the skeleton's real table.
struct schedule_world : draw_world {
    scoped_attack_schedule schedule;
    game::enemy* e;
    explicit schedule_world(const kind_attacks& k = test_attacks) : schedule(game::kind_skeleton, k) {
        place_hero(400);
        e = place_foe(game::kind_skeleton, 500);
        // Faces away from the hero at 400, so that a face_hero action shows as a turn to "left".
        e->my_direction = "right";
        step();
        after_end_rows = 0;
    }
};

// At half a frame a call the swing sees 8.5 and 9 inside (8.2, 9.2), then 9.5 exactly, giving two
// hitboxes and one. The end row first holds at 12.5, and the hook row below it is still tested in
// that call.
TEST(AttackSchedule, WindowsFireInEveryCallTheyHoldAndTheEndStillTestsTheRowsBelow) {
    schedule_world w;
    w.start_attack(1);
    w.run_attack();
    ASSERT_FALSE(w.e->attack);
    int wide = 0, exact = 0;
    engine::for_each<test_hitbox>([&](test_hitbox& h) {
        // Damage serves as the tag that tells the two rows' hitboxes apart: 2 for the wide window,
        // 1 for the exact one.
        if (h.my_damage == 2) {
            ++wide;
            EXPECT_EQ(h.fields_set, 1);
            // Actions of a row run in order, so face_hero has already turned the foe when the
            // offset of 30 is mirrored: 470 and not 530.
            EXPECT_EQ(h.x, 500 - 30) << "turned to the hero on the left in the same call";
            EXPECT_EQ(h.y, 400 - 4);
            EXPECT_EQ(h.my_parent.id, w.e->id());
        } else {
            ++exact;
        }
    });
    EXPECT_EQ(wide, 2) << "(8.2-9.2) holds at 8.5 and 9";
    EXPECT_EQ(exact, 1);
    // Exactly one: the end does not cut off the rest of its call, but no later call runs the rows
    // again.
    EXPECT_EQ(after_end_rows, 1);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
    EXPECT_EQ(w.e->steps_until_attack, w.e->steps_until_attack_max);
    EXPECT_TRUE(w.e->can_move);
    EXPECT_EQ(w.e->poise, 0);
}

// The row's lambda runs last, so what it writes wins over both the class's creation values and the
// runner's own.
TEST(AttackSchedule, HitboxOfAFoeClassGetsItsStrikerAndDamageAfterItsCreationThenTheListedFields) {
    schedule_world w;
    w.start_attack(1);
    ASSERT_TRUE(w.step_until(60, [] { return engine::instance_exists<game::hitbox_mage>(); }));
    const auto* h = engine::instance_find<game::hitbox_mage>();
    EXPECT_EQ(h->my_parent.id, w.e->id());
    EXPECT_EQ(h->my_damage, 3);
    EXPECT_EQ(h->life, 2) << "the schedule's life over the class's 20";
    EXPECT_EQ(h->layer, w.e->layer);
}

TEST(AttackSchedule, ASoundPlaysOnceAcrossItsWindowAndOneOfCanStartEachOfItsSounds) {
    schedule_world w;
    w.start_attack(1);
    w.run_attack();
    int long_voices = 0, one_of_voices = 0;
    // The one-of window (3, 5) holds at 3.5, 4 and 4.5, and each call makes its own pick. Between
    // one and three voices can result, so the test bounds the number and does not fix it.
    for (const auto& v : engine::audio().voices()) {
        if (v.sound == draw_test::snd_test_long) {
            ++long_voices;
            EXPECT_DOUBLE_EQ(v.gain, 0.5);
        }
        if (v.sound >= draw_test::snd_test_a && v.sound <= draw_test::snd_test_c) ++one_of_voices;
    }
    EXPECT_EQ(long_voices, 1) << "(5-7) holds in three calls";
    EXPECT_GE(one_of_voices, 1);
    EXPECT_LE(one_of_voices, 3);
}

TEST(AttackSchedule, PausedAttackFiresNothing) {
    schedule_world w;
    w.start_attack(1);
    // Stops just short of the first hitbox window at 8.2. Forty more calls would run through both
    // test_hitbox rows and the end if the pause let them, so every check below would fail.
    w.step(16);   // position 7.5
    const std::size_t voices = engine::audio().voices().size();
    game::global.game_paused = true;
    const double at = w.e->image_index;
    w.step(40);
    EXPECT_EQ(w.e->image_index, at);
    EXPECT_EQ(engine::instance_number<test_hitbox>(), 0);
    EXPECT_TRUE(w.e->attack);
    EXPECT_EQ(engine::audio().voices().size(), voices);
}

TEST(AttackSchedule, LastRowOfAStageEntersTheNextStageInTheSameCall) {
    schedule_world w;
    w.start_attack(2);
    int calls_on_a = 0;
    // Counts up to and including the call that first shows stage b. Entering b one call later
    // would make it 9, and the limit of 50 keeps a stage that never moves on from hanging the
    // test.
    while (w.e->my_animation != draw_test::spr_test_stage_b && calls_on_a < 50) {
        w.step();
        ++calls_on_a;
    }
    ASSERT_EQ(w.e->combo_step, 1);
    // Stage a entered at 0 and saw 0.5 ... 3.5: the call at 3.5 moved on and entered b.
    EXPECT_EQ(calls_on_a, 8);
    EXPECT_EQ(w.e->image_index, 0.5) << "b entered at 0, then one advance";
    w.run_attack();
    EXPECT_EQ(w.e->combo_step, 0);
}

TEST(AttackSchedule, RollCatchAtTheEntryFacesTheHeroAndStartsAtItsFrame) {
    schedule_world w;
    // The last argument raises roll_catch. The entry then starts at frame 6 instead of 0 and the
    // same call advances by 0.5, so the rows whose windows lie below 6 are passed over.
    w.start_attack(1, 0, true);
    w.step();
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_EQ(w.e->image_index, 6.5);
    EXPECT_FALSE(w.e->roll_catch);
}

TEST(AttackSchedule, RollCatchAheadOfThePatternTakesOneCallAndItsFrameYieldsToTheEntry) {
    schedule_world w(catch_first_attacks);
    // Asks for pattern 2, so that finding 1 afterwards proves the catch's set_pattern ran. The
    // first call does nothing but the catch; the second enters the swing at 0 and advances, and
    // the jump to 5 is lost.
    w.start_attack(2, 0, true);
    const int shown = w.e->my_animation;
    w.step();
    EXPECT_EQ(w.e->my_animation, shown) << "no entry in the roll-catch call";
    EXPECT_EQ(w.e->pattern, 1);
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_FALSE(w.e->roll_catch);
    w.step();
    EXPECT_EQ(w.e->my_animation, draw_test::spr_test_swing);
    EXPECT_EQ(w.e->image_index, 0.5) << "the pattern's own start frame, not 5";
}

// Pattern 1 would play the swing, so seeing stage b's animation shows the flag chose the other
// list. Here the flag has to stay up until the end row, where the other two forms drop it in their
// first call.
TEST(AttackSchedule, RollCatchScheduleOfItsOwnPlaysWhileTheFlagHoldsAndItsEndClearsIt) {
    schedule_world w(own_catch_attacks);
    w.start_attack(1, 0, true);
    w.step();
    EXPECT_EQ(w.e->my_animation, draw_test::spr_test_stage_b);
    w.run_attack();
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

// An attack that names no pattern or stage of its kind, or a kind without any schedule,
// still ends rather than hold the foe in its attack for good.
struct stuck_case {
    const char* name;
    int pattern, combo_step;
    bool with_schedule;
    // For -1 the test expects the animation shown before the attack to be still there after the
    // first call.
    int played;   // the animation it plays, -1 none
};

class StuckAttack : public ::testing::TestWithParam<stuck_case> {};

TEST_P(StuckAttack, ReachesAnEnd) {
    const stuck_case& c = GetParam();
    // Static, so it outlives the world that is handed a reference to it. Both arms of the
    // conditional below are const objects of one type, so the chosen object itself is passed and
    // not a temporary copy.
    static constexpr kind_attacks none{.kind = game::kind_skeleton};
    schedule_world w(c.with_schedule ? test_attacks : none);
    w.start_attack(c.pattern, c.combo_step);
    const int shown = w.e->my_animation;
    int seen = shown;
    int frames = 0;
    // The limit turns an attack that never ends into a failed check instead of an endless loop.
    while (w.e->attack && frames < 200) {
        w.step();
        ++frames;
        // Only the first call is sampled, because later ones may already show what follows the
        // attack.
        if (frames == 1) seen = w.e->my_animation;
    }
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
    EXPECT_EQ(seen, c.played < 0 ? shown : c.played);
}

// Pattern 7 and combo_step 5 match no entry of test_stages, so the first falls back to pattern 1
// and the second to stage 0 of its own pattern.
INSTANTIATE_TEST_SUITE_P(
    faults, StuckAttack,
    ::testing::Values(stuck_case{"unknown_pattern_plays_pattern_1", 7, 0, true, draw_test::spr_test_swing},
                      stuck_case{"unknown_stage_starts_over", 2, 5, true, draw_test::spr_test_stage_a},
                      stuck_case{"kind_without_schedule_ends_at_once", 1, 0, false, -1}),
    [](const ::testing::TestParamInfo<stuck_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// What the runner relies on in every kind's table: the row is the kind's, stages come by
// pattern then stage in ascending order, and every pattern has its first stage.
void check_stages(int kind, std::span<const attack_stage> stages) {
    // An empty list passes without a check, which is how kinds with no roll-catch stages get
    // through.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const attack_stage& s = stages[i];
        EXPECT_GE(s.animation, 0) << "kind " << kind << " stage " << i;
        if (i > 0) {
            const attack_stage& p = stages[i - 1];
            // Within a pattern the steps may not skip or repeat: (2, 0), (2, 1) passes, while (2,
            // 0), (2, 2) fails.
            EXPECT_TRUE(s.pattern > p.pattern || (s.pattern == p.pattern && s.combo_step == p.combo_step + 1))
                << "kind " << kind << " stage " << i << " out of order";
        }
        // The order check alone would accept (1, 0) followed by (2, 1), because the pattern rises;
        // this catches a pattern that lacks its stage 0.
        if (i == 0 || s.pattern != stages[i - 1].pattern) EXPECT_EQ(s.combo_step, 0) << "kind " << kind;
    }
}

TEST(AttackScheduleTable, EveryRowIsItsKindsAndItsStagesAreInOrder) {
    const auto all = all_attack_schedules();
    for (std::size_t k = 0; k < all.size(); ++k) {
        // A null entry is a kind without a schedule, which is allowed.
        if (!all[k]) continue;
        // The table is indexed by kind, so a row in the wrong slot would give one kind another's
        // attacks.
        EXPECT_EQ(static_cast<std::size_t>(all[k]->kind), k);
        check_stages(static_cast<int>(k), all[k]->stages);
        check_stages(static_cast<int>(k), all[k]->roll_catch_stages);
    }
    // Holds this file's own stages to the same rules; -1 marks them in a failure message as
    // belonging to no slot of the table.
    check_stages(-1, test_attacks.stages);
}

}  // namespace
