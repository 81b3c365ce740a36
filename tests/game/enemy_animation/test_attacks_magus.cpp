// The summoner's and the Puppeteer's casts: what each pattern makes and where, the shield
// patterns with a shield already up, the waits after the shields, the exact cast frames and
// the roll catch that only costs a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/roster/effect_portal_magus.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;

// Everything a cast may make, each instance once, where it was made.
struct made {
    // There is one collector per spell class. They are never cleared, so a test that plays two
    // patterns in one room sees the sum of both.
    blows_of<game::effect_shadowbolt> shadowbolt;
    blows_of<game::effect_imp_missile> imp_missile;
    blows_of<game::effect_dragonhead> dragonhead;
    blows_of<game::effect_lighthand> lighthand;
    blows_of<game::effect_fire_column_late> fire_column;
    blows_of<game::effect_energy_rain> energy_rain;
    blows_of<game::effect_raijin> raijin;
    blows_of<game::effect_energy_small_vertical> pillar;
    blows_of<game::effect_portal_magus> wisp_portal;
    blows_of<game::effect_magic_shield> bubble;
    blows_of<game::effect_energyball> orb;
    blows_of<game::effect_magic_lightning> lightning;
    blows_of<game::effect_puppetball> puppetball;
    blows_of<game::effect_portal> portal;
    blows_of<game::effect_illusion> illusion;
    // It has to run in every frame of the attack, since a spell can move after it is made and the
    // tests compare its starting place.
    void collect(const attack_world& w) {
        shadowbolt.collect(w), imp_missile.collect(w), dragonhead.collect(w), lighthand.collect(w);
        fire_column.collect(w), energy_rain.collect(w), raijin.collect(w), pillar.collect(w);
        wisp_portal.collect(w), bubble.collect(w), orb.collect(w), lightning.collect(w);
        puppetball.collect(w), portal.collect(w), illusion.collect(w);
    }
};

// A caster at (500, 400) with the hero 100 px to its left, out of harm; `iframes` as the cast
// frame left it.
struct caster_room : attack_world {
    made m;
    // -1 means that no cast frame has been seen yet. The first reading is kept and `play` doesn't
    // reset it, so after several plays it still belongs to the first.
    int iframes_at_cast = -1;
    explicit caster_room(game::enemy_kind kind) : attack_world(kind) { hero_out_of_harm(); }
    // From its idle, as the foe step starts an attack.
    void play(int pattern, double cast_at) {
        // The extra frame runs before the attack begins, and whatever animation it recorded is
        // then dropped, so `animations` holds the attack's own entries only.
        frame();
        animations.clear();
        start(pattern);
        run([&] {
            m.collect(*this);
            // The position is read after the frame has advanced it, so the call that plays the
            // cast frame already shows a value above `cast_at`. An equality test here would read
            // one call too early.
            if (iframes_at_cast < 0 && e->image_index > cast_at) iframes_at_cast = e->iframes;
        });
    }
};

// The cases fill this struct by position, so a new field must be added in the same place in every
// row. Each spell field is the exact number of instances expected, and 0 means that the spell must
// not appear.
struct summoner_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;
    std::size_t shadowbolt, imp_missile, dragonhead, lighthand, fire_column, energy_rain, raijin, pillar,
        wisp_portal, bubble, orb;
    // 0 skips the check; it does not demand that the caster be vulnerable.
    int iframes;
    int next_attack;   // `steps_until_attack` at the end
};
// googletest picks this up by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const summoner_case& c, std::ostream* os) { *os << c.name; }

class magus_attacks_patterns : public ::testing::TestWithParam<summoner_case> {};

