// What dying foes pay: the experience giver's single credit and rank rise, the mana orb's
// drift, homing and collection, the mote and its ray, and what the death step drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/enemies/drops.hpp"
#include "foe_fixture.hpp"

namespace {

using game::global;

// Keeps a drop on the hero, so it touches him on every frame; the frame it went on, or 0.
template <class T>
int frames_until_gone_on_hero(foe_test::foe_world& w, engine::handle<T> drop, int limit) {
    // The drop is put back on the hero before every step, so its own movement cannot carry it off
    // him between frames. The handle turns false once the drop is destroyed, which is why it is
    // tested straight after the step and before the next write through it.
    for (int frame = 1; frame <= limit; ++frame) {
        drop->x = w.p->x;
        drop->y = w.p->y;
        w.step();
        if (!drop) return frame;
    }
    // Frames are counted from 1, so 0 cannot be mistaken for a real frame.
    return 0;
}

struct award_case {
    const char* name;
    int level;
    double bank, award;
    int level_after;
    double bank_after;
    friend void PrintTo(const award_case& c, std::ostream* os) { *os << c.name; }
};

struct xp_awards : ::testing::TestWithParam<award_case> {};

// The award is set after the giver is made, so the credit has to come from its step and not from
// its creation. The first step pays, three more must leave the bank alone, and the fifth removes
// the giver.
TEST_P(xp_awards, credit_once_and_rise_one_rank_at_most) {
    const award_case& c = GetParam();
    foe_test::foe_world w;
    global.player_level = c.level;
    global.xp_bank = c.bank;
    global.xp_claimed = 0;
    auto* g = w.make<game::xp_giver>(0, 0);
    g->xp_to_give = c.award;
    engine::handle<game::xp_giver> giver = g;
    w.step();
    EXPECT_EQ(global.player_level, c.level_after);
    EXPECT_DOUBLE_EQ(global.xp_bank, c.bank_after);
    // The claimed total takes the whole award even where the bank is clamped: 99000 + 5000 leaves
    // 99999 in the bank, yet 5000 is claimed.
    EXPECT_DOUBLE_EQ(global.xp_claimed, c.award);
    EXPECT_EQ(global.current_announcement, c.level_after > c.level ? game::rank_up_banner : 0);
    w.step(3);
    EXPECT_TRUE(giver);
    EXPECT_DOUBLE_EQ(global.xp_bank, c.bank_after);
    w.step();
    EXPECT_FALSE(giver);
}

// A threshold counts as reached when the bank equals it: 900 + 100 = 1000 gives rank 1. One award
// lifts the rank once at most, so 6000 from nothing stops at rank 1, and the next award of 1
// completes the climb to rank 2 at 6001. At rank 5 the bank stays at 99999.
INSTANTIATE_TEST_SUITE_P(
    cases, xp_awards,
    ::testing::Values(award_case{"below_threshold", 0, 100, 500, 0, 600},
                      award_case{"reaches_first_rank", 0, 900, 100, 1, 1000},
                      award_case{"two_thresholds_give_one_rank", 0, 0, 6000, 1, 6000},
                      award_case{"late_rank_after_a_double_jump", 1, 6000, 1, 2, 6001},
                      award_case{"clamped_and_last_rank", 4, 99000, 5000, 5, 99999},
                      award_case{"last_rank_only_counts", 5, 99999, 10, 5, 99999}),
    [](const ::testing::TestParamInfo<award_case>& i) { return std::string(i.param.name); });

// Ten paused steps neither pay nor age the giver. Its five frames start with the first unpaused
// one, so it is alive after four and gone after the fifth.
TEST(xp_giver_pause, credits_on_its_first_unpaused_frame_and_lasts_five_of_them) {
    foe_test::foe_world w;
    global.game_paused = true;
    auto* g = w.make<game::xp_giver>(0, 0);
    g->xp_to_give = 50;
    engine::handle<game::xp_giver> giver = g;
    w.step(10);
    EXPECT_DOUBLE_EQ(global.xp_bank, 0);
    EXPECT_TRUE(giver);
    global.game_paused = false;
    w.step(4);
    EXPECT_DOUBLE_EQ(global.xp_bank, 50);
    EXPECT_TRUE(giver);
    w.step();
    EXPECT_FALSE(giver);
}

// The orb touches the hero from the start, so the 61 measures its wait before it can be collected,
// not any travel. Mana is held both in the global state and on the hero, and the two must rise
// together from 20 to 25.
TEST(mana_orb, collected_from_its_sixty_first_frame_for_five_mana_and_a_sound) {
    foe_test::foe_world w;
    global.player_mana = 20;
    w.p->my_mana = 20;
    engine::handle<game::manadrop> orb = w.make<game::manadrop>(w.p->x, w.p->y, "Instances_Effects");
    EXPECT_DOUBLE_EQ(orb->image_alpha, 0);
    EXPECT_EQ(frames_until_gone_on_hero(w, orb, 100), 61);
    EXPECT_DOUBLE_EQ(global.player_mana, 25);
    EXPECT_DOUBLE_EQ(w.p->my_mana, 25);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find(game::snd_mana)));
}

