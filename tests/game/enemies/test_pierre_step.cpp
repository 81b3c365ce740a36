// The allied knight's step in small rooms: standing by the hero without a target, the hero's
// 500 px bound on the fight, the 20 px reach, the stop at a target in the way and at a ledge,
// a target that vanishes or dies, and a paused world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "step_fixture.hpp"

namespace {

using step_test::case_name;
using step_test::make_aware;
using step_test::step_world;

constexpr double floor_top = 600;

// The knight as its NPC object builds him, stepping by his own step.
class pierre_test_knight : public step_test::basic_foe<&game::pierre_step> {
public:
    REDCAPE_OBJECT(pierre_test_knight, game::enemy)
};

void stands(game::enemy&) {}
// A stand-in for the knight's stalker: a foe that stands where a test puts it.
class pierre_test_target : public step_test::basic_foe<&stands> {
public:
    REDCAPE_OBJECT(pierre_test_target, game::enemy)
};

// The knight's values from his NPC's creation.
void knight_values(game::enemy& k) {
    k.has_jump = k.coward = k.stationary = k.can_teleport = k.is_boss = k.has_pattern = false;
    k.my_range = 20;
    k.max_speed = 2;
    k.grv = 0.15;
    k.awareness_range = 200;
    k.steps_until_aware_max = 30;
    k.steps_until_aware = 30;
    k.steps_until_attack_max = 40;
    k.steps_until_attack = 40;
    k.my_health = 10;
    k.my_behavior = game::behavior_hold;
}

struct pierre_world : step_world {
    pierre_test_knight* knight = nullptr;
    game::player* p = nullptr;
    double hero_x = 0, hero_feet = floor_top;

