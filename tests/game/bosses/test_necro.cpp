// The Necromancer, Tanasvos and the Crimson Witch: each stored state of the story they resume
// from, the Necromancer's departure and his latch, Tanasvos's fake death and rematch, and the
// Witch's arrival, intro lock, greeting and the rows her death clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <optional>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/room_data.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/bosses/necro_tanasvos_mother.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/rooms/standing.hpp"
#include "boss_fixture.hpp"

namespace {

using game::global;

constexpr int necro_track = 98, mother_track = 118;

struct necro_world : boss_test::boss_world {
    necro_world() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::build_journal_tables(global);
        global.xp_system = false;
    }
    // A boss whose box stands `gap` px from the hero's; null when it left at its creation.
    template <class B>
    engine::handle<B> near(double gap) {
        B* b = boss<B>();
        if (!b) return {};
        b->x += gap - engine::box_gap(b->bbox(), p->bbox());
        return b;
    }
    // The killing blow of a fight at phase 1, then frames until the defeat talk starts.
    void defeat(game::enemy& b) {
        b.my_health = 0;
        for (int k = 0; k < 1200 && !global.in_dialogue; ++k) step();
        ASSERT_TRUE(global.in_dialogue) << "the forced defeat talk";
    }
    // The talk to its end and the ten frames after which the runner moves the boss on.
    void talk_out() {
        finish_conversation();
        step(12);
    }
    static void play_track(int track) { engine::audio_play_sound(track, 11, true); }
};

// ---- the Necromancer ----

TEST(necro_first_fight, greeting_forced_close_and_a_fight_resumed_hostile) {
    {
        necro_world w;
        auto n = w.near<game::necro>(55);
        ASSERT_TRUE(n);
        EXPECT_FALSE(n->aggressive);
        w.step();
        EXPECT_TRUE(global.in_dialogue);
        EXPECT_EQ(global.dialogue_line_sum, 12);
    }
    necro_world w;
    global.npc_grid[game::npc_id_necro].phase = game::boss_talk_fighting;
    auto n = w.near<game::necro>(30);
    EXPECT_TRUE(n->aggressive);
    w.step();
    EXPECT_FALSE(global.in_dialogue) << "no talk in the fight";
}

TEST(necro_first_fight, owns_its_aftershocks_and_frees_them_with_its_story_at_removal) {
    necro_world w;
    auto n = w.near<game::necro>(500);
    ASSERT_TRUE(n->have_particles);
    const int left = n->part_aftershock_left, right = n->part_aftershock_right;
    ASSERT_TRUE(engine::part_type_exists(left) && engine::part_type_exists(right));
    EXPECT_EQ(engine::part_type_get(left)->orient_min, -60);
    EXPECT_EQ(engine::part_type_get(right)->orient_max, 240);
    engine::instance_destroy(*n.get());
    EXPECT_FALSE(engine::part_type_exists(left) || engine::part_type_exists(right));
    EXPECT_TRUE(global.gates_grid[game::gate_glutton_seal].open);
    EXPECT_TRUE(global.world_night);
    EXPECT_TRUE(boss_test::boss_world::holds_page(33));
}

TEST(necro_first_fight, absent_he_only_sets_the_gate_again) {
    necro_world w;
    global.uniques_grid[game::unique_necro].present = false;
    const int before = engine::part_type_create();
    EXPECT_FALSE(w.near<game::necro>(500));
    EXPECT_EQ(engine::part_type_create(), before + 1) << "no particle type was made";
    EXPECT_TRUE(global.gates_grid[game::gate_glutton_seal].open);
    EXPECT_FALSE(global.world_night);
    EXPECT_FALSE(boss_test::boss_world::holds_page(33));
}

