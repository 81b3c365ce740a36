// The walking foe's step in small rooms: slopes, the jump thresholds at gaps and walls,
// noticing and forgetting the hero, the dodge counter, the pattern cycle and ranges, the boss
// watchdog, dying, and a room without the hero.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/world/room_controller/particles.hpp"
#include "step_fixture.hpp"

namespace {

using game::enemy_kind;
using step_test::case_name;
using step_test::make_aware;
using step_test::step_world;
using step_test::walking_foe;

constexpr double floor_top = 600;

// A landing closes the gap in whole pixels, so the feet may rest a fraction above the top.
bool stands_on(const game::enemy& e, double top) { return e.bbox_bottom() <= top && e.bbox_bottom() > top - 1; }

// ---- physics ----

struct rise_case {
    const char* name;
    double rise;
    bool climbs;
};
class rises : public ::testing::TestWithParam<rise_case> {};

TEST_P(rises, one_or_two_px_are_climbed_three_stop_the_foe) {
    const rise_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.block(520, floor_top - c.rise, 400, 64);
    w.hero(1800, floor_top - c.rise);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    // The speed is set again before every step, because the foe's own decisions may clear it.
    // Thirty frames at 1 px then take it from 500 to 530 unless something stands in the way.
    f->before = [](game::enemy& e) { e.h_speed = 1; };
    w.step(30);
    if (c.climbs) {
        EXPECT_DOUBLE_EQ(f->x, 530);
        EXPECT_DOUBLE_EQ(f->bbox_bottom(), floor_top - c.rise);
    } else {
        // The box reaches 8 px ahead of the origin, so a step that begins at x 520 stops the foe
        // at 512.
        EXPECT_DOUBLE_EQ(f->x, 512) << "stopped with its box against the step";
        EXPECT_DOUBLE_EQ(f->bbox_bottom(), floor_top);
    }
}

INSTANTIATE_TEST_SUITE_P(steps, rises,
                         ::testing::Values(rise_case{"rise_1", 1, true}, rise_case{"rise_2", 2, true},
                                           rise_case{"rise_3", 3, false}),
                         case_name<rise_case>);

TEST(enemy_step_physics, falls_at_most_7_px_a_frame_and_lands_on_the_floor) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    // The fall is 500 px. At 7 px a frame that takes at least 72 frames, so 200 leave ample time
    // to speed up, land and settle.
    auto* f = w.foe(game::kind_skeleton, 500, 100);
    double fastest = 0;
    for (int k = 0; k < 200; ++k) {
        // The fall is measured from the change in position rather than from v_speed, so it covers
        // what the foe really moved, the landing frame included.
        const double before = f->y;
        w.step();
        fastest = std::max(fastest, f->y - before);
    }
    EXPECT_NEAR(fastest, 7, 1e-9);
    EXPECT_TRUE(f->grounded);
    EXPECT_TRUE(stands_on(*f, floor_top));
}

// ---- jumping at gaps and walls ----

// A jumping chaser at the edge of a floor that ends at x 500, the hero across the gap with
// his feet d px above the foe's (negative: below).
struct gap_case {
    const char* name;
    double d;
    double hero_x;
    bool jumps;
};
class gaps : public ::testing::TestWithParam<gap_case> {};

TEST_P(gaps, jumper_takes_off_only_inside_the_height_band) {
    const gap_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 500, 64);
    const double hero_feet = floor_top - c.d;
    // The far ledge starts 15 px before the hero so that he has ground under him, while the space
    // between x 500 and the ledge stays open as the gap.
    w.block(c.hero_x - 15, hero_feet, 300, 64);
    auto* p = w.hero(c.hero_x, hero_feet);
    auto* f = w.foe(game::kind_cultist_green, 499, floor_top);
    make_aware(*f, game::behavior_chase);
    f->my_direction = "right";
    // The hero is put back on his ledge each frame, so the height difference the foe reads is
    // exactly the one in the table.
    f->before = [p, &c, hero_feet](game::enemy&) { step_world::pin(*p, c.hero_x, hero_feet); };
    w.step();
    // This checks the setup before the outcome, and it holds for the jumping cases too: the
    // take-off speed is set on this frame, but the foe has not yet risen when the frame ends.
    ASSERT_DOUBLE_EQ(f->bbox_bottom() - p->bbox_bottom(), c.d);
    if (c.jumps) {
        EXPECT_TRUE(f->just_jumped);
        EXPECT_DOUBLE_EQ(f->v_speed, -4.7);
        EXPECT_EQ(f->my_state, game::enemy_rising);
        EXPECT_DOUBLE_EQ(f->h_speed, 3);
    } else {
        EXPECT_FALSE(f->just_jumped);
        EXPECT_DOUBLE_EQ(f->h_speed, 0);
        EXPECT_EQ(f->my_behavior, game::behavior_hold);
    }
}

