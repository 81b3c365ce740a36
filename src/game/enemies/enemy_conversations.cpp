/*
 * Gives each talking boss its voice, conversations and journal pages, and runs the per-step logic
 * that starts its talks. Constant tables fix who talks and the shape of each talk; the words come
 * from a JSON file checked against that shape and cached per file. When a foe is created, its
 * kind's rows are copied into its own npc_dialogue, and from then on its npc_phase picks the row.
 * A step runs two halves in order: the prompt and trigger, which may start a talk or raise
 * force_dialogue, then the forced start, which consumes that flag.
 */
#include "game/enemies/enemy_conversations.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/files.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/conversation_file.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// Handed to add_ability_page by a forced start. In the table below only gurmathen carries it; the
// other talkers keep the default -1 and add none.
constexpr int ability_page_aggression = 12;
// A mask with one bit per phase: 1 | 4 = 5, so nearness forces phases 0 and 2 but not 1 or 3.
constexpr unsigned greeting_and_storm = talk_phase(0) | talk_phase(2);

constexpr std::array talkers{
    boss_talker{.kind = kind_gurmathen, .name = "gurmathen", .npc_row = npc_id_gurmathen, .text_color = 8421504, .text_sound = {127, 90, 45}, .pages = {{{2, 23}}}, .forced_ability_page = ability_page_aggression},
    boss_talker{.kind = kind_magus, .name = "magus", .npc_row = npc_id_magus, .text_color = 8388736, .text_sound = {16, 223, 205}},
    boss_talker{.kind = kind_necro, .name = "necro", .npc_row = npc_id_necro, .text_color = 8388736, .text_sound = {135, 101, 117}, .pages = {{{2, 33}}}, .forced_defeat = true},
    boss_talker{.kind = kind_durz, .name = "durz", .npc_row = npc_id_durz, .text_color = 8421376, .text_sound = {58, 144, 218}, .pages = {{{2, 41}}}},
    boss_talker{.kind = kind_puppeteer, .name = "puppeteer", .npc_row = npc_id_puppeteer, .text_color = 8388736, .text_sound = {16, 223, 205}, .pages = {{{1, 56}}}, .forced_near = talk_phase(1)},
    boss_talker{.kind = kind_deathblade, .name = "deathblade", .npc_row = npc_id_deathblade, .text_color = 128, .text_sound = {135, 101, 117}, .pages = {{{0, 59}, {2, 60}}}, .forced_defeat = true},
    boss_talker{.kind = kind_captain, .name = "captain", .npc_row = npc_id_captain, .text_color = 8421504, .text_sound = {39, 83, 174}, .pages = {{{0, 62}, {3, 63}}}, .forced_near = greeting_and_storm, .page_from_saved_phase = true},
    boss_talker{.kind = kind_kings_shadow, .name = "kings_shadow", .npc_row = npc_id_ninja, .text_color = 12632256, .text_sound = {111, 145, 128}, .forced_near = greeting_and_storm},
    boss_talker{.kind = kind_king, .name = "king", .npc_row = npc_id_king, .text_color = 255, .text_sound = {135, 101, 117}, .pages = {{{0, 70}, {2, 71}}}, .forced_defeat = true},
    boss_talker{.kind = kind_tanasvos, .name = "tanasvos", .npc_row = npc_id_tanasvos, .text_color = 8388736, .text_sound = {135, 101, 117}, .pages = {{{2, 86}}}, .forced_defeat = true},
    boss_talker{.kind = kind_reaper, .name = "reaper", .npc_row = npc_id_reaper, .text_color = 12632256, .text_sound = {135, 101, 117}},
    boss_talker{.kind = kind_pituthax, .name = "pituthax", .npc_row = npc_id_pituthax, .text_color = 8388736, .text_sound = {16, 223, 205}, .forced_near = greeting_and_storm},
    boss_talker{.kind = kind_mirror, .name = "mirror", .npc_row = npc_id_mirror, .text_color = 255, .text_sound = {158, 121}, .sound_sum = 1, .pages = {{{2, 82}}}, .forced_defeat = true},
    boss_talker{.kind = kind_mother, .name = "mother", .npc_row = npc_id_mother, .text_color = 255, .text_sound = {16, 223, 205}},
};
// Ties the table to the count the header promises, so adding a talker means changing both.
static_assert(talkers.size() == 14);

