// The Magus, Pituthax and the Puppeteer: Pituthax's talk phase by what is stored at his
// creation, the shields that stop blows with or without a hit-stop, the shield countdown and
// the summoners' end step, the phases at the thresholds, the latches and removals, and the
// Puppeteer's summoning, levitation and glide, the end of it at 60 health, and his rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/magus_pituthax.hpp"
#include "game/bosses/puppeteer.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/gates/barriers.hpp"
#include "boss_fixture.hpp"

namespace {

using boss_test::boss_world;
using game::global;

// A boss whose death animation is a stand-in that removes it past `removal_after`, as the
// death sequence does; its own latch runs untouched.
template <class Boss>
class dying : public Boss {
public:
    // Strictly the last frame that keeps him: at 18 he stays and at 18.5 he goes. A test can
    // change it to leave more or less room between the latch and the removal.
    double removal_after = 18;
    void on_draw() override {
        // Half a frame per step, which is what the latch tests count with: a boss started at 18 is
        // seen at 18 by the first step and at 18.5 by the second.
        this->image_speed = 0.5;
        if (this->my_health <= 0 && this->image_index > removal_after) engine::instance_destroy(*this);
    }
};
class dying_magus : public dying<game::magus> {
public:
    REDCAPE_OBJECT(dying_magus, game::magus)
};
class dying_pituthax : public dying<game::pituthax> {
public:
    REDCAPE_OBJECT(dying_pituthax, game::pituthax)
};
class dying_puppeteer : public dying<game::puppeteer> {
public:
    REDCAPE_OBJECT(dying_puppeteer, game::puppeteer)
};

template <class B>
void start_dying(B& b, double at) {
    b.my_health = 0;
    b.my_state = game::enemy_dying;
    b.image_index = at;
}

TEST(magus_registry, the_three_classes_are_registered) {
    // A class that was never registered gives a null pointer here, and the name is printed with
    // the failure. The portal is listed with the bosses because the Puppeteer's summons creates
    // it.
    for (const char* name : {"magus", "pituthax", "puppeteer", "effect_portal"})
        EXPECT_NE(engine::class_registry::get().find(name), nullptr) << name;
}

// ---- Pituthax's talk phase ----

struct pituthax_case {
    const char* name;
    bool magus_alive;
    // The talk phase in his row before he is created. It differs from stored_after only where his
    // creation raises the row.
    int stored;
    int phase;
    bool hostile;
    int stored_after;
};

struct magus_pituthax_table : ::testing::TestWithParam<pituthax_case> {};

// Both rows must be written before boss is called, as he settles his phase and his hostility while
// being created and later changes would come too late.
TEST_P(magus_pituthax_table, his_phase_and_hostility_come_from_the_magus_and_his_row) {
    const pituthax_case& c = GetParam();
    boss_world w;
    global.uniques_grid[game::unique_magus].present = c.magus_alive;
    global.npc_grid[game::npc_id_pituthax].phase = c.stored;
    engine::handle<game::pituthax> p = w.boss<game::pituthax>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->npc_phase, c.phase);
    EXPECT_EQ(p->aggressive, c.hostile);
    // Here we_met follows the Magus alone: it is set when the Magus is dead, whatever Pituthax's
    // own row holds.
    EXPECT_EQ(p->we_met, !c.magus_alive);
    EXPECT_EQ(global.npc_grid[game::npc_id_pituthax].phase, c.stored_after);
    EXPECT_FALSE(game::save_exists()) << "the raised row waits for a save";
    // The forced talk of the first meeting or of the title, within 60 px.
    if (c.hostile) return;
    p->x = w.p->x + 150;
    w.step();
    EXPECT_FALSE(p->used_force) << "too far";
    // Puts the left side of his box 55 px from the hero's right side. The last term is the
    // distance from his box's left side to his origin, added because x places the origin and not
    // the side. A gap of 55 is within the 60 that forces the talk.
    p->x = w.p->bbox().right + 55 + (p->x - p->bbox().left);
    w.step();
    EXPECT_TRUE(p->used_force);
}

