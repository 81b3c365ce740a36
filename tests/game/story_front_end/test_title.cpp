// The title menu: its screen machine, the backdrop choice, and what starting a new narration
// or continuing a saved one writes and where it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/save.hpp"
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

// Adds bare versions of the three rooms that these cases reach from the menu, so that a choice
// which leaves the title has a registered room to go to.
struct title_menu : title_test::env {
    title_menu() {
        for (int id : {room::intro_original, room::northern_valley_5, room::hollows_0})
            rooms().add(room(id, std::string(room::name_of(id))));
    }
    // Saves global as it stands at the call, so a case sets what the save should hold beforehand.
    // A failed assertion here ends only this helper, not the case that called it.
    void make_save(int room_id) {
        global.checkpoint_room = room_id;
        game::savegame();
        ASSERT_TRUE(game::save_exists());
    }
    bool playing(int sound) { return audio_is_playing(sound); }
};

TEST_F(title_menu, OpensOnRecollectionWithTheTitleMusicFadingIn) {
    open();
    EXPECT_EQ(menu()->menu_screen, game::screen_main);
    EXPECT_EQ(menu()->cursor_position, 1);
    ASSERT_TRUE(playing(music_title));
    // Checked right after opening, when the fade has hardly begun. After 300 frames the gain must
    // have reached the player's music volume and not simply full volume.
    EXPECT_LT(audio_sound_get_gain(music_title), 0.05);
    step(300);
    EXPECT_NEAR(audio_sound_get_gain(music_title), global.volume_music, 1e-9);
}

TEST_F(title_menu, OptionAndBindingFieldsStartAtTheirValues) {
    // Set before the title opens, because the menu takes its working copies of the volumes at that
    // point. The two values differ so that a mix-up would show.
    global.volume_music = 0.3;
    global.volume_effects = 0.6;
    open();
    const game::title* t = menu();
    EXPECT_EQ(t->mus_to_load, 0.3);
    EXPECT_EQ(t->vol_to_load, 0.6);
    EXPECT_FALSE(t->waiting_input);
    EXPECT_EQ(t->input_to_change, -1);    // no action is being rebound
    EXPECT_EQ(t->sprite_to_change, -1);   // no glyph chosen yet
    EXPECT_EQ(t->pause_steps, 10);        // the controller screen's guard
}

TEST_F(title_menu, MainMenuWrapsBothWaysWithASoundEachMove) {
    open();
    // The cursor opens on 1, so a single Up must wrap to the last entry and a single Down must
    // bring it back.
    tap(vk::up);
    EXPECT_EQ(menu()->cursor_position, game::entry_exit);
    EXPECT_TRUE(playing(cursor_sound));
    tap(vk::down);
    EXPECT_EQ(menu()->cursor_position, game::entry_recollection);
}

TEST_F(title_menu, DownAndEnterInOneFrameChooseTheEntryBelow) {
    open();
    // Both keys are pressed before the one step. The result shows that the cursor moves first and
    // the choice is made after it; the other way round, Enter would have chosen Recollection and
    // stayed on the main screen.
    press(vk::down, now());
    press(vk::enter, now());
    step();
    EXPECT_EQ(menu()->menu_screen, game::screen_skip_tutorial);   // "New Narration", no save
    EXPECT_EQ(menu()->cursor_position, 1);
}

// One walk through the menu: whether a save exists at the start, the keys tapped one after
// another, and the screen and cursor position expected at the end.
struct screen_case {
    const char* name;
    bool with_save;
    std::vector<int> keys;
    int want_screen;
    int want_cursor;
};

class title_screens : public title_menu, public ::testing::WithParamInterface<screen_case> {};

TEST_P(title_screens, KeysLeadToTheScreen) {
    const screen_case& c = GetParam();
    // The save is made before the title opens, so the menu meets it from its first frame.
    if (c.with_save) make_save(room::hollows_0);
    open();
    for (int k : c.keys) tap(k);
    EXPECT_EQ(menu()->menu_screen, c.want_screen);
    EXPECT_EQ(menu()->cursor_position, c.want_cursor);
    // Nothing is deleted before the tutorial question is answered.
    EXPECT_EQ(game::save_exists(), c.with_save);
}