// The whole first fight: the defeat talk, the departure in a tornado and what it leaves, saved.
// His departure also fires his latch, so a later visit finds him gone and the day stays day.
TEST(necro_first_fight, defeat_talk_departure_in_a_tornado_and_he_never_returns) {
    necro_world w;
    global.npc_grid[game::npc_id_necro].phase = game::boss_talk_fighting;
    engine::handle<game::necro> n = w.near<game::necro>(30);
    necro_world::play_track(necro_track);
    w.defeat(*n.get());
    EXPECT_EQ(global.dialogue_line_sum, 18);
    std::set<std::int64_t> tornadoes;
    w.finish_conversation();
    for (int k = 0; k < 12; ++k) {
        w.step();
        engine::for_each<game::effect_tornado_green>([&](auto& t) { tornadoes.insert(t.id()); });
    }
    EXPECT_FALSE(n) << "he left";
    EXPECT_EQ(tornadoes.size(), 1u);
    EXPECT_EQ(global.npc_grid[game::npc_id_necro].phase, game::boss_talk_departed);
    EXPECT_TRUE(global.world_night);
    EXPECT_TRUE(global.gates_grid[game::gate_glutton_seal].open);
    EXPECT_FALSE(global.uniques_grid[game::unique_necro].present);
    EXPECT_EQ(global.title_bg_index, 1);
    EXPECT_TRUE(boss_test::boss_world::holds_page(30));
    EXPECT_TRUE(boss_test::boss_world::holds_page(33));

    // What the departure saved carries all of it.
    global = game::game_state{};
    game::build_journal_tables(global);
    game::loadgame();
    EXPECT_FALSE(global.uniques_grid[game::unique_necro].present);
    EXPECT_TRUE(global.world_night);
    EXPECT_TRUE(global.gates_grid[game::gate_glutton_seal].open);
    // A rest made it day; his room again: no Necromancer, no night.
    global.world_night = false;
    EXPECT_FALSE(w.near<game::necro>(30));
    EXPECT_FALSE(global.world_night);
}

// A save from before the mend (row 11 still true at phase 3): he leaves at once without a
// tornado, and this time for good.
TEST(necro_first_fight, departed_but_still_present_leaves_in_his_first_unpaused_step_for_good) {
    necro_world w;
    global.npc_grid[game::npc_id_necro].phase = game::boss_talk_departed;
    global.game_paused = true;
    engine::handle<game::necro> n = w.near<game::necro>(30);
    EXPECT_FALSE(n->aggressive);
    w.step();
    EXPECT_TRUE(n) << "a paused frame keeps him";
    global.game_paused = false;
    w.step();
    EXPECT_FALSE(n);
    EXPECT_EQ(engine::instance_number<game::effect_tornado_green>(), 0) << "his track is not playing";
    EXPECT_TRUE(global.world_night);
    EXPECT_FALSE(global.uniques_grid[game::unique_necro].present);
    EXPECT_TRUE(game::save_exists());
}

// A killing blow while an attack stands past frame 15: the latch in the next step, saved at once.
TEST(necro_first_fight, latch_after_a_blow_late_in_a_long_attack) {
    for (double index : {15.0, 16.0}) {
        SCOPED_TRACE(index);
        necro_world w;
        global.npc_grid[game::npc_id_necro].phase = game::boss_talk_fighting;
        global.game_paused = true;   // the draw step holds the index as set
        engine::handle<game::necro> n = w.near<game::necro>(500);
        n->my_health = 0;
        n->image_index = index;
        w.step();
        const bool fired = index > 15;
        EXPECT_EQ(global.uniques_grid[game::unique_necro].present, !fired);
        EXPECT_EQ(global.title_bg_index, fired ? 1 : 0);
        EXPECT_EQ(boss_test::boss_world::holds_page(30), fired);
        EXPECT_EQ(game::save_exists(), fired);
    }
}

// ---- Tanasvos ----

struct stored_case {
    const char* name;
    int row_28;
    bool row_29;
    bool stays;          // past his first unpaused step
    bool hostile;
    bool talks_close;    // a forced talk with the hero 30 px away
    bool fake_death;     // the two pillars and row 28 = 4
    friend void PrintTo(const stored_case& c, std::ostream* os) { *os << c.name; }
};

struct tanasvos_stored : ::testing::TestWithParam<stored_case> {};

