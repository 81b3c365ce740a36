// The stories' words in data/text/narration.json against the lines and speakers the game fixes,
// and what a broken file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_state/texts.hpp"
#include "game/story_front_end/narration_stories.hpp"

namespace {

namespace fs = std::filesystem;
using game::story_teller;

// The loaded stories outlive a single case, so each case starts at the shipped data directory and
// ends with the shipped file loaded again. Without the reload, placeholders from a deliberately
// broken file would still be held when the next case begins.
class narration_texts : public ::testing::Test {
protected:
    void SetUp() override { game::set_data_dir(REDCAPE_SOURCE_DIR "/data"); }
    void TearDown() override {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        // The message is dropped here because the shipped file's own case below loads it with an
        // assertion and prints the error.
        std::string ignored;
        game::load_narration_texts(ignored);
    }
};

TEST_F(narration_texts, the_tables_hold_the_stories_of_each_teller) {
    EXPECT_EQ(game::narration_table(story_teller::box).size(), 21u);
    // Ids 0 to 23 without 14, 20 and 22 come to the 21 counted above. Story 24 belongs to the
    // self-drawn teller alone, as the last line of this case shows.
    for (int missing : {14, 20, 22, 24}) EXPECT_EQ(game::find_story(story_teller::box, missing), nullptr);
    // Both tellers have stories 0 to 12, and each pair must agree on who speaks line by line. A
    // table edit for one teller therefore has to be made for the other too.
    for (int story = 0; story <= 12; ++story) {
        const game::story_shape* box = game::find_story(story_teller::box, story);
        const game::story_shape* own = game::find_story(story_teller::self_drawn, story);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(box->speakers, own->speakers) << story;
    }
    for (const auto& s : game::narration_table(story_teller::box)) {
        EXPECT_GE(s.speakers.size(), 3u);
        EXPECT_LE(s.speakers.size(), 20u);
    }
    EXPECT_EQ(game::find_story(story_teller::self_drawn, 13), nullptr);
    EXPECT_EQ(game::find_story(story_teller::self_drawn, 24)->speakers, "LLLLLLL");
}

TEST_F(narration_texts, the_shipped_file_fits_every_story_line_for_line) {
    std::string error;
    ASSERT_TRUE(game::load_narration_texts(error)) << error;
    for (story_teller teller : {story_teller::box, story_teller::self_drawn}) {
        for (const game::story_shape& s : game::narration_table(teller)) {
            const auto lines = game::narration_story_lines(teller, s.story);
            // This has to stop the case on a mismatch, because the loop below uses the index of a
            // line to read the speakers string.
            ASSERT_EQ(lines.size(), s.speakers.size()) << s.story;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // The speakers string has one letter per line: 'L' gives the listener's colour,
                // anything else counts as the hero.
                EXPECT_EQ(lines[k].colour, s.speakers[k] == 'L' ? game::listener_text_color : game::hero_text_color);
                EXPECT_FALSE(lines[k].text.empty());
                EXPECT_LE(lines[k].text.size(), game::narration_line_max);
                // Placeholders are recognised by their opening bracket, so a shipped line may not
                // contain one even as ordinary punctuation.
                EXPECT_EQ(lines[k].text.find('('), std::string::npos) << "a placeholder in story " << s.story;
            }
        }
    }
    // The self-drawn fall shares the box's words but for its second and third lines.
    const auto box = game::narration_story_lines(story_teller::box, game::story_pit_fall);
    const auto own = game::narration_story_lines(story_teller::self_drawn, game::story_pit_fall);
    for (std::size_t k = 0; k < box.size(); ++k)
        EXPECT_EQ(box[k].text == own[k].text, k != 1 && k != 2) << "line " << k;
    EXPECT_EQ(game::narration_story_lines(story_teller::box, game::story_cultists)[0].text,
              game::narration_story_lines(story_teller::self_drawn, game::story_cultists)[0].text);
}

struct broken_case {
    const char* what;
    std::string text;      // "" leaves no file
    const char* message;   // part of the error
};

TEST_F(narration_texts, a_broken_file_is_named_and_leaves_placeholders_of_the_right_shape) {
    // Holds the shipped file with one speaker changed and its number of lines untouched. The comma
    // in the searched id keeps ids such as 10 from matching.
    const std::string one_line_short = [] {
        std::ifstream in(REDCAPE_SOURCE_DIR "/data/text/narration.json");
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Story 1's middle line is the listener's; claim it for the hero.
        const auto at = s.find("\"L\"", s.find("\"id\": 1,"));
        // Three characters replace three, quotes included, so the result is still valid JSON and
        // the load can only object to the speaker.
        return s.replace(at, 3, "\"H\"");
    }();
    const broken_case cases[] = {
        {"missing", "", "cannot be read"},
        {"not_json", "{ stories", "is not valid JSON"},
        {"no_lists", "[]", "needs an object"},
        {"wrong_speaker", one_line_short, "story 1 line 1: \"speaker\" is \"H\""},
        {"too_few_lines", R"({"stories":[{"id":3,"lines":[{"speaker":"L","text":"a"}]}],"self_drawn":[]})",
         "story 3 has 1 lines, the game has 6"},
        {"foreign_story", R"({"stories":[{"id":24,"lines":[]}],"self_drawn":[]})", "story 24 does not belong"},
    };
    const fs::path base = fs::temp_directory_path() / "redcape-tests" / "narration_texts";
    for (const broken_case& c : cases) {
        const fs::path dir = base / c.what;
        // A run that was cut short may have left a file here, and the "missing" case needs the
        // directory to be empty.
        fs::remove_all(dir);
        fs::create_directories(dir / "text");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the load reads it.
        if (!c.text.empty()) std::ofstream(dir / "text" / "narration.json") << c.text;
        game::set_data_dir(dir);
        std::string error;
        EXPECT_FALSE(game::load_narration_texts(error)) << c.what;
        EXPECT_NE(error.find("narration.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // After a failed load the story still has its nine lines, with colours by speaker and some
        // text in each, so code that walks a story by index keeps working.
        const auto lines = game::narration_story_lines(story_teller::box, game::story_magus);
        ASSERT_EQ(lines.size(), 9u) << c.what;
        EXPECT_EQ(lines[1].colour, game::listener_text_color);
        EXPECT_FALSE(lines[0].text.empty());
    }
    fs::remove_all(base);
}

}  // namespace
