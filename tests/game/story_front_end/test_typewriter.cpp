// The typewriter: speeds and stops counted in calls, the hurry, the end of a text, the voice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "game/game_state/game_state.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace {

using game::draw_text_scrolling;
using game::text_cursor;

struct typing {
    text_cursor cursor;
    bool can_skip = false;

    typing() {
        engine::draw_reset();
        engine::input() = engine::input_model{};
        engine::audio().stop_all();
        game::global = game::game_state{};
    }
    // One call; returns what it drew.
    std::string call(std::string_view text, double speed = 0.15, int pause = 10, engine::sound_id voice = engine::no_sound) {
        engine::draw_begin_frame();
        draw_text_scrolling(cursor, can_skip, 0, 0, text, speed, pause, voice);
        const auto& cmds = engine::frame_draws().commands;
        return cmds.empty() ? std::string("<none>") : cmds.back().text;
    }
    // Calls until the drawn part changes; returns how many calls it took.
    int calls_until_drawn(std::string_view text, const std::string& want, int limit = 1000) {
        for (int k = 1; k <= limit; ++k)
            if (call(text) == want) return k;
        return -1;
    }
};

TEST(typewriter, reveals_speed_per_call_and_draws_the_whole_part_only) {
    typing t;
    // 0.15 a call: the first character is out after 7 calls and first drawn by the 8th.
    EXPECT_EQ(t.calls_until_drawn("ab", "a"), 8);
    const auto& cmd = engine::frame_draws().commands.back();
    EXPECT_EQ(cmd.sep, 18);
    EXPECT_EQ(cmd.width, 600);
    EXPECT_FALSE(t.can_skip);
}

TEST(typewriter, a_mark_holds_for_pause_plus_one_calls) {
    typing t;
    ASSERT_GT(t.calls_until_drawn("a,b", "a,"), 0);
    // The call that first drew the comma starts the stop; it lasts 10 more calls.
    int held = 1;
    while (t.call("a,b") == "a,") ++held;
    EXPECT_EQ(held, 11);
}

TEST(typewriter, three_dots_hold_twice_and_complete_at_the_end_of_the_second_stop) {
    typing t;
    ASSERT_GT(t.calls_until_drawn("...", "."), 0);
    int calls = 1;
    while (!t.can_skip) {
        EXPECT_NE(t.call("..."), "...");
        ++calls;
    }
    // First dot: drawn then held 11 calls; second dot likewise; the cursor reaches the end in
    // the call that ends the second stop.
    EXPECT_EQ(calls, 22);
    EXPECT_EQ(t.call("..."), "...");
}

TEST(typewriter, ends_texts_without_a_stop_after_the_final_mark) {
    typing t;
    EXPECT_EQ(t.call(""), "");
    EXPECT_TRUE(t.can_skip);

    typing u;
    u.cursor.text_char = 1.99;   // just before the mark becomes whole
    u.call("a.");
    EXPECT_TRUE(u.can_skip);
    EXPECT_EQ(u.call("a."), "a.");
}

TEST(typewriter, a_shorter_text_on_an_old_cursor_shows_whole_and_a_reset_drops_a_stop) {
    typing t;
    t.cursor.text_char = 20;
    EXPECT_EQ(t.call("short"), "short");
    EXPECT_TRUE(t.can_skip);

    typing u;
    u.cursor.text_char = 2;
    u.cursor.text_sleep = 7;
    game::draw_text_reset(u.cursor);
    EXPECT_EQ(u.cursor.text_char, 0);
    EXPECT_EQ(u.cursor.text_sleep, 0);
    EXPECT_EQ(u.cursor.text_prev, 0);
}

// Texts typed to their end at a character a call: every call draws a whole-character prefix of
// the text, the last draws all of it, and the count of calls is the count of characters.
struct typed_text {
    const char* name;
    std::string text;
    int characters;
};

class typewriter_texts : public ::testing::TestWithParam<typed_text> {};

