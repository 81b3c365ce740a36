// The recalls' effects on the foes around the hero: the instant recalls cast for real, the
// lasting powers run from their timers, the strikes' timing, and the bosses' and the mirror
// duel's reduced values. The foes are inert (no step of their own), so what changes on them
// is the recalls' doing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/player/recall_cast.hpp"
#include "game/player/recall_effects.hpp"
#include "game/player/recall_powers.hpp"
#include "../enemies/foe_fixture.hpp"

namespace {

using foe_test::floor_top;
using foe_test::test_foe;
using game::global;

template <class T>
int count() {
    return engine::instance_number<T>();
}

// The hero `p` and the stepping helpers come from foe_world. This layer adds a foe at a chosen
// distance, a cast that returns at the moment its effect appears, and a wait for an effect to
// vanish.
struct recall_world : foe_test::foe_world {
    // A foe whose box lies `gap` px right of the hero's (the test foe is 20 px wide about its x).
    test_foe* foe_at_gap(double gap, game::enemy_kind kind = game::kind_cultist_green) {
        // Half of the foe's 20 px width is added to the gap because its x is its middle: with a
        // gap of 150, its left edge lies 150 px past the hero's right edge and its x 160 px past
        // it.
        test_foe* f = foe(kind, p->bbox().right + gap + 10);
        // With 1000 health the foe outlives the damage in these tests, so a loss can be read as a
        // plain difference. The fields below leave it open to harm, and a case changes just the
        // one it is about.
        f->my_health = 1000;
        f->aggressive = true;
        f->iframes = 0;
        f->hit = false;
        return f;
    }
    // Casts the recall through the hero's own controls; true once frame 6 has spent the mana.
    bool cast(game::recall_id r) {
        // The mana is set both in `global` and on the hero. The wait below ends only when the
        // hero's mana is exactly 0, so the cast has to spend the full 100, and the caller then
        // sees the effect before any further step has aged it.
        global.player_recall = r;
        global.player_mana = 100;
        p->my_mana = 100;
        tap(recall);
        return step_until(60, [&] { return p->my_mana == 0; });
    }
    // Steps until the last instance of `T` is gone; true if it went within `limit` frames.
    template <class T>
    bool until_gone(int limit) {
        // It also succeeds when there was no instance to begin with, so a caller that needs the
        // effect to have existed must check the count first. The dragon head's mirror duel case
        // relies on this.
        return step_until(limit, [] { return count<T>() == 0; });
    }
};

// ---- the instant recalls, cast among foes ----

struct cast_case {
    const char* name;
    // GoogleTest finds this function through the argument's type and prints the case's name in
    // failure output instead of the struct's raw bytes.
    friend void PrintTo(const cast_case& c, std::ostream* os) { *os << c.name; }
    game::recall_id recall;
    double gap;                                   // the foe's box from the hero's
    // May be empty. It runs before the cast, so the recall picks its targets from the changed
    // state.
    std::function<void(test_foe&)> setup;
    std::function<void(recall_world&, test_foe&)> check;   // right after the cast's frame 6
};

struct cast_on_foes : ::testing::TestWithParam<cast_case> {};

TEST_P(cast_on_foes, acts_as_the_recall_says) {
    const cast_case& c = GetParam();
    recall_world w;
    test_foe* f = w.foe_at_gap(c.gap);
    if (c.setup) c.setup(*f);
    ASSERT_TRUE(w.cast(c.recall));
    // The check runs with no step between it and the cast, so it can read starting values such as
    // a full timer and then step the world itself.
    c.check(w, *f);
}

// An empty function converts to false, so the test body skips the call.
auto no_setup = std::function<void(test_foe&)>{};

void hands_grip(recall_world& w, test_foe& f, int hands) {
    EXPECT_EQ(count<game::effect_recall_hands>(), hands);
    // Without hands there is no instance to read, so the rest applies only to the case that
    // expects one.
    if (hands == 0) return;
    const auto* h = engine::instance_find<game::effect_recall_hands>();
    EXPECT_EQ(h->x, f.x);
    EXPECT_EQ(h->y, f.bbox_bottom());
    EXPECT_EQ(f.h_speed, 0);
    // The foe is woken, given a long wait and set moving by hand. A single step of the grip must
    // undo the three: unaware again, the wait cut from 20 to 1, and the speed back to 0.
    f.aware = true;
    f.steps_until_aware = 20;
    f.h_speed = 1;
    global.game_paused = true;   // the grip holds through a pause
    w.step();
    EXPECT_FALSE(f.aware);
    EXPECT_EQ(f.steps_until_aware, 1);
    EXPECT_EQ(f.h_speed, 0);
    global.game_paused = false;
    // Frames 4 to 10 play five more times: (4 + 6 * 7 + 5) / 0.5 steps at the sprite's speed.
    const long before = w.now();
    ASSERT_TRUE(w.until_gone<game::effect_recall_hands>(400));
    // The frames add up to 51, which takes 102 steps at half a frame a step. One round of frames 4
    // to 10 is 14 steps, so leaving out a single repeat would give 88 and fall below this bound.
    EXPECT_GE(w.now() - before, 90);
}

// Runs the dragon head past its bite; the health the foe lost.
double after_bite(recall_world& w, test_foe& f) {
    // Read after the cast, so the difference holds only what the head does from its appearance
    // until it is gone.
    const double before = f.my_health;
    // A fatal ASSERT returns from its function without a value, so it can't be used in one that
    // returns a double; EXPECT records the failure and lets the sum go on.
    EXPECT_TRUE(w.until_gone<game::effect_recall_dragonhead>(200));
    return before - f.my_health;
}

// Runs the opening bolt to its end; the health the foe lost.
double after_opening_bolt(recall_world& w, test_foe& f) {
    const double before = f.my_health;
    // The opening bolt appears whether or not a foe is in reach, so the out of reach case passes
    // here too and differs only in the health lost.
    EXPECT_EQ(count<game::effect_recall_lightning_player>(), 1);
    // The limit of 60 steps ends well before the first timed strike, which falls 200 steps after
    // the cast when the timer has gone from 800 to 600. The loss returned is therefore the opening
    // bolt's alone.
    EXPECT_TRUE(w.until_gone<game::effect_recall_lightning_player>(60));
    return before - f.my_health;
}

// The gaps of 150 and 250 px lie on either side of these recalls' reach. The last argument turns
// each case's name into the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    recalls, cast_on_foes,
    ::testing::Values(
        cast_case{"hands_of_doom_grips_a_grounded_foe_in_reach", game::hands_of_doom, 150, no_setup,
                  [](recall_world& w, test_foe& f) { hands_grip(w, f, 1); }},
        cast_case{"hands_of_doom_places_nothing_under_an_airborne_foe", game::hands_of_doom, 150,
                  [](test_foe& f) { f.grounded = false; }, [](recall_world& w, test_foe& f) { hands_grip(w, f, 0); }},
        cast_case{"hands_of_doom_out_of_reach", game::hands_of_doom, 250, no_setup,
                  [](recall_world& w, test_foe& f) { hands_grip(w, f, 0); }},
        cast_case{"dragons_embrace_bites_100", game::dragons_embrace, 150, no_setup,
                  [](recall_world& w, test_foe& f) {
                      ASSERT_EQ(count<game::effect_recall_dragonhead>(), 1);
                      EXPECT_DOUBLE_EQ(after_bite(w, f), 100);
                      EXPECT_TRUE(f.hit);
                  }},
        cast_case{"dragons_embrace_bites_a_boss_20", game::dragons_embrace, 150, [](test_foe& f) { f.is_boss = true; },
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_bite(w, f), 20); }},
        cast_case{"dragons_embrace_spares_a_staggered_foe", game::dragons_embrace, 150, [](test_foe& f) { f.hit = true; },
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_bite(w, f), 0); }},
        cast_case{"dragons_embrace_spares_an_invulnerable_foe", game::dragons_embrace, 150,
                  [](test_foe& f) { f.iframes = 100000; },
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_bite(w, f), 0); }},
        cast_case{"dragons_embrace_head_outlives_its_target", game::dragons_embrace, 150, no_setup,
                  [](recall_world& w, test_foe& f) {
                      // A handle turns false once its instance is gone, whereas a plain pointer
                      // would be left dangling. The loop below needs that, because it goes on
                      // asking after the head up to the step in which it vanishes.
                      engine::handle<game::effect_recall_dragonhead> head =
                          engine::instance_find<game::effect_recall_dragonhead>();
                      ASSERT_TRUE(head);
                      const double x = head->x;
                      // From here on `f` refers to a destroyed foe and must not be read. The head
                      // has to stay where it was and play to its end without its target.
                      engine::instance_destroy(f);
                      EXPECT_TRUE(w.step_until(200, [&] {
                          // The position is compared only while the head lives; the step that
                          // removes it goes straight to the return.
                          if (head) EXPECT_EQ(head->x, x);
                          return !head;
                      }));
                  }},
        cast_case{"dragons_embrace_out_of_reach", game::dragons_embrace, 250, no_setup,
                  [](recall_world&, test_foe&) { EXPECT_EQ(count<game::effect_recall_dragonhead>(), 0); }},
        cast_case{"dragons_embrace_in_the_mirror_duel_shows_nothing", game::dragons_embrace, 150,
                  [](test_foe&) { global.mirror_fight = true; },
                  [](recall_world& w, test_foe& f) {
                      EXPECT_EQ(count<game::effect_recall_dragonhead>(), 0);
                      EXPECT_DOUBLE_EQ(after_bite(w, f), 0);
                  }},
        cast_case{"thunders_call_opening_bolt_strikes_10", game::thunders_call, 150, [](test_foe& f) { f.hit = false; },
                  [](recall_world& w, test_foe& f) {
                      EXPECT_EQ(w.p->recall_lightning_steps, 800);
                      EXPECT_DOUBLE_EQ(after_opening_bolt(w, f), 10);
                      EXPECT_TRUE(f.hit);
                      // The struck foe is marked with a bolt of its own, of the same type that the
                      // timed strikes show later. It is still there after the opening bolt has
                      // ended.
                      EXPECT_EQ(count<game::effect_recall_lightning>(), 1);
                  }},
        cast_case{"thunders_call_opening_bolt_spares_no_boss", game::thunders_call, 150,
                  [](test_foe& f) { f.is_boss = true; },
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_opening_bolt(w, f), 10); }},
        cast_case{"thunders_call_opening_bolt_stings_the_mirror_for_1", game::thunders_call, 150,
                  [](test_foe& f) {
                      // The foe is made a boss as well. A boss outside the duel loses the full 10,
                      // so the drop to 1 comes from the mirror flag.
                      global.mirror_fight = true;
                      f.is_boss = true;
                  },
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_opening_bolt(w, f), 1); }},
        cast_case{"thunders_call_passes_a_foe_that_is_not_aggressive", game::thunders_call, 150,
                  [](test_foe& f) { f.aggressive = false; },
                  [](recall_world& w, test_foe& f) {
                      EXPECT_DOUBLE_EQ(after_opening_bolt(w, f), 0);
                      EXPECT_FALSE(f.hit);
                  }},
        cast_case{"thunders_call_out_of_reach", game::thunders_call, 250, no_setup,
                  [](recall_world& w, test_foe& f) { EXPECT_DOUBLE_EQ(after_opening_bolt(w, f), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Mother's Blessing and the Magic Shield ----

TEST(recall_heal, fills_health_between_its_frames_3_and_5_even_after_a_later_hurt) {
    recall_world w;
    w.p->my_health = 1;
    ASSERT_TRUE(w.cast(game::mothers_blessing));
    auto* heal = engine::instance_find<game::effect_recall_heal>();
    ASSERT_NE(heal, nullptr);
    const double cast_x = heal->x;
    // The cast found the hero at 1 as well, so this line shows that the filling happens later,
    // while the effect plays, and not at the moment of casting.
    w.p->my_health = 1;   // hurt again before the heal's hands rise
    ASSERT_TRUE(w.step_until(20, [&] { return heal->image_index > 3; }));
    // One more step makes sure the effect has run with its index already past 3, whatever the
    // order in which a step advances the picture and applies the healing.
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_EQ(heal->x, cast_x);
    ASSERT_TRUE(w.until_gone<game::effect_recall_heal>(200));
    // The rest of the animation must not carry the health beyond 3.
    EXPECT_EQ(w.p->my_health, 3);
}

TEST(recall_shield, bubbles_the_hero_and_ends_his_shield_with_its_life) {
    recall_world w;
    ASSERT_TRUE(w.cast(game::magic_shield));
    auto* s = engine::instance_find<game::effect_magic_shield>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->my_parent.get(), w.p);
    EXPECT_EQ(w.p->shield_duration, 600);
    w.step(10);
    // The bubble's life and the hero's shield are two counters that fall together, 600 - 10 = 590
    // each.
    EXPECT_EQ(s->life, 590);
    EXPECT_EQ(w.p->shield_duration, 590);
    // Only the bubble is cut short, while the hero's own counter still stands at 590. Left to
    // itself it would be 589 after the next step, so the 0 below shows that the bubble's end
    // clears it.
    s->life = 0;   // a bubble that goes early takes the shield with it
    w.step();
    EXPECT_EQ(w.p->shield_duration, 0);
    EXPECT_EQ(count<game::effect_magic_shield>(), 0);
}

TEST(magic_sword, charges_the_sword_and_draws_the_hero_through_the_colour_swap_while_it_lasts) {
    recall_world w;
    ASSERT_TRUE(w.cast(game::magic_sword));
    EXPECT_EQ(w.p->magic_charge_steps, 500);
    const int swap = engine::shader_find("color_replace");
    // Counts the hero's current sprite in the latest frame's draw commands, and only where the
    // swap shader was active. The same sprite drawn without the shader doesn't count, which is
    // what the last check of this test depends on.
    auto hero_sprites_through_swap = [&] {
        int n = 0;
        for (const auto& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::sprite && c.shader == swap && c.a == w.p->sprite_index) ++n;
        return n;
    };
    auto uniform = [&](const char* name) {
        for (const auto& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::uniform_f && c.text == name && c.shader == swap) return c.values;
        // Stands for a uniform that was not set under the swap shader. The values checked below
        // are positive, so -1 can't be mistaken for one of them.
        return std::array<float, 4>{-1, -1, -1, -1};
    };
    w.step();
    EXPECT_EQ(hero_sprites_through_swap(), 1);
    EXPECT_EQ(uniform("range")[0], 1);
    // The shader takes colour channels from 0 to 1, so the 0 to 255 values are divided by 255: 248
    // becomes about 0.973, 100 about 0.392 and 200 about 0.784. They are compared as floats
    // because the uniforms are stored as floats.
    EXPECT_FLOAT_EQ(uniform("colorMatch")[0], 248 / 255.0f);
    EXPECT_FLOAT_EQ(uniform("colorReplace")[0], 100 / 255.0f);
    EXPECT_FLOAT_EQ(uniform("colorReplace")[1], 200 / 255.0f);
    EXPECT_FLOAT_EQ(uniform("colorReplace")[2], 1);
    w.p->magic_charge_steps = 1;
    // The first step brings the charge from 1 to 0. The second shows that it stays at 0 instead of
    // going negative, and that the frame is then drawn without the swap.
    w.step(2);
    EXPECT_EQ(w.p->magic_charge_steps, 0);
    EXPECT_EQ(hero_sprites_through_swap(), 0);
}

// ---- the lasting powers, per step ----

struct power_case {
    const char* name;
    friend void PrintTo(const power_case& c, std::ostream* os) { *os << c.name; }
    // A pointer to a member of the hero's record, so that one test body can start whichever
    // power's timer the case names.
    int game::player_record::*timer;
    double gap;
    std::function<void(test_foe&)> setup;
    int steps;
    double health_lost;
    bool aggressive_after;
};

struct lasting_powers : ::testing::TestWithParam<power_case> {};

TEST_P(lasting_powers, act_on_the_foes_in_reach) {
    const power_case& c = GetParam();
    recall_world w;
    test_foe* f = w.foe_at_gap(c.gap);
    // The foe starts out calm, so a true value at the end can only mean that the power roused it.
    f->aggressive = false;
    if (c.setup) c.setup(*f);
    (*w.p).*c.timer = 1000;
    // The timer starts at 1000 and the cases run 100 steps, so the power is active throughout.
    w.step(c.steps);
    // The loss builds up in small parts that binary fractions can't hold exactly: 5 over 100 steps
    // averages 0.05 a step. The tolerance absorbs that rounding.
    EXPECT_NEAR(1000 - f->my_health, c.health_lost, 1e-9);
    EXPECT_EQ(f->aggressive, c.aggressive_after);
}

// The gaps of 20 and 40 px bracket the 32 px reach. A boss in reach loses 3 instead of 5 and is
// not roused by it.
INSTANTIATE_TEST_SUITE_P(
    recalls, lasting_powers,
    ::testing::Values(
        power_case{"inferno_burns_a_foe_closer_than_32_px", &game::player_record::recall_fire_steps, 20, nullptr, 100, 5,
                   true},
        power_case{"inferno_burns_a_boss_less", &game::player_record::recall_fire_steps, 20,
                   [](test_foe& f) { f.is_boss = true; }, 100, 3, false},
        power_case{"inferno_spares_the_mirror", &game::player_record::recall_fire_steps, 20,
                   [](test_foe& f) {
                       // Here the mirror is known by its kind; the duel's global flag is not set,
                       // unlike in the Thunder's Call cases.
                       f.is_boss = true;
                       f.my_index = game::kind_mirror;
                   },
                   100, 0, false},
        power_case{"inferno_out_of_reach", &game::player_record::recall_fire_steps, 40, nullptr, 100, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ethereal_ride, keeps_every_foe_without_a_sixth_sense_unaware_and_closes_with_a_vortex) {
    recall_world w;
    // The plain foe stands far off and the keen one close by, so the difference between them comes
    // from the sixth sense and not from distance.
    test_foe* plain = w.foe_at_gap(1500);
    test_foe* keen = w.foe_at_gap(50);
    keen->sixth_sense = true;
    for (test_foe* f : {plain, keen}) {
        f->aware = true;
        f->steps_until_aware = 3;
        f->steps_until_attack = 2;
    }
    w.p->recall_vortex_steps = 3;
    w.step();
    EXPECT_FALSE(plain->aware);
    // Both waits go back to their full length in each step of the ride, so a foe can't finish
    // counting down while it lasts.
    EXPECT_EQ(plain->steps_until_aware, plain->steps_until_aware_max);
    EXPECT_EQ(plain->steps_until_attack, plain->steps_until_attack_max);
    EXPECT_TRUE(keen->aware);
    EXPECT_EQ(keen->steps_until_attack, 2);
    EXPECT_EQ(count<game::effect_recall_vortex>(), 0);
    w.step();   // lowered to 1: the closing whirl
    EXPECT_EQ(count<game::effect_recall_vortex>(), 1);
    // The timer goes from 1 to 0 and stays there. The count of one afterwards shows that the
    // closing whirl is made once and not again at 0.
    w.step(2);
    EXPECT_EQ(w.p->recall_vortex_steps, 0);
    EXPECT_EQ(count<game::effect_recall_vortex>(), 1);
}

// ---- Thunder's Call: the strikes' timing ----

struct strike_case {
    const char* name;
    friend void PrintTo(const strike_case& c, std::ostream* os) { *os << c.name; }
    bool boss, mirror, aggressive;
    double loss;       // per strike
    // The strikes are counted by the bolts they show, so a duel that deals no damage still expects
    // 4, while a calm foe draws none.
    int bolts;         // strikes shown
};

struct thunder_strikes : ::testing::TestWithParam<strike_case> {};

TEST_P(thunder_strikes, fall_at_600_400_200_and_0_steps_left) {
    const strike_case& c = GetParam();
    recall_world w;
    test_foe* f = w.foe_at_gap(150);
    f->is_boss = c.boss;
    f->aggressive = c.aggressive;
    global.mirror_fight = c.mirror;
    // Starting the timer directly leaves out the cast and with it the opening bolt, so only the
    // timed strikes remain.
    w.p->recall_lightning_steps = 800;
    std::vector<int> struck_at;
    int bolts = 0;
    double health = f->my_health;
    // Five steps more than the timer holds, so that a strike repeated while it rests at 0 would be
    // counted too.
    for (int k = 0; k < 805; ++k) {
        const int before = count<game::effect_recall_lightning>();
        w.step();
        // A strike shows as a rise in the number of bolts across one step. The timer is read after
        // that step, so the recorded value is the one already lowered: the first strike is noted
        // at 600, not 601.
        if (count<game::effect_recall_lightning>() > before) {
            ++bolts;
            struck_at.push_back(w.p->recall_lightning_steps);
            EXPECT_DOUBLE_EQ(health - f->my_health, c.loss) << "at " << w.p->recall_lightning_steps;
            // Clears the stagger so that each strike meets the foe in the same state as the one
            // before.
            f->hit = false;
        }
        // Taken after each step, so the loss checked at a strike is that step's damage alone and
        // not the total so far.
        health = f->my_health;
    }
    EXPECT_EQ(bolts, c.bolts);
    if (c.bolts > 0) EXPECT_EQ(struck_at, (std::vector<int>{600, 400, 200, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    recalls, thunder_strikes,
    ::testing::Values(strike_case{"an_aggressive_foe_loses_10", false, false, true, 10, 4},
                      strike_case{"a_boss_loses_2", true, false, true, 2, 4},
                      strike_case{"the_mirror_duel_only_shows_them", true, true, true, 0, 4},
                      strike_case{"a_foe_that_is_not_aggressive_is_never_struck", false, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rain Swords ----

TEST(rain_swords, drop_sixty_blades_that_fall_10_px_a_step_for_100_steps) {
    recall_world w;
    w.p->recall_swords_steps = 600;
    int made = 0;
    for (int k = 0; k < 600; ++k) {
        const int before = count<game::effect_recall_swords>();
        w.step();
        // The comparison adds 1 in a step that raises the number of blades. The timer reads 599
        // after the first step and 0 after the last, so its multiples of 10 run from 590 to 0,
        // which makes 60.
        made += count<game::effect_recall_swords>() > before;
        if (w.p->recall_swords_steps % 10 == 0)
            EXPECT_EQ(count<game::effect_recall_swords>() - before, 1) << "at " << w.p->recall_swords_steps;
    }
    // One blade at each of the 60 multiples of ten and 60 in total leave no room for a blade in
    // between.
    EXPECT_EQ(made, 60);

    auto* blade = w.make<game::effect_recall_swords>(2000, 0, "Instances_Effects");
    engine::handle<game::effect_recall_swords> h = blade;
    w.step();
    EXPECT_EQ(blade->y, 10);
    global.game_paused = true;
    w.step(5);
    EXPECT_EQ(blade->y, 10);
    global.game_paused = false;
    // With the first step this makes 100 unpaused steps of 10 px, hence 1000. The five paused ones
    // count neither towards the fall nor towards the blade's life, so it still exists here and
    // goes in the next step.
    w.step(99);
    EXPECT_EQ(blade->y, 1000);
    EXPECT_TRUE(h);
    w.step();
    EXPECT_FALSE(h);
}

TEST(rain_swords, a_blade_on_a_foe_deals_12_over_its_reduction_and_goes) {
    recall_world w;
    test_foe* f = w.foe_at_gap(400);
    f->damage_reduction = 2;
    f->poise = 5;
    // Made 10 px above the foe's y, so its first step of falling brings it level with the foe. The
    // handle is kept because the blade is destroyed within that step.
    engine::handle<game::effect_recall_swords> h = w.make<game::effect_recall_swords>(f->x, f->y - 10, "Instances_Effects");
    w.step();
    // The reduction divides the blade's damage: 12 / 2 = 6, and 1000 - 6 = 994.
    EXPECT_DOUBLE_EQ(f->my_health, 994);
    EXPECT_FALSE(h);
}

TEST(lightning_bolt_player, a_foe_meets_it_once_it_has_flown_and_spends_it) {
    recall_world w;
    test_foe* f = w.foe_at_gap(400);
    auto* bolt = w.make<game::effect_lightning_bolt_player>(f->x, f->y - 20, "Instances_Effects");
    // Set by hand in place of a real flight, so that the very next step already strikes the foe,
    // for 3.
    bolt->life = 100;
    engine::handle<game::effect_lightning_bolt_player> h = bolt;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 997);
    EXPECT_FALSE(h);
}

// ---- the glow of Demon's Inferno ----

TEST(light_player, rides_on_the_hero_for_600_steps_drawn_half_size_in_orange_flickering_within_its_range) {
    recall_world w;
    auto* glow = w.make<game::effect_light_player>(0, 0, "Instances_Effects");
    engine::handle<game::effect_light_player> h = glow;
    // The glow was made at 0, 0 and already stands at the hero's x before any step, so its
    // creation places it.
    EXPECT_EQ(glow->x, w.p->x);
    for (int k = 0; k < 600; ++k) {
        w.step();
        // Fatal on purpose: the lines below read the glow through a plain pointer, which is valid
        // only while the handle holds.
        ASSERT_TRUE(h) << k;
        EXPECT_GE(glow->image_alpha, 0.1);
        EXPECT_LE(glow->image_alpha, 0.4);
    }
    EXPECT_EQ(glow->x, w.p->x);
    int drawn = 0;
    for (const auto& c : engine::frame_draws().commands) {
        if (c.what != engine::draw_command::kind::sprite || c.a != game::spr_effect_light_player) continue;
        ++drawn;
        EXPECT_EQ(c.xscale, 0.5);
        EXPECT_EQ(c.yscale, 0.5);
        EXPECT_EQ(c.col, engine::make_colour_rgb(255, 160, 64));
        // The sprite is drawn with the alpha left by the latest step, so the flicker checked above
        // is also what appears on screen.
        EXPECT_EQ(c.alpha, glow->image_alpha);
    }
    EXPECT_EQ(drawn, 1);
    // The 601st step is the one that removes the glow.
    w.step();
    EXPECT_FALSE(h);
}

// ---- the sprites pass the frames their rules name ----

TEST(recall_sprites, reach_the_frames_their_rules_name_before_they_wrap) {
    recall_world w;
    struct rule {
        int number;
        const char* name;
        // The frame that the effect's rule tests, which the animation has to land on and then get
        // past.
        double passes;
    };
    for (const rule& r : {rule{game::spr_effect_recall_heal, "spr_effect_recall_heal", 64},
                          rule{game::spr_effect_recall_hands, "spr_effect_recall_hands", 14},
                          rule{game::spr_effect_recall_lightning_player, "spr_effect_recall_lightning_player", 7},
                          rule{game::spr_effect_recall_lightning, "spr_effect_recall_lightning", 7},
                          rule{game::spr_effect_recall_vortex, "spr_effect_recall_vortex", 13},
                          rule{game::spr_effect_recall_dragonhead, "spr_effect_recall_dragonhead", 32}}) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        // Fatal, because the sprite is read right below. The name check then catches a number that
        // points at another sprite.
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->name, r.name);
        // The index moves in multiples of the speed, so it meets the frame exactly only if the
        // speed divides it: at 0.5, frame 14 comes after 28 steps. A speed of 0 fails as well,
        // since the remainder is then not a number.
        EXPECT_EQ(std::fmod(r.passes, s->speed), 0) << r.name;
        // The next index after the named frame must still lie below the frame count. For frame 14
        // at speed 0.5 that is 14.5, so a sprite of 14 frames would wrap too early and a rule
        // waiting for more than 14 would not fire.
        EXPECT_LT(r.passes + s->speed, s->frames) << r.name;
    }
}

}  // namespace
