// The title's options screen and its keyboard and controller binding screens: the values they
// change, the bindings they swap, the controller screen's guard and what each "Back" writes.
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
#include "game/game_state/glyphs.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/story_front_end/title.hpp"
#include "support/world.hpp"
#include "title_fixture.hpp"

using game::global;
namespace room = game::room;
using namespace engine;

namespace {

using title_test::cursor_sound;
using title_test::music_title;
using title_test::select_sound;

// Drives the title menu through its options, keyboard and controller screens with simulated
// presses, then checks the globals, the drawn text, the sounds and the settings file. The helpers
// build on one another: to_options opens the menu and places the cursor, and arm_keyboard and
// enter_controller go on from there. A press is queued for a frame number and acts once step runs
// that frame, so the timing tests depend on the exact number of steps. What a "Back" wrote is read
// from the file with read_ini.
struct title_options : title_test::env {
    title_options() { game::build_res_grid(global, 960, 540); }   // start-up's table
    // From the main menu to the options screen, with the cursor on `entry`.
    void to_options(int entry = 1) {
        open();
        for (int k : {vk::down, vk::down, vk::enter}) tap(k);
        // A failed ASSERT returns from this helper alone and the calling test carries on. It has
        // to stand before the loop, which has no limit and would spin for ever if the cursor could
        // not reach the entry.
        ASSERT_EQ(menu()->menu_screen, game::screen_options);
        while (menu()->cursor_position != entry) tap(vk::down);
    }
    // Arms the binding of the action on keyboard entry `entry`.
    void arm_keyboard(int entry) {
        to_options(game::option_keyboard);
        tap(vk::enter);
        ASSERT_EQ(menu()->menu_screen, game::screen_keyboard);
        while (menu()->cursor_position != entry) tap(vk::down);
        tap(vk::enter);
        ASSERT_TRUE(menu()->waiting_input);
    }
    // Enters the controller screen with a pad connected; returns with the entering frame just run.
    void enter_controller() {
        // The pad has to be connected first, because the controller option ignores Enter without
        // one.
        input().pad_connect(true);
        to_options(game::option_controller);
        // A press and a single step instead of a tap, so that just the entering frame has run and
        // callers can count the guard's frames from 1.
        press(vk::enter, now());
        step();
        ASSERT_EQ(menu()->menu_screen, game::screen_controller);
        // Queued for the next frame, so Enter is up again by the time a test presses it anew.
        release(vk::enter, now());
    }
    // Looks through the latest frame for a text that matches as a whole, so "1" is not found in
    // "10".
    bool drawn(const std::string& text) {
        for (const auto& c : frame_draws().commands)
            if (c.what == draw_command::kind::text && c.text == text) return true;
        return false;
    }
    // Returns a reference into the live table, so a call after a swap shows the new binding. It
    // takes a control_ constant, whereas arm_keyboard takes the entry's number on the screen.
    game::control_binding& row(int r) { return global.controls_grid[static_cast<std::size_t>(r)]; }
};

// Opens and closes the file on each call, so it sees what has been written so far. An absent key
// gives -1, which the tests use to show that a screen left a key unwritten; a stored -1 would look
// the same.
double read_ini(std::string_view section, std::string_view key) {
    ini_open(game::settings_file_name);
    const double v = ini_key_exists(section, key) ? ini_read_real(section, key, -1) : -1;
    ini_close();
    return v;
}

// ---- the options screen ----

TEST_F(title_options, AspectRightFrom16By10Gives16By9AndTheOverlayFollowsFiveFramesLater) {
    // Row 2 is 16:10, as 960 / 600 = 1.6, and row 1 is 16:9, as 960 / 540 = 1.78. The width stays
    // and the height alone changes.
    global.res_to_load = 2;
    global.ideal_width = 960;
    global.ideal_height = 600;
    to_options(game::option_aspect);
    EXPECT_TRUE(drawn("16:10"));
    tap(vk::right);
    EXPECT_EQ(global.res_to_load, 1);
    EXPECT_EQ(global.ideal_width, 960);
    EXPECT_EQ(global.ideal_height, 540);
    EXPECT_TRUE(drawn("16:9"));
    // The tap has already run the press frame and the one after it, so three steps reach the
    // fourth frame after the press. One more reaches the fifth, where the overlay goes from 600 to
    // 540.
    step(3);
    EXPECT_EQ(display_get_gui_height(), 600);   // four frames after the press
    step();
    EXPECT_EQ(display_get_gui_height(), 540);
    tap(vk::left);
    EXPECT_EQ(global.res_to_load, 2);   // the two rows alternate
}

TEST_F(title_options, MusicAtItsTopStaysWithASelectSound) {
    global.volume_music = 1;
    to_options(game::option_music);
    EXPECT_TRUE(drawn("10"));
    // Clears the sounds made on the way here, so the one found below must come from pressing
    // Right.
    audio().stop_all();
    tap(vk::right);
    EXPECT_EQ(global.volume_music, 1);
    EXPECT_TRUE(drawn("10"));
    EXPECT_TRUE(audio_is_playing(select_sound));
}

TEST_F(title_options, MusicAtAHalfShowsFiveAndOneLeftGivesFourTenthsToThePlayingMusic) {
    global.volume_music = 0.5;
    to_options(game::option_music);
    EXPECT_TRUE(drawn("5"));
    tap(gp::padl);
    EXPECT_DOUBLE_EQ(global.volume_music, 0.4);
    EXPECT_TRUE(drawn("4"));
    step();   // alarm 1, two frames after the press
    // The setting changes with the press, but the gain of the music already playing follows later,
    // so it is checked after one more step.
    EXPECT_DOUBLE_EQ(audio_sound_get_gain(music_title), 0.4);
}

TEST_F(title_options, TenStepsDownAndUpShowEveryTenth) {
    global.volume_effects = 1;
    to_options(game::option_effects);
    for (int k = 9; k >= 0; --k) {
        tap(vk::left);
        EXPECT_TRUE(drawn(std::to_string(k))) << k;
    }
    // Compared exactly on purpose: ten plain subtractions of 0.1 from 1 leave about 1.4e-16 in a
    // double, and ten additions from 0 stop just short of 1. Both ends hold only if the steps do
    // not pile up that error.
    EXPECT_EQ(global.volume_effects, 0);
    for (int k = 1; k <= 10; ++k) {
        tap(vk::right);
        EXPECT_TRUE(drawn(std::to_string(k))) << k;
    }
    EXPECT_EQ(global.volume_effects, 1);
}

TEST_F(title_options, WindowFlipsAndBackWritesDisplayAndSoundThenLandsOnRecollection) {
    global.res_to_load = 2;
    // Music and effects get different values, so the two keys in the file cannot be mixed up
    // unnoticed.
    global.volume_music = 0.3;
    global.volume_effects = 0.7;
    to_options(game::option_window);
    // The starting mode is read, not set, so the checks below are written against its opposite.
    const bool was = global.fullscreen;
    tap(vk::right);
    EXPECT_EQ(global.fullscreen, !was);
    EXPECT_EQ(window().fullscreen, !was);   // alarm 0, one frame later
    tap(vk::up);   // wraps to "Back"
    tap(vk::enter);
    EXPECT_EQ(menu()->menu_screen, game::screen_main);
    EXPECT_EQ(menu()->cursor_position, game::entry_recollection);
    EXPECT_EQ(read_ini("WINDOW", "fullscreen"), was ? 0 : 1);
    EXPECT_EQ(read_ini("RESOLUTION", "width"), global.res_grid[2].width);
    EXPECT_EQ(read_ini("RESOLUTION", "height"), global.res_grid[2].height);
    EXPECT_EQ(read_ini("RESOLUTION", "res"), 2);
    EXPECT_DOUBLE_EQ(read_ini("SOUND", "music"), 0.3);
    EXPECT_DOUBLE_EQ(read_ini("SOUND", "volume"), 0.7);
    EXPECT_EQ(read_ini("CONTROLS", "jump"), -1);   // the bindings are the binding screens' to write
}

TEST_F(title_options, ControllerWithoutAPadDoesNothingSilently) {
    to_options(game::option_controller);
    // Drops what is left of earlier sounds, so a select sound found below could come only from
    // this Enter.
    audio().stop_all();
    tap(vk::enter);
    EXPECT_EQ(menu()->menu_screen, game::screen_options);
    EXPECT_FALSE(audio_is_playing(select_sound));
}

// ---- the keyboard binding screen ----

TEST_F(title_options, JumpToASwapsWithGuardAndBackWritesBoth) {
    arm_keyboard(5);   // "Jump: "
    EXPECT_TRUE(drawn("Press the key you want to bind."));
    // Guard holds A at the start, so giving it to Jump hands Guard the space bar that Jump had.
    tap('A');
    EXPECT_FALSE(menu()->waiting_input);
    EXPECT_EQ(row(game::control_jump).key, 'A');
    EXPECT_EQ(row(game::control_jump).key_glyph, *game::glyph_of_code('A'));
    EXPECT_EQ(row(game::control_guard).key, vk::space);
    EXPECT_EQ(row(game::control_guard).key_glyph, *game::glyph_of_code(vk::space));
    while (menu()->cursor_position != game::keyboard_back_row) tap(vk::down);
    tap(vk::enter);
    EXPECT_EQ(menu()->menu_screen, game::screen_options);
    EXPECT_EQ(menu()->cursor_position, game::option_keyboard);
    EXPECT_EQ(read_ini("CONTROLS", "jump"), 'A');
    EXPECT_EQ(read_ini("CONTROLS", "guard"), vk::space);
    EXPECT_EQ(read_ini("PROMPTS", "jump"), *game::glyph_of_code('A'));
    // Left was not rebound but is written too, while the pad's key stays absent: this screen
    // writes the keyboard half alone.
    EXPECT_EQ(read_ini("CONTROLS", "left"), vk::left);
    EXPECT_EQ(read_ini("CONTROLS", "jump_gp"), -1);
}

TEST_F(title_options, NumpadFiveIsStoredAs101WithTheGlyphOfFive) {
    arm_keyboard(10);   // "Interact: "
    // The keypad's 5 has code 101 and the digit '5' has 53. The row keeps 101, so the two keys
    // stay distinct, and just the picture is shared.
    tap(101);
    EXPECT_EQ(row(game::control_interact).key, 101);
    EXPECT_EQ(row(game::control_interact).key_glyph, *game::glyph_of_code('5'));
}

TEST_F(title_options, UnacceptedKeysKeepTheScreenWaitingWithoutASound) {
    arm_keyboard(1);   // "Left: "
    // A copy, not a reference, or the loop at the end would compare the table with itself.
    const auto before = global.controls_grid;
    for (int k : {vk::enter, vk::escape, vk::f1}) {
        // Done in each round, since the sound Enter makes could still be playing when Escape is
        // checked.
        audio().stop_all();
        tap(k);
        EXPECT_TRUE(menu()->waiting_input) << k;
        if (k != vk::enter) EXPECT_FALSE(audio_is_playing(select_sound)) << k;   // Enter re-arms, with a sound
    }
    tap(gp::padd);   // the cursor does not move while waiting
    EXPECT_EQ(menu()->cursor_position, 1);
    for (std::size_t r = 0; r < before.size(); ++r) EXPECT_EQ(global.controls_grid[r].key, before[r].key) << r;
}

TEST_F(title_options, BindingTheKeyAnActionHoldsChangesNoOtherRow) {
    arm_keyboard(6);   // "Attack: ", which holds S
    const auto before = global.controls_grid;
    tap('S');
    EXPECT_FALSE(menu()->waiting_input);
    for (std::size_t r = 0; r < before.size(); ++r) {
        EXPECT_EQ(global.controls_grid[r].key, before[r].key) << r;
        EXPECT_EQ(global.controls_grid[r].key_glyph, before[r].key_glyph) << r;
    }
}

// ---- the controller binding screen ----

TEST_F(title_options, PadBackWorksFromTheTenthFrame) {
    enter_controller();
    // This is the first frame after the entering one, so f + n is frame n + 1 and the presses
    // below fall on frames 1, 9 and 10.
    const long f = now();
    press(gp::padu, f);            // frame 1: the cursor wraps to "Back"
    release(gp::padu, f + 1);
    press(gp::face1, f + 8);       // frame 9: too early
    release(gp::face1, f + 9);
    press(vk::enter, f + 9);       // frame 10
    // Runs frames 1 to 9. The cursor has reached "Back" by then, yet the button in frame 9 did
    // nothing: the guard holds back confirming, not moving.
    step(9);
    EXPECT_EQ(menu()->menu_screen, game::screen_controller);
    EXPECT_EQ(menu()->cursor_position, game::controller_back_row);
    step();
    EXPECT_EQ(menu()->menu_screen, game::screen_options);
    EXPECT_EQ(menu()->cursor_position, game::option_controller);
    EXPECT_EQ(menu()->pause_steps, game::controller_screen_guard);
    EXPECT_EQ(read_ini("CONTROLS", "jump_gp"), gp::face1);
    EXPECT_EQ(read_ini("PROMPTS", "attack_gp"), *game::glyph_of_code(gp::shoulderr));
    EXPECT_EQ(read_ini("CONTROLS", "jump"), -1);
}

TEST_F(title_options, FaceOneAndRightTriggerTogetherTakeTheTrigger) {
    enter_controller();
    step(10);   // the guard runs out
    // Stepped once instead of tapped, so the frames after arming can be counted: the release falls
    // in the first, the press of face2 in the ninth.
    press(gp::face1, now());   // arms "Jump: "
    step();
    ASSERT_TRUE(menu()->waiting_input);
    EXPECT_TRUE(drawn("Press the button you want to bind."));
    release(gp::face1, now());
    step(8);
    // The ninth frame after arming still takes nothing.
    press(gp::face2, now());
    step();
    EXPECT_TRUE(menu()->waiting_input);
    release(gp::face2, now());
    // Both go down in the same frame, the tenth, so the screen has to choose. Jump already holds
    // face1, so the row would look unchanged if that button won.
    press(gp::face1, now());
    press(gp::shoulderrb, now());
    step();
    EXPECT_FALSE(menu()->waiting_input);
    EXPECT_EQ(row(game::control_jump).pad, gp::shoulderrb);
    EXPECT_EQ(row(game::control_jump).pad_glyph, *game::glyph_of_code(gp::shoulderrb));
}

TEST_F(title_options, GuardTakesTheButtonJumpHeldAndTheStartButtonIsNeverTaken) {
    enter_controller();
    step(10);
    tap(gp::padd);
    tap(gp::padd);   // "Guard: "
    tap(gp::face1);
    ASSERT_TRUE(menu()->waiting_input);
    // Arming starts a guard of its own. Start is pressed after it has run out, or its being
    // ignored would prove nothing.
    step(10);
    tap(gp::start);
    EXPECT_TRUE(menu()->waiting_input);
    tap(gp::face1);
    EXPECT_FALSE(menu()->waiting_input);
    EXPECT_EQ(row(game::control_guard).pad, gp::face1);
    EXPECT_EQ(row(game::control_jump).pad, gp::shoulderl);
    EXPECT_EQ(row(game::control_jump).pad_glyph, *game::glyph_of_code(gp::shoulderl));
}

TEST_F(title_options, EscapeOrALostPadEndsAButtonWaitAndKeepsTheOldBinding) {
    enter_controller();
    step(10);
    tap(gp::face1);   // arms "Jump: "
    ASSERT_TRUE(menu()->waiting_input);
    tap(vk::escape);   // inside the guard too
    EXPECT_FALSE(menu()->waiting_input);
    EXPECT_FALSE(drawn("Press the button you want to bind."));
    step(10);
    // The guard is over, so a wait still open would have taken face2; Jump keeping face1 shows
    // that Escape had ended it.
    tap(gp::face2);
    EXPECT_EQ(row(game::control_jump).pad, gp::face1);
    EXPECT_EQ(menu()->menu_screen, game::screen_controller);

    tap(gp::face1);
    ASSERT_TRUE(menu()->waiting_input);
    input().pad_connect(false);
    step();
    EXPECT_FALSE(menu()->waiting_input);
    EXPECT_EQ(row(game::control_jump).pad, gp::face1);
    EXPECT_EQ(row(game::control_jump).pad_glyph, *game::glyph_of_code(gp::face1));
    // The cursor moves again, so "Back" is within reach.
    tap(vk::up);
    EXPECT_EQ(menu()->cursor_position, game::controller_back_row);
}

}  // namespace
