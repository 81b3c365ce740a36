// The fire spells: the chains of the pillars and the vortex, the twin checks, the windows
// that strike, the creeping, following and facing, and what a pause holds; and the schedule
// rows they are written in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "spell_fixture.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/spell_schedule.hpp"
#include "game/enemies/hitboxes.hpp"

namespace {

using spell_test::cast;
using spell_test::effects_world;
using spell_test::floor_top;
using spell_test::run_out;
using spell_test::seen;

// ---- chains ----

TEST(FirePillarChain, AGreenPillarMakesThreeInAllOneCopyPerWindowUnderTheHero) {
    effects_world w;
    cast<game::effect_fireshield_green>(w, w.p->x);
    run_out<game::effect_fireshield_green, game::hitbox_mage> r(w);
    // The count includes the pillar cast above, so 3 means the original and two copies. `run_out`
    // steps the world on and counts spells and blows as it goes, because early pillars are gone by
    // the end.
    EXPECT_EQ(r.spells.count(), 3u);
    // Two steps of [7, 7.5) at a quarter frame a step: two blows a pillar, three pillars.
    EXPECT_EQ(r.blows.count(), 6u);
    engine::for_each<game::hitbox_mage>([&](game::hitbox_mage& h) { EXPECT_EQ(h.my_parent.get(), w.foe); });
}

// The hero's x is sampled just before a step that sees frame 3, and a copy's x just after the step
// that makes it. The hero moves only after both readings, so sample i and copy i refer to the same
// position.
TEST(FirePillarChain, ARedPillarMakesSixEachUnderTheHeroAsHeStoodAtFrameThree) {
    effects_world w;
    auto* first = cast<game::effect_fireshield_red>(w, w.p->x);
    std::vector<double> hero_at_three;
    // Ids are kept rather than pointers, since a pillar may end while its copies live on. The
    // first id goes in beforehand so that the original is not taken for a copy.
    std::set<std::int64_t> all{first->id()};
    std::vector<double> made_at;
    // The cap of 3000 steps makes a chain that never stops fail on the counts below instead of
    // hanging the run.
    for (int k = 0; k < 3000 && engine::instance_exists<game::effect_fireshield_red>(); ++k) {
        engine::for_each<game::effect_fireshield_red>([&](game::effect_fireshield_red& s) {
            // The exact comparison works only while the animation lands on 3 itself; a frame speed
            // that jumped over it would leave the samples short.
            if (s.image_index == 3) hero_at_three.push_back(w.p->x);
        });
        w.step();
        engine::for_each<game::effect_fireshield_red>([&](game::effect_fireshield_red& s) {
            // `insert` reports true only for an id not met before, so a copy is recorded once, at
            // the x it was made with.
            if (all.insert(s.id()).second) made_at.push_back(s.x);
        });
        w.p->x += 3;   // the hero keeps moving, so every copy lands somewhere new
    }
    EXPECT_EQ(all.size(), 6u);
    // Six pillars give five copies. This must stop the test on failure, because the loop below
    // indexes both vectors by this size; the last pillar may add a sixth sample, which is left
    // unread.
    ASSERT_EQ(made_at.size(), 5u);
    for (std::size_t i = 0; i < made_at.size(); ++i) EXPECT_EQ(made_at[i], hero_at_three[i]) << "copy " << i;
}

// Counting `hitbox_v_unblockable` is itself the check on the kind of blow: had the vortex struck
// with another class, the blow count would be 0. Three blows over three spells means one blow a
// vortex, against two for a green pillar.
TEST(FirePillarChain, TheVortexChainsThreeAndItsBlowsIgnoreTheGuard) {
    effects_world w;
    cast<game::effect_firevortex>(w, w.p->x);
    run_out<game::effect_firevortex, game::hitbox_v_unblockable> r(w);
    EXPECT_EQ(r.spells.count(), 3u);
    EXPECT_EQ(r.blows.count(), 3u);
}

// y grows downward, so 41 px above the floor becomes 21 after 4 steps of 5 px. Four more steps
// bring it to 1 px above, where it rests for the other six. The frame stays 0 because the pause
// holds the animation but not the sinking.
TEST(FirePillarChain, APillarCastOverAPitSinksFivePixelsAStepEvenWhilePaused) {
    effects_world w;
    auto* pillar = cast<game::effect_fireshield_green>(w, w.p->x, floor_top - 41);
    w.paused(true);
    w.step(4);
    EXPECT_EQ(pillar->y, floor_top - 21);
    EXPECT_EQ(pillar->image_index, 0);
    w.step(10);
    EXPECT_EQ(pillar->y, floor_top - 1);
}

// ---- twin checks ----

TEST(FireTwinCheck, ASpellOnAPointItsOwnClassCoversRemovesItself) {
    // Handles are used because a cast may remove its own spell; the handle then tests false, where
    // a raw pointer would tell nothing. The twin lies only 2 px from the first column, the third
    // one 300 px clear of it.
    effects_world w;
    engine::handle<game::effect_fire_column> first = cast<game::effect_fire_column>(w, 300);
    engine::handle<game::effect_fire_column> twin = cast<game::effect_fire_column>(w, 302);
    engine::handle<game::effect_fire_column> apart = cast<game::effect_fire_column>(w, 600);
    EXPECT_TRUE(first && apart);
    EXPECT_FALSE(twin);
    engine::handle<game::effect_dragonbreath_small> breath = cast<game::effect_dragonbreath_small>(w, 800, 500);
    engine::handle<game::effect_dragonbreath_small> again = cast<game::effect_dragonbreath_small>(w, 800, 500);
    EXPECT_TRUE(breath);
    EXPECT_FALSE(again);
}

// The order of casting matters: a late column made on an ordinary one goes, while an ordinary one
// made on a late one stays. The row runs from 800 to 1200 in steps of 50, so its middle column
// stands exactly where the last cast lands.
TEST(FireTwinCheck, ALateColumnYieldsToAnOrdinaryOneButNotToItsOwnKind) {
    effects_world w;
    cast<game::effect_fire_column>(w, 300);
    engine::handle<game::effect_fire_column_late> on_column = cast<game::effect_fire_column_late>(w, 300);
    EXPECT_FALSE(on_column);
    std::vector<engine::handle<game::effect_fire_column_late>> row;
    for (int k = -4; k <= 4; ++k) row.push_back(cast<game::effect_fire_column_late>(w, 1000 + 50 * k));
    for (const auto& h : row) EXPECT_TRUE(h);
    engine::handle<game::effect_fire_column> column = cast<game::effect_fire_column>(w, 1000);
    EXPECT_TRUE(column) << "an ordinary column does not yield to a late one";
}

// ---- windows ----

TEST(DragonBreath, StrikesAtFramesFourEightTwelveAndSixteenForItsCaster) {
    effects_world w;
    auto* breath = cast<game::effect_dragonbreath_small>(w, 300, 500);
    breath->image_xscale = -1;
    EXPECT_EQ(breath->image_alpha, 0);
    std::vector<double> struck_at;
    // `breath` may be read only while this handle holds, since the spell ends itself inside the
    // loop.
    engine::handle<game::effect_dragonbreath_small> h = breath;
    seen<game::hitbox_mage> blows;
    for (int k = 0; k < 200 && h; ++k) {
        // The frame is read before the step because the step tests the schedule first and then
        // advances the animation. A window lasting two steps would put two entries in `struck_at`,
        // so the list also proves one blow a window.
        const double at = breath->image_index;
        const std::size_t before = blows.count();
        w.step();
        blows.look();
        if (blows.count() > before) struck_at.push_back(at);
        if (h) EXPECT_EQ(breath->image_alpha, 1);
    }
    EXPECT_EQ(struck_at, (std::vector<double>{4, 8, 12, 16}));
    engine::for_each<game::hitbox_mage>([&](game::hitbox_mage& b) {
        EXPECT_EQ(b.my_parent.get(), w.foe);
        EXPECT_EQ(b.x, 270) << "30 px ahead on the side it faces";
    });
}

TEST(FireSpellPause, APausedSpellNeitherAdvancesNorStrikes) {
    effects_world w;
    auto* column = cast<game::effect_fire_column>(w, 300);
    // The frame is set straight to one that strikes. Ten paused steps must make nothing, and the
    // first step after the pause must still strike, as the frame has not moved on.
    column->image_index = 6;
    w.paused(true);
    w.step(10);
    EXPECT_EQ(column->image_index, 6);
    EXPECT_EQ(engine::instance_number<game::hitbox_v_unblockable>(), 0);
    w.paused(false);
    w.step();
    ASSERT_EQ(engine::instance_number<game::hitbox_v_unblockable>(), 1);
    auto* blow = engine::instance_find<game::hitbox_v_unblockable>();
    EXPECT_DOUBLE_EQ(blow->image_xscale, 0.7);
    EXPECT_EQ(blow->y, column->y - 30);
}

TEST(FireSpray, FacesTheHeroAndCoversHisXAndFortyPixelsAhead) {
    struct facing_case {
        double from;
        double facing;
    };
    // The first case is the tie: a spray made exactly on the hero's x faces right. From 100 px to
    // his right it faces left, and from 100 px to his left it faces right.
    for (const facing_case c : {facing_case{0, 1}, facing_case{100, -1}, facing_case{-100, 1}}) {
        effects_world w;
        auto* spray = cast<game::effect_firespray>(w, w.p->x + c.from);
        EXPECT_EQ(spray->image_xscale, c.facing) << c.from;
        spray->image_index = 9.125;
        w.step();
        // Offsets from the spray are collected in a set, so the order of the two blows does not
        // matter. Facing left, the expected pair is 0 and -40.
        std::set<double> xs;
        engine::for_each<game::hitbox_mage>([&](game::hitbox_mage& b) { xs.insert(b.x - spray->x); });
        EXPECT_EQ(xs, (std::set<double>{0, 40 * c.facing})) << c.from;
    }
}

// ---- motion ----

TEST(FireSlash, CreepsTowardTheHeroUntilFrameSevenUnlessWithinTwentyPixels) {
    effects_world w;
    auto* far = cast<game::effect_fireslash>(w, w.p->x + 200, w.p->y);
    auto* near = cast<game::effect_fireslash>(w, w.p->x + 40, w.p->y);
    const double near_x = near->x;
    w.step(28);   // frames 0 to 6.75
    EXPECT_EQ(far->x, w.p->x + 200 - 2 * 28);
    EXPECT_EQ(far->image_xscale, -1);
    EXPECT_EQ(near->x, near_x) << "already within 20 px of the hero";
    // At this point the far slash is still 200 - 56 = 144 px from the hero, so it is the frame and
    // not the distance that stops it in the four steps that follow.
    const double stopped = far->x;
    w.step(4);
    EXPECT_EQ(far->x, stopped) << "stands from frame 7 on";
}

TEST(DragonHead, FollowsTheHeroUntilFrameNineteenThenBitesBesideWhereHeWas) {
    effects_world w;
    auto* head = cast<game::effect_dragonhead>(w, 0, 0);
    head->my_damage = 1;
    ASSERT_TRUE(w.step_until(200, [&] { return head->image_index >= 19; }));
    const double bite_x = head->x, bite_y = head->y;
    EXPECT_EQ(bite_x, w.p->x);
    EXPECT_EQ(bite_y, w.p->bbox_bottom() - 20) << "20 px over his feet";
    // The hero steps aside after frame 19. A head that still followed him would bite 100 px
    // further right, so the checks on the bite's x and the head's x show that the place was fixed.
    w.p->x += 100;
    ASSERT_TRUE(w.step_until(20, [&] { return engine::instance_exists<game::hitbox_v_unblockable>(); }));
    auto* bite = engine::instance_find<game::hitbox_v_unblockable>();
    EXPECT_EQ(bite->x, bite_x + 20);
    EXPECT_EQ(bite->y, bite_y - 24);
    EXPECT_EQ(bite->my_parent.get(), w.foe);
    EXPECT_EQ(head->x, bite_x);
    // With the hero back in place, the two inequalities together say that the heights of bite and
    // hero overlap: its top is above his feet and its bottom below the top of his box.
    w.p->x -= 100;
    EXPECT_LT(bite->bbox_top(), w.p->bbox_bottom());
    EXPECT_GT(bite->bbox_bottom(), w.p->bbox_top()) << "the bite reaches a hero who stood still";
}

TEST(FireHammer, AlwaysLeavesADragonHeadOnTheHeroWhenItEnds) {
    effects_world w;
    cast<game::effect_firehammer>(w, w.p->x - 20);
    ASSERT_TRUE(w.step_until(400, [] { return !engine::instance_exists<game::effect_firehammer>(); }));
    auto* head = engine::instance_find<game::effect_dragonhead>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->my_damage, 1);
    // The head is its own parent, unlike the blows elsewhere in these tests, which are credited to
    // the foe.
    EXPECT_EQ(head->my_parent.get(), head);
    EXPECT_EQ(head->image_xscale, 1);
}

