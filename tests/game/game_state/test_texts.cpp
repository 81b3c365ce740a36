// The game's words in data/text/: the files against the counts and names the game fixes, and
// what a broken file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/game_state/texts.hpp"

namespace {

namespace fs = std::filesystem;

class texts_files : public ::testing::Test {
protected:
    // The data directory is shared by the whole process, and the broken-file test deletes the
    // folder it points to. TearDown also runs after a failed ASSERT, so later tests get the real
    // folder back.
    void TearDown() override { game::set_data_dir(REDCAPE_SOURCE_DIR "/data"); }
};

TEST_F(texts_files, the_shipped_files_hold_every_text_the_game_needs) {
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(game::load_texts(error)) << error;
    const game::game_texts& t = game::texts();
    // Reading the texts alone would not show where they came from; this flag tells loaded files
    // from the fallback words.
    EXPECT_TRUE(t.from_files);
    // A held page is known by its text: two equal texts would be one page.
    EXPECT_EQ(std::set<std::string>(t.narrative.begin(), t.narrative.end()).size(), t.narrative.size());
    EXPECT_EQ(std::set<std::string>(t.ability.begin(), t.ability.end()).size(), t.ability.size());
    for (const auto& s : t.rank_descriptions) EXPECT_FALSE(s.empty());
}

struct broken_case {
    const char* what;
    // The file to damage, which is also the one the error has to name.
    const char* file;
    std::string text;        // "" removes the file
    const char* message;     // part of the error
};

TEST_F(texts_files, a_broken_file_is_named_and_leaves_the_stand_ins) {
    const fs::path good = fs::path(REDCAPE_SOURCE_DIR) / "data" / "text";
    const fs::path dir = fs::temp_directory_path() / "redcape-tests" / "texts_broken";
    // Each row breaks one file in one way and is otherwise well formed where it can be, so that
    // the intended check reports it and not an earlier one.
    const std::vector<broken_case> cases = {
        {"missing", "ranks.json", "", "ranks.json: cannot be read"},
        {"not JSON", "items.json", "{\"items\": [", "items.json: is not valid JSON"},
        {"no list", "recalls.json", "{\"spells\": []}", "recalls.json: needs an object with the array \"recalls\""},
        {"too few", "journal_ability.json", "{\"pages\": [{\"id\": 0, \"topic\": \"t\", \"text\": \"x\"}]}",
         "journal_ability.json: holds 1 entries in \"pages\", the game has 15"},
        {"id twice", "ranks.json",
         "{\"ranks\": [" +
             [] {
                 std::string s;
                 const char* names[] = {"Fish", "Cadet", "Light Cape", "Experienced Hunter", "Crimson Cape",
                                        "Master Witch-Hunter"};
                 // The levels come out as 0, 1, 2, 3, 4, 4. There are still six entries, so the
                 // count passes and the repeat is found at entry 5.
                 for (int i = 0; i < 6; ++i)
                     s += std::string(i ? "," : "") + "{\"level\": " + std::to_string(i == 5 ? 4 : i) +
                          ", \"name\": \"" + names[i] + "\", \"description\": \"d\"}";
                 return s;
             }() +
             "]}",
         "entry 5: \"level\" 4 appears twice"},
        {"a name the game does not show", "items.json",
         [] {
             std::string s = "{\"items\": [";
             // The first eight names are right and the ninth is not, so the error must point at
             // entry 8, counting from 0.
             const char* names[] = {"Bastard Sword", "Crimson Cape", "Gurmathen's Crown", "Great Woods Map",
                                    "Fragrant Feather", "Purple Cowl", "Dungeon Key", "Weathered Key", "Gate Key"};
             for (int i = 0; i < 9; ++i)
                 s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i) + ", \"name\": \"" + names[i] +
                      "\", \"description\": \"d\"}";
             return s + "]}";
         }(),
         "entry 8: \"name\" is \"Gate Key\", the game shows \"Portal Key\""},
        {"an empty text", "journal_narrative.json",
         [] {
             std::string s = "{\"pages\": [";
             // All 88 pages are written to satisfy the count; page 40 alone has an empty text.
             for (int i = 0; i < 88; ++i)
                 s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i) + ", \"text\": \"" +
                      (i == 40 ? "" : "p") + "\"}";
             return s + "]}";
         }(),
         "entry 40 needs a non-empty text \"text\""},
        {"an id outside the table", "recalls.json",
         "{\"recalls\": [" + [] {
             std::string s;
             const char* names[] = {"Mother's Blessing", "Hands of Doom", "Demon's Inferno", "Thunder's Call",
                                    "Ethereal Ride", "Dragon's Embrace", "Magic Shield", "Magic Sword",
                                    "Shadow Image", "Rain Swords"};
             // Entry 3 gets id 10 in place of 3. With ten recalls the highest valid id is 9, so
             // this is the first value past the end.
             for (int i = 0; i < 10; ++i)
                 s += std::string(i ? "," : "") + "{\"id\": " + std::to_string(i == 3 ? 10 : i) +
                      ", \"name\": \"" + names[i] + "\", \"description\": \"d\"}";
             return s;
         }() + "]}",
         "entry 3: \"id\" 10 is outside 0 to 9"},
    };
    for (const auto& c : cases) {
        // Leftovers of an interrupted run must go first: copy_file throws when the target already
        // exists.
        fs::remove_all(dir);
        fs::create_directories(dir / "text");
        // The good files are copied in full, so the damaged one is the sole reason for a failure.
        for (const auto& f : fs::directory_iterator(good)) fs::copy_file(f.path(), dir / "text" / f.path().filename());
        // For the row with no text this removal is the damage itself.
        fs::remove(dir / "text" / c.file);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before load_texts reads it.
        if (!c.text.empty()) std::ofstream(dir / "text" / c.file) << c.text;
        game::set_data_dir(dir);
        std::string error;
        EXPECT_FALSE(game::load_texts(error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // The message must hold the full path, which tells the reader which data folder was in
        // use.
        EXPECT_NE(error.find((dir / "text" / c.file).string()), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(game::texts().from_files) << c.what;
        // One bad file discards the whole set: the narrative falls back to its numbered text even
        // when the broken file is ranks.json.
        EXPECT_EQ(game::texts().narrative[3], "Narrative page 3.") << c.what;
        // The same message stays available afterwards, for callers that did not make the load call
        // themselves.
        EXPECT_EQ(game::texts_error(), error) << c.what;
    }
    fs::remove_all(dir);
}

}  // namespace