// Each pair sits on the two sides of a limit. Upwards the foe takes off from 17 to 64 px and stops
// at 16 and 65. Downwards 47 px still works and 48 does not, and only with the hero far off: at x
// 700 he is 201 px away, at x 559 just 60.
INSTANTIATE_TEST_SUITE_P(
    heights, gaps,
    ::testing::Values(gap_case{"hero_16_higher_stops", 16, 700, false}, gap_case{"hero_17_higher_jumps", 17, 700, true},
                      gap_case{"hero_64_higher_jumps", 64, 700, true}, gap_case{"hero_65_higher_stops", 65, 700, false},
                      gap_case{"hero_47_lower_far_jumps", -47, 700, true},
                      gap_case{"hero_47_lower_near_stops", -47, 559, false},
                      gap_case{"hero_48_lower_far_stops", -48, 700, false}),
    case_name<gap_case>);

// A chaser against a wall column at x 520, the hero beyond it standing d px higher.
struct wall_case {
    const char* name;
    enemy_kind kind;
    double d;
    bool jumps;
    int pattern;   // after the frame; the teleporting kind switches instead of stopping
    double h_speed;
};
class walls : public ::testing::TestWithParam<wall_case> {};

TEST_P(walls, jumper_takes_off_when_the_hero_stands_more_than_2_px_higher) {
    const wall_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    // The column spans x 520 to 540 and rises 200 px above the floor. With a box that reaches 8 px
    // ahead, a foe at 512 already stands against it.
    w.block(520, 400, 20, 200);
    const double hero_feet = floor_top - c.d;
    // The extra pixel sinks the hero's block into the floor, so there is no seam between the two.
    w.block(700, hero_feet, 200, c.d + 1);
    auto* p = w.hero(800, hero_feet);
    auto* f = w.foe(c.kind, 512, floor_top);
    make_aware(*f, game::behavior_chase);
    f->my_direction = "right";
    f->before = [p, hero_feet](game::enemy& e) {
        step_world::pin(*p, 800, hero_feet);
        // Patterns are drawn at random when their count runs out. Fixing the pattern and a fresh
        // count keeps the draw out of this frame, so a changed pattern can only come from meeting
        // the wall.
        e.pattern = 1;   // the short-range pattern, and no draw this frame
        e.steps_till_pattern = 30;
    };
    w.step();
    ASSERT_DOUBLE_EQ(f->bbox_bottom() - p->bbox_bottom(), c.d);
    EXPECT_EQ(f->just_jumped, c.jumps);
    EXPECT_EQ(f->pattern, c.pattern);
    EXPECT_DOUBLE_EQ(f->h_speed, c.h_speed);
}

// The limit lies between 2 and 3 px. The jumper stops dead at 2 and leaps on at speed 3, while the
// teleporting kind keeps its speed at 2 px and goes from pattern 1 to 2 instead.
INSTANTIATE_TEST_SUITE_P(
    heights, walls,
    ::testing::Values(wall_case{"d_2_stops", game::kind_cultist_green, 2, false, 1, 0},
                      wall_case{"d_3_jumps", game::kind_cultist_green, 3, true, 1, 3},
                      wall_case{"teleporter_d_2_switches_pattern", game::kind_rogue_red, 2, false, 2, 3}),
    case_name<wall_case>);

