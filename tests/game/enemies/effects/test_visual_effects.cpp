// The enemies' visual effects: their sprites reach the frames their rules name, each ends on
// its frame, pauses hold them as their rules say, and the shield, motes, decoys, lightning,
// story pillars and light do what they are for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "spell_fixture.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/enemies/effects/phase_lightning.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/player/hitboxes.hpp"

namespace {

using spell_test::effects_world;
using spell_test::floor_top;
using spell_test::seen;
using game::global;

// ---- sprites: the frames the rules name are reached before the animation wraps ----

struct sprite_rule {
    int number;
    double last;            // the frame the effect must pass to end
    double tightest;        // the narrowest window's width it must land in, 0 none
};

TEST(EnemyEffectSprites, EveryRuleFrameIsReachedBeforeTheAnimationWraps) {
    effects_world w;
    const sprite_rule rules[] = {
        {game::spr_effect_parry, 42, 0}, {game::spr_effect_hit_white, 67, 0}, {game::spr_effect_hit_sand, 40, 0},
        {game::spr_effect_stalkerspawn, 45, 0}, {game::spr_effect_portal_pituthax, 14, 0},
        {game::spr_effect_tornado_green, 13, 0}, {game::spr_effect_slam_small, 3, 0},
        {game::spr_effect_explosion, 6, 0}, {game::spr_effect_explosion_green, 4, 0},
        {game::spr_effect_static_enemy, 9, 0}, {game::spr_effect_enemy_move, 3, 0},
        {game::spr_effect_phase_lightning, 30, 1}, {game::spr_effect_fireshield_fake, 16, 0},
        {game::spr_effect_fireshield_res, 16, 0.5}, {game::spr_effect_fireshield_green, 16, 0.5},
        {game::spr_effect_fireshield_red, 16, 0}, {game::spr_effect_firevortex, 26, 0},
        {game::spr_effect_firespray, 23, 0.2}, {game::spr_effect_fireslash, 18, 0.5},
        {game::spr_effect_firehammer, 18, 0.5}, {game::spr_effect_fire_column, 17, 0},
        {game::spr_effect_fire_column_late, 31, 0}, {game::spr_effect_dragonhead, 32, 0},
        {game::spr_effect_dragonbreath_small, 32, 0}, {game::spr_effect_tornado_flame, 13, 0},
        {game::spr_effect_meteors, 15, 0},
    };
    // Checks that the steps of each animation can meet its rules. At half a frame a step, a window
    // from 8 to 9 is met at 8.5, and a last frame of 42 is passed at 42.5, which must still be
    // inside the sprite.
    for (const sprite_rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        ASSERT_NE(s, nullptr) << r.number;
        // A dyadic speed adds up without rounding, so frame 7 is reached as exactly 7. The effects
        // that act on one whole frame depend on this.
        EXPECT_TRUE(engine::is_dyadic_speed(s->speed)) << s->name;
        // Whole frames are met exactly (= n tests), and an open window of width w needs a
        // step strictly inside it.
        EXPECT_EQ(std::fmod(1.0, s->speed), 0) << s->name;
        // The comparison is strict: a step as wide as the window could land on both edges and
        // never between them.
        if (r.tightest > 0) EXPECT_LT(s->speed, r.tightest) << s->name << " steps over its narrowest window";
        EXPECT_LT(r.last + s->speed, s->frames) << s->name << " wraps before passing " << r.last;
    }
    // These sprites have no frame rule to satisfy, so it is enough that they exist.
    for (int n : {game::spr_effect_magic_shield, game::spr_effect_shieldbuff, game::spr_effect_levibuff,
                  game::spr_effect_deathblade_clone, game::spr_effect_levitation, game::spr_effect_light})
        EXPECT_NE(engine::sprites().get(n), nullptr) << n;
}

TEST(EnemyEffectSounds, EveryNameTheEffectsStartIsInTheManifest) {
    effects_world w;
    for (const char* name : {"tornado", "fle_flames", "eff_focus", "mage_black_sound", game::snd_shield_hum,
                             game::snd_fire, game::snd_fire_slash, game::snd_fire_roar, game::snd_fire_meteor,
                             "explosion_0", "explosion_1", "explosion_2", "explosion_3", "explosion_4"})
        EXPECT_NE(engine::sounds().find(name), engine::no_sound) << name;
}

// ---- each effect ends on the first step past its frame ----

struct ending_case {
    // Becomes the end of the test's name, so it has to be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    std::function<engine::instance*(effects_world&)> make;
    double last;
};

class EnemyEffectEnds : public ::testing::TestWithParam<ending_case> {};

// Notes two frames: the last one the effect survived a step from, and the one it was removed from.
// With a last frame of 3 and half-frame steps these are 3 and 3.5, so ending a step early or late
// breaks one of the two expectations.
TEST_P(EnemyEffectEnds, OnTheFirstStepPastItsLastFrame) {
    const ending_case& c = GetParam();
    effects_world w;
    engine::instance* e = c.make(w);
    engine::handle<engine::instance> h = e;
    double kept = -1, removed_at = -1;
    // The handle is asked before the raw pointer is read, because the effect destroys itself
    // inside the step. The limit turns an effect that never ends into a failure below instead of a
    // hang.
    for (int k = 0; k < 600 && h; ++k) {
        const double at = e->image_index;
        w.step();
        if (!h) removed_at = at;
        else kept = at;
    }
    ASSERT_FALSE(h);
    EXPECT_GT(removed_at, c.last);
    EXPECT_LE(kept, c.last);
}

// Returns a maker rather than an effect, because the cases are listed before any world exists. The
// start frame is captured by value so that it outlives this call, and it lets a case skip the
// early part of an animation.
template <class T>
std::function<engine::instance*(effects_world&)> at_hero(double from = 0) {
    return [from](effects_world& w) -> engine::instance* {
        T* e = w.effect<T>(w.p->x, w.p->y);
        e->image_index = from;
        return e;
    };
}

// The last frames here have to agree with the sprite table at the top, which checks that the
// animation can reach them. Changing an effect's end means changing both.
INSTANTIATE_TEST_SUITE_P(
    Effects, EnemyEffectEnds,
    ::testing::Values(ending_case{"block_spark_from_25", at_hero<game::effect_parry>(25), 42},
                      ending_case{"hit_white", at_hero<game::effect_hit_white>(), 67},
                      ending_case{"hit_sand", at_hero<game::effect_hit_sand>(), 40},
                      ending_case{"stalkerspawn", at_hero<game::effect_stalkerspawn>(), 45},
                      ending_case{"portal_pituthax", at_hero<game::effect_portal_pituthax>(), 14},
                      ending_case{"tornado_green", at_hero<game::effect_tornado_green>(), 13},
                      ending_case{"slam_small", at_hero<game::effect_slam_small>(), 3},
                      ending_case{"explosion", at_hero<game::effect_explosion>(), 6},
                      ending_case{"explosion_green", at_hero<game::effect_explosion_green>(), 4},
                      ending_case{"enemy_move", at_hero<game::effect_enemy_move>(), 3},
                      ending_case{"fireshield_fake", at_hero<game::effect_fireshield_fake>(), 16},
                      ending_case{"phase_lightning", at_hero<game::effect_phase_lightning>(), 30}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pauses ----

TEST(EnemyEffectPause, NoEndWhilePausedHoldsPastTheLastFrameUntilTheGameRuns) {
    effects_world w;
    engine::handle<engine::instance> puff = w.effect<game::effect_stalkerspawn>(500, 500);
    engine::handle<engine::instance> portal = w.effect<game::effect_portal_pituthax>(500, 500);
    engine::handle<engine::instance> tornado = w.effect<game::effect_tornado_green>(500, 500);
    engine::handle<engine::instance> zap = w.effect<game::effect_static_enemy>(500, 500);
    // All four are put half a frame past their last frame, so the only thing keeping them is the
    // pause. The first running step must then take every one of them.
    puff->image_index = 45.5;
    portal->image_index = 14.5;
    tornado->image_index = 13.5;
    zap->image_index = 9.5;
    w.paused(true);
    w.step(20);
    EXPECT_TRUE(puff && portal && tornado && zap);
    EXPECT_EQ(puff->image_index, 45.5) << "the parent freezes the animation";
    w.paused(false);
    w.step();
    EXPECT_FALSE(puff || portal || tornado || zap);
}

TEST(EnemyEffectPause, TheInvisibleHitEffectLastsTenStepsPausedOrNot) {
    effects_world w;
    w.paused(true);
    engine::handle<game::effect_none> none = w.effect<game::effect_none>(500, 500);
    // Nine steps leave it and the tenth takes it, all under a pause. Its end is a count of steps
    // and does not wait for an animation.
    w.step(9);
    EXPECT_TRUE(none);
    w.step();
    EXPECT_FALSE(none);
}

TEST(EnemyEffectPause, AFlourishPlaysOnThroughAPauseAndCopiesItsParentsFacing) {
    effects_world w;
    w.foe->image_xscale = -1;
    auto* fx = w.effect<game::effect_enemy_move>(500, 500);
    fx->my_parent = w.foe;
    fx->modifier = 2;
    w.paused(true);
    w.step();
    // The parent's scale of -1 times the modifier of 2. The height takes the modifier alone, so a
    // mirrored parent does not turn the effect upside down.
    EXPECT_EQ(fx->image_xscale, -2);
    EXPECT_EQ(fx->image_yscale, 2);
    EXPECT_EQ(fx->image_alpha, 1);
    EXPECT_GT(fx->image_index, 0);
}

TEST(EnemyEffectPause, FlamePillarsSinkOntoTheGroundFivePixelsAStepWhilePaused) {
    effects_world w;
    // 26 pixels is five steps of 5 and one over, so the pillar comes to rest one pixel above the
    // floor line and not on it.
    auto* pillar = w.effect<game::effect_fireshield_fake>(500, floor_top - 26);
    w.paused(true);
    w.step();
    EXPECT_EQ(pillar->y, floor_top - 21);
    w.step(4);
    EXPECT_EQ(pillar->y, floor_top - 1) << "stops once the point below it is in the floor";
    w.step(5);
    EXPECT_EQ(pillar->y, floor_top - 1);
    EXPECT_EQ(pillar->image_index, 0);
}

// ---- the shield bubble ----

TEST(MagicShield, FollowsItsOwnerAndEndsItsShieldWhenItsLifeRunsOut) {
    effects_world w;
    w.foe->shield_duration = 300;
    auto* bubble = w.effect<game::effect_magic_shield>(0, 0);
    bubble->life = 300;
    bubble->my_parent = w.foe;
    engine::handle<game::effect_magic_shield> h = bubble;
    // The hum is already playing before the first step, so it starts with the bubble itself. It
    // has to stop again when the bubble ends, which the last line checks.
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find(game::snd_shield_hum)));
    w.step();
    EXPECT_EQ(bubble->x, w.foe->x);
    EXPECT_EQ(bubble->y, w.foe->bbox_bottom());
    // With the step above this makes 299 of the 300. The owner's shield still reads 300, so the
    // bubble counts down only its own life and clears the owner's value once, at the end.
    w.step(298);
    EXPECT_TRUE(h);
    EXPECT_EQ(w.foe->shield_duration, 300);
    w.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(w.foe->shield_duration, 0);
    EXPECT_FALSE(engine::audio_is_playing(engine::sounds().find(game::snd_shield_hum)));
}

TEST(MagicShield, ALifeSetToZeroEndsItOnTheNextStepEvenWhilePaused) {
    effects_world w;
    w.p->shield_duration = 600;
    auto* bubble = w.effect<game::effect_magic_shield>(0, 0);
    bubble->life = 600;
    bubble->my_parent = w.p;
    engine::handle<game::effect_magic_shield> h = bubble;
    w.step(5);
    w.paused(true);
    w.step(3);
    EXPECT_TRUE(h) << "a pause does not run its life down";
    // Writing zero from outside is how a shield is broken early. The test for zero runs even in a
    // pause, unlike the countdown, and the bubble clears its owner's shield on the way out just as
    // it does when its life runs down.
    bubble->life = 0;
    w.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(w.p->shield_duration, 0);
}

TEST(MagicShield, ABubbleWhoseOwnerIsGoneStaysPutAndLivesItsLifeOut) {
    effects_world w;
    auto* bubble = w.effect<game::effect_magic_shield>(0, 0);
    bubble->life = 20;
    bubble->my_parent = w.foe;
    engine::handle<game::effect_magic_shield> h = bubble;
    // The owner must be there for one step, so that the bubble has moved to it. The place kept
    // afterwards is then the owner's last, and not the corner it was made in.
    w.step();
    const double x = bubble->x;
    engine::instance_destroy(*w.foe);
    // One step before and eighteen here leave one of its twenty, so losing the owner neither
    // shortens nor lengthens its life.
    w.step(18);
    EXPECT_TRUE(h);
    EXPECT_EQ(bubble->x, x);
    w.step();
    EXPECT_FALSE(h);
}

// ---- motes ----

TEST(Motes, AShieldMoteFliesToItsBubbleAndGoesWhenItArrives) {
    effects_world w;
    auto* bubble = w.effect<game::effect_magic_shield>(700, 500);
    // Long enough to outlast the flight, so the mote goes because it arrived and not because its
    // target vanished.
    bubble->life = 1000;
    auto* mote = w.effect<game::effect_shieldbuff>(500, 500);
    mote->shield_instance = engine::target::of(bubble);
    engine::handle<game::effect_shieldbuff> h = mote;
    w.paused(true);
    w.step(3);
    EXPECT_EQ(mote->x, 500) << "no flight while paused";
    w.paused(false);
    w.step();
    // Four pixels in one step, at which rate the 200 pixels to the bubble take about fifty steps,
    // well inside the hundred allowed below.
    EXPECT_NEAR(mote->x, 504, 1e-9);
    EXPECT_TRUE(w.step_until(100, [&] { return !h; }));
}

TEST(Motes, AMoteWithoutItsTargetGoesAtItsNextUnpausedStep) {
    effects_world w;
    // No Puppeteer in the room: the lackeys' motes have nowhere to go.
    engine::handle<game::effect_levibuff> lone = w.effect<game::effect_levibuff>(500, 500);
    w.paused(true);
    // Having no target does not remove it during a pause, because the target is only looked for in
    // a running step.
    w.step(2);
    EXPECT_TRUE(lone);
    w.paused(false);
    w.step();
    EXPECT_FALSE(lone);
}

// ---- decoys ----

TEST(Illusion, LastsThreeHundredUnpausedStepsAndEndsWithOneExplosion) {
    effects_world w;
    auto* ill = w.effect<game::effect_illusion>(300, 500);
    ill->my_parent = w.foe;
    engine::handle<game::effect_illusion> h = ill;
    seen<game::effect_explosion> booms;
    w.paused(true);
    // Fifty paused steps come first, so the count of 300 below also shows that none of them were
    // charged to its life.
    w.step(50);
    w.paused(false);
    for (int k = 0; k < 300; ++k) {
        w.step();
        // Looked at after every step because an explosion is short and could come and go unseen.
        // The five extra steps at the end leave room for a second one to show itself.
        booms.look();
    }
    EXPECT_TRUE(h);
    EXPECT_EQ(ill->sprite_index, w.foe->sprite_index);
    EXPECT_EQ(ill->image_xscale, 1) << "faces the hero on its right";
    w.step();
    booms.look();
    EXPECT_FALSE(h);
    w.step(5);
    booms.look();
    EXPECT_EQ(booms.count(), 1u);
}

TEST(Illusion, EndsAtOnceWhenStruckOrWhenItsCasterFalls) {
    {
        effects_world w;
        auto* ill = w.effect<game::effect_illusion>(300, 500);
        ill->my_parent = w.foe;
        engine::handle<game::effect_illusion> h = ill;
        w.step();   // it takes on its caster's picture
        w.make<game::hitbox_sword_1>(300, 500, "Instances_Player");
        // The hit is taken in while the game is paused, but only as lost health. The decoy acts on
        // that health in the next running step, so it stays standing until then.
        w.paused(true);
        w.step();
        EXPECT_EQ(ill->my_health, 0) << "struck while paused";
        w.paused(false);
        w.step();
        EXPECT_FALSE(h);
    }
    {
        effects_world w;
        auto* ill = w.effect<game::effect_illusion>(300, 500);
        ill->my_parent = w.foe;
        engine::handle<game::effect_illusion> h = ill;
        // The caster's health is enough, as it is not destroyed here. The decoy reads it in its
        // own step and goes out with the same single explosion.
        w.foe->my_health = 0;
        w.step();
        EXPECT_FALSE(h);
        EXPECT_EQ(engine::instance_number<game::effect_explosion>(), 1);
    }
}

// Sets the foe up as Deathblade in the middle of his clone strike. The clone depends on all of
// this: it goes if he falls or leaves pattern 4, so these values must stand before the first step.
struct clone_world : effects_world {
    game::effect_deathblade_clone* clone = nullptr;
    clone_world(double clone_x) {
        foe->my_index = game::kind_deathblade;
        foe->my_health = 100;
        foe->pattern = 4;
        foe->steps_until_attack = 80;
        clone = effect<game::effect_deathblade_clone>(clone_x, p->y);
        // Points the clone at the hero, 0 being right and 180 left, so that it closes in from
        // whichever side it was made on.
        clone->direction = clone_x < p->x ? 0 : 180;
    }
};

TEST(DeathbladeClone, NearTheHeroItPutsDeathbladeBesideHimOnTheFarSideAndMakesItAttack) {
    for (double from : {300.0, 700.0}) {
        clone_world w(from);
        seen<game::effect_stalkerspawn> puffs;
        ASSERT_TRUE(w.step_until(200, [&] { return w.foe->steps_until_attack == 1; }));
        puffs.look();
        // A clone coming from the left puts him 30 pixels to the hero's right, and the other way
        // round, so the hero is caught between the two.
        EXPECT_EQ(w.foe->x, from < w.p->x ? w.p->x + 30 : w.p->x - 30) << "from " << from;
        EXPECT_EQ(w.clone->life, 0) << "the fade has begun";
        EXPECT_EQ(puffs.count(), 2u);
        // Each fading step still that close teleports again.
        w.foe->steps_until_attack = 50;
        w.step();
        EXPECT_EQ(w.foe->steps_until_attack, 1);
    }
}

TEST(DeathbladeClone, GoesWhenDeathbladeLeavesItsCloneStrikeOrFalls) {
    // Started far off so that three steps do not bring it to the hero. What ends it can then only
    // be the change of pattern.
    clone_world w(100);
    engine::handle<game::effect_deathblade_clone> h = w.clone;
    w.step(3);
    EXPECT_TRUE(h);
    w.foe->pattern = 2;
    w.step();
    EXPECT_FALSE(h);
}

// The step counts add up across the whole test: 19 and 1 reach full strength at 20, 29 more hold
// it to 49, the 50th takes off the first tenth, and 49 more leave only the 100th.
TEST(LingeringClone, FadesInOverTwentyStepsOutFromTheFiftiethAndGoesAtTheHundredth) {
    effects_world w;
    auto* after = w.effect<game::effect_lingering_clone>(300, 500);
    after->sprite_to_take = spell_test::spr_test_foe;
    after->scale_to_take = -1;
    engine::handle<game::effect_lingering_clone> h = after;
    w.step(19);
    EXPECT_LT(after->image_alpha, 1);
    w.step();
    // Compared with a small tolerance, since the strength is built up from many fractions that do
    // not add up exactly.
    EXPECT_DOUBLE_EQ(after->image_alpha, 1);
    EXPECT_EQ(after->sprite_index, spell_test::spr_test_foe);
    EXPECT_EQ(after->image_xscale, -1);
    w.step(29);
    EXPECT_DOUBLE_EQ(after->image_alpha, 1);
    w.step();
    EXPECT_DOUBLE_EQ(after->image_alpha, 0.9);
    w.step(49);
    EXPECT_TRUE(h);
    w.step();
    EXPECT_FALSE(h);
}

// ---- the phase-change lightning ----

TEST(PhaseLightning, HoldsTheHeroAndTheBossForItsAnimationAndLetsThemGo) {
    effects_world w;
    w.foe->my_index = game::kind_magus;
    w.foe->steps_until_attack_max = 40;
    EXPECT_EQ(game::phase_lightning_health(game::kind_magus), 50);
    EXPECT_LT(game::phase_lightning_health(game::kind_skeleton), 0);
    engine::handle<game::effect_phase_lightning> bolt = game::phase_lightning_strike(*w.foe);
    // The strike sets 200 and 100 at once, before any step. From the first step on, the bolt
    // replaces them with the boss's own maximum of 40 and with 30, and writes those again every
    // step, so neither runs down while it lasts.
    EXPECT_EQ(w.foe->steps_until_attack, 200);
    EXPECT_EQ(w.p->iframes, 100);
    auto* cam = engine::instance_find<game::camera_record>();
    ASSERT_NE(cam, nullptr);
    int flashes = 0;
    int steps = 0;
    while (bolt && steps < 200) {
        const double flash = cam->thunder_alpha;
        // Kept before the step so that a rise can be told from the fade. Each rise counts as one
        // flash, and a bolt that flashed again later would give two.
        w.step();
        ++steps;
        if (cam->thunder_alpha > flash) ++flashes;
        // The step that removes the bolt also lets everyone go, so the expectations of the hold no
        // longer apply to it.
        if (!bolt) break;
        EXPECT_EQ(cam->following.resolve(), bolt.get());
        EXPECT_FALSE(global.control);
        EXPECT_FALSE(w.p->can_move || w.p->can_jump || w.p->can_cancel);
        EXPECT_EQ(w.p->iframes, 30);
        EXPECT_EQ(w.p->my_state, game::player_idle);
        EXPECT_FALSE(w.foe->can_move);
        EXPECT_EQ(w.foe->steps_until_attack, 40);
        EXPECT_EQ(global.cam_yoffset, -100);
        EXPECT_EQ(bolt->x, w.foe->x);
    }
    EXPECT_FALSE(bolt);
    EXPECT_EQ(flashes, 1);
    // The release has to undo each hold: the camera returns to the hero and control and movement
    // come back to both. What is left of the hero's protection is at most the 30 steps last
    // written.
    EXPECT_EQ(cam->following.resolve(), w.p);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move && w.p->can_jump && w.p->can_cancel);
    EXPECT_TRUE(w.foe->can_move);
    EXPECT_LE(w.p->iframes, 30);
}