TEST_P(magus_attacks_patterns, each_cast_makes_its_spells_once_and_waits_its_time) {
    const summoner_case& c = GetParam();
    caster_room w(c.kind);
    // Pattern 1 casts at position 7 and the other patterns at 10, which matters only for the
    // moment when `iframes` is read.
    w.play(c.pattern, c.pattern == 1 ? 7 : 10);
    EXPECT_EQ(w.m.shadowbolt.made.size(), c.shadowbolt);
    EXPECT_EQ(w.m.imp_missile.made.size(), c.imp_missile);
    EXPECT_EQ(w.m.dragonhead.made.size(), c.dragonhead);
    EXPECT_EQ(w.m.lighthand.made.size(), c.lighthand);
    EXPECT_EQ(w.m.fire_column.made.size(), c.fire_column);
    EXPECT_EQ(w.m.energy_rain.made.size(), c.energy_rain);
    EXPECT_EQ(w.m.raijin.made.size(), c.raijin);
    EXPECT_EQ(w.m.pillar.made.size(), c.pillar);
    EXPECT_EQ(w.m.wisp_portal.made.size(), c.wisp_portal);
    EXPECT_EQ(w.m.bubble.made.size(), c.bubble);
    EXPECT_EQ(w.m.orb.made.size(), c.orb);
    if (c.iframes > 0) EXPECT_EQ(w.iframes_at_cast, c.iframes);
    EXPECT_EQ(w.e->steps_until_attack, c.next_attack);
    EXPECT_EQ(w.e->combo_step, 0);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
    // Each pattern that raises a bubble must still show the full 300 at the end of the attack; the
    // others must leave the duration at 0.
    EXPECT_EQ(w.e->shield_duration, c.bubble ? 300 : 0) << "nothing here counts it down";
}

using game::kind_magus, game::kind_pituthax;
// name, kind, pattern: bolt, missile, head, hand, columns, rain, raijin, pillar, wisp portal,
// bubble, orbs; iframes; next attack (the Magus's wait is 30, Pituthax's 80).
INSTANTIATE_TEST_SUITE_P(
    casts, magus_attacks_patterns,
    ::testing::Values(summoner_case{"magus_bolt", kind_magus, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30},
                      summoner_case{"magus_dragonhead", kind_magus, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 30},
                      summoner_case{"magus_lighthand", kind_magus, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 10, 30},
                      summoner_case{"magus_shield", kind_magus, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 10, 150},
                      summoner_case{"magus_fire_wall", kind_magus, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1, 2, 60, 200},
                      summoner_case{"magus_energy_rain", kind_magus, 6, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 10, 30},
                      summoner_case{"magus_thunder", kind_magus, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 10, 30},
                      summoner_case{"pituthax_missile", kind_pituthax, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80},
                      summoner_case{"pituthax_shield", kind_pituthax, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 10, 150},
                      summoner_case{"pituthax_shield_no_fire", kind_pituthax, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 60, 200},
                      summoner_case{"pituthax_pillar", kind_pituthax, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10, 80}),
    [](const ::testing::TestParamInfo<summoner_case>& i) { return std::string(i.param.name); });

// The caster stands at 500 and turns left, so the shot starts at 475. Its height is measured from
// the caster's feet, not from his origin, so it stays right for both kinds.
TEST(magus_attacks_shots, bolt_and_missile_leave_25_ahead_24_px_over_the_casters_feet_in_the_cast_facing) {
    for (game::enemy_kind kind : {kind_magus, kind_pituthax}) {
        SCOPED_TRACE(kind);
        caster_room w(kind);
        w.play(1, 7);
        // Both kinds use pattern 1 but make different classes, so the list to check is chosen by
        // kind.
        const auto& shots = kind == kind_magus ? w.m.shadowbolt.made : w.m.imp_missile.made;
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].x, 500 - 25) << "turned to the hero on his left";
        EXPECT_EQ(shots[0].y, w.e->bbox_bottom() - 24) << "at a standing hero's height, not over his head";
        if (kind == kind_magus) {
            auto* b = engine::instance_find<game::effect_shadowbolt>();
            ASSERT_NE(b, nullptr);
            // 180 is leftward, matching the turn to the hero.
            EXPECT_EQ(b->bolt_dir, 180);
            EXPECT_EQ(b->my_parent.get(), w.e);
        }
    }
}

TEST(magus_attacks_positions, fire_wall_stands_on_the_magus_floor_under_a_leaping_hero_and_orbs_hover_above_him) {
    caster_room w(kind_magus);
    // Raising the hero separates the two references: the columns must stay on the caster's floor,
    // while the orbs follow the hero's height.
    w.hero->y = 300;   // in the air, 100 px above the Magus
    w.play(5, 10);
    std::vector<double> xs;
    for (const auto& c : w.m.fire_column.made) {
        xs.push_back(c.x);
        EXPECT_EQ(c.y, w.e->bbox_bottom());
    }
    // Nine columns stand 50 px apart, centred on the hero's x: 400 - 4 * 50 = 200 up to 400 + 4 *
    // 50 = 600.
    EXPECT_EQ(xs, (std::vector<double>{200, 250, 300, 350, 400, 450, 500, 550, 600}));
    ASSERT_EQ(w.m.orb.made.size(), 2u);
    // The heights are exact, 300 - 100 and 300 - 200, while the sideways offset is only bounded,
    // at 40 px for the first orb and 60 for the second.
    EXPECT_EQ(w.m.orb.made[0].y, 200);
    EXPECT_EQ(w.m.orb.made[1].y, 100);
    EXPECT_LE(std::abs(w.m.orb.made[0].x - 400), 40);
    EXPECT_LE(std::abs(w.m.orb.made[1].x - 400), 60);
    ASSERT_EQ(w.m.bubble.made.size(), 1u);
    EXPECT_EQ(w.m.bubble.made[0].x, 500);
}

