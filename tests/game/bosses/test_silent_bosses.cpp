// The bosses that never talk: the Pigman, the Wolfman, Flereghan, the dragon and the golems.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "boss_fixture.hpp"
#include "support/recording_store.hpp"

namespace {

using boss_test::boss_world;
using game::global;

struct silent_bosses : ::testing::Test {
    boss_world w;
    silent_bosses() { global.pedlar_change = true; }
};

// ---- Pigman ----

struct pig_phase_case {
    const char* name;
    double health;
    int phase;
};

struct pigman_phases : ::testing::TestWithParam<pig_phase_case> {};

TEST_P(pigman_phases, health_alone_decides_and_the_last_brings_the_scene_once) {
    const pig_phase_case& c = GetParam();
    boss_world w;
    global.pedlar_change = true;
    engine::handle<game::pigman> pig = w.boss<game::pigman>();
    pig->my_health = c.health;
    w.step();
    EXPECT_EQ(pig->phase, c.phase);
    EXPECT_EQ(pig->phase_change, c.phase == 4);
}

INSTANTIATE_TEST_SUITE_P(boundaries, pigman_phases,
                         ::testing::Values(pig_phase_case{"h91_first", 91, 1}, pig_phase_case{"h90_second", 90, 2},
                                           pig_phase_case{"h75_third", 75, 3}, pig_phase_case{"h40_last", 40, 4}),
                         [](const ::testing::TestParamInfo<pig_phase_case>& i) { return std::string(i.param.name); });

TEST_F(silent_bosses, pigman_owns_two_aftershock_types_and_frees_them_at_removal) {
    game::pigman* pig = w.boss<game::pigman>();
    ASSERT_TRUE(pig->have_particles);
    const int left = pig->part_aftershock_left, right = pig->part_aftershock_right;
    const engine::particle_type* l = engine::part_type_get(left);
    const engine::particle_type* r = engine::part_type_get(right);
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->sprite, 337);
    EXPECT_TRUE(l->animate && !l->stretch && !l->random_frame);
    EXPECT_EQ(l->life_min, 30);
    EXPECT_EQ(l->life_max, 30);
    EXPECT_EQ(l->orient_min, -60);
    EXPECT_EQ(l->orient_max, 60);
    EXPECT_EQ(r->orient_min, 120);
    EXPECT_EQ(r->orient_max, 240);
    engine::instance_destroy(*pig);
    EXPECT_FALSE(engine::part_type_exists(left));
    EXPECT_FALSE(engine::part_type_exists(right));
}

TEST_F(silent_bosses, pigman_before_the_pedlar_moves_makes_no_particles) {
    global.pedlar_change = false;
    const int before = engine::part_type_create();
    EXPECT_EQ(w.boss<game::pigman>(), nullptr);
    const int after = engine::part_type_create();
    EXPECT_EQ(after, before + 1) << "no type was made between";
}

// ---- Wolfman ----

struct regen_case {
    const char* name;
    double health;
    bool paused;
    double after;
};

struct wolfman_regeneration : ::testing::TestWithParam<regen_case> {};

TEST_P(wolfman_regeneration, heals_a_little_each_unpaused_frame_above_2_up_to_100) {
    const regen_case& c = GetParam();
    boss_world w;
    engine::handle<game::wolfman> wolf = w.boss<game::wolfman>();
    wolf->my_health = c.health;
    global.game_paused = c.paused;
    w.step();
    global.game_paused = false;
    EXPECT_NEAR(wolf->my_health, c.after, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    cases, wolfman_regeneration,
    ::testing::Values(regen_case{"wounded", 50, false, 50.005}, regen_case{"at_2_none", 2, false, 2},
                      regen_case{"below_2_none", 1, false, 1}, regen_case{"capped_at_100", 99.998, false, 100},
                      regen_case{"full_stays", 100, false, 100}, regen_case{"paused_none", 50, true, 50}),
    [](const ::testing::TestParamInfo<regen_case>& i) { return std::string(i.param.name); });

// ---- Flereghan ----

TEST_F(silent_bosses, flereghan_restarts_pattern_9_in_every_frame_of_the_aerial_jump) {
    engine::handle<game::flereghan> f = w.boss<game::flereghan>();
    for (int frame = 0; frame < 3; ++frame) {
        f->pattern = 2;
        f->my_state = game::enemy_hit;
        f->hit = true;
        f->poise = 40;
        f->steps_until_attack = 30;
        // The hero's own step ends the leap without input: the demon's step is run alone.
        w.p->my_state = game::player_aerial_jump;
        f->on_step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(f->pattern, 9);
        EXPECT_TRUE(f->attack);
        EXPECT_FALSE(f->hit);
        EXPECT_EQ(f->poise, 0);
        EXPECT_EQ(f->steps_until_attack, 0);
        EXPECT_TRUE(f->can_move && f->can_jump && f->can_cancel);
    }
}

TEST_F(silent_bosses, flereghan_ignores_the_hero_on_the_ground) {
    engine::handle<game::flereghan> f = w.boss<game::flereghan>();
    f->pattern = 2;
    w.p->my_state = game::player_idle;
    w.step();
    EXPECT_NE(f->pattern, 9);
}

// ---- dragon ----

TEST_F(silent_bosses, dragon_stretches_every_wall_of_the_room_to_twice_its_height) {
    global.npc_grid[game::npc_id_pierre].phase = 3;
    engine::handle<game::forcewall> other = w.make<game::forcewall>(100, 700, "Instances_Effects");
    engine::handle<game::dragon> d = w.boss<game::dragon>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->my_health, 80);
    d->aware = true;
    w.step();
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 3);
    engine::for_each<game::forcewall>([](game::forcewall& f) { EXPECT_EQ(f.image_yscale, 2); });
    EXPECT_TRUE(other);
}