TEST(FlameTornado, IsActiveOnlyBetweenFramesFourAndEleven) {
    effects_world w;
    auto* tornado = cast<game::effect_tornado_flame>(w, 300);
    engine::handle<game::effect_tornado_flame> h = tornado;
    while (h) {
        w.step();
        // The step may have ended the tornado, and its frame and flag must not be read after that.
        if (!h) break;
        // The flag stands for the frame its last step saw.
        const double seen_at = tornado->image_index - 0.5;
        // Both ends are excluded. A frame of 4.5 after the step means the step saw 4, so the flag
        // is off; at 5 it saw 4.5 and the flag is on; at 11.5 it saw 11 and the flag is off again.
        EXPECT_EQ(tornado->active, seen_at > 4 && seen_at < 11) << seen_at;
    }
}

// ---- the schedule rows ----

TEST(SpellSchedule, FrameTestsHoldWhereTheirWindowsSay) {
    struct test_case {
        game::frame_test t;
        double f;
        bool holds;
    };
    // The pairs sit on the edges of the windows: `between` leaves out its lower bound, `from_to`
    // takes the lower and leaves out the upper, and `past` and `below` are strict. The frames used
    // are exact in binary, so no rounding blurs an edge.
    const test_case cases[] = {
        {game::at(7), 7, true},           {game::at(7), 7.25, false},
        {game::between(9, 9.2), 9, false}, {game::between(9, 9.2), 9.125, true},
        {game::from_to(7, 7.5), 7, true},  {game::from_to(7, 7.5), 7.5, false},
        {game::past(16), 16, false},       {game::past(16), 16.25, true},
        {game::below(7), 6.75, true},      {game::below(7), 7, false},
        {game::every_step(), -3, true},
    };
    for (const test_case& c : cases) EXPECT_EQ(c.t.holds(c.f), c.holds) << c.f;
}