// With the Magus dead, a stored 0 or 1 is raised to 2, the talk about the title, and written back;
// 2 and 3 stay as they are. With the Magus alive nothing is raised. He is hostile in phases 1 and
// 3, where the talk is behind him, and peaceful in 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    stored, magus_pituthax_table,
    ::testing::Values(pituthax_case{"magus_alive_first_meeting", true, 0, 0, false, 0},
                      pituthax_case{"magus_alive_met_hostile", true, 1, 1, true, 1},
                      pituthax_case{"magus_dead_never_met", false, 0, 2, false, 2},
                      pituthax_case{"magus_dead_met_hears_the_title_too", false, 1, 2, false, 2},
                      pituthax_case{"magus_alive_title_stored", true, 2, 2, false, 2},
                      pituthax_case{"magus_dead_title_heard_hostile", false, 3, 3, true, 3},
                      pituthax_case{"magus_alive_title_heard_hostile", true, 3, 3, true, 3}),
    [](const ::testing::TestParamInfo<pituthax_case>& i) { return std::string(i.param.name); });

TEST(magus_pituthax, a_beaten_pituthax_leaves_at_creation_and_raises_no_row) {
    boss_world w;
    global.uniques_grid[game::unique_pituthax].present = false;
    // The Magus is dead too, which would raise a living Pituthax's row from 0 to 2. That the row
    // stays 0 shows he left before touching it.
    global.uniques_grid[game::unique_magus].present = false;
    EXPECT_EQ(w.boss<game::pituthax>(), nullptr);
    EXPECT_EQ(global.npc_grid[game::npc_id_pituthax].phase, 0);
}

// ---- shields and blows ----

struct shield_case {
    const char* name;
    bool pituthax;   // else the Magus
    bool shielded;
    double lost;     // of a blow of 8
    // The value expected in hit_pause after the step, which is the count for which the blow stops
    // the world.
    int hit_stop;
};

struct magus_shield_blows : ::testing::TestWithParam<shield_case> {};

TEST_P(magus_shield_blows, a_shield_stops_the_blow_without_a_hit_stop) {
    const shield_case& c = GetParam();
    boss_world w;
    global.game_paused = true;
    // Both arms are cast to the common base, since the two boss pointers have no type in common
    // that the conditional operator could choose by itself.
    game::boss_frame* b = c.pituthax ? static_cast<game::boss_frame*>(w.boss<game::pituthax>())
                                     : static_cast<game::boss_frame*>(w.boss<game::magus>());
    b->aware = true;
    b->poise = 10;
    // The shield is made of two fields, its remaining time and can_block, and both are set or
    // cleared together so that no case tests half a shield.
    b->shield_duration = c.shielded ? 300 : 0;
    b->can_block = c.shielded;
    w.blow(*b, 8);
    w.step();
    // The bosses begin with 100 health, so this difference is what the one blow took.
    EXPECT_DOUBLE_EQ(100 - b->my_health, c.lost);
    EXPECT_EQ(global.hit_pause, c.hit_stop);
}

// Open, the Magus loses 4 of the 8 and Pituthax 2, and each blow stops the world for 9. Shielded,
// neither loses health and hit_pause stays 0. The Puppeteer differs in this last point and has a
// test of his own.
INSTANTIATE_TEST_SUITE_P(
    cases, magus_shield_blows,
    ::testing::Values(shield_case{"magus_shielded", false, true, 0, 0}, shield_case{"magus_open", false, false, 4, 9},
                      shield_case{"pituthax_shielded", true, true, 0, 0},
                      shield_case{"pituthax_open", true, false, 2, 9}),
    [](const ::testing::TestParamInfo<shield_case>& i) { return std::string(i.param.name); });

// The swing touches on two frames and is blocked once: one spark.
TEST(puppeteer_shield, a_blow_his_shield_stops_still_stops_the_world_for_9_and_sparks_once) {
    boss_world w;
    global.game_paused = true;
    // Phase 2 makes him hostile, and it must be stored before he is created.
    global.npc_grid[game::npc_id_puppeteer].phase = 2;
    game::puppeteer* b = w.boss<game::puppeteer>();
    b->aware = true;
    b->shield_duration = 300;
    b->can_block = true;
    w.blow(*b, 8);
    w.step();
    EXPECT_DOUBLE_EQ(b->my_health, 100);
    // The difference from the Magus and Pituthax: his shield saves his health but the blow still
    // stops the world, so the same check there expects 0.
    EXPECT_EQ(global.hit_pause, 9);
    // Two more steps let the same swing touch him again. A block counted on each touch would leave
    // more than one spark.
    w.step(2);
    EXPECT_EQ(engine::instance_number<game::effect_parry>(), 1);
}

