// The remembered lesson in the valley (its forced starts, who speaks each line, its end that
// switches experience on) and the fox's resurrection at the world's edge (the effects of her
// lines, the hold on the hero, her leaving and the Witch's side), with the two fox figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/runtime.hpp"
#include "game/bosses/necro_tanasvos_mother.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/fox_resurrection.hpp"
#include "game/npcs/memory_scene.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/pierre_fox_koltedaz.hpp"
#include "game/player/recall_effects.hpp"
#include "game/world/room_controller/particles.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;
using npc_test::floor_top;
using npc_test::npc_feet;

constexpr engine::colour red = 255, navy = 8388608;

struct scene_world : npc_test::npc_test_world {
    using npc_test_world::npc_test_world;

    template <class T>
    engine::handle<T> npc(int id, int phase, double x) {
        global.npc_grid[static_cast<std::size_t>(id)].phase = phase;
        return make<T>(x, floor_top - npc_feet);
    }
    // The lasting state the last save wrote.
    static game::game_state saved_state() {
        game::game_state s;
        const auto text = game::LoadString("save");
        EXPECT_TRUE(text.has_value());
        if (text) EXPECT_TRUE(game::apply_save_document(s, *text));
        return s;
    }
};

// ---- The remembered lesson ----

struct memory_world : scene_world {
    engine::handle<game::npc_father_memory> father;
    engine::handle<game::npc_player_memory> young;
    // The two as the valley places them, the young hero to the father's right, both well away.
    memory_world() : scene_world(room::northern_valley_2) {
        father = npc<game::npc_father_memory>(game::npc_id_father_memory, 0, 1120);
        young = npc<game::npc_player_memory>(game::npc_id_player_memory, 0, 1200);
    }
};

TEST(memfox_memory_scene, with_experience_on_no_one_is_there_and_nothing_starts) {
    scene_world w(room::northern_valley_2);
    global.xp_system = true;
    EXPECT_FALSE(w.npc<game::npc_father_memory>(game::npc_id_father_memory, 0, 150));
    EXPECT_FALSE(w.npc<game::npc_player_memory>(game::npc_id_player_memory, 0, 160));
    w.step(10);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_EQ(global.npc_grid[game::npc_id_father_memory].phase, 0);
}

// The father's wider reach starts the lesson; reaching the young hero during it neither restarts
// it nor takes it over, and its end closes the scene.
TEST(memfox_memory_scene, the_young_hero_never_takes_over_the_fathers_telling) {
    memory_world w;
    ASSERT_TRUE(w.father && w.young);
    w.place_at_gap(*w.father.get(), 190);
    w.young->x = w.father->x + 80;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_actor.id, w.father->id());
    w.step_until(400, [] { return engine::instance_find<game::camera>()->can_skip; });
    w.tap(w.guard);
    w.step(2);
    ASSERT_EQ(global.dialogue_step, 1);

    w.place_at_gap(*w.young.get(), 40);
    w.step(3);
    EXPECT_EQ(global.dialogue_actor.id, w.father->id()) << "still the father's telling";
    EXPECT_EQ(global.dialogue_step, 1) << "not begun again";
    EXPECT_TRUE(w.young->used_force) << "his forced start is spent";

    int young_lines = 0;
    w.play_lines([&](int, game::camera& cam) { young_lines += cam.following.resolve() == w.young.get(); });
    EXPECT_EQ(young_lines, 10) << "each of his lines with the camera on him";
    w.step(11);
    EXPECT_FALSE(w.father);
    EXPECT_FALSE(w.young);
    EXPECT_EQ(global.npc_grid[game::npc_id_player_memory].phase, 0);
}

// The end of the father's telling: experience on, banner 6, both gone, and a save that holds
// row 11 at 1 and experience on; the step is taken while the game is paused as well.
TEST(memfox_memory_scene, its_end_switches_experience_on_shows_the_banner_and_saves_even_while_paused) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        memory_world w;
        w.place_at_gap(*w.father.get(), 150);
        w.step();
        ASSERT_TRUE(global.in_dialogue);
        w.play_lines([](int, game::camera&) {});
        global.game_paused = paused;
        ASSERT_TRUE(w.father);
        w.step(11);
        EXPECT_TRUE(global.xp_system);
        EXPECT_EQ(global.current_announcement, game::banner_experience_gained);
        EXPECT_FALSE(w.father);
        EXPECT_FALSE(w.young);
        const game::game_state saved = scene_world::saved_state();
        EXPECT_TRUE(saved.xp_system);
        EXPECT_EQ(saved.npc_grid[game::npc_id_father_memory].phase, 1);
    }
}