// A kind's rows come in pairs: a talk that advances the phase, then a single line that does not
// and so can be heard again. A phase must stay below boss_phase_rows, because build_talk uses it
// as an index, and each kind here needs an entry in `talkers`. The puppeteer begins at phase 1, so
// its row 0 stays empty and gives neither prompt nor talk.
constexpr std::array rows{
    boss_talk_row{.kind = kind_gurmathen, .phase = 0, .speakers = "BBHBB BHBBH HBBHB B", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_gurmathen, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_magus, .phase = 0, .speakers = "BBHHB HBBHB BBHBH", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_magus, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_necro, .phase = 0, .speakers = "BHBBH BHHBB BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_necro, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_necro, .phase = 2, .speakers = "BHHBB HHBBB HBBBH BHB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_necro, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_durz, .phase = 0, .speakers = "HBHBB HBHHH H", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_durz, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_puppeteer, .phase = 1, .speakers = "BBHBH BBHBB BBBHB BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_puppeteer, .phase = 2, .speakers = "H", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_deathblade, .phase = 0, .speakers = "BBHBB HBBHB BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_deathblade, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_deathblade, .phase = 2, .speakers = "HBBHB BHHBB HBBHB HBBHB BBB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_deathblade, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_captain, .phase = 0, .speakers = "BBHHB BBBHH BBBBB BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_captain, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_captain, .phase = 2, .speakers = "BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_captain, .phase = 3, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_kings_shadow, .phase = 0, .speakers = "BBHHH BBBHH BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_kings_shadow, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_kings_shadow, .phase = 2, .speakers = "HBBHB BHHBB HBBBB HBBHB BBB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_kings_shadow, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_king, .phase = 0, .speakers = "BHBBH HBHHB HHBBH HBHBB HBHHB HBHHH BBBHB BBBBB B", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_king, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_king, .phase = 2, .speakers = "HHBBB BBBHH BBBBH HHHBB BBB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_king, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_tanasvos, .phase = 0, .speakers = "BHHBB BBBBB BBHHH BBBBH", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_tanasvos, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_tanasvos, .phase = 2, .speakers = "BBBHH BBBBH HBHBB HBBBH HBBHB BBBBB HBBBB HBBBH HBBBH BBB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_tanasvos, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_reaper, .phase = 0, .speakers = "HBBBH BBHHB BBBHB BHBBB BHBBB B", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_reaper, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_reaper, .phase = 2, .speakers = "BHHBB HHBBB HBBBH BHB", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_reaper, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_pituthax, .phase = 0, .speakers = "BBHHB BBHBH BBHBB HB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_pituthax, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_pituthax, .phase = 2, .speakers = "HHBBB HBBBB BB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_pituthax, .phase = 3, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_mirror, .phase = 0, .speakers = "HHBBH BHBHH BHBHB BHBBB HBH", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_mirror, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_mirror, .phase = 2, .speakers = "BHHBB BBHBH", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_mirror, .phase = 3, .speakers = "B", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_mother, .phase = 0, .speakers = "BBHBH BHBHH BBBBB BHBBB BBBBB HBBBH BBBHB HBBBB HBHBB BBHBB HBBBB BHBBH BHHBH HBBHB BBBHB BBHBB HHBHH HBBBH HHHHH HB", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_mother, .phase = 1, .speakers = "B", .advance = false, .hostile = true},
};

// ---- The words ----

constexpr talk_set bosses{.file = "boss_conversations.json", .entry_key = "boss", .noun = "talking boss", .talkers = talkers, .rows = rows};

// The first match wins, so a pair of kind and phase should appear once in a set. Null tells
// set_talk_lines that the kind holds no such talk.
const boss_talk_row* find_row(const talk_set& set, enemy_kind kind, int phase) {
    for (const boss_talk_row& r : set.rows)
        if (r.kind == kind && r.phase == phase) return &r;
    return nullptr;
}

// Null is a normal answer for find_boss_talker. read_set and set_talk_lines dereference the
// result, so the kind of any row in a set must also be among its talkers.
const boss_talker* talker_in(const talk_set& set, enemy_kind kind) {
    for (const boss_talker& t : set.talkers)
        if (t.kind == kind) return &t;
    return nullptr;
}

// The set's file: one entry per row of its table, under the talker's name at the set's key.
bool read_set(const talk_set& set, const nlohmann::json& doc, conversation_texts::table& out, std::string& error) {
    // What the file must hold is derived from the table itself, so changing a row's speakers
    // changes what the loader expects of the text file as well.
    conversation_schema schema{.talker_key = set.entry_key, .talker_kind = set.noun, .line_max = boss_line_max};
    for (const boss_talk_row& r : set.rows)
        schema.conversations.push_back({r.kind, talker_in(set, r.kind)->name, r.phase, boss_speaker_letters(r)});
    return read_conversation_file(doc, schema, out, error);
}

// Each set's words, read once per data folder.
conversation_texts& words(const talk_set& set) {
    // Entries are never removed, and references into a std::map stay valid while others are added,
    // so a returned reference may be kept. The key is the file name alone: two sets naming the
    // same file would share the words read for the first. std::less<> lets find take the
    // string_view without building a string.
    static std::map<std::string, conversation_texts, std::less<>> by_file;
    auto found = by_file.find(set.file);
    if (found == by_file.end())
        found = by_file
                    .try_emplace(std::string(set.file), set.file,
                                 [&set](const nlohmann::json& doc, conversation_texts::table& out, std::string& error) {
                                     // The reader holds `set` by reference and may run only while
                                     // that set lives; `bosses` has static storage and meets this.
                                     return read_set(set, doc, out, error);
                                 })
                    .first;
    return found->second;
}

// ---- Building and starting ----

int page_for(const boss_talker& who, int phase) {
    // The deathblade's pairs {0, 59} and {2, 60} give 59 in phase 0, 60 in phase 2, and 0, meaning
    // no page, in phases 1 and 3. An unused slot carries page 0 too, so even a phase of -1 yields
    // no page.
    for (const boss_page& p : who.pages)
        if (p.phase == phase) return p.page;
    return 0;
}

// The page a talk of the instance's current phase offers. It follows the row being started,
// so a phase reached within a visit offers its own page.
int page_now(const enemy& e, const boss_talker& who) {
    // Only the captain uses the saved phase: a 3 in npc_grid gives page 63 even while the instance
    // itself stands at phase 2, for which the table has no page.
    return page_for(who, who.page_from_saved_phase ? global.npc_grid[who.npc_row].phase : e.npc_phase);
}

// Any letter other than H counts as the boss.
speaker_ref speaker_of(char letter) { return letter == 'H' ? speaker_hero : speaker_self; }

// The bounds are tested before the index, so a negative phase, one past the last row, or a foe
// whose rows were never built simply has nothing to say.
bool row_has_lines(const enemy& e, int phase) {
    return phase >= 0 && phase < static_cast<int>(e.npc_dialogue.size()) &&
           e.npc_dialogue[static_cast<std::size_t>(phase)].line_count > 0;
}

// Both ways into a talk, prompt and force, pass through here, so the journal page is added the
// same way for each. It is worked out again because npc_phase may have moved on since build_talk
// stored one; 0 adds nothing.
void start_conversation(enemy& e, const boss_talker& who) {
    dialogue_start(e);
    e.write_journal = page_now(e, who);
    if (e.write_journal != 0) add_narrative_page(e.write_journal);
}

// insert reports false in `second` for a kind already in the set, which keeps the message to one
// per kind however many of them spawn.
void report_kind_without_talk(int kind) {
    static std::set<int> reported;
    if (!reported.insert(kind).second) return;
    std::fprintf(stderr, "enemy_build_conversation: kind %d has no conversations; it stays silent\n", kind);
}

}  // namespace