// Both questions open on "No" at position 1, so Enter alone backs out of the deletion and Right
// moves to "Yes" at 2 without wrapping. In the options, Up from the first entry wraps to the way
// back. Leaving them puts the cursor on 1, while leaving the credits puts it back on 4.
INSTANTIATE_TEST_SUITE_P(
    cases, title_screens,
    ::testing::Values(
        screen_case{"new_narration_with_save_asks_to_delete", true, {vk::down, vk::enter}, game::screen_delete_save, 1},
        screen_case{"delete_no_returns_to_recollection", true, {vk::down, vk::enter, vk::enter}, game::screen_main, 1},
        screen_case{"delete_yes_asks_about_the_tutorial", true, {vk::down, vk::enter, vk::right, vk::enter},
                    game::screen_skip_tutorial, 1},
        screen_case{"without_save_the_tutorial_question_at_once", false, {vk::down, vk::enter},
                    game::screen_skip_tutorial, 1},
        screen_case{"left_on_no_stays", false, {vk::down, vk::enter, vk::left}, game::screen_skip_tutorial, 1},
        screen_case{"right_on_yes_stays", false, {vk::down, vk::enter, vk::right, vk::right},
                    game::screen_skip_tutorial, 2},
        screen_case{"options_back_lands_on_recollection", false, {vk::down, vk::down, vk::enter, vk::up, vk::enter},
                    game::screen_main, 1},
        screen_case{"credits_left_by_a_dpad_press", false, {vk::up, vk::up, vk::enter, gp::padd}, game::screen_main, 4},
        screen_case{"recollection_without_save_comes_back", false, {vk::enter}, game::screen_main, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(title_menu, SkippingTheTutorialStartsInThePrologueWithAFreshState) {
    make_save(room::hollows_0);
    global.world_night = true;
    open();
    // Down and Enter open the deletion question, Right and Enter agree to it, and the last Right
    // moves to "Yes" on the tutorial question. Only the Enter that follows starts the narration.
    for (int k : {vk::down, vk::enter, vk::right, vk::enter, vk::right}) tap(k);
    press(vk::enter, now());
    // A single frame is run, so the checks see the state as the start leaves it, before the new
    // room has had time to change much.
    step();
    EXPECT_FALSE(game::save_exists());
    EXPECT_EQ(rt().room(), room::intro_original);
    // Skipping marks the father's tutorial as done, but the checkpoint is still the house where
    // the tutorial would have begun.
    EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, game::father_tutorial_done);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_5);
    EXPECT_FALSE(global.world_night);
    EXPECT_TRUE(global.fullscreen);
    EXPECT_EQ(global.player_x, 0);
    ini_open("options.ini");
    // The -1 and the empty text are what a missing key would give, so these checks prove that both
    // entries were written.
    EXPECT_EQ(ini_read_real("FUNCTIONS", "i_s", -1), 0);
    EXPECT_EQ(ini_read_string("FUNCTIONS", "version", ""), "1.1.1.0");
    ini_close();
}

TEST_F(title_menu, PlayingTheTutorialStartsInTheHouse) {
    open();
    for (int k : {vk::down, vk::enter}) tap(k);
    // The question opens on "No", so Enter without moving the cursor means that the tutorial is
    // played and the father's phase stays 0.
    press(vk::enter, now());
    step();
    EXPECT_EQ(rt().room(), room::northern_valley_5);
    EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, 0);
}

TEST_F(title_menu, RecollectionResumesInTheSavedRoomAtItsDefaultSpawn) {
    make_save(room::hollows_0);
    // Checkpoint and position are changed after saving, so arriving in the saved room proves that
    // the file was read. The position must become 0, 0, which stands for the room's default spawn.
    global.checkpoint_room = room::northern_valley_5;
    global.player_x = 5;
    open();
    press(vk::enter, now());
    step(2);
    EXPECT_EQ(rt().room(), room::hollows_0);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_y, 0);
}

TEST_F(title_menu, BackdropFollowsTheDepartedBosses) {
    global.title_bg_index = game::backdrop_necromancer;
    make_save(room::hollows_0);   // its TitleBg is 1
    // Changed after the save is written, so the backdrop seen after opening can only have come
    // from the file.
    global.title_bg_index = 0;
    open();
    EXPECT_EQ(global.title_bg_index, game::backdrop_necromancer);

    // With both bosses gone the king's backdrop wins. The save and its backup are removed first,
    // so that the phases in memory decide and not the backdrop stored earlier.
    global.npc_grid[game::npc_id_necro].phase = 3;
    global.npc_grid[game::npc_id_king].phase = 3;
    std::filesystem::remove(save_dir / "save");
    std::filesystem::remove(save_dir / "save.bak");
    open();
    EXPECT_EQ(global.title_bg_index, game::backdrop_king);
    // The logo (its name, until its picture exists) stands at 19/50 of the height.
    bool found = false;
    // 19 * 540 / 50.0 is 205.2. The decimal divisor matters: whole-number division would give 205,
    // and the comparison is exact.
    for (const auto& c : frame_draws().commands)
        if (c.what == draw_command::kind::text && c.text == "REDCAPE" && c.y1 == 19 * 540 / 50.0) found = true;
    EXPECT_TRUE(found);
}

}  // namespace
