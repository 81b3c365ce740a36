// The people of Prezeton, the messenger and the Puppeteer's non-player form: creation by phase
// and room, the messenger's and the Puppeteer's own removal rules, the forced first talks and
// their reaches, the talks of each phase with the rows they move and the pages they add, the
// mayor's door that follows Kapendice's talk, and their words against the shape the code fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/enemy_conversations.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/prezeton_people.hpp"
#include "game/npcs/puppeteer.hpp"
#include "game/world/rooms/prezeton.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;

using npc_test::floor_top;
using npc_test::npc_feet;

struct people_world : npc_test::npc_test_world {
    explicit people_world(int room_id) : npc_test_world(room_id) {}
    void finish_conversation() {
        npc_test_world::finish_conversation();
        step(12);   // the advance lands ten frames after the last line
    }
};

// One of the five classes, created with its row of `npc_grid` at `stored`.
enum class who { kapendice, voolts, eli, messenger, puppeteer };

// What `create` hands back. The handle tests false if the character removed itself at creation,
// while the copied phase and page can still be compared.
struct made {
    engine::handle<game::npc_record> h;
    int phase = -1, page = -1;   // as creation left them, read before the frame ends
};

// Writes the character's row, makes the object and stands it on the floor. The row must come
// first, since creation reads the phase from it.
made create(people_world& w, who c, int stored, double x = 600) {
    // Indexed by the value of `who`, so both lists must keep the same order; a new character needs
    // an entry in each, and a case in the switch.
    static constexpr game::npc_id ids[] = {game::npc_id_kapendice, game::npc_id_voolts, game::npc_id_eli,
                                           game::npc_id_messenger, game::npc_id_puppeteer};
    global.npc_grid[static_cast<std::size_t>(ids[static_cast<int>(c)])].phase = stored;
    const double y = floor_top - npc_feet;
    game::npc_record* n = nullptr;
    switch (c) {
        case who::kapendice: n = w.make<game::npc_kapendice>(x, y); break;
        case who::voolts: n = w.make<game::npc_voolts>(x, y); break;
        case who::eli: n = w.make<game::npc_eli>(x, y); break;
        case who::messenger: n = w.make<game::npc_messenger>(x, y); break;
        case who::puppeteer: n = w.make<game::npc_puppeteer>(x, y); break;
    }
    // Shifts him by the distance between the floor and the bottom of his box: a bottom at 610
    // would give 600 - 610 = -10 and raise him by ten pixels.
    n->y += floor_top - n->bbox_bottom();   // the Puppeteer's sprite is taller than the villagers'
    return {engine::handle<game::npc_record>(n), n->npc_phase, n->write_journal};
}

// GoogleTest builds the test's name from this, so each `name` must be unique within its
// instantiation and hold only letters, digits and underscores.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// ---- Creation ----

struct creation_case {
    std::string name;
    who c;
    int room;
    int stored;
    // Whether the character is still there after creation.
    bool stays;
    // The page held in `write_journal`, 0 for none. It is compared even for a character that
    // removed itself.
    int page;
    bool shown = false;   // `showed_puppeteer`
};

class npc_prezeton_creation : public ::testing::TestWithParam<creation_case> {};

// Creation may remove the character, but it must neither move a phase nor write a save, whichever
// way it goes.
TEST_P(npc_prezeton_creation, stands_only_in_the_room_of_its_phase_and_offers_its_page) {
    const creation_case& c = GetParam();
    people_world w(c.room);
    // Has to be set before `create`, because the Puppeteer looks at it while he is being created.
    global.showed_puppeteer = c.shown;
    const made m = create(w, c.c, c.stored);
    EXPECT_EQ(static_cast<bool>(m.h), c.stays);
    EXPECT_EQ(m.phase, c.stored) << "no phase moves at creation";
    EXPECT_EQ(m.page, c.page);
    EXPECT_FALSE(w.saved());
}

// The same suite is instantiated once per character, so each prefix must differ. In the last case
// she is removed from the street yet still carries page 46, because the page follows from the
// phase and not from the room.
INSTANTIATE_TEST_SUITE_P(npc_kapendice_, npc_prezeton_creation,
                         ::testing::Values(creation_case{"kapendice_first_meeting", who::kapendice, room::prezeton_6, 0, true, 46},
                                           creation_case{"kapendice_body_read_first", who::kapendice, room::prezeton_6, 2, true, 47},
                                           creation_case{"kapendice_body_read_after", who::kapendice, room::prezeton_6, 4, true, 48},
                                           creation_case{"kapendice_after_the_wolf", who::kapendice, room::prezeton_6, 7, true, 0},
                                           creation_case{"kapendice_not_in_the_street", who::kapendice, room::prezeton_5, 0, false, 46}),
                         case_name<creation_case>);