// enemy_jump on a grounded cultist (a jumper) with one precondition taken away, and the
// mirror's hop beside a wall.
struct jump_case {
    const char* name;
    enemy_kind kind;
    // A pointer to member lets each row name the flag to clear, so one test body covers all five
    // conditions.
    bool game::enemy_record::*taken_away;   // the condition made false, or none
    bool wall_beside;
    bool jumps;
    double v_speed;   // after the call, from 0.5
};
// These cases call enemy_jump directly and take no step, so gravity and the foe's decisions have
// no part in the result.
class jumps : public ::testing::TestWithParam<jump_case> {};

TEST_P(jumps, takes_off_only_with_all_five_conditions) {
    const jump_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    if (c.wall_beside) w.block(580, 400, 20, 200);
    auto* f = w.foe(c.kind, 500, floor_top);
    f->has_jump = true;
    f->can_jump = f->can_move = f->can_cancel = f->grounded = true;
    // The start value of 0.5 is a marker. A refused jump must leave it alone, and a granted one
    // replaces it with -4.7 or, for the kobold, -6.
    f->v_speed = 0.5;
    // The null test is needed because using a null member pointer is undefined. The member access
    // binds before the pointer-to-member operator, so this clears the named flag on the foe.
    if (c.taken_away) (*f).*c.taken_away = false;
    game::enemy_jump(*f);
    EXPECT_EQ(f->just_jumped, c.jumps);
    EXPECT_DOUBLE_EQ(f->v_speed, c.v_speed);
}

using rec = game::enemy_record;
constexpr enemy_kind cultist = game::kind_cultist_green;
// The mirror is the exception: it reports just_jumped in both its cases, but its speed is set to 0
// beside the wall and is left at 0.5 in the open.
INSTANTIATE_TEST_SUITE_P(
    conditions, jumps,
    ::testing::Values(jump_case{"all_met", game::kind_cultist_green, nullptr, false, true, -4.7},
                      jump_case{"kobold_jumps_higher", game::kind_kobold, nullptr, false, true, -6},
                      jump_case{"no_has_jump", cultist, &rec::has_jump, false, false, 0.5},
                      jump_case{"no_can_jump", cultist, &rec::can_jump, false, false, 0.5},
                      jump_case{"no_can_move", cultist, &rec::can_move, false, false, 0.5},
                      jump_case{"no_can_cancel", cultist, &rec::can_cancel, false, false, 0.5},
                      jump_case{"not_grounded", cultist, &rec::grounded, false, false, 0.5},
                      jump_case{"mirror_beside_a_wall_stays_down", game::kind_mirror, nullptr, true, true, 0},
                      jump_case{"mirror_in_the_open_keeps_its_speed", game::kind_mirror, nullptr, false, true, 0.5}),
    case_name<jump_case>);

// ---- crowding ----

TEST(enemy_step_crowding, a_chaser_behind_another_foe_holds_and_turns_to_the_hero) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    auto* p = w.hero(300, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    auto* other = w.foe(game::kind_skeleton, 505, floor_top);
    other->stationary = true;
    make_aware(*f, game::behavior_chase);
    f->my_direction = "right";
    f->before = [p](game::enemy&) { step_world::pin(*p, 300, floor_top); };
    w.step();
    EXPECT_EQ(f->my_behavior, game::behavior_hold);
    EXPECT_EQ(f->my_direction, "left");
    // The switch to holding does not show in the speed yet. On this frame the foe still gets its
    // chase speed, already turned towards the hero.
    EXPECT_DOUBLE_EQ(f->h_speed, -1) << "open ground sets the chase speed again";
}

TEST(enemy_step_crowding, a_teleporter_behind_another_foe_switches_to_its_teleport) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    auto* p = w.hero(900, floor_top);
    auto* f = w.foe(game::kind_stalker, 500, floor_top);
    auto* other = w.foe(game::kind_skeleton, 505, floor_top);
    other->stationary = true;
    make_aware(*f, game::behavior_chase);
    f->my_direction = "right";
    f->before = [p](game::enemy& e) {
        step_world::pin(*p, 900, floor_top);
        // As at the wall, the pattern is fixed and its count refilled, so the change from 1 to 3
        // is the answer to the crowding and not a random draw.
        e.pattern = 1;
        e.steps_till_pattern = 30;
    };
    w.step();
    EXPECT_EQ(f->pattern, 3);
    EXPECT_EQ(f->my_behavior, game::behavior_chase);
    // Unlike the skeleton, the teleporting kind neither holds nor turns: it goes on chasing to the
    // right.
    EXPECT_GT(f->h_speed, 0);
}

