// The talking bosses' conversations: the tables a creation builds, the page it chooses, the
// talk step's prompt and forced starts, the runner's end of a boss talk, and the words in
// data/text/boss_conversations.json against the shape the game fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/queries.hpp"
#include "foe_fixture.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/enemy_conversations.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"

namespace game {
// Failures name the boss rather than dump his bytes.
void PrintTo(const boss_talker& t, std::ostream* os) { *os << t.name; }
}  // namespace game

namespace {

namespace fs = std::filesystem;
using game::enemy_kind;
using game::global;

// A talking boss as its object makes it: story phase first, then the kind; every unpaused frame
// it runs the talk step with its reaches.
class talking_boss : public game::enemy {
public:
    REDCAPE_OBJECT(talking_boss, game::enemy)
    static inline enemy_kind next_kind = game::kind_gurmathen;
    // Creation takes no arguments, so the phase and the spent flag are handed over through these
    // statics. They must be set before `make`, because `on_create` copies them at once; a later
    // change reaches only the next boss.
    static inline int next_phase = 0;
    static inline bool next_used_force = false;
    // Passed to the talk step on every unpaused frame, so a test can widen them after creation, as
    // the Mother's cases do with 150. With the defaults, a gap between 50 and 60 px lets a forced
    // start happen where no prompt shows.
    double prompt_reach = 50, forced_reach = 60;
    talking_boss() { sprite_index = foe_test::spr_test_foe; }
    // The kind, row, phase and spent flag must be in place before `enemy_create`, which builds the
    // conversations and picks the journal page from them. The kind has to be a talking one, since
    // the result of `find_boss_talker` is dereferenced unchecked. The sprite is set again
    // afterwards so that the gaps are measured on the test box whatever creation leaves there.
    void on_create() override {
        my_index = next_kind;
        my_npc_index = game::find_boss_talker(next_kind)->npc_row;
        npc_phase = next_phase;
        used_force = next_used_force;
        game::enemy_create(*this);
        sprite_index = foe_test::spr_test_foe;
    }
    void on_step() override {
        if (!global.game_paused) game::enemy_talk_step(*this, prompt_reach, forced_reach);
    }
};

// For kinds known to talk only: a null from the lookup would be dereferenced here.
const game::boss_talker& talker(enemy_kind kind) { return *game::find_boss_talker(kind); }

struct talk_world : foe_test::foe_world {
    // The base constructor has already made the hero and stepped one frame. The journal tables are
    // built before a test creates its boss, so that pages can be compared with their reference
    // texts. Resetting the static keeps a test that set it from handing a spent greeting to the
    // next one.
    talk_world() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::build_journal_tables(global);
        talking_boss::next_used_force = false;
    }

    // A boss of `kind` in `phase`, standing `gap` px from the hero's box.
    engine::handle<talking_boss> boss(enemy_kind kind, int phase, double gap) {
        // Both statics go in before `make`, for the reason given at their declaration.
        talking_boss::next_kind = kind;
        talking_boss::next_phase = phase;
        talking_boss* b = make<talking_boss>(600, foe_test::floor_top);
        // The boss starts to the right of the hero, so adding the difference between the wanted
        // and the measured gap places him exactly. If the boxes were 480 px apart and 59 is
        // wanted, x changes by 59 - 480 = -421, which brings him 421 px closer. Measuring the
        // boxes keeps the tests independent of the hero's width.
        b->x += gap - engine::box_gap(b->bbox(), p->bbox());
        return b;
    }
    game::camera* cam() { return engine::instance_find<game::camera>(); }
    // Compares texts, as the journal holds the page's words and not its number. Exactly one match
    // is required, so a page added twice fails just as a missing one does. `page` must be a valid
    // index of the reference array.
    bool holds_page(int page) const {
        const std::string& text = global.narrative_reference_array[static_cast<std::size_t>(page)];
        return std::count(global.narrative_array.begin(), global.narrative_array.end(), text) == 1;
    }
};

// ---- The tables a creation builds ----

class each_talker : public ::testing::TestWithParam<game::boss_talker> {};