std::span<const boss_talker> boss_talkers() { return talkers; }

const boss_talker* find_boss_talker(enemy_kind kind) { return talker_in(bosses, kind); }

std::span<const boss_talk_row> boss_talk_rows() { return rows; }

std::string boss_speaker_letters(const boss_talk_row& row) { return speaker_letters(row.speakers); }

bool load_set_texts(const talk_set& set, std::string& error) { return words(set).load(error); }

// Goes through words() like the loader, so asking for the error also creates the file's cache
// entry if there is none yet.
const std::string& set_texts_error(const talk_set& set) { return words(set).error(); }

// Three outcomes: no row gives an empty list, a row with loaded text gives a copy of it, and a row
// without gives numbered placeholders. Placeholders are counted after the blanks are dropped:
// gurmathen's phase 0, "BBHBB BHBBH HBBHB B", is 19 characters but 16 lines.
std::vector<std::string> set_talk_lines(const talk_set& set, enemy_kind kind, int phase) {
    const boss_talk_row* row = find_row(set, kind, phase);
    if (!row) return {};
    if (const auto* found = words(set).lines(kind, phase)) return *found;
    return placeholder_lines(talker_in(set, kind)->name, phase, boss_speaker_letters(*row).size());
}

bool load_boss_conversation_texts(std::string& error) { return load_set_texts(bosses, error); }
const std::string& boss_conversation_texts_error() { return set_texts_error(bosses); }
std::vector<std::string> boss_talk_lines(enemy_kind kind, int phase) { return set_talk_lines(bosses, kind, phase); }

