// The timed spells: the hands' blows and the one set of grabbing hands, what runs and what
// ends while paused, the divine spear's rain and its view held up, the twin checks of the
// floor trap and the ground spike, the marching laser, the slaughter field's blow per frame and
// the striker's dive and its caster's condition.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "spell_fixture.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"

namespace {

using spell_test::cast;
using spell_test::effects_world;
using spell_test::floor_top;
using spell_test::seen;
using spell_test::sprite_rule;

// A blow as it stood when first seen.
struct blow_seen {
    double frame;                     // the spell's frame in the step that made it
    double x, y;
    const engine::instance* parent;   // compared, never read
    bool own_striker;
    double damage;
    int life;
};

// Every blow of class H made in the life of `spell`, and every melee or unblockable blow of
// any class made meanwhile.
template <class H>
struct blows_over_life {
    std::vector<blow_seen> made;
    seen<game::hitbox_enemy_melee> any_melee;
    seen<game::hitbox_unblockable> any_unblockable;
    // Steps the world until the spell has ended or the limit is reached, so building this object
    // is what plays the spell out. A new blow is recorded in the step in which it first shows, and
    // the looks come after the step, so blows from the spell's final step are still caught.
    blows_over_life(effects_world& w, engine::instance& spell, int limit = 400) {
        seen<H> blows;
        // The id is copied first because the spell may be destroyed inside a step, after which the
        // reference must not be read. The loop looks the id up before it touches image_index
        // again.
        const auto id = spell.id();
        for (int k = 0; k < limit && engine::find_by_id(id); ++k) {
            // Read before the step, so a blow is filed under the frame the spell stood at when
            // that step began, not the one it moved on to.
            const double f = spell.image_index;
            w.step();
            blows.look([&](H& b) {
                // Everything is copied out now because the blow can be gone by the time the
                // expectations run. Whether it is its own parent has to be settled here too, while
                // its address still means something.
                made.push_back({f, b.x, b.y, b.my_parent.get(), b.my_parent.get() == &b, b.my_damage, b.life});
            });
            any_melee.look();
            any_unblockable.look();
        }
    }
    // Gives the frames in the order the blows were made, one entry for each blow. Comparing the
    // whole list therefore fails on a missing blow, an extra one or a second one on the same
    // frame.
    std::vector<double> frames() const {
        std::vector<double> out;
        for (const blow_seen& b : made) out.push_back(b.frame);
        return out;
    }
};

// ---- sprites ----

TEST(TimedSpellSprites, EveryRuleFrameIsReachedBeforeTheAnimationWraps) {
    effects_world w;
    const sprite_rule rules[] = {
        {game::spr_effect_lighthand, 22, 1},      {game::spr_effect_darkhand, 17, 1},
        {game::spr_effect_divhand, 20, 0},        {game::spr_effect_hands, 14, 1},
        {game::spr_effect_divspear, 24, 0},       {game::spr_effect_ice_spear, 15, 1},
        {game::spr_effect_ninja_trap, 14, 0},     {game::spr_effect_fooglerspike, 18, 0},
        {game::spr_effect_laser_green, 28, 0},    {game::spr_effect_red_slaughter, 23, 0},
        {game::spr_effect_necro_stand, 9, 1},     {game::spr_effect_eyesor_spell, 14, 1},
    };
    spell_test::expect_sprite_rules(rules);
    // A name that is not in the manifest comes back as no_sound, so a misspelled one fails here
    // rather than passing as silence in play.
    for (const char* name : {game::snd_hand_rise, game::snd_hand_burst, game::snd_spear_call, game::snd_eyesor_spell,
                             "divspear_impact", "eff_ice_spear_spawn", "eff_ice_spear_hit", "red_slaughter_create",
                             "red_slaughter_step", "eyesor_attack"})
        EXPECT_NE(engine::sounds().find(name), engine::no_sound) << name;
}

// ---- hands ----

TEST(LightHand, TheMagusHandStrikesOnlyWithSkeletonBlowsAtTheHerosPlaceCreditedToHim) {
    effects_world w;
    w.foe->my_index = game::kind_magus;
    auto* hand = game::cast_lighthand(*w.foe);
    ASSERT_NE(hand, nullptr);
    // The hero's place is kept before he is moved 200 pixels away. The blow landing at the kept
    // place shows that the hand stays where he stood at the cast and does not follow him.
    const double at_x = w.p->x, at_y = w.p->y;
    EXPECT_EQ(hand->x, at_x);
    EXPECT_EQ(hand->y, at_y);
    w.p->x += 200;
    blows_over_life<game::hitbox_skeleton> r(w, *hand);
    EXPECT_EQ(r.frames(), (std::vector<double>{11}));
    for (const blow_seen& b : r.made) {
        EXPECT_EQ(b.x, at_x);
        EXPECT_EQ(b.y, at_y);
        EXPECT_EQ(b.parent, w.foe);
        EXPECT_EQ(b.damage, 1);
    }
    // One melee blow in total, the same number as the skeleton blows in the list above, so no
    // other melee class was made alongside.
    EXPECT_EQ(r.any_melee.count(), 1u);
    EXPECT_EQ(r.any_unblockable.count(), 0u);
}

// The two hands differ in how they are made here: the one from cast credits its blow to the foe,
// while the one from effect is given no parent and credits itself. In both, the damage is written
// after making and before the first step, which is early enough for the blow to carry it.
TEST(OtherHands, TheDarkAndDivineHandsStrikeOnTheirOwnFramesWithTheDamageTheirMakerWrites) {
    effects_world w;
    auto* dark = cast<game::effect_darkhand>(w, 300, 500);
    dark->my_damage = 2;
    blows_over_life<game::hitbox_cultist> d(w, *dark);
    EXPECT_EQ(d.frames(), (std::vector<double>{11}));
    // Stops the test if there is no blow, since the lines below index the first entry.
    ASSERT_EQ(d.made.size(), 1u);
    EXPECT_EQ(d.made[0].y, 500 - 24);
    EXPECT_EQ(d.made[0].damage, 2);
    EXPECT_EQ(d.made[0].parent, w.foe);
    auto* div = w.effect<game::effect_divhand>(300, 500);
    div->my_damage = 3;
    blows_over_life<game::hitbox_skeleton> v(w, *div);
    // Half-frame steps strictly between 8 and 10 give 8.5, 9 and 9.5, one blow each. A check that
    // took in either edge would add a fourth or fifth entry.
    EXPECT_EQ(v.frames(), (std::vector<double>{8.5, 9, 9.5}));
    for (const blow_seen& b : v.made) {
        EXPECT_EQ(b.parent, div) << "a hand left alone credits itself";
        EXPECT_EQ(b.damage, 3);
    }
}

TEST(GrabbingHands, OnlyOneSetIsOutAtATime) {
    effects_world w;
    w.foe->my_index = game::kind_gurmathen;
    auto* first = game::cast_hands(*w.foe);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, w.p->x);
    // The set takes its x from the hero but its y from the bottom of its caster, so it rises at
    // the caster's ground level even when the hero is in the air.
    EXPECT_EQ(first->y, w.foe->bbox_bottom());
    EXPECT_EQ(game::cast_hands(*w.foe), nullptr);
    w.step();
    // Asked again after a step, so the refusal is shown to last beyond the moment of casting.
    EXPECT_EQ(game::cast_hands(*w.foe), nullptr);
    // This call plays the first set to its end. After it the first pointer is dead, and the cast
    // below finds no set in its way.
    ASSERT_GT(w.frames_to_end_of(*first), 0);
    EXPECT_NE(game::cast_hands(*w.foe), nullptr) << "a new set once the last has ended";
}

