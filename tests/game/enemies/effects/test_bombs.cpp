// Bombs, rocks, tornadoes and shield orbs: the fuse and its rates, the bomb's contact with the
// hero and its strike-back, the burst's window and what it does to a foe, the rock's fall, the
// two tornadoes and the orbs that keep a shield up.
#include <gtest/gtest.h>

#include <string>

#include "effects_fixture.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/hitboxes.hpp"

namespace {

using effects_test::effects_world;
using effects_test::test_box;

constexpr int spr_test_foe = 9851;

// A foe as the roster builds one.
class bomb_test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(bomb_test_foe, game::enemy)
    bomb_test_foe() { sprite_index = spr_test_foe; }
    void on_create() override {
        my_index = game::kind_skeleton;
        game::enemy_create(*this);
        aware = true;
    }
};

struct bombs : ::testing::Test {
    bombs() { test::add_box_sprite(spr_test_foe, "spr_test_foe", 32, 48, 16, 48); }
    effects_world w;
    game::player* p = w.hero_on_floor(1000, 800);

    // A sword blow of the hero over a point.
    void strike_at(double x, double y) { w.make<game::hitbox_sword_1>(x, y, "Instances_Effects"); }
};

// ---- goblin bomb ----------------------------------------------------------------------------

TEST_F(bombs, fuse_burns_3_a_step_in_the_air_and_13_on_the_ground) {
    auto* air = w.effect<game::effect_goblinbomb>(300, 300);
    auto* ground = w.effect<game::effect_goblinbomb>(600, 800 - 8 - 4);   // 4 px above the floor
    ground->v_speed = 0;
    EXPECT_EQ(air->image_alpha, 0);
    w.step();
    EXPECT_EQ(air->image_alpha, 1);
    EXPECT_EQ(air->life, 247);
    EXPECT_EQ(ground->life, 237);
    EXPECT_EQ(ground->v_speed, 0);
    // A pause burns nothing.
    game::global.game_paused = true;
    w.step(5);
    EXPECT_EQ(air->life, 247);
}

TEST_F(bombs, thrown_bomb_arcs_lands_and_bursts_when_its_fuse_is_spent) {
    auto* b = w.effect<game::effect_goblinbomb>(1500, 700);
    b->bomb_dir = "left";
    b->life = 400;   // a thrown fuse of 250 may burst in the air before it lands
    w.step();
    EXPECT_EQ(b->image_xscale, -1);
    EXPECT_NEAR(b->x, 1500 - 4.98, 1e-9);
    EXPECT_NEAR(b->y, 700 - 3.9, 1e-9);
    ASSERT_TRUE(w.step_until(200, [&] { return b->grounded(); }));
    EXPECT_LE(b->bbox_bottom(), 800.0) << "the floor stops it";
    const int fuse = b->life;
    w.step();
    EXPECT_EQ(b->life, fuse - 13);
    EXPECT_GT(w.frames_to_end(*b, 100), 0);
    ASSERT_TRUE(engine::instance_exists<game::effect_goblinboom>());
    EXPECT_NEAR(game::global.cam_shake_life, 2, 0.5);
}

struct contact_case {
    const char* name;
    int fuse;
    int iframes;
    bool bursts;
};
struct bomb_on_hero : bombs, ::testing::WithParamInterface<contact_case> {};

TEST_P(bomb_on_hero, bursts_only_below_150_and_on_a_vulnerable_hero) {
    const contact_case& c = GetParam();
    const engine::handle<game::effect_goblinbomb> b = w.effect<game::effect_goblinbomb>(p->x, p->y);
    b->life = c.fuse;
    b->my_speed = 0;
    b->v_speed = 0;
    p->iframes = c.iframes;
    w.step();
    EXPECT_EQ(!engine::instance_exists(b), c.bursts);
    EXPECT_EQ(engine::instance_exists<game::effect_goblinboom>(), c.bursts);
}

