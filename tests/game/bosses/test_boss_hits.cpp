// The hero's sword on the first three bosses: the divisor across the New Game+ cycles, the
// crown and the sneak rule of Gurmathen's full rules, the spread of aggression, poise and
// stagger. The world is paused, so the hero stands still; the handler ignores the pause.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/audio.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/player/effects.hpp"
#include "boss_fixture.hpp"

namespace {

using boss_test::boss_world;
using game::global;

struct hit_world : boss_world {
    // Runs after the constructor of `boss_world`, so the pause holds before any boss is made.
    hit_world() { global.game_paused = true; }
    template <class B>
    B* ready(double x = 800) {
        B* b = boss<B>(x);
        // An aware boss keeps the sneak rule out of the numbers, and a poise of 10 keeps one blow
        // from staggering him. Tests about either rule overwrite these values afterwards.
        b->aware = true;
        b->poise = 10;
        return b;
    }
};

bool hit_sound_playing() {
    // The test does not fix which of the three sounds a blow plays, so any one of them counts as
    // heard.
    for (const char* s : {"hit_0", "hit_1", "hit_2"})
        if (engine::audio_is_playing(engine::sounds().find(s))) return true;
    return false;
}

struct divisor_case {
    const char* name;
    friend void PrintTo(const divisor_case& c, std::ostream* os) { *os << c.name; }
    std::function<game::boss_frame*(hit_world&)> make;
    int cycle;
    bool crown;
    double damage;
    double lost;
};

struct boss_divisors : ::testing::TestWithParam<divisor_case> {};

TEST_P(boss_divisors, divide_the_blow_by_cycle) {
    const divisor_case& c = GetParam();
    hit_world w;
    global.ng_cycle = c.cycle;
    global.have_crown = c.crown;
    game::boss_frame* b = c.make(w);
    // The loss is measured against the health the boss was created with, so the cases do not
    // depend on that value. The tolerance in the check below is for results such as 4/3, which a
    // double cannot hold exactly.
    const double before = b->my_health;
    w.blow(*b, c.damage);
    w.step();
    EXPECT_NEAR(before - b->my_health, c.lost, 1e-9);
}

// The stated return type turns three different boss types into one pointer type, which lets the
// divisor table and the sneak table share these makers.
auto gurmathen = [](hit_world& w) -> game::boss_frame* { return w.ready<game::gurmathen>(); };
auto durz = [](hit_world& w) -> game::boss_frame* { return w.ready<game::durz>(); };
auto reaper = [](hit_world& w) -> game::boss_frame* { return w.ready<game::reaper>(); };

// Durz divides a blow of 4 by 2, 2 and 3 over the first three cycles, and the reaper by 4, 4 and
// 6, so cycle 2 is no harder than cycle 1 for either. Gurmathen divides by 1 and then 2; with the
// crown a blow of 3 costs him 9 and then 6.
INSTANTIATE_TEST_SUITE_P(
    cases, boss_divisors,
    ::testing::Values(divisor_case{"gurmathen_cycle_1", gurmathen, 1, false, 3, 3},
                      divisor_case{"gurmathen_cycle_1_crown", gurmathen, 1, true, 3, 9},
                      divisor_case{"gurmathen_cycle_2", gurmathen, 2, false, 3, 1.5},
                      divisor_case{"gurmathen_cycle_2_crown", gurmathen, 2, true, 3, 6},
                      divisor_case{"durz_cycle_1", durz, 1, false, 4, 2},
                      divisor_case{"durz_cycle_2", durz, 2, false, 4, 2},
                      divisor_case{"durz_cycle_3", durz, 3, false, 4, 4.0 / 3},
                      divisor_case{"durz_ignores_the_crown", durz, 1, true, 4, 2},
                      divisor_case{"reaper_cycle_1", reaper, 1, false, 4, 1},
                      divisor_case{"reaper_cycle_2", reaper, 2, false, 4, 1},
                      divisor_case{"reaper_cycle_3", reaper, 3, false, 4, 2.0 / 3}),
    [](const ::testing::TestParamInfo<divisor_case>& i) { return std::string(i.param.name); });

TEST(boss_hits, per_hit_rows_lose_one_whatever_the_blow) {
    const game::boss_row& ninja = game::boss_row_of(game::boss_ninja);
    // With 1 as the first number the ninja's row still divides: 5 and 6 both come to 2. With 2
    // there a blow of 50 costs exactly 1. The mirror's row costs 1 already at 1, as the last line
    // shows.
    EXPECT_DOUBLE_EQ(game::boss_sword_damage(ninja, 1, 1, 5), 2);
    EXPECT_DOUBLE_EQ(game::boss_sword_damage(ninja, 1, 2, 6), 2);
    EXPECT_DOUBLE_EQ(game::boss_sword_damage(ninja, 2, 1, 50), 1);
    EXPECT_DOUBLE_EQ(game::boss_sword_damage(game::boss_row_of(game::boss_mirror), 1, 3, 50), 1);
}

// The sneak rule is Gurmathen's alone; it holds even when the blow itself is refused.
struct sneak_case {
    const char* name;
    friend void PrintTo(const sneak_case& c, std::ostream* os) { *os << c.name; }
    std::function<game::boss_frame*(hit_world&)> make;
    int iframes;
    double lost;
    bool aware_after;
    bool sound;
};

struct boss_sneak : ::testing::TestWithParam<sneak_case> {};

TEST_P(boss_sneak, unaware_gurmathen_pays_ten_and_wakes) {
    const sneak_case& c = GetParam();
    hit_world w;
    game::boss_frame* b = c.make(w);
    // Takes back the awareness that `ready` gave him, as the sneak rule applies to an unaware
    // boss.
    b->aware = false;
    b->iframes = c.iframes;
    const double before = b->my_health;
    w.blow(*b, 3);
    w.step();
    EXPECT_DOUBLE_EQ(before - b->my_health, c.lost);
    EXPECT_EQ(b->aware, c.aware_after);
    EXPECT_EQ(hit_sound_playing(), c.sound);
}

// Gurmathen loses 3 for the blow and 10 for the surprise. With invulnerable frames left the 3 and
// the sound fall away, but the 10 and the waking stay. Durz loses 3/2 and the reaper 3/4, and both
// remain unaware.
INSTANTIATE_TEST_SUITE_P(cases, boss_sneak,
                         ::testing::Values(sneak_case{"gurmathen", gurmathen, 0, 13, true, true},
                                           sneak_case{"gurmathen_refused_blow", gurmathen, 5, 10, true, false},
                                           sneak_case{"durz", durz, 0, 1.5, false, true},
                                           sneak_case{"reaper", reaper, 0, 0.75, false, true}),
                         [](const ::testing::TestParamInfo<sneak_case>& i) { return std::string(i.param.name); });

TEST(boss_hits, only_the_full_rules_turn_every_foe_hostile) {
    hit_world w;
    foe_test::test_foe* bystander = w.foe(game::kind_cultist_green, 1500);
    // Made peaceful so that a change shows. Durz is struck first, because Gurmathen's blow turns
    // the bystander hostile and would hide whether Durz's had done so.
    bystander->aggressive = false;
    game::durz* d = w.ready<game::durz>();
    w.blow(*d, 2);
    w.step();
    EXPECT_FALSE(bystander->aggressive);
    game::gurmathen* g = w.ready<game::gurmathen>(2500);
    g->aggressive = false;
    w.blow(*g, 2);
    w.step();
    EXPECT_TRUE(bystander->aggressive);
    EXPECT_TRUE(g->aggressive);
    EXPECT_EQ(engine::instance_number<game::effect_hit_white>(), 1) << "Gurmathen's spark is bone white";
    EXPECT_EQ(engine::instance_number<game::effect_hit_red>(), 1) << "Durz-Gak's is red";
}

TEST(boss_hits, poise_then_stagger_and_plunge_staggers_at_once) {
    hit_world w;
    game::durz* d = w.ready<game::durz>();
    d->poise = 2;
    engine::handle<game::hitbox_sword_1> first = w.blow(*d, 2);
    w.step();
    EXPECT_EQ(d->poise, 1);
    EXPECT_FALSE(d->hit);
    EXPECT_FALSE(first) << "a blow that does not stagger damages once";
    // Poise falls by one a blow: 2 to 1 leaves him standing, 1 to 0 staggers him. The hitbox of
    // the staggering blow stays alive, which is why the extra step below checks the health again:
    // 100 less two blows of 2/2 is 98.
    engine::handle<game::hitbox_sword_1> second = w.blow(*d, 2);
    w.step();
    EXPECT_EQ(d->poise, 0);
    EXPECT_TRUE(d->hit);
    EXPECT_DOUBLE_EQ(d->knockback, 2) << "pushed away from a blow on its left";
    EXPECT_TRUE(second);
    EXPECT_EQ(global.hit_pause, 9);
    w.step();
    EXPECT_DOUBLE_EQ(d->my_health, 98) << "the staying hitbox cannot damage a staggered boss again";

    game::reaper* r = w.ready<game::reaper>(2000);
    // A plunge does not wait for the poise to run out: the reaper is staggered with 9 of his 10
    // left and gets 80 invulnerable frames.
    w.p->my_state = game::player_plunge;
    w.blow(*r, 4);
    w.step();
    EXPECT_TRUE(r->hit);
    EXPECT_EQ(r->poise, 9);
    EXPECT_EQ(r->iframes, 80);
}

TEST(boss_hits, parried_boss_takes_the_bonus_and_a_killing_blow_shakes) {
    hit_world w;
    global.player_level = 2;
    game::durz* d = w.ready<game::durz>();
    d->parried = true;
    d->my_health = 30;
    w.blow(*d, 4);
    w.step();
    // The parry adds 10 plus the hero's level of 2, which is the 12; the blow of 4 halved by
    // Durz's divisor is the other 2.
    EXPECT_DOUBLE_EQ(d->my_health, 30 - 12 - 2);
    EXPECT_DOUBLE_EQ(global.cam_shake_life, 7 + 3);
    d->parried = false;
    d->my_health = 2;
    // Cleared so that the second reading shows the shake of the killing blow alone. That blow
    // takes 4/2 from a health of 2 and lands on exactly 0.
    global.cam_shake_life = 0;
    w.blow(*d, 4);
    w.step();
    EXPECT_DOUBLE_EQ(d->my_health, 0);
    EXPECT_DOUBLE_EQ(global.cam_shake_life, 3 + 2);
}

}  // namespace
