// "options.ini": the first start, the bindings, broken values, writing and reading back, and
// what a New Narration keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_state/controls.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/settings.hpp"
#include "gs_fixture.hpp"

namespace {

using game::global;

// Reading a default must not store it. The file is compared as a whole text, so any further key or
// section written during the start would fail here.
TEST(settings_file, a_first_start_reads_every_default_and_writes_only_i_s) {
    gs_test::env env;
    game::initialize();
    EXPECT_EQ(global.res_to_load, 1);
    EXPECT_EQ(global.volume_effects, 1);
    EXPECT_EQ(global.volume_music, 1);
    EXPECT_EQ(global.intro_step, 0);
    EXPECT_EQ(env.read_file("options.ini"), "[FUNCTIONS]\ni_s=0\n");
}

// Row by row as a missing file gives it: key, pad button, key glyph, pad glyph.
TEST(settings_file, without_a_file_the_controls_are_the_defaults) {
    gs_test::env env;
    game::initialize();
    // The rows begin with left, right, up and down, whose pad glyph is 0 although they have a
    // button. The rows of zeros are compared as well, so an unused row has to stay empty.
    const std::vector<std::array<int, 4>> want = {
        {37, 32783, 1338, 0}, {39, 32784, 1478, 0}, {38, 32781, 981, 0}, {40, 32782, 417, 0},
        {32, 32769, 773, 737}, {65, 32773, 288, 854}, {83, 32774, 202, 325}, {68, 32770, 170, 479},
        {0, 0, 0, 0}, {82, 32772, 1434, 177}, {70, 32771, 759, 779}, {27, 32778, 1097, 736},
        {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    };
    for (std::size_t r = 0; r < want.size(); ++r) {
        const auto& b = global.controls_grid[r];
        // The outer parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        EXPECT_EQ((std::array<int, 4>{b.key, b.pad, b.key_glyph, b.pad_glyph}), want[r]) << "row " << r;
    }
    const auto defaults = game::default_controls_grid();
    // Ties the two sources of defaults together: the grid built from a missing file and the one
    // default_controls_grid returns must name the same keys.
    for (std::size_t r = 0; r < want.size(); ++r) EXPECT_EQ(defaults[r].key, global.controls_grid[r].key);
}

TEST(settings_file, each_default_glyph_is_the_glyph_of_its_default_key) {
    const auto grid = game::default_controls_grid();
    // Rows 8 and 12 to 14 are left out because they hold no binding, only zeros.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) {
        EXPECT_EQ(game::glyph_of_code(grid[r].key), grid[r].key_glyph) << "row " << r;
        // The pad glyph is compared from jump onward, as the directions carry 0 there; pause is
        // left out of the pad comparison too.
        if (r >= game::control_jump && r != game::control_pause) {
            EXPECT_EQ(game::glyph_of_code(grid[r].pad), grid[r].pad_glyph) << "row " << r;
        }
    }
}

// One small options.ini and the complete row it must produce, so a field the file does not mention
// is checked against its default.
struct binding_case {
    const char* name;
    std::string ini;
    int row;
    std::array<int, 4> want;   // key, pad, key glyph, pad glyph
};

// Codes come from CONTROLS and glyphs from PROMPTS, with the suffix _gp for the pad. Each of the
// four fields is looked up by itself: attack=74 with glyph 1217 changes the keyboard half of the
// row, while the pad half stays 32774 and 325.
TEST(settings_file, bindings_come_from_the_file_key_by_key) {
    const std::vector<binding_case> cases = {
        {"attack on J with its glyph", "[CONTROLS]\nattack=74\n[PROMPTS]\nattack=1217\n", game::control_attack,
         {74, 32774, 1217, 325}},
        // The glyph comes from PROMPTS alone.
        {"jump on W keeps the space glyph", "[CONTROLS]\njump=87\n", game::control_jump, {87, 32769, 773, 737}},
        {"a gamepad rebinding", "[CONTROLS]\ndodge_gp=32775\n[PROMPTS]\ndodge_gp=1058\n", game::control_dodge,
         {68, 32775, 170, 1058}},
        {"a direction keeps its d-pad button", "[CONTROLS]\nleft=74\n", game::control_left, {74, 32783, 1338, 0}},
        {"pause stays on Escape and start", "[CONTROLS]\npause=70\npause_gp=32769\n[PROMPTS]\npause=759\n",
         game::control_pause, {27, 32778, 1097, 736}},
    };
    for (const auto& c : cases) {
        gs_test::env env;
        // The file has to be in place before initialize, which is what reads it into the grid.
        env.write_ini(c.ini);
        game::initialize();
        const auto& b = global.controls_grid[c.row];
        EXPECT_EQ((std::array<int, 4>{b.key, b.pad, b.key_glyph, b.pad_glyph}), c.want) << c.name;
    }
}

// A broken value falls back to the default of its own key, and only of that key.
struct fault_case {
    const char* name;
    std::string ini;
    // A function and not a value, because the table is built before initialize runs; the global
    // has to be read afterwards.
    std::function<double()> got;
    double want;
};

TEST(settings_file, out_of_range_values_fall_back_to_their_key_default) {
    // Each helper takes a row and returns a reader for it. The row is copied into the inner
    // lambda, which outlives the call, and the result is a double so that codes, glyphs and
    // volumes fit one table.
    const auto key_of = [](int row) { return [row] { return double(global.controls_grid[row].key); }; };
    const auto pad_of = [](int row) { return [row] { return double(global.controls_grid[row].pad); }; };
    const auto key_glyph_of = [](int row) { return [row] { return double(global.controls_grid[row].key_glyph); }; };
    const auto pad_glyph_of = [](int row) { return [row] { return double(global.controls_grid[row].pad_glyph); }; };
    const auto res = [] { return double(global.res_to_load); };
    const auto vol = [] { return global.volume_effects; };
    const auto mus = [] { return global.volume_music; };
    const auto i_s = [] { return double(global.intro_step); };
    // Most limits are tested from both sides: res 9 is kept and 10 gives 1, i_s 16 is kept and 17
    // gives 0. A bad value is replaced by the default and not clamped: a volume of -0.1 becomes 1,
    // not 0. Keys and pad buttons have separate sets of valid codes, so 32769 is refused as a key
    // and 32 as a button.
    const std::vector<fault_case> cases = {
        {"res beyond the table", "[RESOLUTION]\nres=10\n", res, 1},
        {"res below the table", "[RESOLUTION]\nres=-1\n", res, 1},
        {"res not whole", "[RESOLUTION]\nres=1.5\n", res, 1},
        {"res in the table but unlabelled", "[RESOLUTION]\nres=5\n", res, 5},
        {"res at the last row", "[RESOLUTION]\nres=9\n", res, 9},
        {"volume above 1", "[SOUND]\nvolume=1.5\n", vol, 1},
        {"volume below 0", "[SOUND]\nvolume=-0.1\n", vol, 1},
        {"volume not a number", "[SOUND]\nvolume=loud\n", vol, 1},
        {"volume 0 is kept", "[SOUND]\nvolume=0\n", vol, 0},
        {"music above 1", "[SOUND]\nmusic=7\n", mus, 1},
        {"music 0.3 is kept", "[SOUND]\nmusic=0.3\n", mus, 0.3},
        {"i_s above 16", "[FUNCTIONS]\ni_s=17\n", i_s, 0},
        {"i_s 16 is kept", "[FUNCTIONS]\ni_s=16\n", i_s, 16},
        {"a key code no key has", "[CONTROLS]\nguard=300\n", key_of(game::control_guard), 65},
        {"a key code of 0", "[CONTROLS]\nguard=0\n", key_of(game::control_guard), 65},
        {"a mouse button as a key", "[CONTROLS]\nrecall=1\n", key_of(game::control_recall), 82},
        {"a pad code as a key", "[CONTROLS]\nup=32769\n", key_of(game::control_up), 38},
        {"a key without a glyph is kept", "[CONTROLS]\ninteract=116\n", key_of(game::control_interact), 116},
        {"a pad code no button has", "[CONTROLS]\njump_gp=40000\n", pad_of(game::control_jump), 32769},
        {"a key code as a pad button", "[CONTROLS]\njump_gp=32\n", pad_of(game::control_jump), 32769},
        {"an unknown key glyph", "[PROMPTS]\nattack=5\n", key_glyph_of(game::control_attack), 202},
        {"an unknown pad glyph", "[PROMPTS]\nrecall_gp=99999\n", pad_glyph_of(game::control_recall), 177},
        {"the Enter glyph is a glyph", "[PROMPTS]\nattack=1458\n", key_glyph_of(game::control_attack), 1458},
    };
    for (const auto& c : cases) {
        gs_test::env env;
        env.write_ini(c.ini);
        game::initialize();
        EXPECT_EQ(c.got(), c.want) << c.name;
    }
}

// Good and bad values stand side by side in the same section: volume 9 becomes 1 while music keeps
// 0.4, and guard 300 becomes 65 while attack keeps 74. Dropping the whole section on an error
// would fail here.
TEST(settings_file, a_bad_value_resets_only_its_own_key) {
    gs_test::env env;
    env.write_ini("[SOUND]\nvolume=9\nmusic=0.4\n[CONTROLS]\nguard=300\nattack=74\n");
    game::initialize();
    EXPECT_EQ(global.volume_effects, 1);
    EXPECT_EQ(global.volume_music, 0.4);
    EXPECT_EQ(global.controls_grid[game::control_guard].key, 65);
    EXPECT_EQ(global.controls_grid[game::control_attack].key, 74);
}

// Unlike the other settings, i_s is written during initialize, so the repaired 0 must be found in
// the file itself and not just in the global.
TEST(settings_file, a_broken_i_s_is_written_back_repaired) {
    gs_test::env env;
    env.write_ini("[FUNCTIONS]\ni_s=99\n");
    game::initialize();
    EXPECT_EQ(env.ini_real("FUNCTIONS", "i_s"), 0);
}

TEST(settings_file, written_values_read_back_the_same) {
    gs_test::env env;
    game::initialize();
    global.res_to_load = 2;
    // res_to_load selects this row, and its size is what settings_write_resolution has to store:
    // 960 and 600 are read back below.
    global.res_grid[2] = {960, 600, "16:10"};
    global.controls_grid[game::control_attack] = {74, 32775, 1217, 1058};
    // Only the key and its glyph differ from the default here. The pad button of a direction is
    // not saved, so another value in that field could not come back.
    global.controls_grid[game::control_left] = {96, 32783, 32, 0};
    // 1 - v gives values with long tails, such as 0.09999999999999998 for 0.9. The comparison is
    // exact, so the file has to hold enough digits to restore the same double.
    for (double v : {0.0, 0.1, 0.2, 0.3, 0.7, 0.9, 1.0}) {
        game::settings_write_sound(v, 1 - v);
        EXPECT_EQ(game::settings_read(game::settings::volume), v);
        EXPECT_EQ(game::settings_read(game::settings::music), 1 - v);
    }
    game::settings_write_resolution(global);
    game::settings_write_window(false);
    game::settings_write_keyboard_bindings(global);
    game::settings_write_gamepad_bindings(global);
    game::settings_write_version("1.1.1.0");
    game::settings_write_intro_step(11);
    EXPECT_EQ(game::settings_read(game::settings::res), 2);
    EXPECT_EQ(game::settings_read(game::settings::width), 960);
    EXPECT_EQ(game::settings_read(game::settings::height), 600);
    EXPECT_EQ(env.ini_real("WINDOW", "fullscreen"), 0);
    EXPECT_EQ(game::settings_read_version(), "1.1.1.0");
    EXPECT_EQ(game::settings_read(game::settings::i_s), 11);
    // The copy is taken before the rebuild, which overwrites the grid from the file. Rows that
    // were not saved come from the defaults, and all four fields of each row have to match.
    const auto before = global.controls_grid;
    game::build_controls_grid(global);
    for (std::size_t r = 0; r < before.size(); ++r) {
        EXPECT_EQ(global.controls_grid[r].key, before[r].key) << r;
        EXPECT_EQ(global.controls_grid[r].pad, before[r].pad) << r;
        EXPECT_EQ(global.controls_grid[r].key_glyph, before[r].key_glyph) << r;
        EXPECT_EQ(global.controls_grid[r].pad_glyph, before[r].pad_glyph) << r;
    }
    // The file never holds the fixed pause row or the d-pad buttons of the directions.
    EXPECT_FALSE(env.ini_has("CONTROLS", "pause"));
    EXPECT_FALSE(env.ini_has("CONTROLS", "left_gp"));
}

TEST(settings_file, the_default_bindings_overwrite_a_rebinding) {
    gs_test::env env;
    env.write_ini("[CONTROLS]\njump=87\njump_gp=32775\n[PROMPTS]\njump=1161\n");
    // Runs after the rebinding is in the file and before initialize reads it. Without this call
    // jump would load as key 87, button 32775 and glyph 1161.
    game::settings_write_default_bindings();
    game::initialize();
    const auto defaults = game::default_controls_grid();
    for (std::size_t r = 0; r < defaults.size(); ++r) {
        EXPECT_EQ(global.controls_grid[r].key, defaults[r].key) << r;
        EXPECT_EQ(global.controls_grid[r].pad, defaults[r].pad) << r;
        EXPECT_EQ(global.controls_grid[r].key_glyph, defaults[r].key_glyph) << r;
    }
}

// The title menu's New Narration: delete the save, write the version and i_s 0, initialize.
TEST(settings_file, a_new_narration_keeps_bindings_volumes_and_resolution) {
    // The file starts with i_s 16 and res 2, both away from their defaults of 0 and 1, so the test
    // can tell a reset value from a kept one.
    gs_test::env env;
    env.write_ini("[FUNCTIONS]\ni_s=16\nversion=\"1.1.1.0\"\n[RESOLUTION]\nres=2\n");
    game::initialize();
    global.controls_grid[game::control_attack] = {74, 32775, 1217, 1058};
    // The writers take the bindings from the global grid, so the change above has to come first.
    // Bindings and volumes survive the second initialize only because they are in the file by
    // then.
    game::settings_write_keyboard_bindings(global);
    game::settings_write_gamepad_bindings(global);
    game::settings_write_sound(0.8, 0.2);
    // These are set away from their starting values so that the second initialize has something to
    // show: night goes back to false and the cycle from 3 to 1, while the checkpoint, control and
    // the sizes below stay.
    global.world_night = true;
    global.ng_cycle = 3;
    global.checkpoint_room = game::room::castle_3;
    global.control = true;
    global.res_grid[0] = {1280, 720, "16:9"};
    global.ideal_width = 1280;

    game::settings_write_version(global.game_version);
    // Must come before initialize, which reads the step from the file; otherwise the 16 written at
    // the top would be loaded again.
    game::settings_write_intro_step(0);
    game::initialize();

    EXPECT_EQ(global.controls_grid[game::control_attack].key, 74);
    EXPECT_EQ(global.controls_grid[game::control_attack].pad, 32775);
    EXPECT_EQ(global.controls_grid[game::control_attack].key_glyph, 1217);
    EXPECT_EQ(global.volume_effects, 0.8);
    EXPECT_EQ(global.volume_music, 0.2);
    // Nothing in this test writes the resolution after the start, so the 2 is still the one from
    // the first file: writing version and i_s leaves other sections alone.
    EXPECT_EQ(global.res_to_load, 2);
    EXPECT_EQ(global.intro_step, 0);
    EXPECT_FALSE(global.world_night);
    EXPECT_EQ(global.ng_cycle, 1);
    EXPECT_FALSE(global.fullscreen);
    // What initialize does not set survives it.
    EXPECT_EQ(global.checkpoint_room, game::room::castle_3);
    EXPECT_TRUE(global.control);
    EXPECT_EQ(global.res_grid[0].width, 1280);
    EXPECT_EQ(global.ideal_width, 1280);
}

}  // namespace