// ---- golems ----

// Beaten golems leave at creation without being the last: the walls of the room stay.
TEST_F(silent_bosses, beaten_golems_leave_and_touch_no_wall) {
    global.uniques_grid[game::unique_golems].present = false;
    w.make<game::gankwall>(584, 832, "Instances_Effects");
    EXPECT_EQ(w.boss<game::golem1>(), nullptr);
    EXPECT_EQ(w.boss<game::golem2>(), nullptr);
    w.step();
    EXPECT_EQ(engine::instance_number<game::gankwall>(), 1);
}

struct golems : silent_bosses {
    engine::handle<game::golem1> van;
    engine::handle<game::golem2> def;
    golems() {
        van = w.boss<game::golem1>(700);
        def = w.boss<game::golem2>(1000);
    }
};

TEST_F(golems, defender_sleeps_invulnerable_until_the_vanguard_is_below_60) {
    EXPECT_EQ(van->my_direction, "right");
    EXPECT_EQ(def->my_direction, "left");
    van->my_health = 60;
    w.step(3);
    EXPECT_FALSE(def->active);
    EXPECT_EQ(def->iframes, game::golem2::sleep_iframes);
    EXPECT_FALSE(def->aware);
    van->my_health = 59.9;
    w.step();
    EXPECT_TRUE(def->active);
    EXPECT_EQ(def->iframes, game::golem2::sleep_iframes) << "it keeps its last sleeping iframes";
    w.step(game::golem2::sleep_iframes + 1);
    EXPECT_EQ(def->iframes, 0);
}

TEST_F(golems, each_draws_its_own_bar_while_awake_and_the_common_bar_stays_off) {
    EXPECT_FALSE(van->active);
    van->aware = true;
    van->my_health = 50;
    w.step(2);
    EXPECT_TRUE(van->active);
    EXPECT_TRUE(def->active);
    EXPECT_FALSE(global.boss);
    EXPECT_EQ(engine::instance_number<game::gankwall>(), 2);
    EXPECT_FALSE(w.p->grab);
}

// The Vanguard that left the fight to the Defender stays out of it when the Defender falls
// during its short death: one golem closes the fight, and its achievement is given once.
TEST_F(golems, the_golem_that_yields_never_becomes_last) {
    van->aware = true;
    w.step();
    ASSERT_EQ(engine::instance_number<game::gankwall>(), 2);
    van->my_health = 0;
    van->my_state = game::enemy_dying;
    w.step();
    ASSERT_TRUE(van);
    EXPECT_TRUE(van->yielded_final);
    EXPECT_FALSE(van->is_final);
    EXPECT_TRUE(def->is_final);
    def->active = true;
    def->my_health = 0;
    def->my_state = game::enemy_dying;
    for (int frame = 0; frame < 40 && van; ++frame) {
        w.step();
        if (van) EXPECT_FALSE(van->is_final) << frame;
    }
    EXPECT_FALSE(van) << "its short death ends";
    EXPECT_EQ(engine::instance_number<game::gankwall>(), 2) << "the first to fall leaves the walls";
    for (int frame = 0; frame < 600 && def; ++frame) w.step();
    EXPECT_FALSE(def);
    EXPECT_EQ(engine::instance_number<game::gankwall>(), 0) << "the last takes them away";
}

using test::recording_store;

struct golem_order_case {
    const char* name;
    bool vanguard_first;
};

struct golem_achievement : ::testing::TestWithParam<golem_order_case> {};

