// The prologue rooms: the cutscene camera's scripted pans and stories, the way out of each
// room, and the figures it films (the procession it sets walking, the dragon of the first story).
#include <gtest/gtest.h>

#include <string>

#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera_cutscene.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/texts.hpp"
#include "game/story_front_end/cutscene_actors.hpp"
#include "game/story_front_end/narration.hpp"
#include "support/world.hpp"

using game::global;
namespace room = game::room;

namespace {

// Plays the prologue rooms frame by frame, each a bare 3000 by 1100 room holding only a room
// controller and the figures a test adds. The controller makes the cutscene camera, the camera
// pans until its story phase, the narration runs until read_story() has confirmed its lines, and
// the camera's next phase leads to the following room. Progress is read from two places, global
// and the settings file. The constructor resets global and sets the data directory before
// initialize(), so a test changes global only after that.
struct prologue : ::testing::Test, test::world {
    prologue() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        global = game::game_state{};
        game::initialize();
        for (int id : {room::intro_0, room::intro_1, room::northern_valley_0})
            engine::rooms().add(room(id, std::string(room::name_of(id)), 3000, 1100));
    }
    void open(int id) {
        engine::room_data r = *engine::rooms().by_id(id);
        r.layers[4].objects.push_back({"room_controller", 0, 0});
        enter(r);
    }
    // A figure placed in the room under test, on the floor.
    template <class T>
    engine::handle<T> figure(double x) { return engine::handle<T>(make<T>(x, 1012, "Instances_Player")); }
    game::camera_cutscene* cam() { return engine::instance_find<game::camera_cutscene>(); }
    // Reads the story to its end: a fresh key once each line is out.
    bool read_story() {
        // Sixty lines and 2000 frames a line are ceilings that turn a stuck story into a failure
        // instead of an endless loop.
        for (int k = 0; k < 60 && engine::instance_exists<game::narration>(); ++k) {
            game::narration* n = engine::instance_find<game::narration>();
            // The narration can vanish during the wait, so its existence is tested before n is
            // read; the other order would follow a pointer to a destroyed instance.
            if (!step_until(2000, [&] { return !engine::instance_exists<game::narration>() || n->can_skip; })) return false;
            if (!engine::instance_exists<game::narration>()) break;
            // Press and release fall in separate frames, so the next line meets a new press and
            // not a key still held.
            press('A', now());
            step();
            release('A', now());
            step();
        }
        return !engine::instance_exists<game::narration>();
    }
    int stored_progress() {
        engine::ini_open(game::settings_file_name);
        // Reads -1 when nothing was stored, which no progress value expected here equals.
        const double v = engine::ini_read_real(game::settings::i_s.section, game::settings::i_s.key, -1);
        engine::ini_close();
        return static_cast<int>(v);
    }
};

TEST(cutscene_camera_size, the_ideal_width_follows_the_display_and_stays_even) {
    struct display_case {
        int w, h, ideal;
    };
    // The widths fit 540 times the display's width over its height. 1920 x 1200 gives 864
    // directly, while 1280 x 1024 gives 675, which is odd and becomes 676.
    for (const display_case& c : {display_case{1920, 1080, 960}, {1920, 1200, 864}, {1024, 768, 720}, {1280, 1024, 676}})
        EXPECT_EQ(game::cutscene_ideal_width(c.w, c.h), c.ideal) << c.w << " x " << c.h;
}

TEST_F(prologue, cutscene_first_room_pans_tells_the_capes_and_leaves_for_the_second) {
    open(room::intro_0);
    ASSERT_TRUE(step_until(5, [&] { return cam() != nullptr; })) << "the room controller makes the camera";
    engine::handle<game::camera_cutscene> c(cam());
    EXPECT_NEAR(c->x, 550, 0.5) << "its first step has run";
    EXPECT_FALSE(global.control);
    EXPECT_EQ(engine::window().gui_w, 960);
    ASSERT_TRUE(step_until(900, [&] { return c->phase == game::cutscene_story_phase; }));
    EXPECT_GE(c->x, 1300);
    // The phase changes one frame before the narration is looked for, so this step has to come
    // between the two.
    step();
    ASSERT_TRUE(engine::instance_exists<game::narration>()) << "the story starts once the pan halts";
    EXPECT_EQ(global.narration_story, game::story_crimson_capes);
    EXPECT_FALSE(engine::instance_exists<game::c_dragon>());
    ASSERT_TRUE(read_story());
    EXPECT_EQ(c->phase, game::cutscene_after_story_phase);
    game::c_dragon* d = engine::instance_find<game::c_dragon>();
    ASSERT_NE(d, nullptr) << "the story's end sends the dragon across";
    // The dragon flies 4 pixels a frame, so a margin of 2 around 402 takes both 400 and 404,
    // whether or not it has already stepped once.
    EXPECT_NEAR(d->x, 402, 2) << "made at 400, perhaps moved once";
    EXPECT_EQ(d->y, 500);
    // A handle is kept because the raw pointer could not show whether the dragon outlived the next
    // step.
    const engine::handle<game::c_dragon> dragon(d);
    const double dx = d->x;
    step();
    ASSERT_TRUE(engine::instance_exists(dragon));
    EXPECT_EQ(dragon->x, dx + 4);
    ASSERT_TRUE(step_until(1200, [&] { return runtime.room() != room::intro_0; }));
    EXPECT_EQ(runtime.room(), room::intro_1);
    EXPECT_EQ(global.intro_step, game::prologue_progress);
    EXPECT_EQ(stored_progress(), game::prologue_progress);
}