// Overwrites the talk fields rather than adding to them, so building again leaves nothing of an
// earlier talker. `who` must belong to `set`, since the rows are chosen by its kind and the
// placeholder names are looked up there.
void build_talk(enemy& e, const talk_set& set, const boss_talker& who) {
    e.write_journal = 0;
    e.phase_sum = boss_phase_rows;
    e.can_add_phase = false;
    e.text_color = who.text_color;
    // sound_sum is the last index, not the count: the mirror's 1 copies two sounds and leaves out
    // the zero that fills the third place. It may not exceed 2, as text_sound has three places.
    e.text_sound.assign(who.text_sound.begin(), who.text_sound.begin() + who.sound_sum + 1);
    e.sound_sum = who.sound_sum;
    // Ten fresh rows, whichever the talker fills. The push_back of speakers below relies on them
    // being empty, and an unfilled row is what row_has_lines turns away.
    e.npc_dialogue.assign(boss_phase_rows, npc_dialogue_row{});
    for (const boss_talk_row& r : set.rows) {
        if (r.kind != who.kind) continue;
        npc_dialogue_row& cell = e.npc_dialogue[static_cast<std::size_t>(r.phase)];
        cell.lines = set_talk_lines(set, r.kind, r.phase);
        // Lines and speakers run in parallel: line i is spoken by speaker i, so both must come
        // from the same row.
        for (char letter : boss_speaker_letters(r)) cell.speakers.push_back(speaker_of(letter));
        cell.line_count = static_cast<int>(cell.lines.size());
        cell.focus = boss_talk_focus;
        cell.add_phase = r.advance;
        cell.hostile = r.hostile;
    }
    // The page of the phase it is created in; each start takes the page of its own row.
    e.write_journal = page_now(e, who);
}

// Called by enemy_create for kinds whose row is marked as talking. A marked kind that is missing
// from `talkers` is reported and keeps its talk fields as they were.
void enemy_build_conversation(enemy& e) {
    const boss_talker* who = find_boss_talker(e.my_index);
    if (!who) {
        report_kind_without_talk(e.my_index);
        return;
    }
    build_talk(e, bosses, *who);
}

// Only the prompt starts a talk here; the forced trigger just raises force_dialogue, which
// talk_forced_start must consume afterwards. The trigger does not look at has_talk, because the
// second half deals with an empty row itself.
bool talk_prompt_and_trigger(enemy& e, const boss_talker& who, double prompt_reach, double forced_reach) {
    const player_record* hero = engine::instance_find<player_record>();
    // With no hero the gap is no_distance, which has to exceed any reach passed in: that keeps
    // show_prompt false, and the read of hero->key_interact below depends on it.
    const double gap = hero ? engine::box_gap(e.bbox(), hero->bbox()) : engine::no_distance;
    // A phase whose row the talker does not fill has nothing to say: no prompt, no start.
    const bool has_talk = row_has_lines(e, e.npc_phase);
    e.show_prompt = has_talk && e.my_health > 0 && gap <= prompt_reach && !global.in_dialogue && !e.aggressive &&
                    !(who.prompt_needs_unaware && e.aware);
    const bool started = e.show_prompt && hero->key_interact;
    if (started) start_conversation(e, who);
    // used_force makes the trigger fire once until something clears it. The range test also keeps
    // the shift in talk_phase within the bits of an unsigned.
    if (!e.used_force && e.npc_phase >= 0 && e.npc_phase < boss_phase_rows) {
        // For the captain the mask is 5: in phase 2, 5 & 4 is 4 and the talk is forced, while in
        // phase 1, 5 & 2 is 0 and it is left to the prompt.
        const bool near = gap <= forced_reach && (who.forced_near & talk_phase(e.npc_phase)) != 0;
        const bool defeat = who.forced_defeat && e.npc_phase == 2;
        if (near || defeat) e.force_dialogue = e.used_force = true;
    }
    return started;
}

// The flag is cleared before anything else, so a force raised for an empty row is spent and not
// tried again on the next step.
bool talk_forced_start(enemy& e, const boss_talker& who, bool started) {
    if (!e.force_dialogue) return false;
    e.force_dialogue = false;
    if (!row_has_lines(e, e.npc_phase)) return true;
    if (!started) start_conversation(e, who);
    // Outside the `started` test on purpose of order: a talk the prompt began in this same step
    // still earns the ability page when its force was due.
    if (who.forced_ability_page >= 0) add_ability_page(who.forced_ability_page);
    return true;
}

void enemy_talk_step(enemy& e, double prompt_reach, double forced_reach) {
    const boss_talker* who = find_boss_talker(e.my_index);
    if (!who) {
        // Cleared so that a foe without a talker cannot keep showing a prompt set earlier.
        e.show_prompt = false;
        return;
    }
    // The inner call is an argument, so it finishes before talk_forced_start runs; a force raised
    // in this step is therefore consumed in this step.
    talk_forced_start(e, *who, talk_prompt_and_trigger(e, *who, prompt_reach, forced_reach));
}

}  // namespace game
