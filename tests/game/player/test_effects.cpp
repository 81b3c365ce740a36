// The hero's effects: the charge bursts, the held visuals of the charges, the cosmetic effects
// with the frames that remove them, and the sprites those frames need.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/player/charges.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

// Y grows downwards, so this is the upper edge of the floor. With his feet on it the hero's origin
// lies at 600 - 32 = 568.
constexpr double floor_top = 600;

// The floor is built before the hero, so that he has ground under him in the first step. That step
// is run here, and each test starts with a hero who has already had a frame.
struct effects_world : hero_world {
    player* p;
    effects_world() {
        block(0, floor_top, 4000, 64);
        p = hero(500, floor_top);
        step();
    }
    // The pointer is good only while the effect lives. Tests that run past its end also keep a
    // handle and ask that one.
    template <class T>
    T* effect(double x, double y) {
        return make<T>(x, y, "Instances_Effects");
    }
};

// ---- every frame a rule names is on the sprite and reached before it wraps ----

struct sprite_rule {
    int number;
    const char* name;
    // With -1 the sprite is checked for its presence, name and speed alone.
    double highest;   // the index a rule must see pass ("after N"), or reach ("from N"); -1 none
    bool passes;      // "after": the index must go beyond `highest`
};

TEST(EffectSprites, RuleFramesAreReachedBeforeTheAnimationWraps) {
    effects_world w;
    const sprite_rule rules[] = {
        {game::spr_hitbox_sword_1, "spr_hitbox_sword_1", -1, false},
        {game::spr_hitbox_sword_up, "spr_hitbox_sword_up", -1, false},
        {game::spr_hitbox_sword_plunge, "spr_hitbox_sword_plunge", -1, false},
        {game::spr_hitbox_swordash, "spr_hitbox_swordash", -1, false},
        {game::spr_effect_player_move, "spr_effect_player_move", -1, false},
        {game::spr_effect_player_dodge, "spr_effect_player_dodge", -1, false},
        {game::spr_effect_player_dash, "spr_effect_player_dash", 3, true},
        {game::spr_effect_player_parry, "spr_effect_player_parry", 4, true},
        {game::spr_effect_player_plunge, "spr_effect_player_plunge", 4, true},
        {game::spr_effect_player_furybuff, "spr_effect_player_furybuff", 25, false},
        {game::spr_effect_hit_red, "spr_effect_hit_red", 52, true},
        {game::spr_effect_lightning_player, "spr_effect_lightning_player", 7, true},
        {game::spr_effect_fire_player, "spr_effect_fire_player", 9, true},
        {game::spr_effect_mistbolt, "spr_effect_mistbolt", 10, true},
        {game::spr_effect_static_player, "spr_effect_static_player", -1, false},
        {game::spr_effect_fire_charge, "spr_effect_fire_charge", -1, false},
        {game::spr_effect_mist_charge, "spr_effect_mist_charge", -1, false},
        {game::spr_effect_parry, "spr_effect_parry", 42, true},
        {game::spr_effect_static_enemy, "spr_effect_static_enemy", 9, true},
        {game::spr_effect_stalkerspawn, "spr_effect_stalkerspawn", 45, true},
    };
    for (const sprite_rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->name, r.name);
        // A dyadic speed such as 0.25 adds up in a double without rounding. The index therefore
        // meets whole frames exactly, and the remainder below can be compared with 0.
        EXPECT_TRUE(engine::is_dyadic_speed(s->speed)) << r.name;
        if (r.highest < 0) continue;
        EXPECT_GT(s->speed, 0) << r.name;
        // The index grows by the speed each step, so it meets the frame only if the frame is a
        // multiple of the speed. Frame 3 at 0.25 is met after 12 steps; at a speed of 2 the index
        // would go from 2 to 4 and miss it.
        EXPECT_EQ(std::fmod(r.highest, s->speed), 0) << r.name << " skips frame " << r.highest;
        // An "after" rule needs one more index beyond its frame before the wrap. For frame 4 at
        // speed 0.5 that index is 4.5, which takes a sprite of at least 5 frames. A "from" rule
        // needs just the frame itself, so 25 takes at least 26.
        if (r.passes) EXPECT_LT(r.highest + s->speed, s->frames) << r.name << " never passes " << r.highest;
        else EXPECT_LT(r.highest, s->frames) << r.name << " never reaches " << r.highest;
    }
}