// ---- the suppression flash ----

struct flash_case {
    const char* name;
    int parry_health;
    bool parried;
    std::vector<int> flashes;   // frames on which a flash starts, within 130
};
class flashes : public ::testing::TestWithParam<flash_case> {};

TEST_P(flashes, a_suppressed_foe_flashes_at_once_then_every_60_frames) {
    const flash_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    f->parry_health = c.parry_health;
    f->parried = c.parried;
    std::vector<int> starts;
    double last = 0;
    while (w.frames < 130) {
        w.frame();
        // A flash shows as a rise in flash_alpha, which fades between flashes. The frame counter
        // has already moved on when frame() returns, so the first frame is noted as 1 and the
        // following flashes as 61 and 121.
        if (f->flash_alpha > last) starts.push_back(w.frames);
        last = f->flash_alpha;
    }
    EXPECT_EQ(starts, c.flashes);
    EXPECT_LE(f->flash_alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(cases, flashes,
                         ::testing::Values(flash_case{"parry_health_0", 0, false, {1, 61, 121}},
                                           flash_case{"parry_health_minus_1", -1, false, {1, 61, 121}},
                                           flash_case{"parried_shows_none", 0, true, {}},
                                           flash_case{"not_suppressed", 1, false, {}}),
                         case_name<flash_case>);

// ---- awareness ----

TEST(enemy_step_awareness, notices_after_its_sight_count_with_a_cry) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(600, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    f->stationary = true;
    // The skeleton's count is 20, so one frame less must leave it unaware and the next one must
    // tip it over. It stands still to keep the hero's distance the same throughout.
    w.step(19);
    EXPECT_FALSE(f->aware);
    w.step();
    EXPECT_TRUE(f->aware);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("skeleton_cry")));
}

TEST(enemy_step_awareness, a_passive_foe_counts_and_notices_on_its_first_aggressive_frame) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(600, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    f->stationary = true;
    f->aggressive = false;
    // Forty frames are twice the count. Only the noticing waits for aggression; the count itself
    // runs on to 0 or below, and that is why a single aggressive frame is then enough.
    w.step(40);
    EXPECT_FALSE(f->aware);
    EXPECT_LE(f->steps_until_aware, 0);
    f->aggressive = true;
    w.step();
    EXPECT_TRUE(f->aware);
}

TEST(enemy_step_awareness, a_wall_on_the_sight_line_stops_the_count) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.block(550, 300, 20, 300);
    w.hero(650, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    f->stationary = true;
    w.step(30);
    EXPECT_FALSE(f->aware);
    // The count must still be full and not merely unfinished: with the wall between them, not one
    // of the 30 frames may have been counted.
    EXPECT_DOUBLE_EQ(f->steps_until_aware, f->steps_until_aware_max);
}

struct forget_case {
    const char* name;
    enemy_kind kind;
    bool hero_far;
    int hero_dies_on;     // 0: he lives
    int forgotten_on;     // 0: still aware after 600 frames
};
class forgetting : public ::testing::TestWithParam<forget_case> {};

TEST_P(forgetting, out_of_range_a_foe_forgets_after_ten_times_its_count_a_boss_never) {
    const forget_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 4000, 64);
    const double hero_x = c.hero_far ? 3500 : 540;
    auto* p = w.hero(hero_x, floor_top);
    auto* f = w.foe(c.kind, 500, floor_top);
    make_aware(*f);
    f->stationary = true;
    f->before = [&w, p, &c, hero_x](game::enemy&) {
        step_world::pin(*p, hero_x, floor_top);
        // The hook runs inside the frame, before the counter has moved on, so the frame under way
        // is w.frames + 1. A hero who dies on frame 5 is therefore already dead when the foe
        // decides on frame 5.
        if (c.hero_dies_on > 0 && w.frames + 1 >= c.hero_dies_on) p->my_health = 0;
    };
    int forgotten_on = 0;
    while (w.frames < 600 && forgotten_on == 0) {
        w.frame();
        if (!f->aware) forgotten_on = w.frames;
    }
    EXPECT_EQ(forgotten_on, c.forgotten_on);
}

