// The King's, his Shadow's and the hunters' attacks: the King's chain that goes on only while
// the hero stays near, his second chain that stops halfway on one draw in two (and never when
// the animation steps over the drawing frame), the sidestep, the fire bolt; the Shadow's
// flurry, knife, burst and trap; the hunters' lunge, the static dash and the caught roll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using attack_test::wall_at;

constexpr int spr_effect_static = 9400;

// ---- the King ----

struct chain_case {
    const char* name;
    double gap;              // the hero's distance as the chain starts
    double leaves_after;     // the position past which he steps 200 px away; 0 never
    int cultist, skeleton, mage;
};
struct king_attacks_chain : ::testing::TestWithParam<chain_case> {};

TEST_P(king_attacks_chain, goes_on_only_while_the_hero_stays_near) {
    const chain_case& c = GetParam();
    attack_world w(game::kind_king);
    w.hero_out_of_harm();
    w.hero_at_gap(c.gap);
    w.start(2);
    blows_of<game::hitbox_cultist> cultist;
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_mage> mage;
    bool left = false;
    w.run([&] {
        cultist.collect(w);
        skeleton.collect(w);
        mage.collect(w);
        if (c.leaves_after > 0 && !left && w.e->image_index > c.leaves_after) {
            w.hero_at_gap(200);
            left = true;
        }
    });
    EXPECT_EQ(cultist.made.size(), static_cast<std::size_t>(c.cultist));
    EXPECT_EQ(skeleton.made.size(), static_cast<std::size_t>(c.skeleton));
    EXPECT_EQ(mage.made.size(), static_cast<std::size_t>(c.mage));
    // The second blow strikes both sides at once, whatever the facing.
    if (c.skeleton >= 2) {
        EXPECT_EQ(skeleton.made[0].frame, skeleton.made[1].frame);
        EXPECT_DOUBLE_EQ(std::abs(skeleton.made[0].x - skeleton.made[1].x), 90);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, king_attacks_chain,
                         ::testing::Values(chain_case{"near_four_blows", 30, 0, 1, 3, 1},
                                           chain_case{"beyond_100_one_blow", 120, 0, 1, 0, 0},
                                           chain_case{"leaves_after_the_second", 30, 12, 1, 2, 0}),
                         [](const ::testing::TestParamInfo<chain_case>& i) { return std::string(i.param.name); });

struct long_chain_run {
    int blows = 0;
    bool untouchable_after_17 = false;
};
// One run of the second form's chain; `offset` shifts every position off the quarter steps.
long_chain_run play_long_chain(std::uint64_t seed, double offset) {
    attack_world w(game::kind_king);
    engine::random_set_seed(seed);   // the world starts from its own
    w.hero_out_of_harm();
    w.hero_at_gap(30);
    w.start(5);
    w.frame();
    w.e->image_index += offset;
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    long_chain_run r;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
        if (w.e->image_index > 17.5 && w.e->image_index < 31 && w.e->iframes == 10) r.untouchable_after_17 = true;
    });
    r.blows = static_cast<int>(skeleton.made.size() + cultist.made.size());
    return r;
}

// Three blows then the stop, or all five (two at the end), on the draw at exactly 17.
TEST(king_attacks_long_chain, stops_halfway_on_some_draws_and_is_untouchable_past_17) {
    int stopped = 0, went_on = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        const long_chain_run r = play_long_chain(seed, 0);
        if (r.blows == 3) {
            ++stopped;
            EXPECT_FALSE(r.untouchable_after_17);
        } else {
            EXPECT_EQ(r.blows, 5);
            EXPECT_TRUE(r.untouchable_after_17);
            ++went_on;
        }
    }
    EXPECT_GT(stopped, 0);
    EXPECT_GT(went_on, 0);
}

// Off the quarter steps each half-frame window holds twice: the five blows become ten.
TEST(king_attacks_long_chain, never_stops_when_no_frame_lands_on_17) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const long_chain_run r = play_long_chain(seed, 0.1);
        EXPECT_EQ(r.blows, 10) << seed;
        EXPECT_TRUE(r.untouchable_after_17) << seed;
    }
}

// 5 px a call to the side drawn, for the 19 calls inside (0-5), untouchable; a wall holds him.
TEST(king_attacks_sidestep, moves_to_the_drawn_side_unless_a_wall_stands_there) {
    for (bool walled : {false, true}) {
        attack_world w(game::kind_king);
        w.hero_out_of_harm();
        if (walled) {
            const engine::rect b = w.e->bbox();
            wall_at(w, b.right + 2, b.top, 32, b.bottom - b.top);
            wall_at(w, b.left - 34, b.top, 32, b.bottom - b.top);
        }
        const double x0 = w.e->x;
        w.start(4);
        bool untouchable = true;
        w.run([&] {
            if (w.e->image_index > 0.25 && w.e->image_index < 5) untouchable = untouchable && w.e->iframes == 10;
        });
        const double s = w.e->my_direction == "right" ? 1 : -1;
        EXPECT_DOUBLE_EQ(w.e->x - x0, walled ? 0 : s * 95);
        EXPECT_TRUE(untouchable);
    }
}

