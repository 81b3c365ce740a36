// The first ordinary kinds, the wolves and the single-strike kinds, on the cases where their
// schedules differ from one another: roll catches, the crossbow's entry, the shots' narrow
// windows and the wolves' second strike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "sweep_fixture.hpp"

namespace {

using namespace game::sched;
using sweep_test::attack_room;

const attack_stage& stage_of(game::enemy_kind kind, std::size_t i = 0) { return attack_schedule_of(kind)->stages[i]; }

bool playing(int sound) {
    for (const auto& v : engine::audio().voices())
        if (v.sound == sound) return true;
    return false;
}

// ---- a roll catch at the entry starts past the turn ----

struct catch_case {
    const char* name;
    game::enemy_kind kind;
    bool roll_catch;
    double start;        // the frame the attack enters at
    double reach;        // the blow's distance ahead
    double speed;        // of the attack animation
    int entry_sound;     // -1: none
};
void PrintTo(const catch_case& c, std::ostream* os) { *os << c.name; }

class RollCatchAtEntry : public ::testing::TestWithParam<catch_case> {};

// The hero stands on the left of a foe facing right, and steps over to its right once the
// attack has begun: only a turn inside the attack brings the blow round to him.
TEST_P(RollCatchAtEntry, FacesTheHeroAtTheEntryAndStrikesWhereItTurnedThen) {
    const catch_case& c = GetParam();
    attack_room r(c.kind);
    r.start_attack(any_pattern, 0, c.roll_catch);
    r.step();
    EXPECT_EQ(r.e->image_index, c.start + c.speed);
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->my_direction, c.roll_catch ? "left" : "right");
    if (c.entry_sound >= 0) EXPECT_TRUE(playing(c.entry_sound)) << "the entry's sound plays on a roll catch too";
    r.hero->x = attack_room::foe_x + 100;
    ASSERT_TRUE(r.step_until(200, [] { return engine::instance_exists<game::hitbox_enemy_melee>(); }));
    const auto* h = engine::instance_find<game::hitbox_enemy_melee>();
    EXPECT_EQ(h->x, attack_room::foe_x + (c.roll_catch ? -c.reach : c.reach));
    EXPECT_EQ(h->my_parent.id, r.e->id());
    EXPECT_EQ(r.row_fired(stage_of(c.kind), 0), !c.roll_catch) << "the turn window";
    r.run_attack();
    EXPECT_FALSE(r.e->attack);
}

INSTANTIATE_TEST_SUITE_P(
    kinds, RollCatchAtEntry,
    ::testing::Values(catch_case{"skeleton_roll_catch", game::kind_skeleton, true, 7, 30, 0.25, 11},
                      catch_case{"skeleton_plain", game::kind_skeleton, false, 0, 30, 0.25, 11},
                      catch_case{"cultist_green_roll_catch", game::kind_cultist_green, true, 6, 30, 0.25, -1},
                      catch_case{"kobold_roll_catch", game::kind_kobold, true, 4, 30, 0.25, -1},
                      catch_case{"ghoul_roll_catch", game::kind_ghoul, true, 4, 20, 0.25, -1},
                      catch_case{"zombie_green_roll_catch", game::kind_zombie_green, true, 4, 15, 0.25, -1}),
    [](const ::testing::TestParamInfo<catch_case>& i) { return std::string(i.param.name); });

// ---- the croc's roll-catch strike outlasts an interruption ----

class CrocRollCatch : public ::testing::TestWithParam<game::enemy_state> {};

TEST_P(CrocRollCatch, InterruptedStrikePlaysAgainAtTheNextAttackWhateverThePattern) {
    attack_room r(game::kind_croc);
    r.start_attack(1, 0, true);
    r.step();
    EXPECT_EQ(r.e->my_animation, 1364) << "the long bite, not pattern 1's bite";
    EXPECT_EQ(r.e->image_index, 4.25);
    EXPECT_EQ(r.e->my_direction, "left");
    r.step(2);
    // A stagger or a parry takes over without the attack's end.
    if (GetParam() == game::enemy_hit) r.e->hit = true;
    else r.e->parried = true;
    r.e->attack = false;
    r.e->my_state = GetParam();
    ASSERT_TRUE(r.step_until(200, [&] { return r.e->my_state == game::enemy_idle; }));
    EXPECT_TRUE(r.e->roll_catch);

    r.e->my_direction = "right";
    r.start_attack(1, 0, r.e->roll_catch);
    r.step();
    EXPECT_EQ(r.e->my_animation, 1364);
    EXPECT_EQ(r.e->image_index, 4.25);
    EXPECT_EQ(r.e->my_direction, "left") << "it faces the hero in every call of the catch";
    r.run_attack();
    EXPECT_FALSE(r.e->roll_catch);
    EXPECT_EQ(r.e->combo_step, 0);
    EXPECT_EQ(r.e->my_state, game::enemy_idle);
}

INSTANTIATE_TEST_SUITE_P(interruptions, CrocRollCatch, ::testing::Values(game::enemy_hit, game::enemy_parried),
                         [](const ::testing::TestParamInfo<game::enemy_state>& i) {
                             return std::string(i.param == game::enemy_hit ? "stagger" : "parry");
                         });