TEST(magus_shield_countdown, falls_by_one_each_unpaused_frame_only_for_the_summoners) {
    boss_world w;
    engine::handle<game::magus> m = w.boss<game::magus>(1200);
    global.npc_grid[game::npc_id_puppeteer].phase = 2;
    engine::handle<game::puppeteer> p = w.boss<game::puppeteer>(2000);
    // Both begin from the same count, so the single step below shows which of them wears his
    // shield down by time.
    m->shield_duration = p->shield_duration = 300;
    w.step();
    EXPECT_EQ(m->shield_duration, 299);
    EXPECT_EQ(p->shield_duration, 300) << "only his bubble's end clears it";
    global.game_paused = true;
    w.step();
    EXPECT_EQ(m->shield_duration, 299);
    global.game_paused = false;
    // From 1 the count reaches 0 and then stays there. Without a floor the second step would leave
    // it at -1.
    m->shield_duration = 1;
    w.step();
    EXPECT_EQ(m->shield_duration, 0);
    w.step();
    EXPECT_EQ(m->shield_duration, 0);
}

// ---- the summoners' end step ----

TEST(magus_end_step, every_frame_of_the_heros_aerial_jump_holds_the_attack_at_300) {
    boss_world w;
    game::pituthax* p = w.boss<game::pituthax>();
    game::magus* m = w.boss<game::magus>(1400);
    auto* hero = engine::instance_find<game::player_record>();
    // The hero's own step ends the leap without input: the end steps are run alone.
    hero->my_state = game::player_aerial_jump;
    for (int frame = 0; frame < 3; ++frame) {
        // Set back to 12 in each round, so the 300 has to be written anew every frame; a jump
        // noticed only at its start would leave 12 in the second round.
        p->steps_until_attack = m->steps_until_attack = 12;
        p->on_end_step();
        m->on_end_step();
        EXPECT_EQ(p->steps_until_attack, 300);
        EXPECT_EQ(m->steps_until_attack, 300);
    }
    hero->my_state = game::player_idle;
    // With the hero out of the jump the end step must leave the count alone, so 12 stays 12 and
    // the attack can come.
    m->steps_until_attack = 12;
    m->on_end_step();
    EXPECT_EQ(m->steps_until_attack, 12);
}

TEST(magus_end_step, in_the_air_a_wall_beside_pushes_by_its_speed_and_no_close_up_while_parried) {
    boss_world w;
    game::magus* m = w.boss<game::magus>();
    // The wall begins exactly at his right side, beside him and not inside him, so the push goes
    // left by his max_speed.
    w.block(m->bbox().right, m->bbox().top, 32, 40);
    m->grounded = false;
    m->my_state = game::enemy_parried;
    // Set to 0 so that any camera close-up started by the end step would show as a changed value.
    global.camera_focus = 0;
    const double x = m->x;
    m->on_end_step();
    EXPECT_DOUBLE_EQ(m->x, x - m->max_speed);
    EXPECT_EQ(global.camera_focus, 0);
    m->grounded = true;
    m->on_end_step();
    // The expected x is still one push away from the start: the second end step, run on the ground
    // beside the same wall, added nothing.
    EXPECT_DOUBLE_EQ(m->x, x - m->max_speed) << "not on the ground";
}

// ---- phases ----

TEST(magus_phases, at_exactly_50_both_are_in_phase_3_and_only_the_magus_calls_the_lightning) {
    boss_world w;
    // The rows are put at 1 before creation so that both bosses are already past their first
    // meeting and stand as enemies, not as people to talk to.
    global.npc_grid[game::npc_id_magus].phase = 1;
    global.npc_grid[game::npc_id_pituthax].phase = 1;
    engine::handle<game::magus> m = w.boss<game::magus>(1200);
    engine::handle<game::pituthax> p = w.boss<game::pituthax>(2000);
    // Half a point over the limit is still phase 2; the next step, at 50 exactly, moves both to
    // phase 3. The two then differ in phase_change, which only the Magus sets, along with his
    // lightning.
    m->my_health = p->my_health = 50.5;
    w.step();
    EXPECT_EQ(m->phase, 2);
    EXPECT_FALSE(m->phase_change);
    m->my_health = p->my_health = 50;
    w.step();
    EXPECT_EQ(m->phase, 3);
    EXPECT_EQ(p->phase, 3);
    EXPECT_TRUE(m->phase_change);
    EXPECT_FALSE(p->phase_change);
}

