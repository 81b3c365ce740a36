// The hero blocks a spell that lays a fresh blow on every frame it lasts as one blow: against
// the casters themselves, each spell gives one block sound and one spark, not one a frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "attack_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"

namespace {

using attack_test::attack_world;

struct caster_case {
    const char* name;
    game::enemy_kind kind;
    int pattern;   // the one that casts the red slaughter on the hero
};

class SpellBlocks : public ::testing::TestWithParam<caster_case> {};

TEST_P(SpellBlocks, OneCastIsOneBlockSoundAndOneSpark) {
    const caster_case& c = GetParam();
    attack_world w(c.kind);
    w.start(c.pattern);
    const engine::sound_id block = engine::sounds().find("block");
    std::set<std::int64_t> voices, sparks;
    bool cast = false;
    for (int f = 0; f < 150; ++f) {
        w.frame();
        cast |= engine::instance_number<game::effect_red_slaughter>() > 0;
        for (const engine::voice& v : engine::audio().voices())
            if (v.sound == block) voices.insert(v.id);
        engine::for_each<game::effect_parry>([&](game::effect_parry& e) { sparks.insert(e.id()); });
    }
    ASSERT_TRUE(cast);
    EXPECT_EQ(voices.size(), 1u);
    EXPECT_EQ(sparks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(casters, SpellBlocks,
                         ::testing::Values(caster_case{"soul_reaper", game::kind_reaper, 3},
                                           caster_case{"necromancer", game::kind_necro, 1},
                                           caster_case{"tanasvos", game::kind_tanasvos, 1}),
                         [](const ::testing::TestParamInfo<caster_case>& i) { return std::string(i.param.name); });

}  // namespace
