// The second title menu: keyboard only and silent, its fields set when it is made, the new
// narration that starts at once in the intro room, the continue that still repairs an older
// save, and its smaller options and keyboard binding screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/options_pages.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/story_front_end/title_original.hpp"
#include "title_fixture.hpp"

using game::global;
namespace room = game::room;
using namespace engine;

namespace {

using title_test::cursor_sound;
using title_test::select_sound;

// Runs the second title menu by keyboard and checks what it leaves in the globals, the window, the
// current room, the save and the settings file. Tests set the globals first and open the menu
// afterwards, because its fields are filled from them when it is made. to_options and to_keyboard
// then walk the real menu to the wanted entry, and ini_text reads back what a "Back" stored. The
// menu should stay silent throughout, which any_menu_sound checks.
struct title2_menu : title_test::env {
    title2_menu() {
        // The window state is global, so a quit flag or window mode set by an earlier test would
        // otherwise carry over.
        window() = window_state{};
        // The rooms these tests move to: the intro room for a new narration, hollows_0 for a saved
        // game and northern_valley_1 for a repaired one.
        for (int id : {room::intro_room, room::hollows_0, room::northern_valley_1})
            rooms().add(room(id, std::string(room::name_of(id))));
    }
    void open_original() { open("title_original"); }
    // Looks the menu up on each call, so it finds the current one after the title is opened again;
    // a pointer kept across a room change could be stale.
    game::title_original* menu2() { return engine::instance_find<game::title_original>(); }
    void taps(std::initializer_list<int> keys) {
        for (int k : keys) tap(k);
    }
    // Queues both keys for the same frame, which tapping one after the other cannot do. The second
    // step runs the releases, so a later press of either key counts as new.
    void both(int a, int b) {
        press(a, now());
        press(b, now());
        step();
        release(a, now());
        release(b, now());
        step();
    }
    // Saves with the given checkpoint room and leaves that room in the globals, so a test that
    // needs another value there must set it afterwards.
    void make_save(int room_id) {
        global.checkpoint_room = room_id;
        game::savegame();
        ASSERT_TRUE(game::save_exists());
    }
    // Gives the stored text, or "absent" for a missing key, so a key that was not written differs
    // from one holding 0 or an empty text.
    static std::string ini_text(std::string_view section, std::string_view key) {
        ini_open(game::settings_file_name);
        const std::string v = ini_key_exists(section, key) ? ini_read_string(section, key, "") : "absent";
        ini_close();
        return v;
    }
    // Positions are compared exactly, so a caller should spell them with arithmetic that gives the
    // same double, as 540 / 4.0 gives 135.
    bool drawn_at(std::string_view text, double x, double y) {
        for (const auto& c : frame_draws().commands)
            if (c.what == draw_command::kind::text && c.text == text && c.x1 == x && c.y1 == y) return true;
        return false;
    }
    bool drawn(std::string_view text) {
        for (const auto& c : frame_draws().commands)
            if (c.what == draw_command::kind::text && c.text == text) return true;
        return false;
    }
    bool any_menu_sound() { return audio_is_playing(cursor_sound) || audio_is_playing(select_sound); }
    // From the main menu to the options screen, with the cursor on `entry`.
    void to_options(int entry = 1) {
        open_original();
        taps({vk::down, vk::down, vk::enter});
        // Returns from the helper before the unbounded loop if the options screen did not open.
        ASSERT_EQ(menu2()->menu_screen, game::screen_options);
        while (menu2()->cursor_position != entry) tap(vk::down);
    }
    // Stops on the entry without arming it, so the test itself presses the Enter that starts the
    // wait.
    void to_keyboard(int entry) {
        to_options(game::original_option_controls);
        tap(vk::enter);
        ASSERT_EQ(menu2()->menu_screen, game::screen_keyboard);
        while (menu2()->cursor_position != entry) tap(vk::down);
    }
    game::control_binding& row(int r) { return global.controls_grid[static_cast<std::size_t>(r)]; }
};

TEST_F(title2_menu, ItsFieldsAreSetWhenItIsMadeAndNothingElseStarts) {
    // Both volumes are set before the menu opens, since it copies them into its own fields as it
    // is made.
    global.volume_music = 0.3;
    global.volume_effects = 0.6;
    make_save(room::hollows_0);
    // The save holds hollows_0 and the global now says intro_room, so a menu that loaded the save
    // on opening would put hollows_0 back.
    global.checkpoint_room = room::intro_room;
    open_original();
    const game::title_original* t = menu2();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->menu_screen, game::screen_main);
    EXPECT_EQ(t->cursor_position, 1);
    EXPECT_EQ(t->mus_to_load, 0.3);
    EXPECT_EQ(t->vol_to_load, 0.6);
    EXPECT_FALSE(t->waiting_input);
    // No row is being bound: -1 goes with waiting_input being false.
    EXPECT_EQ(t->input_to_change, -1);
    EXPECT_EQ(global.checkpoint_room, room::intro_room) << "the save is not loaded";
    EXPECT_FALSE(audio_is_playing(title_test::music_title));
    EXPECT_EQ(engine::instance_find<game::title>(), nullptr);
    // The older logo (its name standing in) a quarter down, the five entries, no version line.
    EXPECT_TRUE(drawn_at("REDCAPE", 480, 540 / 4.0));
    // 3 * 540 / 5.0 is 324, so the list runs from 324 for the first entry to 404 for the last.
    EXPECT_TRUE(drawn_at("Recollection", 480, 3 * 540 / 5.0));
    EXPECT_TRUE(drawn_at("Exit", 480, 3 * 540 / 5.0 + 80));
    EXPECT_FALSE(drawn("Game Version: 1.1.1.0"));
}