// ---- what a pause holds ----

TEST(TimedSpellPause, GrabbingHandsStrikeAndEndWhilePausedTheFieldAndIceSpearOnlyEnd) {
    effects_world w;
    w.paused(true);
    // Held by handle because the set destroys itself during the run below, and the check after it
    // needs something that can report that.
    const engine::handle<game::effect_hands> hands = cast<game::effect_hands>(w, 300, 500);
    blows_over_life<game::hitbox_spell_small> grab(w, *hands.get());
    EXPECT_FALSE(engine::instance_exists(hands));
    // Frame 4 can only be reached if the animation advances during the pause, so this one entry
    // shows both that the hands keep playing and that their strike is not held back.
    EXPECT_EQ(grab.frames(), (std::vector<double>{4}));
    auto* field = w.effect<game::effect_red_slaughter>(300, 500);
    EXPECT_EQ(w.frames_to_end_of(*field), 48) << "frames 0 to 23.5 at half a frame a step";
    auto* spear = w.effect<game::effect_ice_spear>(300, 500);
    // At half a frame a step the 32nd step starts from frame 15.5, the first past the 15 given for
    // this sprite in the table above.
    EXPECT_EQ(w.frames_to_end_of(*spear), 32);
    EXPECT_EQ(engine::instance_number<game::hitbox_mage>(), 0);
    EXPECT_EQ(engine::instance_number<game::hitbox_v_unblockable>(), 0);
}

