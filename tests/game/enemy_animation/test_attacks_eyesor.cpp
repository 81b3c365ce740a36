// The eyesor's, foogler's and slug's attacks: the eyesor's poise after its attacks and its
// roll catch, the foogler's spike only over ground (but for its roll catch) and its chain,
// and the slug's vomit through the hero's guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"
#include "sweep_fixture.hpp"

namespace {

using sweep_test::attack_room;

// Runs whole attacks of three enemies in an attack_room and checks the state, effects and damage
// they leave. A test sets the fields it needs on the room's enemy or hero, calls start_attack with
// a pattern, a combo step and a roll catch flag, and then either lets run_attack finish or calls
// step where single frames matter. Effects are counted by walking the live instances afterwards,
// which works because the spell and the spikes outlast the attack. The case structs feed the
// parameterised tests and supply their names.
struct eyesor_case {
    std::string name;
    int pattern;
    bool roll_catch;
};
void PrintTo(const eyesor_case& c, std::ostream* os) { *os << c.name; }

class EyesorEnd : public ::testing::TestWithParam<eyesor_case> {};

TEST_P(EyesorEnd, LeavesItsPoiseAtTen) {
    const eyesor_case& c = GetParam();
    attack_room r(game::kind_eyesor);
    ASSERT_EQ(r.e->poise_max, 50);
    // Starting at 3 with a maximum of 50 makes the final 10 telling: it can be neither the old
    // value left alone nor a full refill.
    r.e->poise = 3;
    r.start_attack(c.pattern, 0, c.roll_catch);
    r.run_attack();
    ASSERT_FALSE(r.e->attack);
    EXPECT_EQ(r.e->my_state, game::enemy_idle);
    EXPECT_EQ(r.e->poise, 10);
}

INSTANTIATE_TEST_SUITE_P(eyesor, EyesorEnd,
                         ::testing::Values(eyesor_case{"strike", 1, false}, eyesor_case{"spell", 2, false},
                                           eyesor_case{"roll_catch_from_the_spell", 2, true}),
                         [](const ::testing::TestParamInfo<eyesor_case>& i) { return i.param.name; });

TEST(Eyesor, RollCatchTurnsAndForcesTheStrikeWhichEntersOnTheNextCall) {
    attack_room r(game::kind_eyesor);
    // Noted before the attack starts, to show that the call which handles the catch turns the
    // eyesor and switches the pattern but leaves the animation alone.
    const int idle = r.e->my_animation;
    r.start_attack(2, 0, true);
    r.step();
    EXPECT_EQ(r.e->my_direction, "left");
    EXPECT_EQ(r.e->pattern, 1);
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->my_animation, idle);
    r.step();
    EXPECT_EQ(r.e->my_animation, 1206);
    // Exact comparison is sound here, as quarter steps have exact binary values. Entering at 0 and
    // advancing once in the same call gives 0.25.
    EXPECT_EQ(r.e->image_index, 0.25) << "the strike's own start frame, then one advance";
}

TEST(Eyesor, SpellRisesAtTheHerosFeetCarryingTheEyesor) {
    attack_room r(game::kind_eyesor);
    r.start_attack(2);
    r.run_attack();
    int spells = 0;
    engine::for_each<game::effect_eyesor_spell>([&](game::effect_eyesor_spell& s) {
        ++spells;
        EXPECT_EQ(s.x, r.hero->x);
        EXPECT_GE(s.y, r.hero->bbox().bottom) << "at the bottom of his box, or 1 px below over no ground";
        EXPECT_LE(s.y, r.hero->bbox().bottom + 1);
        EXPECT_EQ(s.my_parent.id, r.e->id());
        EXPECT_EQ(s.my_damage, 1);
    });
    // The checks inside the loop pass unnoticed when there is no spell, so this count is what
    // proves that one was made.
    EXPECT_EQ(spells, 1) << "only on the exact 7";
}

// What an attack does to a guarding hero: the health it takes, whether it paralyses, and whether
// the guard registers as a parry.
struct vomit_case {
    std::string name;
    int pattern;
    double health_lost;
    bool paralysed, guarded;
};
void PrintTo(const vomit_case& c, std::ostream* os) { *os << c.name; }

class SlugAgainstGuard : public ::testing::TestWithParam<vomit_case> {};

