// Creating an enemy from its kind: the experience-system choice, the New Game+ adjustment, the
// per-instance draws and a sample of the kinds table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/game_state/game_state.hpp"
#include "support/world.hpp"

namespace {

using game::enemy_kind;

// An enemy object as the roster builds one: the kind first, then `enemy_create`, then the
// object's own override (here a story foe's health, as the big bad wolf sets it).
class create_test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(create_test_foe, game::enemy)
    static inline enemy_kind next_kind = game::kind_skeleton;
    // Creation runs inside `make`, before a test has a pointer to the foe, so the kind and the
    // health override reach it through these statics. They keep their values from one foe to the
    // next; 0 means no override.
    static inline double override_health = 0;
    void on_create() override {
        // `enemy_create` reads the kind from `my_index`, so this has to be set before the call.
        my_index = next_kind;
        game::enemy_create(*this);
        // Set any earlier, this health would be overwritten by the one `enemy_create` gives.
        if (override_health > 0) my_health = override_health;
    }
};

// The global state is reset both before and after each test, so a New Game+ cycle or an
// experience-system choice cannot leak into the next one. The world member is already built when
// the constructor body runs, and the room is entered only after the reset.
struct enemy_creation : ::testing::Test {
    enemy_creation() {
        game::global = game::game_state{};
        create_test_foe::override_health = 0;
        w.enter(w.room());
    }
    ~enemy_creation() override { game::global = game::game_state{}; }
    // Set `ng_cycle`, `xp_system` or the override before calling this, since the foe takes them up
    // while it is being made.
    create_test_foe* make(enemy_kind k, double x = 100, double y = 200) {
        create_test_foe::next_kind = k;
        return w.make<create_test_foe>(x, y);
    }
    test::world w;
};

struct cycle_case {
    const char* name;
    enemy_kind kind;
    int cycle;
    double health, health_max;
    int delay_max;
    double damage_reduction;
};

struct new_game_plus : enemy_creation, ::testing::WithParamInterface<cycle_case> {};

// The cycle is set before the foe is made because the adjustment is part of creation.
TEST_P(new_game_plus, adjusts_health_delay_and_boss_reduction) {
    const cycle_case& c = GetParam();
    game::global.ng_cycle = c.cycle;
    const auto* e = make(c.kind);
    EXPECT_DOUBLE_EQ(e->my_health, c.health);
    EXPECT_DOUBLE_EQ(e->my_health_max, c.health_max);
    EXPECT_EQ(e->steps_until_attack_max, c.delay_max);
    EXPECT_DOUBLE_EQ(e->damage_reduction, c.damage_reduction);
    EXPECT_EQ(e->debug_timer, 200);
}

// The two skeleton rows show the size of the change: cycle 2 adds 2 x 2 to the health, 5 to 9, and
// takes 4 off the attack delay, 30 to 26. Some kinds keep their health and only attack sooner. The
// delay has no floor at zero: the eyesor ends at -1 in cycle 8, so code that counts it down must
// cope with a negative start. The two bosses here also show a damage reduction above 1.
INSTANTIATE_TEST_SUITE_P(
    cycles, new_game_plus,
    ::testing::Values(cycle_case{"skeleton_first_playthrough", game::kind_skeleton, 1, 5, 5, 30, 1},
                      cycle_case{"skeleton_cycle_2", game::kind_skeleton, 2, 9, 9, 26, 1},
                      cycle_case{"crossbowman_cycle_3_keeps_health", game::kind_crossbow_blue, 3, 1, 1, 94, 1},
                      cycle_case{"air_wisp_cycle_2_keeps_health", game::kind_wisp_air, 2, 1, 1, 96, 1},
                      cycle_case{"gurmathen_cycle_3", game::kind_gurmathen, 3, 100, 100, 40, 2.5},
                      cycle_case{"mirror_cycle_2", game::kind_mirror, 2, 3, 3, 5, 6},
                      cycle_case{"eyesor_cycle_8_delay_below_zero", game::kind_eyesor, 8, 26, 26, -1, 1}),
    [](const ::testing::TestParamInfo<cycle_case>& i) { return std::string(i.param.name); });