TEST(king_attacks_fire_bolt, casts_one_bolt_along_his_facing) {
    for (bool hero_left : {false, true}) {
        attack_world w(game::kind_king);
        w.hero_out_of_harm();
        w.hero_at_gap(150, hero_left);
        w.start(6);
        w.run();
        ASSERT_EQ(engine::instance_number<game::effect_fire_bolt_h>(), 1);
        const game::effect_fire_bolt_h* b = engine::instance_find<game::effect_fire_bolt_h>();
        EXPECT_EQ(b->direction, hero_left ? 180 : 0);
        EXPECT_EQ(b->my_damage, 1);
        EXPECT_EQ(b->my_parent.get(), w.e);
        // It flies low enough for the head of a hero standing on his floor (38 px tall).
        EXPECT_GT(b->bbox_bottom(), w.e->bbox_bottom() - 38);
        EXPECT_LT(b->bbox_top(), w.e->bbox_bottom() - 24);
    }
}

// ---- the King's Shadow ----

// Blows in every call from 8 to 12.75, after the cut at 5 and 5.25.
TEST(king_attacks_shadow, the_flurry_strikes_in_every_call_of_its_window) {
    attack_world w(game::kind_kings_shadow);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    w.start(2);
    blows_of<game::hitbox_skeleton> skeleton;
    w.run([&] { skeleton.collect(w); });
    ASSERT_EQ(skeleton.made.size(), 22u);
    EXPECT_EQ(skeleton.made[21].frame - skeleton.made[2].frame, 19);
}

TEST(king_attacks_shadow, throws_one_knife_from_its_own_layer_along_its_facing) {
    for (bool hero_left : {false, true}) {
        attack_world w(game::kind_kings_shadow);
        w.hero_out_of_harm();
        w.hero_at_gap(150, hero_left);
        w.start(4);
        double made_at = 0;
        w.run([&] {
            if (const auto* k = engine::instance_find<game::effect_throwing_knife>(); k && made_at == 0)
                made_at = k->xstart;
        });
        ASSERT_EQ(engine::instance_number<game::effect_throwing_knife>(), 1);
        const game::effect_throwing_knife* k = engine::instance_find<game::effect_throwing_knife>();
        EXPECT_EQ(k->bolt_dir, hero_left ? 180 : 0);
        EXPECT_EQ(k->my_damage, 1);
        EXPECT_EQ(k->layer, w.e->layer);
        EXPECT_DOUBLE_EQ(made_at, w.e->x + (hero_left ? -15 : 15));
    }
}

TEST(king_attacks_shadow, the_burst_stands_left_under_and_right_whatever_the_facing) {
    for (bool hero_left : {false, true}) {
        attack_world w(game::kind_kings_shadow);
        w.hero_out_of_harm();
        w.hero_at_gap(20, hero_left);
        w.start(6);
        blows_of<game::hitbox_mage> mage;
        w.run([&] { mage.collect(w); });
        ASSERT_EQ(mage.made.size(), 6u) << "at 14 and 14.25";
        for (int k = 0; k < 6; ++k) {
            EXPECT_DOUBLE_EQ(mage.made[k].x, w.e->x - 40 + 40 * (k % 3)) << k;
            EXPECT_DOUBLE_EQ(mage.made[k].y, w.e->y + 20);
        }
    }
}

// It backs away 2 px a call from the side it faces and lays the trap 20 px before itself.
TEST(king_attacks_shadow, backs_away_and_lays_the_trap_before_itself) {
    attack_world w(game::kind_kings_shadow);
    w.hero_out_of_harm();
    const double x0 = w.e->x;
    w.start(7);
    double trap_x = 0, trap_y = 0, trap_scale = 0, foe_x = 0;
    w.run([&] {
        if (const auto* t = engine::instance_find<game::effect_ninja_trap>(); t && trap_x == 0) {
            trap_x = t->x;
            trap_y = t->y;
            trap_scale = t->image_xscale;
            foe_x = w.e->x;
        }
    });
    const double s = w.e->my_direction == "right" ? 1 : -1;
    EXPECT_DOUBLE_EQ(w.e->x - x0, -s * 2 * 35) << "every call inside (0-9)";
    EXPECT_DOUBLE_EQ(trap_x, foe_x + s * 20);
    EXPECT_DOUBLE_EQ(trap_y, w.e->bbox_bottom());
    EXPECT_EQ(trap_scale, s);
}

