// The lightning and energy spells: Pigman's bolts (following, killing, parried), the storm bolt
// held back by `save_from_thunder`, the Puppeteer's fixed row, the raijin's single chain, the
// arrow's mirrored points, the slam's order of blows, and the pillar's sinking and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "spell_fixture.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/player/charges.hpp"
#include "game/player/player_projectiles.hpp"

namespace {

using spell_test::cast;
using spell_test::effects_world;
using spell_test::floor_top;
using spell_test::run_out;
using spell_test::seen;
using spell_test::sprite_rule;

// ---- sprites ----

TEST(LightningSpellSprites, EveryRuleFrameIsReachedBeforeTheAnimationWraps) {
    effects_world w;
    const sprite_rule rules[] = {
        {game::spr_effect_lightning_pigman_h, 7, 0},        {game::spr_effect_lightning_pigman_v, 7, 0},
        {game::spr_effect_lightning_captain_cast, 7, 0.5},  {game::spr_effect_lightning_captain_actual, 8, 0.5},
        {game::spr_effect_magic_lightning, 16, 0},          {game::spr_effect_raijin, 24, 0},
        {game::spr_effect_lightning_arrow, 29, 1},          {game::spr_effect_lightning_strike, 7, 1},
        {game::spr_effect_energy_rain, 27, 0},              {game::spr_effect_energy_small_vertical, 19, 1},
        {game::spr_effect_thunder_trap, 7, 0},
    };
    spell_test::expect_sprite_rules(rules);
    // Sounds are looked up by name, so a misspelt name would otherwise compile and show only as a
    // missing sound.
    for (const char* name : {game::snd_volley_windup, game::snd_volley_impact, game::snd_slam_windup,
                             game::snd_slam_burst, "raijinspawn", "raijinrelease", "magic_lightning",
                             "lightning_arrow_create", "eff_energy_blast", "eff_focus", "amb_thunder"})
        EXPECT_NE(engine::sounds().find(name), engine::no_sound) << name;
}

// ---- Pigman ----

TEST(PigmanBolt, TheHorizontalBoltHoldsAheadOfPigmanOnTheSideHeFacedWhenItWasMade) {
    effects_world w;
    w.foe->my_index = game::kind_pigman;
    w.foe->my_direction = "left";
    auto* bolt = game::cast_pigman_bolt_h(*w.foe);
    EXPECT_EQ(bolt->image_alpha, 0);
    // The height is saved because the bolt follows Pigman sideways only: he moves 30 px right and
    // 50 px up below, and just the first of these may reach the bolt.
    const double made_y = bolt->y;
    w.step();
    EXPECT_EQ(bolt->dir, "left");
    EXPECT_EQ(bolt->image_xscale, -1);
    EXPECT_EQ(bolt->x, w.foe->x - 20);
    EXPECT_EQ(bolt->image_alpha, 1);
    // Turning him round tells a stored facing from a live one. A bolt that read his direction
    // afresh would jump to the other side of him.
    w.foe->my_direction = "right";
    w.foe->x += 30;
    w.foe->y -= 50;
    w.step();
    EXPECT_EQ(bolt->x, w.foe->x - 20) << "keeps the facing of its making";
    EXPECT_EQ(bolt->y, made_y);
    // The count starts after the two steps already taken.
    EXPECT_EQ(w.frames_to_end_of(*bolt), 14) << "frames 0 to 7 at half a frame a step";
}

// Made without a caster, the bolt has no one to take a facing from or to follow: `dir` stays empty
// and x stays put. It still becomes visible, so showing itself does not depend on having a foe.
TEST(PigmanBolt, ABoltWithNoFoeBehindItStaysWhereItWasMade) {
    effects_world w;
    auto* bolt = w.effect<game::effect_lightning_pigman_h>(300, 500);
    w.step(2);
    EXPECT_EQ(bolt->x, 300);
    EXPECT_EQ(bolt->dir, "");
    EXPECT_EQ(bolt->image_alpha, 1);
}

TEST(PigmanBolt, TheHerosProjectileTableNamesTheseClasses) {
    using game::projectile_id;
    // The table holds a class name as text, which the compiler cannot check. Looking it up in the
    // registry and comparing the result with the class's own record catches a renamed class or two
    // swapped rows.
    EXPECT_EQ(engine::class_registry::get().find(game::hero_projectile_row_of(projectile_id::lightning_pigman_h).cls),
              &game::effect_lightning_pigman_h::static_class());
    EXPECT_EQ(engine::class_registry::get().find(game::hero_projectile_row_of(projectile_id::lightning_pigman_v).cls),
              &game::effect_lightning_pigman_v::static_class());
}

TEST(PigmanBolt, TheVerticalBoltIsMadeTwentyPixelsAbovePigmanAndTurnedUpright) {
    effects_world w;
    w.foe->my_index = game::kind_pigman;
    auto* bolt = game::cast_pigman_bolt_v(*w.foe);
    EXPECT_EQ(bolt->x, w.foe->x);
    EXPECT_EQ(bolt->y, w.foe->y - 20);
    EXPECT_EQ(bolt->image_angle, 90);
    EXPECT_EQ(bolt->my_parent.get(), w.foe);
}

// One touch of a bolt on the hero. `killed` and `parried` are both false when the touch is
// harmless, and no case has both true.
struct pigman_touch {
    const char* name;
    bool vertical;
    double bolt_frame;
    int guard_frame;   // -1: not guarding
    bool killed;
    bool parried;
};

class PigmanTouch : public testing::TestWithParam<pigman_touch> {};

// `player_hit_by` is called directly and the world is never stepped, so the bolt's frame and the
// guard's frame are exactly those of the case when the hit is judged.
TEST_P(PigmanTouch, KillsOutrightUnlessParriedOrPastItsWindow) {
    const pigman_touch& c = GetParam();
    effects_world w;
    w.foe->my_index = game::kind_pigman;
    game::player& p = *w.p;
    // Full health makes the result clear: reaching 0 can only be an outright kill, not ordinary
    // damage to a weakened hero.
    p.my_health = p.max_health;
    if (c.guard_frame >= 0) {
        p.my_state = game::player_guard;
        p.image_index = c.guard_frame;
    }
    // The two bolts are separate classes, so the hit is made inside each branch with the exact
    // type. Only the question whether the bolt survived is asked through the common base.
    engine::instance* bolt = nullptr;
    if (c.vertical) {
        auto* b = game::cast_pigman_bolt_v(*w.foe);
        b->image_index = c.bolt_frame;
        game::player_hit_by(p, *b);
        bolt = b;
    } else {
        auto* b = game::cast_pigman_bolt_h(*w.foe);
        b->image_index = c.bolt_frame;
        game::player_hit_by(p, *b);
        bolt = b;
    }
    EXPECT_TRUE(bolt->alive()) << "the bolt is never used up";
    EXPECT_EQ(p.my_health, c.killed ? 0 : p.max_health);
    EXPECT_EQ(p.electric_charge_steps, c.parried ? 150 : 0);
    // A parry and a kill both leave 100 steps of invulnerability; a harmless touch leaves none.
    // The charge and the static effect are what set a parry apart.
    EXPECT_EQ(p.iframes, c.parried || c.killed ? 100 : 0);
    EXPECT_EQ(engine::instance_exists<game::effect_static_player>(), c.parried);
}

// The horizontal bolt is tested on both sides of its limit, 4.5 killing and 5 not, while the
// vertical one still kills at 7. For the guard, frames 0 and 2 parry and frame 3 does not.
INSTANTIATE_TEST_SUITE_P(
    Bolts, PigmanTouch,
    testing::Values(pigman_touch{"HorizontalBeforeFrameFiveKills", false, 4.5, -1, true, false},
                    pigman_touch{"HorizontalFromFrameFiveIsHarmless", false, 5, -1, false, false},
                    pigman_touch{"VerticalKillsLateInItsLife", true, 7, -1, true, false},
                    pigman_touch{"GuardFrameTwoParriesTheHorizontal", false, 0, 2, false, true},
                    pigman_touch{"GuardFrameZeroParriesTheVertical", true, 3, 0, false, true},
                    pigman_touch{"GuardFrameThreeIsTooLate", true, 3, 3, true, false}),
    [](const testing::TestParamInfo<pigman_touch>& i) { return std::string(i.param.name); });

// ---- the captain's storm ----

struct storm_case {
    const char* name;
    bool captain;
    int save_from_thunder;
    int strikes;
};

class CaptainStorm : public testing::TestWithParam<storm_case> {};

// The storm has one blow of its own in every case. What varies is whether its end makes a separate
// strike, which then adds a second blow.
TEST_P(CaptainStorm, StrikesTheHeroAtItsEndOnlyOnceTheCaptainNoLongerSavesHim) {
    const storm_case& c = GetParam();
    effects_world w;
    // Without this the foe keeps the kind the world gave it, which is how the last case shows that
    // a count of 0 brings no strike unless the foe is a captain.
    if (c.captain) w.foe->my_index = game::kind_captain;
    w.foe->save_from_thunder = c.save_from_thunder;
    auto* storm = w.effect<game::effect_lightning_captain_cast>(w.foe->x + 9, w.foe->y - 80);
    EXPECT_EQ(storm->image_angle, 90);
    std::vector<double> hero_x_at_end;
    engine::handle<game::effect_lightning_captain_cast> h = storm;
    seen<game::hitbox_v_unblockable> blows;
    seen<game::effect_lightning_captain_actual> strikes;
    // -1 stands for no strike seen yet, so that only the first position is kept.
    double strike_x = -1;
    // The loop outlives the storm on purpose: the strike appears as the storm ends and deals its
    // blow later, so stopping with the storm would miss that blow.
    for (int k = 0; k < 200 && (h || engine::instance_exists<game::effect_lightning_captain_actual>()); ++k) {
        // Moving him before the step gives every step its own x, so a strike aimed with an older
        // or newer position would be off by at least 2 px.
        w.p->x += 2;   // the strike lands where he stands on the storm's last frame
        const double hero_x = w.p->x;
        const bool storm_was_there = static_cast<bool>(h);
        w.step();
        blows.look();
        strikes.look();
        // The storm was there before the step and is gone after it, which marks its last step; the
        // x kept is the one that step worked with.
        if (storm_was_there && !h) hero_x_at_end.push_back(hero_x);
        if (strikes.count() == 1 && strike_x < 0)
            strike_x = engine::instance_find<game::effect_lightning_captain_actual>()->x;
    }
    ASSERT_EQ(strikes.count(), static_cast<std::size_t>(c.strikes));
    if (c.strikes == 1) EXPECT_EQ(strike_x, hero_x_at_end.at(0));
    EXPECT_EQ(blows.count(), 1u + strikes.count()) << "one blow of its own; the strike's comes on its frame 1.25";
}

// The limit lies at zero: 60 holds the strike back, while 0 and -5 both let it through.
INSTANTIATE_TEST_SUITE_P(
    Storms, CaptainStorm,
    testing::Values(storm_case{"DuringTheCountdownNoStrike", true, 60, 0}, storm_case{"AtZeroOneStrike", true, 0, 1},
                    storm_case{"BelowZeroOneStrike", true, -5, 1}, storm_case{"NoCaptainNoStrike", false, 0, 0}),
    [](const testing::TestParamInfo<storm_case>& i) { return std::string(i.param.name); });

// ---- the Puppeteer's row ----

TEST(MagicLightning, TheRowIsAlwaysTheSameSevenBoltsCreditedToThePuppeteer) {
    effects_world w;
    // The hero is put far to the right of the row, so bolts placed by his position would not land
    // on the fixed list below.
    w.p->x = 2000;
    game::cast_magic_lightning_row(*w.foe);
    std::vector<double> xs;
    engine::for_each<game::effect_magic_lightning>([&](game::effect_magic_lightning& b) {
        xs.push_back(b.x);
        EXPECT_EQ(b.y, 670);
        EXPECT_EQ(b.my_parent.get(), w.foe);
    });
    // The bolts stand 128 px apart from 288 on: 288 + 6 * 128 = 1056 is the seventh. Comparing
    // vectors also fixes the order in which they are visited.
    EXPECT_EQ(xs, (std::vector<double>{288, 416, 544, 672, 800, 928, 1056}));
    seen<game::hitbox_v_unblockable> blows;
    for (int k = 0; k < 200 && engine::instance_exists<game::effect_magic_lightning>(); ++k) {
        w.step();
        blows.look([&](game::hitbox_v_unblockable& b) {
            EXPECT_EQ(b.my_parent.get(), w.foe);
            EXPECT_EQ(b.y, 640);
        });
    }
    // At half a frame a step the window covers 11.5, 12, 12.5, 13 and 13.5, which is five blows a
    // bolt and 35 in all.
    EXPECT_EQ(blows.count(), 7u * 5u) << "frames 11.5 to 13.5 of each bolt";
}

// ---- raijin ----

TEST(Raijin, WithoutAMagusItStrikesOnceAndNeverChains) {
    effects_world w;
    w.foe->my_index = game::kind_dragon;
    auto* r = cast<game::effect_raijin>(w, w.p->x, 703);
    // The flag is set here too, so it alone does not start a chain; the foe's kind has to allow it
    // as well.
    EXPECT_TRUE(r->first);
    run_out<game::effect_raijin, game::hitbox_mage> out(w);
    EXPECT_EQ(out.spells.count(), 1u);
    EXPECT_EQ(out.blows.count(), 1u);
}

// The second raijin carries `first` as false, and that is what keeps the chain at two although the
// Magus is still there.
TEST(Raijin, TheMagusStrikeChainsExactlyOnceAtTheHerosXWhenTheFirstStrikes) {
    effects_world w;
    w.foe->my_index = game::kind_magus;
    auto* first = cast<game::effect_raijin>(w, w.p->x, w.foe->bbox_bottom());
    engine::handle<game::effect_raijin> h = first;
    std::set<std::int64_t> raijins{first->id()};
    std::vector<double> hero_x_at_17, second_x;
    seen<game::hitbox_mage> blows;
    for (int k = 0; k < 400 && engine::instance_exists<game::effect_raijin>(); ++k) {
        w.p->x += 1;
        // The handle is tested before `first` is read, because the loop goes on after that raijin
        // has ended. The hero has already moved for this step, so the sample is the x the strike
        // will use.
        if (h && first->image_index == 17) hero_x_at_17.push_back(w.p->x);
        w.step();
        blows.look();
        engine::for_each<game::effect_raijin>([&](game::effect_raijin& r) {
            if (raijins.insert(r.id()).second) {
                second_x.push_back(r.x);
                EXPECT_FALSE(r.first);
                EXPECT_EQ(r.y, w.foe->bbox_bottom());
                EXPECT_EQ(r.layer, first->layer);
            }
        });
    }
    EXPECT_EQ(raijins.size(), 2u);
    // Comparing whole vectors also checks their length: the first raijin spends one step on frame
    // 17 and makes one copy in it.
    EXPECT_EQ(second_x, hero_x_at_17);
    EXPECT_EQ(blows.count(), 2u);
}

TEST(Raijin, ItsBlowIsTwentyFourPixelsAboveItsBottomEdgeAndItHoldsTheViewUp) {
    effects_world w;
    auto* r = cast<game::effect_raijin>(w, 300, 500);
    // The offset is cleared first, so the -60 found after a single step must come from the raijin.
    game::global.cam_yoffset = 0;
    w.step();
    EXPECT_EQ(game::global.cam_yoffset, -60);
    r->image_index = 17;
    w.step();
    auto* blow = engine::instance_find<game::hitbox_mage>();
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->x, r->x);
    // The height is taken from the bottom edge of the raijin's box and not from its origin.
    EXPECT_EQ(blow->y, r->bbox_bottom() - 24);
}