TEST_F(enemy_creation, experience_system_choice_is_made_at_creation_only) {
    auto* early = make(game::kind_ogre);
    EXPECT_DOUBLE_EQ(early->my_health, 10);
    EXPECT_EQ(early->parry_health_max, 5);
    EXPECT_EQ(early->parry_health, 5);
    game::global.xp_system = true;
    // The step gives the first ogre a chance to pick up the new setting. It must keep 10 health
    // and a parry meter of 5, while an ogre made afterwards gets 20 and 6.
    w.step();
    EXPECT_DOUBLE_EQ(early->my_health, 10);
    EXPECT_EQ(early->parry_health_max, 5);
    auto* later = make(game::kind_ogre);
    EXPECT_DOUBLE_EQ(later->my_health, 20);
    EXPECT_DOUBLE_EQ(later->my_health_max, 20);
    EXPECT_EQ(later->parry_health_max, 6);
    EXPECT_EQ(later->parry_health, 6);
}

// The override touches the current health alone, so a foe can hold more health than its maximum,
// here 24 against 19. Code that compares the two must allow for that.
TEST_F(enemy_creation, an_override_after_the_call_keeps_the_adjusted_maximum) {
    game::global.ng_cycle = 2;
    create_test_foe::override_health = 24;
    const auto* wolf = make(game::kind_wolf_black);
    EXPECT_DOUBLE_EQ(wolf->my_health, 24);
    EXPECT_DOUBLE_EQ(wolf->my_health_max, 19);   // 15 + 2 x 2, from before the override
}

// Sixty draws from 201 possible values give about 52 different ones on average, so asking for more
// than 20 leaves wide room for chance, while a value drawn once and shared would give just one.
TEST_F(enemy_creation, the_mirror_draws_its_first_hop_per_instance) {
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        const auto* m = make(game::kind_mirror);
        EXPECT_GE(m->random_jump, 800);
        EXPECT_LE(m->random_jump, 1000);
        seen.insert(m->random_jump);
    }
    EXPECT_GT(seen.size(), 20u);
    const auto* m = make(game::kind_mirror);
    EXPECT_EQ(m->dashes, 5);
    EXPECT_EQ(m->slide_ability, 0);
    EXPECT_EQ(m->random_coward, 300);
    EXPECT_EQ(m->random_crouch, 100);
}

// The same seed must give the same forty facings in the same order, so creation has to take its
// random numbers from the seeded generator. Both letters must occur, or a constant facing would
// pass too.
TEST_F(enemy_creation, random_facing_is_drawn_per_instance_from_the_seeded_generator) {
    auto facings = [&] {
        std::string out;
        for (int k = 0; k < 40; ++k) out += make(game::kind_skeleton)->my_direction == "left" ? 'L' : 'R';
        return out;
    };
    engine::random_set_seed(7);
    const std::string first = facings();
    engine::random_set_seed(7);
    EXPECT_EQ(facings(), first);
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('R'), std::string::npos);
    // Some kinds have a fixed facing instead. Ten foes of each make it very unlikely that a random
    // one would pass by luck.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(make(game::kind_gurmathen)->my_direction, "left");
        EXPECT_EQ(make(game::kind_necro)->my_direction, "right");
    }
}

TEST_F(enemy_creation, common_starting_values_and_room_set_fields) {
    create_test_foe::next_kind = game::kind_stalker;
    auto* e = w.runtime.create<create_test_foe>(321, 654, w.runtime.layer_for("Instances_Enemies"));
    EXPECT_EQ(e->iframes, 30);
    EXPECT_EQ(e->steps_until_aware_max, 1);
    EXPECT_EQ(e->steps_until_aware, 1);
    EXPECT_DOUBLE_EQ(e->origin_x, 321);
    EXPECT_DOUBLE_EQ(e->origin_y, 654);
    // The shield handle starts out pointing at the foe itself and not empty.
    EXPECT_EQ(e->shield_instance.get(), e);
    EXPECT_DOUBLE_EQ(e->grv, 0.15);
    EXPECT_TRUE(e->can_move && e->can_cancel && e->grounded && e->return_to_default);
    EXPECT_FALSE(e->can_jump);
    // A room's per-instance field is set before creation and survives it.
    e->is_alpha = true;
    // Creation is run a second time on the same foe, as another kind. The invulnerability going
    // from 30 to 0 proves that the call rewrote its fields, so `is_alpha` survives because it is
    // left alone and not because nothing happened.
    e->my_index = game::kind_kobold;
    game::enemy_create(*e);
    EXPECT_TRUE(e->is_alpha);
    EXPECT_EQ(e->iframes, 0);
}