// ---- the crossbow enters where the previous animation stood ----

TEST(CrossbowEntry, KeepsThePreviousPositionSoItsEarlyTurnNeverHolds) {
    attack_room r(game::kind_crossbow_blue);
    r.e->image_index = 5;
    r.start_attack(any_pattern, 0, true);
    r.step();
    EXPECT_EQ(r.e->my_animation, 469);
    EXPECT_EQ(r.e->image_index, 5.125);
    EXPECT_FALSE(r.e->roll_catch) << "its roll catch is only cleared";
    EXPECT_EQ(r.e->my_direction, "right");
    ASSERT_TRUE(r.step_until(100, [&] { return r.e->image_index > 9; }));
    EXPECT_EQ(r.e->my_direction, "right") << "no turn before (9-11)";
    r.step();
    EXPECT_EQ(r.e->my_direction, "left");
    EXPECT_FALSE(r.row_fired(stage_of(game::kind_crossbow_blue), 0));
}

// ---- the shots: one each, at the window's one landing, the way the shooter faces ----

struct shot_case {
    const char* name;
    game::enemy_kind kind;
    bool hero_left;
    double at;   // the position of the shot's call
};
void PrintTo(const shot_case& c, std::ostream* os) { *os << c.name; }

class Shot : public ::testing::TestWithParam<shot_case> {};

// One projectile, flying level from (x, y - 3) the way the shooter faced.
template <class P>
void expect_one_shot(int dir) {
    ASSERT_EQ(engine::instance_number<P>(), 1);
    const P* p = engine::instance_find<P>();
    EXPECT_EQ(p->bolt_dir, dir);
    EXPECT_EQ(p->y, attack_room::foe_y - 3);
    EXPECT_EQ(p->x < attack_room::foe_x, dir == 180) << p->x;
}

TEST_P(Shot, LeavesOnceFromItsWindowTowardTheHero) {
    const shot_case& c = GetParam();
    attack_room r(c.kind);
    if (!c.hero_left) r.hero->x = attack_room::foe_x + 100;
    r.hero->y -= 200;   // clear of the shot, so it stays to be counted
    std::vector<double> shot_at;
    scoped_row_watcher watch([&](const game::enemy& e, const attack_stage& s, std::size_t row) {
        for (const action& a : s.rows[row].does)
            if (a.what == act::make) shot_at.push_back(e.image_index);
    });
    r.start_attack(any_pattern);
    r.run_attack(300);
    EXPECT_FALSE(r.e->attack);
    EXPECT_EQ(shot_at, std::vector<double>{c.at});
    const int dir = c.hero_left ? 180 : 0;
    if (c.kind == game::kind_goblinspear) expect_one_shot<game::effect_goblinspear>(dir);
    else expect_one_shot<game::effect_bolt>(dir);
}

INSTANTIATE_TEST_SUITE_P(
    shooters, Shot,
    ::testing::Values(shot_case{"cultist_green_x_left", game::kind_cultist_green_x, true, 14},
                      shot_case{"cultist_green_x_right", game::kind_cultist_green_x, false, 14},
                      shot_case{"crossbow_blue_left", game::kind_crossbow_blue, true, 12.125},
                      shot_case{"crossbow_blue_right", game::kind_crossbow_blue, false, 12.125},
                      shot_case{"goblinspear_left", game::kind_goblinspear, true, 5},
                      shot_case{"goblinspear_right", game::kind_goblinspear, false, 5}),
    [](const ::testing::TestParamInfo<shot_case>& i) { return std::string(i.param.name); });

// ---- the wolves strike again while the hero stays within reach ----

struct reach_case {
    const char* name;
    game::enemy_kind kind;
    double gap;
    bool second_strike;
};
void PrintTo(const reach_case& c, std::ostream* os) { *os << c.name; }

class WolfSecondStrike : public ::testing::TestWithParam<reach_case> {};

TEST_P(WolfSecondStrike, FollowsOnlyWithinItsRange) {
    const reach_case& c = GetParam();
    attack_room r(c.kind, c.gap);
    const attack_stage& second = stage_of(c.kind, 3);
    ASSERT_EQ(second.combo_step, 1);
    bool bite_shown = false;
    r.start_attack(3);
    for (int frames = 0; r.e->attack && frames < 200; ++frames) {
        r.step();
        bite_shown = bite_shown || r.e->my_animation == second.animation;
    }
    EXPECT_FALSE(r.e->attack);
    EXPECT_EQ(bite_shown, c.second_strike);
    EXPECT_EQ(r.row_fired(second, 1), c.second_strike) << "the second stage's strike";
    EXPECT_EQ(r.e->combo_step, 0);
}

INSTANTIATE_TEST_SUITE_P(
    wolves, WolfSecondStrike,
    ::testing::Values(reach_case{"brown_at_15", game::kind_wolf_brown, 15, true},
                      reach_case{"brown_at_16", game::kind_wolf_brown, 16, false},
                      reach_case{"black_at_15", game::kind_wolf_black, 15, true},
                      reach_case{"black_at_16", game::kind_wolf_black, 16, false}),
    [](const ::testing::TestParamInfo<reach_case>& i) { return std::string(i.param.name); });

}  // namespace