TEST_F(prologue, cutscene_second_room_sets_the_procession_off_and_opens_the_valley) {
    open(room::intro_1);
    const auto hunter = figure<game::c_hunter>(500);
    const auto assassin = figure<game::c_assassin>(600);
    ASSERT_TRUE(step_until(5, [&] { return cam() != nullptr; }));
    engine::handle<game::camera_cutscene> c(cam());
    EXPECT_NEAR(c->x, 450, 2) << "its first step has run";
    EXPECT_FALSE(hunter->active);
    // The signal comes only during the story's pan, while x lies strictly between 700 and 710.
    ASSERT_TRUE(step_until(400, [&] { return c->phase == game::cutscene_story_phase; }));
    EXPECT_EQ(global.narration_story, game::story_exile);
    EXPECT_EQ(hunter->x, 500) << "no figure moves before the signal";
    bool activated_inside = false;
    for (int k = 0; k < 20 && !hunter->active; ++k) {
        step();
        // Overwritten in each pass, and the loop ends once the hunter is active, so the value left
        // is the verdict for the very frame of the signal. If the signal never comes it stays
        // false.
        activated_inside = hunter->active && c->x > 700 && c->x < 710;
    }
    EXPECT_TRUE(activated_inside);
    EXPECT_TRUE(assassin->active);
    // A marker value: the zeros expected in the valley show that leaving the room cleared the
    // position.
    global.player_x = global.player_y = 77;
    ASSERT_TRUE(read_story());
    EXPECT_EQ(c->phase, game::cutscene_after_story_phase);
    ASSERT_TRUE(step_until(60, [&] { return runtime.room() != room::intro_1; }));
    EXPECT_EQ(runtime.room(), room::northern_valley_0);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_y, 0);
    EXPECT_EQ(stored_progress(), game::prologue_progress);
}

TEST_F(prologue, cutscene_thunder_in_the_rain_flashes_and_tilts) {
    open(room::intro_1);
    ASSERT_TRUE(step_until(5, [&] { return cam() != nullptr; }));
    engine::handle<game::camera_cutscene> c(cam());
    step(5);   // the room's set-up is done
    // With the timer this high, the flag set below is the only source of thunder, so the flash has
    // a known first frame.
    global.thunder_timer = 10000;   // no rain thunder of its own meanwhile
    c->thunder_alpha = 0;
    global.thunder = true;
    step();
    EXPECT_FALSE(global.thunder);
    EXPECT_GT(global.cam_angle_life, 4);
    EXPECT_NEAR(c->thunder_alpha, 0.7, 1e-9);
    step(14);
    // A steady fall from 0.7 over 14 frames is 0.05 a frame. The comparison is exact, so no
    // rounding remainder may be left at the end.
    EXPECT_EQ(c->thunder_alpha, 0) << "14 frames from the peak";
}

// A figure walking past the end of the road leaves in that frame; its successor, if the draw
// gives one, starts at its origin already walking. Over many seeds both outcomes occur.
TEST_F(prologue, cutscene_actors_leave_the_road_and_sometimes_send_a_successor) {
    open(room::intro_1);
    int successors = 0, endings = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each pass makes the draw repeatable, so the mix of outcomes does not
        // change between runs.
        engine::random_set_seed(seed);
        const auto f = figure<game::c_hunter>(300);
        f->active = true;
        f->x = 2299;   // moved along the road: its origin stays where it was made
        step();
        step();
        EXPECT_FALSE(engine::instance_exists(f)) << seed;
        game::c_hunter* next = engine::instance_find<game::c_hunter>();
        if (next) {
            ++successors;
            EXPECT_TRUE(next->active);
            EXPECT_EQ(next->origin_x, 300);
            // The successor may already have walked a little, hence a limit of 320 and not exactly
            // 300. One that began where the first figure left the road would be near 2299.
            EXPECT_LT(next->x, 320) << "it starts from the first figure's starting point";
            // It must be gone before the next seed, because instance_find would return it in place
            // of a new successor and spoil the count.
            engine::instance_destroy(*next);
            step();
        } else {
            ++endings;
        }
    }
    EXPECT_GT(successors, 0);
    EXPECT_GT(endings, 0);
}

TEST_F(prologue, cutscene_actors_ignore_the_pause_and_the_dragon_leaves_the_room) {
    open(room::intro_1);
    const auto f = figure<game::c_assassin>(400);
    const auto d = engine::handle<game::c_dragon>(make<game::c_dragon>(2900, 500, "Instances_Enemies"));
    const auto father = figure<game::c_father>(900);
    EXPECT_EQ(father->my_animation, game::father_idle_animation);
    step();
    f->active = true;
    // The pause stays on to the end of the test, so it covers the dragon's flight as well as the
    // assassin's walk.
    global.game_paused = true;
    const double fx = f->x;
    step(3);
    EXPECT_GT(f->x, fx);
    // From 2900 at 4 pixels a frame, 80 frames carry it 320 further, beyond the room's right edge
    // at 3000 with distance to spare for its own width.
    EXPECT_TRUE(step_until(80, [&] { return !engine::instance_exists(d); })) << "wholly outside, it goes";
}

}  // namespace