INSTANTIATE_TEST_SUITE_P(fuses, bomb_on_hero,
                         ::testing::Values(contact_case{"fuse_150_passes", 153, 0, false},
                                           contact_case{"fuse_149_bursts", 152, 0, true},
                                           contact_case{"hero_with_iframes", 100, 30, false}),
                         [](const ::testing::TestParamInfo<contact_case>& i) { return std::string(i.param.name); });

struct strike_case {
    const char* name;
    double gap;          // px between the bomb's box and the thrower's; < 0: the thrower is gone
    double speed;
};
struct struck_bomb : bombs, ::testing::WithParamInterface<strike_case> {};

TEST_P(struck_bomb, flies_off_the_way_the_hero_faces_faster_the_farther_its_thrower) {
    const strike_case& c = GetParam();
    auto* b = w.effect<game::effect_goblinbomb>(400, 500);   // box 392..408
    auto* thrower = w.make<test_box>(408 + std::max(c.gap, 0.0) + 16, 500);
    b->my_parent = thrower;
    b->life = 120;
    b->my_speed = 0;   // still, so the gap is the one set
    if (c.gap < 0) engine::instance_destroy(*thrower);
    p->my_direction = "left";
    strike_at(400, 500);
    w.step();
    EXPECT_DOUBLE_EQ(b->my_speed, c.speed);
    EXPECT_EQ(b->bomb_dir, "left");
    EXPECT_GE(b->life, 300 - 3 * 2);
    EXPECT_LT(b->v_speed, 0);
}

INSTANTIATE_TEST_SUITE_P(gaps, struck_bomb,
                         ::testing::Values(strike_case{"gap_250_speed_4", 250, 4}, strike_case{"gap_500_speed_10", 500, 10},
                                           strike_case{"gap_900_capped_10", 900, 10},
                                           strike_case{"gap_99_floor_1", 99, 1},
                                           strike_case{"thrower_gone_speed_1", -1, 1}),
                         [](const ::testing::TestParamInfo<strike_case>& i) { return std::string(i.param.name); });

TEST_F(bombs, struck_bomb_passes_through_the_hero_until_its_fuse_is_below_150_again) {
    const engine::handle<game::effect_goblinbomb> b = w.effect<game::effect_goblinbomb>(p->x, p->y);
    b->life = 140;
    b->my_speed = 0;
    b->v_speed = 0;
    strike_at(p->x, p->y);
    p->iframes = 5;   // the blow's own frame: the bomb must not burst on him yet
    w.step();
    ASSERT_TRUE(engine::instance_exists(b));
    EXPECT_GE(b->life, 290);
    // Held on him, it bursts once the fuse has burnt below 150.
    for (int k = 0; k < 200 && b; ++k) {
        b->x = p->x;
        b->y = p->y;
        const int before = b->life;
        w.step();
        if (!b) EXPECT_LT(before, 150 + 13);
    }
    EXPECT_FALSE(engine::instance_exists(b));
}

// ---- goblin burst ---------------------------------------------------------------------------

TEST_F(bombs, burst_is_active_between_frames_1_and_5_and_gone_after_8) {
    const engine::handle<game::effect_goblinboom> boom = w.effect<game::effect_goblinboom>(300, 300);
    EXPECT_DOUBLE_EQ(game::global.cam_shake_life, 2);
    int first_active = -1, last_active = -1, k = 0;
    for (; k < 40 && boom; ++k) {
        w.step();
        if (boom && boom->active) {
            if (first_active < 0) first_active = k;
            last_active = k;
        }
    }
    // Half a frame a step: frames 1.5 to 4.5 are steps 4 to 10.
    EXPECT_EQ(first_active, 3);
    EXPECT_EQ(last_active, 9);
    EXPECT_EQ(k, 18) << "frame 8.5 is the 18th step's";
}

