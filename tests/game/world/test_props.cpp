// The props: the falling platforms' cycle and their manager, crates (their fall, its cap and
// what breaks them), the breakable obelisk, the rock spawners, the Pigman's rockfall and the
// stalker spawner, with what each does in a pause.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/player/hitboxes.hpp"
#include "game/world/traps_props/props.hpp"
#include "game/world/traps_props/spawners.hpp"
#include "../enemies/foe_fixture.hpp"

namespace {

using foe_test::floor_top;

// The foes' test world with a pause switch, a sword blow and a rock count added. The hero is its
// p, and the tests place props relative to him or far off at x 2000 and beyond, out of his way.
struct prop_world : foe_test::foe_world {
    void pause(bool on) { game::global.game_paused = on; }
    // The hitbox is put 8 px inside the target whatever the hero's distance, so reach plays no
    // part in whether a blow counts.
    void strike(const engine::instance& at) { make<game::hitbox_sword_1>(at.x + 8, at.y + 8, "Instances_Player"); }
    // Rocks made so far, counted by id, since the early ones may have landed already.
    std::set<std::int64_t> rocks;
    // Looks after each single frame, so a rock is noted while it is still falling; the set counts
    // one seen in many frames once.
    void step_counting_rocks(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            step();
            engine::for_each<game::effect_rock>([&](game::effect_rock& r) { rocks.insert(r.id()); });
        }
    }
};

// ---- falling platforms ----------------------------------------------------------------------

// A platform under the hero's feet (his feet rest on its top).
game::platform_falling* platform_under_hero(prop_world& w) {
    return w.make<game::platform_falling>(w.p->x - 32, floor_top, "Instances_Walls");
}

TEST(FallingPlatform, CrumblesGoesAndGrowsBackOnItsCycle) {
    prop_world w;
    platform_under_hero(w);
    // Kept now, because the loop moves the hero away and the regrown platform must lie at the old
    // place.
    const double px = w.p->x - 32;
    long touched = -1, gone = -1, back = -1;
    // The cycle takes 67 + 128 = 195 frames after the touch, so 400 leaves room and still ends the
    // loop if a form fails to appear.
    for (int k = 0; k < 400 && back < 0; ++k) {
        w.step();
        // Looked up in each frame, since the platform that comes back is a new instance and the
        // old pointer would be stale.
        auto* p = engine::instance_find<game::platform_falling>();
        if (touched < 0 && p && p->started) touched = w.now();
        if (gone < 0 && engine::instance_exists<game::platform_falling_reverse>()) gone = w.now();
        if (gone >= 0 && p) back = w.now();
        // He walks off at once: leaving it does not stop its count.
        if (touched >= 0) w.p->x = 1000;
    }
    ASSERT_GE(back, 0);
    // 60 frames of count (the touch's own frame the first), then its crumbling pictures up
    // to the one past 7.
    EXPECT_EQ(gone - touched, 59 + 8);
    // 120 frames gone, then the regrowth's pictures.
    EXPECT_EQ(back - gone, 120 + 8);
    auto* again = engine::instance_find<game::platform_falling>();
    EXPECT_EQ(again->x, px);
    EXPECT_FALSE(again->started);
    // The regrown platform has its full count again and waits for a new touch.
    EXPECT_EQ(again->life, 60);
    EXPECT_EQ(engine::instance_number<game::platform_falling_reverse>(), 0);
}

TEST(FallingPlatform, BearsTheHeroUntilItCrumblesThenHeFalls) {
    prop_world w;
    w.make<game::platform_falling>(2000, 400, "Instances_Walls");
    w.p->x = 2032;
    // Sets his feet exactly on the platform's top, away from the floor, so that nothing else bears
    // him.
    w.p->y = 400 - hero_test::feet_below_origin;
    // Half of the count of 60, so the platform is still whole.
    w.step(30);
    EXPECT_TRUE(hero_test::hero_world::stands_on(*w.p, 400)) << "solid ground while intact";
    // The platform goes 67 frames after the touch and about 30 have passed, so some 37 remain of
    // the 60 allowed.
    ASSERT_TRUE(w.step_until(60, [] { return engine::instance_exists<game::platform_falling_reverse>(); }));
    // Well within the 120 frames the growing form waits, so it is this form he falls through.
    w.step(10);
    EXPECT_GT(hero_test::hero_world::feet(*w.p), 400) << "the growing-back form bears no one";
}