// The father's lines in red with the camera on him, the young hero's in navy on him; in the
// young hero's own telling every line is his, and only his row moves on.
TEST(memfox_memory_scene, each_line_takes_its_speakers_voice_and_camera) {
    memory_world w;
    w.father->x = 1400;
    w.young->x = 2400;
    const std::string letters = game::npc_speaker_letters(*std::find_if(
        game::npc_phase_rows().begin(), game::npc_phase_rows().end(),
        [](const game::npc_phase_row& r) { return r.who == game::npc_id_father_memory && r.phase == 0; }));

    const std::size_t pages = global.narrative_array.size();
    w.place_at_gap(*w.young.get(), 60);
    w.step();
    ASSERT_TRUE(global.in_dialogue) << "his own forced start";
    ASSERT_EQ(global.dialogue_line_sum, 23);
    EXPECT_EQ(global.dialogue_text, w.father->npc_dialogue[0].lines) << "the same 23 lines as the father's";
    w.play_lines([&](int, game::camera& cam) {
        EXPECT_EQ(global.dialogue_color, navy);
        EXPECT_EQ(cam.following.resolve(), w.young.get());
    });
    w.step(10);
    EXPECT_EQ(global.npc_grid[game::npc_id_player_memory].phase, 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_father_memory].phase, 0);
    EXPECT_TRUE(w.saved());

    w.young->x = 2400;
    w.place_at_gap(*w.father.get(), 150);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    w.play_lines([&](int k, game::camera& cam) {
        const bool y = letters[static_cast<std::size_t>(k)] == 'Y';
        EXPECT_EQ(global.dialogue_color, y ? navy : red) << "line " << k;
        EXPECT_EQ(cam.following.resolve(), y ? static_cast<engine::instance*>(w.young.get()) : w.father.get())
            << "line " << k;
    });
    w.step(10);
    EXPECT_EQ(global.npc_grid[game::npc_id_father_memory].phase, 1);
    EXPECT_EQ(global.narrative_array.size(), pages) << "the remembered scene adds no page";
}

// The young hero talked, left and the father stayed: the young hero's lines play in the
// father's voice with the camera on him.
TEST(memfox_memory_scene, a_young_hero_line_without_the_young_hero_falls_back_to_the_actor) {
    scene_world w(room::northern_valley_2);
    EXPECT_FALSE(w.npc<game::npc_player_memory>(game::npc_id_player_memory, 1, 1200));
    const auto father = w.npc<game::npc_father_memory>(game::npc_id_father_memory, 0, 1120);
    w.place_at_gap(*father.get(), 150);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    int lines = 0;
    w.play_lines([&](int, game::camera& cam) {
        ++lines;
        EXPECT_EQ(global.dialogue_color, red);
        EXPECT_EQ(cam.following.resolve(), father.get());
    });
    EXPECT_EQ(lines, 23);
}

// Wherever the hero stands, and also while paused, when the drawing would return to full opacity.
TEST(memfox_memory_scene, both_are_drawn_translucent_and_face_each_other) {
    for (const double hero_x : {100.0, 2400.0}) {
        memory_world w;
        w.p->x = hero_x;
        w.step(2);
        EXPECT_EQ(w.father->my_direction, "right") << hero_x;
        EXPECT_EQ(w.young->my_direction, "left") << hero_x;
        global.game_paused = true;
        w.step(2);
        EXPECT_DOUBLE_EQ(w.father->image_alpha, game::memory_alpha);
        EXPECT_DOUBLE_EQ(w.young->image_alpha, game::memory_alpha);
    }
}

// ---- The fox's resurrection ----

