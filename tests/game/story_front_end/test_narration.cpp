// Narration scenes told in the camera's box: the story chosen at creation, the freeze, fresh
// presses, the ends (a room change, the chain from the rain into the cultists, staying) and the
// removal effects with and without a save.
#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera_fixture.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/travel/named_fields.hpp"

namespace {

using camera_test::env;
using game::global;

struct scene : env {
    game::player& p = hero();

    scene() { step(); }   // the hero makes the camera
    game::narration* tell(int story) {
        global.narration_story = story;
        return make<game::narration>(0, 0, "Instances_Controllers");
    }
    // Every line one character long, so a story passes in a few frames a line.
    static void shorten(game::narration& n) {
        for (auto& l : n.narration_grid) l.text.assign(1, 'x');   // a literal trips a false -Wrestrict in GCC 12
    }
    // Steps until the shown line is out, then presses once; false when it never came out.
    bool pass_line(game::narration_fields& n) {
        if (frames_until(600, [&] { return n.can_skip; }) < 0) return false;
        tap('A');
        step();
        return true;
    }
    bool pass_all(game::narration& n) {
        const engine::handle<engine::instance> h(&n);
        const int start_room = runtime.room();
        for (int k = 0; k < 40 && engine::instance_exists(h) && runtime.room() == start_room; ++k)
            if (!pass_line(n)) return false;
        return !engine::instance_exists(h) || runtime.room() != start_room;
    }
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
};

TEST(narration, creation_reads_the_story_and_sets_its_end) {
    struct end_case {
        int story;
        int lines;
        int room;
        double px, py;
    };
    const end_case cases[] = {
        {game::story_pit_fall, 13, game::room::sponger_bluff_0, 820, 500},
        {game::story_rain, 3, game::room::pedlar_pass_55, 2240, 459},       // carried
        {game::story_mage_blue, 9, game::room::astray_caverns_1, 1183, 560},   // wherever he stood
        {game::story_old_oak, 20, game::room::none, 2240, 459},
    };
    for (const end_case& c : cases) {
        scene w;
        global.player_x = 2240;
        global.player_y = 459;
        global.hollows_fall = false;
        game::narration* n = w.tell(c.story);
        EXPECT_EQ(n->string_sum, c.lines) << c.story;
        EXPECT_EQ(n->narration_grid.size(), static_cast<std::size_t>(c.lines)) << c.story;
        EXPECT_EQ(n->rmn, c.room) << c.story;
        EXPECT_EQ(n->px, c.px) << c.story;
        EXPECT_EQ(n->py, c.py) << c.story;
        EXPECT_EQ(n->alarm[1], game::narration_music_stop_frames);
        // The fall is marked told before any line is read.
        EXPECT_EQ(global.hollows_fall, c.story == game::story_pit_fall) << c.story;
        EXPECT_EQ(engine::window().gui_w, 960);
    }
    scene w;
    game::narration* n = w.tell(game::story_exile);
    EXPECT_EQ(n->narration_grid[0].colour, game::listener_text_color);
    EXPECT_EQ(n->narration_grid[1].colour, game::hero_text_color);
}

TEST(narration, the_hero_is_held_every_frame_and_a_press_while_typing_never_advances) {
    scene w;
    game::narration* n = w.tell(game::story_pigman);
    global.control = true;
    w.step();
    EXPECT_FALSE(global.control);
    EXPECT_FALSE(w.p.can_move);
    EXPECT_EQ(w.p.iframes, game::narration_hero_iframes);

    // Foes forget the hero and start their counts afresh every frame it lasts.
    auto* foe = w.make<game::enemy>(900, 500, "Instances_Enemies");
    foe->aware = true;
    foe->steps_until_attack_max = 30;
    foe->steps_until_attack = 2;
    foe->steps_until_aware_max = 20;
    foe->steps_until_aware = 0;
    w.step();
    EXPECT_FALSE(foe->aware);
    EXPECT_EQ(foe->steps_until_attack, 30);
    EXPECT_EQ(foe->steps_until_aware, 20);

    w.tap('A');
    w.step(3);
    EXPECT_EQ(n->text_step, 0);
    // A key held through the rest of the line hurries it but never passes it.
    w.hold('B', w.now(), w.now() + 400);
    ASSERT_GT(w.frames_until(300, [&] { return n->can_skip; }), 0);
    w.step(30);
    EXPECT_EQ(n->text_step, 0);
    w.step(100);
    w.tap('A');
    w.step();
    EXPECT_EQ(n->text_step, 1);
    EXPECT_FALSE(n->can_skip);
}

TEST(narration, a_story_that_stays_frees_the_hero_with_its_last_line) {
    scene w;
    game::narration* n = w.tell(game::story_puppeteer);
    scene::shorten(*n);
    const engine::handle<engine::instance> h(n);
    ASSERT_TRUE(w.pass_all(*n));
    EXPECT_FALSE(engine::instance_exists(h));
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p.can_move);
    EXPECT_EQ(w.runtime.room(), env::room_id);
    EXPECT_FALSE(global.continue_narration);
    w.step(120);
    EXPECT_TRUE(global.control);
}