TEST_F(bombs, burst_hurts_a_foe_only_while_active_but_always_makes_it_aware) {
    auto* foe = w.make<bomb_test_foe>(300, 400);
    foe->aware = false;
    const double health = foe->my_health;
    const engine::handle<game::effect_goblinboom> boom = w.effect<game::effect_goblinboom>(280, 380);
    w.step();
    EXPECT_FALSE(boom->active);
    EXPECT_DOUBLE_EQ(foe->my_health, health);
    EXPECT_TRUE(foe->aware);
    // The frame it turns active it hurts the foe and is destroyed by the blow, so it is seen
    // active or already gone; the foe's health below tells which.
    ASSERT_TRUE(w.step_until(10, [&] { return !boom || boom->active; }));
    w.step();
    EXPECT_DOUBLE_EQ(foe->my_health, health - 5);
    EXPECT_EQ(game::global.hit_pause > 0, true);
}

// ---- falling rock ---------------------------------------------------------------------------

TEST_F(bombs, rock_falls_from_400_px_above_the_hero_and_bursts_on_landing) {
    auto* r = w.effect<game::effect_rock>(0, 0);
    EXPECT_LE(std::abs(r->x - p->x), 100);
    EXPECT_DOUBLE_EQ(r->y, p->y - 400);
    ASSERT_TRUE(r->my_wall);
    double ground = 0;
    ASSERT_TRUE(r->ground_line(ground));
    EXPECT_DOUBLE_EQ(ground, 800);
    p->iframes = 1000;   // the hero's own handler is not under test here
    w.step(10);
    EXPECT_NEAR(r->y, p->y - 400 + 30, 1e-9);
    game::global.game_paused = true;
    w.step(3);
    EXPECT_NEAR(r->y, p->y - 400 + 30, 1e-9);
    game::global.game_paused = false;
    EXPECT_GT(w.frames_to_end(*r, 200), 0);
    EXPECT_DOUBLE_EQ(game::global.cam_shake_life, 3);
}

TEST_F(bombs, rock_draws_its_shadow_on_the_ground_growing_as_it_falls) {
    auto* r = w.effect<game::effect_rock>(0, 0);
    p->iframes = 1000;
    w.step(100);   // 300 px down, 100 above the ground line
    const double rock_y = r->y;   // drawn after this frame's fall
    const engine::draw_command* shadow = nullptr;
    for (const auto& c : engine::frame_draws().commands)
        if (c.what == engine::draw_command::kind::sprite && c.a == game::spr_effect_rock_shadow) shadow = &c;
    ASSERT_NE(shadow, nullptr);
    EXPECT_DOUBLE_EQ(shadow->y1, 800);
    EXPECT_NEAR(shadow->xscale, 1 - (800 - rock_y) / 400, 1e-9);
    EXPECT_DOUBLE_EQ(shadow->alpha, 0.9);
}

TEST_F(bombs, rock_without_a_hero_stays_where_it_was_made) {
    engine::instance_destroy(*p);
    auto* r = w.effect<game::effect_rock>(200, 100);
    EXPECT_DOUBLE_EQ(r->x, 200);
    EXPECT_DOUBLE_EQ(r->y, 100);
}

// ---- tornadoes ------------------------------------------------------------------------------

TEST_F(bombs, confusing_tornado_loops_five_times_drifting_toward_the_hero_and_harmless_until_it_loops) {
    const engine::handle<game::effect_tornado_confuse> t = w.effect<game::effect_tornado_confuse>(600, 780);
    int steps = 0;
    bool active_before_loop = false;
    double last_x = t->x;
    while (t && steps < 400) {
        last_x = t->x;
        w.step();
        ++steps;
        if (t && t->rotations == 0 && t->active) active_before_loop = true;
    }
    EXPECT_FALSE(active_before_loop);
    EXPECT_FALSE(engine::instance_exists(t));
    // At half a frame a step: frames 0 to 8.5 (18 steps), four more passes of 5.5 to 8.5 (7
    // each), then 5.5 to 13.5 (17), the fifth loop's frames included.
    EXPECT_EQ(steps, 18 + 4 * 7 + 17);
    EXPECT_GT(last_x, 600) << "it drifted toward the hero";
}

