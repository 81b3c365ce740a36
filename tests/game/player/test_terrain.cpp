// The terrain the hero moves against (moving platforms, water) and the sprites the hero's
// frame rules rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sprites.hpp"
#include "hero_fixture.hpp"

namespace {

using hero_test::hero_world;

// A rail from x0 to x1 and a platform on it at x.
struct rail_world : hero_world {
    game::platform_horizontal* pl;
    rail_world(double x0, double x1, double x) {
        for (double rx = x0; rx < x1; rx += 32) piece<game::rail_horizontal>(rx, 300, std::min(32.0, x1 - rx), 16);
        pl = piece<game::platform_horizontal>(x, 300, 64, 16);
    }
};

TEST(Platforms, WaitsTenFramesThenSetsOutTowardTheHero) {
    for (double hero_x : {100.0, 900.0}) {
        rail_world w(0, 1000, 400);
        w.block(0, 700, 1000, 32);
        w.hero(hero_x, 700);
        w.step(9);
        EXPECT_EQ(w.pl->x, 400);
        w.step(2);
        EXPECT_EQ(w.pl->my_speed, hero_x > 400 ? 1 : -1);
        EXPECT_NE(w.pl->x, 400);
    }
}

TEST(Platforms, TurnsWhereTheRailEndsWithin30Px) {
    rail_world w(0, 500, 300);
    w.step(11);
    ASSERT_EQ(w.pl->my_speed, -1);   // no hero: to the left
    // It turns once its box moved 30 px ahead meets no rail: moving left, when that box
    // (64 px wide) ends at the rail's start.
    ASSERT_TRUE(w.step_until(400, [&] { return w.pl->my_speed == 1; }));
    EXPECT_EQ(w.pl->x - 30 + 64, 0);
    ASSERT_TRUE(w.step_until(1000, [&] { return w.pl->my_speed == -1; }));
    // Right end: the box moved 30 px right starts past the last rail at 500.
    EXPECT_EQ(w.pl->x + 30, 500);
}

TEST(Platforms, ARailShorterThan30PxAheadTurnsItAtOnce) {
    rail_world w(340, 364, 300);   // the platform covers 300..364; its rail only the last 24 px
    w.step(11);
    EXPECT_EQ(w.pl->my_speed, 1);   // set out left, found no rail ahead and turned in that step
    EXPECT_EQ(w.pl->x, 300);
}

TEST(Platforms, StandStillWhilePausedButStillTurn) {
    rail_world w(0, 1000, 400);
    w.step(12);
    const double x = w.pl->x;
    game::global.game_paused = true;
    w.step(5);
    EXPECT_EQ(w.pl->x, x);
    w.pl->x = -40;   // past the rail's end
    w.step();
    EXPECT_EQ(w.pl->x, -40);
    EXPECT_EQ(w.pl->my_speed, 1);
}

TEST(Water, StirsWhileTheHeroWadesAndCalmsAfter) {
    hero_world w;
    w.block(0, 600, 1000, 32);
    auto* pool = w.piece<game::water>(200, 560, 200, 40);
    game::player* p = w.hero(300, 600);
    w.step(100);
    EXPECT_NEAR(pool->wfactor, 0.2, 1e-9);
    EXPECT_NEAR(pool->hfactor, 0.2, 1e-9);
    EXPECT_EQ(pool->time_factor, pool->time_factor_max);
    p->x = 800;
    w.step(300);
    EXPECT_EQ(pool->wfactor, 0);
    EXPECT_EQ(pool->hfactor, 0);
    EXPECT_EQ(pool->time_factor, 0);
    EXPECT_EQ(pool->image_index, 1);
}

TEST(Water, DoesNotBlockAndSplashesAFallingHero) {
    hero_world w;
    engine::sound_info splash;
    splash.name = game::snd_water_splash;
    splash.number = 7001;
    splash.length = 30;
    engine::sounds().add(splash);
    w.block(0, 600, 1000, 32);
    w.piece<game::water>(200, 500, 200, 100);
    game::player* p = w.hero(300, 450);
    p->grounded = false;
    ASSERT_TRUE(w.step_until(120, [&] { return p->grounded && p->v_speed == 0; }));
    EXPECT_TRUE(hero_world::stands_on(*p, 600)) << hero_world::feet(*p);
    EXPECT_TRUE(engine::audio_is_playing(7001));
}

// ---- the sprites ----

struct animation_rule {
    game::hero_animation anim;
    const char* name;
    double highest;              // the highest frame a rule tests (-1: none)
    std::vector<int> exact;      // frames that an "at frame N" rule names
};

TEST(Sprites, EveryAnimationReachesTheFramesItsRulesTest) {
    hero_world w;
    const std::vector<animation_rule> rules = {
        {game::anim_idle, "spr_player_idle", -1, {}},
        {game::anim_run, "spr_player_run", 9, {1, 4, 8}},
        {game::anim_rise, "spr_player_rise", 8, {}},
        {game::anim_fall, "spr_player_fall", 6, {}},
        {game::anim_skid, "spr_player_skid", -1, {}},
        {game::anim_roll, "spr_player_roll", 6, {}},
        {game::anim_guard, "spr_player_guard", 5, {}},
        {game::anim_parry, "spr_player_parry", 3, {}},
        {game::anim_crouch, "spr_player_crouch", 3, {}},
        {game::anim_wall_slide, "spr_player_wall_slide", -1, {}},
        {game::anim_ledge_hang, "spr_player_ledge_hang", 4, {}},
        {game::anim_ledge_climb, "spr_player_ledge_climb", 5, {}},
        {game::anim_swing_a, "spr_player_swing_a", 8, {3, 6}},
        {game::anim_swing_b, "spr_player_swing_b", 8, {3, 6}},
        {game::anim_swing_up, "spr_player_swing_up", 9, {3, 7}},
        {game::anim_air_swing, "spr_player_air_swing", 4, {2}},
        {game::anim_air_swing_up, "spr_player_air_swing_up", 4, {2}},
        {game::anim_plunge, "spr_player_plunge", 13, {6, 7}},
        {game::anim_sword_dash, "spr_player_sword_dash", 11, {4, 8}},
        {game::anim_cast, "spr_player_cast", 13, {4, 6}},
        {game::anim_hurt, "spr_player_hurt", 3, {}},
        {game::anim_stunned, "spr_player_stunned", -1, {}},
        {game::anim_air_dash, "spr_player_air_dash", -1, {}},
        {game::anim_air_jump, "spr_player_air_jump", -1, {}},
        {game::anim_collapse, "spr_player_collapse", 14, {}},
        {game::anim_final_pose, "spr_player_final_pose", -1, {}},
    };
    const engine::sprite_info* mask = engine::sprites().get(game::spr_player_mask);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->bbox_right - mask->bbox_left, 20);
    EXPECT_EQ(mask->bbox_bottom - mask->bbox_top, 38);
    EXPECT_EQ(mask->bbox_bottom - mask->origin_y, hero_test::feet_below_origin);
    for (const animation_rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.anim);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->name, r.name);
        EXPECT_TRUE(engine::is_dyadic_speed(s->speed)) << r.name;
        EXPECT_GT(s->speed, 0) << r.name;
        // The index runs 0, speed, 2 speed ... below the frame count, then wraps.
        if (r.highest >= 0) {
            EXPECT_LT(r.highest + s->speed, s->frames) << r.name << " never passes " << r.highest;
        }
        for (int n : r.exact) {
            EXPECT_EQ(std::fmod(n, s->speed), 0) << r.name << " skips frame " << n;
            EXPECT_LT(n, s->frames) << r.name;
        }
        // One box for every picture.
        EXPECT_EQ(s->origin_x, mask->origin_x) << r.name;
        EXPECT_EQ(s->origin_y, mask->origin_y) << r.name;
        EXPECT_EQ(s->bbox_left, mask->bbox_left) << r.name;
        EXPECT_EQ(s->bbox_bottom, mask->bbox_bottom) << r.name;
    }
}