// The fixed offsets of the shield pattern: the Magus's orbs 200 and 300 above the hero,
// Pituthax's 100 and 200, each 60 or 120 to a side; only the Magus calls a wisp's portal.
TEST(magus_attacks_positions, shield_orbs_at_fixed_offsets_by_kind) {
    for (game::enemy_kind kind : {kind_magus, kind_pituthax}) {
        SCOPED_TRACE(kind);
        caster_room w(kind);
        w.play(4, 10);
        // With the hero at y 400 the orbs are expected at 200 and 100 for the Magus, and at 300
        // and 200 for Pituthax.
        const double rise = kind == kind_magus ? 200 : 100;
        ASSERT_EQ(w.m.orb.made.size(), 2u);
        // The absolute value accepts either side of the hero; only the distance is fixed.
        EXPECT_EQ(std::abs(w.m.orb.made[0].x - 400), 60);
        EXPECT_EQ(w.m.orb.made[0].y, 400 - rise);
        EXPECT_EQ(std::abs(w.m.orb.made[1].x - 400), 120);
        EXPECT_EQ(w.m.orb.made[1].y, 400 - rise - 100);
        auto* bubble = engine::instance_find<game::effect_magic_shield>();
        ASSERT_NE(bubble, nullptr);
        // The caster and both orbs must refer to the same bubble, so the orbs are tied to this
        // shield and not merely to their caster.
        EXPECT_EQ(w.e->shield_instance.get(), bubble);
        engine::for_each<game::effect_energyball>([&](game::effect_energyball& o) {
            EXPECT_EQ(o.shield_instance.get(), bubble);
            EXPECT_EQ(o.my_parent.get(), w.e);
        });
        if (kind == kind_magus) {
            ASSERT_EQ(w.m.wisp_portal.made.size(), 1u);
            EXPECT_EQ(w.m.wisp_portal.made[0].x, 400);
            EXPECT_EQ(w.m.wisp_portal.made[0].y, 300);
        } else {
            EXPECT_TRUE(w.m.wisp_portal.made.empty());
        }
    }
}

TEST(magus_attacks_shield_up, shield_pattern_casts_a_dragon_head_and_still_waits_150) {
    caster_room w(kind_magus);
    // Only the duration is set and no bubble exists, which shows that the duration alone makes the
    // pattern choose the dragon head.
    w.e->shield_duration = 120;
    w.play(4, 10);
    EXPECT_TRUE(w.m.bubble.made.empty());
    EXPECT_TRUE(w.m.orb.made.empty());
    EXPECT_TRUE(w.m.wisp_portal.made.empty());
    ASSERT_EQ(w.m.dragonhead.made.size(), 1u);
    EXPECT_EQ(w.m.dragonhead.made[0].x, 400);
    EXPECT_EQ(w.m.dragonhead.made[0].y, 380);
    // The wait belongs to the pattern chosen, not to the spell that came out: a dragon head cast
    // by pattern 2 waits 30.
    EXPECT_EQ(w.e->steps_until_attack, 150);
    // The duration is left as it was, neither renewed to 300 nor cleared.
    EXPECT_EQ(w.e->shield_duration, 120);
}