struct resurrection_world : scene_world {
    engine::handle<game::npc_fox_res> fox;
    explicit resurrection_world(double hero_x = 800) : scene_world(room::edge_11) {
        game::make_room_particles();
        p->x = hero_x;
        step();
        fox = npc<game::npc_fox_res>(game::npc_id_fox, game::fox_resurrection, hero_x + 100);
    }
    ~resurrection_world() { game::free_room_particles(); }
    // Line `k` of her talk on screen.
    void show_line(int k) {
        global.dialogue_step = k;
        engine::part_particles_clear(game::particles.part_sys_fade);
        global.cam_shake_life = global.cam_angle_life = 0;
    }
    static int fire() { return engine::part_particles_count(game::particles.part_sys_fade); }
    static int voices_of(std::string_view name) {
        const engine::sound_id s = engine::sounds().find(name);
        return static_cast<int>(std::count_if(engine::audio().voices().begin(), engine::audio().voices().end(),
                                              [&](const engine::voice& v) { return v.sound == s; }));
    }
};

TEST(memfox_fox_resurrection, her_talk_starts_at_once_and_her_lines_stage_the_scene) {
    resurrection_world w;
    ASSERT_TRUE(w.fox);
    EXPECT_EQ(w.fox->image_xscale, -1) << "she faces the hero from her first frame";
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    ASSERT_EQ(global.dialogue_line_sum, 26);
    struct expected {
        int line, fire;
        bool shake, tilt;
    };
    for (const expected e : {expected{3, 0, false, false}, expected{4, 0, true, true}, expected{6, 0, true, true},
                             expected{8, 0, true, true}, expected{20, 5, false, false}, expected{21, 7, false, false},
                             expected{22, 10, true, false}, expected{23, 15, true, false},
                             expected{24, 20, true, false}, expected{25, 20, true, false},
                             expected{26, 0, false, false}}) {
        SCOPED_TRACE(e.line);
        w.show_line(e.line);
        w.step();
        EXPECT_EQ(w.fire(), e.fire);
        EXPECT_EQ(global.cam_shake_life > 0, e.shake);
        EXPECT_EQ(global.cam_angle_life > 0, e.tilt);
        // A line left longer on screen makes more fire.
        w.step(3);
        EXPECT_EQ(w.fire(), 4 * e.fire);
    }
}

TEST(memfox_fox_resurrection, the_music_starts_once_however_long_her_pause_lasts) {
    resurrection_world w;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    w.show_line(18);
    w.step(5);
    EXPECT_EQ(w.voices_of("music_res"), 0);
    w.show_line(19);
    w.step(120);
    EXPECT_EQ(w.voices_of("music_res"), 1);
    const engine::voice& v = *std::find_if(engine::audio().voices().begin(), engine::audio().voices().end(),
                                           [](const engine::voice& x) { return x.sound == engine::sounds().find("music_res"); });
    EXPECT_TRUE(v.loop);
    EXPECT_EQ(v.priority, 11);

    // Already playing (the track went on from elsewhere): nothing changes.
    engine::audio().stop_all();
    const std::int64_t before = engine::audio_play_sound(engine::sounds().find("music_res"), 5, false);
    w.show_line(19);
    w.step(3);
    EXPECT_EQ(w.voices_of("music_res"), 1);
    EXPECT_TRUE(engine::audio_is_playing(before));
}

// The staged death brings her at the height 820, inside the arena's floor, whose top lies at 832:
// she stands on it, and the hero lying 100 px away is within her reach.
TEST(memfox_fox_resurrection, arriving_inside_the_arena_floor_she_stands_on_it_and_talks) {
    hero_test::hero_world w;
    std::string error;
    EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    w.enter(w.room(room::edge_11, "edge_arena", 1920, 914));
    w.block(584, 832, 1024, 82);
    game::player* hero = w.hero(800, 832);
    w.step(5);
    global.npc_grid[game::npc_id_fox].phase = game::fox_resurrection;
    const engine::handle<game::npc_fox_res> fox = w.make<game::npc_fox_res>(hero->x + 100, 820);
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->bbox().bottom, 832);
    w.step();
    EXPECT_TRUE(global.in_dialogue);
    w.step(30);
    EXPECT_EQ(fox->bbox().bottom, 832);
}

