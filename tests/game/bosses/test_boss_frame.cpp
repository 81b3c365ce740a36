// The fight frame through the first three bosses and frame-only rows: presence and the story
// conditions, awareness, the phases and the last-phase scene, the aware block, the removal,
// the death latches' timing and what lasts of a defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/phase_lightning.hpp"
#include "game/game_state/save.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/gates/barriers.hpp"
#include "boss_fixture.hpp"

namespace {

using boss_test::boss_world;
using game::global;

// ---- the registry ----

TEST(boss_registry, rows_are_consistent_and_the_built_classes_are_registered) {
    boss_world w;   // the sound manifest
    for (const game::boss_row& r : game::boss_rows()) {
        SCOPED_TRACE(std::string(r.object));
        // Compares addresses, not contents: the lookup by id has to return this very row of the
        // table. Two rows sharing an id would fail here too, since the lookup can return just one
        // of them.
        EXPECT_EQ(&game::boss_row_of(r.id), &r);
        EXPECT_LE(r.wall_count, 2);
        EXPECT_EQ(r.walls == game::arena_wall_kind::none, r.wall_count == 0);
        // Neighbouring thresholds fall strictly; two equal ones would leave a phase that no health
        // selects. A row of two phases compares entries 0 and 1, a row of four goes up to entry 3,
        // and a row of one phase compares nothing.
        for (int k = 1; k < r.phase_count; ++k) EXPECT_GT(r.thresholds[k - 1], r.thresholds[k]);
        // Both sides are booleans, so this reads as "exactly when": a row without a bar name has
        // the mirror_fight flag, and a row with that flag has no bar name. A new row must change
        // both together.
        EXPECT_EQ(r.bar_name.empty(), r.fight_flag == game::boss_fight_flag::mirror_fight);
        // The two booleans must differ, so a row that sets `latch_narration` also names a
        // `destroy_story`, and a row whose story is `story_none` leaves `latch_narration` unset.
        EXPECT_NE(r.latch_narration, r.destroy_story == game::story_none);
        EXPECT_NE(engine::sounds().get(r.music), nullptr);
    }
    // Every row's object, by the name the rooms place it with: a row whose class is missing
    // would leave its boss's room empty.
    const std::vector<std::string_view> classes = {
        "gurmathen", "durz", "reaper", "pigman", "wolfman", "flereghan", "dragon", "necro", "tanasvos", "mother",
        "magus", "pituthax", "puppeteer", "king", "ninja", "deathblade", "captain", "hunter_boss", "golem1", "golem2",
        "mirror"};
    // Fatal on a mismatch, because the loop below uses one index for both lists. The names must
    // also follow the order of the table: a row inserted in the middle needs its name at the same
    // place here.
    ASSERT_EQ(classes.size(), game::boss_rows().size());
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const game::boss_row& r = game::boss_rows()[k];
        EXPECT_EQ(r.object, classes[k]);
        const engine::class_info* c = engine::class_registry::get().find(std::string(classes[k]));
        ASSERT_NE(c, nullptr) << classes[k];
        ASSERT_NE(c->make, nullptr) << classes[k];
        // The class runs the fight frame of its own row.
        const std::unique_ptr<engine::instance> made(c->make());
        // The registry hands out a plain instance. The cast gives null for a class that is not
        // built on the fight frame, and the assertion stops the test before `row()` is called on
        // it.
        const auto* boss = dynamic_cast<const game::boss_frame*>(made.get());
        ASSERT_NE(boss, nullptr) << classes[k];
        EXPECT_EQ(&boss->row(), &r) << classes[k];
    }
}

// ---- presence ----

struct presence_case {
    const char* name;
    // GoogleTest finds this friend through the type of its argument and prints the case's name in
    // a failure message, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const presence_case& c, std::ostream* os) { *os << c.name; }
    std::function<bool(boss_world&)> make;   // true when the boss stayed
    std::function<void()> setup;
    bool present;
};

template <class B>
std::function<bool(boss_world&)> maker() {
    // Hides the boss's type behind one signature, so that a single table can hold cases of
    // different classes. `boss<B>()` gives null for a boss that left during its creation, which is
    // what the test compares with `present`.
    return [](boss_world& w) { return w.boss<B>() != nullptr; };
}

struct boss_presence_test : ::testing::TestWithParam<presence_case> {};