TEST_F(enemy_creation, kinds_table_sample_matches_the_balance) {
    const auto* axe = make(game::kind_goblinaxe);
    EXPECT_DOUBLE_EQ(axe->my_health, 6);
    // The setting is switched between foes because each one takes it at creation: the same goblin
    // goes from 6 health to 30. It is switched off again below so that the later kinds show their
    // plain values.
    game::global.xp_system = true;
    EXPECT_DOUBLE_EQ(make(game::kind_goblinaxe)->my_health, 30);
    const auto* froster = make(game::kind_froster);
    EXPECT_DOUBLE_EQ(froster->my_health, 70);
    EXPECT_EQ(froster->parry_health_max, 10);
    game::global.xp_system = false;

    const auto* slime = make(game::kind_flereghan_slime);
    EXPECT_EQ(slime->xp, game::xp_none);
    EXPECT_EQ(slime->manadrops, 0);
    EXPECT_TRUE(slime->coward);
    EXPECT_FALSE(slime->has_pattern);

    EXPECT_DOUBLE_EQ(make(game::kind_wolf_black)->my_health, 15);

    const auto* mirror = make(game::kind_mirror);
    EXPECT_DOUBLE_EQ(mirror->my_health, 3);
    EXPECT_EQ(mirror->poise_max, 1);
    // The meter is so large that blows taking a point or two from it cannot empty it in practice.
    EXPECT_EQ(mirror->parry_health_max, 100000000);
    EXPECT_FALSE(mirror->aggressive);

    const auto* tanasvos = make(game::kind_tanasvos);
    EXPECT_EQ(tanasvos->xp, game::xp_none);
    EXPECT_EQ(tanasvos->manadrops, 20);
    EXPECT_EQ(tanasvos->death_sequence, 400);
    EXPECT_TRUE(tanasvos->is_boss && tanasvos->has_pattern);
    EXPECT_DOUBLE_EQ(tanasvos->my_range, 60);

    const auto* durz = make(game::kind_durz);
    EXPECT_EQ(durz->charge_steps, 40);
    const auto* wolfman = make(game::kind_wolfman);
    EXPECT_TRUE(wolfman->can_charge);
    EXPECT_TRUE(wolfman->aggressive);
    EXPECT_EQ(make(game::kind_dragon)->charge_steps, 200);
    EXPECT_EQ(make(game::kind_pituthax)->pattern_sum, 7);
}

// Every id below the count is looked up, and ids without a row are passed over. Comparing whole
// sets catches a talking kind that was added as well as one that was lost.
TEST(enemy_kinds, talking_kinds_are_the_fourteen_passive_bosses) {
    std::set<int> talking;
    for (int k = 0; k < game::enemy_kind_count; ++k)
        if (const auto* r = game::enemy_kind_row_of(k); r && r->talking) {
            talking.insert(k);
            EXPECT_TRUE(r->is_boss) << k;
            EXPECT_FALSE(r->aggressive) << k;
        }
    EXPECT_EQ(talking, (std::set<int>{4, 20, 23, 30, 36, 39, 42, 51, 52, 53, 54, 56, 57, 60}));
    // Unused ids in the middle of the range give a null row, and so do -1 and 65, so a caller has
    // to test the pointer before reading it.
    for (int k : {1, 17, 28, 29, -1, 65}) EXPECT_EQ(game::enemy_kind_row_of(k), nullptr) << k;
}

TEST_F(enemy_creation, a_kind_without_a_row_is_reported_once_and_keeps_the_defaults) {
    ::testing::internal::CaptureStderr();
    // Both foes are made while stderr is captured, so a second report would be seen.
    const auto* a = make(enemy_kind{28});
    const auto* b = make(enemy_kind{28});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kind 28 has no row"), std::string::npos) << err;
    // This search starts one character after the first match, so finding nothing means that two
    // creations gave a single report.
    EXPECT_EQ(err.find("kind 28", err.find("kind 28") + 1), std::string::npos) << err;
    // Creation does not stop at the missing row: the foe has 1 health, and its debug timer is the
    // same 200 that kinds with a row get.
    EXPECT_DOUBLE_EQ(a->my_health, 1);
    EXPECT_EQ(b->debug_timer, 200);
    EXPECT_TRUE(b->aggressive);
}

}  // namespace