TEST_P(each_talker, creation_builds_the_voice_and_every_row_in_the_shape_the_game_fixes) {
    talk_world w;
    const game::boss_talker& t = GetParam();
    // No frame is stepped after this, so what follows is the work of creation alone, before the
    // talk step can change a flag.
    const auto b = w.boss(t.kind, 1, 500);
    EXPECT_EQ(b->phase_sum, 10);
    EXPECT_FALSE(b->can_add_phase);
    EXPECT_FALSE(b->aggressive);
    EXPECT_EQ(b->text_color, t.text_color);
    // `sound_sum` is the last index of `text_sound`, not its length: the mirror's 1 goes with two
    // sounds, the others' 2 with three. Hence the + 1 in the size check.
    EXPECT_EQ(b->sound_sum, t.kind == game::kind_mirror ? 1 : 2);
    ASSERT_EQ(b->text_sound.size(), static_cast<std::size_t>(b->sound_sum) + 1);
    for (std::size_t k = 0; k < b->text_sound.size(); ++k) EXPECT_EQ(b->text_sound[k], t.text_sound[k]);
    ASSERT_EQ(b->npc_dialogue.size(), 10u);
    int filled = 0;
    for (int phase = 0; phase < 10; ++phase) {
        const game::npc_dialogue_row& cell = b->npc_dialogue[static_cast<std::size_t>(phase)];
        // The expected shape is looked up by kind and phase in the game's own table. A phase
        // without a row there must still have a cell, but an empty one with both flags off, which
        // is what keeps the talk step from starting anything in it.
        const auto row = std::find_if(game::boss_talk_rows().begin(), game::boss_talk_rows().end(),
                                      [&](const auto& r) { return r.kind == t.kind && r.phase == phase; });
        if (row == game::boss_talk_rows().end()) {
            EXPECT_EQ(cell.line_count, 0) << phase;
            EXPECT_TRUE(cell.lines.empty() && cell.speakers.empty()) << phase;
            EXPECT_EQ(cell.focus, 0);
            EXPECT_FALSE(cell.add_phase || cell.hostile) << phase;
            continue;
        }
        ++filled;
        // One letter stands for one line, so the string's length is the line count and its
        // position k gives the speaker of line k. "BHH" would mean three lines: the boss, then the
        // hero twice.
        const std::string letters = game::boss_speaker_letters(*row);
        ASSERT_EQ(cell.line_count, static_cast<int>(letters.size())) << phase;
        ASSERT_EQ(cell.lines.size(), letters.size());
        ASSERT_EQ(cell.speakers.size(), letters.size());
        for (std::size_t k = 0; k < letters.size(); ++k)
            EXPECT_EQ(cell.speakers[k], letters[k] == 'H' ? game::speaker_hero : game::speaker_self) << phase << " " << k;
        EXPECT_EQ(cell.focus, 3);
        EXPECT_EQ(cell.add_phase, row->advance) << phase;
        EXPECT_EQ(cell.hostile, row->hostile) << phase;
        // A greeting advances and turns the boss; the one-line row after it only keeps him hostile.
        if (letters.size() == 1) EXPECT_FALSE(cell.add_phase) << phase;
    }
    // The five kinds named here fill two phases and the remaining talkers four. The count catches
    // a row missing from the table itself, which the loop above would accept as a phase left
    // empty.
    EXPECT_EQ(filled, t.kind == game::kind_gurmathen || t.kind == game::kind_magus || t.kind == game::kind_durz ||
                              t.kind == game::kind_puppeteer || t.kind == game::kind_mother
                          ? 2
                          : 4);
}

INSTANTIATE_TEST_SUITE_P(bosses, each_talker, ::testing::ValuesIn(game::boss_talkers().begin(), game::boss_talkers().end()),
                         [](const auto& info) { return std::string(info.param.name); });

// The totals guard the table as a whole: a line added, dropped or given to the other speaker
// shifts at least one of the two sums. Together they make 356 + 180 = 536, the number of lines the
// shipped text file must hold.
TEST(boss_talk_table, every_talking_kind_talks_and_the_rows_hold_the_whole_cast) {
    int boss_lines = 0, hero_lines = 0;
    for (const auto& r : game::boss_talk_rows()) {
        const std::string letters = game::boss_speaker_letters(r);
        boss_lines += static_cast<int>(std::count(letters.begin(), letters.end(), 'B'));
        hero_lines += static_cast<int>(std::count(letters.begin(), letters.end(), 'H'));
        ASSERT_NE(game::find_boss_talker(r.kind), nullptr);
    }
    EXPECT_EQ(boss_lines, 356);
    EXPECT_EQ(hero_lines, 180);
    for (int k = 0; k < game::enemy_kind_count; ++k) {
        const auto kind = static_cast<enemy_kind>(k);
        const game::enemy_kind_row* row = game::enemy_kind_row_of(kind);
        // Checks both directions: a kind marked as talking needs a talker entry, and a talker
        // entry needs the mark. A kind with no row at all counts as silent.
        EXPECT_EQ(row && row->talking, game::find_boss_talker(kind) != nullptr) << k;
    }
}