TEST(FallingPlatform, PressingItsSideStartsItATouchFromBelowDoesNot) {
    prop_world w;
    // Just above his head, and just right of his box.
    auto* above = w.make<game::platform_falling>(w.p->x - 32, w.p->bbox_top() - 16, "Instances_Walls");
    // Its left side meets the right side of his box and its top lies 20 px above the floor, so he
    // touches it from the side and does not stand on it.
    auto* beside = w.make<game::platform_falling>(w.p->bbox_right(), floor_top - 20, "Instances_Walls");
    w.step(3);
    EXPECT_FALSE(above->started);
    EXPECT_TRUE(beside->started);
}

TEST(FallingPlatform, ItsCountAndBothFormsStandStillInAPause) {
    prop_world w;
    // A handle, so that the test can ask whether the platform still exists before it reads the
    // count.
    const engine::handle<game::platform_falling> p = platform_under_hero(w);
    w.step(10);
    w.pause(true);
    ASSERT_TRUE(engine::instance_exists(p));
    const int life = p->life;
    // More than the whole count and the crumbling, 67 frames, so a platform that ignored the pause
    // would be gone.
    w.step(100);
    ASSERT_TRUE(engine::instance_exists(p));
    EXPECT_EQ(p->life, life);
    auto* r = w.make<game::platform_falling_reverse>(2000, 300, "Instances_Walls");
    // Longer than the 120 frames of its wait, so a count running in the pause would show in life
    // or in the picture.
    w.step(200);
    EXPECT_EQ(r->life, 120);
    EXPECT_EQ(r->image_index, 0);
}

TEST(FallingPlatformManager, AddsAPlatformOnlyWhereNoneLies) {
    prop_world w;
    auto* m = w.make<game::platform_falling_manager>(2000, 300, "Instances_Walls");
    // No step is run before this: the manager adds its platform and removes itself as soon as it
    // is made.
    EXPECT_FALSE(m->alive());
    EXPECT_EQ(engine::instance_number<game::platform_falling>(), 1);
    // A second manager on the first one's platform, and one on a platform growing back.
    auto* kept = w.make<game::platform_falling_manager>(2010, 300, "Instances_Walls");
    w.make<game::platform_falling_reverse>(2500, 300, "Instances_Walls");
    auto* kept2 = w.make<game::platform_falling_manager>(2500, 300, "Instances_Walls");
    // A manager that finds its place taken stays, whether by a whole platform or by one growing
    // back.
    EXPECT_TRUE(kept->alive() && kept2->alive());
    EXPECT_EQ(engine::instance_number<game::platform_falling>(), 1);
}

// ---- crates ---------------------------------------------------------------------------------

TEST(Crate, FallsNoMoreThan4Point1PxAFrameAndStopsOnAWall) {
    prop_world w;
    auto* c = w.make<game::crate>(2000, 100, "Instances_Walls");
    double biggest = 0;
    for (int k = 0; k < 300; ++k) {
        const double y = c->y;
        w.step();
        // Measures the real movement of each frame, so the check on 4.1 sees the cap whatever the
        // speed field says.
        biggest = std::max(biggest, c->y - y);
    }
    EXPECT_NEAR(biggest, 4.1, 1e-9);
    const double rest = c->y;
    w.step(5);
    EXPECT_EQ(c->y, rest) << "it lies on the floor";
    EXPECT_EQ(c->v_speed, 0);
    EXPECT_GE(c->bbox_bottom(), floor_top);
    // The crate stops after it has met the floor and is not set back, so it may lie in it by up to
    // one frame's fall of 4.1 px.
    EXPECT_LE(c->bbox_bottom(), floor_top + 4.1);
}

TEST(Crate, FallsOnInAPause) {
    prop_world w;
    auto* c = w.make<game::crate>(2000, 100, "Instances_Walls");
    w.pause(true);
    // The pause that holds platforms and spawners does not hold a crate: it must have sunk below
    // 100 after five frames.
    w.step(5);
    EXPECT_GT(c->y, 100);
}

TEST(Crate, AStruckCrateBreaksOneFrameLaterWithAShakeAndTheDebrisSound) {
    prop_world w;
    const engine::handle<game::crate> c = w.make<game::crate>(w.p->x + 30, floor_top - 32, "Instances_Walls");
    w.step();
    ASSERT_TRUE(engine::instance_exists(c));
    w.strike(*c.get());
    // The blow's own frame brings the shake, with the crate still there; the next frame removes it
    // and plays the sound.
    w.step();
    EXPECT_TRUE(engine::instance_exists(c));
    EXPECT_GE(game::global.cam_shake_life, 1);
    w.step();
    EXPECT_FALSE(engine::instance_exists(c));
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("debris")));
}