// ---- spears ----

TEST(DivineSpear, SixRainSpearsNearTheHeroEachStartingAtFrameEleven) {
    effects_world w;
    auto* spear = cast<game::effect_divspear>(w, w.p->x, floor_top);
    EXPECT_EQ(spear->image_xscale, 0.5);
    std::set<std::int64_t> rain;
    std::vector<double> spear_frame_at_rain;
    engine::handle<game::effect_divspear> h = spear;
    // Runs on after the spear has ended for as long as a rain spear is left, so late ones would be
    // noticed. Once the handle is empty the frame is noted as -1, which matches nothing in the
    // expected list.
    for (int k = 0; k < 400 && (h || engine::instance_exists<game::effect_divspear_rain>()); ++k) {
        // The hero keeps walking so that a rain spear placed around the spot of the cast drifts
        // out of the allowed 30 pixels, while one placed around where he is now stays within them.
        w.p->x += 2;
        const double f = h ? spear->image_index : -1;
        w.step();
        engine::for_each<game::effect_divspear_rain>([&](game::effect_divspear_rain& r) {
            // Each rain spear is examined only in the step it first appears. Later its frame has
            // moved on and the hero has walked away, so the same expectations would no longer fit
            // it.
            if (!rain.insert(r.id()).second) return;
            spear_frame_at_rain.push_back(f);
            EXPECT_EQ(r.image_index, 11.5) << "made at frame 11 and advanced once since";
            EXPECT_EQ(r.image_yscale, 0.5);
            EXPECT_LE(std::abs(r.x - w.p->x), 30);
            EXPECT_EQ(r.y, spear->y);
        });
    }
    EXPECT_EQ(spear_frame_at_rain, (std::vector<double>{12, 14, 16, 18, 20, 22}));
}

TEST(DivineSpear, BothKindsHoldTheViewUpEveryFrameEvenPausedAndTheRainStrikesSixFramesLater) {
    effects_world w;
    auto* laser = w.effect<game::effect_laser_green>(900, 500);
    w.paused(true);
    game::global.cam_yoffset = 0;
    w.step();
    EXPECT_EQ(game::global.cam_yoffset, 0) << "the laser holds the view only while the world runs";
    // Frame 100 is far past the laser's last frame of 28, so its next running step is also its
    // last. The view is still held in that step, which gives the -40 below.
    laser->image_index = 100;
    w.paused(false);
    w.step();
    EXPECT_EQ(game::global.cam_yoffset, -40);
    auto* spear = w.effect<game::effect_divspear>(300, 500);
    auto* drop = w.effect<game::effect_divspear_rain>(600, 500);
    w.paused(true);
    for (int k = 0; k < 5; ++k) {
        // Put back to 0 before each step, so -80 has to be written anew every time. A value set
        // once and left standing would fail on the second pass.
        game::global.cam_yoffset = 0;
        w.step();
        EXPECT_EQ(game::global.cam_yoffset, -80);
    }
    EXPECT_EQ(spear->image_index, 0);
    // The rain spear starts at frame 11, not 0, and the pause has kept it there. Its first blow at
    // 17.5 is therefore 13 half-frame steps away once the world runs.
    EXPECT_EQ(drop->image_index, 11);
    w.paused(false);
    blows_over_life<game::hitbox_v_unblockable> r(w, *drop);
    EXPECT_EQ(r.frames(), (std::vector<double>{17.5, 18, 18.5}));
}

// ---- twin checks ----