TEST_F(bombs, carrying_tornado_holds_the_hero_without_control_and_carries_him_to_its_target) {
    auto* spot = w.make<test_box>(1500, 500);
    game::global.control = true;
    auto* wisp = w.make<game::wisp_air>(1200, 300);
    const engine::handle<game::effect_tornado_air_bolt> t = w.effect<game::effect_tornado_air_bolt>(p->x, p->y);
    EXPECT_EQ(t->my_spawner.resolve(), wisp) << "it carries him to the air wisp";
    engine::instance_destroy(*wisp);   // a wisp moves: a still target shows the carry
    t->my_spawner = engine::target::of(spot);
    bool control_seen = false, carried = false;
    int steps = 0;
    while (t && steps < 100) {
        w.step();
        ++steps;
        if (t && game::global.control) control_seen = true;
        if (p->x == 1500) carried = true;
    }
    EXPECT_FALSE(control_seen);
    EXPECT_TRUE(carried);
    EXPECT_TRUE(game::global.control);
    EXPECT_EQ(steps, 28) << "gone on the step after its frame 13";
}

// ---- energy orb -----------------------------------------------------------------------------

TEST_F(bombs, orb_sends_a_mote_every_ten_steps_and_explodes_at_the_end_of_its_life) {
    // A shield far enough off that each mote is still on its way 30 steps later.
    auto* shield = w.effect<game::effect_magic_shield>(100, 100);
    shield->life = 1000;
    auto* orb = w.effect<game::effect_energyball>(400, 300);
    orb->shield_instance = shield;
    w.step(30);
    EXPECT_EQ(engine::instance_number<game::effect_shieldbuff>(), 3);
    engine::for_each<game::effect_shieldbuff>([&](game::effect_shieldbuff& m) {
        EXPECT_EQ(m.shield_instance.resolve(), shield) << "each mote flies to the orb's shield";
        EXPECT_EQ(m.my_parent.get(), orb);
    });
    EXPECT_GT(w.frames_to_end(*orb, 400), 0);
    EXPECT_EQ(engine::instance_number<game::effect_explosion>(), 1);
    EXPECT_EQ(shield->life, 0) << "the orb's end ends its shield";
}

struct orb_case {
    const char* name;
    bool boss;
    int orbs;
    int struck;
    bool ends;   // the shield's life set to 0 by the strikes
};
struct orb_shield : bombs, ::testing::WithParamInterface<orb_case> {};

TEST_P(orb_shield, in_a_boss_fight_only_the_last_orb_ends_the_shield) {
    const orb_case& c = GetParam();
    game::global.boss = c.boss;
    auto* shield = w.effect<game::effect_magic_shield>(100, 100);
    shield->life = 100;
    for (int k = 0; k < c.orbs; ++k) {
        auto* orb = w.effect<game::effect_energyball>(300 + 200 * k, 300);
        orb->shield_instance = shield;
    }
    for (int k = 0; k < c.struck; ++k) {
        strike_at(300 + 200 * k, 300);
        w.step();
    }
    EXPECT_EQ(engine::instance_number<game::effect_energyball>(), c.orbs - c.struck);
    // The shield runs its own life down by one a step.
    EXPECT_EQ(shield->life, c.ends ? 0 : 100 - c.struck);
}

INSTANTIATE_TEST_SUITE_P(fights, orb_shield,
                         ::testing::Values(orb_case{"boss_first_of_two_keeps_it", true, 2, 1, false},
                                           orb_case{"boss_second_of_two_ends_it", true, 2, 2, true},
                                           orb_case{"outside_a_fight_one_orb_ends_it", false, 2, 1, true}),
                         [](const ::testing::TestParamInfo<orb_case>& i) { return std::string(i.param.name); });

TEST_F(bombs, orb_struck_from_the_air_gives_the_hero_an_aerial_move) {
    const engine::handle<game::effect_energyball> orb = w.effect<game::effect_energyball>(400, 300);
    p->grounded = false;
    p->y = 500;   // in the air, so his own step keeps him so
    strike_at(400, 300);
    w.step();
    EXPECT_FALSE(engine::instance_exists(orb));
    EXPECT_EQ(p->aerial_capability_steps, 30 - 0);
}

}  // namespace