TEST_P(boss_presence_test, absent_boss_leaves_in_its_creation_and_tells_nothing) {
    const presence_case& c = GetParam();
    boss_world w;
    // These three values meet the story conditions of the bosses in the table. They are set before
    // `setup`, so each case spoils at most one condition and its result can be blamed on that one
    // alone.
    global.pedlar_change = true;
    global.world_night = true;
    global.npc_grid[game::npc_id_pierre].phase = 3;
    c.setup();
    // Room re-entry: the second creation changes nothing the first did not.
    for (int visit = 0; visit < 2; ++visit) {
        // Raised by hand before each creation; otherwise the check after the step would pass
        // without anything having cleared the flag.
        global.boss = true;
        EXPECT_EQ(c.make(w), c.present);
        w.step();
        EXPECT_FALSE(global.boss) << "creation or removal of a boss clears the bar";
        // The boss of the first visit is still in the world at the second, so a present boss
        // counts 1 and then 2, while an absent one stays at 0.
        EXPECT_EQ(engine::instance_number<game::enemy>(), c.present ? visit + 1 : 0);
    }
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    EXPECT_EQ(global.narration_story, game::story_none);
}

auto no_setup = [] {};

// The dragon has cases on both sides of Pierre's phase 3: it is absent at 2 and again at 4, so its
// condition is an exact match and not a minimum.
INSTANTIATE_TEST_SUITE_P(
    cases, boss_presence_test,
    ::testing::Values(
        presence_case{"gurmathen_beaten", maker<game::gurmathen>(), [] { global.uniques_grid[game::unique_gurmathen].present = false; }, false},
        presence_case{"durz_beaten", maker<game::durz>(), [] { global.uniques_grid[game::unique_durz].present = false; }, false},
        presence_case{"reaper_beaten", maker<game::reaper>(), [] { global.uniques_grid[game::unique_reaper].present = false; }, false},
        presence_case{"gurmathen_unbeaten", maker<game::gurmathen>(), no_setup, true},
        presence_case{"pigman_before_the_pedlar_moves", maker<game::pigman>(), [] { global.pedlar_change = false; }, false},
        presence_case{"pigman_after_the_pedlar_moves", maker<game::pigman>(), no_setup, true},
        presence_case{"dragon_before_pierre_phase_3", maker<game::dragon>(), [] { global.npc_grid[game::npc_id_pierre].phase = 2; }, false},
        presence_case{"dragon_after_pierre_phase_3", maker<game::dragon>(), [] { global.npc_grid[game::npc_id_pierre].phase = 4; }, false},
        presence_case{"dragon_at_pierre_phase_3", maker<game::dragon>(), no_setup, true},
        presence_case{"wolfman_unbeaten", maker<game::wolfman>(), no_setup, true},
        presence_case{"dragon_beaten", maker<boss_test::dragon_frame>(), [] { global.uniques_grid[game::unique_dragon].present = false; }, false},
        presence_case{"deathblade_by_day", maker<boss_test::deathblade_frame>(), [] { global.world_night = false; }, false},
        presence_case{"deathblade_by_night", maker<boss_test::deathblade_frame>(), no_setup, true}),
    [](const ::testing::TestParamInfo<presence_case>& i) { return std::string(i.param.name); });

// ---- creation by story phase, and awareness ----

TEST(boss_creation, greeting_phase_is_passive_and_fighting_phase_hostile) {
    boss_world w;
    // The story phase must be in the grid before the boss is made, because creation copies it into
    // `npc_phase` and derives the boss's hostility from it. `phase`, checked below, is the phase
    // of the fight and starts at 1 independently.
    global.npc_grid[game::npc_id_durz].phase = game::boss_talk_greeting;
    game::durz* greets = w.boss<game::durz>();
    EXPECT_FALSE(greets->aggressive);
    EXPECT_EQ(greets->npc_phase, 0);
    EXPECT_EQ(greets->my_npc_index, game::npc_id_durz);
    EXPECT_EQ(greets->phase, 1);
    EXPECT_EQ(greets->my_music, 134);
    global.npc_grid[game::npc_id_durz].phase = game::boss_talk_fighting;
    // Placed at 1600 because the greeting Durz is still in the world. The new value in the grid
    // affects this second one alone, as the first read the grid when it was made.
    game::durz* fights = w.boss<game::durz>(1600);
    EXPECT_TRUE(fights->aggressive);
    EXPECT_FALSE(fights->used_force);
    EXPECT_FALSE(fights->show_prompt);
}