// ---- lightning arrow ----

TEST(LightningArrow, ItsUpperPointLiesSixtyFourPixelsBehindItsFacing) {
    // Both facings are run because only the upper point is mirrored: it lies at x -64 when facing
    // right and +64 when facing left, while the lower one stays at x 0. Heights do not change.
    for (const double facing : {1.0, -1.0}) {
        effects_world w;
        auto* a = cast<game::effect_lightning_arrow>(w, 300, 500);
        a->image_xscale = facing;
        a->image_index = 15;
        w.step();
        std::set<std::pair<double, double>> at;
        engine::for_each<game::hitbox_cultist>([&](game::hitbox_cultist& b) {
            at.insert({b.x - a->x, b.y - a->y});
            EXPECT_EQ(b.my_parent.get(), w.foe);
        });
        EXPECT_EQ(at, (std::set<std::pair<double, double>>{{0, -32}, {-64 * facing, -80}})) << facing;
    }
}

// ---- energy rain ----

TEST(EnergyRain, TheUnblockableBlowComesTwoFramesBeforeThreeParryableOnesEightyPixelsApart) {
    effects_world w;
    auto* rain = cast<game::effect_energy_rain>(w, 300, 500);
    engine::handle<game::effect_energy_rain> h = rain;
    double unblockable_at = -1, parryable_at = -1;
    for (int k = 0; k < 200 && h; ++k) {
        // The frame is read before the step, so the values kept are those the schedule acted on
        // and not the ones the animation moved to.
        const double f = rain->image_index;
        w.step();
        if (unblockable_at < 0 && engine::instance_exists<game::hitbox_v_unblockable>()) unblockable_at = f;
        // The first step with a parryable blow must already show all three, since the set is
        // filled in that step only. The camera values are read at the same moment, before they can
        // run down.
        if (parryable_at < 0 && engine::instance_exists<game::hitbox_mage>()) {
            parryable_at = f;
            std::set<double> xs;
            engine::for_each<game::hitbox_mage>([&](game::hitbox_mage& b) { xs.insert(b.x - 300); });
            EXPECT_EQ(xs, (std::set<double>{-80, 0, 80}));
            EXPECT_EQ(game::global.cam_shake_life, 10);
            EXPECT_EQ(game::global.cam_angle_life, 12);
        }
    }
    EXPECT_EQ(unblockable_at, 12);
    EXPECT_EQ(parryable_at, 14);
}