TEST_P(SlugAgainstGuard, VomitHitsThroughItTheStrikeIsGuarded) {
    const vomit_case& c = GetParam();
    attack_room r(game::kind_slug);
    r.hero->my_health = 5;
    r.start_attack(c.pattern);
    for (int k = 0; k < 60 && r.e->attack; ++k) {
        // The guard is put back to its first frame before each step, so it can neither run out nor
        // be replaced by a hit reaction before the blow lands.
        r.hero->my_state = game::player_guard;
        r.hero->image_index = 0;
        r.step();
    }
    // From 5 health the vomit leaves 4 and paralyses without a parry; the strike leaves 5 and sets
    // parry.
    EXPECT_EQ(r.hero->my_health, 5 - c.health_lost);
    EXPECT_EQ(r.hero->status_steps_paralyzed > 0, c.paralysed);
    EXPECT_EQ(r.hero->parry, c.guarded);
}

INSTANTIATE_TEST_SUITE_P(slug, SlugAgainstGuard,
                         ::testing::Values(vomit_case{"vomit", 2, 1, true, false},
                                           vomit_case{"strike", 1, 0, false, true}),
                         [](const ::testing::TestParamInfo<vomit_case>& i) { return i.param.name; });

// Spikes the foogler raised: each lives past the attack's end.
int spikes_raised() {
    int n = 0;
    engine::for_each<game::effect_fooglerspike>([&](game::effect_fooglerspike&) { ++n; });
    return n;
}

// The field raised is the expected result; the fields before it describe the attack and the floor
// under it.
struct spike_case {
    std::string name;
    int pattern;
    bool roll_catch, over_ground, raised;
};
void PrintTo(const spike_case& c, std::ostream* os) { *os << c.name; }

class FooglerSpike : public ::testing::TestWithParam<spike_case> {};

TEST_P(FooglerSpike, RisesOnlyOverGroundButForTheRollCatch) {
    const spike_case& c = GetParam();
    attack_room r(game::kind_foogler);
    if (!c.over_ground) {
        // The floor ends 20 px left of the foogler: its mask 50 px ahead (left) and 1 px
        // down meets nothing.
        engine::for_each<game::wall>([](game::wall& w) { w.x = attack_room::foe_x - 20; });
    }
    r.start_attack(c.pattern, 0, c.roll_catch);
    r.run_attack();
    ASSERT_FALSE(r.e->attack);
    EXPECT_EQ(spikes_raised(), c.raised ? 1 : 0) << "one spike, however many calls its window holds";
    // When no spike is expected this loop has nothing to visit, so the drop cases rest on the
    // count above. A raised spike stands 50 px to the left, level with the bottom of the foogler's
    // box.
    engine::for_each<game::effect_fooglerspike>([&](game::effect_fooglerspike& s) {
        EXPECT_EQ(s.x, r.e->x - 50);
        EXPECT_EQ(s.y, r.e->bbox_bottom());
    });
}

// The chain is tried over a drop too because its second stage is the spike strike, which must obey
// the same ground check. With the catch set, a spike rises over the same drop.
INSTANTIATE_TEST_SUITE_P(
    foogler, FooglerSpike,
    ::testing::Values(spike_case{"strike_over_ground", 2, false, true, true},
                      spike_case{"strike_over_a_drop", 2, false, false, false},
                      spike_case{"chain_over_a_drop", 3, false, false, false},
                      spike_case{"roll_catch_over_a_drop", 1, true, false, true}),
    [](const ::testing::TestParamInfo<spike_case>& i) { return i.param.name; });

TEST(Foogler, ChainPlaysTheDoubleStrikeThenTheSpikeStrikeFromFrameZero) {
    attack_room r(game::kind_foogler);
    r.start_attack(3);
    std::vector<int> shown;
    while (r.e->attack) {
        // Comparing the animation across each call records changes only, so the idle shown before
        // the attack never enters the list.
        const int before = r.e->my_animation;
        r.step();
        if (r.e->my_animation != before) {
            shown.push_back(r.e->my_animation);
            // The change of stage and the first advance share one call: the position is set to 0
            // and then moved on, so 0.25 is the first value seen from outside. By the end of the
            // attack combo_step is back at 0.
            if (r.e->my_animation == 238) {
                EXPECT_EQ(r.e->combo_step, 1);
                EXPECT_EQ(r.e->image_index, 0.25) << "entered at 0 in the call the double strike passed 13";
            }
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{621, 238}));
    EXPECT_EQ(r.e->combo_step, 0);
}

}  // namespace
