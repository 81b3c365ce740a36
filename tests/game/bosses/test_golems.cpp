// The golems' attacks through the draw step (the combinations that go on only while the hero
// stays close, the lunge that only the arena's barrier stops, the caught roll ahead of every
// pattern), and the pair's choice of the one golem that closes the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemy_animation/attack_fixture.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/world/gates/barriers.hpp"
#include "support/recording_store.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using game::kind_golem_defender, game::kind_golem_vanguard;

// ---- the patterns ----

struct golem_pattern_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;
    double gap;
    int leave_on;              // the hero steps out of reach as this animation begins; -1 never
    std::vector<int> animations;
    int skeleton, cultist;
};
void PrintTo(const golem_pattern_case& c, std::ostream* os) { *os << c.name; }

class golems_patterns : public ::testing::TestWithParam<golem_pattern_case> {};

TEST_P(golems_patterns, play_their_stages_and_leave_their_blows) {
    const golem_pattern_case& c = GetParam();
    attack_world w(c.kind);
    w.hero_out_of_harm();
    w.e->my_range = 60;
    w.hero_at_gap(c.gap);
    w.start(c.pattern);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    bool left = false;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
        if (!left && w.e->my_animation == c.leave_on) {
            left = true;
            w.hero_at_gap(61);
        }
    });
    EXPECT_EQ(w.animations, c.animations);
    EXPECT_EQ(skeleton.made.size(), static_cast<std::size_t>(c.skeleton));
    EXPECT_EQ(cultist.made.size(), static_cast<std::size_t>(c.cultist));
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.e->combo_step, 0);
}

INSTANTIATE_TEST_SUITE_P(
    both, golems_patterns,
    ::testing::Values(
        golem_pattern_case{"vanguard_double_blow", kind_golem_vanguard, 1, 20, -1, {8}, 1, 1},
        golem_pattern_case{"vanguard_single_blow", kind_golem_vanguard, 2, 20, -1, {5}, 0, 1},
        golem_pattern_case{"vanguard_combo_hero_at_60", kind_golem_vanguard, 3, 60, -1, {8, 838, 5}, 2, 2},
        golem_pattern_case{"vanguard_combo_hero_at_61", kind_golem_vanguard, 3, 61, -1, {8}, 1, 1},
        golem_pattern_case{"vanguard_combo_hero_leaves_after_two", kind_golem_vanguard, 3, 20, 838, {8, 838}, 2, 1},
        golem_pattern_case{"defender_single_blow", kind_golem_defender, 1, 20, -1, {1158}, 1, 0},
        golem_pattern_case{"defender_stance_chain_hero_at_60", kind_golem_defender, 2, 60, -1, {744, 277, 1158}, 2, 1},
        golem_pattern_case{"defender_stance_hero_at_61", kind_golem_defender, 2, 61, -1, {744}, 0, 1},
        golem_pattern_case{"defender_stance_hero_leaves_after_two", kind_golem_defender, 2, 20, 277, {744, 277}, 1, 1}),
    [](const ::testing::TestParamInfo<golem_pattern_case>& i) { return std::string(i.param.name); });

// After the stance's second blow the chain goes on as pattern 1, entered from its start.
TEST(golems_defender_chain, hands_over_to_pattern_1_from_its_first_frame) {
    attack_world w(kind_golem_defender);
    w.hero_out_of_harm();
    w.hero_at_gap(20);
    w.start(2);
    bool entered = false;
    w.run([&] {
        if (entered || w.e->my_animation != 1158) return;
        entered = true;
        EXPECT_EQ(w.e->pattern, 1);
        EXPECT_LT(w.e->image_index, 0.5) << "entered at frame 0";
    });
    EXPECT_TRUE(entered);
    EXPECT_EQ(w.animations, (std::vector<int>{744, 277, 1158}));
}

// ---- the caught roll ----