// ---- latches and removals ----

TEST(magus_latch, fires_once_in_the_removal_frame_saves_and_tells_his_story) {
    boss_world w;
    engine::handle<dying_magus> m = w.boss<dying_magus>();
    m->aware = true;
    // An aware Magus puts up the barrier in this step. It is counted here so that its absence
    // after his death proves it was taken down.
    w.step();
    ASSERT_EQ(engine::instance_number<game::forcewall>(), 1);
    m->phase_change = true;   // the lightning scene of his last phase is behind him
    start_dying(*m.get(), 18);
    w.step();
    EXPECT_FALSE(game::save_exists()) << "18 is not past 18";
    EXPECT_TRUE(global.uniques_grid[game::unique_magus].present);
    w.step();   // 18.5: the latch, then the removal
    // The handle is empty once he is removed, so from here on only the world's records can be
    // asked, not the boss.
    EXPECT_FALSE(m);
    EXPECT_FALSE(global.uniques_grid[game::unique_magus].present);
    EXPECT_TRUE(boss_world::holds_page(22));
    EXPECT_TRUE(game::save_exists());
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
    EXPECT_EQ(global.narration_story, game::story_magus);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
    EXPECT_FALSE(global.boss);
}

TEST(magus_latch, a_magus_gone_at_creation_tells_nothing) {
    boss_world w;
    global.uniques_grid[game::unique_magus].present = false;
    EXPECT_EQ(w.boss<game::magus>(), nullptr);
    // A step is run so that anything his departure might have set going would have appeared before
    // the stories are counted.
    w.step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
}

TEST(magus_latch, pituthax_saves_in_every_frame_past_17_and_tells_no_story) {
    boss_world w;
    engine::handle<dying_pituthax> p = w.boss<dying_pituthax>();
    p->aware = true;
    w.step();
    start_dying(*p.get(), 17);
    w.step();
    EXPECT_FALSE(game::save_exists()) << "17 is not past 17";
    // This step sees 17.5, which is past the latch at 17 but not past the removal at 18. He is
    // therefore still there, and his load_narration can be read.
    w.step();
    EXPECT_TRUE(game::save_exists());
    EXPECT_FALSE(global.uniques_grid[game::unique_pituthax].present);
    EXPECT_TRUE(p->load_narration);
    // The steps see 18 and then 18.5, where he goes, with one to spare. Although his
    // load_narration was set, no story follows, unlike with the Magus.
    w.step(3);   // 18.5: removed
    EXPECT_FALSE(p);
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
}

// ---- the Puppeteer ----

struct puppeteer_case {
    const char* name;
    int stored;
    bool hostile;
};

struct puppeteer_creation : ::testing::TestWithParam<puppeteer_case> {};

// He is placed 60 px from the hero, near enough for a forced talk, so the phases without one are
// silent by their own rule and not by distance.
TEST_P(puppeteer_creation, hostile_only_from_phase_2_and_silent_at_his_npc_phase) {
    const puppeteer_case& c = GetParam();
    boss_world w;
    global.npc_grid[game::npc_id_puppeteer].phase = c.stored;
    engine::handle<game::puppeteer> p = w.boss<game::puppeteer>(w.p->x + 60);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->aggressive, c.hostile);
    EXPECT_EQ(p->lackeys, 0);
    EXPECT_FALSE(p->levitated);
    EXPECT_EQ(p->steps_till_levitate, 60);
    EXPECT_EQ(p->steps_till_fly, 100);
    // His glide target begins at his own place, so he has nowhere to drift to until a period ends
    // and picks a point.
    EXPECT_DOUBLE_EQ(p->fly_x, p->x);
    w.step();
    EXPECT_EQ(p->used_force, c.stored == 1) << "only the greeting is forced";
    if (c.stored != 1) EXPECT_FALSE(global.in_dialogue);
}