// ---- the cosmetic effects end on their frame ----

struct removal_case {
    const char* name;
    // Returns the base type, so that effects of different classes fit in one table, and takes the
    // world as an argument because none exists yet when the table is built.
    std::function<engine::instance*(effects_world&)> make;
    double frame;   // removed after this frame, or from it
    bool from;
};

class EffectRemoval : public ::testing::TestWithParam<removal_case> {};

// Records the index before each step and keeps two of them: the last one the effect survived and
// the one it was removed at. They belong to neighbouring steps, so bounding one from each side of
// the rule's frame fixes the removal to a single step.
TEST_P(EffectRemoval, GoesOnTheFirstStepPastItsFrame) {
    const removal_case& c = GetParam();
    effects_world w;
    engine::instance* e = c.make(w);
    // `e` dangles once the effect is removed, so it is read only while the handle holds.
    engine::handle<engine::instance> h = e;
    double kept = -1, removed_at = -1;
    // The limit ends the loop for an effect that never goes, which then fails the check on the
    // handle.
    for (int k = 0; k < 400 && h; ++k) {
        const double at = e->image_index;   // what this step sees
        w.step();
        if (!h) {
            removed_at = at;
        } else {
            // An index that falls back means the animation started over, so the effect missed its
            // frame and would live on into a second round.
            EXPECT_GE(e->image_index, at) << "wrapped before its frame";
            kept = at;
        }
    }
    ASSERT_FALSE(h);
    // With frame 25 as a "from" rule, an effect that sees 25 must go. With frame 3 as an "after"
    // rule, one that sees exactly 3 must stay and goes at the next higher index.
    if (c.from) {
        EXPECT_GE(removed_at, c.frame);
        EXPECT_LT(kept, c.frame);
    } else {
        EXPECT_GT(removed_at, c.frame);
        EXPECT_LE(kept, c.frame);
    }
}

// Builds the maker for a table row. The index is captured by value because the maker is called
// long after this function has returned.
template <class T>
std::function<engine::instance*(effects_world&)> at_hero(double from_index = 0) {
    return [from_index](effects_world& w) -> engine::instance* {
        T* e = w.effect<T>(w.p->x, w.p->y);
        // At 0 the index that creation gave the effect is left alone.
        if (from_index > 0) e->image_index = from_index;
        return e;
    };
}