struct golem_catch_case {
    const char* name;
    game::enemy_kind kind;
    int animation;
    double entry_frame;
};
void PrintTo(const golem_catch_case& c, std::ostream* os) { *os << c.name; }

class golems_roll_catch : public ::testing::TestWithParam<golem_catch_case> {};

// Ahead of a combination about to start, and turning to the hero behind it on every frame.
TEST_P(golems_roll_catch, takes_precedence_and_faces_the_hero_throughout) {
    const golem_catch_case& c = GetParam();
    attack_world w(c.kind);
    w.hero_out_of_harm();
    w.hero_at_gap(20, false);
    w.e->my_direction = "left";
    w.start(c.kind == kind_golem_vanguard ? 3 : 2, true);
    blows_of<game::hitbox_skeleton> skeleton;
    blows_of<game::hitbox_cultist> cultist;
    w.frame();
    EXPECT_EQ(w.e->my_animation, c.animation);
    EXPECT_EQ(w.e->my_direction, "right") << "faced on the entry frame";
    EXPECT_GE(w.e->image_index, c.entry_frame);
    EXPECT_LT(w.e->image_index, c.entry_frame + 0.5);
    int frames = 0;
    w.run([&] {
        skeleton.collect(w);
        cultist.collect(w);
        if (w.e->attack) EXPECT_EQ(w.e->my_direction, "right");
        // The hero slips behind it again; the next frame turns it back.
        w.e->my_direction = "left";
        ++frames;
    });
    EXPECT_EQ(w.animations, std::vector<int>{c.animation});
    EXPECT_EQ(skeleton.made.size(), 1u);
    EXPECT_TRUE(cultist.made.empty());
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_GT(frames, 10);
}

INSTANTIATE_TEST_SUITE_P(both, golems_roll_catch,
                         ::testing::Values(golem_catch_case{"vanguard", kind_golem_vanguard, 838, 2},
                                           golem_catch_case{"defender", kind_golem_defender, 1158, 4}),
                         [](const ::testing::TestParamInfo<golem_catch_case>& i) { return std::string(i.param.name); });

// ---- the lunge ----

struct lunge_world : attack_world {
    blows_of<game::hitbox_skeleton> blows;
    std::vector<double> x_before;   // the golem's x as each frame began
    lunge_world() : attack_world(kind_golem_vanguard) {
        hero_out_of_harm();
        hero_at_gap(400, false);
    }
    // Plays the lunge; returns the distance slid.
    double lunge() {
        const double from = e->x;
        start(4);
        x_before.clear();
        double before = e->x;
        run([&] {
            const std::size_t had = blows.made.size();
            blows.collect(*this);
            for (std::size_t i = had; i < blows.made.size(); ++i) x_before.push_back(before);
            before = e->x;
        });
        return e->x - from;
    }
    game::gankwall* gankwall_left_at(double left) {
        auto* g = make<game::gankwall>(0, e->y, "Instances_Walls");
        g->x += left - g->bbox_left();
        g->y += e->bbox_top() - g->bbox_top();
        return g;
    }
};

// A blow on every frame of (4–7), each placed from where that frame's slide began; an
// ordinary wall in the way does not stop it.
TEST(golems_lunge, slides_10_px_a_frame_through_ordinary_walls) {
    lunge_world w;
    attack_test::wall_at(w, w.e->bbox_right() + 30, w.e->bbox_top(), 32, 80);
    const double slid = w.lunge();
    EXPECT_EQ(w.blows.made.size(), 11u) << "4.25 to 6.75 at a quarter frame a call";
    EXPECT_DOUBLE_EQ(slid, 110);
    for (std::size_t i = 0; i < w.blows.made.size(); ++i) {
        EXPECT_DOUBLE_EQ(w.blows.made[i].x, w.x_before[i] + 60) << i;
        EXPECT_DOUBLE_EQ(w.blows.made[i].y, w.e->y + 10) << i;
    }
}