INSTANTIATE_TEST_SUITE_P(
    phases, puppeteer_creation,
    ::testing::Values(puppeteer_case{"npc_form_phase", 0, false}, puppeteer_case{"greeting", 1, false},
                      puppeteer_case{"fighting", 2, true}),
    [](const ::testing::TestParamInfo<puppeteer_case>& i) { return std::string(i.param.name); });

// An aware Puppeteer in his first phase who never attacks, so that only the cycle moves him.
struct puppeteer_arena {
    // Kept apart from the test fixture so that the parameterised and plain tests can make one as a
    // local, while puppeteer_fight inherits it and uses its members directly.
    boss_world w;
    engine::handle<game::puppeteer> p;
    puppeteer_arena() {
        // Must come before his creation: with the row below 2 he would be made peaceful and the
        // summoning cycle would not be under test.
        global.npc_grid[game::npc_id_puppeteer].phase = 2;
        // 704 is the middle of the hall, midway between the students' places at 416 and 992.
        p = w.boss<game::puppeteer>(704);
        p->aware = true;
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) {
            // Put back to 1000 before each step so that the count never runs out. A single setting
            // would let him attack during the longer runs, such as the 400 frames after his last
            // phase begins.
            p->steps_until_attack = 1000;
            w.step();
        }
    }
    static int lackeys() { return engine::instance_number<game::mage_blue_puppeteer>(); }
    static int swirls() { return engine::instance_number<game::effect_levitation>(); }
};
struct puppeteer_fight : ::testing::Test, puppeteer_arena {};

TEST_F(puppeteer_fight, first_summons_60_frames_on_then_one_dead_student_changes_nothing_and_two_bring_him_down) {
    // The count starts at 60 and loses one each frame, so it stands at 0 after this run. The
    // summons comes on the frame that finds it at 0, which is the 61st.
    frames(60);
    EXPECT_EQ(lackeys(), 0);
    EXPECT_EQ(p->steps_till_levitate, 0);
    frames(1);
    ASSERT_EQ(lackeys(), 2);
    EXPECT_EQ(p->lackeys, 2);
    EXPECT_TRUE(p->levitated);
    EXPECT_EQ(engine::instance_number<game::effect_portal>(), 2);
    EXPECT_EQ(swirls(), 1);
    std::vector<std::pair<double, std::string>> students;
    engine::for_each<game::mage_blue_puppeteer>(
        [&](game::mage_blue_puppeteer& m) { students.emplace_back(m.x, m.my_direction); });
    // Sorted by x so that the comparison does not depend on the order in which the instances are
    // visited. Each student stands 288 px from the middle and faces inwards.
    std::sort(students.begin(), students.end());
    EXPECT_EQ(students, (std::vector<std::pair<double, std::string>>{{416, "right"}, {992, "left"}}));
    EXPECT_DOUBLE_EQ(p->awareness_range, 1000);

    // Destroying a student lowers the boss's own count. He stays up while that count is above zero
    // and comes down when it reaches it.
    engine::instance_destroy(*engine::instance_find<game::mage_blue_puppeteer>());
    frames(1);
    EXPECT_EQ(p->lackeys, 1);
    EXPECT_TRUE(p->levitated) << "one dead student changes nothing";
    EXPECT_EQ(swirls(), 1);
    engine::instance_destroy(*engine::instance_find<game::mage_blue_puppeteer>());
    frames(1);
    EXPECT_EQ(p->lackeys, 0);
    EXPECT_FALSE(p->levitated);
    // His weight is given back. While levitated his grv is 0, and without this he would hang in
    // the air after losing both students.
    EXPECT_DOUBLE_EQ(p->grv, 0.15);
    EXPECT_EQ(swirls(), 0);
    EXPECT_EQ(p->steps_till_levitate, 249) << "250 from the death, counted once since";
    // The same count as at the start: 249 frames bring it to 0 without a summons, and the next
    // frame brings two new students.
    frames(249);
    EXPECT_EQ(lackeys(), 0);
    frames(1);
    EXPECT_EQ(lackeys(), 2) << "the next summons, 250 frames later";
    EXPECT_EQ(swirls(), 1);
}