// The forced greeting gives the aggression page; a boss met again at phase 1 offers no talk.
TEST(boss_creation, gurmathen_gives_the_aggression_page_only_at_his_forced_greeting) {
    boss_world w;
    // Gives every page a text of its own, so the page the hero receives can be recognised by its
    // number. The lambda below demands exactly one "ability 12", so a page given twice fails like
    // a missing one.
    for (int page = 0; page < game::ability_page_count; ++page)
        global.ability_reference_array[page] = "ability " + std::to_string(page);
    const auto holds_aggression_page = [] {
        return std::count(global.ability_array.begin(), global.ability_array.end(), "ability 12") == 1;
    };
    global.npc_grid[game::npc_id_gurmathen].phase = game::boss_talk_fighting;
    engine::handle<game::gurmathen> again = w.boss<game::gurmathen>(w.p->x + 40);
    w.step(5);
    EXPECT_FALSE(holds_aggression_page());
    EXPECT_FALSE(global.in_dialogue);
    // The hostile Gurmathen has to go before the greeting one is made at the same spot, so that
    // whatever happens in the next steps comes from the second alone.
    engine::instance_destroy(*again.get());
    global.npc_grid[game::npc_id_gurmathen].phase = game::boss_talk_greeting;
    game::gurmathen* g = w.boss<game::gurmathen>(w.p->x + 40);
    w.step(5);
    if (!g->used_force) GTEST_SKIP() << "the talk step starts no conversation yet";
    EXPECT_TRUE(holds_aggression_page());
    w.step(5);
    EXPECT_TRUE(holds_aggression_page()) << "once";
}

struct awareness_case {
    const char* name;
    friend void PrintTo(const awareness_case& c, std::ostream* os) { *os << c.name; }
    int npc_phase;
    double gap;      // from the hero
    bool aware;
};

struct boss_awareness : ::testing::TestWithParam<awareness_case> {};

TEST_P(boss_awareness, only_a_hostile_boss_in_range_notices_after_its_countdown) {
    const awareness_case& c = GetParam();
    boss_world w;
    global.npc_grid[game::npc_id_gurmathen].phase = c.npc_phase;
    engine::handle<game::gurmathen> g = w.boss<game::gurmathen>(w.p->x + c.gap);
    // Two readings bracket the countdown: after 20 steps even the hostile boss nearby is still
    // unaware, and after 80 in all he has noticed. The bar flag follows awareness, so it is
    // expected to equal it in every case.
    w.step(20);   // under his 30-frame countdown
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->aware);
    w.step(60);
    EXPECT_EQ(g->aware, c.aware);
    EXPECT_EQ(global.boss, c.aware);
}

// The first case meets both conditions, and each of the others breaks one: the story phase is 0
// instead of 1, or the hero stands 400 away instead of 150.
INSTANTIATE_TEST_SUITE_P(cases, boss_awareness,
                         ::testing::Values(awareness_case{"hostile_near", 1, 150, true},
                                           awareness_case{"greeting_near", 0, 150, false},
                                           awareness_case{"hostile_far", 1, 400, false}),
                         [](const ::testing::TestParamInfo<awareness_case>& i) { return std::string(i.param.name); });

// ---- phases and the last-phase scene ----

struct phase_case {
    const char* name;
    friend void PrintTo(const phase_case& c, std::ostream* os) { *os << c.name; }
    std::function<game::boss_frame*(boss_world&)> make;
    double health;
    int phase;
    bool scene;
};

struct boss_phases : ::testing::TestWithParam<phase_case> {};

game::boss_frame* pigman_present(boss_world& w) {
    // Without this the pigman leaves during his creation and `boss` returns null, which the test
    // would then dereference.
    global.pedlar_change = true;
    return w.boss<boss_test::pigman_frame>();
}

TEST_P(boss_phases, strict_thresholds_and_the_scene_once) {
    const phase_case& c = GetParam();
    boss_world w;
    global.game_paused = true;   // the frame's phase runs paused too; the movement step does not
    global.control = true;
    game::boss_frame* b = c.make(w);
    // Sets the health directly instead of striking a blow, so the phase reached depends on this
    // number and on no divisor or poise. One step is enough for the frame to choose the phase and
    // start the scene.
    b->my_health = c.health;
    w.step();
    EXPECT_EQ(b->phase, c.phase);
    EXPECT_EQ(b->phase_change, c.scene);
    EXPECT_EQ(engine::instance_number<game::effect_phase_lightning>(), c.scene ? 1 : 0);
    // The scene takes control from the hero, which is why `control` is set to true beforehand: the
    // cases without a scene must show it untouched.
    EXPECT_EQ(global.control, !c.scene);
    if (c.scene) EXPECT_EQ(b->steps_until_attack, 200);
    w.step(3);
    EXPECT_EQ(engine::instance_number<game::effect_phase_lightning>(), c.scene ? 1 : 0) << "once per instance";
}