TEST_P(tanasvos_stored, edge_11_resumes_the_chain_from_what_is_stored) {
    const stored_case& c = GetParam();
    necro_world w;
    global.npc_grid[game::npc_id_tanasvos].phase = c.row_28;
    global.uniques_grid[game::unique_tanasvos].present = c.row_29;
    engine::handle<game::tanasvos> t = w.near<game::tanasvos>(30);
    if (t) EXPECT_EQ(t->aggressive, c.hostile);
    w.step();
    EXPECT_EQ(static_cast<bool>(t), c.stays);
    EXPECT_EQ(global.in_dialogue, c.talks_close);
    EXPECT_EQ(engine::instance_number<game::effect_fireshield_fake>(), c.fake_death ? 2 : 0);
    EXPECT_EQ(global.npc_grid[game::npc_id_tanasvos].phase, c.fake_death ? game::tanasvos_rematch : c.row_28);
    EXPECT_EQ(boss_test::boss_world::holds_page(86), !c.stays);
    EXPECT_EQ(engine::instance_number<game::mother>(), 0) << "only a rematch's end brings her";
}

INSTANTIATE_TEST_SUITE_P(
    rows, tanasvos_stored,
    ::testing::Values(stored_case{"greeting", 0, true, true, false, true, false},
                      stored_case{"fight", 1, true, true, true, false, false},
                      stored_case{"left_in_the_fake_death", 3, true, false, false, false, true},
                      stored_case{"rematch", 4, true, true, true, false, false},
                      stored_case{"witch_beaten", 4, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<stored_case>& i) { return std::string(i.param.name); });

TEST(necro_tanasvos, walls_fit_the_arena_and_outlast_him) {
    necro_world w;
    global.npc_grid[game::npc_id_tanasvos].phase = game::boss_talk_fighting;
    global.game_paused = true;
    engine::handle<game::tanasvos> t = w.near<game::tanasvos>(500);
    t->aware = true;
    w.step();
    std::vector<std::pair<double, double>> walls;
    engine::for_each<game::forcewall>([&](game::forcewall& f) { walls.emplace_back(f.x, f.y); });
    EXPECT_EQ(walls, (std::vector<std::pair<double, double>>{{560, 480}, {1296, 832}}));
    EXPECT_EQ(global.boss_name, "Necromancer Tanasvos");
    engine::instance_destroy(*t.get());
    EXPECT_FALSE(global.boss);
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 2) << "they run out by themselves";
}

// The second fight to the fake death: the defeat talk saves phase 3, and his next step stages the
// hero's death; no Witch yet.
TEST(necro_tanasvos, defeat_talk_then_the_fake_death_and_no_witch) {
    necro_world w;
    global.npc_grid[game::npc_id_tanasvos].phase = game::boss_talk_fighting;
    engine::handle<game::tanasvos> t = w.near<game::tanasvos>(30);
    w.defeat(*t.get());
    EXPECT_EQ(global.dialogue_line_sum, 48);
    w.talk_out();
    EXPECT_FALSE(t);
    EXPECT_EQ(global.npc_grid[game::npc_id_tanasvos].phase, game::tanasvos_rematch);
    EXPECT_EQ(engine::instance_number<game::effect_fireshield_fake>(), 2);
    EXPECT_TRUE(boss_test::boss_world::holds_page(86));
    EXPECT_EQ(engine::instance_number<game::mother>(), 0);
    // The save of the defeat talk holds phase 3: leaving now replays the fake death.
    global = game::game_state{};
    game::loadgame();
    EXPECT_EQ(global.npc_grid[game::npc_id_tanasvos].phase, game::boss_talk_departed);
}

// The rematch: hostile, wordless, and his death brings the Witch, while the hero stays held
// from his death to the end of her intro.
TEST(necro_tanasvos, rematch_death_brings_the_witch_and_the_hero_waits_for_her_intro) {
    necro_world w;
    global.npc_grid[game::npc_id_tanasvos].phase = game::tanasvos_rematch;
    global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
    engine::handle<game::tanasvos> t = w.near<game::tanasvos>(30);
    t->my_health = 0;
    int frames = 0;
    for (; t && frames < 1200; ++frames) {
        w.step();
        EXPECT_FALSE(global.in_dialogue);
    }
    ASSERT_FALSE(t);
    EXPECT_FALSE(global.control);
    engine::handle<game::mother> m = engine::instance_find<game::mother>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->y, 300);
    EXPECT_TRUE(m->aggressive) << "her greeting was over";
    EXPECT_TRUE(m->mother_intro);
    for (int k = 0; k < 195; ++k) {
        global.control = true;   // a pillar giving it back changes nothing
        w.step();
        ASSERT_FALSE(global.control) << k;
        EXPECT_FALSE(w.p->can_move || w.p->can_jump || w.p->can_cancel);
    }
    w.step(10);
    EXPECT_FALSE(m->mother_intro);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move && w.p->can_jump && w.p->can_cancel);
}