// ---- the fox's pillar ----

TEST(ResurrectionPillar, GivesControlBackAndSavesExactlyOnceAtFrameSeven) {
    effects_world w;
    // Starts from the state after a death, with control off and the hero dead, so that both
    // changes at frame 7 can be seen.
    global.control = false;
    w.p->my_state = game::player_dead;
    auto* pillar = w.effect<game::effect_fireshield_res>(w.p->x, floor_top - 1);
    engine::handle<game::effect_fireshield_res> h = pillar;
    const std::filesystem::path save = w.save_dir / "save";
    // Removed before the start and after each save, so a file found after a step was written in
    // that very step.
    std::filesystem::remove(save);
    bool saved_at_seven = false;
    // Ends only with the pillar, so the frames after 7 are watched too and a second save would be
    // caught. The handle is asked before the pillar's frame is read.
    while (h) {
        const double at = pillar->image_index;
        w.step();
        if (std::filesystem::exists(save)) {
            EXPECT_FALSE(saved_at_seven) << "saved again at frame " << at;
            EXPECT_EQ(at, 7);
            EXPECT_TRUE(global.control);
            EXPECT_EQ(w.p->my_state, game::player_idle);
            saved_at_seven = true;
            std::filesystem::remove(save);
        }
    }
    EXPECT_TRUE(saved_at_seven);
}

// ---- the flickering light ----

TEST(FlickeringLight, PicksABrightnessEveryFrequencyStepsAndEasesTowardIt) {
    effects_world w;
    auto* light = w.effect<game::effect_light>(300, 300);
    light->frequency = 5;
    light->brightest = 0.2;   // every pick is then exactly 0.2
    w.step(3);
    // The counter stands at the full frequency, so the third step is the one that made the pick.
    // The next step takes it to 4.
    EXPECT_EQ(light->flicker, 5);
    EXPECT_DOUBLE_EQ(light->target_alpha, 0.2);
    const double before = light->image_alpha;
    w.step();
    // Each step closes a tenth of the gap that is left, so the light nears its target ever more
    // slowly and does not overshoot it.
    EXPECT_NEAR(light->image_alpha, before + (0.2 - before) / 10, 1e-12);
    EXPECT_EQ(light->flicker, 4);
    w.paused(true);
    w.step(10);
    EXPECT_EQ(light->flicker, 4);
}

}  // namespace