struct glide_case {
    const char* name;
    double y;
    int steps_till_fly;
    double y_after, x_after;
};

struct puppeteer_glide : ::testing::TestWithParam<glide_case> {};

// He rises a pixel a frame up to y 500, and glides a tenth of the way to his target only above
// y 510 and in the first 90 frames of each period.
TEST_P(puppeteer_glide, rises_to_500_and_glides_only_above_510) {
    const glide_case& c = GetParam();
    puppeteer_arena f;
    // Only the count is set and no students are made. It is enough to keep him up, as he goes by
    // this number and not by a search for living students.
    f.p->lackeys = 2;
    f.p->levitated = true;
    f.p->grv = 0;
    // With neither weight nor speed left over, the one pixel he rises in the frame comes from the
    // levitation alone.
    f.p->v_speed = 0;
    f.p->y = c.y;
    f.p->x = 800;
    f.p->fly_x = 512;
    f.p->steps_till_fly = c.steps_till_fly;
    f.frames(1);
    EXPECT_DOUBLE_EQ(f.p->y, c.y_after);
    EXPECT_NEAR(f.p->x, c.x_after, 1e-9);
    EXPECT_DOUBLE_EQ(f.p->grv, 0);
}

// The target at 512 is 288 px from 800, so a glide of a tenth moves him 28.8 px, to 771.2. At y
// 530 he is too low and only rises; at 500 he has reached his height but still glides. With 10
// left of the 100 the period's moving part is over, so he rises from 505 to 504 and keeps his x.
INSTANTIATE_TEST_SUITE_P(
    cases, puppeteer_glide,
    ::testing::Values(glide_case{"high_glides", 505, 50, 504, 800 - 28.8},
                      glide_case{"low_rises_only", 530, 50, 529, 800},
                      glide_case{"at_500_holds", 500, 50, 500, 800 - 28.8},
                      glide_case{"end_of_period_holds", 505, 10, 504, 800}),
    [](const ::testing::TestParamInfo<glide_case>& i) { return std::string(i.param.name); });

TEST(puppeteer_glide_target, a_spent_period_picks_one_of_three_points_and_starts_again) {
    puppeteer_arena f;
    f.p->lackeys = 2;
    f.p->levitated = true;
    // A count of 0 ends the period in the next frame, and that frame leaves the full 100: the new
    // period is not counted down until the one after.
    f.p->steps_till_fly = 0;
    f.frames(1);
    EXPECT_EQ(f.p->steps_till_fly, 100);
    // Which point is chosen is not fixed, so each of the three is accepted: the middle and 192 px
    // to either side of it.
    EXPECT_TRUE(f.p->fly_x == 512 || f.p->fly_x == 704 || f.p->fly_x == 896) << f.p->fly_x;
}

TEST_F(puppeteer_fight, falling_to_60_ends_the_summoning_for_good_with_the_lightning) {
    // 60 frames of waiting and the one that summons, so his health falls while the students live
    // and he is in the air, the state the change of phase has to undo.
    frames(61);
    ASSERT_EQ(lackeys(), 2);
    p->my_health = 60.5;
    frames(1);
    EXPECT_EQ(p->phase, 1);
    EXPECT_EQ(lackeys(), 2);
    // Exactly 60 is already phase 2. In that one frame the students and the swirl go, the count is
    // emptied and he gets his weight back; any of these left behind would keep him floating
    // through his last phase.
    p->my_health = 60;
    frames(1);
    EXPECT_EQ(p->phase, 2);
    EXPECT_TRUE(p->phase_change);
    EXPECT_EQ(lackeys(), 0);
    EXPECT_EQ(p->lackeys, 0);
    EXPECT_EQ(swirls(), 0);
    EXPECT_FALSE(p->levitated);
    EXPECT_DOUBLE_EQ(p->grv, 0.15);
    EXPECT_EQ(p->steps_until_attack_max, 50);
    // Longer than the 250 frames between two summonses, so one that was still due would have come
    // within it.
    frames(400);
    EXPECT_EQ(lackeys(), 0) << "no summons in the last phase";
}

