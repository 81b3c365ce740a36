// The hit-stop and the other pause holders, the pause key (book, restart after death), the
// console chord, F4 and the rumble countdown.
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/input.hpp"
#include "engine/particles.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/world/room_controller/particles.hpp"

namespace {

using camera_test::env;
using game::global;

std::vector<bool> paused_over(env& w, int frames) {
    std::vector<bool> out;
    for (int k = 0; k < frames; ++k) {
        w.step();
        out.push_back(global.game_paused);
    }
    return out;
}

std::vector<bool> run_of(int on, int off) {
    std::vector<bool> v(static_cast<std::size_t>(on), true);
    v.resize(static_cast<std::size_t>(on + off), false);
    return v;
}

struct hit_stop_case {
    const char* name;
    int hit_pause;
    bool paused_before;         // the flag as something left it, with no holder
    std::vector<bool> paused;   // after each of the next frames
};
void PrintTo(const hit_stop_case& c, std::ostream* os) { *os << c.name; }


class camera_hit_stop : public ::testing::TestWithParam<hit_stop_case> {};

TEST_P(camera_hit_stop, pauses_and_releases) {
    const hit_stop_case& k = GetParam();
    env w;
    w.camera_following(1000, 500);
    w.step();
    // Set between frames, as a blow in the collision phase does.
    global.hit_pause = k.hit_pause;
    global.game_paused = k.paused_before;
    EXPECT_EQ(paused_over(w, static_cast<int>(k.paused.size())), k.paused);
}

INSTANTIATE_TEST_SUITE_P(
    values, camera_hit_stop,
    ::testing::Values(hit_stop_case{"sword_hit_9_holds_7_frames", 9, false, run_of(7, 3)},
                      hit_stop_case{"hero_hit_10_holds_8_frames", 10, false, run_of(8, 3)},
                      hit_stop_case{"two_releases_without_pausing", 2, true, run_of(0, 3)},
                      hit_stop_case{"one_changes_nothing", 1, true, run_of(3, 0)}),
    [](const ::testing::TestParamInfo<hit_stop_case>& i) { return std::string(i.param.name); });

// A blow landing while a box or menu holds the world: the release leaves it held.
struct holder_case {
    const char* name;
    bool game::game_state::*flag;
};
void PrintTo(const holder_case& c, std::ostream* os) { *os << c.name; }


class camera_hit_stop_under_holder : public ::testing::TestWithParam<holder_case> {};

TEST_P(camera_hit_stop_under_holder, release_keeps_the_world_paused) {
    env w;
    w.camera_following(1000, 500);
    w.step();
    global.*(GetParam().flag) = true;
    global.game_paused = true;
    for (int hit : {game::hit_stop_sword, game::hit_stop_hero, 2}) {
        global.hit_pause = hit;
        EXPECT_EQ(paused_over(w, 12), run_of(12, 0)) << "hit_pause " << hit;
    }
    // Once the holder lets go the next release frees the world.
    global.*(GetParam().flag) = false;
    global.hit_pause = 2;
    w.step();
    EXPECT_FALSE(global.game_paused);
}

INSTANTIATE_TEST_SUITE_P(holders, camera_hit_stop_under_holder,
                         ::testing::Values(holder_case{"sign_box", &game::game_state::sign_message},
                                           holder_case{"pause_book", &game::game_state::player_pause},
                                           holder_case{"warp_menu", &game::game_state::warp_menu},
                                           holder_case{"debug_console", &game::game_state::debug}),
                         [](const ::testing::TestParamInfo<holder_case>& i) { return std::string(i.param.name); });

// ---- the console chord ----

struct chord_case {
    const char* name;
    int alt_frames;       // frames Alt is held up to and including the F3 frame
    int gap_at;           // Alt let go for one frame after this many frames; 0: never
    bool opens;
};
void PrintTo(const chord_case& c, std::ostream* os) { *os << c.name; }


class camera_console_chord : public ::testing::TestWithParam<chord_case> {};

TEST_P(camera_console_chord, alt_held_then_f3) {
    const chord_case& k = GetParam();
    env w;
    w.camera_following(1000, 500);
    w.step();
    const long s = w.now();
    w.press(engine::vk::alt, s);
    long f3 = s + k.alt_frames - 1;
    if (k.gap_at > 0) {
        w.release(engine::vk::alt, s + k.gap_at);
        w.press(engine::vk::alt, s + k.gap_at + 1);
        f3 += 1;
    }
    w.press(engine::vk::f3, f3);
    w.release(engine::vk::f3, f3 + 1);
    w.release(engine::vk::alt, f3 + 2);
    w.step(static_cast<int>(f3 - s) + 3);
    EXPECT_EQ(global.debug, k.opens);
    EXPECT_EQ(global.game_paused, k.opens);
    EXPECT_EQ(global.control, !k.opens);
}

INSTANTIATE_TEST_SUITE_P(cases, camera_console_chord,
                         ::testing::Values(chord_case{"held_164_frames", 164, 0, false},
                                           chord_case{"held_165_frames", 165, 0, true},
                                           chord_case{"held_300_frames", 300, 0, true},
                                           chord_case{"let_go_once_restarts_the_count", 200, 100, false}),
                         [](const ::testing::TestParamInfo<chord_case>& i) { return std::string(i.param.name); });

struct env_console : env {
    void open_console() {
        const long s = now();
        hold(engine::vk::alt, s, s + 200);
        press(engine::vk::f3, s + 170);
        release(engine::vk::f3, s + 171);
        step(205);
    }
};

TEST(camera_console, f3_is_ignored_while_the_book_a_dialogue_or_the_warp_menu_is_open) {
    for (bool game::game_state::*flag :
         {&game::game_state::player_pause, &game::game_state::in_dialogue, &game::game_state::warp_menu}) {
        env_console w;
        w.camera_following(1000, 500);
        w.step();
        global.*flag = true;
        // A conversation with a line still to read: one with none would end at the first key.
        if (flag == &game::game_state::in_dialogue) {
            global.dialogue_text = {std::string(400, 'a')};
            global.dialogue_line_sum = 1;
        }
        w.open_console();
        EXPECT_FALSE(global.debug);
    }
}

TEST(camera_console, f3_alone_closes_it_and_the_world_runs_again) {
    env_console w;
    w.camera_following(1000, 500);
    w.step();
    w.open_console();
    ASSERT_TRUE(global.debug);
    w.tap(engine::vk::f3);
    w.step(2);
    EXPECT_FALSE(global.debug);
    EXPECT_FALSE(global.game_paused);
    EXPECT_TRUE(global.control);
}

TEST(camera_console, a_hit_stop_under_the_console_neither_frees_nor_sticks_the_world) {
    env_console w;
    w.camera_following(1000, 500);
    w.step();
    w.open_console();
    global.hit_pause = game::hit_stop_sword;
    EXPECT_EQ(paused_over(w, 10), run_of(10, 0));   // held by the console through the release
    w.tap(engine::vk::f3);
    w.step(2);
    EXPECT_FALSE(global.debug);
    EXPECT_FALSE(global.game_paused);               // nothing else holds it
}

TEST(camera_console, closing_under_the_sign_box_leaves_the_box_holding_the_world) {
    env_console w;
    w.camera_following(1000, 500);
    w.step();
    w.open_console();
    global.sign_message = true;
    w.tap(engine::vk::f3);
    w.step(2);
    EXPECT_FALSE(global.debug);
    EXPECT_TRUE(global.game_paused);
    EXPECT_TRUE(global.control);   // closing hands control back whatever held it off
}

// ---- the pause key ----

struct pause_key_case {
    const char* name;
    bool dead;
    bool control;
    int hit_pause;        // set before the press: a hit-stop holds the world
    bool opens_book;
    bool restarts;
};
void PrintTo(const pause_key_case& c, std::ostream* os) { *os << c.name; }


class camera_pause_key : public ::testing::TestWithParam<pause_key_case> {};

TEST_P(camera_pause_key, press) {
    const pause_key_case& k = GetParam();
    env w;
    game::player& p = w.hero();
    game::camera& c = *w.cam();
    w.step();
    global.checkpoint_room = env::other_room_id;
    global.rage_active = true;
    global.rage_modifier = 12;
    global.player_x = 55;
    global.player_health = 1;
    const int fade = engine::part_system_create_layer("Instances_Effects");
    game::particles.part_sys_fade = fade;
    if (k.dead) p.my_health = 0;
    w.step();   // the death rule runs
    global.control = k.control;
    global.hit_pause = k.hit_pause;
    w.step();
    w.tap(engine::vk::escape);
    w.step();
    EXPECT_EQ(global.player_pause, k.opens_book);
    EXPECT_EQ(w.runtime.room() == env::other_room_id, k.restarts);
    if (k.opens_book) {
        EXPECT_TRUE(global.game_paused);
        EXPECT_TRUE(c.book_inside);
        // The book's own first frame runs in the same frame's overlay: it sets the guard again
        // after the step's count and slides in once.
        EXPECT_EQ(c.pause_steps, 10);
        EXPECT_DOUBLE_EQ(c.book_x, 960 + 153 - 21);
    }
    if (k.restarts) {
        EXPECT_DOUBLE_EQ(global.player_health, 3);
        EXPECT_FALSE(global.rage_active);
        EXPECT_DOUBLE_EQ(global.rage_modifier, 0);
        EXPECT_DOUBLE_EQ(global.player_x, 0);
        // Gone once; the room controller's clean-up finds nothing left to free.
        EXPECT_FALSE(engine::part_system_exists(fade));
        EXPECT_EQ(game::particles.part_sys_fade, -1);
    } else {
        EXPECT_TRUE(engine::part_system_exists(fade));
        engine::part_system_destroy(fade);
        game::particles.part_sys_fade = -1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, camera_pause_key,
    ::testing::Values(pause_key_case{"alive_opens_the_book", false, true, 0, true, false},
                      pause_key_case{"alive_without_control_does_nothing", false, false, 0, false, false},
                      pause_key_case{"dead_restarts_at_once", true, false, 0, false, true},
                      pause_key_case{"dead_during_the_hit_stop_is_ignored", true, false, 20, false, false}),
    [](const ::testing::TestParamInfo<pause_key_case>& i) { return std::string(i.param.name); });

TEST(camera_pause_key_after_death, the_first_press_after_the_killing_blows_hit_stop_restarts) {
    env w;
    game::player& p = w.hero();
    w.step();
    global.checkpoint_room = env::other_room_id;
    p.my_health = 0;
    global.hit_pause = game::hit_stop_hero;   // the killing blow, in a collision phase
    w.step();                                  // the pause starts at this camera step
    ASSERT_TRUE(global.game_paused);
    // Pressed on every later frame: ignored while the hit-stop holds the world.
    int frame = 1;
    while (frame < 20 && w.runtime.room() == env::room_id) {
        w.tap(engine::vk::escape);
        const bool paused_before = global.game_paused;
        w.step();
        ++frame;
        if (w.runtime.room() != env::room_id) {
            EXPECT_FALSE(paused_before);
        }
    }
    EXPECT_EQ(w.runtime.room(), env::other_room_id);
    EXPECT_EQ(frame, 10);   // paused through frame 9's release, restarted at frame 10
}

TEST(camera_f4, toggles_full_screen_one_frame_later_without_the_settings_file) {
    env w;
    w.camera_following(1000, 500);
    w.step();
    ASSERT_FALSE(engine::window().fullscreen);
    global.player_pause = true;   // works in menus too
    w.tap(engine::vk::f4);
    w.step();
    EXPECT_TRUE(global.fullscreen);
    EXPECT_FALSE(engine::window().fullscreen);
    w.step();
    EXPECT_TRUE(engine::window().fullscreen);
    EXPECT_FALSE(std::filesystem::exists(w.save_dir / "options.ini"));
}

TEST(camera_rumble, stops_fourteen_camera_steps_after_it_starts_paused_or_not) {
    for (bool paused : {false, true}) {
        env w;
        w.camera_following(1000, 500);
        w.step();
        if (paused) global.hit_pause = 40;
        game::vibration_start();
        const int frames = w.frames_until(30, [] { return global.vibration_life == 0; });
        EXPECT_EQ(frames, 14) << (paused ? "paused" : "running");
        EXPECT_EQ(engine::input().rumble_left(), 0);
        EXPECT_EQ(global.game_paused, paused);
    }
}

TEST(camera_god_mode, holds_the_heros_health_at_three) {
    env w;
    game::player& p = w.hero();
    global.godmode = true;
    p.my_health = 1;
    w.step();
    EXPECT_DOUBLE_EQ(p.my_health, 3);
}

}  // namespace
