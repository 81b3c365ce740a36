// The hero's hitboxes: their two-step life (paused or not), the water splash, the cut of
// Ethereal Ride, the Magic Sword's sparks and the Shadow Image clones sent when a sword blow
// ends. The foes are a small stand-in that records what touches it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/recall_clone.hpp"
#include "game/world/room_controller/particles.hpp"
#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

constexpr double floor_top = 600;
// A sprite id for the tests' foe; hitbox_world gives it a box before a foe is made, since the foe
// needs a shape to be touched.
constexpr int spr_test_foe = 9101;

// A foe that takes sword blows: it notes the `life` of every blow that touches it and, when it
// `withstands`, removes the blow as a foe with poise left does.
class struck_foe : public engine::instance {
public:
    REDCAPE_OBJECT(struck_foe, engine::instance)
    std::vector<int> lives;
    // False lets a blow live out its steps on the foe; true ends it at the first touch.
    bool withstands = false;
    struck_foe() { sprite_index = spr_test_foe; }
    // Registered for hitbox_player alone, so a blow outside that family passes over the foe
    // without a note in `lives`.
    static void collisions(engine::collision_table<struck_foe>& t) { t.on<game::hitbox_player>(&struck_foe::struck); }
    void struck(game::hitbox_player& h) {
        // Noted before the removal, so a withstood blow still leaves its one entry.
        lives.push_back(h.life);
        if (withstands) engine::instance_destroy(h);
    }
};

// Shadow Image needs to know which class counts as a foe. That choice is global, so the
// constructor points it at struck_foe and the destructor clears it before another test runs.
struct hitbox_world : hero_world {
    player* p;
    hitbox_world() {
        // The box is 20 by 40 with its origin at (10, 40), so a foe made at (x, feet) covers 10 px
        // to each side of x and 40 px upward.
        test::add_box_sprite(spr_test_foe, "spr_test_foe", 20, 40, 10, 40);   // origin at the feet
        block(0, floor_top, 4000, 64);
        p = hero(500, floor_top);
        step();
        game::set_shadow_image_foes(&struck_foe::static_class());
    }
    ~hitbox_world() { game::set_shadow_image_foes(nullptr); }
    struck_foe* foe(double x, double feet) { return make<struck_foe>(x, feet); }
};

// ---- life ----

struct life_case {
    const char* name;
    bool paused;
    bool withstands;
    // The `life` values the foe should note, in the order of the touches.
    std::vector<int> met;
};

class HitboxLife : public ::testing::TestWithParam<life_case> {};

// The blow is made with life 2. The first step brings it to 1 and the foe notes 1, the second
// notes 0, and the third removes it, giving {1, 0}. A withstood blow is gone after the first
// touch, giving {1}.
TEST_P(HitboxLife, MetAtLifeOneThenZeroAndGoneOnTheThirdStep) {
    const life_case& c = GetParam();
    hitbox_world w;
    struck_foe* f = w.foe(w.p->x + 24, floor_top);
    f->withstands = c.withstands;
    // Set before the blow is made, so its whole life falls inside the pause; the expected values
    // are the same as without one.
    game::global.game_paused = c.paused;
    // As the hero's draw step makes it: after this frame's collisions.
    engine::handle<game::hitbox_sword_1> h = game::player_make_hitbox_sword_1(*w.p, w.p->x + 24, w.p->y, 3);
    EXPECT_EQ(h->life, 2);
    w.step(2);
    EXPECT_EQ(f->lives, c.met);
    EXPECT_EQ(bool(h), !c.withstands);
    w.step();
    EXPECT_FALSE(h);
    // A further step after the blow has gone shows that no late touch is added.
    w.step();
    EXPECT_EQ(f->lives, c.met);
}