struct page_case {
    const char* name;
    enemy_kind kind;
    // Kept apart from `saved` because the two can differ: a captain is handed 1 while the save
    // already says 3, and then the page comes from the saved phase. An expected page of 0 means
    // that nothing is offered.
    int handed;   // the phase the object hands over
    int saved;    // its row of npc_grid
    int page;
};

void PrintTo(const page_case& c, std::ostream* os) { *os << c.name; }

class page_choice : public ::testing::TestWithParam<page_case> {};

TEST_P(page_choice, the_page_follows_the_phase_of_the_creation) {
    talk_world w;
    const page_case c = GetParam();
    // Must come after the world is built and before the boss is made, since the page is settled
    // during creation and no frame is stepped here.
    global.npc_grid[talker(c.kind).npc_row].phase = c.saved;
    EXPECT_EQ(w.boss(c.kind, c.handed, 500)->write_journal, c.page);
}

// Most cases hand over the phase that is also saved. The two captain cases split them: handed 1
// with 2 saved offers nothing, handed 1 with 3 saved offers page 63.
INSTANTIATE_TEST_SUITE_P(bosses, page_choice, ::testing::Values(
    page_case{"gurmathen_greeting", game::kind_gurmathen, 0, 0, 0},
    page_case{"gurmathen_defeated", game::kind_gurmathen, 2, 2, 23},
    page_case{"durz_defeated", game::kind_durz, 2, 2, 41},
    page_case{"puppeteer_npc_form", game::kind_puppeteer, 0, 0, 0},
    page_case{"puppeteer_greeting", game::kind_puppeteer, 1, 1, 56},
    page_case{"puppeteer_fighting", game::kind_puppeteer, 2, 2, 0},
    page_case{"deathblade_greeting", game::kind_deathblade, 0, 0, 59},
    page_case{"deathblade_fighting", game::kind_deathblade, 1, 1, 0},
    page_case{"deathblade_defeated", game::kind_deathblade, 2, 2, 60},
    page_case{"captain_greeting", game::kind_captain, 0, 0, 62},
    page_case{"captain_fighting", game::kind_captain, 1, 1, 0},
    page_case{"captain_saved_storm_handed_as_fighting", game::kind_captain, 1, 2, 0},
    page_case{"captain_saved_departed_handed_as_fighting", game::kind_captain, 1, 3, 63},
    page_case{"king_greeting", game::kind_king, 0, 0, 70},
    page_case{"king_defeated", game::kind_king, 2, 2, 71},
    page_case{"tanasvos_defeated", game::kind_tanasvos, 2, 2, 86},
    page_case{"necro_defeated", game::kind_necro, 2, 2, 33},
    page_case{"mirror_greeting", game::kind_mirror, 0, 0, 0},
    page_case{"mirror_defeated", game::kind_mirror, 2, 2, 82},
    page_case{"mother_greeting", game::kind_mother, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Starting ----

struct start_case {
    const char* name;
    enemy_kind kind;
    int phase;
    // Pixels between the two boxes, not between the origins.
    double gap;
    bool starts;
};

void PrintTo(const start_case& c, std::ostream* os) { *os << c.name; }

class forced_start : public ::testing::TestWithParam<start_case> {};

TEST_P(forced_start, comes_in_the_phases_and_reaches_of_each_boss) {
    talk_world w;
    const start_case c = GetParam();
    auto b = w.boss(c.kind, c.phase, c.gap);
    // The test boss has the default reaches, so the Mother's wider ones are set by hand, before
    // the first step uses them.
    if (c.kind == game::kind_mother) b->prompt_reach = b->forced_reach = 150;
    w.step();
    EXPECT_EQ(global.in_dialogue, c.starts);
    // The forced start is spent only when a talk really begins. A boss at 61 px stays armed and
    // can still greet the hero once he comes closer. The request itself, `force_dialogue`, is down
    // again at the end of the frame in either case.
    EXPECT_EQ(b->used_force, c.starts);
    EXPECT_FALSE(b->force_dialogue);
    if (!c.starts) return;
    EXPECT_EQ(global.dialogue_line_sum, b->npc_dialogue[static_cast<std::size_t>(c.phase)].line_count);
    EXPECT_EQ(global.dialogue_text, b->npc_dialogue[static_cast<std::size_t>(c.phase)].lines);
}

// The distances bracket each limit from both sides: 59 and 61 around 60, 140 and 160 around the
// Mother's 150. The defeat talks use 2000 px to show that reach plays no part in them, while the
// storm talk and the shadow's phase 2 still need the hero near.
INSTANTIATE_TEST_SUITE_P(bosses, forced_start, ::testing::Values(
    start_case{"greeting_within_60", game::kind_gurmathen, 0, 59, true},
    start_case{"greeting_not_beyond_60", game::kind_gurmathen, 0, 61, false},
    start_case{"fighting_never", game::kind_magus, 1, 10, false},
    start_case{"puppeteer_greets_in_phase_1", game::kind_puppeteer, 1, 59, true},
    start_case{"puppeteer_npc_form_phase_unfilled", game::kind_puppeteer, 0, 10, false},
    start_case{"captain_storm_talk_near", game::kind_captain, 2, 59, true},
    start_case{"captain_storm_talk_not_far", game::kind_captain, 2, 500, false},
    start_case{"shadow_phase_2_near", game::kind_kings_shadow, 2, 59, true},
    start_case{"shadow_phase_2_not_far", game::kind_kings_shadow, 2, 500, false},
    start_case{"pituthax_second_greeting", game::kind_pituthax, 2, 59, true},
    start_case{"necro_defeat_anywhere", game::kind_necro, 2, 2000, true},
    start_case{"deathblade_defeat_anywhere", game::kind_deathblade, 2, 2000, true},
    start_case{"king_defeat_anywhere", game::kind_king, 2, 2000, true},
    start_case{"tanasvos_defeat_anywhere", game::kind_tanasvos, 2, 2000, true},
    start_case{"mirror_defeat_anywhere", game::kind_mirror, 2, 2000, true},
    start_case{"reaper_never_in_phase_2", game::kind_reaper, 2, 10, false},
    start_case{"mother_within_150", game::kind_mother, 0, 140, true},
    start_case{"mother_not_beyond_150", game::kind_mother, 0, 160, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(boss_talk, a_forced_greeting_fills_the_globals_locks_the_hero_and_each_talk_adds_the_page_of_its_row) {
    talk_world w;
    // 55 px lies inside the forced reach of 60 but outside the prompt's 50, so the forced start
    // alone can open this talk.
    auto b = w.boss(game::kind_deathblade, 0, 55);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_FALSE(global.control);
    EXPECT_EQ(global.dialogue_actor.id, b->id());
    EXPECT_EQ(global.dialogue_speaker, b->npc_dialogue[0].speakers);
    EXPECT_EQ(global.dialogue_line_sum, 12);
    EXPECT_EQ(global.dialogue_step, 0);
    EXPECT_EQ(global.dialogue_color, 128u);
    EXPECT_FALSE(w.cam()->can_skip);
    // A range and not one value, because the alarm may already have counted down a little within
    // the frame that started the talk.
    EXPECT_GE(w.cam()->alarm[2], 4);
    EXPECT_LE(w.cam()->alarm[2], game::dialogue_lock_frames);
    EXPECT_TRUE(w.holds_page(59));
    // Taken after the greeting has added page 59, so the + 1 further down counts the defeat page
    // alone.
    const int pages = global.narrative_pages;

    // Beaten: the death sequence sets the defeat phase and re-arms the forced start. The
    // defeat talk offers the page of its own row, also in the visit of the greeting.
    w.finish_conversation();
    // The greeting's phase advance lands ten frames after its end. Twelve frames let it pass
    // first; otherwise it could still act on the phase set by hand below.
    w.step(12);
    b->npc_phase = 2;
    b->used_force = false;
    // The gap is now about 1555 px, far beyond both reaches, so the talk that follows owes nothing
    // to distance.
    b->x += 1500;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 23);
    // The page was 59 at creation and no new boss has been made, so the start of the talk must
    // have chosen it again from the current phase.
    EXPECT_EQ(b->write_journal, 60);
    EXPECT_EQ(global.narrative_pages, pages + 1);
    EXPECT_TRUE(w.holds_page(59));
    EXPECT_TRUE(w.holds_page(60));
}

TEST(boss_talk, the_end_of_a_greeting_turns_the_boss_at_once_and_saves_the_next_phase_ten_frames_on) {
    talk_world w;
    auto b = w.boss(game::kind_pituthax, 2, 55);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 12) << "the row of a hero who has beaten the Magus";
    w.finish_conversation();
    // `finish_conversation` returns right after the closing frame, so these flags were set in that
    // frame. `can_add_phase` marks an advance that is still pending.
    EXPECT_TRUE(b->aggressive);
    EXPECT_TRUE(b->can_add_phase);
    EXPECT_FALSE(b->show_prompt);
    // Nine frames and then one more pin the delay to exactly ten: phase, save file and flag must
    // be untouched after the ninth and all changed after the tenth.
    w.step(9);
    EXPECT_EQ(b->npc_phase, 2);
    EXPECT_FALSE(fs::exists(w.save_dir / "save"));
    w.step();
    EXPECT_EQ(b->npc_phase, 3);
    EXPECT_FALSE(b->can_add_phase);
    // The new phase has to reach the saved grid as well as the boss himself, because the grid is
    // what a later creation consults.
    EXPECT_EQ(global.npc_grid[game::npc_id_pituthax].phase, 3);
    EXPECT_TRUE(fs::exists(w.save_dir / "save"));
    EXPECT_TRUE(global.control);
    // Used once: nothing more starts, however close the hero stays.
    w.step(30);
    EXPECT_FALSE(global.in_dialogue);
}

TEST(boss_talk, the_captains_storm_talk_keeps_him_hostile_and_a_later_captain_offers_the_page_of_the_saved_phase) {
    talk_world w;
    // Saved and handed phase agree at first, which offers no page. This is the baseline for the
    // second captain, who differs only in the saved phase.
    global.npc_grid[game::npc_id_captain].phase = 1;
    auto b = w.boss(game::kind_captain, 1, 30);
    EXPECT_EQ(b->write_journal, 0);
    // At 30 px he is within both reaches, so his hostility and the phase are what hold the talk
    // back, not the distance.
    b->aggressive = true;
    w.step();
    EXPECT_FALSE(global.in_dialogue) << "hostile in phase 1: no prompt, no forced start";
    // At 60 health his object moves him to phase 2 and re-arms the forced start.
    b->npc_phase = 2;
    b->used_force = false;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 2);
    w.finish_conversation();
    EXPECT_TRUE(b->aggressive);
    w.step(10);
    // The storm talk's row advances 2 to 3 in the grid, though the captain stays hostile
    // throughout: the two flags of a row work independently.
    EXPECT_EQ(global.npc_grid[game::npc_id_captain].phase, 3);

    // The hero falls; the next captain is handed phase 1 and offers the page of the saved 3.
    engine::instance_destroy(*b.get());
    w.step();
    auto again = w.boss(game::kind_captain, 1, 500);
    EXPECT_EQ(again->write_journal, 63);
    // The saved 3 decides the page but does not replace the phase handed over, so this captain
    // begins his fight in phase 1 like the first.
    EXPECT_EQ(again->npc_phase, 1);
}

TEST(boss_talk, the_prompt_needs_the_reach_a_peaceful_living_boss_and_a_row_with_lines) {
    talk_world w;
    // Set after the world is built, since its constructor clears the flag, and before the boss is
    // made. With the greeting spent, the forced start cannot open the talk at these distances and
    // hide what the prompt does.
    talking_boss::next_used_force = true;   // its greeting was forced already
    auto b = w.boss(game::kind_gurmathen, 0, 51);
    w.step();
    EXPECT_FALSE(b->show_prompt);
    // The boss stands to the right of the hero, so this closes the gap from 51 to 49 px, just
    // inside the reach of 50.
    b->x -= 2;
    w.step();
    EXPECT_TRUE(b->show_prompt);
    // From here one condition is broken at a time and put back before the next, so each missing
    // prompt has a single cause.
    b->aggressive = true;
    w.step();
    EXPECT_FALSE(b->show_prompt);
    b->aggressive = false;
    b->my_health = 0;
    w.step();
    EXPECT_FALSE(b->show_prompt);
    b->my_health = 100;

    const int ability_pages = global.ability_pages;
    w.tap(hero_test::hero_world::interact);
    w.step(2);
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 16);
    EXPECT_EQ(global.ability_pages, ability_pages) << "only the forced start teaches aggression";
    EXPECT_FALSE(b->show_prompt);
}

TEST(boss_talk, gurmathens_forced_greeting_also_adds_the_ability_page) {
    talk_world w;
    const int ability_pages = global.ability_pages;
    // Also within the prompt's reach, but no key is pressed, so the talk can only be the forced
    // one.
    w.boss(game::kind_gurmathen, 0, 40);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.ability_pages, ability_pages + 1);
    // The count alone would accept any page; this makes sure that the one added last is entry 12
    // of the reference table.
    EXPECT_EQ(global.ability_array.back(), global.ability_reference_array[12]);
}

TEST(boss_talk, a_phase_the_boss_does_not_fill_offers_no_prompt_and_starts_nothing) {
    talk_world w;
    // 20 px satisfies both reaches, which leaves the empty row of phase 0 as the reason for the
    // silence.
    auto b = w.boss(game::kind_puppeteer, 0, 20);
    w.step();
    EXPECT_FALSE(b->show_prompt);
    w.tap(hero_test::hero_world::interact);
    w.step(3);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_TRUE(global.control);
    // A forced start on such a row is spent without a conversation.
    b->force_dialogue = true;
    w.step();
    EXPECT_FALSE(global.in_dialogue);
    // The request is cleared even though no talk came of it, so it does not linger into a later
    // phase that has lines.
    EXPECT_FALSE(b->force_dialogue);
}

TEST(boss_talk, the_heros_lines_come_in_his_voice_while_the_flags_come_from_the_boss) {
    talk_world w;
    auto b = w.boss(game::kind_mirror, 2, 40);   // "BHH...": the second line is the hero's
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    // The confirm key counts only once the camera allows skipping, so the test waits for that. The
    // limit of 400 frames turns a lock that never opens into a failure instead of an endless loop.
    for (int k = 0; k < 400 && !w.cam()->can_skip; ++k) w.step();
    EXPECT_EQ(global.dialogue_color, 255u);
    EXPECT_EQ(w.cam()->following.resolve(), b.get());
    w.tap('A');
    w.step(2);
    EXPECT_EQ(global.dialogue_step, 1);
    EXPECT_EQ(global.dialogue_color, w.p->text_color);
    EXPECT_EQ(w.cam()->following.resolve(), w.p);
    // Voice and camera target have moved to the hero, but the focus is still the 3 of the boss's
    // row: it belongs to the conversation, not to the speaker of the line.
    EXPECT_EQ(global.camera_focus, 3);
    w.finish_conversation();
    EXPECT_FALSE(b->aggressive) << "the defeat talk leaves the double peaceful";
    w.step(10);
    // The phase advances from 2 to 3 although the boss did not turn hostile, so the advance does
    // not hang on aggression.
    EXPECT_EQ(b->npc_phase, 3);
}

// ---- The words ----

class boss_texts : public ::testing::Test {
protected:
    void SetUp() override { game::set_data_dir(REDCAPE_SOURCE_DIR "/data"); }
    // The texts are shared by the whole process. The broken-file test ends with placeholders
    // loaded and the data directory pointing at a deleted folder, so both are restored for the
    // tests that follow.
    void TearDown() override {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        std::string ignored;
        game::load_boss_conversation_texts(ignored);
    }
};

TEST_F(boss_texts, the_shipped_file_fits_every_conversation_line_for_line) {
    std::string error;
    ASSERT_TRUE(game::load_boss_conversation_texts(error)) << error;
    int lines = 0;
    for (const auto& r : game::boss_talk_rows()) {
        const auto words = game::boss_talk_lines(r.kind, r.phase);
        ASSERT_EQ(words.size(), game::boss_speaker_letters(r).size());
        for (const std::string& w : words) {
            EXPECT_FALSE(w.empty());
            EXPECT_LE(w.size(), game::boss_line_max);
            EXPECT_NE(w.front(), '(') << "a placeholder in " << game::find_boss_talker(r.kind)->name << " " << r.phase;
        }
        lines += static_cast<int>(words.size());
    }
    EXPECT_EQ(lines, 536);
}

TEST_F(boss_texts, the_rows_that_repeat_another_row_hold_the_same_words) {
    using game::boss_talk_lines;
    // `at` throws when a row is shorter than expected, so a missing line fails the test instead of
    // being read out of bounds.
    auto line = [](enemy_kind kind, int phase, std::size_t k) { return boss_talk_lines(kind, phase).at(k); };
    EXPECT_EQ(boss_talk_lines(game::kind_reaper, 2), boss_talk_lines(game::kind_necro, 2));
    EXPECT_EQ(boss_talk_lines(game::kind_reaper, 3), boss_talk_lines(game::kind_necro, 3));
    EXPECT_EQ(boss_talk_lines(game::kind_necro, 3), boss_talk_lines(game::kind_necro, 1));
    EXPECT_EQ(boss_talk_lines(game::kind_captain, 3), boss_talk_lines(game::kind_captain, 1));
    // Index 22 is the last of the 23 lines of the defeat talk, so the one-line row after it
    // repeats his closing words.
    EXPECT_EQ(line(game::kind_deathblade, 3, 0), line(game::kind_deathblade, 2, 22));
    EXPECT_EQ(boss_talk_lines(game::kind_kings_shadow, 3), boss_talk_lines(game::kind_deathblade, 3));
    for (std::size_t k = 0; k < 23; ++k) {
        const bool shared = k <= 10 || (k >= 18 && k <= 20);
        EXPECT_EQ(line(game::kind_kings_shadow, 2, k) == line(game::kind_deathblade, 2, k), shared) << "line " << k;
    }
}

struct broken_case {
    const char* what;
    std::string text;      // "" leaves no file
    const char* message;   // part of the error
};

TEST_F(boss_texts, a_broken_file_is_named_and_leaves_placeholders_of_the_right_shape) {
    const std::string shipped = [] {
        std::ifstream in(REDCAPE_SOURCE_DIR "/data/text/boss_conversations.json");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    // Works on a copy and replaces the first match only, so the cases depend on the order and the
    // exact spacing of the shipped file. If the text is not found, `replace` throws after the
    // failed check, and no unbroken file is tried by mistake.
    auto changed = [&](const std::string& from, const std::string& to) {
        std::string s = shipped;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    const broken_case cases[] = {
        {"missing", "", "cannot be read"},
        {"not_json", "{ conversations", "is not valid JSON"},
        {"no_list", "[]", "needs an object with the array \"conversations\""},
        // Gurmathen's greeting opens with two lines of his own.
        {"wrong_speaker", changed("\"speaker\": \"B\"", "\"speaker\": \"H\""), "gurmathen 0 line 0: \"speaker\" is \"H\""},
        {"unknown_boss", changed("\"boss\": \"gurmathen\"", "\"boss\": \"pigman\""), "\"pigman\" is not a talking boss"},
        {"unfilled_row", changed("\"boss\": \"puppeteer\",\n      \"phase\": 1", "\"boss\": \"puppeteer\",\n      \"phase\": 0"),
         "puppeteer 0 is not a conversation of the game"},
        {"twice", changed("\"boss\": \"magus\"", "\"boss\": \"gurmathen\""), "appears twice"},
        {"too_few_lines", R"({"conversations":[{"boss":"durz","phase":1,"lines":[]}]})", "durz 1 has 0 lines, the game has 1"},
        {"lacking", R"({"conversations":[]})", "lacks gurmathen 0"},
    };
    const fs::path base = fs::temp_directory_path() / "redcape-tests" / "boss_texts";
    for (const broken_case& c : cases) {
        const fs::path dir = base / c.what;
        // A run that stopped at a failed assertion skips the cleanup at the end, so leftovers are
        // removed before each case. Otherwise an old file could stand where the missing one is
        // tested.
        fs::remove_all(dir);
        fs::create_directories(dir / "text");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the loader reads it.
        if (!c.text.empty()) std::ofstream(dir / "text" / "boss_conversations.json") << c.text;
        game::set_data_dir(dir);
        std::string error;
        EXPECT_FALSE(game::load_boss_conversation_texts(error)) << c.what;
        EXPECT_NE(error.find("boss_conversations.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // Durz is checked even where the fault lies in another boss's row: one bad entry makes the
        // whole file fall back to placeholders. They keep the row's 11 lines, so conversations
        // still have their shape, and they number lines from 1 while the index starts at 0.
        const auto lines = game::boss_talk_lines(game::kind_durz, 0);
        ASSERT_EQ(lines.size(), 11u) << c.what;
        EXPECT_EQ(lines[0], "(durz 0, line 1)");
    }
    fs::remove_all(base);
}

}  // namespace