// The skeleton's count of 20 gives 200 frames out of range, and it forgets on the next, 201. The
// boss is still aware when the loop gives up at 600. A death needs no waiting for either of them,
// even with the hero only 40 px away.
INSTANTIATE_TEST_SUITE_P(
    cases, forgetting,
    ::testing::Values(forget_case{"skeleton_max_20_forgets_after_200_frames", game::kind_skeleton, true, 0, 201},
                      forget_case{"boss_never_forgets_a_living_hero", game::kind_golem_vanguard, true, 0, 0},
                      forget_case{"foe_forgets_a_dead_hero_at_once", game::kind_skeleton, false, 5, 5},
                      forget_case{"boss_forgets_a_dead_hero_at_once", game::kind_golem_vanguard, false, 5, 5}),
    case_name<forget_case>);

// ---- the attack against a dodging or airborne hero ----

struct counter_case {
    const char* name;
    game::player_state state;
    int iframes;
    double feet_lower;   // his feet below the foe's
    bool attacks, roll_catch;
};
class counters : public ::testing::TestWithParam<counter_case> {};

TEST_P(counters, a_due_foe_waits_out_the_dodge_and_meets_a_level_leap) {
    const counter_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    auto* p = w.hero(530, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    make_aware(*f);
    // The attack is already due, so whatever holds it back must come from the hero's state.
    f->steps_until_attack = 0;
    f->before = [p, &c](game::enemy&) {
        // The feet may be set below the foe's although both share one floor, because the hero is
        // pinned in place and not walked there.
        step_world::pin(*p, 530, floor_top + c.feet_lower);
        p->my_state = c.state;
        p->iframes = c.iframes;
    };
    w.step();
    EXPECT_EQ(f->attack, c.attacks);
    EXPECT_EQ(f->roll_catch, c.roll_catch);
    if (!c.attacks) EXPECT_EQ(f->my_behavior, game::behavior_hold);
}

// Against a dodge the limit lies between 6 and 5 iframes. Against a jump it is the feet: level is
// still met, 1 px lower is not. roll_catch marks these counters, so a strike at a standing hero
// leaves it false.
INSTANTIATE_TEST_SUITE_P(
    hero_states, counters,
    ::testing::Values(counter_case{"dodge_iframes_6_waits", game::player_dodge, 6, 0, false, false},
                      counter_case{"dodge_iframes_5_counters", game::player_dodge, 5, 0, true, true},
                      counter_case{"jump_feet_level_counters", game::player_jump, 0, 0, true, true},
                      counter_case{"jump_feet_1_px_lower_waits", game::player_jump, 0, 1, false, false},
                      counter_case{"standing_is_struck", game::player_idle, 0, 0, true, false}),
    case_name<counter_case>);

TEST(enemy_step_roll_catch, a_dodge_in_reach_is_caught_before_the_timer_is_due) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    auto* p = w.hero(530, floor_top);
    auto* f = w.foe(game::kind_skeleton, 500, floor_top);
    make_aware(*f);
    // With 25 frames still to wait, an ordinary attack is impossible on this step. The catch has
    // to bring the timer down to 0 itself, and the last check confirms that it does.
    f->steps_until_attack = 25;
    f->before = [p](game::enemy&) {
        step_world::pin(*p, 530, floor_top);
        p->my_state = game::player_dodge;
        p->iframes = 5;
    };
    w.step();
    EXPECT_TRUE(f->attack);
    EXPECT_TRUE(f->roll_catch);
    EXPECT_EQ(f->steps_until_attack, 0);
}

// ---- patterns and ranges ----

struct pattern_cycle_case {
    const char* name;
    int attack_from, attack_to;   // frames with an attack under way; 0 for none
    std::vector<int> draws;
};
class pattern_cycle : public ::testing::TestWithParam<pattern_cycle_case> {};

