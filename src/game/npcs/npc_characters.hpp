#pragma once
// The story characters' table: per character its body and fighting values, its voice, and per
// phase the shape of its conversation (who speaks each line, whether its end moves the phase
// on), the room it stands in and the journal page it offers. The words live in
// data/text/npc_conversations.json; the code fixes the shape and the loader holds the file to it.
// `npc_create` builds an instance's record and tables from these rows.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"

namespace game {

struct npc_record;

// The zoom every character's conversation holds.
inline constexpr double npc_talk_focus = 3;
// A line the dialogue box can still wrap into its space.
inline constexpr std::size_t npc_line_max = 157;

enum class npc_facing { random, left, right };

// One character: the values of its definition record (the others start as the record says).
struct npc_character {
    npc_id id = npc_id_pirkle;
    std::string_view name;               // its entries in the text file
    double my_health = 5;
    int idle_animation = -1;             // sprite
    npc_facing facing = npc_facing::random;
    int steps_until_aware_max = 30;
    bool has_jump = true;
    double max_speed = 2;
    double my_range = 10;
    int steps_until_attack_max = 20;
    int parry_health_max = 2;
    bool stationary = false;
    int phase_sum = 10;
    engine::colour text_color = 0;       // BGR
    std::array<int, 3> text_sound{};     // the first `sound_sum` + 1 of them
    int sound_sum = 2;
};

// One phase of a character. A row with no speakers fills the location table only.
struct npc_phase_row {
    npc_id who = npc_id_pirkle;
    int phase = 0;
    std::string_view speakers;   // a letter a line, S the character, H the hero, Y the young hero; blanks only group them
    bool advance = false;        // finishing the conversation moves the phase on by one and saves
    int room = -1;               // where the character stands in this phase
    int page = 0;                // narrative page offered by an instance created in this phase; 0 none
};

// A phase that creation moves on: saved at once (`saved`), or in the instance only while it
// stands in `room`.
struct npc_phase_move {
    npc_id who = npc_id_pirkle;
    int from = 0, to = 0;
    bool saved = true;
    int room = -1;               // for an instance-only move: the room it applies in
};

std::span<const npc_character> npc_characters();
const npc_character* find_npc_character(int id);
std::span<const npc_phase_row> npc_phase_rows();
std::span<const npc_phase_move> npc_phase_moves();
// The speakers of a row as letters, without the blanks.
std::string npc_speaker_letters(const npc_phase_row& row);

// The lines of the character's conversation at `phase`, one per speaker letter; empty when it
// has none there. Loaded from <data>/text/npc_conversations.json on first use; numbered
// placeholders of the right shape when the file cannot be used (see npc_conversation_texts_error()).
std::vector<std::string> npc_talk_lines(int id, int phase);
bool load_npc_conversation_texts(std::string& error);
const std::string& npc_conversation_texts_error();

// The narrative page a talk of the character's phase adds; 0 for none.
int npc_phase_page(int who, int phase);

// Fills the calling instance's record from its character (`my_npc_index`, with `npc_phase` read
// already), builds both tables, applies the creation's phase moves, removes the instance when
// its phase stands in another room, and picks the page it offers.
void npc_create(npc_record& n);

}  // namespace game