TEST(TimedSpellTwinCheck, AFloorTrapOnAnotherRemovesItselfOneBesideItStays) {
    effects_world w;
    engine::handle<game::effect_ninja_trap> first = w.effect<game::effect_ninja_trap>(300, floor_top);
    // Ten pixels from the first trap counts as on it, sixty pixels does not. The order matters:
    // the trap made later is the one that goes, and the earlier one is left alone.
    engine::handle<game::effect_ninja_trap> on_it = w.effect<game::effect_ninja_trap>(310, floor_top);
    engine::handle<game::effect_ninja_trap> beside = w.effect<game::effect_ninja_trap>(360, floor_top);
    EXPECT_TRUE(first);
    EXPECT_FALSE(on_it);
    EXPECT_TRUE(beside);
    blows_over_life<game::hitbox_mage> r(w, *first.get());
    // The recorder collects blows of the class from anywhere in the world, not just from the spell
    // it was given. Both surviving traps were made together and reach 9.5, 10 and 10.5 in step,
    // hence two times three.
    EXPECT_EQ(r.frames().size(), 6u) << "frames 9.5 to 10.5 of each of the two traps";
    for (const blow_seen& b : r.made) EXPECT_TRUE(b.own_striker);
}

TEST(TimedSpellTwinCheck, AGroundSpikeOverlappingAnotherRemovesItselfAndMakesNothing) {
    effects_world w;
    auto* spike = cast<game::effect_fooglerspike>(w, 300);
    engine::handle<game::effect_fooglerspike> twin = cast<game::effect_fooglerspike>(w, 320);
    // The twin at 20 pixels overlaps the first spike and removes itself, while this one at 100
    // pixels is clear of it.
    engine::handle<game::effect_fooglerspike> apart = cast<game::effect_fooglerspike>(w, 400);
    EXPECT_FALSE(twin);
    EXPECT_TRUE(apart);
    apart->image_index = 100;   // out of the way
    EXPECT_EQ(spike->my_damage, 1);
    // Jumps straight past frame 6 to a frame that strikes. With the shake set to zero beforehand,
    // any value after the step would have to come from this frame.
    spike->image_index = 7;
    game::global.cam_shake_life = 0;
    w.step();
    auto* blow = engine::instance_find<game::hitbox_mage>();
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->life, game::fooglerspike_blow_life);
    EXPECT_EQ(blow->my_parent.get(), w.foe);
    EXPECT_EQ(blow->y, spike->y - 24);
    // The same step makes two blows one above the other, 24 and 40 pixels over the spike, of
    // different classes, so each can be found by its class alone.
    auto* high = engine::instance_find<game::hitbox_v_unblockable>();
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->y, spike->y - 40);
    EXPECT_EQ(game::global.cam_shake_life, 0) << "the shake comes only on frame 6";
}

// ---- the Necromancer's spells ----

TEST(GreenLaser, FourBlowsMarchTwentyPixelsAFrameAlongItsFacing) {
    // Run for both facings, since the offsets are multiplied by the laser's scale. A march that
    // ignored it would pass to the right and fail to the left.
    for (const double s : {1.0, -1.0}) {
        effects_world w;
        auto* laser = w.effect<game::effect_laser_green>(300, floor_top);
        laser->image_xscale = s;
        std::vector<double> xs;
        seen<game::hitbox_v_unblockable> blows;
        engine::handle<game::effect_laser_green> h = laser;
        for (int k = 0; k < 200 && h; ++k) {
            w.step();
            engine::for_each<game::hitbox_v_unblockable>([&](game::hitbox_v_unblockable& b) {
                // The id goes into the set by hand so that each blow is measured once, in the step
                // it appears, and the list keeps the order of the march.
                if (blows.ids.insert(b.id()).second) {
                    xs.push_back(b.x - 300);
                    EXPECT_EQ(b.y, laser->bbox_bottom() - 10);
                    EXPECT_EQ(b.life, 2);
                }
            });
        }
        // The first blow lies 20 pixels behind the laser's origin and each next one 20 further
        // along. Facing left that reads 20, 0, -20, -40.
        EXPECT_EQ(xs, (std::vector<double>{-20 * s, 0, 20 * s, 40 * s})) << s;
    }
}

TEST(RedSlaughter, ANewBlowInEveryRunningFrameInsideItsWindowAllAtOneSpot) {
    effects_world w;
    auto* field = w.effect<game::effect_red_slaughter>(300, 500);
    blows_over_life<game::hitbox_mage> r(w, *field);
    std::vector<double> expected;
    // Gives 17 frames, 8.5 to 16.5, with both edges of the window left out. Halves are exact in
    // binary, so the running sum can be compared without a tolerance.
    for (double f = 8.5; f < 17; f += 0.5) expected.push_back(f);
    EXPECT_EQ(r.frames(), expected);
    for (const blow_seen& b : r.made) {
        EXPECT_EQ(b.x, 300);
        EXPECT_EQ(b.y, 500);
        EXPECT_TRUE(b.own_striker);
        EXPECT_EQ(b.life, 20) << "the class's life";
    }
}