// ---- energy pillar ----

TEST(EnergyPillar, CastInMidAirItDropsFivePixelsAFrameEvenWhilePaused) {
    // From 31 px above the floor, three steps of 5 px leave 16. Three more reach 1 px above it,
    // and the remaining seven do not move the pillar.
    effects_world w;
    auto* pillar = cast<game::effect_energy_small_vertical>(w, 300, floor_top - 31);
    w.paused(true);
    w.step(3);
    EXPECT_EQ(pillar->y, floor_top - 16);
    EXPECT_EQ(pillar->image_index, 0);
    w.step(10);
    EXPECT_EQ(pillar->y, floor_top - 1);
}

TEST(EnergyPillar, ClonesTwoGiveThreePillarsAndEveryCopyIsHalfSize) {
    struct pillar_case {
        double scale;
        int clones;
        std::size_t pillars;
    };
    // The middle case starts at full size, so its half-size copy shows that the scale is fixed and
    // not inherited. The last case has no clones and must end with the one pillar it began with.
    for (const pillar_case c : {pillar_case{0.5, 2, 3}, pillar_case{1, 1, 2}, pillar_case{1, 0, 1}}) {
        effects_world w;
        auto* first = cast<game::effect_energy_small_vertical>(w, w.p->x, w.p->bbox_bottom());
        first->image_xscale = first->image_yscale = c.scale;
        first->clones = c.clones;
        std::set<std::int64_t> all{first->id()};
        for (int k = 0; k < 400 && engine::instance_exists<game::effect_energy_small_vertical>(); ++k) {
            w.p->x += 3;
            w.step();
            engine::for_each<game::effect_energy_small_vertical>([&](game::effect_energy_small_vertical& s) {
                // Pillars seen before are skipped because the hero moves 3 px a step: the
                // comparison with his x holds only in the step that makes the copy.
                if (!all.insert(s.id()).second) return;
                EXPECT_EQ(s.image_xscale, 0.5);
                EXPECT_EQ(s.image_yscale, 0.5);
                EXPECT_EQ(s.my_parent.get(), w.foe);
                EXPECT_EQ(s.x, w.p->x) << "under the hero as he stood when the one before struck";
            });
        }
        EXPECT_EQ(all.size(), c.pillars) << c.clones;
    }
}