TEST_P(typewriter_texts, type_to_their_end_in_whole_characters) {
    const typed_text& c = GetParam();
    typing t;
    std::string drawn;
    int calls = 0;
    while (!t.can_skip && calls < 100) {
        drawn = t.call(c.text, 1, 0);
        ++calls;
        ASSERT_EQ(c.text.compare(0, drawn.size(), drawn), 0) << "not a prefix: " << drawn;
    }
    EXPECT_EQ(calls, c.characters);
    EXPECT_EQ(t.call(c.text, 1, 0), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    typewriter, typewriter_texts,
    ::testing::Values(typed_text{"accent", "caf\xC3\xA9!", 5}, typed_text{"four_bytes", "a\xF0\x9F\x90\xBA", 2},
                      typed_text{"stray_continuation_first", "\x80\x80" "ab", 3},
                      typed_text{"cut_sequence_last", "ab\xC3", 3}, typed_text{"only_a_mark", ".", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(typewriter, a_held_key_hurries_only_past_five_characters_and_keeps_the_stops) {
    typing t;
    engine::input().key_down('A');
    // Normal speed up to the sixth character...
    for (int k = 0; k < 34; ++k) t.call("abcdefghij");
    EXPECT_NEAR(t.cursor.text_char, 5.1, 1e-9);
    // ...then a whole character a call.
    t.call("abcdefghij");
    t.call("abcdefghij");
    EXPECT_NEAR(t.cursor.text_char, 7.1, 1e-9);

    typing u;
    engine::input().key_down('A');
    u.cursor.text_char = 7;   // "abcdef," with the comma drawn
    u.call("abcdef,gh");
    EXPECT_EQ(u.cursor.text_sleep, 10);
}

TEST(typewriter, the_voice_starts_on_a_new_character_unless_it_is_playing) {
    typing t;
    engine::sounds().add({.name = "test_voice", .number = 9901, .length = 30});
    t.cursor.text_char = 1;
    t.call("abc", 0.15, 10, 9901);
    EXPECT_TRUE(engine::audio_is_playing(9901));
    EXPECT_NEAR(engine::audio_sound_get_gain(9901), 0.5, 1e-9);
    const std::size_t voices = engine::audio().voices().size();
    t.cursor.text_char = 2;
    t.call("abc", 0.15, 10, 9901);
    EXPECT_EQ(engine::audio().voices().size(), voices);
}

TEST(typewriter, voice_gain_follows_the_effects_volume) {
    EXPECT_NEAR(game::typewriter_voice_gain(1), 0.5, 1e-9);
    EXPECT_NEAR(game::typewriter_voice_gain(0.3), 0.05, 1e-9);
    EXPECT_NEAR(game::typewriter_voice_gain(0.5), 0.05, 1e-9);   // never silent while effects play
    EXPECT_EQ(game::typewriter_voice_gain(0), 0);
}

// A line with its shadow, centred as the boxes draw it: in every frame the shadow shows the same
// characters as the line, one pixel right and down, so it never sits beside it; the cursor moves
// as two calls a frame, so the line takes as long as two plain calls a frame took.
TEST(typewriter, the_shadow_shows_the_same_characters_as_the_line_while_it_types) {
    const std::string text = "Ab, cd.";
    typing plain;
    int calls = 0;
    while (!plain.can_skip && calls < 1000) {
        plain.call(text);
        ++calls;
    }
    typing t;
    engine::draw_set_halign(engine::halign::center);
    const engine::colour grey = engine::make_colour_rgb(90, 90, 90);
    int frames = 0;
    std::string last;
    while (!t.can_skip && frames < 1000) {
        engine::draw_begin_frame();
        engine::draw_set_halign(engine::halign::center);
        game::draw_text_scrolling_shadowed(t.cursor, t.can_skip, 100, 50, text, 0.15, 10, grey, engine::colours::white);
        std::vector<engine::draw_command> cmds;
        for (const engine::draw_command& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::text) cmds.push_back(c);
        ASSERT_EQ(cmds.size(), 2u);
        const engine::draw_command &shadow = cmds[0], &line = cmds[1];
        ASSERT_EQ(shadow.text, line.text) << "frame " << frames;
        EXPECT_EQ(shadow.x1, line.x1 + 1);
        EXPECT_EQ(shadow.y1, line.y1 + 1);
        EXPECT_EQ(shadow.col, grey);
        EXPECT_EQ(line.col, engine::colours::white);
        last = line.text;
        ++frames;
    }
    EXPECT_EQ(frames, (calls + 1) / 2);
    EXPECT_EQ(text.compare(0, last.size(), last), 0) << last;
}

}  // namespace