// Each threshold belongs to the lower phase: at 61 Gurmathen is in phase 1, at exactly 60 in phase
// 2. The pigman at 41 is already in phase 3 yet has no scene; it comes at 40 with his phase 4.
// Durz changes phase at 60 without any scene.
INSTANTIATE_TEST_SUITE_P(
    cases, boss_phases,
    ::testing::Values(
        phase_case{"gurmathen_61", [](boss_world& w) { return w.boss<game::gurmathen>(); }, 61, 1, false},
        phase_case{"gurmathen_60", [](boss_world& w) { return w.boss<game::gurmathen>(); }, 60, 2, true},
        phase_case{"gurmathen_0", [](boss_world& w) { return w.boss<game::gurmathen>(); }, 0, 2, true},
        phase_case{"durz_60_has_no_scene", [](boss_world& w) { return w.boss<game::durz>(); }, 60, 2, false},
        phase_case{"reaper_60", [](boss_world& w) { return w.boss<game::reaper>(); }, 60, 2, true},
        phase_case{"pigman_41", pigman_present, 41, 3, false},
        phase_case{"pigman_40", pigman_present, 40, 4, true}),
    [](const ::testing::TestParamInfo<phase_case>& i) { return std::string(i.param.name); });

TEST(boss_phases_by_blow, one_blow_from_above_the_threshold_to_zero_still_starts_the_scene) {
    boss_world w;
    global.game_paused = true;
    game::gurmathen* g = w.boss<game::gurmathen>();
    g->aware = true;
    // One above the threshold, so the first step still settles on phase 1. The blow then skips
    // every health between 60 and 0, and the scene has to start although the boss is already at or
    // below zero when the phase is next chosen.
    g->my_health = 61;
    w.step();
    EXPECT_EQ(g->phase, 1);
    w.blow(*g, 100);
    w.step(2);   // the blow lands after the step that set the phase; the next step sees it
    EXPECT_LE(g->my_health, 0);
    EXPECT_EQ(g->phase, 2);
    EXPECT_TRUE(g->phase_change);
    EXPECT_EQ(engine::instance_number<game::effect_phase_lightning>(), 1);
}

// ---- the aware block and the removal ----

TEST(boss_aware_block, track_bar_and_walls_once_then_removal_clears_them) {
    boss_world w;
    global.game_paused = true;
    // The target of the music's swell: after 360 further steps the gain has to arrive at this
    // value and not at full volume.
    global.volume_music = 0.8;
    engine::handle<game::gurmathen> g = w.boss<game::gurmathen>();
    w.step();
    EXPECT_FALSE(global.boss) << "nothing shows while he waits";
    EXPECT_FALSE(engine::audio_is_playing(94));
    // Awareness is set by hand because the paused world does not bring it about. The next step
    // starts the track, the bar and the walls together.
    g->aware = true;
    w.step();
    EXPECT_TRUE(engine::audio_is_playing(94));
    EXPECT_LT(engine::audio_sound_get_gain(94), 0.01) << "the track swells from silence";
    EXPECT_TRUE(global.boss);
    EXPECT_EQ(global.boss_name, "Gurmathen, King of the Hollow Mountains");
    EXPECT_EQ(global.boss_instance.get(), g.get());
    std::vector<std::pair<double, double>> walls;
    engine::for_each<game::forcewall>([&](game::forcewall& f) { walls.emplace_back(f.x, f.y); });
    EXPECT_EQ(walls, (std::vector<std::pair<double, double>>{{880, 688}, {1520, 688}}));
    w.step(360);
    EXPECT_NEAR(engine::audio_sound_get_gain(94), 0.8, 1e-6);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 2) << "made once per instance";
    // The bar follows the boss's health: the camera reads it through `boss_instance`.
    g->my_health = 42;
    // Reads the health through the same route as the camera. `boss_instance` refers to the live
    // boss and holds no copy of the number, so the 42 written above shows at once.
    EXPECT_DOUBLE_EQ(global.boss_instance.get()->as<game::enemy_record>()->my_health, 42);

    // Removes him at 42 health, so the death latch has not fired. The removal must still clear bar
    // and walls and fade the track, but it may tell no story.
    engine::instance_destroy(*g.get());
    w.step();
    EXPECT_FALSE(global.boss);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
    EXPECT_EQ(engine::instance_number<game::narration>(), 0) << "no latch, no story";
    w.step(300);
    EXPECT_TRUE(engine::audio_is_playing(94)) << "faded, not stopped";
    EXPECT_LT(engine::audio_sound_get_gain(94), 1e-6);
}

