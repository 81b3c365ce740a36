// The hero's state choice, fury meter, statuses, timers and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

// Checks how the hero's flags become one state, and how his meters, timers and death run. Rule
// tests set fields on a standing hero and call player_choose_state or player_states_and_resources
// directly, so one function is judged alone; the others step the world, where input, movement and
// animation take part as well. Mana and control are partly shared through game::global, and a test
// that changes mana before stepping writes both the global and the hero's copy. Numbers just on
// either side of a threshold fix where a rule switches.
constexpr double floor_top = 600;

// Leaves the hero at x 500, which later tests use as the place he must not have moved from.
struct states_world : hero_world {
    game::player* p;
    states_world() {
        block(0, floor_top, 2000, 64);
        p = hero(500, floor_top);
    }
};

// ---- the state choice: each rule that applies overwrites the one before ----

struct choice_case {
    const char* name;
    // Raises the flags or speeds for one case on a hero who is otherwise at rest.
    std::function<void(player&)> set;
    game::player_state expected;
    int focus, zoom;   // 9: left as it was
};

class StateChoice : public ::testing::TestWithParam<choice_case> {};

// Raises two rival flags in many of the cases and checks which one ends up as the state. The
// camera values follow the winner, so they show that its whole rule was applied.
TEST_P(StateChoice, LastRuleThatAppliesWins) {
    const choice_case& c = GetParam();
    states_world w;
    player& p = *w.p;
    // Set before the case runs, so an airborne case can overrule it through air().
    p.grounded = true;
    c.set(p);
    game::global.camera_focus = 9;   // a value no state gives
    game::global.zoom_speed = 9;
    // No step runs, so nothing can lower a flag or change a speed between the set-up and the
    // choice.
    game::player_choose_state(p);
    EXPECT_EQ(p.my_state, c.expected);
    EXPECT_EQ(game::global.camera_focus, c.focus);
    EXPECT_EQ(game::global.zoom_speed, c.zoom);
}

// Takes him off the ground at the given vertical speed; negative values rise.
void air(player& p, double v) {
    p.grounded = false;
    p.v_speed = v;
}