// ---- the rooms ----

struct placed_boss_case {
    const char* room;
    const char* object;
    game::boss_id id;
    friend void PrintTo(const placed_boss_case& c, std::ostream* os) { *os << c.room; }
};

struct necro_rooms : ::testing::TestWithParam<placed_boss_case> {};

// The boss stands in its room once, on its floor, between its arena walls, each of which
// stands on a floor of the room too.
TEST_P(necro_rooms, the_boss_and_its_arena_walls_stand_on_the_floor) {
    const placed_boss_case& c = GetParam();
    engine::room_data room;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + c.room + ".tmj", room,
                                             error))
        << error;
    std::vector<engine::placed_object> floors, bosses;
    for (const engine::layer_data& l : room.layers)
        for (const engine::placed_object& o : l.objects) {
            if (o.class_name == "wall" || o.class_name == "wall_thin") floors.push_back(o);
            if (o.class_name == c.object) bosses.push_back(o);
        }
    auto floor_at = [&](double x, double top) {
        for (const engine::placed_object& f : floors)
            if (f.y == top && x >= f.x && x <= f.x + f.width) return true;
        return false;
    };
    ASSERT_EQ(bosses.size(), 1u);
    const game::boss_row& row = game::boss_row_of(c.id);
    for (int k = 0; k < row.wall_count; ++k) {
        EXPECT_TRUE(floor_at(row.wall_at[k].x, row.wall_at[k].y)) << "wall " << k;
        EXPECT_GT(bosses[0].x, std::min(row.wall_at[0].x, row.wall_at[1].x));
        EXPECT_LT(bosses[0].x, std::max(row.wall_at[0].x, row.wall_at[1].x));
    }
    // Its box, in the picture it stands in, ends this far below its origin.
    engine::sprite_manifest sprites;
    ASSERT_TRUE(sprites.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    const std::optional<game::standing_picture> pic = game::standing_picture_of(c.object);
    ASSERT_TRUE(pic);
    const engine::sprite_info* standing = sprites.get(pic->sprite);
    ASSERT_NE(standing, nullptr);
    const double feet = standing->bbox_bottom - standing->origin_y;
    EXPECT_TRUE(floor_at(bosses[0].x, bosses[0].y + feet));
}

INSTANTIATE_TEST_SUITE_P(
    placed, necro_rooms,
    ::testing::Values(placed_boss_case{"graves_giants_11", "necro", game::boss_necro},
                      placed_boss_case{"edge_11", "tanasvos", game::boss_tanasvos}),
    [](const ::testing::TestParamInfo<placed_boss_case>& i) { return std::string(i.param.room); });

// ---- the Crimson Witch ----

struct arrival_case {
    const char* name;
    double hero_x;
    std::set<double> sides;
    friend void PrintTo(const arrival_case& c, std::ostream* os) { *os << c.name; }
};

struct mother_arrival : ::testing::TestWithParam<arrival_case> {};

TEST_P(mother_arrival, beside_the_hero_on_the_side_with_room) {
    const arrival_case& c = GetParam();
    std::set<double> seen;
    for (int k = 0; k < 64; ++k) seen.insert(game::mother_arrival_x(c.hero_x) - c.hero_x);
    EXPECT_EQ(seen, c.sides);
}

INSTANTIATE_TEST_SUITE_P(
    hero_x, mother_arrival,
    ::testing::Values(arrival_case{"x650_right", 650, {100}}, arrival_case{"x700_either", 700, {-100, 100}},
                      arrival_case{"x1100_either", 1100, {-100, 100}}, arrival_case{"x1150_left", 1150, {-100}}),
    [](const ::testing::TestParamInfo<arrival_case>& i) { return std::string(i.param.name); });