    explicit pierre_world(double knight_x = 800, bool floor = true) {
        if (floor) block(0, floor_top, 4000, 64);
        p = hero(300, floor_top);
        knight = foe<pierre_test_knight>(game::kind_skeleton, knight_x, floor_top);
        knight_values(*knight);
        knight->my_target = &pierre_test_target::static_class();
        hero_x = p->x;
        knight->before = [this](game::enemy&) { pin(*p, hero_x, hero_feet); };
        pin(*p, hero_x, hero_feet);
    }
    pierre_test_target* target(double x, double feet = floor_top) {
        return foe<pierre_test_target>(game::kind_stalker, x, feet);
    }
    double gap_to(const engine::instance& i) const { return engine::box_gap(knight->bbox(), i.bbox()); }
    // The hero pinned on the knight's left (or right) with the boxes `gap` apart.
    void hero_at_gap(double gap, bool left = true) {
        pin(*p, knight->x, hero_feet);
        hero_x = left ? knight->bbox_left() - gap - (p->bbox_right() - p->x)
                      : knight->bbox_right() + gap + (p->x - p->bbox_left());
        pin(*p, hero_x, hero_feet);
        ASSERT_DOUBLE_EQ(gap_to(*p), gap);
    }
};

// ---- without a target ----

struct alone_case {
    const char* name;
    bool target_class;   // a class is set, but none of it is in the room yet
    double hero_gap;
    bool hero_left;
};
class pierre_alone : public ::testing::TestWithParam<alone_case> {};

TEST_P(pierre_alone, never_moves_and_faces_the_hero) {
    const alone_case& c = GetParam();
    pierre_world w;
    if (!c.target_class) w.knight->my_target = nullptr;
    w.hero_at_gap(c.hero_gap, c.hero_left);
    w.knight->my_direction = c.hero_left ? "right" : "left";
    const double x0 = w.knight->x;
    for (int k = 0; k < 90; ++k) {
        w.frame();
        ASSERT_EQ(w.knight->my_direction, c.hero_left ? "left" : "right") << k;
        ASSERT_EQ(w.knight->x, x0) << k;
        ASSERT_FALSE(w.knight->aware) << k;
        ASSERT_EQ(w.knight->my_state, game::enemy_idle) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_alone,
                         ::testing::Values(alone_case{"no_class_hero_near_left", false, 30, true},
                                           alone_case{"no_class_hero_far_right", false, 900, false},
                                           alone_case{"no_stalker_yet_hero_right", true, 100, false}),
                         case_name<alone_case>);

// ---- the fight ----

// Seen for 30 frames inside his square with a clear line, the stalker is noticed; he closes
// to within 20 px and strikes when his timer falls due.
TEST(pierre_fight, notices_in_30_frames_closes_in_and_strikes) {
    pierre_world w;
    w.hero_at_gap(100);
    pierre_test_target* t = w.target(w.knight->x + 150);
    w.step(29);
    EXPECT_FALSE(w.knight->aware);
    w.step();
    EXPECT_TRUE(w.knight->aware);
    int frames = 0;
    while (!w.knight->attack && frames < 300) {
        w.step();
        ++frames;
    }
    ASSERT_TRUE(w.knight->attack);
    EXPECT_LE(w.gap_to(*t), 20);
    EXPECT_EQ(w.knight->my_state, game::enemy_attack);
    EXPECT_EQ(w.knight->my_direction, "right");
    EXPECT_GE(frames, 40) << "the timer runs from 40 once he is aware";
}

struct bound_case {
    const char* name;
    double hero_gap;
    bool engaged;
};
class pierre_hero_bound : public ::testing::TestWithParam<bound_case> {};

TEST_P(pierre_hero_bound, the_hero_must_be_below_500_px) {
    const bound_case& c = GetParam();
    pierre_world w;
    w.hero_at_gap(c.hero_gap);
    w.target(w.knight->x + 120);
    make_aware(*w.knight);
    w.frame();
    EXPECT_EQ(w.knight->aware, c.engaged);
    EXPECT_EQ(w.knight->my_behavior, c.engaged ? game::behavior_chase : game::behavior_hold);
    EXPECT_EQ(w.knight->steps_until_aware, 0) << "dropping the engagement keeps the count";
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_hero_bound,
                         ::testing::Values(bound_case{"hero_at_499_engages", 499, true},
                                           bound_case{"hero_at_500_ends_it", 500, false}),
                         case_name<bound_case>);

struct reach_case {
    const char* name;
    double gap;
    game::enemy_behavior behavior;
    bool strikes;
};
class pierre_reach : public ::testing::TestWithParam<reach_case> {};

TEST_P(pierre_reach, twenty_px_is_in_reach) {
    const reach_case& c = GetParam();
    pierre_world w;
    w.hero_at_gap(100);
    w.target(w.knight->x + 16 + c.gap);
    make_aware(*w.knight);
    w.knight->steps_until_attack = 1;
    w.frame();
    EXPECT_EQ(w.knight->my_behavior, c.behavior);
    EXPECT_EQ(w.knight->attack, c.strikes);
    EXPECT_EQ(w.knight->h_speed, c.strikes ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_reach,
                         ::testing::Values(reach_case{"at_20_strikes", 20, game::behavior_attack, true},
                                           reach_case{"at_21_chases", 21, game::behavior_chase, false}),
                         case_name<reach_case>);

// ---- stops ----

struct in_the_way_case {
    const char* name;
    double target_dx;   // its origin from the knight's; its box is 16 wide
    const char* turns_to;
};
class pierre_target_in_the_way : public ::testing::TestWithParam<in_the_way_case> {};

// Its box over the point 2 px ahead stops a chase still under way (he cannot change his mind
// mid-move) and turns him toward its origin.
TEST_P(pierre_target_in_the_way, stops_and_turns_to_it_even_while_chasing) {
    const in_the_way_case& c = GetParam();
    pierre_world w;
    w.hero_at_gap(100);
    w.target(w.knight->x + c.target_dx);
    make_aware(*w.knight, game::behavior_chase);
    w.knight->can_cancel = false;
    w.knight->my_direction = "right";
    w.frame();
    EXPECT_EQ(w.knight->h_speed, 0);
    EXPECT_EQ(w.knight->my_behavior, game::behavior_hold);
    EXPECT_EQ(w.knight->my_direction, c.turns_to);
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_target_in_the_way,
                         ::testing::Values(in_the_way_case{"origin_ahead", 9, "right"},
                                           in_the_way_case{"origin_behind", -5, "left"}),
                         case_name<in_the_way_case>);

// A stalker on a lower floor past the ledge: he walks to the edge and stays on it.
TEST(pierre_ledge, stops_at_the_ledge_instead_of_dropping) {
    pierre_world w(500, false);
    w.block(0, floor_top, 600, 64);
    w.block(600, floor_top + 100, 1000, 64);
    w.hero_at_gap(100);
    w.target(700, floor_top + 100);
    make_aware(*w.knight);
    w.step(120);
    EXPECT_TRUE(w.knight->aware);
    EXPECT_EQ(w.knight->h_speed, 0);
    EXPECT_DOUBLE_EQ(w.knight->bbox_bottom(), floor_top);
    EXPECT_GE(w.knight->x, 590);
    EXPECT_LT(w.knight->x, 600);
}

// ---- the target gone ----

struct gone_case {
    const char* name;
    bool removed;   // else its health falls to 0 and it stays
};
class pierre_target_gone : public ::testing::TestWithParam<gone_case> {};

// Unaware at once; the behaviour he had runs two more frames, then he holds, facing the hero
// only once there is no target at all.
TEST_P(pierre_target_gone, turns_unaware_at_once_and_holds_two_frames_later) {
    const gone_case& c = GetParam();
    pierre_world w;
    w.hero_at_gap(100);
    engine::handle<pierre_test_target> t = w.target(w.knight->x + 200);
    make_aware(*w.knight, game::behavior_chase);
    w.step(3);
    ASSERT_EQ(w.knight->h_speed, 2);
    if (c.removed) engine::instance_destroy(*t.get());
    else t->my_health = 0;
    w.frame();
    EXPECT_FALSE(w.knight->aware);
    EXPECT_EQ(w.knight->my_behavior, game::behavior_chase);
    EXPECT_EQ(w.knight->h_speed, 2) << "no approach without a target: the last speed stays";
    w.frame();
    EXPECT_EQ(w.knight->my_behavior, game::behavior_hold);
    const double x = w.knight->x;
    w.frame();
    EXPECT_EQ(w.knight->h_speed, 0);
    EXPECT_EQ(w.knight->my_direction, c.removed ? "left" : "right");
    w.step(20);
    EXPECT_EQ(w.knight->x, x + 2) << "the speed he had carries him one frame more";
    EXPECT_FALSE(w.knight->aware) << "a dead or missing stalker is never noticed";
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_target_gone,
                         ::testing::Values(gone_case{"removed", true}, gone_case{"dead", false}),
                         case_name<gone_case>);

// ---- paused ----

struct paused_case {
    const char* name;
    double health;
};
class pierre_paused : public ::testing::TestWithParam<paused_case> {};

TEST_P(pierre_paused, nothing_changes_but_a_dead_knight_is_held_dying) {
    const paused_case& c = GetParam();
    pierre_world w;
    w.hero_at_gap(100);
    w.target(w.knight->x + 100);
    make_aware(*w.knight, game::behavior_chase);
    w.knight->h_speed = 2;
    w.knight->iframes = 5;
    w.knight->my_health = c.health;
    w.knight->v_speed = 1;
    game::global.game_paused = true;
    const double x = w.knight->x, y = w.knight->y;
    w.step(10);
    EXPECT_EQ(w.knight->x, x);
    EXPECT_EQ(w.knight->y, y);
    EXPECT_EQ(w.knight->v_speed, 1);
    EXPECT_EQ(w.knight->iframes, 5);
    EXPECT_EQ(w.knight->steps_until_attack, 40);
    EXPECT_EQ(w.knight->my_behavior, game::behavior_chase);
    if (c.health > 0) {
        EXPECT_EQ(w.knight->my_health, c.health);
        EXPECT_EQ(w.knight->my_state, game::enemy_idle);
    } else {
        EXPECT_EQ(w.knight->my_health, 0);
        EXPECT_EQ(w.knight->my_state, game::enemy_dying);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, pierre_paused,
                         ::testing::Values(paused_case{"alive", 10}, paused_case{"health_below_0", -3}),
                         case_name<paused_case>);

// ---- a target class that is no foe ----

class pierre_not_a_foe : public engine::instance {
public:
    REDCAPE_OBJECT(pierre_not_a_foe, engine::instance)
};

TEST(pierre_target_class, one_that_is_no_foe_counts_as_no_target_and_is_told) {
    pierre_world w;
    w.hero_at_gap(100, false);
    w.make<pierre_not_a_foe>(w.knight->x - 50, floor_top - 10);
    w.knight->my_target = &pierre_not_a_foe::static_class();
    ::testing::internal::CaptureStderr();
    w.step(40);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("pierre_not_a_foe"), std::string::npos) << told;
    EXPECT_FALSE(w.knight->aware);
    EXPECT_EQ(w.knight->my_direction, "right") << "faces the hero as with no target";
}

}  // namespace