TEST_P(pattern_cycle, first_draw_on_frame_1_then_every_31_frames_without_an_attack) {
    const pattern_cycle_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    auto* f = w.foe(game::kind_croc, 500, floor_top);
    f->stationary = true;
    // The frame under way is w.frames + 1, which starts at 1. A row of 0, 0 therefore never meets
    // the upper bound and stands for no attack at all.
    f->before = [&w, &c](game::enemy& e) { e.attack = w.frames + 1 >= c.attack_from && w.frames + 1 <= c.attack_to; };
    std::vector<int> draws;
    while (w.frames < 80) {
        w.frame();
        // A draw refills the count to 30 and the following frame lowers it to 29, so the value 30
        // after a frame marks the frame of the draw.
        if (f->steps_till_pattern == 30 && !f->attack) draws.push_back(w.frames);
        if (f->steps_till_pattern == 30) EXPECT_GE(f->pattern, 1);
    }
    EXPECT_EQ(draws, c.draws);
}

// The refilled count takes 30 frames to run down and the draw comes on the one after, which gives
// 1, 32 and 63. An attack on frames 10 to 20 stops the count for 11 frames, so the second draw
// moves from 32 to 43 and the third to 74.
INSTANTIATE_TEST_SUITE_P(cases, pattern_cycle,
                         ::testing::Values(pattern_cycle_case{"no_attack", 0, 0, {1, 32, 63}},
                                           pattern_cycle_case{"attack_frames_10_to_20_hold_the_count", 10, 20,
                                                              {1, 43, 74}}),
                         case_name<pattern_cycle_case>);

struct range_case {
    const char* name;
    enemy_kind kind;
    int phase, pattern;
    bool draw;               // let the pool draw this frame
    double range;            // `my_range` after the frame
    int pattern_after;       // 0: any of the pool
    int pool_lo, pool_hi;
};
class ranges : public ::testing::TestWithParam<range_case> {};

TEST_P(ranges, the_range_follows_the_pattern_and_the_pool_the_phase) {
    const range_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    for (int k = 0; k < 20; ++k) {   // the pools draw at random: look at a few
        auto* f = w.foe(c.kind, 100 + 40 * k, floor_top);
        f->stationary = true;
        f->phase = c.phase;
        f->pattern = c.pattern;
        // The range starts at 1 as a marker, so a pattern without a range of its own can be told
        // from one that set it. The count of 0 or 30 decides whether this single step draws.
        f->my_range = 1;
        f->steps_till_pattern = c.draw ? 0 : 30;
    }
    w.step();
    engine::for_each<walking_foe>([&](walking_foe& f) {
        // A pattern_after of 0 selects the pool check, so a row cannot use that field to demand
        // pattern 0.
        if (c.pattern_after) {
            EXPECT_EQ(f.pattern, c.pattern_after);
            EXPECT_DOUBLE_EQ(f.my_range, c.range);
        } else {
            EXPECT_GE(f.pattern, c.pool_lo);
            EXPECT_LE(f.pattern, c.pool_hi);
        }
        // The count is checked in every case. A drawing frame refills it to 30 even where the
        // phase keeps its old pattern, and any other frame only takes one off.
        EXPECT_EQ(f.steps_till_pattern, c.draw ? 30 : 29);
    });
}

// Rows that test a pool start from a pattern outside it, such as 0 for the pool 3 to 7 or 9 for
// the pool 0 to 3. A foe that failed to draw would keep that value and be caught.
INSTANTIATE_TEST_SUITE_P(
    kinds, ranges,
    ::testing::Values(range_case{"flereghan_pattern_5_reaches_150", game::kind_flereghan, 2, 5, false, 150, 5},
                      range_case{"flereghan_unlisted_pattern_keeps_range", game::kind_flereghan, 2, 11, false, 1, 11},
                      range_case{"gurmathen_other_pattern_50", game::kind_gurmathen, 1, 1, false, 50, 1},
                      range_case{"croc_patterns_3_and_5_reach_45", game::kind_croc, 1, 5, false, 45, 5},
                      range_case{"flereghan_phase_4_keeps_its_pattern", game::kind_flereghan, 4, 7, true, 60, 7},
                      range_case{"gurmathen_phase_2_pool_3_to_7", game::kind_gurmathen, 2, 0, true, 0, 0, 3, 7},
                      range_case{"hunter_phase_1_draws_1_or_3", game::kind_bounty_hunter, 1, 0, true, 0, 0, 1, 3},
                      range_case{"wolfman_phase_1_may_draw_0", game::kind_wolfman, 1, 9, true, 0, 0, 0, 3}),
    case_name<range_case>);