TEST(king_attacks_shadow, a_caught_roll_costs_one_call) {
    attack_world w(game::kind_kings_shadow);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    const int shown = w.e->my_animation;
    w.start(1, true);
    w.frame();
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_EQ(w.e->my_animation, shown);
    w.frame();
    EXPECT_EQ(w.e->my_animation, 933);
}

// ---- the hunters ----

struct lunge_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;
    double wall_ahead;   // 0: none
    double moved;
    std::size_t blows;
};
struct king_attacks_hunter_lunge : ::testing::TestWithParam<lunge_case> {};

// The moves strike in every call they move, from where the hunter then stands.
TEST_P(king_attacks_hunter_lunge, moves_and_strikes_in_every_call_of_its_window) {
    const lunge_case& c = GetParam();
    attack_world w(c.kind);
    w.hero_out_of_harm();
    w.hero_at_gap(200, false);
    w.e->my_range = 400;
    if (c.wall_ahead > 0) {
        const engine::rect b = w.e->bbox();
        wall_at(w, w.e->x + c.wall_ahead - (w.e->x - b.left) + 1, b.top, 32, b.bottom - b.top);
    }
    const double x0 = w.e->x;
    w.start(c.pattern);
    blows_of<game::hitbox_cultist> cultist;
    std::vector<double> foe_at;
    w.run([&] {
        const std::size_t had = cultist.made.size();
        cultist.collect(w);
        for (std::size_t k = had; k < cultist.made.size(); ++k) foe_at.push_back(w.e->x);
    });
    EXPECT_DOUBLE_EQ(w.e->x - x0, c.moved);
    ASSERT_EQ(cultist.made.size(), c.blows);
    for (std::size_t k = 0; k < c.blows; ++k) EXPECT_DOUBLE_EQ(cultist.made[k].x, foe_at[k] + 30) << k;
}

INSTANTIATE_TEST_SUITE_P(
    cases, king_attacks_hunter_lunge,
    ::testing::Values(lunge_case{"hunter_lunge", game::kind_hunter, 3, 0, 70, 8},
                      lunge_case{"bounty_hunter_lunge_by_a_wall", game::kind_bounty_hunter, 3, 30, 0, 8},
                      lunge_case{"static_dash", game::kind_bounty_hunter, 4, 0, 140, 7},
                      lunge_case{"static_dash_by_a_wall", game::kind_bounty_hunter, 4, 30, 0, 7}),
    [](const ::testing::TestParamInfo<lunge_case>& i) { return std::string(i.param.name); });

// Drawn over the hunter from the first call after the entry while below 8, unmirrored.
TEST(king_attacks_hunter_static, shows_from_the_call_after_the_entry_while_below_8) {
    attack_world w(game::kind_bounty_hunter);
    w.hero_out_of_harm();
    w.hero_at_gap(100, true);
    w.start(4);
    std::vector<double> shown_at;
    double entry_position = -1;
    w.run([&] {
        if (entry_position < 0) entry_position = w.e->image_index;
        for (const auto& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == spr_effect_static) {
                shown_at.push_back(c.b);
                EXPECT_EQ(c.xscale, 1);
            }
    });
    ASSERT_EQ(shown_at.size(), 31u) << "positions 0.25 to 7.75";
    EXPECT_EQ(shown_at.front(), 0);
    EXPECT_EQ(shown_at.back(), 7);
}

struct catch_case {
    const char* name;
    bool lunge_on_show;
    std::size_t blows;
};
struct king_attacks_hunter_catch : ::testing::TestWithParam<catch_case> {};

// From idle the whole cut and lunge plays; with its animation still on show, only the lunge.
TEST_P(king_attacks_hunter_catch, goes_to_the_cut_and_lunge) {
    const catch_case& c = GetParam();
    attack_world w(game::kind_bounty_hunter);
    w.hero_out_of_harm();
    w.hero_at_gap(20, false);
    w.e->my_direction = "left";
    if (c.lunge_on_show) w.e->my_animation = 1577;
    w.start(1, true);
    w.frame();
    EXPECT_EQ(w.e->pattern, 3);
    EXPECT_EQ(w.e->my_direction, "right") << "it faced the hero";
    EXPECT_FALSE(w.e->roll_catch);
    blows_of<game::hitbox_cultist> cultist;
    w.run([&] { cultist.collect(w); });
    EXPECT_EQ(cultist.made.size(), c.blows);
}

INSTANTIATE_TEST_SUITE_P(cases, king_attacks_hunter_catch,
                         ::testing::Values(catch_case{"from_idle", false, 8}, catch_case{"lunge_on_show", true, 7}),
                         [](const ::testing::TestParamInfo<catch_case>& i) { return std::string(i.param.name); });

}  // namespace