// Phase 0 appears twice, once in his own room and once in Eli's house; only the room differs, so
// the removal in the second case can come from nothing else.
INSTANTIATE_TEST_SUITE_P(npc_voolts_, npc_prezeton_creation,
                         ::testing::Values(creation_case{"voolts_first_meeting", who::voolts, room::prezeton_7, 0, true, 49},
                                           creation_case{"voolts_after_the_wolf", who::voolts, room::prezeton_7, 3, true, 53},
                                           creation_case{"voolts_not_in_eli_s_house", who::voolts, room::prezeton_8, 0, false, 49}),
                         case_name<creation_case>);
INSTANTIATE_TEST_SUITE_P(npc_eli_, npc_prezeton_creation,
                         ::testing::Values(creation_case{"eli_first_meeting", who::eli, room::prezeton_8, 0, true, 51},
                                           creation_case{"eli_report_adds_no_page", who::eli, room::prezeton_8, 3, true, 0}),
                         case_name<creation_case>);
// The room is the same in both cases. A row at 1 is enough to remove the messenger, so he is met
// in one visit only.
INSTANTIATE_TEST_SUITE_P(npc_messenger_, npc_prezeton_creation,
                         ::testing::Values(creation_case{"messenger_first_visit", who::messenger, room::prezeton_12, 0, true, 0},
                                           creation_case{"messenger_gone_once_met", who::messenger, room::prezeton_12, 1, false, 0}),
                         case_name<creation_case>);
// He can be turned away here in two ways: by a row already at 1, or by `showed_puppeteer` while
// the row is still 0. In the second case his page is still 55, as only the flag removes him.
INSTANTIATE_TEST_SUITE_P(npc_puppeteer_, npc_prezeton_creation,
                         ::testing::Values(creation_case{"puppeteer_meeting", who::puppeteer, room::elarisad_4, 0, true, 55},
                                           creation_case{"puppeteer_gone_from_phase_1_before_the_walk_ended", who::puppeteer, room::elarisad_4, 1, false, 0},
                                           creation_case{"puppeteer_gone_once_seen_walking_off", who::puppeteer, room::elarisad_4, 0, false, 55, true}),
                         case_name<creation_case>);

// ---- Talks by the prompt ----

struct talk_case {
    std::string name;
    who c;
    int room;
    // The row's phase before creation. It equals `after` when the talk is a mere reminder.
    int stored;
    int lines;
    int page;      // added at the start; 0 none
    int after;     // the row once the talk has ended
};

class npc_prezeton_talk : public ::testing::TestWithParam<talk_case> {};

// Starts the talk by pressing interact, plays it to its end and checks the line count, the page,
// the row and the save.
TEST_P(npc_prezeton_talk, shows_the_phase_s_lines_adds_its_page_and_moves_the_row_if_it_advances) {
    const talk_case& c = GetParam();
    people_world w(c.room);
    const made m = create(w, c.c, c.stored, 2000);   // beyond every forced reach
    ASSERT_TRUE(m.h);
    // Counted after creation and before the talk, so a talk without a page of its own must leave
    // this number unchanged.
    const auto pages_before = global.narrative_array.size();
    // Brings the hero close enough for the prompt. Only first talks that are forced would open by
    // themselves, and none of the cases below uses one.
    w.place_at_gap(*m.h.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.dialogue_line_sum, c.lines);
    if (c.page != 0)
        EXPECT_TRUE(w.holds_page(c.page));
    else
        EXPECT_EQ(global.narrative_array.size(), pages_before);
    w.finish_conversation();
    EXPECT_EQ(global.npc_grid[static_cast<std::size_t>(m.h->my_npc_index)].phase, c.after);
    // Ending a talk saves only if the phase moved: 0 to 1 writes a save, while the reminder at 5,
    // which stays at 5, writes none.
    EXPECT_EQ(w.saved(), c.after != c.stored);
    EXPECT_TRUE(m.h) << "a finished talk leaves the character standing for the visit";
}

// Phase 2 is the long talk that tells everything at once and moves on to 3; phases 0 and 4 tell it
// in two parts and move to 1 and 5. The reminder at 5 has a single line and changes nothing.
INSTANTIATE_TEST_SUITE_P(npc_kapendice_, npc_prezeton_talk,
                         ::testing::Values(talk_case{"kapendice_first_meeting", who::kapendice, room::prezeton_6, 0, 20, 46, 1},
                                           talk_case{"kapendice_whole_story_at_once", who::kapendice, room::prezeton_6, 2, 32, 47, 3},
                                           talk_case{"kapendice_report", who::kapendice, room::prezeton_6, 4, 18, 48, 5},
                                           talk_case{"kapendice_reminder", who::kapendice, room::prezeton_6, 5, 1, 0, 5}),
                         case_name<talk_case>);