// A room of play with its controller, which picks up a narration that spans the room change.
engine::room_data room_with_controller(scene& w, int id) {
    engine::room_data r = w.room(id, std::string(game::room::name_of(id)), 3000, 1000);
    for (auto& l : r.layers)
        if (l.name == "Instances_Controllers") l.objects.push_back({.class_name = "room_controller"});
    for (const char* name : {"Instances_Weather", "Instances_back_1", "Instances_back_2", "Instances_back_3",
                             "Instances_back_4"}) {
        engine::layer_data l;
        l.name = name;
        r.layers.push_back(l);
    }
    return r;
}

TEST(narration, the_rain_in_the_pass_leads_on_into_the_cultists) {
    scene w;
    engine::rooms().add(w.room(game::room::pedlar_pass_55, "pedlar_pass_55", 3000, 1000));
    global.player_x = 2240;
    global.player_y = 747;
    game::narration* n = w.tell(game::story_rain);
    scene::shorten(*n);
    ASSERT_TRUE(w.pass_all(*n));
    // (The thunder request is served by the camera that draws the box, in that same frame.)
    EXPECT_TRUE(global.white_transition);
    EXPECT_TRUE(global.continue_narration);
    EXPECT_FALSE(global.room_transition);
    EXPECT_EQ(global.player_y, 747);
    ASSERT_EQ(w.runtime.room(), game::room::pedlar_pass_55);
    // The next room's controller tells the cultists; any room of play does so.
    w.enter(room_with_controller(w, game::room::northern_valley_0));
    game::narration* next = nullptr;
    w.step_until(10, [&] { return (next = engine::instance_find<game::narration>()) != nullptr; });
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(global.narration_story, game::story_cultists);
    EXPECT_EQ(next->string_sum, 8);
    EXPECT_EQ(next->narration_grid[0].colour, game::listener_text_color);
    EXPECT_FALSE(global.continue_narration);
}

TEST(narration, only_the_demon_story_saves_its_world_changes) {
    struct effect_case {
        int story;
        bool saves;
        int gate_open;     // -1: none
        int unique_gone;   // -1: none
    };
    const effect_case cases[] = {
        {game::story_flereghan, true, game::gate_caverns_rope, -1},
        {game::story_eyesor_glutton, false, -1, game::unique_eyesor_glutton},
        {game::story_eyesor_graves, false, -1, game::unique_eyesor_graves},
        {game::story_magus, false, -1, -1},
    };
    for (const effect_case& c : cases) {
        scene w;
        const std::size_t pages = global.narrative_array.size();
        game::narration* n = w.tell(c.story);
        scene::shorten(*n);
        w.step();
        // Nothing changes before the last line is passed.
        if (c.gate_open >= 0) EXPECT_FALSE(global.gates_grid[c.gate_open].open) << c.story;
        ASSERT_TRUE(w.pass_all(*n)) << c.story;
        EXPECT_EQ(w.saved(), c.saves) << c.story;
        if (c.gate_open >= 0) {
            EXPECT_TRUE(global.gates_grid[c.gate_open].open) << c.story;
            EXPECT_TRUE(global.gates_grid[game::gate_magic_flames].open) << c.story;
        }
        if (c.unique_gone >= 0) EXPECT_FALSE(global.uniques_grid[c.unique_gone].present) << c.story;
        EXPECT_EQ(global.narrative_array.size(), pages + (c.story == game::story_magus ? 0 : 1)) << c.story;
    }
}

TEST(narration, a_long_scene_stops_the_fight_music_once_at_frame_300) {
    engine::sound_id track = engine::sounds().find("music_pressure");
    if (track == engine::no_sound) {
        engine::sound_info music{.name = "music_pressure", .number = 99301, .kind = engine::sound_kind::music, .length = 6000};
        engine::sounds().add(music);
        track = engine::sounds().find("music_pressure");
    }
    scene w;
    engine::audio_play_sound(track, 10, true);
    w.tell(game::story_old_oak);
    w.step(298);
    EXPECT_TRUE(engine::audio_is_playing(track));
    w.step(3);
    EXPECT_FALSE(engine::audio_is_playing(track));
}

// Ids the box holds no row for: the scene is gone at its creation, before any frame holds the
// hero or draws an empty box, and the hero a starter had stopped moves again.
TEST(narration, a_story_it_does_not_hold_frees_the_hero_and_ends_at_its_creation) {
    for (const int story : {int{game::story_young_world}, 20, 22, int{game::story_ending}, int{game::story_none}}) {
        scene w;
        global.control = false;
        w.p.can_move = w.p.can_jump = false;
        const engine::handle<engine::instance> h(w.tell(story));
        EXPECT_FALSE(engine::instance_exists(h)) << story;
        EXPECT_TRUE(global.control) << story;
        EXPECT_TRUE(w.p.can_move && w.p.can_jump) << story;
        w.step();
        EXPECT_TRUE(global.control) << story;
        EXPECT_FALSE(w.saved()) << story;
    }
}

}  // namespace