TEST(enemy_step_tables, every_walking_kind_with_ranges_or_phase_pools_has_its_rows) {
    for (int k = 0; k < game::enemy_kind_count; ++k) {
        const game::enemy_kind_row* r = game::enemy_kind_row_of(k);
        // Numbers without a row and kinds that do not use the ground step are passed over, since
        // the tables checked here belong to the walking step.
        if (!r || r->step != game::kind_step_ground) continue;
        const auto kind = static_cast<enemy_kind>(k);
        // The kind's row and the step's own tables state the same fact in two places. A new kind
        // that is added to only one of them fails here.
        EXPECT_EQ(game::has_range_by_pattern(kind), r->range_by_pattern) << "kind " << k;
        EXPECT_EQ(game::has_pool_by_phase(kind), r->patterns == game::patterns_by_phase) << "kind " << k;
    }
}

TEST(enemy_step_tables, every_alert_cry_is_in_the_sound_manifest) {
    engine::sound_manifest m;
    std::string error;
    ASSERT_TRUE(m.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    int kinds_with_cries = 0;
    for (int k = 0; k < game::enemy_kind_count; ++k) {
        const auto names = game::alert_cries(static_cast<enemy_kind>(k));
        if (!names.empty()) ++kinds_with_cries;
        for (std::string_view n : names) EXPECT_NE(m.find(n), engine::no_sound) << n;
    }
    // The fixed totals keep the loop from passing on empty lists. They have to be raised when
    // another kind is given cries.
    EXPECT_EQ(kinds_with_cries, 6);
    EXPECT_EQ(game::alert_cries(game::kind_zombie_green).size(), 3u);
    EXPECT_EQ(game::alert_cries(game::kind_croc).size(), 2u);
}

// ---- boss watchdog ----

struct watchdog_case {
    const char* name;
    enemy_kind kind;
    int attack_until;   // frames 1..n have an attack under way
    std::vector<int> resets;
};
class watchdog : public ::testing::TestWithParam<watchdog_case> {};

TEST_P(watchdog, an_aware_boss_out_of_an_attack_is_freed_every_201_frames) {
    const watchdog_case& c = GetParam();
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    auto* f = w.foe(c.kind, 500, floor_top);
    make_aware(*f);
    f->stationary = true;
    f->before = [&w, &c](game::enemy& e) {
        // The stagger is set again on every frame, so finding it cleared after a frame means that
        // the watchdog acted on that very frame.
        e.hit = true;   // a stagger the draw step never ends
        e.attack = w.frames + 1 <= c.attack_until;
    };
    std::vector<int> resets;
    while (w.frames < 700) {
        w.frame();
        if (!f->hit) {
            resets.push_back(w.frames);
            EXPECT_EQ(f->debug_timer, 200);
            EXPECT_TRUE(f->can_move && f->can_cancel && f->can_jump);
        }
    }
    EXPECT_EQ(resets, c.resets);
}

// The timer starts at 200 and frees the boss on the frame after it has run out, then starts again:
// 201, 402, 603. An attack up to frame 250 does not stop the timer, it only delays the release, so
// that comes at once on 251 and the next ones 201 frames apart.
INSTANTIATE_TEST_SUITE_P(
    cases, watchdog,
    ::testing::Values(watchdog_case{"idle_boss_on_201_then_every_201", game::kind_golem_vanguard, 0, {201, 402, 603}},
                      watchdog_case{"attacking_boss_on_the_frame_after_its_attack", game::kind_golem_vanguard, 250,
                                    {251, 452, 653}},
                      watchdog_case{"ordinary_foe_never", game::kind_skeleton, 0, {}}),
    case_name<watchdog_case>);

// ---- the moving platform ----

TEST(enemy_step_platform, a_holding_foe_rides_the_platform) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    w.piece<game::rail_horizontal>(300, 400, 800, 32);
    auto* plat = w.piece<game::platform_horizontal>(400, 400, 64, 16);
    auto* f = w.foe(game::kind_skeleton, 432, 400);
    w.step(20);   // the platform sets out after 10 frames
    // Without this stop the test would prove nothing: on a platform at rest the distance below
    // stays the same by itself.
    ASSERT_NE(plat->my_speed, 0);
    // The distance is taken once the platform is under way. The holding foe does not walk, so it
    // can keep this distance over 30 frames only if it is carried along.
    const double rel = f->x - plat->x;
    w.step(30);
    EXPECT_EQ(f->my_behavior, game::behavior_hold);
    EXPECT_DOUBLE_EQ(f->x - plat->x, rel);
    EXPECT_DOUBLE_EQ(f->bbox_bottom(), 400);
}