// The hero lies collapsed while she is there, also while the game is paused.
TEST(memfox_fox_resurrection, pausing_never_frees_the_hero) {
    resurrection_world w;
    w.step();
    global.game_paused = true;
    for (int k = 0; k < 30; ++k) {
        global.control = true;
        w.step();
        ASSERT_EQ(w.p->my_state, game::player_throw);
        ASSERT_GE(w.p->image_index, 14);   // held at 14; the frame's animation may add its speed
        ASSERT_LT(w.p->image_index, 15);
        ASSERT_FALSE(global.control);
    }
}

struct witch_case {
    std::string name;
    double hero_x;
    std::vector<double> witch_x;   // the places she may come down at
};
class memfox_fox_leaves : public ::testing::TestWithParam<witch_case> {};

// Her talk over: the whirlwind, the pillar at the hero's feet, she is gone, and the Witch comes
// down 300 px up on the side of the arena with more room.
TEST_P(memfox_fox_leaves, the_witch_comes_down_on_the_side_with_more_room) {
    const witch_case& c = GetParam();
    for (int run = 0; run < 8; ++run) {
        resurrection_world w(c.hero_x);
        w.step();
        w.fox->npc_phase = game::fox_reminder_farewell;
        w.step();
        EXPECT_FALSE(w.fox);
        EXPECT_EQ(engine::instance_number<game::effect_recall_vortex>(), 1);
        const auto* pillar = engine::instance_find<game::effect_fireshield_res>();
        ASSERT_TRUE(pillar);
        EXPECT_EQ(pillar->x, w.p->x);
        const game::mother* witch = engine::instance_find<game::mother>();
        ASSERT_TRUE(witch);
        EXPECT_EQ(witch->y, 300);
        EXPECT_NE(std::find(c.witch_x.begin(), c.witch_x.end(), witch->x), c.witch_x.end()) << witch->x;
    }
}

INSTANTIATE_TEST_SUITE_P(memfox_fox_leaves, memfox_fox_leaves,
                         ::testing::Values(witch_case{"hero_on_the_left_witch_to_his_right", 600, {700}},
                                           witch_case{"hero_on_the_right_witch_to_his_left", 1200, {1100}},
                                           witch_case{"hero_in_the_middle_either_side", 900, {800, 1000}}),
                         [](const ::testing::TestParamInfo<witch_case>& i) { return i.param.name; });

// Without the hero she stands, talks to no one and, her talk over, leaves without a pillar or a
// Witch; nothing is held.
TEST(memfox_fox_resurrection, a_missing_hero_is_treated_as_absent) {
    resurrection_world w;
    engine::instance_destroy(*w.p);
    w.step();
    global.in_dialogue = true;
    w.show_line(22);
    w.step(2);
    EXPECT_EQ(w.fire(), 0);
    w.fox->npc_phase = game::fox_reminder_farewell;
    w.step();
    EXPECT_FALSE(w.fox);
    EXPECT_EQ(engine::instance_number<game::effect_fireshield_res>(), 0);
    EXPECT_EQ(engine::instance_number<game::mother>(), 0);
}

// ---- The fox figures ----

TEST(memfox_fox_figures, the_tease_goes_with_the_wall_slide_and_the_aid_brings_the_fox) {
    {
        scene_world w(room::northern_valley_3);
        const engine::handle<game::fox_tease> tease = w.make<game::fox_tease>(600, 500);
        ASSERT_TRUE(tease);
        EXPECT_EQ(tease->image_xscale, -1);
        global.abilities_grid[game::ability_wallslide].owned = true;
        EXPECT_FALSE(engine::handle<game::fox_tease>(w.make<game::fox_tease>(600, 500)));
    }
    scene_world w(room::northern_valley_3);
    w.make<game::fox_debug>(0, 0);
    w.step(game::fox_debug_delay - 2);
    EXPECT_FALSE(engine::instance_exists<game::npc_fox>());
    w.step(3);
    const game::npc_fox* fox = engine::instance_find<game::npc_fox>();
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->x, game::fox_debug_x);
}

}  // namespace