// Her speed is cut to 1 after each frame's fall; a frame's gravity comes on top of it.
TEST(necro_mother, sinks_at_most_a_pixel_a_frame_in_her_intro) {
    necro_world w;
    w.p->x = 650;
    engine::handle<game::mother> m = game::summon_mother();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->x, 750);
    double last = m->y;
    for (int k = 0; k < 60; ++k) {
        w.step();
        EXPECT_LE(m->y - last, 1.0 + m->grv + 1e-9);
        last = m->y;
    }
    EXPECT_GT(m->y, 300);
}

TEST(necro_mother, greeting_within_150_silences_the_resurrection_and_turns_both) {
    necro_world w;
    const engine::sound_id res = engine::sounds().find("music_res");
    necro_world::play_track(res);
    const double full = engine::audio_sound_get_gain(res);
    engine::handle<game::mother> m = w.near<game::mother>(500);
    w.step(30);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_TRUE(engine::audio_is_playing(res));
    EXPECT_LT(engine::audio_sound_get_gain(res), full) << "her arrival fades it";
    m->x -= 500 - 140;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 97);
    EXPECT_FALSE(engine::audio_is_playing(res));
    EXPECT_EQ(m->my_direction, "left");
    EXPECT_EQ(w.p->my_direction, "right");
}

TEST(necro_mother, at_phase_1_she_fights_at_once_and_leaves_the_music_alone) {
    necro_world w;
    global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
    const engine::sound_id res = engine::sounds().find("music_res");
    necro_world::play_track(res);
    const double full = engine::audio_sound_get_gain(res);
    engine::handle<game::mother> m = w.near<game::mother>(140);
    EXPECT_TRUE(m->aggressive);
    w.step(20);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_TRUE(engine::audio_is_playing(res));
    EXPECT_EQ(engine::audio_sound_get_gain(res), full);
}

TEST(necro_mother, the_heros_leap_and_her_shield_count_only_unpaused) {
    necro_world w;
    global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
    engine::handle<game::mother> m = w.near<game::mother>(500);
    m->shield_duration = 5;
    global.game_paused = true;
    w.step();
    EXPECT_EQ(m->shield_duration, 5);
    global.game_paused = false;
    w.step();
    EXPECT_EQ(m->shield_duration, 4);
    m->steps_until_attack = 3;
    w.p->my_state = game::player_aerial_jump;
    m->on_end_step();   // the hero's own step would end the leap first
    EXPECT_EQ(m->steps_until_attack, game::mother::aerial_jump_answer);
}

// Her shield stops the sword without a hit-stop; without it the blow lands.
TEST(necro_mother, her_shield_turns_the_sword_without_a_hit_stop) {
    for (bool shielded : {true, false}) {
        SCOPED_TRACE(shielded ? "shield up" : "no shield");
        necro_world w;
        global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
        engine::handle<game::mother> m = w.near<game::mother>(500);
        m->shield_duration = shielded ? 100 : 0;
        w.step();
        const double before = m->my_health;
        w.blow(*m.get(), 10);
        double most_pause = 0;
        for (int k = 0; k < 3; ++k) {
            w.step();
            most_pause = std::max<double>(most_pause, global.hit_pause);
        }
        EXPECT_EQ(m->my_health < before, !shielded);
        EXPECT_EQ(most_pause > 0, !shielded);
    }
}

TEST(necro_mother, her_death_in_the_fight_clears_both_rows_and_saves) {
    for (bool fought : {true, false}) {
        SCOPED_TRACE(fought ? "her track plays" : "silent");
        necro_world w;
        global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
        engine::handle<game::mother> m = w.near<game::mother>(500);
        m->aware = true;
        global.game_paused = true;
        w.step();
        ASSERT_EQ(engine::instance_number<game::forcewall>(), 2);
        if (!fought) engine::audio_stop_sound(mother_track);
        engine::instance_destroy(*m.get());
        EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
        EXPECT_EQ(global.uniques_grid[game::unique_tanasvos].present, !fought);
        EXPECT_EQ(global.uniques_grid[game::unique_mother].present, !fought);
        EXPECT_EQ(game::save_exists(), fought);
        if (!fought) continue;
        // Her room afterwards: neither boss stays.
        global = game::game_state{};
        game::build_journal_tables(global);
        game::loadgame();
        EXPECT_FALSE(w.near<game::tanasvos>(500));
        EXPECT_FALSE(w.near<game::mother>(500));
    }
}

}  // namespace
