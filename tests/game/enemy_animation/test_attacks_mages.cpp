// The mages' close strike, their casts on the exact frame 7, the shield that hands over to the
// close strike, and the roll catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"

namespace {

using draw_test::draw_world;

// A mage of the kind at (500, 400) facing right, and the hero at x 400.
struct mage_room : draw_world {
    game::enemy* e;
    explicit mage_room(game::enemy_kind kind) {
        place_hero(400);
        e = place_foe(kind, 500);
        step();
        e->my_direction = "right";
    }
    // Plays the attack, noting each animation it shows.
    std::vector<int> play(int pattern) {
        start_attack(pattern);
        std::vector<int> shown;
        while (e->attack) {
            step();
            if (shown.empty() || shown.back() != e->my_animation) shown.push_back(e->my_animation);
        }
        return shown;
    }
};

struct mage_case {
    const char* name;
    game::enemy_kind kind;
    int strike, cast;
};
const mage_case mages[] = {{"blue", game::kind_mage_blue, 259, 595}, {"red", game::kind_mage_red, 997, 1421}};
std::string mage_name(const ::testing::TestParamInfo<mage_case>& i) { return i.param.name; }

class MageShield : public ::testing::TestWithParam<mage_case> {};

TEST_P(MageShield, ACastShieldFlowsIntoTheCloseStrikeAndNoSecondShieldIsRaised) {
    const mage_case& c = GetParam();
    mage_room w(c.kind);
    EXPECT_EQ(w.play(4), (std::vector<int>{c.cast, c.strike})) << "ended by the strike's end";
    ASSERT_EQ(engine::instance_number<game::effect_magic_shield>(), 1);
    ASSERT_EQ(engine::instance_number<game::effect_energyball>(), 1);
    auto* bubble = engine::instance_find<game::effect_magic_shield>();
    const auto* orb = engine::instance_find<game::effect_energyball>();
    EXPECT_EQ(w.e->shield_instance.id, bubble->id());
    EXPECT_EQ(w.e->shield_duration, 300);
    EXPECT_EQ(bubble->my_parent.id, w.e->id());
    EXPECT_EQ(orb->shield_instance.id, bubble->id());
    EXPECT_EQ(orb->my_parent.id, w.e->id());
    EXPECT_EQ(orb->x, 500);
    EXPECT_EQ(orb->y, 300);
    EXPECT_GT(bubble->life, 200);

    // Chosen again while the shield is up: one frame of the cast's entry, then the strike.
    w.start_attack(4);
    w.step();
    EXPECT_EQ(w.e->my_animation, c.cast);
    EXPECT_EQ(w.e->pattern, 1);
    w.step();
    EXPECT_EQ(w.e->my_animation, c.strike);
    w.run_attack();
    EXPECT_EQ(engine::instance_number<game::effect_magic_shield>(), 1);
    EXPECT_EQ(engine::instance_number<game::effect_energyball>(), 1);
}

INSTANTIATE_TEST_SUITE_P(mages, MageShield, ::testing::ValuesIn(mages), mage_name);

// Nothing counts the red mage's shield down: only the bubble's own end clears it.
TEST(MageShield, TheRedMagesShieldEndsOnlyByItsBubble) {
    mage_room w(game::kind_mage_red);
    w.play(4);
    ASSERT_TRUE(engine::instance_exists<game::effect_magic_shield>());
    for (int frames = 0; frames < 400 && engine::instance_exists<game::effect_magic_shield>(); ++frames) {
        EXPECT_EQ(w.e->shield_duration, 300);
        EXPECT_TRUE(w.e->can_block);
        w.step();
    }
    EXPECT_FALSE(engine::instance_exists<game::effect_magic_shield>()) << "the bubble outlived its life";
    EXPECT_EQ(w.e->shield_duration, 0);
    w.step();
    EXPECT_FALSE(w.e->can_block);
}

struct cast_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;
    const char* made;   // the class the cast makes
    int illusion;
};

class MageCast : public ::testing::TestWithParam<cast_case> {};

TEST_P(MageCast, CastsOnceOnFrameSevenAtItsPlace) {
    const cast_case& c = GetParam();
    mage_room w(c.kind);
    w.start_attack(c.pattern);
    // Each cast seen as it is made: the burst is gone before the attack ends, and a pillar
    // raises its followers later on its own.
    std::set<std::int64_t> made;
    std::size_t on_the_cast_frame = 0;
    while (w.e->attack) {
        w.step();
        engine::for_each<engine::instance>([&](engine::instance& i) {
            if (i.get_class().name != c.made || !made.insert(i.id()).second) return;
            const auto* spell = dynamic_cast<const game::spell_effect*>(&i);
            if (!spell) {   // the illusion's burst on the mage
                EXPECT_EQ(i.x, 500);
                EXPECT_EQ(i.y, 400);
                return;
            }
            EXPECT_LE(std::abs(i.x - w.hero->x), 20) << "at the hero, the slash within 20 px";
            EXPECT_EQ(spell->my_parent.id, w.e->id());
            EXPECT_EQ(spell->my_damage, 1);
        });
        if (on_the_cast_frame == 0) on_the_cast_frame = made.size();
    }
    EXPECT_EQ(w.e->illusion_duration, c.illusion);
    ASSERT_NE(engine::class_registry::get().find(c.made), nullptr) << c.made;
    EXPECT_EQ(on_the_cast_frame, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    mages, MageCast,
    ::testing::Values(cast_case{"blue_pillars", game::kind_mage_blue, 2, "effect_energy_small_vertical", 0},
                      cast_case{"blue_illusion", game::kind_mage_blue, 3, "effect_explosion", 250},
                      cast_case{"red_dragonhead", game::kind_mage_red, 2, "effect_dragonhead", 0},
                      cast_case{"red_fireslash", game::kind_mage_red, 3, "effect_fireslash", 0}),
    [](const ::testing::TestParamInfo<cast_case>& i) { return std::string(i.param.name); });

class MageRollCatch : public ::testing::TestWithParam<mage_case> {};

TEST_P(MageRollCatch, AnIdleMageStrikesFromFrameZeroAndOneStillOnItsStrikeResumesAtFive) {
    const mage_case& c = GetParam();
    mage_room w(c.kind);
    w.start_attack(3, 0, true);
    w.step();
    EXPECT_EQ(w.e->pattern, 1);
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_NE(w.e->my_animation, c.strike);
    w.step();
    EXPECT_EQ(w.e->my_animation, c.strike);
    EXPECT_EQ(w.e->image_index, 0.25);
    w.run_attack();

    // Begun again at once, its animation still the strike's.
    w.start_attack(2, 0, true);
    w.step();
    w.step();
    EXPECT_EQ(w.e->image_index, 5.5);
}

INSTANTIATE_TEST_SUITE_P(mages, MageRollCatch, ::testing::ValuesIn(mages), mage_name);

}  // namespace