// The guard spark appears twice: started at 25 it skips the first part of its animation but must
// still end by the same frame, 42.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectRemoval,
    ::testing::Values(
        removal_case{"dash", at_hero<game::effect_player_dash>(), 3, false},
        removal_case{"parry_spark", at_hero<game::effect_player_parry>(), 4, false},
        removal_case{"plunge_burst", at_hero<game::effect_player_plunge>(), 4, false},
        removal_case{"fury_aura", at_hero<game::effect_player_furybuff>(), 25, true},
        removal_case{"hit_spark", at_hero<game::effect_hit_red>(), 52, false},
        removal_case{"guard_spark", at_hero<game::effect_parry>(), 42, false},
        removal_case{"block_spark_from_25", at_hero<game::effect_parry>(25), 42, false},
        removal_case{"static", at_hero<game::effect_static_enemy>(), 9, false},
        removal_case{"smoke", at_hero<game::effect_stalkerspawn>(), 45, false},
        removal_case{"lightning", at_hero<game::effect_lightning_player>(), 7, false},
        removal_case{"fire", at_hero<game::effect_fire_player>(), 9, false},
        removal_case{"mist", at_hero<game::effect_mistbolt>(), 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectRemoval, DustPlaysItsAnimationOnce) {
    effects_world w;
    const engine::sprite_info* s = engine::sprites().get(game::spr_effect_player_move);
    engine::handle<game::effect_player_move> h = w.effect<game::effect_player_move>(w.p->x, w.p->y);
    // One pass takes frames divided by speed steps, so 8 frames at 0.5 would take 16. The dust
    // must still be there one step before that and gone with the last.
    w.step(int(s->frames / s->speed) - 1);
    EXPECT_TRUE(h);
    w.step();
    EXPECT_FALSE(h);
}

TEST(EffectRemoval, PausedWorldHoldsTheBurstsButTheirTimeCountsOnlyWhileItRuns) {
    effects_world w;
    engine::handle<game::effect_fire_player> h = w.effect<game::effect_fire_player>(w.p->x, w.p->y);
    game::global.game_paused = true;
    // Far longer than the burst lasts when running, as the limit of 30 below shows, so a lifetime
    // counted during the pause would have ended it.
    w.step(100);
    EXPECT_TRUE(h);
    EXPECT_EQ(h->image_index, 0);
    game::global.game_paused = false;
    EXPECT_TRUE(w.step_until(30, [&] { return !h; }));
}

// ---- the bursts ----

struct bolt_case {
    const char* name;
    const char* dir;
    double dx;
    // Whether the bolt takes over the hero's height or keeps the one it was made at.
    bool follows_y;
    double angle, xscale;
};

class LightningBurst : public ::testing::TestWithParam<bolt_case> {};

TEST_P(LightningBurst, FollowsTheHeroEvenWhilePaused) {
    const bolt_case& c = GetParam();
    effects_world w;
    player& p = *w.p;
    auto* bolt = w.effect<game::effect_lightning_player>(p.x, p.y);
    EXPECT_EQ(bolt->dir, "right");   // the hero's own facing
    EXPECT_TRUE(game::global.thunder);   // the flash
    // Overwritten by hand, so each direction is tested without turning the hero.
    bolt->dir = c.dir;
    const double y0 = bolt->y;
    // The hero is moved by hand during the pause, so the bolt must place itself anew in a paused
    // step. For "right" it ends 20 px ahead of his new x and keeps its old height; for "up" it
    // takes his x and rises the 50 px with him.
    game::global.game_paused = true;
    p.x += 30;
    p.y -= 50;
    w.step();
    EXPECT_EQ(bolt->x, p.x + c.dx);
    EXPECT_EQ(bolt->y, c.follows_y ? p.y : y0);
    EXPECT_EQ(bolt->image_angle, c.angle);
    EXPECT_EQ(bolt->image_xscale, c.xscale);
    game::global.game_paused = false;
}

INSTANTIATE_TEST_SUITE_P(Dirs, LightningBurst,
                         ::testing::Values(bolt_case{"right", "right", 20, false, 0, 1},
                                           bolt_case{"left", "left", -20, false, 0, -1},
                                           bolt_case{"up", "up", 0, true, 90, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistBolt, HarmlessUntilItsThirdPictureHasPassed) {
    effects_world w;
    // Must come before the bolt is made, as the mirroring is checked before a single step has run.
    w.p->my_direction = "left";
    auto* bolt = w.effect<game::effect_mistbolt>(w.p->x, w.p->y);
    EXPECT_EQ(bolt->image_xscale, -1);
    // Pictures count from 0, so index 2 is the third one and the bolt must still be harmless on
    // it.
    while (bolt->image_index <= 2) {
        EXPECT_FALSE(bolt->active) << bolt->image_index;
        w.step();
    }
    // The loop ends as soon as the index is above 2, but the bolt acts on the index it finds at
    // the start of a step, so it needs this one to become active.
    w.step();
    EXPECT_TRUE(bolt->active);
}

// ---- the held visuals ----

struct held_case {
    const char* name;
    std::function<engine::instance*(effects_world&)> make;
    // The charge's counter on the hero, as a pointer to member, so one test can start any of the
    // three.
    int player::*timer;
    double dy;
    bool mirrored;
};

class HeldVisual : public ::testing::TestWithParam<held_case> {};

TEST_P(HeldVisual, FollowsTheHeroWhileTheChargeLasts) {
    const held_case& c = GetParam();
    effects_world w;
    player& p = *w.p;
    // Set before the visual is made, because a visual without a running charge removes itself.
    p.*c.timer = 5;
    p.image_xscale = -1;
    engine::instance* v = c.make(w);
    engine::handle<engine::instance> h = v;
    game::global.game_paused = true;   // the charge holds; the visual still follows
    p.x += 40;
    w.step();
    EXPECT_EQ(v->x, p.x);
    EXPECT_EQ(v->y, p.y + c.dy);
    EXPECT_EQ(v->image_xscale, c.mirrored ? -1 : 1);
    game::global.game_paused = false;
    // The paused step took nothing from the timer, so these four bring it from 5 to 1 and the
    // visual must still be there.
    w.step(4);
    EXPECT_TRUE(h);
    w.step();   // the timer reaches 0 in the hero's step; the visual sees it in the next
    w.step();
    EXPECT_FALSE(h);
}

// The fire visual floats 30 px above the hero's origin, the other two lie on it. The mist alone
// takes over his mirroring.
INSTANTIATE_TEST_SUITE_P(
    Charges, HeldVisual,
    ::testing::Values(held_case{"electric", at_hero<game::effect_static_player>(), &player::electric_charge_steps, 0,
                                false},
                      held_case{"fire", at_hero<game::effect_fire_charge>(), &player::fire_charge_steps, -30, false},
                      held_case{"mist", at_hero<game::effect_mist_charge>(), &player::mist_charge_steps, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeldVisual, TwoFireDeflectsGiveOneChargeAndTwoVisualsThatTheNextSwingEnds) {
    effects_world w;
    player& p = *w.p;
    // What the guard handler does on each deflect: the full charge again, and one more visual.
    for (int deflect = 0; deflect < 2; ++deflect) {
        // Assigned and not added: 150 falls to 147, is set to 150 again and falls to 147. Adding
        // would leave 294.
        p.fire_charge_steps = 150;
        w.effect<game::effect_fire_charge>(p.x, p.y);
        w.step(3);
    }
    EXPECT_EQ(p.fire_charge_steps, 147);
    EXPECT_EQ(engine::instance_number<game::effect_fire_charge>(), 2);
    w.tap(hero_world::attack);
    // The burst comes some frames after the key. The limit of 100 stays below the 147 steps left,
    // so the charge cannot run out by itself while the test waits.
    ASSERT_TRUE(w.step_until(100, [] { return engine::instance_exists<game::effect_fire_player>(); }));
    EXPECT_EQ(engine::instance_number<game::effect_fire_player>(), 1);
    EXPECT_EQ(p.fire_charge_steps, 0);
    // The swing has set the timer to 0, and the visuals find that in their own next step. Both
    // read the same timer, so they go together.
    w.step();
    EXPECT_EQ(engine::instance_number<game::effect_fire_charge>(), 0);
}

// ---- the fury aura and the hit spark ----

TEST(FuryAura, HiddenOnItsFirstFrameThenCarriedOnTheHero) {
    effects_world w;
    player& p = *w.p;
    // Turned before the aura is made, because its mirroring is checked at once, without a step.
    p.image_xscale = -1;
    auto* aura = w.effect<game::effect_player_furybuff>(p.x, p.y);
    EXPECT_EQ(aura->image_alpha, 0);
    EXPECT_EQ(aura->image_xscale, -1);
    // Moved after creation, so the aura matches his x only if its own step carries it along.
    p.x += 50;
    w.step();
    EXPECT_EQ(aura->image_alpha, 1);
    EXPECT_EQ(aura->x, p.x);
}

struct spark_case {
    const char* name;
    double blow_x, blow_y;
    // The angle is in degrees, anticlockwise from the right. A yscale of -1 flips the picture,
    // which keeps it upright after a half turn.
    double angle, yscale;
};

class HitSpark : public ::testing::TestWithParam<spark_case> {};

TEST_P(HitSpark, PointsAwayFromTheBlowNeverUpsideDown) {
    const spark_case& c = GetParam();
    effects_world w;
    auto* spark = w.effect<game::effect_hit_red>(w.p->x, w.p->y - 10);
    // The direction runs from the blow to the point 100, 100 and does not depend on where the
    // spark stands. A blow at 60, 60 points right and down, and as y grows downwards that is 315
    // and not 45.
    spark->point_away_from(c.blow_x, c.blow_y, 100, 100);
    // Compared with a small tolerance, as a computed angle may differ from the whole number in its
    // last digits.
    EXPECT_NEAR(spark->image_angle, c.angle, 1e-9);
    EXPECT_EQ(spark->image_yscale, c.yscale);
}

INSTANTIATE_TEST_SUITE_P(Blows, HitSpark,
                         ::testing::Values(spark_case{"from_the_left", 60, 100, 0, 1},
                                           spark_case{"from_the_right", 140, 100, 180, -1},
                                           spark_case{"from_above_left", 60, 60, 315, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