// The orb starts about 632 px away, too far to be collected during the test, so a raw pointer to
// it stays valid. After the 61 drifting frames it must come more than 100 px nearer within 30.
TEST(mana_orb, drifts_slowing_then_homes_even_while_paused) {
    foe_test::foe_world w;
    global.game_paused = true;
    auto* orb = w.make<game::manadrop>(w.p->x + 600, w.p->y - 200, "Instances_Effects");
    w.step(61);
    EXPECT_TRUE(orb->seeking);
    EXPECT_DOUBLE_EQ(orb->speed, 0.39);
    const double before = std::hypot(orb->x - w.p->x, orb->y - w.p->y);
    w.step(30);
    EXPECT_LT(std::hypot(orb->x - w.p->x, orb->y - w.p->y), before - 100);
}

// An orb made at full mana removes itself during creation, so the handle is already false without
// a step.
TEST(mana_orb, not_made_at_full_mana) {
    foe_test::foe_world w;
    global.player_mana = 100;
    engine::handle<game::manadrop> orb = w.make<game::manadrop>(500, 500, "Instances_Effects");
    EXPECT_FALSE(orb);
}

TEST(xp_mote, vanishes_on_the_hero_once_seeking) {
    foe_test::foe_world w;
    engine::handle<game::xp_mote> mote = w.make<game::xp_mote>(w.p->x, w.p->y, "Instances_Effects");
    EXPECT_DOUBLE_EQ(mote->image_speed, 0);
    EXPECT_EQ(frames_until_gone_on_hero(w, mote, 50), 21);
    EXPECT_DOUBLE_EQ(global.xp_bank, 0);   // motes give nothing
}

// The alpha is read only while the ray lives, and the frame that removes it is still counted in
// the 42. The limit of 100 ends the loop if the ray stays.
TEST(light_ray, fades_in_to_a_fifth_then_out_and_goes) {
    foe_test::foe_world w;
    engine::handle<game::ray> r = w.make<game::ray>(w.p->x + 300, w.p->y, "Instances_Effects");
    double peak = 0;
    int frames = 0;
    while (r && frames < 100) {
        w.step();
        ++frames;
        if (r) peak = std::max(peak, r->image_alpha);
    }
    EXPECT_DOUBLE_EQ(peak, 0.2);
    EXPECT_EQ(frames, 42);
}

struct death_case {
    const char* name;
    bool xp_system;
    double mana;
    int givers, orbs;
    friend void PrintTo(const death_case& c, std::ostream* os) { *os << c.name; }
};

struct death_drops : ::testing::TestWithParam<death_case> {};

// The drop function is called directly, so the foe need not die and the drops are counted before
// any of them has taken a step.
TEST_P(death_drops, giver_with_the_system_and_orbs_below_full_mana) {
    const death_case& c = GetParam();
    foe_test::foe_world w;
    global.xp_system = c.xp_system;
    auto* f = w.foe(game::kind_cultist_green);   // xp 20, 2 orbs
    f->xp = 20;
    global.player_mana = c.mana;
    game::enemy_drop_rewards(*f);
    EXPECT_EQ(engine::instance_number<game::xp_giver>(), c.givers);
    EXPECT_EQ(engine::instance_number<game::manadrop>(), c.orbs);
    if (auto* g = engine::instance_find<game::xp_giver>()) {
        EXPECT_DOUBLE_EQ(g->xp_to_give, 20);
        EXPECT_EQ(g->layer, f->layer);
    }
}

// Each orb is worth 5 mana, so at 95 the two together pass 100. Both are still made, because the
// test for full mana looks at the mana held at that moment and not at what the orbs will add.
INSTANTIATE_TEST_SUITE_P(cases, death_drops,
                         ::testing::Values(death_case{"xp_on", true, 0, 1, 2},
                                           death_case{"xp_off_orbs_but_no_giver", false, 0, 0, 2},
                                           death_case{"mana_95_all_orbs", true, 95, 1, 2},
                                           death_case{"mana_full_no_orbs", true, 100, 1, 0}),
                         [](const ::testing::TestParamInfo<death_case>& i) { return std::string(i.param.name); });

}  // namespace