// ---- the strike and the trap ----

TEST(LightningStrike, StrikesAndEndsWhileThePauseHoldsAndSinksOnePixelIntoTheGround) {
    effects_world w;
    auto* strike = cast<game::effect_lightning_strike>(w, 300, floor_top - 1);
    // The pixel is added on creation, before any step. The second strike below starts 10 px deep
    // in the ground and is left at that height.
    EXPECT_EQ(strike->y, floor_top);
    w.paused(true);
    run_out<game::effect_lightning_strike, game::hitbox_spell_small> r(w);
    EXPECT_EQ(r.blows.count(), 1u) << "frame 1, the one step inside (0.5, 1.5)";
    auto* inside = cast<game::effect_lightning_strike>(w, 300, floor_top + 10);
    EXPECT_EQ(inside->y, floor_top + 10);
}

TEST(ThunderTrap, FlashesUprightAndStandsStillWhilePaused) {
    effects_world w;
    const engine::handle<game::effect_thunder_trap> flash = w.effect<game::effect_thunder_trap>(300, 500);
    EXPECT_EQ(flash->image_angle, 90);
    w.paused(true);
    // Twenty paused steps are more than the 16 the flash lives, so it would be gone by now if the
    // pause did not hold it.
    w.step(20);
    ASSERT_TRUE(engine::instance_exists(flash));
    w.paused(false);
    EXPECT_EQ(w.frames_to_end_of(*flash.get()), 16);
    EXPECT_EQ(engine::instance_number<game::hitbox_v_unblockable>(), 0);
}

}  // namespace