// It stops once its box 20 px on would meet the barrier, and strikes on regardless.
TEST(golems_lunge, stops_20_px_short_of_a_gankwall) {
    lunge_world w;
    const double x0 = w.e->x;
    w.gankwall_left_at(w.e->bbox_right() + 50);
    const double slid = w.lunge();
    EXPECT_DOUBLE_EQ(slid, 40) << "from 30 px on, the box 20 px ahead would overlap it";
    EXPECT_EQ(w.blows.made.size(), 11u);
    EXPECT_DOUBLE_EQ(w.e->x, x0 + 40);
}

TEST(golems_lunge, its_cry_starts_again_over_one_still_playing) {
    lunge_world w;
    const auto cries = [] {
        return std::count_if(engine::audio().voices().begin(), engine::audio().voices().end(),
                             [](const auto& v) { return v.sound == 203; });
    };
    engine::audio_play_sound(203, 7, false);
    ASSERT_EQ(cries(), 1);
    w.start(4);
    w.frame();
    EXPECT_EQ(cries(), 2);
}

// ---- which golem closes the fight ----

using test::recording_store;

struct golem_fall_case {
    const char* name;
    bool vanguard_first;
    int frames_between;          // from the first fall to the second; 0 the same frame
    game::enemy_kind last;       // the one that plays the boss death
};
void PrintTo(const golem_fall_case& c, std::ostream* os) { *os << c.name; }

class golems_final_death : public ::testing::TestWithParam<golem_fall_case> {};

// Whatever the order and however close the two falls, one golem plays the boss death: it
// alone earns the pair's achievement and pays experience, and the other never turns last.
TEST_P(golems_final_death, one_golem_closes_the_fight_and_earns_the_achievement) {
    const golem_fall_case& c = GetParam();
    recording_store store;
    game::set_achievement_store(&store);
    draw_test::draw_world w;
    game::global.xp_system = true;
    w.place_hero(300);
    engine::handle<game::enemy> van = w.place_foe(kind_golem_vanguard, 500);
    engine::handle<game::enemy> def = w.place_foe(kind_golem_defender, 800);
    w.step();
    const auto fall = [](game::enemy& e) {
        e.my_health = 0;
        e.my_state = game::enemy_dying;
    };
    engine::handle<game::enemy> first = c.vanguard_first ? van : def, second = c.vanguard_first ? def : van;
    fall(*first.get());
    blows_of<game::xp_giver> givers;
    int final_kind = -1, both_final = 0;
    for (int frame = 0; frame < 1200 && (van || def); ++frame) {
        if (frame == c.frames_between && second) fall(*second.get());
        w.step();
        givers.collect(w);
        for (const auto& g : {van, def})
            if (g && g->is_final) final_kind = g->my_index;
        both_final += van && def && van->is_final && def->is_final;
    }
    game::set_achievement_store(nullptr);
    EXPECT_FALSE(van || def) << "both are gone";
    EXPECT_EQ(final_kind, c.last);
    EXPECT_EQ(both_final, 0);
    EXPECT_EQ(std::count(store.marked.begin(), store.marked.end(), "ACHIEVEMENT_GOLEMS"), 1);
    EXPECT_EQ(givers.made.size(), 1u) << "only the last pays experience";
}

INSTANTIATE_TEST_SUITE_P(
    orders, golems_final_death,
    ::testing::Values(golem_fall_case{"vanguard_then_defender_later", true, 60, kind_golem_defender},
                      golem_fall_case{"vanguard_then_defender_during_its_short_death", true, 3, kind_golem_defender},
                      golem_fall_case{"defender_then_vanguard_later", false, 60, kind_golem_vanguard},
                      golem_fall_case{"defender_then_vanguard_during_its_short_death", false, 3, kind_golem_vanguard},
                      golem_fall_case{"both_at_once_vanguard_closes", true, 0, kind_golem_vanguard}),
    [](const ::testing::TestParamInfo<golem_fall_case>& i) { return std::string(i.param.name); });

}  // namespace