TEST(Sprites, TerrainPiecesHaveTheirSprites) {
    hero_world w;
    const std::pair<int, const char*> pieces[] = {
        {game::spr_wall, "spr_wall"},
        {game::spr_wall_thin, "spr_wall_thin"},
        {game::spr_realwall, "spr_realwall"},
        {game::spr_platform_horizontal, "spr_platform_horizontal"},
        {game::spr_rail_horizontal, "spr_rail_horizontal"},
        {game::spr_water, "spr_water"},
        {game::spr_step_grass, "spr_step_grass"},
        {game::spr_step_wood, "spr_step_wood"},
        {game::spr_step_stone, "spr_step_stone"},
        {game::spr_step_carpet, "spr_step_carpet"},
    };
    for (const auto& [number, name] : pieces) {
        const engine::sprite_info* s = engine::sprites().get(number);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
    }
    // The thin floor is thin by the hero's rule (its box ends less than 10 px below its origin);
    // the moving platform is not.
    auto* t = w.thin(0, 100, 64);
    EXPECT_LT(t->bbox_bottom(), t->y + 10);
    auto* pl = w.piece<game::platform_horizontal>(0, 200, 64, 16);
    EXPECT_GE(pl->bbox_bottom(), pl->y + 10);
    EXPECT_GE(engine::sprites().get(game::spr_water)->frames, 2);
}

}  // namespace