// Running, rising and falling are told by speed, the rest mostly by flags. In the air, -1 gives
// the jump, 1.5 gives the fall, and 0.5 near the apex matches neither, so the earlier state and
// framing remain. A ground flag such as parry_dodge has no say while he is airborne.
INSTANTIATE_TEST_SUITE_P(
    Flags, StateChoice,
    ::testing::Values(
        choice_case{"standing", [](player&) {}, game::player_idle, 1, 1},
        choice_case{"running", [](player& p) { p.move = 1; p.h_speed = 1.2; }, game::player_move, 2, 1},
        choice_case{"skidding", [](player& p) { p.h_speed = 1; p.drift = 1; }, game::player_stop, 1, 1},
        choice_case{"slow_drift_keeps_the_state",
                    [](player& p) { p.my_state = game::player_move; p.h_speed = 0.4; p.drift = 0.4; },
                    game::player_move, 9, 9},   // no rule applies: the framing stays
        choice_case{"guard_over_attack", [](player& p) { p.attack = true; p.guard = true; }, game::player_guard, 0, 1},
        choice_case{"attack_over_dodge", [](player& p) { p.dodge = true; p.attack = true; }, game::player_attack, 0, 1},
        choice_case{"sword_dash_over_crouch", [](player& p) { p.crouch = true; p.sword_dash = true; },
                    game::player_sword_dash, 3, 2},
        choice_case{"parried_over_hit", [](player& p) { p.hit = true; p.parried = true; }, game::player_parried, 4, 2},
        choice_case{"ground_flag_waits_in_the_air", [](player& p) { air(p, -2); p.parry_dodge = true; },
                    game::player_jump, 2, 1},
        choice_case{"rising", [](player& p) { air(p, -1); }, game::player_jump, 2, 1},
        choice_case{"apex_keeps_the_jump", [](player& p) { p.my_state = game::player_jump; air(p, 0.5); },
                    game::player_jump, 9, 9},
        choice_case{"falling", [](player& p) { air(p, 1.5); }, game::player_fall, 2, 1},
        choice_case{"aerial_dodge_not_falling", [](player& p) { air(p, 3); p.aerial_dodge = true; },
                    game::player_aerial_dodge, 2, 2},
        choice_case{"grab_over_air_slash", [](player& p) { air(p, 2); p.jump_attack = true; p.grab = true; },
                    game::player_ledge_grab, 1, 1},
        choice_case{"plunge_over_clip", [](player& p) { air(p, 2); p.clip = true; p.plunge = true; },
                    game::player_plunge, 0, 2},
        choice_case{"hit_over_plunge", [](player& p) { air(p, 2); p.plunge = true; p.hit = true; },
                    game::player_hit, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing the state also changes what he may do: the hit rule withdraws moving, cancelling and
// jumping in the same call, so callers must not treat the function as a pure lookup.
TEST(StateChoice, HitAndParriedTakeMovementAway) {
    states_world w;
    w.p->hit = true;
    game::player_choose_state(*w.p);
    EXPECT_FALSE(w.p->can_move);
    EXPECT_FALSE(w.p->can_cancel);
    EXPECT_FALSE(w.p->can_jump);
}

// A grab drops the leftover skid of 1.5, so it cannot push him along while he hangs. The facing
// comes from the sign of h_speed, here -2.
TEST(StateChoice, GrabClearsTheDriftAndFacingFollowsTheSpeed) {
    states_world w;
    w.p->drift = 1.5;
    w.p->h_speed = -2;
    air(*w.p, 2);
    w.p->grab = true;
    game::player_choose_state(*w.p);
    EXPECT_EQ(w.p->drift, 0);
    EXPECT_EQ(w.p->my_direction, "left");
}

// ---- a hold from outside: what he asked for before it starts nothing after it ----

struct hold_case {
    const char* name;
    std::function<void(player&)> raise;   // left raised as the hold begins
    // Runs after the hero's own step because that step may choose a state too; the holder's value
    // has to be the one that stands.
    std::function<void(player&)> held;    // the holder's own write after each of his steps
};

class Hold : public ::testing::TestWithParam<hold_case> {};

// The death sequence's cheer, a talk's idle: the hold writes his state, and when it lets go
// he stands where he was with the mana he had, whatever flag was raised when it began.
TEST_P(Hold, ARaisedMoveDoesNotStartWhenHisControlsComeBack) {
    const hold_case& c = GetParam();
    states_world w;
    player& p = *w.p;
    // With the ability owned and the mana full, a dash that fails to start was dropped by the hold
    // and not refused for lack of either.
    p.have_sword_dash = true;
    game::global.player_mana = p.my_mana = 100;
    w.step(5);   // settled on the floor
    // Control goes first, so the flag is raised with the hold already in force and has had no free
    // step in which to start.
    game::global.control = false;
    c.raise(p);
    for (int k = 0; k < 30; ++k) {
        w.step();
        c.held(p);
    }
    game::global.control = true;
    game::global.in_dialogue = false;
    // Gives back everything a hold may have taken, so any move still waiting would be free to
    // start in the next steps.
    p.can_move = p.can_jump = p.can_cancel = true;
    for (int k = 0; k < 60; ++k) {
        w.step();
        // Asserted in each of the 60 frames, because a move that started late and finished would
        // leave him idle again at the end.
        ASSERT_EQ(p.my_state, game::player_idle) << "frame " << k << " after the release";
    }
    // A dash would cost mana and change his position, so these two values would betray one that
    // slipped past the state check.
    EXPECT_EQ(game::global.player_mana, 100);
    EXPECT_EQ(p.x, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Hold,
    ::testing::Values(
        hold_case{"taught_dash_under_a_death_cheer",
                  [](player& p) { p.sword_dash = true; p.my_state = game::player_cheer; },
                  [](player& p) { p.my_state = game::player_cheer; }},
        hold_case{"dash_charge_and_swing_under_a_talk",
                  [](player& p) {
                      // The talk is raised here, through the global. Its holder writes nothing,
                      // since a dialogue by itself keeps him idle.
                      game::global.in_dialogue = true;
                      p.attack = true;
                      p.attack_steps = 44;
                  },
                  [](player&) {}},
        hold_case{"roll_and_recall_under_a_narration",
                  [](player& p) { p.dodge = p.recall = true; },
                  [](player& p) { p.my_state = game::player_idle; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A move that was running when the hold began, and keeps its state, runs to its end once.
TEST(Hold, ADashAlreadyRunningEndsOnceAndIsNotRepeated) {
    states_world w;
    player& p = *w.p;
    p.have_sword_dash = true;
    game::global.player_mana = p.my_mana = 100;
    w.step(5);
    p.sword_dash = true;
    // Waits until the dash is really under way before control is taken; a flag that was merely
    // raised is the case the tests above cover.
    ASSERT_TRUE(w.step_until(5, [&] { return p.my_animation == game::anim_sword_dash; }));
    game::global.control = false;
    ASSERT_TRUE(w.step_until(40, [&] { return p.my_state == game::player_idle; }));
    // One dash costs 20, so 80 means it was paid for once.
    EXPECT_EQ(game::global.player_mana, 80);
    EXPECT_FALSE(p.sword_dash);
    game::global.control = true;
    // Forty more steps with control back: a flag that outlived the dash would start another and
    // bring the mana down to 60.
    w.step(40);
    EXPECT_EQ(game::global.player_mana, 80);
}

// ---- fury ----

struct fury_case {
    const char* name;
    double build;
    bool status;
    double build_after;
    bool status_after;
};

class Fury : public ::testing::TestWithParam<fury_case> {};

// Makes a single call from a chosen meter value. The meter bleeds first and the status is then
// judged by the new value, and the multiplier is 2 while the status is on.
TEST_P(Fury, MeterBleedsAndSwitchesAtItsThresholds) {
    const fury_case& c = GetParam();
    states_world w;
    w.p->rage_build = c.build;
    w.p->rage_status = c.status;
    game::player_states_and_resources(*w.p);
    EXPECT_DOUBLE_EQ(w.p->rage_build, c.build_after);
    EXPECT_EQ(w.p->rage_status, c.status_after);
    EXPECT_EQ(w.p->rage_multiplier, c.status_after ? 2 : 1);
}

// Above 10 a call takes 0.02, and at 10 or below it takes 0.01. From 10.01 the first rate gives
// 9.99, which is low enough for the second as well, so 9.98 is left. Turning on needs more than 21
// and staying on needs more than 20, so a meter between the two keeps whatever status it had. The
// cap of 40 comes before the bleed, which turns 57 into 39.98.
INSTANTIATE_TEST_SUITE_P(
    Meter, Fury,
    ::testing::Values(fury_case{"on_above_21", 21.03, false, 21.01, true},
                      fury_case{"not_on_at_21", 21.02, false, 21.0, false},
                      fury_case{"stays_on_above_20", 20.03, true, 20.01, true},
                      fury_case{"off_at_20", 20.02, true, 20.0, false},
                      fury_case{"off_below_20", 15, true, 14.98, false},
                      fury_case{"both_rates_below_ten_and_one_hundredth", 10.01, false, 9.98, false},
                      fury_case{"slow_rate_at_ten", 10, false, 9.99, false},
                      fury_case{"stops_at_zero", 0.004, false, 0, false},
                      fury_case{"capped_at_40", 57, false, 39.98, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fury, BleedsDownTo20ThenTurnsOff) {
    states_world w;
    w.p->rage_build = 21.03;
    int steps_on = 0;
    // A hundred calls take off 2 in all, from 21.03 to about 19.03, which is well past the point
    // where the status turns off.
    for (int k = 0; k < 100; ++k) {
        game::player_states_and_resources(*w.p);
        if (w.p->rage_status) ++steps_on;
    }
    // On at 21.01 and every value down to 20.01: 51 steps.
    EXPECT_EQ(steps_on, 51);
    EXPECT_FALSE(w.p->rage_status);
}

// The comparison is exact, so the melting must stop at zero itself and may neither leave a
// remainder nor go below it.
TEST(Fury, AdditiveMeltsToExactlyZero) {
    states_world w;
    w.p->rage_additive = 1;
    for (int k = 0; k < 12; ++k) game::player_states_and_resources(*w.p);
    EXPECT_EQ(w.p->rage_additive, 0);
}

// ---- timers and statuses ----

TEST(Timers, CountDownToZeroAndNoFurther) {
    states_world w;
    player& p = *w.p;
    p.iframes = 2;
    p.can_dodge_steps = 1;
    p.magic_charge_steps = 3;
    p.status_steps_confusion = 1;
    p.recall_swords_steps = 1;
    p.steps_till_grab = 0;
    // Two steps: the counts that start at 1 reach zero in the first and must stay there in the
    // second. The charge goes from 3 to 1, which shows a loss of one per step.
    w.step(2);
    EXPECT_EQ(p.iframes, 0);
    EXPECT_EQ(p.can_dodge_steps, 0);
    EXPECT_EQ(p.magic_charge_steps, 1);
    EXPECT_EQ(p.status_steps_confusion, 0);
    EXPECT_EQ(p.recall_swords_steps, 0);
    EXPECT_EQ(p.steps_till_grab, 0);
}

// A pause holds the timers and the fury meter alike, so neither protection nor fury runs out
// behind it.
TEST(Timers, PausedWorldStopsThemAll) {
    states_world w;
    w.p->iframes = 5;
    w.p->rage_build = 30;
    game::global.game_paused = true;
    w.step(3);
    EXPECT_EQ(w.p->iframes, 5);
    EXPECT_EQ(w.p->rage_build, 30);
}

TEST(Statuses, ParalysisHoldsTheHeroIdleButAHitStillShows) {
    states_world w;
    player& p = *w.p;
    p.status_steps_paralyzed = 10;
    w.hold_from_now(hero_world::right);
    w.step(3);
    // The key is held down throughout; paralysis keeps the reading at 0, so no speed arises and he
    // stays at 500.
    EXPECT_EQ(p.key_right, 0);
    EXPECT_EQ(p.h_speed, 0);
    EXPECT_EQ(p.my_state, game::player_idle);
    EXPECT_EQ(p.x, 500);
    // Raised while the paralysis still runs, to show that being hit takes precedence over the idle
    // it forces.
    p.hit = true;
    w.step();
    EXPECT_EQ(p.my_state, game::player_hit);
    // Four steps have passed, three before the hit and one with it: 10 less 4. The hit neither
    // ends the paralysis nor holds up its count.
    EXPECT_EQ(p.status_steps_paralyzed, 6);
}

// Health above the limit is cut back in his next step.
TEST(Statuses, HealthIsCappedAtThree) {
    states_world w;
    w.p->my_health = 7;
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
}

// ---- death ----

TEST(Death, KillingBlowDuringAPauseShowsAtOnce) {
    states_world w;
    player& p = *w.p;
    w.step();
    p.iframes = 40;
    p.h_speed = 3;
    // Paused before the blow, so the death is handled by a step in which the timers stand still.
    game::global.game_paused = true;
    // Below zero on purpose: health is brought up to 0 as the death is taken.
    p.my_health = -1;
    w.step();
    EXPECT_EQ(p.my_health, 0);
    EXPECT_EQ(p.my_state, game::player_dead);
    EXPECT_EQ(p.h_speed, 0);
    EXPECT_FALSE(p.can_jump);
    // Control is withdrawn in the same step, even though the world is paused.
    EXPECT_FALSE(game::global.control);
    EXPECT_EQ(game::global.camera_focus, 2);
    EXPECT_EQ(game::global.zoom_speed, 0);
    EXPECT_EQ(p.iframes, 40);   // the rest of the step waits for the world
}

TEST(Death, HeroMadeWithNoHealthDiesOnHisFirstStep) {
    hero_world w;
    w.block(0, floor_top, 2000, 64);
    // Written before the hero is made, since creation takes his health from here.
    game::global.player_health = 0;
    player* p = w.hero(500, floor_top);
    // Creation does not look for death: it turns control on as usual, and the first step is what
    // ends him.
    EXPECT_TRUE(game::global.control);
    w.step();
    EXPECT_EQ(p->my_state, game::player_dead);
    EXPECT_EQ(p->my_animation, game::anim_collapse);
}

TEST(Death, DeadHeroStillSlidesToAStopAndStaysDead) {
    states_world w;
    player& p = *w.p;
    w.hold_from_now(hero_world::right);
    // Long enough for a full run, which leaves him the drift that carries him on after death.
    w.step(20);
    p.my_health = 0;
    const double x0 = p.x;
    // Twice the 20 steps that a skid from full speed takes, so he has come to rest well before the
    // checks.
    w.step(40);
    EXPECT_GT(p.x, x0 + 5);
    EXPECT_EQ(p.drift, 0);
    EXPECT_EQ(p.my_state, game::player_dead);
    // Right is still held, so the distance covered comes from the slide and not from running on.
    EXPECT_EQ(p.key_right, 0);
}

TEST(Death, DeathTextIsOneOfTheFiveSentences) {
    // The generated text has to match one of these word for word, so a change to a sentence in the
    // game must be made here too.
    const std::string sentences[] = {
        "This never happened. You need to recall correctly.",
        "You lost your train of thought. You have to remember.",
        "Your memory is deceiving you. Try to recall what happened.",
        "It doesn't add up. You must remember what transpired.",
        "This isn't what went down. Take it from the start.",
    };
    // The choice can differ from call to call, so it is drawn twenty times and each result looked
    // up; an unknown text is printed on failure.
    for (int k = 0; k < 20; ++k) {
        const std::string t = game::generate_death_text();
        EXPECT_NE(std::find(std::begin(sentences), std::end(sentences), t), std::end(sentences)) << t;
    }
}

}  // namespace