// At phase 6 the talk still opens and counts one line, though that line is blank; it adds no page
// and does not advance.
INSTANTIATE_TEST_SUITE_P(npc_voolts_, npc_prezeton_talk,
                         ::testing::Values(talk_case{"voolts_first_meeting", who::voolts, room::prezeton_7, 0, 63, 49, 1},
                                           talk_case{"voolts_reward", who::voolts, room::prezeton_7, 3, 16, 53, 4},
                                           talk_case{"voolts_empty_beat", who::voolts, room::prezeton_7, 6, 1, 0, 6}),
                         case_name<talk_case>);
INSTANTIATE_TEST_SUITE_P(npc_eli_, npc_prezeton_talk,
                         ::testing::Values(talk_case{"eli_first_meeting", who::eli, room::prezeton_8, 0, 58, 51, 1},
                                           talk_case{"eli_report", who::eli, room::prezeton_8, 3, 7, 0, 4}),
                         case_name<talk_case>);

// Reading the body first skips phases 0 and 4: one talk, then the mayor's door at the next entry
// into the street; while the report is still due the door stays shut.
TEST(npc_kapendice_door, the_mayor_s_door_opens_at_the_entry_after_the_report_talk) {
    people_world w(room::prezeton_6);
    const made m = create(w, who::kapendice, 4);
    // The street's entry code is called directly, without changing rooms. With the row at 4 it has
    // to leave the door shut.
    game::prezeton_5_entry();
    EXPECT_FALSE(global.gates_grid[game::gate_prezeton_door_7].open);
    w.place_at_gap(*m.h.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();
    // The talk moved the row from 4 to 5, and it is this second entry, not the talk itself, that
    // opens the door.
    game::prezeton_5_entry();
    EXPECT_TRUE(global.gates_grid[game::gate_prezeton_door_7].open);
    EXPECT_FALSE(w.holds_page(47)) << "one game passes through phase 2 or 4, never both";
}

// ---- Forced first talks ----

struct forced_case {
    std::string name;
    who c;
    int room;
    // The gap in pixels within which the talk starts without a press; the test tries one pixel on
    // either side of it.
    double reach;
    int page;
};

class npc_forced_first_talk : public ::testing::TestWithParam<forced_case> {};

// Takes a single instance through the forced talk, then through the prompted one that follows it,
// to show that the first is used up and the second is still available.
TEST_P(npc_forced_first_talk, starts_once_within_its_reach_and_leaves_the_character_with_its_next_phase) {
    const forced_case& c = GetParam();
    people_world w(c.room);
    const made m = create(w, c.c, 0);
    ASSERT_TRUE(m.h);
    const auto pages_before = global.narrative_array.size();
    // For a reach of 60 the hero waits at a gap of 61 for three frames and nothing opens; at 59
    // the talk begins.
    w.place_at_gap(*m.h.get(), c.reach + 1);
    w.step(3);
    EXPECT_FALSE(global.in_dialogue) << "just outside the reach";
    w.place_at_gap(*m.h.get(), c.reach - 1);
    ASSERT_TRUE(w.step_until(3, [] { return global.in_dialogue; }));
    // The talk has to belong to this character, not just be any open dialogue.
    EXPECT_EQ(global.dialogue_actor.id, m.h.id);
    if (c.page != 0)
        EXPECT_TRUE(w.holds_page(c.page));
    else
        EXPECT_EQ(global.narrative_array.size(), pages_before);
    w.finish_conversation();
    ASSERT_TRUE(m.h);
    EXPECT_EQ(m.h->npc_phase, 1);
    EXPECT_EQ(global.npc_grid[static_cast<std::size_t>(m.h->my_npc_index)].phase, 1);
    EXPECT_TRUE(w.saved());
    // The hero has not been moved and is still within the reach, so only the used-up start keeps
    // the talk from opening again.
    w.step(30);
    EXPECT_FALSE(global.in_dialogue) << "the forced start is used once per instance";
    // The next phase by the prompt: one line.
    w.place_at_gap(*m.h.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.dialogue_line_sum, 1);
    w.finish_conversation();
    // The one-line talk of phase 1 does not advance, so the row is where the forced talk left it.
    EXPECT_EQ(global.npc_grid[static_cast<std::size_t>(m.h->my_npc_index)].phase, 1);
}

INSTANTIATE_TEST_SUITE_P(npc_messenger_, npc_forced_first_talk,
                         ::testing::Values(forced_case{"within_60_px", who::messenger, room::prezeton_12, 60, 0}),
                         case_name<forced_case>);
INSTANTIATE_TEST_SUITE_P(npc_puppeteer_, npc_forced_first_talk,
                         ::testing::Values(forced_case{"within_200_px", who::puppeteer, room::elarisad_4, 200, 55}),
                         case_name<forced_case>);

// Two separate visits: in the first the hero never comes near, and in the second he opens the talk
// with the prompt before the forced start has taken its turn.
TEST(npc_messenger_visit, a_messenger_never_approached_keeps_his_row_and_a_talk_by_prompt_is_not_begun_again) {
    {
        people_world w(room::prezeton_12);
        // The returned value is not needed, as the test reads only the row and the dialogue flag.
        create(w, who::messenger, 0, 2000);
        w.step(60);
        EXPECT_FALSE(global.in_dialogue);
        EXPECT_EQ(global.npc_grid[game::npc_id_messenger].phase, 0);
    }
    people_world w(room::prezeton_12);
    const made m = create(w, who::messenger, 0, 2000);
    ASSERT_TRUE(m.h) << "met on a later visit";
    w.place_at_gap(*m.h.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    // The hero stands well inside the forced reach: the running talk goes on from its line.
    const game::camera* cam = engine::instance_find<game::camera>();
    // Guard does nothing useful before the line can be skipped, so the wait comes first.
    ASSERT_TRUE(w.step_until(400, [&] { return cam->can_skip; }));
    w.tap(w.guard);
    w.step(4);
    EXPECT_TRUE(global.in_dialogue);
    // One line has been passed, so the step is 1. Had the forced start begun the talk over, it
    // would be back at 0.
    EXPECT_EQ(global.dialogue_step, 1);
    // A talk opened by the prompt uses up the forced start as well.
    EXPECT_TRUE(m.h->used_force);
}

}  // namespace

// ---- Tables and words ----

namespace words_test {

// Loads the texts on every call, so a test can use it without building a world first. A phase with
// no talk gives an empty list.
std::vector<std::string> lines_of(int id, int phase) {
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    EXPECT_TRUE(game::load_npc_conversation_texts(error)) << error;
    return game::npc_talk_lines(id, phase);
}

// Gives null when the table has no row for that pair. Callers that dereference the result at once
// rely on the row being there.
const game::npc_phase_row* row_of(int id, int phase) {
    for (const game::npc_phase_row& r : game::npc_phase_rows())
        if (r.who == id && r.phase == phase) return &r;
    return nullptr;
}

}  // namespace words_test

TEST(npc_kapendice_words, the_whole_story_joins_the_first_meeting_one_hero_line_and_the_close_of_the_report) {
    using words_test::lines_of;
    const auto whole = lines_of(game::npc_id_kapendice, 2);
    const auto first = lines_of(game::npc_id_kapendice, 0);
    const auto report = lines_of(game::npc_id_kapendice, 4);
    ASSERT_EQ(whole.size(), 32u);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(report.size(), 18u);
    // The long talk is built as 20 lines of the first meeting, 1 line of the hero's and the last
    // 11 of the report, 32 in all.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.begin()));
    EXPECT_TRUE(std::equal(report.begin() + 7, report.end(), whole.begin() + 21));
    const std::string letters = game::npc_speaker_letters(*words_test::row_of(game::npc_id_kapendice, 2));
    // The speakers follow the same joint as the words: the letters of phase 0, one H, then those
    // of phase 4 from the eighth on.
    EXPECT_EQ(letters, game::npc_speaker_letters(*words_test::row_of(game::npc_id_kapendice, 0)) + "H" +
                           game::npc_speaker_letters(*words_test::row_of(game::npc_id_kapendice, 4)).substr(7));
    // Whichever way the story was told, the reminder afterwards is the same.
    EXPECT_EQ(lines_of(game::npc_id_kapendice, 3), lines_of(game::npc_id_kapendice, 5));
}

TEST(npc_messenger_words, the_five_characters_lines_have_their_counts_and_the_empty_beats_hold_one_blank) {
    int total = 0;
    for (int id : {game::npc_id_kapendice, game::npc_id_messenger, game::npc_id_voolts, game::npc_id_eli,
                   game::npc_id_puppeteer})
        for (int phase = 0; phase < 10; ++phase) {
            const auto lines = words_test::lines_of(id, phase);
            const game::npc_phase_row* r = words_test::row_of(id, phase);
            EXPECT_EQ(lines.size(), r ? game::npc_speaker_letters(*r).size() : 0u) << id << " " << phase;
            // A line may be blank but not empty: a single space passes, a string of length 0 does
            // not. The upper limit is `npc_line_max`.
            for (const std::string& l : lines) EXPECT_FALSE(l.empty() || l.size() > game::npc_line_max) << l;
            total += static_cast<int>(lines.size());
        }
    // Kapendice 75, the messenger 14, Voolts 85, Eli 71, the Puppeteer 32.
    EXPECT_EQ(total, 277);
    // An empty beat is a talk of one line holding a single space, so it still opens the box and
    // counts as a line.
    const std::vector<std::string> beat{" "};
    for (int phase : {5, 6, 7}) EXPECT_EQ(words_test::lines_of(game::npc_id_voolts, phase), beat);
    for (int phase : {6, 7}) EXPECT_EQ(words_test::lines_of(game::npc_id_eli, phase), beat);
    for (int phase : {1, 6, 7}) EXPECT_EQ(words_test::lines_of(game::npc_id_puppeteer, phase), beat);
}

// The two forms share row 21: the non-player form speaks with the boss's voice, and his rows past
// the meeting have the alchemist's shape.
TEST(npc_puppeteer_table, speaks_with_the_boss_s_voice_and_his_later_rows_have_eli_s_shape) {
    // With his row at 1 he is removed from `elarisad_4`, so the room of the later phases is used
    // to have an instance to inspect.
    people_world w(room::northern_valley_0);
    const made m = create(w, who::puppeteer, 1);
    ASSERT_TRUE(m.h);
    const game::boss_talker* boss = game::find_boss_talker(game::kind_puppeteer);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(m.h->text_color, boss->text_color);
    EXPECT_EQ(m.h->text_sound, std::vector<int>(boss->text_sound.begin(), boss->text_sound.end()));
    EXPECT_EQ(m.h->sound_sum, 2);
    ASSERT_EQ(m.h->phase_location.size(), 10u);
    EXPECT_EQ(m.h->phase_location[0].room, room::elarisad_4);
    // Only phase 0 is placed in `elarisad_4`; phases 1 to 7 are all placed here.
    for (std::size_t k = 1; k < 8; ++k) EXPECT_EQ(m.h->phase_location[k].room, room::northern_valley_0);
    // The vectors always have ten entries, and the last two are unset: no room and no lines.
    for (std::size_t k = 8; k < 10; ++k) {
        EXPECT_EQ(m.h->phase_location[k].room, game::no_phase_room);
        EXPECT_EQ(m.h->npc_dialogue[k].line_count, 0);
    }
    // Starts at 2 because phase 0 is his own meeting and phase 1 his own blank line, neither of
    // which is compared with Eli's rows.
    for (int phase = 2; phase < 8; ++phase) {
        const game::npc_phase_row* mine = words_test::row_of(game::npc_id_puppeteer, phase);
        const game::npc_phase_row* eli = words_test::row_of(game::npc_id_eli, phase);
        // Both pointers are dereferenced below, so a missing row has to stop the test here.
        ASSERT_TRUE(mine && eli);
        EXPECT_EQ(game::npc_speaker_letters(*mine), game::npc_speaker_letters(*eli)) << phase;
        EXPECT_EQ(mine->advance, eli->advance) << phase;
        EXPECT_EQ(m.h->npc_dialogue[static_cast<std::size_t>(phase)].focus, game::npc_talk_focus);
    }
}

TEST(npc_eli_table, the_brothers_share_one_voice_in_three_colours_and_their_rows_past_seven_are_unset) {
    // Paired by position with `colours` below, so the two lists must stay in the same order.
    const std::pair<who, int> homes[] = {{who::kapendice, room::prezeton_6}, {who::voolts, room::prezeton_7},
                                         {who::eli, room::prezeton_8}};
    const engine::colour colours[] = {32768, 8388736, 32896};
    for (int k = 0; k < 3; ++k) {
        // A fresh world for each brother, in his own room, since he would remove himself anywhere
        // else.
        people_world w(homes[k].second);
        const made m = create(w, homes[k].first, 1);
        ASSERT_TRUE(m.h);
        EXPECT_EQ(m.h->text_color, colours[k]);
        EXPECT_EQ(m.h->text_sound, (std::vector<int>{213, 212, 131}));
        // Phases 0 to 7 name the brother's own house; 8 and 9 name no room at all.
        for (std::size_t phase = 0; phase < 10; ++phase)
            EXPECT_EQ(m.h->phase_location[phase].room, phase < 8 ? homes[k].second : game::no_phase_room) << phase;
    }
}
