// Broken files fed to the loaders: truncated and bit-flipped copies of a real save and a real
// settings file. Nothing may crash; a file that cannot be read leaves the record as it was (or
// as the backup has it); whatever does load keeps every value inside its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/game_state/controls.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/settings.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;

// A copy of `bytes` cut at a random length, or with one to four bits flipped.
std::string spoil(const std::string& bytes, std::mt19937& rng, bool truncate) {
    // Both kinds of damage draw from the caller's `rng`, so the order of the calls decides what
    // each case gets. `bytes` must hold at least two bytes: `size()` is unsigned, and `size() - 2`
    // would wrap round below that.
    if (truncate) {
        // Shorter than the text: the zero byte and at least the closing brace are gone.
        std::uniform_int_distribution<std::size_t> len(0, bytes.size() - 2);
        return bytes.substr(0, len(rng));
    }
    std::string out = bytes;
    // The zero byte at the end can be hit as well, and a flip can turn a letter into a zero, which
    // ends the text early. Two flips may land on the same bit and cancel, so a flipped copy can
    // equal the original. The save test therefore works out its expectation from the bytes, not
    // from the kind of damage.
    std::uniform_int_distribution<std::size_t> pos(0, out.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7), flips(1, 4);
    for (int k = flips(rng); k > 0; --k) out[pos(rng)] ^= static_cast<char>(1 << bit(rng));
    return out;
}

// Works out, apart from the loader, whether a save should load. The text ends at the first zero
// byte; with none, `find` gives npos and `substr` takes it all. With exceptions switched off a
// failed parse returns a discarded value, which is no object, so bad syntax and a top-level array
// both give false.
bool parses_as_object(const std::string& bytes) {
    const auto doc = nlohmann::json::parse(bytes.substr(0, bytes.find('\0')), nullptr, false);
    return doc.is_object();
}