TEST(magus_attacks_shield_up, fire_wall_raises_a_second_bubble_and_two_more_orbs) {
    caster_room w(kind_pituthax);
    w.play(4, 10);
    ASSERT_EQ(w.m.bubble.made.size(), 1u);
    w.e->shield_duration = 40;   // as the first bubble's time runs on
    // Unlike pattern 4, pattern 5 does not look for a shield already up. The collectors add up
    // over both plays, giving 1 + 1 bubbles and 2 + 2 orbs.
    w.play(5, 10);
    EXPECT_EQ(w.m.bubble.made.size(), 2u);
    // This counts the bubbles alive now, whereas the collector counts those ever made; both being
    // 2 shows that the first was not destroyed.
    EXPECT_EQ(engine::instance_number<game::effect_magic_shield>(), 2) << "the older bubble keeps running";
    EXPECT_EQ(w.m.orb.made.size(), 4u);
    // The new bubble sets the duration back to the full 300 from the 40 that remained.
    EXPECT_EQ(w.e->shield_duration, 300);
}

// The cast fires only when the position lands on the whole number: a position that steps over
// it casts nothing, and the attack still ends.
TEST(magus_attacks_exact, a_position_that_skips_the_cast_frame_casts_nothing) {
    struct skip_case {
        game::enemy_kind kind;
        int pattern;
        double from;
    };
    // Each start lies 0.1 below its pattern's cast position of 7, 10 or 5, so a larger step jumps
    // past it: with quarter steps 6.9 goes to 7.15 and never equals 7.
    for (const skip_case& c : {skip_case{kind_magus, 1, 6.9}, skip_case{kind_magus, 3, 9.9},
                               skip_case{game::kind_puppeteer, 7, 4.9}}) {
        SCOPED_TRACE(c.pattern);
        caster_room w(c.kind);
        w.start(c.pattern);
        // The entry has to run first because it puts the position at 0, which would overwrite a
        // value set earlier. `play` can't be used here, as it leaves no gap between the entry and
        // the rest.
        w.frame();   // the entry
        w.e->image_index = c.from;
        w.run([&] { w.m.collect(w); });
        EXPECT_TRUE(w.m.shadowbolt.made.empty());
        EXPECT_TRUE(w.m.lighthand.made.empty());
        EXPECT_EQ(w.e->my_state, game::enemy_idle);
    }
}

TEST(magus_attacks_roll_catch, a_caught_roll_costs_one_frame_and_the_pattern_starts_at_0) {
    for (game::enemy_kind kind : {kind_magus, kind_pituthax, game::kind_puppeteer}) {
        SCOPED_TRACE(kind);
        caster_room w(kind);
        const int idle = w.e->my_animation;
        // The hero is on the left, so facing right makes a turn visible. These casters keep their
        // facing in the catch frame, unlike the ogre, satyr and beatler, whose held catch turns
        // them at once.
        w.e->my_direction = "right";
        w.start(3, true);
        w.frame();
        EXPECT_FALSE(w.e->roll_catch);
        EXPECT_EQ(w.e->my_animation, idle) << "nothing else of the schedule ran";
        EXPECT_EQ(w.e->my_direction, "right") << "no turn to the hero";
        // The second call is the pattern's real entry, one frame later than without the catch.
        w.frame();
        EXPECT_NE(w.e->my_animation, idle);
        EXPECT_EQ(w.e->image_index, 0.25) << "entered at 0 and advanced once";
    }
}

// ---- the Puppeteer ----

struct puppeteer_room : caster_room {
    puppeteer_room() : caster_room(game::kind_puppeteer) {}
};

TEST(magus_attacks_puppeteer, pillars_start_at_the_heros_feet_and_lightning_covers_seven_fixed_points) {
    puppeteer_room w;
    // With the hero lifted off the floor, a pillar placed at the caster's floor level would fail
    // the check on the hero's feet.
    w.hero->y = 250;
    w.play(1, 5);
    ASSERT_EQ(w.m.pillar.made.size(), 1u) << "the others follow only when it strikes";
    EXPECT_EQ(w.m.pillar.made[0].x, 400);
    EXPECT_EQ(w.m.pillar.made[0].y, w.hero->bbox_bottom());
    // The hero is moved far beyond the last strike to show that the lightning ignores him: the
    // seven points run from 288 in steps of 128, ending at 288 + 6 * 128 = 1056.
    w.hero->x = 1500;
    w.play(2, 5);
    std::vector<double> xs;
    for (const auto& b : w.m.lightning.made) {
        xs.push_back(b.x);
        EXPECT_EQ(b.y, 670);
    }
    EXPECT_EQ(xs, (std::vector<double>{288, 416, 544, 672, 800, 928, 1056}));
}