// Whichever golem falls last closes the fight and earns the pair's achievement, once.
TEST_P(golem_achievement, the_last_golem_earns_it_once) {
    recording_store store;
    game::set_achievement_store(&store);
    boss_world w;
    engine::handle<game::golem1> van = w.boss<game::golem1>(700);
    engine::handle<game::golem2> def = w.boss<game::golem2>(1000);
    def->active = true;
    const auto fell = [&](game::enemy& e) {
        e.my_health = 0;
        e.my_state = game::enemy_dying;
    };
    if (GetParam().vanguard_first) fell(*van.get());
    else fell(*def.get());
    for (int frame = 0; frame < 40 && van && def; ++frame) w.step();
    ASSERT_TRUE(van || def) << "the other fights on";
    if (van) fell(*van.get());
    else fell(*def.get());
    w.step(3);
    game::set_achievement_store(nullptr);
    EXPECT_EQ(std::count(store.marked.begin(), store.marked.end(), "ACHIEVEMENT_GOLEMS"), 1);
}

INSTANTIATE_TEST_SUITE_P(order, golem_achievement,
                         ::testing::Values(golem_order_case{"vanguard_first", true}, golem_order_case{"defender_first", false}),
                         [](const ::testing::TestParamInfo<golem_order_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

struct deflect_case {
    const char* name;
    double frame;
    bool plunging;
    bool deflected;
};

struct defender_guard : ::testing::TestWithParam<deflect_case> {};

// The blow is handed to the Defender's handler straight, on the frame its wind-up shows.
TEST_P(defender_guard, turns_blows_on_frames_5_to_7_of_its_wind_up) {
    const deflect_case& c = GetParam();
    boss_world w;
    engine::handle<game::golem2> def = w.boss<game::golem2>(w.p->x + 60);
    def->active = true;
    def->iframes = 0;
    def->my_animation = game::golem2::guard_animation;
    def->image_index = c.frame;
    if (c.plunging) w.p->my_state = game::player_plunge;
    const double health = def->my_health;
    engine::handle<game::hitbox_sword_1> h = w.blow(*def.get(), 10, 0);
    def->struck_or_deflected(*h.get());
    EXPECT_EQ(w.p->parried, c.deflected);
    EXPECT_EQ(engine::instance_number<game::effect_player_parry>(), c.deflected ? 1 : 0);
    EXPECT_EQ(def->my_health < health, !c.deflected);
}

INSTANTIATE_TEST_SUITE_P(frames, defender_guard,
                         ::testing::Values(deflect_case{"frame_4_lands", 4, false, false},
                                           deflect_case{"frame_5_turned", 5, false, true},
                                           deflect_case{"frame_7_turned", 7.9, false, true},
                                           deflect_case{"frame_8_lands", 8, false, false},
                                           deflect_case{"plunge_lands", 6, true, false}),
                         [](const ::testing::TestParamInfo<deflect_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Both bars stand at once: the Vanguard's where the common bar stands, the Defender's 50 px higher.
TEST(golem_bars, each_awake_golem_draws_its_name_frame_and_strip) {
    boss_world w;
    engine::handle<game::golem1> van = w.boss<game::golem1>(700);
    engine::handle<game::golem2> def = w.boss<game::golem2>(1000);
    const auto overlay = [&](engine::draw_command::kind k) {
        std::vector<engine::draw_command> out;
        for (const engine::draw_command& c : w.platform.last_frame.commands)
            if (c.target == engine::screen_target && c.what == k) out.push_back(c);
        return out;
    };
    const auto text_y = [&](std::string_view s) {
        std::vector<double> ys;
        for (const engine::draw_command& c : overlay(engine::draw_command::kind::text))
            if (c.text == s) ys.push_back(c.y1);
        return ys;
    };
    w.step();
    EXPECT_TRUE(text_y("Golem Vanguard").empty()) << "asleep, no bar";
    van->aware = true;
    van->my_health = 37;
    w.step(2);
    EXPECT_TRUE(def->active) << "the Vanguard below 60 wakes the Defender";
    const double h = engine::display_get_gui_height();
    EXPECT_EQ(text_y("Golem Vanguard"), std::vector<double>{h - 70});
    EXPECT_EQ(text_y("Golem Defender"), std::vector<double>{h - 120});
    std::vector<double> strips;
    for (const engine::draw_command& c : overlay(engine::draw_command::kind::sprite))
        if (c.x1 == game::golem::bar_x + 5) strips.push_back(c.y1);
    std::sort(strips.begin(), strips.end());
    EXPECT_EQ(strips, (std::vector<double>{h - 98, h - 48}));
    EXPECT_FALSE(global.boss);
}

}  // namespace