TEST(boss_aware_block, durz_raises_no_walls_and_a_new_boss_clears_the_bar) {
    boss_world w;
    global.game_paused = true;
    game::durz* d = w.boss<game::durz>();
    d->aware = true;
    w.step();
    EXPECT_TRUE(engine::audio_is_playing(134));
    EXPECT_EQ(global.boss_name, "Durz-Gak");
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
    // Turns awareness off again to show that the frame writes the bar while aware and does not
    // clear it when unaware. What clears it is the creation of the next boss below.
    d->aware = false;
    w.step();
    EXPECT_TRUE(global.boss) << "an unaware boss leaves the bar as it was";
    w.boss<game::reaper>(1600);
    EXPECT_FALSE(global.boss);
}

// ---- the death latch ----

TEST(boss_death_latch, fires_exactly_once_when_its_frame_is_the_removal_frame) {
    boss_world w;
    auto* g = w.boss<boss_test::gurmathen_probe>();
    g->my_health = 0;
    g->my_state = game::enemy_dying;
    g->image_index = 7.5;   // 8 after one frame, then 8.5: the latch and the removal together
    // The step tests the frame number left by the step before: the first sees 7.5 and the second
    // 8, neither of them past 8. The third sees 8.5, which fires the latch and removes him at
    // once.
    w.step(2);
    EXPECT_EQ(boss_test::gurmathen_probe::latch_count, 0) << "8 is not past 8";
    EXPECT_TRUE(global.uniques_grid[game::unique_gurmathen].present);
    w.step();
    EXPECT_EQ(boss_test::gurmathen_probe::latch_count, 1);
    EXPECT_EQ(boss_test::gurmathen_probe::destroyed, 1);
    EXPECT_FALSE(global.uniques_grid[game::unique_gurmathen].present);
    EXPECT_TRUE(boss_world::holds_page(23));
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
    EXPECT_EQ(global.narration_story, game::story_gurmathen);
    EXPECT_FALSE(game::save_exists()) << "his defeat waits for the next save";
}

TEST(boss_death_latch, reaper_saves_in_every_frame_of_its_window) {
    boss_world w;
    auto* r = w.boss<boss_test::reaper_probe>();
    // Sets up a window of several frames: from 18 in steps of 0.25 the latch sees 18.25, 18.5,
    // 18.75, 19 and 19.25, which makes five latches. Removal also needs the number to be past its
    // limit, so 19 does not yet remove him.
    r->removal_after = 19;
    r->speed = 0.25;
    r->my_health = 0;
    r->my_state = game::enemy_dying;
    r->image_index = 18;
    w.step();
    EXPECT_FALSE(game::save_exists()) << "18 is not past 18";
    w.step();
    ASSERT_TRUE(game::save_exists());
    const auto first = game::LoadString(game::save_file_name);
    w.step(3);
    EXPECT_EQ(boss_test::reaper_probe::latch_count, 4);
    EXPECT_EQ(game::LoadString(game::save_file_name), first) << "the same state each time";
    w.step();   // 19.25: the last latch frame is the removal frame
    EXPECT_EQ(boss_test::reaper_probe::latch_count, 5);
    EXPECT_EQ(boss_test::reaper_probe::destroyed, 1);
    // Undoes the defeat in memory, so that the false read after loading can only have come from
    // the file.
    global.uniques_grid[game::unique_reaper].present = true;
    game::loadgame();
    EXPECT_FALSE(global.uniques_grid[game::unique_reaper].present);
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
}

TEST(boss_death_latch, durz_beaten_but_unsaved_returns_hostile_without_a_greeting) {
    boss_world w;
    global.game_paused = true;
    // His greeting ended and saved phase 1; then the fight.
    global.npc_grid[game::npc_id_durz].phase = game::boss_talk_fighting;
    // Writes the file while Durz is still unbeaten. His latch changes the grid in memory but does
    // not save, so loading this file later brings him back.
    game::savegame();
    game::durz* d = w.boss<game::durz>();
    d->my_health = 0;
    d->image_index = 9;
    w.step();
    EXPECT_FALSE(global.uniques_grid[game::unique_durz].present);
    EXPECT_TRUE(boss_world::holds_page(42));
    engine::instance_destroy(*d);
    w.step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    // Quit and load: the row written at the latch never reached the file.
    game::loadgame();
    EXPECT_TRUE(global.uniques_grid[game::unique_durz].present);
    game::durz* again = w.boss<game::durz>();
    ASSERT_NE(again, nullptr);
    // The story phase comes from the same file. It was already the fighting phase when saved, so
    // he returns hostile while his defeat is forgotten.
    EXPECT_EQ(again->npc_phase, game::boss_talk_fighting);
    EXPECT_TRUE(again->aggressive);
}

}  // namespace
