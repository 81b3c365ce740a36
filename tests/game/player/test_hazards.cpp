// The placed hazards: what a touch does to the hero (the lethal rule), the blade's run between
// its stops, the flame barrier's gate, and their placement in a room by class name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/ids.hpp"
#include "game/player/effects.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "hero_fixture.hpp"

namespace {

using hero_test::hero_world;

// Rooms measure y downward, so heights above the floor are written as floor_top minus something.
constexpr double floor_top = 600;

// The hero is settled for two steps before a test adds its hazard, so the next step is the first
// in which the two can meet.
struct hazard_world : hero_world {
    game::player* p;
    hazard_world() {
        block(0, floor_top, 3000, 64);
        p = hero(500, floor_top);
        step(2);
    }
};

// `place` makes the hazard overlapping the hero and returns it; `through_iframes` is true where
// the touch kills in spite of his invulnerability.
struct lethal_case {
    const char* name;
    std::function<engine::instance*(hazard_world&)> place;
    bool through_iframes;
};
class LethalHazard : public ::testing::TestWithParam<lethal_case> {};

TEST_P(LethalHazard, KillsWithoutHitStopOrSpark) {
    hazard_world w;
    // A handle, not a bare pointer, so that the hazard's survival can be asked after the step.
    const engine::handle<engine::instance> h = GetParam().place(w);
    w.step();
    EXPECT_EQ(w.p->my_health, 0);
    EXPECT_TRUE(w.p->hit);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(game::global.cam_angle_life, 7);
    EXPECT_EQ(game::global.hit_pause, 0) << "no hit-stop";
    EXPECT_EQ(engine::instance_number<game::effect_hit_red>(), 0) << "no spark";
    EXPECT_TRUE(engine::instance_exists(h)) << "the hazard stays";
    // The touch frame empties his health and sets `hit`; the dead state may follow up to five
    // steps later.
    EXPECT_TRUE(w.step_until(5, [&] { return w.p->my_state == game::player_dead; }));
}

TEST_P(LethalHazard, InvulnerabilityCarriesHimPastOnlyTheBladeAndSpikes) {
    hazard_world w;
    w.p->iframes = 50;
    GetParam().place(w);
    w.step();
    // He starts with 3 health, so 3 means the touch was ignored. With 50 iframes running, spikes
    // and spinner leave 3 and the fire barrier leaves 0.
    EXPECT_EQ(w.p->my_health, GetParam().through_iframes ? 0 : 3);
}

TEST_P(LethalHazard, GuardDoesNotHelp) {
    hazard_world w;
    w.hold_from_now(hero_world::guard);
    // The hazard is placed once the guard pose has reached image 1, so the touch meets a raised
    // guard and not the frames before it.
    ASSERT_TRUE(w.step_until(30, [&] { return w.p->my_state == game::player_guard && w.p->image_index == 1; }));
    GetParam().place(w);
    w.step();
    EXPECT_EQ(w.p->my_health, 0);
    EXPECT_FALSE(w.p->parry);
}

TEST_P(LethalHazard, AHeroAlreadyHitIsSpared) {
    hazard_world w;
    // The flag alone, with no iframes given, is enough to make the lethal touch do nothing.
    w.p->hit = true;
    GetParam().place(w);
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LethalHazard,
    ::testing::Values(
        lethal_case{"spikes", [](hazard_world& w) { return w.make<game::hitbox_spikes>(w.p->x, w.feet(*w.p) - 4); },
                    false},
        lethal_case{"spinner", [](hazard_world& w) { return w.make<game::trap_spinner_v>(w.p->x - 16, w.p->y); },
                    false},
        lethal_case{"fire_barrier",
                    [](hazard_world& w) { return w.make<game::fire_static>(w.p->x - 16, w.p->y - 16); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hazards, SpikesNeverRunOut) {
    hazard_world w;
    // Placed 400 px from the hero, so nothing but time could end the spikes.
    const engine::handle<game::hitbox_spikes> s = w.make<game::hitbox_spikes>(100, floor_top - 16);
    w.step(300);
    ASSERT_TRUE(engine::instance_exists(s));
    EXPECT_EQ(s->my_parent.get(), s.get());
    EXPECT_EQ(s->my_damage, 1);
}

TEST(Hazards, SpinnerRunsBetweenItsStopsAndHoldsWhilePaused) {
    hazard_world w;
    // The first 5 steps cover 5 of the 8 px to the lower stop, so the measured run has no turn in
    // it. Directions are in degrees: 270 is down, 90 is up.
    auto* blade = w.make<game::trap_spinner_v>(100, 100);
    w.make<game::trap_spinner_stop>(100, 140);   // 8 px below the blade's bottom edge
    w.make<game::trap_spinner_stop>(100, 40);
    const double y0 = blade->y;
    w.step(5);
    EXPECT_DOUBLE_EQ(blade->y, y0 + 5) << "downward, 1 px a frame";
    ASSERT_TRUE(w.step_until(60, [&] { return blade->direction == 90; })) << "turns at the stop below";
    const double low = blade->y;
    w.step(5);
    EXPECT_LT(blade->y, low);
    ASSERT_TRUE(w.step_until(200, [&] { return blade->direction == 270; })) << "turns at the stop above";

    game::global.hit_pause = 50;   // the camera holds the world paused
    // Two steps pass before the position is read, so the blade is compared with itself inside the
    // hold and not across its start.
    w.step(2);
    const double held = blade->y;
    w.step(5);
    EXPECT_DOUBLE_EQ(blade->y, held);
}

TEST(Hazards, FlameBarrierGoesOnceItsGateIsOpen) {
    for (bool open : {false, true}) {
        hazard_world w;
        // The gate is set before the barrier is made, because the result is read with no step
        // between: the barrier decides at its creation whether to stay.
        game::global.gates_grid[game::gate_magic_flames].open = open;
        auto* f = w.make<game::fire_static>(100, 100);
        EXPECT_EQ(f->alive(), !open);
        if (!open) {
            // The starting picture is not fixed, so the range of frames is checked instead of one
            // value.
            EXPECT_GE(f->image_index, 0);
            EXPECT_LE(f->image_index, 4);
        }
    }
}

TEST(Hazards, PlacedInARoomByClassName) {
    hazard_world w;
    engine::room_data r = w.room(901, "hazard_room");
    // Each name must lead to its own class: a count of 1 for all four shows that none was dropped,
    // doubled or made as another.
    for (const char* cls : {"hitbox_spikes", "trap_spinner_v", "trap_spinner_stop", "fire_static"})
        r.layers[0].objects.push_back({.class_name = cls, .x = 64, .y = 64, .width = 64, .height = 32});
    w.enter(r);
    w.step();
    EXPECT_EQ(engine::instance_number<game::hitbox_spikes>(), 1);
    EXPECT_EQ(engine::instance_number<game::trap_spinner_v>(), 1);
    EXPECT_EQ(engine::instance_number<game::trap_spinner_stop>(), 1);
    EXPECT_EQ(engine::instance_number<game::fire_static>(), 1);
}

}  // namespace