TEST_F(title2_menu, TheKeyboardMovesItSilentlyAndThePadNotAtAll) {
    // The pad is connected, so its buttons being ignored is the menu's doing and not the lack of a
    // pad.
    input().pad_connect(true);
    open_original();
    tap(vk::up);
    EXPECT_EQ(menu2()->cursor_position, game::entry_exit);
    tap(vk::down);
    EXPECT_EQ(menu2()->cursor_position, game::entry_recollection);
    EXPECT_FALSE(any_menu_sound());
    tap(gp::padd);
    tap(gp::face1);
    EXPECT_EQ(menu2()->cursor_position, game::entry_recollection);
    EXPECT_EQ(menu2()->menu_screen, game::screen_main);
    // The credits: its three lines, left by any key with the cursor still on "Credits".
    taps({vk::up, vk::up, vk::enter});
    ASSERT_EQ(menu2()->menu_screen, game::screen_credits);
    // The three lines are drawn at heights 220, 240 and 260.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(drawn_at(game::original_credit_lines[k], 480, 270 - 50 + 20 * k)) << k;
    // A pad button is not one of the keys that leave the credits.
    tap(gp::face1);
    EXPECT_EQ(menu2()->menu_screen, game::screen_credits);
    tap('Q');
    EXPECT_EQ(menu2()->menu_screen, game::screen_main);
    EXPECT_EQ(menu2()->cursor_position, game::entry_credits);
    EXPECT_FALSE(any_menu_sound());
}

TEST_F(title2_menu, OptionsBackLandsOnExitAndTheNextEnterEndsTheProgram) {
    to_options(game::original_option_back);
    tap(vk::enter);
    EXPECT_EQ(menu2()->menu_screen, game::screen_main);
    EXPECT_EQ(menu2()->cursor_position, game::entry_exit);
    // The Enter that left the options must not also confirm "Exit", where the cursor has just
    // landed; that takes a new press.
    EXPECT_FALSE(window().quit);
    tap(vk::enter);
    EXPECT_TRUE(window().quit);
}

TEST_F(title2_menu, NewNarrationDeletesTheSaveAtOnceAndLeavesTheSettingsFileAlone) {
    make_save(room::hollows_0);
    ini_open(game::settings_file_name);
    // Written here just to be found again: the new narration sets intro_step to 0 in memory, while
    // the 16 in the file has to survive.
    ini_write_string("FUNCTIONS", "version", "1.1.1.0");
    ini_write_real("FUNCTIONS", "i_s", 16);
    ini_close();
    global.fullscreen = true;
    global.intro_step = 16;
    open_original();
    tap(vk::down);
    // One step instead of a tap, to look at the frame between choosing the entry and the deletion.
    // The save goes in the frame after.
    press(vk::enter, now());
    step();
    EXPECT_EQ(menu2()->menu_screen, game::screen_new_narration);
    EXPECT_TRUE(game::save_exists()) << "not before the next frame";
    step();
    EXPECT_FALSE(game::save_exists());
    EXPECT_EQ(rt().room(), room::intro_room);
    EXPECT_EQ(global.intro_step, 0);
    EXPECT_FALSE(global.fullscreen);
    EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, 0);
    EXPECT_EQ(ini_text("FUNCTIONS", "i_s"), "16");
    EXPECT_EQ(ini_text("FUNCTIONS", "version"), "1.1.1.0");
}

TEST_F(title2_menu, RecollectionResumesTheSaveAndRepairsAnOlderOne) {
    make_save(room::hollows_0);
    global.fullscreen = false;
    // Changed after the save was made, so finding 0 below means the resumed game did not keep this
    // 5.
    global.player_x = 5;
    open_original();
    tap(vk::enter);
    EXPECT_EQ(rt().room(), room::hollows_0);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_FALSE(global.fullscreen) << "the window mode is left as it was";

    // An older version's save is repaired as the first title repairs it, not loaded unchanged.
    make_save(room::hollows_0);
    ini_open(game::settings_file_name);
    // Marks the settings as older than 1.1.1.0. The saved room is hollows_0 as before, so arriving
    // in northern_valley_1 instead shows that the repair ran, and the version is then raised.
    ini_write_string("FUNCTIONS", "version", "1.1.0.1");
    ini_close();
    open_original();
    tap(vk::enter);
    EXPECT_EQ(rt().room(), room::northern_valley_1);
    EXPECT_EQ(ini_text("FUNCTIONS", "version"), "1.1.1.0");
}