// Everything a load may set stays inside its table.
void expect_in_range(const std::string& what) {
    const auto& g = global;
    EXPECT_EQ(static_cast<int>(g.narrative_array.size()), g.narrative_pages) << what;
    EXPECT_LE(g.narrative_array.size(), game::saved_narrative_pages_limit) << what;
    EXPECT_EQ(static_cast<int>(g.ability_array.size()), g.ability_pages) << what;
    EXPECT_LE(g.ability_array.size(), game::saved_ability_pages_limit) << what;
    // A failed ASSERT leaves this function, not the test that called it; the calling loop stops
    // through its own `HasFailure` check. Without this line an empty list would be indexed by the
    // next one.
    ASSERT_FALSE(g.recall_array.empty()) << what;
    EXPECT_EQ(g.recall_array[0], 0) << what;
    EXPECT_TRUE(std::is_sorted(g.recall_array.begin(), g.recall_array.end())) << what;
    // In a sorted list equal values are neighbours, so the two checks together mean strictly
    // rising ids: {0, 3, 8} passes, {0, 3, 3} does not.
    EXPECT_EQ(std::adjacent_find(g.recall_array.begin(), g.recall_array.end()), g.recall_array.end()) << what;
    EXPECT_EQ(static_cast<int>(g.recall_array.size()), g.recall_pages) << what;
    EXPECT_TRUE(g.player_recall >= 0 && g.player_recall < game::recall_count) << what;
    EXPECT_TRUE(g.player_level >= 0 && g.player_level <= game::max_player_level) << what;
    EXPECT_TRUE(g.ng_cycle >= 1 && g.ng_cycle <= 8) << what;
    EXPECT_TRUE(g.title_bg_index >= 0 && g.title_bg_index <= 2) << what;
    EXPECT_TRUE(g.xp_bank >= 0 && g.xp_bank <= 99999) << what;
    EXPECT_TRUE(g.checkpoint_room == game::room::none || game::is_play_room(g.checkpoint_room)) << what;
    for (const auto& n : g.npc_grid) EXPECT_TRUE(n.phase >= 0 && n.phase < game::npc_phase_limit) << what;
    ASSERT_GE(g.item_list.size(), 3u) << what;
    // The list starts with 0 twice, as in {0, 0, 1}, so its first entry is left out before looking
    // for duplicates: {0, 0, 1, 4, 7} is checked as 0, 1, 4, 7.
    std::vector<int> listed(g.item_list.begin() + 1, g.item_list.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << what;
    for (const int i : listed) EXPECT_TRUE(i >= 0 && i < game::item_count) << what;
}

TEST(fuzz_files, broken_saves_never_crash_and_never_leave_a_table) {
    save_test::env env;
    // A save that uses every member, and an older backup.
    global.xp_bank = 10;
    game::savegame_in_room(game::room::hollows_0);
    const std::string backup_bytes = *env.read_file("save");
    global.recall_grid[3].owned = global.recall_grid[8].owned = true;
    global.player_recall = 8;
    global.player_level = 5;
    global.ng_cycle = 6;
    global.xp_bank = 99999;
    global.inventory_grid[4].held = global.inventory_grid[7].held = true;
    global.npc_grid[20].phase = 7;
    global.narrative_array.push_back(global.narrative_reference_array[70]);
    // The page count is a field of its own and has to follow the `push_back` by hand; the range
    // check compares the two.
    global.narrative_pages = 2;
    for (auto& g : global.gates_grid) g.open = true;
    game::savegame_in_room(game::room::castle_3);
    const std::string save_bytes = *env.read_file("save");

    save_test::env::fresh_record();
    const game::game_state baseline = global;
    const std::string baseline_picture = save_test::picture_of(global);
    // The document is passed without its closing zero byte, hence `size() - 1`. The picture taken
    // next is what a fall-back to the backup must produce from the same baseline.
    game::apply_save_document(global, backup_bytes.substr(0, backup_bytes.size() - 1));
    const std::string backup_picture = save_test::picture_of(global);

    // The fixed seed repeats the same cases on each run with the same library, so the case number
    // in a failure message is enough to find the bytes again.
    std::mt19937 rng(20240611);
    int loaded = 0, unreadable = 0;
    constexpr int cases = 3000;
    env.write_file("save.bak", backup_bytes);
    for (int k = 0; k < cases; ++k) {
        const bool truncate = k % 3 == 0;
        // The first half with the backup beside the save, the second half without.
        const bool with_backup = k < cases / 2;
        if (k == cases / 2) std::filesystem::remove(env.save_dir / "save.bak");
        const std::string bytes = spoil(save_bytes, rng, truncate);
        const std::string what = "case " + std::to_string(k);
        env.write_file("save", bytes);
        // Each case starts from the same record; otherwise values loaded by the case before would
        // hide a load that changed nothing, or look like a change.
        global = baseline;

        const game::load_result r = game::load_save();
        // A flip inside a value can leave well-formed JSON with a wrong number or name. Such a
        // file still has to count as loaded, and `expect_in_range` then checks that the bad value
        // did not get in.
        if (parses_as_object(bytes)) {
            EXPECT_EQ(r, game::load_result::loaded) << what;
            ++loaded;
        } else {
            ++unreadable;
            EXPECT_EQ(r, with_backup ? game::load_result::loaded_backup : game::load_result::unreadable) << what;
            EXPECT_EQ(save_test::picture_of(global), with_backup ? backup_picture : baseline_picture) << what;
        }
        expect_in_range(what);
        if (::testing::Test::HasFailure()) break;
    }
    // Both kinds of outcome were met, so the loop tested both paths.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(unreadable, 100);
}

TEST(fuzz_files, files_no_save_could_be) {
    save_test::env env;
    const game::game_state baseline = global;
    const std::string before = save_test::picture_of(global);
    // No backup is written here, so each refusal must end as `unreadable`. The third file is
    // well-formed JSON, but its page of 9 << 20 = 9437184 characters must be refused for its size.
    // In the fourth, the byte c3 needs a continuation byte and 28 is not one. In the last, 1e400
    // does not fit a double.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"deep nesting", std::string(200000, '[')},
        {"deep objects", [] { std::string s; for (int i = 0; i < 100000; ++i) s += "{\"a\":"; return s; }()},
        {"larger than any save", "{\"XP\": 5, \"Pages\": [\"" + std::string(9u << 20, 'x') + "\"]}"},
        {"not UTF-8", std::string("{\"Pages\": [\"\xc3\x28\"], \"XP\": 5}")},
        {"a number too large", "{\"Level\": 1e400}"},
    };
    for (const auto& [what, bytes] : files) {
        env.write_file("save", bytes);
        global = baseline;
        EXPECT_EQ(game::load_save(), game::load_result::unreadable) << what;
        EXPECT_EQ(save_test::picture_of(global), before) << what;
    }
}

