#pragma once
// The talking bosses' conversations: each talking kind's voice, the journal page it offers,
// when its object forces a talk, and the shape of every conversation it holds (who speaks each
// line, whether its end moves the story phase on and whether it leaves the boss hostile). The
// words live in data/text/boss_conversations.json; the code fixes the shape, and the loader
// holds the file to it.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/ids.hpp"

namespace game {

class enemy;

// Rows of a talking boss's `npc_dialogue`, filled or not.
inline constexpr int boss_phase_rows = 10;
// The zoom every boss conversation holds.
inline constexpr double boss_talk_focus = 3;
// A line the dialogue box can still wrap into its space.
inline constexpr std::size_t boss_line_max = 157;

// One conversation: the kind's row of `npc_dialogue` for `phase`.
struct boss_talk_row {
    enemy_kind kind = kind_skeleton;
    int phase = 0;
    std::string_view speakers;   // a letter a line, B the boss and H the hero; blanks only group them
    bool advance = false;        // its end moves the phase on by one and saves
    bool hostile = false;        // the boss's `aggressive` when it ends
};

// A journal page offered by the instances created in `phase`.
struct boss_page {
    int phase = -1;
    int page = 0;
};

constexpr unsigned talk_phase(int phase) { return 1u << phase; }

struct boss_talker {
    enemy_kind kind = kind_skeleton;
    std::string_view name;             // its entries in the text file
    npc_id npc_row = npc_id_pirkle;    // its row of `npc_grid`
    engine::colour text_color = 0;     // BGR, the shadow under its lines
    std::array<int, 3> text_sound{};   // its voice, the first `sound_sum` + 1 of them
    int sound_sum = 2;
    std::array<boss_page, 2> pages{};
    unsigned forced_near = talk_phase(0);   // phases forced once the hero is within the forced reach
    bool forced_defeat = false;             // phase 2 forced at any distance
    // The object hands a later phase on as an earlier one; the page follows the phase it saved.
    bool page_from_saved_phase = false;
    int forced_ability_page = -1;           // added by the forced start only
    bool prompt_needs_unaware = false;      // no prompt while it has noticed the hero
};

// Talkers whose words share one file under data/text/, and the conversations they hold. Within
// a set each kind talks as one character.
struct talk_set {
    std::string_view file;
    std::string_view entry_key;   // the field of a file entry that names its talker
    std::string_view noun;        // what a talker is called in the loader's errors
    std::span<const boss_talker> talkers;
    std::span<const boss_talk_row> rows;
};

// The fourteen talking kinds, and the one of `kind` (null for a kind that does not talk).
std::span<const boss_talker> boss_talkers();
const boss_talker* find_boss_talker(enemy_kind kind);
// Every conversation, by kind and then phase.
std::span<const boss_talk_row> boss_talk_rows();
// The speakers of a row as letters, without the blanks.
std::string boss_speaker_letters(const boss_talk_row& row);

// The lines of a set's row, as `boss_talk_lines` gives a boss's; and its file's loader.
std::vector<std::string> set_talk_lines(const talk_set& set, enemy_kind kind, int phase);
bool load_set_texts(const talk_set& set, std::string& error);
const std::string& set_texts_error(const talk_set& set);

// Fills the talk fields of `e` (voice, `npc_dialogue`, the page of its `npc_phase`) as `who`.
void build_talk(enemy& e, const talk_set& set, const boss_talker& who);
// The two halves of the talk step, for an object that does something between them. The first:
// the prompt, the start it gates, and the forced trigger; true when the prompt started a talk.
bool talk_prompt_and_trigger(enemy& e, const boss_talker& who, double prompt_reach, double forced_reach);
// The second: a due forced start. One step starts one talk at most: when `started` the talk is
// already running and is not begun again. True when a forced start was due.
bool talk_forced_start(enemy& e, const boss_talker& who, bool started);

// The lines of the kind's row at `phase`, one per speaker letter; empty when the kind holds no
// such row. Loaded from <data>/text/boss_conversations.json on first use; numbered placeholders
// of the right shape when the file cannot be used (see boss_conversation_texts_error()).
std::vector<std::string> boss_talk_lines(enemy_kind kind, int phase);
// Loads the file now. On failure keeps placeholders and sets `error` to "<file>: <what is wrong>".
bool load_boss_conversation_texts(std::string& error);
// The message of the last failed load, "" after a good one.
const std::string& boss_conversation_texts_error();

}  // namespace game