TEST(RedSlaughter, APauseInsideTheWindowAddsNoBlows) {
    effects_world w;
    auto* field = w.effect<game::effect_red_slaughter>(300, 500);
    field->image_index = 10;
    w.step(2);
    w.paused(true);
    w.step(6);
    // The two running steps start at frames 10 and 10.5 and make one blow each. With a life of 20
    // both are still there to be counted after six more steps, so the total would show any blow
    // added by the pause.
    EXPECT_EQ(engine::instance_number<game::hitbox_mage>(), 2);
}

TEST(NecroStriker, DivesTowardTheSideOfTheHeroItWasMadeOn) {
    for (const double side : {-1.0, 1.0}) {
        effects_world w;
        auto* stand = cast<game::effect_necro_stand>(w, w.p->x + 250 * side, w.p->y - 200);
        // Made on the hero's left, where side is -1, the striker faces right with a scale of 1 and
        // moves 8 pixels right and 8 down in each step. On the other side only the horizontal part
        // is mirrored.
        EXPECT_EQ(stand->image_xscale, -side);
        const double x0 = stand->x, y0 = stand->y;
        // This first step is taken by hand to measure the dive. It uses up only the start of the
        // animation, so the recorder below still meets frame 5.
        w.step();
        EXPECT_EQ(stand->x, x0 - 8 * side);
        EXPECT_EQ(stand->y, y0 + 8);
        blows_over_life<game::hitbox_skeleton> r(w, *stand);
        EXPECT_EQ(r.frames(), (std::vector<double>{5}));
    }
}

TEST(NecroStriker, TanasvosCallsNoneOnceTheSoulReaperIsDefeated) {
    struct striker_case {
        game::enemy_kind caster;
        bool reaper_present;
        bool called;
    };
    // The first two cases differ only in the reaper's presence, so that alone decides for
    // Tanasvos. The third has the reaper absent as well and still gets a striker, which shows the
    // condition belongs to the caster and not to the spell.
    for (const striker_case c : {striker_case{game::kind_tanasvos, true, true},
                                 striker_case{game::kind_tanasvos, false, false},
                                 striker_case{game::kind_necro, false, true}}) {
        effects_world w;
        w.foe->my_index = c.caster;
        w.foe->my_direction = "left";
        game::global.uniques_grid[game::unique_reaper].present = c.reaper_present;
        auto* stand = game::cast_necro_stand(*w.foe);
        EXPECT_EQ(stand != nullptr, c.called) << c.caster << " " << c.reaper_present;
        if (!stand) continue;
        // With the caster's direction set to left, the striker appears 250 pixels to the hero's
        // left and 200 above him, measured from the hero and not from the caster.
        EXPECT_EQ(stand->x, w.p->x - 250);
        EXPECT_EQ(stand->y, w.p->y - 200);
        EXPECT_EQ(stand->my_parent.get(), w.foe);
    }
}

// ---- the rest ----

TEST(IceSpear, IsMadeAtTheHerosFeetOnItsCastersLayer) {
    effects_world w;
    auto* spear = game::cast_ice_spear(*w.foe);
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->layer, w.foe->layer);
    EXPECT_EQ(spear->x, w.p->x);
    EXPECT_EQ(spear->y, w.p->bbox_bottom());
}

TEST(EyesorSpell, SinksIntoTheGroundAndStrikesOnceForTheEyesor) {
    effects_world w;
    auto* spell = cast<game::effect_eyesor_spell>(w, 300, floor_top - 1);
    // Made one pixel above the floor, it is already down before any step has run, so the sinking
    // belongs to its making. The blow's height below is measured from this lowered place.
    EXPECT_EQ(spell->y, floor_top);
    blows_over_life<game::hitbox_spell_small> r(w, *spell);
    EXPECT_EQ(r.frames(), (std::vector<double>{8}));
    for (const blow_seen& b : r.made) {
        // The blow is credited to the foe and sits 8 pixels left of the spell's own x of 300, and
        // 20 above the ground.
        EXPECT_EQ(b.parent, w.foe);
        EXPECT_EQ(b.x, 292);
        EXPECT_EQ(b.y, floor_top - 20);
    }
}

}  // namespace