TEST(Crate, ABlowAcrossAWallDoesNotBreakItAGoblinsBurstDoes) {
    prop_world w;
    const engine::handle<game::crate> c = w.make<game::crate>(w.p->x + 60, floor_top - 32, "Instances_Walls");
    // The wall covers 30 to 38 px right of the hero and the crate begins at 60. The hitbox is made
    // on the crate itself, so what protects the crate is the wall between it and the hero.
    w.block(w.p->x + 30, floor_top - 100, 8, 100);
    w.step();
    w.strike(*c.get());
    w.step(5);
    ASSERT_TRUE(engine::instance_exists(c));
    // The burst breaks the crate with the same wall still standing, so the wall counts against the
    // hero's blows and not against this.
    w.make<game::effect_goblinboom>(c->x + 16, c->y + 16, "Instances_Effects");
    w.step(2);
    EXPECT_FALSE(engine::instance_exists(c));
}

TEST(Crate, LandingOnTheHeroBreaksItAtOnceWithoutASound) {
    prop_world w;
    // Placed over the hero from the start, so the first step already finds them touching.
    const engine::handle<game::crate> c = w.make<game::crate>(w.p->x - 16, w.p->y, "Instances_Walls");
    w.step();
    EXPECT_FALSE(engine::instance_exists(c));
    EXPECT_FALSE(engine::audio_is_playing(engine::sounds().find("debris")));
}

// ---- the breakable obelisk ------------------------------------------------------------------

TEST(BreakableObelisk, OneBlowToplesItAndItGoesWhenItsCrumblingEnds) {
    prop_world w;
    auto* o = w.make<game::obelisk>(w.p->x + 20, floor_top - 64, "Instances_Walls");
    w.strike(*o);
    w.step();
    EXPECT_FALSE(o->alive);
    EXPECT_EQ(o->sprite_index, game::spr_obelisk_small_death);
    w.pause(true);
    const double frame = o->image_index;
    // Ten paused frames must not advance the picture; after the pause the crumbling has 20 frames
    // to end.
    w.step(10);
    EXPECT_EQ(o->image_index, frame) << "its crumbling stands still in a pause";
    w.pause(false);
    // Its field `alive` hides the engine's test of the same name.
    const engine::handle<game::obelisk> h(o);
    EXPECT_TRUE(w.step_until(20, [&] { return !h; }));
}

// ---- rock spawners --------------------------------------------------------------------------

TEST(RockSpawner, DropsARockEvery100To200Frames) {
    prop_world w;
    auto* s = w.make<game::rock_spawner>(w.p->x, 100, "Instances_Effects");
    EXPECT_GE(s->alarm[0], 100);
    EXPECT_LE(s->alarm[0], 200);
    // The alarm's value is read once, before the steps, so with an alarm of 150 the drop falls in
    // the last of 150 steps.
    w.step_counting_rocks(s->alarm[0]);
    EXPECT_EQ(w.rocks.size(), 1u);
    EXPECT_GE(s->alarm[0], 100) << "armed again";
}

TEST(RockSpawner, ADropDueInAPauseWaitsForItsEndAndTheSpawnerStaysArmed) {
    prop_world w;
    auto* s = w.make<game::rock_spawner>(w.p->x, 100, "Instances_Effects");
    // The drop falls due in the third of the 20 paused frames.
    s->alarm[0] = 3;
    w.pause(true);
    w.step_counting_rocks(20);
    EXPECT_TRUE(w.rocks.empty()) << "no rock while paused";
    w.pause(false);
    w.step_counting_rocks();
    EXPECT_EQ(w.rocks.size(), 1u) << "the waiting drop comes on the first frame after the pause";
    // 99 lets an alarm armed anew at its least value, 100, have lost one frame already.
    EXPECT_GE(s->alarm[0], 99);
    w.step_counting_rocks(200);
    EXPECT_EQ(w.rocks.size(), 2u) << "and the spawner goes on dropping";
}

TEST(RockSpawner, ThePigmansLightningRemovesEverySpawner) {
    prop_world w;
    w.make<game::rock_spawner>(300, 100, "Instances_Effects");
    w.make<game::rock_spawner>(600, 100, "Instances_Effects");
    w.make<game::effect_lightning_pigman_v>(w.p->x, w.p->y, "Instances_Effects");
    // Checked without a step: making the lightning is enough to remove both.
    EXPECT_EQ(engine::instance_number<game::rock_spawner>(), 0);
}