// ---- dying ----

struct dying_case {
    const char* name;
    enemy_kind kind;
    bool paused;
    int smoke;        // particles after 10 frames
    bool moves;       // falls while the game runs
};
class dying : public ::testing::TestWithParam<dying_case> {};

TEST_P(dying, a_dying_foe_smokes_paused_or_not_and_moves_only_unpaused) {
    const dying_case& c = GetParam();
    step_world w;
    // The particle systems must exist before the first step, because the dying foe adds its smoke
    // from there on.
    game::make_room_particles();
    w.block(0, floor_top, 2000, 64);
    w.hero(1800, floor_top);
    // The foe starts 200 px above the floor. Ten frames at 7 px or less cannot take it that far,
    // so it is still in the air when the checks are made.
    auto* f = w.foe(c.kind, 500, 400);
    f->my_health = -1;
    game::global.game_paused = c.paused;
    w.step(10);
    EXPECT_EQ(f->my_state, game::enemy_dying);
    EXPECT_DOUBLE_EQ(f->my_health, 0);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_fade), c.smoke);
    EXPECT_EQ(f->bbox_bottom() > 400, c.moves);
    game::free_room_particles();
}

// One particle a frame gives 10, and the paused foe smokes just the same while it hangs where it
// was. The boss falls like the others but adds none.
INSTANTIATE_TEST_SUITE_P(cases, dying,
                         ::testing::Values(dying_case{"running", game::kind_skeleton, false, 10, true},
                                           dying_case{"paused", game::kind_skeleton, true, 10, false},
                                           dying_case{"boss_gives_no_smoke", game::kind_golem_vanguard, false, 0,
                                                      true}),
                         case_name<dying_case>);

// ---- a room without the hero ----

TEST(enemy_step_without_hero, physics_and_timers_run_and_no_decision_reads_him) {
    step_world w;
    w.block(0, floor_top, 2000, 64);
    // The chaser starts 100 px up with a speed of 1, so falling and walking are both tested. It
    // moves sideways in the air as well, which is how 60 frames bring it exactly to 560.
    auto* chaser = w.foe(game::kind_skeleton, 500, 500);
    make_aware(*chaser, game::behavior_chase);
    chaser->h_speed = 1;
    chaser->iframes = 10;
    auto* watcher = w.foe(game::kind_golem_vanguard, 900, floor_top);
    make_aware(*watcher, game::behavior_attack);
    // The attack is due and the foe is aware and in its attack behavior, so the missing hero is
    // what keeps it from striking.
    watcher->steps_until_attack = 0;
    auto* sleeper = w.foe(game::kind_skeleton, 1300, floor_top);
    w.step(60);
    EXPECT_TRUE(stands_on(*chaser, floor_top)) << "fell to the floor";
    EXPECT_DOUBLE_EQ(chaser->x, 560) << "walked on at its speed";
    EXPECT_EQ(chaser->iframes, 0);
    EXPECT_TRUE(chaser->aware);
    EXPECT_EQ(chaser->my_behavior, game::behavior_chase);
    EXPECT_FALSE(watcher->attack);
    // The watchdog's timer needs no hero: 60 frames take it from 200 to 140, well short of a
    // release.
    EXPECT_EQ(watcher->debug_timer, 140);
    EXPECT_FALSE(sleeper->aware);
    // A full count shows that the sleeper did not begin to notice anyone, and not just that it had
    // too little time.
    EXPECT_DOUBLE_EQ(sleeper->steps_until_aware, sleeper->steps_until_aware_max);
}

}  // namespace