TEST(SpellSchedule, TheRowsAfterAnEndStillRunInThatStep) {
    effects_world w;
    auto* meteor = cast<game::effect_meteors>(w, 300);
    // Ending and striking on the same frame, in that order.
    static constexpr game::schedule_row rows[] = {
        {.when = game::at(0), .what = game::spell_act::end},
        {.when = game::at(0), .what = game::spell_act::hitbox, .hitbox = game::hitbox_of<game::hitbox_mage>,
         .dy = -5, .credit_caster = true, .spell_damage = true},
        {.when = game::at(0), .what = game::spell_act::shake_add, .amount = 3},
    };
    meteor->my_damage = 2;
    game::global.cam_shake_life = 1;
    // The schedule is run directly, without a world step, while the new meteor is still on frame
    // 0, so all three rows match at once. Returning at the `end` row would lose both the blow and
    // the shake.
    game::run_schedule(*meteor, rows);
    EXPECT_FALSE(meteor->alive());
    auto* blow = engine::instance_find<game::hitbox_mage>();
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->my_damage, 2);
    EXPECT_EQ(blow->my_parent.get(), w.foe);
    // The shake row adds to what is there, 1 + 3 = 4, rather than replacing it.
    EXPECT_EQ(game::global.cam_shake_life, 4);
}

}  // namespace