TEST(PigmanRockfall, FiveRocksSixtyFramesApartOverThreeHundredFramesThenGone) {
    prop_world w;
    // A handle, because the rockfall removes itself at its end and the last check asks for it
    // afterwards.
    const engine::handle<game::rock_spawner_pigman> fall =
        &game::start_pigman_rockfall(w.runtime.layer_for("Instances_Enemies"));
    w.step_counting_rocks(59);
    EXPECT_TRUE(w.rocks.empty());
    EXPECT_EQ(game::global.cam_yoffset, -80);
    w.step_counting_rocks();
    EXPECT_EQ(w.rocks.size(), 1u) << "the first at life 240";
    // 300 frames in all: rocks come at life 240, 180, 120, 60 and 0, and the rockfall goes in the
    // frame of the fifth.
    w.step_counting_rocks(240);
    EXPECT_EQ(w.rocks.size(), 5u);
    EXPECT_FALSE(engine::instance_exists(fall));
}

TEST(PigmanRockfall, StartedAgainItCountsFrom300WithoutASecondOne) {
    prop_world w;
    const int layer = w.runtime.layer_for("Instances_Enemies");
    auto& fall = game::start_pigman_rockfall(layer);
    w.step(100);
    // The running rockfall, at life 200 by now, is returned and set back to 300.
    EXPECT_EQ(&game::start_pigman_rockfall(layer), &fall);
    EXPECT_EQ(fall.life, 300);
    EXPECT_EQ(engine::instance_number<game::rock_spawner_pigman>(), 1);
    w.pause(true);
    w.step(50);
    EXPECT_EQ(fall.life, 300) << "it stands still in a pause";
}

// ---- the stalker spawner --------------------------------------------------------------------

struct stalker_world : prop_world {
    game::stalker_spawner* spawner;
    // The base has already made the hero here, so the spawner can be laid around his x and up to
    // 64 px above the floor.
    stalker_world() { spawner = make<game::stalker_spawner>(w_x(), floor_top - 64, "Instances_Walls"); }
    double w_x() const { return p->x - 32; }
    int stalkers() const { return engine::instance_number<game::stalker>(); }
};

TEST(StalkerSpawner, BringsAStalkerUpUnderTheGroundedHero) {
    stalker_world w;
    const double hero_x = w.p->x;
    // The test fixes no exact frame, just an upper bound of 3000.
    ASSERT_TRUE(w.step_until(3000, [&] { return w.stalkers() > 0; }));
    ASSERT_EQ(w.stalkers(), 1);
    const auto* st = engine::instance_find<game::stalker>();
    // Its starting place shows that it came up at the hero's x, 27 px above the floor's top,
    // wherever it has gone since.
    EXPECT_EQ(st->xstart, hero_x);
    EXPECT_EQ(st->ystart, floor_top - 27);
    EXPECT_EQ(engine::instance_number<game::effect_stalkerspawn>(), 1);
}

TEST(StalkerSpawner, DoesNothingWhileTheHeroIsInTheAirOrTheGameIsPaused) {
    for (bool paused : {false, true}) {
        stalker_world w;
        w.pause(paused);
        for (int k = 0; k < 2000; ++k) {
            // Set before each call, and on_step is called directly: a full step of the world would
            // let the hero's own step ground him again.
            if (!paused) w.p->grounded = false;
            w.spawner->on_step();
        }
        EXPECT_EQ(w.stalkers(), 0) << (paused ? "paused" : "in the air");
        // Being refused does not use the spawner up.
        EXPECT_TRUE(w.spawner->alive());
    }
}

TEST(Props, PlacedInARoomByClassName) {
    prop_world w;
    engine::room_data r = w.room(902, "prop_room");
    for (const char* cls : {"platform_falling", "crate", "obelisk", "rock_spawner", "stalker_spawner"})
        r.layers[0].objects.push_back({.class_name = cls, .x = 1500, .y = 64});
    // 1000 px from the platform placed above, so the manager finds its place free.
    r.layers[0].objects.push_back({.class_name = "platform_falling_manager", .x = 2500, .y = 64});
    w.enter(r);
    // One placed by its own name and one added by the manager, which has gone by the time the room
    // is entered.
    EXPECT_EQ(engine::instance_number<game::platform_falling>(), 2);
    EXPECT_EQ(engine::instance_number<game::platform_falling_manager>(), 0);
    EXPECT_EQ(engine::instance_number<game::crate>(), 1);
    EXPECT_EQ(engine::instance_number<game::obelisk>(), 1);
    EXPECT_EQ(engine::instance_number<game::rock_spawner>(), 1);
    EXPECT_EQ(engine::instance_number<game::stalker_spawner>(), 1);
}

}  // namespace