// The settings file through every reader: start-up's passes, the controls table, the version.
void expect_settings_valid(const game::game_state& g, const std::string& what) {
    // These values are read from the file again, while the checks below look at the record `g`.
    for (const game::setting& s : {game::settings::i_s, game::settings::volume, game::settings::music,
                                   game::settings::res, game::settings::width, game::settings::height})
        EXPECT_TRUE(game::setting_valid(s, game::settings_read(s))) << what << " " << s.key;
    EXPECT_TRUE(g.volume_effects >= 0 && g.volume_effects <= 1) << what;
    EXPECT_TRUE(g.volume_music >= 0 && g.volume_music <= 1) << what;
    EXPECT_TRUE(g.intro_step >= 0 && g.intro_step <= 16) << what;
    const auto& c = g.controls_grid;
    // Pause is not open to rebinding by the file: whatever the file holds, the row keeps key 27
    // and button 32778. The pad buttons of the first four rows are fixed in the same way.
    EXPECT_EQ(c[game::control_pause].key, 27) << what;
    EXPECT_EQ(c[game::control_pause].pad, 32778) << what;
    for (int r = 0; r < 4; ++r) EXPECT_EQ(c[static_cast<std::size_t>(r)].pad, game::direction_pad_buttons[static_cast<std::size_t>(r)]) << what;
    for (const int r : {8, 12, 13, 14}) {
        const auto& row = c[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.key + row.pad + row.key_glyph + row.pad_glyph, 0) << what << " row " << r;
    }
    // Key and glyph are separate entries, so either can be damaged alone; both must end up usable
    // in each row that can be rebound.
    for (const auto& b : game::keyboard_binding_settings) {
        const auto& row = c[static_cast<std::size_t>(b.row)];
        EXPECT_TRUE(row.key >= 8 && row.key <= 254) << what << " " << b.name;
        EXPECT_TRUE(game::glyph_id_known(row.key_glyph)) << what << " " << b.name;
    }
    for (const auto& b : game::gamepad_binding_settings) {
        const auto& row = c[static_cast<std::size_t>(b.row)];
        EXPECT_TRUE(row.pad >= 32769 && row.pad <= 32784) << what << " " << b.name;
        EXPECT_TRUE(game::glyph_id_known(row.pad_glyph)) << what << " " << b.name;
    }
}

TEST(fuzz_files, broken_settings_files_read_as_valid_values) {
    save_test::env env;
    // A settings file with every key.
    global.controls_grid[game::control_attack] = {74, 32775, 1217, 854};
    game::settings_write_keyboard_bindings(global);
    game::settings_write_gamepad_bindings(global);
    game::settings_write_sound(0.25, 0.75);
    game::settings_write_window(false);
    game::settings_write_resolution(global);
    game::settings_write_version("1.0.2.1");
    game::settings_write_intro_step(11);
    const std::string ini_bytes = *env.read_file("options.ini");
    game::set_save_hooks({});   // start-up here is about the settings, not the save

    std::mt19937 rng(777);
    for (int k = 0; k < 2000; ++k) {
        const std::string bytes = spoil(ini_bytes, rng, k % 3 == 0);
        const std::string what = "case " + std::to_string(k);
        env.write_file("options.ini", bytes);

        // Reading alone changes nothing in the file.
        game::build_controls_grid(global);
        (void)game::settings_read_version();
        EXPECT_EQ(env.read_file("options.ini"), bytes) << what;
        expect_settings_valid(global, what);

        // Start-up runs in 200 of the 2000 cases, after the byte comparison. The file is written
        // anew for each case, so nothing start-up does to it reaches the next one; the record does
        // carry over.
        if (k % 10 == 0) {
            game::initialize();
            expect_settings_valid(global, what + " after start-up");
        }
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