TEST(magus_attacks_puppeteer, ball_leaves_beside_him_and_the_missile_from_beyond_the_hero) {
    puppeteer_room w;
    w.play(3, 5);
    ASSERT_EQ(w.m.puppetball.made.size(), 1u);
    // The ball starts 10 px ahead of him and 10 px up, from (500, 400) to (490, 390).
    EXPECT_EQ(w.m.puppetball.made[0].x, 490) << "facing the hero on his left";
    EXPECT_EQ(w.m.puppetball.made[0].y, 390);
    w.play(5, 5);
    ASSERT_EQ(w.m.imp_missile.made.size(), 1u);
    // The hero at 400 stands between them: the missile starts 300 px past him, on the side away
    // from the Puppeteer.
    EXPECT_EQ(w.m.imp_missile.made[0].x, 100);
    EXPECT_EQ(w.m.imp_missile.made[0].y, 400);
    auto* m = engine::instance_find<game::effect_imp_missile>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->clones, 1);
    EXPECT_EQ(m->my_offset, 100);
    // The missile pattern ends with his ordinary full wait, without the longer one that the
    // Magus's shield patterns set.
    EXPECT_EQ(w.e->steps_until_attack, w.e->steps_until_attack_max);
}

TEST(magus_attacks_puppeteer, shield_raised_turns_the_rest_into_pattern_5_which_casts_nothing_more) {
    puppeteer_room w;
    // Raising the shield switches `pattern` from 4 to 5 in the middle of the attack. Pattern 5
    // casts on the same frame, already used up by the shield, so the rest plays out with no
    // missile.
    w.play(4, 5);
    ASSERT_EQ(w.m.bubble.made.size(), 1u);
    ASSERT_EQ(w.m.orb.made.size(), 1u);
    EXPECT_EQ(w.m.orb.made[0].x, 500);
    EXPECT_EQ(w.m.orb.made[0].y, 300);
    EXPECT_EQ(w.e->shield_duration, 300);
    EXPECT_TRUE(w.m.imp_missile.made.empty()) << "the missile's cast frame had passed";
    EXPECT_EQ(w.e->pattern, 5);
    // Both patterns use animation 585, so the switch adds no second entry and does not restart the
    // attack.
    EXPECT_EQ(w.animations, (std::vector<int>{585}));
}

TEST(magus_attacks_puppeteer, shield_pattern_with_a_shield_up_plays_the_missile_on_the_same_animation) {
    puppeteer_room w;
    // With a duration already set the switch to pattern 5 comes early enough for its cast frame,
    // so exactly one missile is made and no second bubble.
    w.e->shield_duration = 300;
    w.play(4, 5);
    EXPECT_TRUE(w.m.bubble.made.empty());
    EXPECT_EQ(w.m.imp_missile.made.size(), 1u);
    EXPECT_EQ(w.animations, (std::vector<int>{585}));
}

TEST(magus_attacks_puppeteer, vanishing_leaves_four_portals_two_decoys_and_moves_him_along_his_floor) {
    puppeteer_room w;
    w.play(6, 5);
    EXPECT_EQ(w.animations, (std::vector<int>{1532}));
    // The four portals are one for each decoy, one for his destination and one for the place he
    // left. The checks below rely on that order: 0 and 1 for the decoys, 2 for the arrival, 3 for
    // the departure.
    ASSERT_EQ(w.m.portal.made.size(), 4u);
    ASSERT_EQ(w.m.illusion.made.size(), 2u);
    EXPECT_EQ(w.m.portal.made[3].x, 500) << "the last where he stood";
    // His x is read after the attack, so this also shows that he really moved to the third portal
    // and stayed there.
    EXPECT_EQ(w.m.portal.made[2].x, w.e->x) << "the third where he went";
    EXPECT_EQ(w.m.portal.made[0].x, w.m.illusion.made[0].x);
    EXPECT_EQ(w.m.portal.made[1].x, w.m.illusion.made[1].x);
    for (const auto& p : w.m.portal.made) {
        EXPECT_EQ(p.y, 400);
        EXPECT_GE(p.x, 352);
        EXPECT_LE(p.x, p.x == 500 ? 500 : 1056);
    }
    EXPECT_EQ(w.e->y, 400);
    // The decoys are still alive once the attack is over, and each must name him as its parent.
    engine::for_each<game::effect_illusion>([&](game::effect_illusion& d) { EXPECT_EQ(d.my_parent.get(), w.e); });
}

}  // namespace