struct bigman_case {
    const char* name;
    // The big man's talk phase before the fight and after the Puppeteer's removal.
    int before, after;
};

struct puppeteer_removal : ::testing::TestWithParam<bigman_case> {};

TEST_P(puppeteer_removal, latch_past_8_unsaved_then_story_and_the_big_man_moves_on_only_from_3) {
    const bigman_case& c = GetParam();
    boss_world w;
    global.npc_grid[game::npc_id_puppeteer].phase = 2;
    global.npc_grid[game::npc_id_bigman].phase = c.before;
    engine::handle<dying_puppeteer> p = w.boss<dying_puppeteer>();
    // Lower than the usual 18, which leaves a short stretch after the latch at 8 where he is
    // beaten but not yet gone, so the two moments can be checked one after the other.
    p->removal_after = 11;
    p->aware = true;
    w.step();
    start_dying(*p.get(), 8);
    w.step();
    EXPECT_TRUE(global.uniques_grid[game::unique_puppeteer].present) << "8 is not past 8";
    w.step();
    EXPECT_FALSE(global.uniques_grid[game::unique_puppeteer].present);
    EXPECT_TRUE(boss_world::holds_page(57));
    EXPECT_EQ(global.npc_grid[game::npc_id_bigman].phase, c.before) << "only at his removal";
    // The step before saw 8.5 and latched. These six see 9, 9.5, 10, 10.5, 11 and 11.5, and the
    // last is the first past 11, so he goes exactly on the sixth; five would leave him standing.
    w.step(6);
    EXPECT_FALSE(p);
    EXPECT_EQ(global.narration_story, game::story_puppeteer);
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_bigman].phase, c.after);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
    EXPECT_FALSE(game::save_exists()) << "his defeat waits for the next save";
}

// Only a big man at 3 is moved, to 4. One at 2 has not come far enough and is not pulled ahead,
// and one at 4 is not moved a second time.
INSTANTIATE_TEST_SUITE_P(
    bigman, puppeteer_removal,
    ::testing::Values(bigman_case{"at_3_moves_to_4", 3, 4}, bigman_case{"at_2_stays", 2, 2},
                      bigman_case{"at_4_stays", 4, 4}),
    [](const ::testing::TestParamInfo<bigman_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The hall's floor line under both walls and under his students' portals: 11 px below the
// authored line, as the generator puts every floor under the hero's feet.
TEST(puppeteer_arena, the_hall_floor_carries_his_walls_and_students) {
    engine::room_data room;
    std::string error;
    // The source directory macro has to be a string literal, as it is joined to the path when
    // compiled. A room that fails to load ends the test here with the loader's own message.
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/amvrossos_10.tmj", room, error)) << error;
    // Takes the highest wall top over the given x. A wall covers its left edge but not its right
    // one, so where two meet only one counts; those thinner than 16 px are passed over, and with
    // none found the room's height is returned.
    auto floor_at = [&](double x) {   // the ceiling over the room's top is no floor
        double top = room.height;
        for (const engine::layer_data& l : room.layers)
            for (const engine::placed_object& o : l.objects)
                if (o.class_name == "wall" && o.x <= x && x < o.x + o.width && o.height >= 16 && o.y >= 0)
                    top = std::min(top, o.y);
        return top;
    };
    // The two outer values are his walls, 416 and 992 the students' places, and 704 the middle
    // where the fight tests put him. The floor top must lie from 672 up to but not including 688
    // at each.
    for (double x : {288.0, 416.0, 704.0, 992.0, 1120.0}) {
        SCOPED_TRACE(x);
        EXPECT_GE(floor_at(x), 672);
        EXPECT_LT(floor_at(x), 672 + 16) << "no gap a hero passes under the wall";
    }
    int bosses = 0;
    for (const engine::layer_data& l : room.layers)
        for (const engine::placed_object& o : l.objects)
            if (o.class_name == "puppeteer") {
                // Counted as well as placed: without the count a room with no Puppeteer would
                // pass, since the position checks would never run. His place must lie strictly
                // between the two walls, or he would be shut out of his own fight.
                ++bosses;
                EXPECT_GT(o.x, 288);
                EXPECT_LT(o.x, 1120);
            }
    EXPECT_EQ(bosses, 1);
}

}  // namespace