TEST_F(title2_menu, RecollectionWithoutASaveComesBack) {
    open_original();
    tap(vk::enter);
    // With no save to resume, the title room is current again and its menu stands at its starting
    // state.
    EXPECT_EQ(rt().room(), room::title_room);
    EXPECT_EQ(menu2()->menu_screen, game::screen_main);
    EXPECT_EQ(menu2()->cursor_position, game::entry_recollection);
}

TEST_F(title2_menu, LeftAndRightInOneFrameFlipTheWindowTwiceAndItIsStillApplied) {
    global.fullscreen = false;
    global.ideal_width = 960;
    global.ideal_height = 600;
    // The window disagrees with the setting on purpose. Two flips bring the setting back to false,
    // so the window turning false proves it was applied although the setting ended where it began.
    window().fullscreen = true;
    // Differs from the ideal width of 960, so a resized overlay would show.
    window().gui_w = 800;
    to_options(game::original_option_window);
    EXPECT_TRUE(drawn_at("Windowed", 600, 270));
    both(vk::left, vk::right);
    EXPECT_FALSE(global.fullscreen);
    EXPECT_FALSE(window().fullscreen);
    EXPECT_EQ(window().app_h, 600);
    EXPECT_EQ(window().gui_w, 800) << "the overlay keeps its size";
    tap(vk::right);
    EXPECT_TRUE(global.fullscreen);
    EXPECT_TRUE(window().fullscreen);
    EXPECT_FALSE(any_menu_sound());
}

TEST_F(title2_menu, VolumesStepInTenthsWithinTheirEndsAndBackWritesWindowAndSound) {
    global.volume_music = 0.05;
    global.volume_effects = 1;
    to_options(game::original_option_music);
    EXPECT_TRUE(drawn_at("1", 720, 290)) << "shown rounded up";
    // The first Left takes 0.05 to 0 and not below it; the second stays there. Starting again from
    // exactly 0, one Right gives 0.1.
    taps({vk::left, vk::left});
    EXPECT_EQ(global.volume_music, 0);
    EXPECT_TRUE(drawn_at("0", 720, 290));
    tap(vk::right);
    EXPECT_DOUBLE_EQ(global.volume_music, 0.1);
    tap(vk::down);
    tap(vk::right);
    EXPECT_EQ(global.volume_effects, 1);
    tap(vk::left);
    EXPECT_DOUBLE_EQ(global.volume_effects, 0.9);
    // Set directly instead of through the menu, so the 1 in the file must come from the global at
    // the time of "Back".
    global.fullscreen = true;
    taps({vk::down, vk::down, vk::enter});
    EXPECT_EQ(menu2()->menu_screen, game::screen_main);
    EXPECT_EQ(ini_text("WINDOW", "fullscreen"), "1");
    // Converted to a number, as the text may carry more decimals than 0.1. A missing key would
    // read "absent", on which stod throws and the test fails.
    EXPECT_DOUBLE_EQ(std::stod(ini_text("SOUND", "music")), 0.1);
    EXPECT_DOUBLE_EQ(std::stod(ini_text("SOUND", "volume")), 0.9);
    // This screen stores the window mode and the volumes but no resolution.
    EXPECT_EQ(ini_text("RESOLUTION", "res"), "absent");
}

TEST_F(title2_menu, BindingTakesLettersSwapsAndIgnoresEnterAndTheKeypad) {
    to_keyboard(5);   // "Jump: "
    tap(vk::enter);
    ASSERT_TRUE(menu2()->waiting_input);
    EXPECT_TRUE(drawn("Press the key you want to bind."));
    EXPECT_EQ(row(game::control_jump).key, vk::space) << "the Enter that armed it is not bound";
    // This menu does not accept the keypad's code, so the wait goes on and Jump keeps the space
    // bar.
    tap(101);   // the keypad's 5
    tap(vk::enter);
    EXPECT_TRUE(menu2()->waiting_input);
    EXPECT_EQ(row(game::control_jump).key, vk::space);
    tap('A');   // the guard's key: the two swap
    EXPECT_FALSE(menu2()->waiting_input);
    EXPECT_EQ(row(game::control_jump).key, 'A');
    // The glyph moves with its key: 288 belongs to A and 773 to the space bar, so after the swap
    // Guard shows 773.
    EXPECT_EQ(row(game::control_jump).key_glyph, 288);
    EXPECT_EQ(row(game::control_guard).key, vk::space);
    EXPECT_EQ(row(game::control_guard).key_glyph, 773);
    EXPECT_FALSE(any_menu_sound());

    // "Back" writes the bindings and returns to the options on "Game Window: ".
    while (menu2()->cursor_position != game::keyboard_back_row) tap(vk::down);
    tap(vk::enter);
    EXPECT_EQ(menu2()->menu_screen, game::screen_options);
    EXPECT_EQ(menu2()->cursor_position, game::original_option_window);
    // The file holds the key's code as text, and 'A' is 65.
    EXPECT_EQ(ini_text("CONTROLS", "jump"), "65");
    EXPECT_EQ(ini_text("PROMPTS", "guard"), "773");
}

}  // namespace