INSTANTIATE_TEST_SUITE_P(Blows, HitboxLife,
                         ::testing::Values(life_case{"untouched", false, false, {1, 0}},
                                           life_case{"during_a_pause", true, false, {1, 0}},
                                           life_case{"withstood", false, true, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both blows lie on the foe at once. If the dash's blow reached the handler too, the list would
// hold four entries and not the plunge's two.
TEST(HitboxLife, SwordHandlerNeverTakesTheUnblockableFamily) {
    hitbox_world w;
    struck_foe* f = w.foe(w.p->x + 24, floor_top);
    game::player_make_hitbox_swordash(*w.p, w.p->x + 24, w.p->y);
    game::player_make_hitbox_sword_plunge(*w.p, w.p->x + 24, w.p->y, 11);
    w.step(3);
    EXPECT_EQ(f->lives, (std::vector<int>{1, 0}));   // the plunge's only
}

// ---- made in water, during Ethereal Ride, under the Magic Sword ----

struct splash_case {
    const char* name;
    bool in_water;
    bool unblockable;
    // Particles expected in the local system straight after the blow is made; 0 means no splash.
    int particles;
};

class HitboxSplash : public ::testing::TestWithParam<splash_case> {};

TEST_P(HitboxSplash, BlowMadeInWaterSplashesAlongItsWidth) {
    const splash_case& c = GetParam();
    hitbox_world w;
    // The systems must exist before the blow, since making it is what emits the splash. The count
    // is read with no step between, before any particle can age.
    game::make_room_particles();
    w.piece<game::water>(w.p->x, floor_top - 40, 200, 40);
    // Water fills the 40 px above the floor. A blow 20 px below the hero's origin meets it; one
    // 100 px above the origin stays clear.
    const double y = c.in_water ? w.p->y + 20 : w.p->y - 100;
    if (c.unblockable) game::player_make_hitbox_swordash(*w.p, w.p->x + 24, y);
    else game::player_make_hitbox_sword_1(*w.p, w.p->x + 24, y, 1);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_local), c.particles);
    game::free_room_particles();
}

INSTANTIATE_TEST_SUITE_P(Blows, HitboxSplash,
                         ::testing::Values(splash_case{"sword_in_water", true, false, 700},
                                           splash_case{"dash_in_water", true, true, 700},
                                           splash_case{"sword_in_the_air", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ride_case {
    const char* name;
    int before;
    bool unblockable;
    int after;
};

class EtherealRideCut : public ::testing::TestWithParam<ride_case> {};

// The result is the smaller of the steps left and 2: 600 and 3 become 2, while 2, 1 and 0 stay as
// they are. A blow can shorten a ride but never lengthens one or starts it.
TEST_P(EtherealRideCut, AnyBlowLeavesAtMostTwoSteps) {
    const ride_case& c = GetParam();
    hitbox_world w;
    w.p->recall_vortex_steps = c.before;
    if (c.unblockable) game::player_make_hitbox_swordash(*w.p, w.p->x, w.p->y);
    else game::player_make_hitbox_sword_up(*w.p, w.p->x, w.p->y, 1);
    // No step has run since the blow was made, so the cut belongs to the making itself and not to
    // the count's own decrease.
    EXPECT_EQ(w.p->recall_vortex_steps, c.after);
}

INSTANTIATE_TEST_SUITE_P(Rides, EtherealRideCut,
                         ::testing::Values(ride_case{"full_ride", 600, false, 2}, ride_case{"dash_blow", 600, true, 2},
                                           ride_case{"three_left", 3, false, 2}, ride_case{"two_left", 2, false, 2},
                                           ride_case{"one_left", 1, true, 1}, ride_case{"no_ride", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HitboxSparks, DashBlowSparksWhileTheMagicSwordLasts) {
    // A new world for each value keeps the sparks of one pass out of the other's count. These go
    // to the fade system, not the local one that takes the splashes.
    for (int magic : {0, 500}) {
        hitbox_world w;
        game::make_room_particles();
        w.p->magic_charge_steps = magic;
        game::player_make_hitbox_swordash(*w.p, w.p->x + 24, w.p->y);
        EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_fade), magic > 0 ? 30 : 0) << magic;
        game::free_room_particles();
    }
}

// ---- Shadow Image ----

struct clone_case {
    const char* name;
    std::function<engine::instance*(hitbox_world&)> blow;
    const char* facing;
    // Steps left of the hero's clone recall; at 0 the ending blow sends nothing.
    int clone_steps;
    int clones;
};

class ShadowImage : public ::testing::TestWithParam<clone_case> {};

// Of the four foes, the one 60 px ahead and the one 60 px behind on a 16 px rise qualify; one
// fails on distance and one on height. That gives two clones, whichever way the hero faces.
TEST_P(ShadowImage, EndingSwordBlowSendsAShadowAtEachFoeBeside) {
    const clone_case& c = GetParam();
    hitbox_world w;
    player& p = *w.p;
    p.my_direction = c.facing;
    // One step lets image_xscale follow the new direction; the expected side and facing of the
    // clone are worked out from it below.
    w.step();
    p.recall_clone_steps = c.clone_steps;
    struck_foe* near = w.foe(p.x + 60, floor_top);
    w.foe(p.x + 200, floor_top);        // more than 100 px away
    w.foe(p.x - 40, floor_top - 40);    // standing higher than 16 px
    w.foe(p.x - 60, floor_top - 16);    // 16 px higher: still beside him
    c.blow(w);
    // The blow hangs 200 px above the hero, out of the foes' reach, so it ends by its own life on
    // the third step and the clones come from that end.
    w.step(3);
    EXPECT_EQ(engine::instance_number<game::effect_recall_clone>(), c.clones);
    if (c.clones > 0) {
        const auto* clone = engine::instance_find<game::effect_recall_clone>();
        // The clone starts on the far side of the foe and runs back. Facing right, the foe is at
        // p.x + 60 and the clone starts at p.x + 230; two steps of 6 px explain the tolerance of
        // 12.
        const double side = p.image_xscale > 0 ? 170 : -170;
        EXPECT_NEAR(clone->x, near->x + side, 12);   // it has run two steps since
        EXPECT_EQ(clone->y, near->y);
        EXPECT_EQ(clone->image_xscale, -p.image_xscale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blows, ShadowImage,
    ::testing::Values(
        clone_case{"sword_blow",
                   [](hitbox_world& w) { return game::player_make_hitbox_sword_1(*w.p, w.p->x, w.p->y - 200, 1); },
                   "right", 600, 2},
        clone_case{"facing_left",
                   [](hitbox_world& w) { return game::player_make_hitbox_sword_1(*w.p, w.p->x, w.p->y - 200, 1); },
                   "left", 600, 2},
        clone_case{"without_the_recall",
                   [](hitbox_world& w) { return game::player_make_hitbox_sword_1(*w.p, w.p->x, w.p->y - 200, 1); },
                   "right", 0, 0},
        clone_case{"dash_blow",
                   [](hitbox_world& w) { return game::player_make_hitbox_swordash(*w.p, w.p->x, w.p->y - 200); },
                   "right", 600, 0},
        clone_case{"a_clones_own_strike",
                   [](hitbox_world& w) {
                       auto* h = game::player_make_hitbox_sword_1(*w.p, w.p->x, w.p->y - 200, 1);
                       // Marked after the making but before a step runs, so the flag is in place
                       // when the blow ends.
                       h->is_clone = true;
                       return h;
                   },
                   "right", 600, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowImage, WithstoodBlowAlsoSendsClones) {
    hitbox_world w;
    w.p->recall_clone_steps = 600;
    w.foe(w.p->x + 24, floor_top)->withstands = true;
    game::player_make_hitbox_sword_1(*w.p, w.p->x + 24, w.p->y, 1);
    // One step is enough here: the foe removes the blow at its first touch, and that removal sends
    // the clone just as a run-out life does. With one foe there is one clone.
    w.step();
    EXPECT_EQ(engine::instance_number<game::effect_recall_clone>(), 1);
}

TEST(ShadowImage, CloneRunsInStrikesOnceAndGoes) {
    hitbox_world w;
    player& p = *w.p;
    auto* clone = w.make<game::effect_recall_clone>(p.x + 300, p.y, "Instances_Effects");
    // The handle empties when the clone goes, which ends the loop; the bare pointer is read only
    // while the handle still holds.
    engine::handle<game::effect_recall_clone> h = clone;
    EXPECT_EQ(engine::instance_number<game::effect_stalkerspawn>(), 1);
    // Made invisible; its first step brings the alpha to 0.9, which the loop then expects for as
    // long as it lives.
    EXPECT_EQ(clone->image_alpha, 0);
    EXPECT_EQ(clone->image_speed, 0);
    EXPECT_EQ(clone->image_index, 2);
    std::vector<game::hitbox_sword_1*> strikes;
    int steps = 0;
    while (h && steps < 40) {
        // True for one pass, when ten steps are done, so the eleventh runs paused. `steps` is
        // raised before the check, hence the 11 there.
        game::global.game_paused = steps == 10;   // one frozen frame on the way
        const double x = clone->x;
        w.step();
        ++steps;
        if (steps == 11) EXPECT_EQ(clone->x, x);
        engine::for_each<game::hitbox_sword_1>([&](game::hitbox_sword_1& s) {
            // A blow has life 2 only in the frame that makes it, so each strike is gathered once.
            // The pointers are counted and never followed, as the blows are soon gone.
            if (s.life == 2) strikes.push_back(&s);
        });
        if (h) EXPECT_EQ(clone->image_alpha, 0.9);
    }
    game::global.game_paused = false;
    EXPECT_EQ(steps, 32);   // 30 steps of life, the paused one, and the step that finds 0
    ASSERT_EQ(strikes.size(), 1u);
}

TEST(ShadowImage, CloneStrikeIsAWeakHeroBlowThatSendsNoFurtherClones) {
    hitbox_world w;
    player& p = *w.p;
    // The recall is running and a foe stands in range, so a strike that counted as the hero's own
    // would send another clone and break the last check.
    p.recall_clone_steps = 600;
    w.foe(p.x + 60, floor_top);
    auto* clone = w.make<game::effect_recall_clone>(p.x + 230, p.y, "Instances_Effects");
    const double start = clone->x;
    ASSERT_TRUE(w.step_until(40, [] { return engine::instance_exists<game::hitbox_sword_1>(); }));
    const auto* strike = engine::instance_find<game::hitbox_sword_1>();
    EXPECT_TRUE(strike->is_clone);
    EXPECT_EQ(strike->my_damage, 1);
    EXPECT_EQ(strike->my_parent.get(), &p);
    // From p.x + 230 the run of 144 px ends at p.x + 86, which is 26 px short of the foe at p.x +
    // 60.
    EXPECT_EQ(strike->x, start - 144);   // 24 steps of 6 px before the step that strikes
    // Long enough for the strike to end and for the first clone, or one sent by it, to be judged:
    // the first has at most 30 steps of life.
    w.step(40);
    EXPECT_EQ(engine::instance_number<game::effect_recall_clone>(), 0);
}

}  // namespace
