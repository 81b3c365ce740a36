// The floating foe's step: the height follow and the level strike, the dodge counter,
// awareness that ignores aggression and never lapses, last frame's speeds, dying in the air and
// the pause.
#include <gtest/gtest.h>

#include <string>

#include "engine/particles.hpp"
#include "game/world/room_controller/particles.hpp"
#include "step_fixture.hpp"

namespace {

using step_test::floating_foe;
using step_test::case_name;
using step_test::make_aware;
using step_test::step_world;

constexpr double floor_top = 600;
constexpr double foe_x = 500, foe_y = 400;   // the floater's origin, in the air

// The hook captures this world's own address, so a floating_world has to stay where it was built;
// the tests keep it as a plain local. The hero starts on the floor and takes the height hero_y
// only when the foe's hook runs, which lets him hang level with the floater with no ground under
// him.
struct floating_world : step_world {
    game::player* p;
    floating_foe* f;
    floating_world(double hero_x, double hero_y) {
        block(0, floor_top, 4000, 64);
        p = hero(hero_x, floor_top);
        // The foe is placed by its feet, so half its height is added to bring the origin to foe_y,
        // the value the tests later compare y with.
        f = foe<floating_foe>(game::kind_wisp_air, foe_x, foe_y + step_test::foe_half_height);
        f->before = [this, hero_x, hero_y](game::enemy&) {
            step_world::pin(*p, hero_x, hero_y + hero_test::feet_below_origin);
        };
    }
};

// A due air wisp (hovering speed 2) with the hero in reach, dy px below its origin.
struct strike_case {
    const char* name;
    double dy;
    game::player_state state;
    int iframes;
    bool attacks, roll_catch;
    double v_speed;
};
class strikes : public ::testing::TestWithParam<strike_case> {};

TEST_P(strikes, a_due_floater_strikes_only_within_10_px_of_the_heros_height) {
    const strike_case& c = GetParam();
    floating_world w(foe_x + 40, foe_y + c.dy);
    make_aware(*w.f);
    w.f->steps_until_attack = 0;
    // The constructor's hook is copied before it is replaced, and captured by value, because the
    // assignment below destroys the one stored in the foe. Without the call to the copy the hero
    // would no longer be held at his height.
    const auto pin = w.f->before;
    w.f->before = [&w, pin, &c](game::enemy& e) {
        pin(e);
        w.p->my_state = c.state;
        w.p->iframes = c.iframes;
    };
    w.step();
    EXPECT_EQ(w.f->attack, c.attacks);
    EXPECT_EQ(w.f->roll_catch, c.roll_catch);
    EXPECT_DOUBLE_EQ(w.f->v_speed, c.v_speed);
}

// The sign of v_speed is the direction: half of the hovering speed 2 gives -1 towards a hero 10 px
// above and 1 towards one 10 px below. At 9 px the foe counts as level, so it strikes and v_speed
// is 0. The waiting dodge case is level too, hence 0 without an attack.
INSTANTIATE_TEST_SUITE_P(
    heights, strikes,
    ::testing::Values(strike_case{"hero_9_above_struck", -9, game::player_idle, 0, true, false, 0},
                      strike_case{"hero_10_above_closes_in", -10, game::player_idle, 0, false, false, -1},
                      strike_case{"hero_9_below_struck", 9, game::player_idle, 0, true, false, 0},
                      strike_case{"hero_10_below_closes_in", 10, game::player_idle, 0, false, false, 1},
                      strike_case{"airborne_hero_level_struck", 0, game::player_jump, 0, true, false, 0},
                      strike_case{"dodge_iframes_6_waits", 0, game::player_dodge, 6, false, false, 0},
                      strike_case{"dodge_iframes_5_counters", 0, game::player_dodge, 5, true, true, 0}),
    case_name<strike_case>);

TEST(enemy_floating_step, follows_the_heros_height_at_half_speed_while_holding) {
    floating_world w(foe_x + 40, foe_y - 50);
    make_aware(*w.f);
    // A far-off attack time keeps the strike out of the way, so what the foe does here is hold and
    // adjust its height.
    w.f->steps_until_attack = 1000;
    w.step();
    EXPECT_EQ(w.f->my_behavior, game::behavior_hold);
    EXPECT_DOUBLE_EQ(w.f->v_speed, -1);
    EXPECT_DOUBLE_EQ(w.f->y, foe_y) << "the new speed moves it on the next frame";
    w.step();
    EXPECT_DOUBLE_EQ(w.f->y, foe_y - 1);
    EXPECT_EQ(w.f->my_state, game::enemy_idle) << "rising alone is no walk";
}

TEST(enemy_floating_step, notices_a_hero_without_being_aggressive) {
    floating_world w(foe_x + 60, foe_y);
    w.f->aggressive = false;
    // Stepping by the foe's own count keeps the test right if that count is retuned.
    w.step(w.f->steps_until_aware_max);
    EXPECT_TRUE(w.f->aware);
}

TEST(enemy_floating_step, never_forgets_a_living_hero_and_forgets_a_dead_one) {
    floating_world w(3500, foe_y);
    w.block(1000, 0, 32, floor_top);   // a wall across the sight line too
    make_aware(*w.f);
    // Standing still keeps the distance at 3000 px for all 600 frames, three times as long as the
    // 200 an out-of-range skeleton needs to forget.
    w.f->stationary = true;
    w.step(600);
    EXPECT_TRUE(w.f->aware);
    w.p->my_health = 0;
    const auto pin = w.f->before;
    // The health is set again inside the hook so that it is 0 at the moment the foe decides,
    // whatever happened to the hero earlier in the frame.
    w.f->before = [&w, pin](game::enemy& e) {
        pin(e);
        w.p->my_health = 0;
    };
    w.step();
    EXPECT_FALSE(w.f->aware);
}

struct still_case {
    const char* name;
    bool paused;
    double health;
};
class stays_put : public ::testing::TestWithParam<still_case> {};

TEST_P(stays_put, a_dying_or_paused_floater_does_not_move_or_smoke) {
    const still_case& c = GetParam();
    floating_world w(3500, foe_y);
    game::make_room_particles();
    // The speeds of 1 would carry the foe 10 px each way in ten frames, so an unchanged position
    // shows that they were not applied. The ten iframes likewise show whether the timers ran
    // during the pause.
    w.f->my_health = c.health;
    w.f->h_speed = 1;
    w.f->v_speed = 1;
    w.f->iframes = 10;
    game::global.game_paused = c.paused;
    w.step(10);
    EXPECT_DOUBLE_EQ(w.f->x, foe_x);
    EXPECT_DOUBLE_EQ(w.f->y, foe_y);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_fade), 0);
    if (c.paused) {
        EXPECT_EQ(w.f->iframes, 10);
        EXPECT_EQ(w.f->my_state, game::enemy_idle) << "not even the dying state is set";
        EXPECT_DOUBLE_EQ(w.f->my_health, c.health);
    } else {
        EXPECT_EQ(w.f->my_state, game::enemy_dying);
        EXPECT_DOUBLE_EQ(w.f->my_health, 0);
    }
    // The particle systems are freed last because the smoke count above still reads one of them.
    game::free_room_particles();
}

INSTANTIATE_TEST_SUITE_P(cases, stays_put,
                         ::testing::Values(still_case{"dying", false, -1}, still_case{"paused_alive", true, 1},
                                           still_case{"paused_dying", true, -1}),
                         case_name<still_case>);

}  // namespace
