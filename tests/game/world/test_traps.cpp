// The traps: the pressure plate's press cycle and reach, the springs' arrows and what they do to
// the hero and to a foe, the blade against a foe, the lightning obelisk's hum and touch, the
// static field's one stun and the chain weight's swing, with what each does in a pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/player/hitboxes.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "game/world/traps_props/traps.hpp"
#include "../enemies/foe_fixture.hpp"

namespace {

using foe_test::floor_top;

// Drives the traps frame by frame in a small test world and reads the outcome from the instances
// themselves: health, timers, positions, and how many arrows or blows exist. Each test builds its
// own world, places its traps, steps, then checks. A spring shoots once it is active, set either
// by a pressed plate in reach or by the test directly, so the arrow tests need no plate. Pause and
// effects volume are shared through game::global, and the obelisk's world extends this one with a
// known volume.
struct trap_world : foe_test::foe_world {
    // A plate under the hero's feet (he stands at x 100).
    game::trap_step* plate_under_hero() { return make<game::trap_step>(p->x - 16, floor_top - 6, "Instances_Walls"); }
    // A spring whose box starts `gap` px right of the box `b`, on the same height.
    game::trap_arrow_spring* spring_right_of(const engine::rect& b, double gap) {
        // The spring's origin is its middle; its box is 16 px wide.
        return make<game::trap_arrow_spring>(b.right + gap + 8, (b.top + b.bottom) / 2, "Instances_Walls");
    }
    int arrows() const { return engine::instance_number<game::trap_arrow>(); }
    void pause(bool on) { game::global.game_paused = on; }
};

// ---- the plate ------------------------------------------------------------------------------

struct reach_case {
    const char* name;
    // Px between the plate's right edge and the spring's left edge. A negative gap overlaps them:
    // at -4 the spring's middle lies 4 px right of the plate's edge, and its 16 px box reaches 4
    // px into the plate.
    double gap;
    bool armed;
};
class PlateReach : public ::testing::TestWithParam<reach_case> {};

// A single frame has to carry the whole chain: the plate notices the hero, arms the spring, and
// the spring shoots. The plate goes down in the case at 300 px as well, so a missing arrow there
// is due to the distance and not to an unpressed plate.
TEST_P(PlateReach, ArmsOnlyTheTrapsLessThan300PxAway) {
    trap_world w;
    w.p->iframes = 1000;   // an arrow shot from beside him flies on through him
    auto* plate = w.plate_under_hero();
    w.spring_right_of(plate->bbox(), GetParam().gap);
    w.step();
    EXPECT_TRUE(plate->pressed);
    EXPECT_EQ(w.arrows(), GetParam().armed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PlateReach,
                         ::testing::Values(reach_case{"at_299", 299, true}, reach_case{"at_300", 300, false},
                                           reach_case{"overlapping", -4, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// Three shots 99 frames apart span 198 frames, so the first has to come in the first or second of
// the 200 frames for the third to be seen.
TEST(Plate, SinksHoldsRisesAndIsPressedAgainEvery99FramesWhileHeStaysOnIt) {
    trap_world w;
    auto* plate = w.plate_under_hero();
    const double top = plate->y;
    w.spring_right_of(plate->bbox(), 50);
    std::vector<long> shots;
    double lowest = top;
    for (int k = 0; k < 200; ++k) {
        const int before = w.arrows();
        w.step();
        // A shot is noticed as a rise in the number of live arrows. An arrow that ended in the
        // very frame of a new shot would hide it.
        if (w.arrows() > before) shots.push_back(w.now());
        // y grows downwards, so the largest y is the plate's lowest point. The check after the
        // loop thus also proves that it sinks no deeper than 8 px.
        lowest = std::max(lowest, plate->y);
        // k counts from 0, so k 7 is read after the eighth frame and k 95 after the 96th, near the
        // end of the 99-frame cycle.
        if (k == 7) EXPECT_EQ(plate->y, top + 8) << "down in its first 8 frames";
        if (k == 95) EXPECT_LT(plate->y, top + 8) << "rising in the cycle's last frames";
    }
    EXPECT_EQ(lowest, top + 8);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1] - shots[0], 99);
    EXPECT_EQ(shots[2] - shots[1], 99);
}

TEST(Plate, ADeadHeroPressesNothing) {
    trap_world w;
    w.p->my_health = 0;
    auto* plate = w.plate_under_hero();
    w.spring_right_of(plate->bbox(), 50);
    // Three frames are more than enough: with a living hero the plate is pressed and the arrow
    // shot within one.
    w.step(3);
    EXPECT_FALSE(plate->pressed);
    EXPECT_EQ(w.arrows(), 0);
}

// Both plates lie on the same spot, so the springs, 50 and 150 px away, are in reach of both. Each
// spring is armed twice in the frame, yet the total is 2 arrows and not 4.
TEST(Plate, TwoPlatesInOneFrameGiveOneArrowPerSpring) {
    trap_world w;
    auto* a = w.plate_under_hero();
    auto* b = w.plate_under_hero();
    w.spring_right_of(a->bbox(), 50);
    w.spring_right_of(b->bbox(), 150);
    w.step();
    EXPECT_TRUE(a->pressed && b->pressed);
    EXPECT_EQ(w.arrows(), 2);
}

// ---- arrows ---------------------------------------------------------------------------------

TEST(Arrow, FliesOutOfItsSpringsWallAlongTheSpringsAngleAndTheNextWallStopsIt) {
    trap_world w;
    // A spring set into a wall, pointing up (the hero is far to the left).
    w.block(1000, 300, 64, 64);
    w.block(1000, 100, 64, 32);
    auto* spring = w.make<game::trap_arrow_spring>(1032, 332, "Instances_Walls");
    spring->image_angle = 90;
    // Armed by hand in place of a plate.
    spring->active = true;
    w.step();
    ASSERT_EQ(w.arrows(), 1);
    // A handle and not a plain pointer: it turns false once the arrow is gone, which the wait
    // further down relies on.
    const engine::handle<game::trap_arrow> arrow = engine::instance_find<game::trap_arrow>();
    EXPECT_EQ(arrow->my_parent.id, spring->id());
    EXPECT_EQ(arrow->image_alpha, 0) << "hidden until its first step";
    w.step();
    EXPECT_EQ(arrow->image_alpha, 1);
    EXPECT_EQ(arrow->image_angle, 90);
    const double y0 = arrow->y;
    w.step();
    // An angle of 90 points up the screen, so y shrinks by the arrow's speed of 6 px a frame while
    // x stays put.
    EXPECT_DOUBLE_EQ(arrow->y, y0 - 6);
    EXPECT_DOUBLE_EQ(arrow->x, 1032);
    // It leaves its own wall in its first 10 frames and stops at the upper one (y 100 to 132).
    double last_y = y0;   // where it was seen last, the frame before it ended
    // The condition runs after each frame and reads y only while the arrow lives. From y 332 to
    // the upper wall's lower edge at 132 is 200 px, about 34 frames at 6 px each, well inside the
    // limit of 60.
    ASSERT_TRUE(w.step_until(60, [&] {
        if (arrow) last_y = arrow->y;
        return !arrow;
    }));
    EXPECT_LT(last_y, 150);
    EXPECT_GT(last_y, 120);
}

TEST(Arrow, EndsAfter200FramesInTheOpen) {
    trap_world w;
    auto* spring = w.make<game::trap_arrow_spring>(1500, 200, "Instances_Walls");
    spring->image_angle = 180;
    spring->active = true;
    w.step();
    const engine::handle<game::trap_arrow> arrow = engine::instance_find<game::trap_arrow>();
    ASSERT_TRUE(arrow);
    int frames = 0;
    // The bound of 300 lets the test fail instead of looping forever should the arrow never end.
    // At 6 px a frame its 200 frames cover about 1200 px, leftwards from x 1500.
    while (arrow && frames < 300) {
        w.step();
        ++frames;
    }
    EXPECT_EQ(frames, 200);
}

// A spring `dx` px right of the hero, armed to shoot left at him in the next frame.
void arrow_at_hero(trap_world& w, double dx = 40) {
    auto* spring = w.make<game::trap_arrow_spring>(w.p->x + dx, w.p->y + 10, "Instances_Walls");
    spring->image_angle = 180;
    spring->active = true;
}

TEST(ArrowAndHero, CostsHimOneHealthAndEnds) {
    trap_world w;
    arrow_at_hero(w);
    w.step(10);
    EXPECT_EQ(w.arrows(), 0);
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_TRUE(w.p->hit);
}

TEST(ArrowAndHero, FliesOnThroughAnInvulnerableHero) {
    trap_world w;
    // The invulnerable frames must outlast the 15 stepped below, or the arrow could hit him after
    // all. In that time it covers up to 90 px, enough to pass from 40 px at his right to beyond
    // his left side.
    w.p->iframes = 500;
    arrow_at_hero(w);
    w.step(15);
    ASSERT_EQ(w.arrows(), 1);
    EXPECT_LT(engine::instance_find<game::trap_arrow>()->bbox_right(), w.p->bbox_left()) << "past him";
    EXPECT_EQ(w.p->my_health, 3);
}

TEST(ArrowAndHero, AGuardInItsFirstFramesDeflectsIt) {
    trap_world w;
    w.hold_from_now(trap_world::guard);
    // Stops at the first frame in which he is seen guarding, so the arrow made next meets a guard
    // that is still fresh.
    ASSERT_TRUE(w.step_until(30, [&] { return w.p->my_state == game::player_guard; }));
    // Close enough to meet him on the frame it is shot, in his guard's first pictures.
    arrow_at_hero(w, 20);
    w.step(2);
    EXPECT_EQ(w.arrows(), 0);
    EXPECT_EQ(w.p->my_health, 3);
    // Tells a deflected arrow from one that merely vanished: the full health alone would fit both.
    EXPECT_TRUE(w.p->parry);
}

TEST(ArrowAndFoe, CostsItFiveHealthAndEnds) {
    trap_world w;
    foe_test::test_foe* f = w.foe(game::kind_skeleton, 800);
    f->my_health = 20;
    // Placed 60 px left of the foe and 20 px above its origin, so that the flight to the right
    // meets its body within a few frames.
    auto* spring = w.make<game::trap_arrow_spring>(f->x - 60, f->y - 20, "Instances_Walls");
    spring->active = true;   // angle 0: to the right, at the foe
    w.step();
    const engine::handle<game::trap_arrow> a = engine::instance_find<game::trap_arrow>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(w.step_until(20, [&] { return !a; }));
    EXPECT_DOUBLE_EQ(f->my_health, 15);
    // The hit does more than cost 20 - 5 = 15 health: it also makes the foe notice.
    EXPECT_TRUE(f->aware);
}

TEST(SpinnerAndFoe, KillsIt) {
    trap_world w;
    foe_test::test_foe* f = w.foe(game::kind_skeleton, 800);
    f->my_health = 20;
    w.make<game::trap_spinner_v>(f->x - 16, f->y - 30, "Instances_Walls");
    w.step();
    // All 20 health go in the first frame of contact, where an arrow takes 5.
    EXPECT_EQ(f->my_health, 0);
    EXPECT_EQ(f->iframes, 60);
}

// ---- a pause --------------------------------------------------------------------------------

struct pause_case {
    const char* name;
    std::function<engine::instance*(trap_world&)> place;   // set going, then paused
    // Reduces the trap to one number that changes while it runs. It is read twice, 5 frames apart,
    // so equal readings mean the trap stood still.
    std::function<double(engine::instance&)> measure;
    bool runs_while_paused;
};
class TrapPause : public ::testing::TestWithParam<pause_case> {};

TEST_P(TrapPause, StandsStillOrRunsOn) {
    trap_world w;
    engine::instance* t = GetParam().place(w);
    // Paused only after the trap was set going; the first reading follows at once, so nothing
    // moves between the pause and that reading.
    w.pause(true);
    const double before = GetParam().measure(*t);
    w.step(5);
    const double after = GetParam().measure(*t);
    if (GetParam().runs_while_paused)
        EXPECT_NE(after, before);
    else
        EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Traps, TrapPause,
    ::testing::Values(
        pause_case{"plate",
                   [](trap_world& w) {
                       auto* plate = w.plate_under_hero();
                       // After 3 frames the plate is still within the 8 in which it sinks, so both
                       // its counter and its y would change if the pause did not hold it.
                       w.step(3);
                       return plate;
                   },
                   [](engine::instance& i) { return static_cast<game::trap_step&>(i).steps_active + i.y; }, false},
        pause_case{"arrow",
                   [](trap_world& w) {
                       auto* s = w.make<game::trap_arrow_spring>(1500, 200, "Instances_Walls");
                       s->active = true;
                       w.step(3);
                       // Hands back the arrow in flight, not the spring, since the arrow is what
                       // must hang still.
                       return engine::instance_find<game::trap_arrow>();
                   },
                   [](engine::instance& i) { return i.x + static_cast<game::trap_arrow&>(i).life; }, false},
        pause_case{"spinner",
                   [](trap_world& w) {
                       auto* s = w.make<game::trap_spinner_v>(1500, 200, "Instances_Walls");
                       w.step(3);
                       return s;
                   },
                   [](engine::instance& i) { return i.y + i.image_index; }, false},
        pause_case{"static_field",
                   [](trap_world& w) {
                       auto* s = w.make<game::static_trap>(1500, 200, "Instances_Effects");
                       w.step(3);
                       return s;
                   },
                   [](engine::instance& i) { return static_cast<game::static_trap&>(i).life; }, false},
        pause_case{"chain_weight",
                   [](trap_world& w) {
                       auto* c = w.make<game::chain_target>(300, 400, "Instances_Walls");
                       // Set swinging by hand, without a blow. This is the one trap in the list
                       // that has to keep moving in a pause.
                       c->swinging = true;
                       return c;
                   },
                   [](engine::instance& i) { return static_cast<game::chain_target&>(i).angle; }, true}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the lightning obelisk ------------------------------------------------------------------

struct obelisk_world : trap_world {
    // Half volume makes the product visible: a full hum of 0.7 is heard at 0.7 * 0.5 = 0.35, so a
    // gain that ignored the setting would be caught.
    obelisk_world() { game::global.volume_effects = 0.5; }
    // An obelisk over the camera's box, or `away` px right of it.
    game::trap_obelisk_small* obelisk(double away = 0) {
        const engine::rect cam = engine::instance_find<game::camera_record>()->bbox();
        return make<game::trap_obelisk_small>(cam.right + away, cam.top, "Instances_Walls");
    }
    static double gain(const game::trap_obelisk_small& o) { return engine::audio_sound_get_gain(o.my_sound); }
};

TEST(Obelisk, HumsNoLouderThanSevenTenthsOfTheEffectsVolume) {
    obelisk_world w;
    auto* o = w.obelisk(-1);
    // The voice exists as soon as the obelisk is made, before any frame has run; it plays on at
    // gain 0 until the volume is raised.
    ASSERT_GE(o->my_sound, 0);
    EXPECT_TRUE(engine::audio_is_playing(o->my_sound));
    EXPECT_EQ(obelisk_world::gain(*o), 0) << "silent at first";
    w.step(25);
    EXPECT_TRUE(o->active);
    EXPECT_DOUBLE_EQ(o->my_volume, 0.7);
    EXPECT_DOUBLE_EQ(obelisk_world::gain(*o), 0.35);
}

TEST(Obelisk, FallsSilentAtItsFirstCheckInAPause) {
    obelisk_world w;
    auto* o = w.obelisk(-1);
    w.step(25);
    ASSERT_GT(o->my_volume, 0);
    w.pause(true);
    // The checks come 11 frames apart, so 11 frames hold one wherever the count stood. The volume
    // drops from 0.7 straight to 0 there, not by tenths as it does with distance.
    w.step(11);
    EXPECT_EQ(o->my_volume, 0);
    EXPECT_EQ(obelisk_world::gain(*o), 0);
}

TEST(Obelisk, BeyondItsReachFadesByATenthEvery11Frames) {
    obelisk_world w;
    auto* o = w.obelisk(3000);
    w.step(11);   // active from now on
    ASSERT_TRUE(o->active);
    o->my_volume = 0.5;
    // Makes the next frame a checking one. From there the volume goes 0.5 to 0.4, holds for 10
    // frames, and becomes 0.3 on the eleventh, heard at 0.3 * 0.5 = 0.15.
    o->steps_till_check = 0;
    w.step();
    EXPECT_DOUBLE_EQ(o->my_volume, 0.4);
    w.step(10);
    EXPECT_DOUBLE_EQ(o->my_volume, 0.4);
    w.step();
    EXPECT_DOUBLE_EQ(o->my_volume, 0.3);
    EXPECT_DOUBLE_EQ(obelisk_world::gain(*o), 0.15);
}

TEST(Obelisk, KillsTheHeroWhateverHisHealthUnlessHisShieldIsUp) {
    for (bool shield : {false, true}) {
        // A fresh world for each pass, because the pass without a shield leaves the hero dead.
        obelisk_world w;
        w.p->shield_duration = shield ? 50 : 0;
        w.make<game::trap_obelisk_small>(w.p->x - 16, w.p->y - 20, "Instances_Walls");
        w.step();
        EXPECT_EQ(w.p->my_health, shield ? 3 : 0) << "shield " << shield;
        EXPECT_EQ(engine::instance_number<game::effect_thunder_trap>(), shield ? 0 : 1);
    }
}

TEST(Obelisk, ItsHumStopsWhenItGoes) {
    obelisk_world w;
    auto* o = w.obelisk(-1);
    // The voice's number is copied first, as the obelisk that holds it is destroyed before the
    // question is asked.
    const auto voice = o->my_sound;
    engine::instance_destroy(*o);
    EXPECT_FALSE(engine::audio_is_playing(voice));
}

// ---- the static field -----------------------------------------------------------------------

TEST(StaticField, StunsOnceAndOnlyInItsLast40Frames) {
    trap_world w;
    const engine::handle<game::static_trap> s = w.make<game::static_trap>(w.p->x, w.p->y, "Instances_Effects");
    std::vector<int> stuns;
    for (int k = 1; k <= 90 && s; ++k) {
        w.step();
        if (w.p->parried) {
            stuns.push_back(s ? s->life : -1);   // -1: stunned by a field already gone
            // Cleared after each stun so that a second one would be noted too; otherwise one
            // lasting flag would be counted in frame after frame.
            w.p->parried = false;
        }
    }
    ASSERT_EQ(stuns.size(), 1u);
    EXPECT_EQ(stuns[0], 39) << "its first frame below 40";
    // The loop ends early when the field goes, and 90 frames is its limit, so this also bounds the
    // field's life.
    EXPECT_FALSE(engine::instance_exists(s));
}

// ---- the chain weight -----------------------------------------------------------------------

struct swing_case {
    const char* name;
    // -1 for a hero at the left, 1 for one at the right. The weight is placed at his x minus 200
    // times this, so -1 puts it 200 px to his right.
    double hero_side;   // the hero's x against the weight's
    const char* facing;
    const char* away;
};
class ChainSwing : public ::testing::TestWithParam<swing_case> {};

TEST_P(ChainSwing, SwingsAwayFromTheHeroAndStrikesOnceOnTheWayBack) {
    trap_world w;
    auto* c = w.make<game::chain_target>(w.p->x - GetParam().hero_side * 200, floor_top - 200, "Instances_Walls");
    w.p->my_direction = GetParam().facing;
    // The sword's hitbox is made directly at the weight, since the hero stands 200 px off and
    // could not reach it himself.
    w.make<game::hitbox_sword_1>(c->x, c->y + 40, "Instances_Player");
    w.step();
    ASSERT_TRUE(c->swinging);
    EXPECT_EQ(c->swing_dir, GetParam().away);
    const double sign = std::string(GetParam().away) == "right" ? 1 : -1;
    // Starts at 1 because the frame of the blow has already been stepped: 1 + 12 + 1 + 20 = 34.
    int frames = 1, blows = 0;
    double peak = 0;
    while (c->swinging && frames < 100) {
        const int before = engine::instance_number<game::hitbox_medium>();
        w.step();
        ++frames;
        blows += engine::instance_number<game::hitbox_medium>() > before;
        // A swing to the left has negative angles. The sign turns them positive, so that one peak
        // of 60 serves both sides.
        peak = std::max(peak, c->angle * sign);
    }
    EXPECT_EQ(peak, 60);
    EXPECT_EQ(frames, 34) << "the blow's frame, 12 out, one at the top, 20 back";
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(c->image_angle, 0);
}

// Each side is tried with the hero facing both ways, which shows that his position decides the
// swing and his facing does not.
INSTANTIATE_TEST_SUITE_P(Sides, ChainSwing,
                         ::testing::Values(swing_case{"hero_left_facing_right", -1, "right", "right"},
                                           swing_case{"hero_left_facing_left", -1, "left", "right"},
                                           swing_case{"hero_right_facing_left", 1, "left", "left"},
                                           swing_case{"hero_right_facing_right", 1, "right", "left"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ChainWeight, ItsBlowHurtsTheHeroAsAFoesMeleeBlow) {
    trap_world w;
    const engine::handle<game::chain_target> c =
        w.make<game::chain_target>(w.p->x, w.p->y - 50, "Instances_Walls");
    c->swinging = true;
    // Marks the weight as past its highest point: the blow belongs to the way back, so at 7
    // degrees on the way out none would be due.
    c->topped = true;
    c->angle = 7;   // one step from the blow
    w.step(2);
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_TRUE(engine::instance_exists(c)) << "a weight never breaks";
}

TEST(Traps, PlacedInARoomByClassName) {
    trap_world w;
    engine::room_data r = w.room(901, "trap_room");
    const char* classes[] = {"trap_step", "trap_arrow_spring", "trap_obelisk_small", "static_trap", "chain_target"};
    for (const char* cls : classes) r.layers[0].objects.push_back({.class_name = cls, .x = 1500, .y = 64});
    // The same class again, but with its field set in the room's data. Two springs and a single
    // arrow then show that the field reached this one alone and that a spring is unarmed by
    // default.
    r.layers[0].objects.push_back(
        {.class_name = "trap_arrow_spring", .x = 1600, .y = 64, .fields = {{"active", true}}});
    w.enter(r);
    EXPECT_EQ(engine::instance_number<game::trap_step>(), 1);
    EXPECT_EQ(engine::instance_number<game::trap_arrow_spring>(), 2);
    EXPECT_EQ(engine::instance_number<game::trap_obelisk_small>(), 1);
    EXPECT_EQ(engine::instance_number<game::static_trap>(), 1);
    EXPECT_EQ(engine::instance_number<game::chain_target>(), 1);
    w.step();
    EXPECT_EQ(engine::instance_number<game::trap_arrow>(), 1) << "the armed one shoots";
}

}  // namespace
