// The foes' projectiles: straight flight and its lifetime, twins, the homing bolt's explosion,
// the vertical shuriken's phases, the imp missile's follower, the skull, the falling fire
// bolt, the puppet ball's timing and the fire bow.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "effects_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/world/travel/named_fields.hpp"

namespace {

using effects_test::effects_world;

// `w` has to be declared before `p`: members are initialised in order, and the hero is made by
// calling into the world.
struct projectiles : ::testing::Test {
    effects_world w;
    game::player* p = w.hero_on_floor(1000, 800);
};

// ---- straight flight --------------------------------------------------------------------

struct flight_case {
    const char* name;
    // The classes take their direction from different fields, so each case brings its own maker,
    // which sets the field after creation and before the first step.
    std::function<engine::instance*(effects_world&, double, double)> make;
    int steps;          // unpaused steps it lives: `life` + 1
    double distance;    // signed x travelled
};

struct straight_flight : projectiles, ::testing::WithParamInterface<flight_case> {};

// For classes that keep a direction of their own in `bolt_dir`, in degrees: 0 flies right, 180
// left. The base pointer returned lets one table hold all the classes.
template <class T>
engine::instance* with_bolt_dir(effects_world& w, double x, double y, int dir) {
    T* t = w.effect<T>(x, y);
    t->bolt_dir = dir;
    return t;
}
// The counterpart for classes steered by the engine's `direction`; using the wrong helper for a
// class would not compile or would leave its flight unset.
template <class T>
engine::instance* with_direction(effects_world& w, double x, double y, double dir) {
    T* t = w.effect<T>(x, y);
    t->direction = dir;
    return t;
}

// The pause comes in the middle of the flight, after 40 steps. With `steps` at 121, another 80
// make 120 unpaused steps in all; the projectile is still there then, and the next step removes
// it.
TEST_P(straight_flight, lives_life_plus_one_unpaused_steps_and_a_pause_changes_nothing) {
    const flight_case& c = GetParam();
    engine::instance* b = c.make(w, 200, 300);
    // The id is kept because the pointer must not be used once the projectile has ended; a lookup
    // by id gives null then.
    const auto id = b->id();
    w.step(40);
    game::global.game_paused = true;
    const double held = b->x;
    w.step(25);
    EXPECT_DOUBLE_EQ(b->x, held) << "a paused projectile stands still";
    game::global.game_paused = false;
    w.step(c.steps - 40 - 1);
    ASSERT_NE(engine::find_by_id(id), nullptr) << "alive before its last step";
    // The distance is that of `steps` - 1 moves, since the last step ends the projectile: 120
    // moves of 6 px give 720, and 200 of 3 px give 600 for the imp missile.
    EXPECT_NEAR(b->x - 200, c.distance, 1e-6);
    EXPECT_NEAR(b->y, 300, 1e-6);
    w.step();
    EXPECT_EQ(engine::find_by_id(id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    classes, straight_flight,
    ::testing::Values(
        flight_case{"crossbow_bolt_720px", [](effects_world& w, double x, double y) { return with_bolt_dir<game::effect_bolt>(w, x, y, 0); }, 121, 720},
        flight_case{"fire_bolt_left", [](effects_world& w, double x, double y) { return with_direction<game::effect_fire_bolt_h>(w, x, y, 180); }, 121, -720},
        flight_case{"shadow_bolt_at_4", [](effects_world& w, double x, double y) { return with_bolt_dir<game::effect_shadowbolt>(w, x, y, 0); }, 121, 480},
        flight_case{"air_bolt_at_3_left", [](effects_world& w, double x, double y) { return with_bolt_dir<game::effect_air_bolt>(w, x, y, 180); }, 121, -360},
        flight_case{"imp_missile_life_200", [](effects_world& w, double x, double y) { return with_direction<game::effect_imp_missile>(w, x, y, 0); }, 201, 600},
        flight_case{"shuriken_right", [](effects_world& w, double x, double y) { auto* s = w.effect<game::effect_shuriken_h>(x, y); s->shur_dir = 0; return static_cast<engine::instance*>(s); }, 121, 720}),
    [](const ::testing::TestParamInfo<flight_case>& i) { return std::string(i.param.name); });

// The wall begins 100 px ahead of both bolts. The crossbow bolt, at 6 px a step, would be well
// past it after 40 steps if nothing stopped it, and the water bolt has to be beyond the wall's far
// edge at 432.
TEST_F(projectiles, walls_end_the_classes_that_die_on_them_and_let_the_others_through) {
    w.block(400, 200, 32, 200);
    auto* bolt = with_bolt_dir<game::effect_bolt>(w, 300, 300, 0);
    auto* water = with_bolt_dir<game::effect_water_bolt>(w, 300, 330, 0);
    const auto bolt_id = bolt->id(), water_id = water->id();
    w.step(40);
    EXPECT_EQ(engine::find_by_id(bolt_id), nullptr);
    ASSERT_NE(engine::find_by_id(water_id), nullptr);
    EXPECT_GT(water->x, 432);
    EXPECT_EQ(water->image_xscale, 1);
}

// The crossbow bolt is the contrast: it is visible from creation, so being hidden for a moment
// belongs to certain classes only.
TEST_F(projectiles, hidden_first_classes_show_from_their_first_step) {
    auto* spear = w.effect<game::effect_goblinspear>(300, 300);
    auto* bolt = w.effect<game::effect_bolt>(300, 340);
    EXPECT_EQ(spear->image_alpha, 0);
    EXPECT_EQ(bolt->image_alpha, 1);
    w.step();
    EXPECT_EQ(spear->image_alpha, 1);
}

TEST_F(projectiles, a_second_one_on_a_covered_origin_removes_itself) {
    auto* first = with_bolt_dir<game::effect_throwing_knife>(w, 300, 300, 0);
    auto* twin = with_bolt_dir<game::effect_throwing_knife>(w, 302, 300, 0);
    EXPECT_TRUE(first->alive());
    EXPECT_FALSE(twin->alive());
    // Classes without the check launch both.
    w.effect<game::effect_bolt>(300, 340);
    EXPECT_TRUE(w.effect<game::effect_bolt>(300, 340)->alive());
    // The homing bolt checks its whole mask, and a twin leaves no explosion.
    auto* homing = w.effect<game::effect_fire_bolt_homing>(500, 300);
    // A twin 20 px away is still caught, because the whole mask is compared and not just the
    // origin as for the knife.
    auto* homing_twin = w.effect<game::effect_fire_bolt_homing>(520, 300);
    EXPECT_TRUE(homing->alive());
    EXPECT_FALSE(homing_twin->alive());
    EXPECT_EQ(engine::instance_number<game::effect_explosion>(), 0);
}

// ---- homing fire bolt ---------------------------------------------------------------------

struct homing_case {
    const char* name;
    int flown;
    int explosions;
};
struct homing_bolt_end : projectiles, ::testing::WithParamInterface<homing_case> {};

// The bolt is destroyed from outside, so the explosion must come from its own ending and depend
// only on the steps flown: 10 give none, 11 give one. It starts too far from the hero to reach him
// in that time.
TEST_P(homing_bolt_end, explodes_only_after_more_than_ten_steps) {
    auto* b = w.effect<game::effect_fire_bolt_homing>(600, 300);
    w.step(GetParam().flown);
    engine::instance_destroy(*b);   // as a deflect or a hit ends it
    EXPECT_EQ(engine::instance_number<game::effect_explosion>(), GetParam().explosions);
}

INSTANTIATE_TEST_SUITE_P(steps, homing_bolt_end,
                         ::testing::Values(homing_case{"tenth_step_none", 10, 0}, homing_case{"eleventh_step", 11, 1}),
                         [](const ::testing::TestParamInfo<homing_case>& i) { return std::string(i.param.name); });

TEST_F(projectiles, homing_bolt_pursues_the_hero_and_explodes_at_the_end_of_its_life) {
    auto* b = w.effect<game::effect_fire_bolt_homing>(600, 300);
    // It starts straight up, away from the hero below, so facing him after 30 steps means it has
    // turned.
    b->direction = 90;
    w.step(30);
    // The heading is taken before the step, from the position the bolt steers by in that step. The
    // tolerance of one degree allows for the small difference its last move makes.
    const double to_hero = game::heading_to(b->x, b->y, p->x, p->y);
    w.step();
    EXPECT_NEAR(b->direction, to_hero, 1.0);
    EXPECT_NEAR(b->image_angle, b->direction, 1e-9);
    EXPECT_LT(std::hypot(b->x - p->x, b->y - p->y), std::hypot(600 - p->x, 300 - p->y));
    // 31 steps are spent, so 90 of the 121 remain. Any other count would mean that homing changed
    // its lifetime.
    EXPECT_EQ(w.frames_to_end(*b), 121 - 31);
    EXPECT_EQ(engine::instance_number<game::effect_explosion>(), 1);
}

TEST_F(projectiles, lightning_bolt_keeps_the_line_to_the_hero_of_its_creation) {
    auto* b = w.effect<game::effect_lightning_bolt>(600, 468);
    const double aimed = b->direction;
    EXPECT_NEAR(aimed, game::heading_to(600, 468, p->x, p->y), 1e-9);
    // The hero jumps to the other side of the bolt, so the slightest re-aiming would show in the
    // direction.
    p->x = 200;
    w.step(5);
    EXPECT_NEAR(b->direction, aimed, 1e-9);
}

// ---- vertical shuriken -------------------------------------------------------------------

TEST_F(projectiles, vertical_shuriken_rises_waits_out_of_play_and_drops_from_above_the_hero) {
    w.block(900, 600, 200, 32);   // a ledge between the drop point and the hero
    // Its life of 100 splits in two: it rises for the first half, is moved away on step 50, waits
    // for the second half, and drops on step 100.
    auto* s = w.effect<game::effect_shuriken_v>(300, 700);
    w.step(49);
    // y grows downward, so rising takes away: 49 steps of 10 px are 490.
    EXPECT_NEAR(s->y, 700 - 490, 1e-6) << "10 px up a step";
    w.step();
    EXPECT_EQ(s->life, 50);
    EXPECT_NEAR(s->x, 0, 1e-6);
    EXPECT_NEAR(s->y, -10, 1e-6) << "moved out of play, keeping its speed";
    w.step(49);
    EXPECT_EQ(s->life, 1);
    // By the step before the drop it already stands at the hero's x, so the fall begins over him
    // and not over the place it was thrown from.
    EXPECT_NEAR(s->x, p->x, 1e-6);
    w.step();
    EXPECT_TRUE(s->falling());
    EXPECT_EQ(s->direction, 270);
    const double y0 = s->y;
    w.step(3);
    EXPECT_NEAR(s->y - y0, 18, 1e-6) << "6 px down a step";
    // A positive result means it ended within the 200 steps allowed.
    EXPECT_GT(w.frames_to_end(*s, 200), 0) << "the ledge ends it";
}

// Sixty steps take it past the move out of play on step 50, and the ten after the pause stay short
// of the drop on step 100. The height is therefore compared wholly inside the wait.
TEST_F(projectiles, vertical_shuriken_after_a_pause_out_of_play_waits_without_rising) {
    auto* s = w.effect<game::effect_shuriken_v>(300, 700);
    w.step(60);
    game::global.game_paused = true;
    w.step(3);
    game::global.game_paused = false;
    const double y0 = s->y;
    w.step(10);
    EXPECT_NEAR(s->y, y0, 1e-9);
}

TEST_F(projectiles, vertical_shuriken_with_no_ground_below_goes_once_it_leaves_the_room) {
    // Nothing below the drop point: the hero stands on a floor far to the side.
    p->x = 3000;
    game::wall* floor = engine::instance_find<game::wall>();
    // The scale is the wanted width over the sprite's width, which makes the floor 64 px wide
    // whatever its picture measures. From 2980 it runs to 3044, just enough to hold the hero at
    // 3000.
    floor->image_xscale = 64.0 / engine::sprites().get(floor->sprite_index)->width;
    floor->x = 2980;
    auto* s = w.effect<game::effect_shuriken_v>(300, 700);
    w.step(99);
    // The hero is moved in the gap between step 99 and the drop on step 100. Moving him earlier
    // would leave him off his floor for the whole wait.
    p->x = 200;   // the drop point, off the floor
    const double room_height = engine::rt().room_height();
    const int frames = w.frames_to_end(*s, 1000);
    ASSERT_GT(frames, 0) << "it would fall for ever";
    // The fall covers the height from 100 px above the hero to the room's bottom at 6 px a step;
    // the extra 5 steps allow for leaving the room fully.
    EXPECT_LE(frames, static_cast<int>((room_height - (p->y - 100)) / 6) + 5);
}

// ---- imp missile -------------------------------------------------------------------------

TEST_F(projectiles, puppeteers_missile_is_followed_from_its_launch_x_at_the_heros_height) {
    auto* m = with_direction<game::effect_imp_missile>(w, 400, 300, 0);
    auto* im = static_cast<game::effect_imp_missile*>(m);
    // A plain box is enough for a caster here, as only its identity is checked on the follower.
    auto* caster = w.make<effects_test::test_box>(380, 300);
    // These fields are what start the follower: one clone still to make, and 400 as the launch x
    // that both the missile and its follower go back to.
    im->clones = 1;
    im->my_offset = 400;
    im->my_parent = caster;
    w.step(2);
    // Two steps of 3 px. On the third the missile is first set back to 400 and then moved, which
    // gives 403 and not 409.
    EXPECT_NEAR(im->x, 406, 1e-6);
    w.step();
    EXPECT_NEAR(im->x, 403, 1e-6) << "put back to its launch x on its third step, then on";
    // This makes 99 steps in all, the last moment with a single missile; the follower comes on
    // step 100, when 100 of its 200 steps of life are left.
    w.step(96);
    EXPECT_EQ(engine::instance_number<game::effect_imp_missile>(), 1);
    w.step();
    EXPECT_EQ(im->life, 100);
    ASSERT_EQ(engine::instance_number<game::effect_imp_missile>(), 2);
    // Index 1 is the second missile in the engine's order, the newly made one.
    auto* f = engine::instance_find<game::effect_imp_missile>(1);
    EXPECT_NEAR(f->x, 400 + 3, 1e-6) << "made at the launch x, moving from that frame on";
    EXPECT_NEAR(f->y, p->y, 1e-6);
    EXPECT_EQ(f->direction, 0);
    EXPECT_EQ(f->my_parent.get(), caster);
    // With no clones of its own the follower starts no further chain.
    EXPECT_EQ(f->clones, 0);
    EXPECT_EQ(f->my_offset, 0);
    EXPECT_EQ(f->life, 200);
    EXPECT_EQ(im->clones, 0);
    // After 150 more steps the first missile, with 100 left, has ended, while the follower still
    // has time to live. The one counted is the follower, and a third would make it two.
    w.step(150);
    EXPECT_EQ(engine::instance_number<game::effect_imp_missile>(), 1) << "one follower only";
}

// ---- skull, falling fire bolt, fire arrow -------------------------------------------------

TEST_F(projectiles, skull_made_on_a_wall_hovers_until_its_iframes_run_out_then_bursts) {
    w.block(560, 250, 64, 100);
    // A handle is needed because the skull ends during the test and is asked about afterwards.
    const engine::handle<game::effect_skull_diag_green> s = w.effect<game::effect_skull_diag_green>(580, 300);
    EXPECT_EQ(s->my_direction, "right");
    EXPECT_EQ(engine::instance_number<game::effect_explosion_green>(), 1);
    EXPECT_EQ(s->image_alpha, 0);
    // Starting inside the wall does not end it at once: it stands through 19 steps and bursts on
    // the 20th.
    w.step(19);
    ASSERT_TRUE(engine::instance_exists(s));
    EXPECT_EQ(s->image_alpha, 1);
    EXPECT_NEAR(s->x, 580, 1e-9) << "still hovering";
    // The first burst may have played out by now: count the one the wall makes.
    const int before = engine::instance_number<game::effect_explosion_green>();
    w.step();
    EXPECT_FALSE(engine::instance_exists(s));
    EXPECT_EQ(engine::instance_number<game::effect_explosion_green>(), before + 1);
}

TEST_F(projectiles, skull_hovers_forty_steps_then_dives_away_from_the_heros_side) {
    auto* s = w.effect<game::effect_skull_diag_green>(1500, 300);
    EXPECT_EQ(s->my_direction, "left");
    // Forty steps pass without movement, and the next one both sets `active` and moves it. The 5
    // px go along a diagonal, so x and y each change by 5 * sqrt(0.5), about 3.54, to the left and
    // down.
    w.step(40);
    EXPECT_FALSE(s->active);
    EXPECT_NEAR(s->x, 1500, 1e-9);
    w.step();
    EXPECT_TRUE(s->active);
    EXPECT_NEAR(s->x, 1500 - 5 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(s->y, 300 + 5 * std::sqrt(0.5), 1e-6);
    EXPECT_EQ(s->image_xscale, -1);
}

TEST_F(projectiles, falling_fire_bolt_waits_fifty_steps_then_becomes_a_column_on_the_ground) {
    auto* b = w.effect<game::effect_fire_bolt_v>(300, 700);
    w.step(49);
    EXPECT_FALSE(b->active);
    EXPECT_NEAR(b->y, 700, 1e-9);
    w.step();
    EXPECT_TRUE(b->active);
    w.step(2);
    // The 50th step already moves it, so with the two that follow it has made three moves of 2 px.
    EXPECT_NEAR(b->y, 700 + 6, 1e-6) << "2 px a step from its 50th";
    EXPECT_GT(w.frames_to_end(*b, 140), 0);
    EXPECT_EQ(engine::instance_number<game::effect_fire_column>(), 1);
    // One made inside a wall is a column at once; a twin on its spot removes itself.
    const engine::handle<game::effect_fire_bolt_v> buried = w.effect<game::effect_fire_bolt_v>(300, 810);
    // The twin is gone straight after creation, without a step, so only the first of the two can
    // become a column.
    EXPECT_FALSE(w.effect<game::effect_fire_bolt_v>(300, 810)->alive());
    w.step();
    EXPECT_FALSE(engine::instance_exists(buried));
    EXPECT_EQ(engine::instance_number<game::effect_fire_column>(), 2);
}

TEST_F(projectiles, fire_arrow_brings_a_dragon_head_however_it_ends) {
    w.block(500, 200, 32, 200);
    auto* a = w.effect<game::effect_firearrow>(300, 300);
    // The sign of the factor chooses the side: 1 flies right into the wall, -1 left. At 6 px a
    // step, the second arrow goes from 300 to 288 in two steps.
    a->speed_factor = 1;
    EXPECT_GT(w.frames_to_end(*a, 60), 0) << "the wall";
    EXPECT_EQ(engine::instance_number<game::effect_dragonhead>(), 1);
    auto* b = w.effect<game::effect_firearrow>(300, 500);
    b->speed_factor = -1;
    w.step(2);
    EXPECT_EQ(b->image_xscale, -1);
    EXPECT_NEAR(b->x, 288, 1e-9);
    engine::instance_destroy(*b);   // a deflect
    // The total is now two, one head for each way of ending: on a wall, and destroyed from
    // outside.
    EXPECT_EQ(engine::instance_number<game::effect_dragonhead>(), 2);
}

TEST_F(projectiles, fire_bow_faces_the_hero_looses_its_arrow_at_frame_11_and_ends_after_12) {
    // The caster stands far from the bow, so an arrow credited to the bow itself or placed by the
    // caster would be noticed.
    auto* caster = w.make<effects_test::test_box>(1500, 700);
    auto* bow = w.effect<game::effect_firebow>(1150, 800);
    bow->my_parent = caster;
    EXPECT_EQ(bow->image_xscale, -1);
    // Half a frame a step: frame 11 is the 23rd step's.
    w.step(22);
    // After 22 steps the animation has come to 11, but no step has acted on that frame yet; the
    // next one does and looses the arrow.
    EXPECT_FALSE(engine::instance_exists<game::effect_firearrow>());
    w.step();
    ASSERT_TRUE(engine::instance_exists<game::effect_firearrow>());
    const auto* a = engine::instance_find<game::effect_firearrow>();
    EXPECT_EQ(a->speed_factor, -1);
    EXPECT_EQ(a->my_parent.get(), caster);
    EXPECT_NEAR(a->y, 790, 1e-9);
    EXPECT_GT(w.frames_to_end(*bow, 10), 0);
    // Counted again after the bow has ended, to show that frames 11.5 and 12 loosed no second
    // arrow.
    EXPECT_EQ(engine::instance_number<game::effect_firearrow>(), 1);
}

// ---- puppet ball ---------------------------------------------------------------------------

TEST_F(projectiles, puppet_ball_drifts_up_harmless_then_homes_from_its_102nd_step) {
    auto* b = w.effect<game::effect_puppetball>(400, 300);
    // The direction is drawn from a range, so only its limits can be checked: between 45 and 135
    // degrees, which is always upward.
    EXPECT_GE(b->direction, 45);
    EXPECT_LE(b->direction, 135);
    EXPECT_NEAR(b->speed, 0.2, 1e-12);
    w.step(101);
    EXPECT_FALSE(b->active);
    EXPECT_LT(b->y, 300);
    w.step();
    EXPECT_TRUE(b->active);
    EXPECT_NEAR(b->speed, 0.05, 1e-12);
    // By now the ball has moved, but it aimed before moving. Taking its speed components off its
    // position gives back the point from which the heading was worked out.
    EXPECT_NEAR(b->direction, game::heading_to(b->x - b->hspeed, b->y - b->vspeed, p->x, p->y), 1e-6);
    // A pause keeps its homing speed.
    w.step(10);
    const double s = b->remember_speed;
    game::global.game_paused = true;
    w.step(5);
    // The pause sets the real speed to 0 while `remember_speed` keeps the old one. The first step
    // afterwards continues from there with the usual gain of 0.05.
    EXPECT_EQ(b->speed, 0);
    game::global.game_paused = false;
    w.step();
    EXPECT_NEAR(b->speed, s + 0.05, 1e-9);
}

TEST_F(projectiles, puppet_ball_loops_while_alive_then_plays_its_vanishing_frames_harmless) {
    auto* b = w.effect<game::effect_puppetball>(400, 300);
    for (int k = 0; k < 300; ++k) {
        w.step();
        // The ball turns back only after its frame has passed 7, so a value slightly above 7 is
        // still part of the loop.
        ASSERT_LE(b->image_index, 7.5) << "the loop on frames 0 to 7";
    }
    EXPECT_EQ(b->life, 0);
    // Running out of life does not stop it at once. It waits for the loop to come round, so that
    // the vanishing frames follow on without a jump, and stays active until then.
    EXPECT_TRUE(b->active) << "it homes on until its frame passes 7";
    ASSERT_TRUE(w.step_until(20, [&] { return !b->active; }));
    EXPECT_GT(b->image_index, 7);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(b->remember_speed, 0);
    const int left = w.frames_to_end(*b, 40);
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 17);
}

// ---- sprites -------------------------------------------------------------------------------

TEST(projectile_sprites, every_frame_a_rule_names_is_reached_before_the_animation_wraps) {
    effects_world w;
    struct rule {
        int number;
        // `passes` tells the two kinds of rule apart: false means that a step has to land exactly
        // on the frame, true that the animation has to go beyond it.
        double frame;   // a rule tests it exactly, or its passing
        bool passes;
    };
    const rule rules[] = {
        {game::spr_effect_puppetball, 7, true},       {game::spr_effect_puppetball, 15, true},
        {game::spr_effect_firebow, 11, false},        {game::spr_effect_firebow, 12, true},
        {game::spr_effect_goblinboom, 8, true},       {game::spr_effect_tornado_confuse, 13, true},
        {game::spr_effect_tornado_air_bolt, 13, true}, {game::spr_effect_energyball, 14, true},
    };
    for (const rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        ASSERT_NE(s, nullptr) << r.number;
        // A speed such as 0.25 or 0.5 adds up without rounding, which the exact frame tests rely
        // on. Repeated steps of 0.1 would drift and miss a whole number.
        EXPECT_TRUE(engine::is_dyadic_speed(s->speed)) << s->name;
        EXPECT_EQ(std::fmod(r.frame, s->speed), 0) << s->name << " skips frame " << r.frame;
        // A passing rule needs one more advance before the wrap. At half a frame a step, passing
        // 12 takes a sprite of more than 12.5 frames, while landing on 11 takes more than 11.
        EXPECT_LT(r.frame + (r.passes ? s->speed : 0), s->frames) << s->name << " never reaches " << r.frame;
    }
}

// ---- the names the effects make by --------------------------------------------------------

TEST(projectile_names, a_class_that_is_not_part_of_the_game_is_reported_once_and_makes_nothing) {
    effects_world w;
    const std::string name = "no_such_effect_class";
    ::testing::internal::CaptureStderr();
    // Creating, finding and destroying all meet the same unknown name, so the single report must
    // be shared between the three calls and not kept by each.
    EXPECT_EQ(game::create_named(name, 0, 0, "Instances_Effects"), nullptr);
    EXPECT_EQ(game::first_of_class(name), nullptr);
    game::destroy_every_named(name);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const auto at = said.find("'" + name + "'");
    // This has to be checked as well as the next line: if the name were missing, both searches
    // would return `npos` and the comparison would pass.
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.rfind("'" + name + "'"), at) << "told once: " << said;
}

// Starting from a row, the test makes the class it names and asks that object for its row. A class
// tied to another's row would fly with the wrong numbers, and the names would differ here.
TEST(projectile_names, every_row_is_the_row_of_the_class_it_names) {
    effects_world w;
    for (const game::projectile_row& r : game::projectile_rows) {
        const engine::class_info* c = engine::class_registry::get().find(r.cls);
        // A name the registry does not know, or a class without a maker, stops the test before the
        // pointer is used.
        ASSERT_TRUE(c && c->make) << r.cls;
        // The cast is valid only as long as every class named in the table derives from
        // `enemy_projectile`; a new row has to keep to that.
        auto* made = static_cast<game::enemy_projectile*>(engine::instance_create_layer(0, 0, "Instances_Effects", *c));
        EXPECT_STREQ(made->row().cls, r.cls);
        // Life is read before any step, so it is still the full starting value.
        EXPECT_EQ(made->life, r.life) << r.cls;
    }
}

}  // namespace
