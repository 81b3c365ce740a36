#pragma once
// A talking character's conversation table, `npc_dialogue`: one row per story phase. Every
// talking instance (the NPCs' record, the foes' record for talking bosses and foes) holds it
// beside `npc_phase`, `my_npc_index`, `can_add_phase`, `aggressive` and its voice
// (`text_color`, `text_sound`, `sound_sum`). The dialogue runner reaches them through either
// record, typed, so an NPC and a boss serve it alike.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"

namespace game {

// Column numbers of the table; 5, 6, 7 and 9 are never used.
enum dialogue_col : int {
    dialogue_col_lines = 0,
    dialogue_col_speakers = 1,
    dialogue_col_line_count = 2,
    dialogue_col_focus = 3,
    dialogue_col_add_phase = 4,
    dialogue_col_hostile = 8,
};

// One phase's conversation. A row left unfilled reads as 0 in every column. `line_count` is the
// size of `lines` (the builders set both together); the box shows no more lines than it holds.
struct npc_dialogue_row {
    std::vector<std::string> lines;       // 0
    std::vector<speaker_ref> speakers;    // 1: parallel to the lines
    int line_count = 0;                   // 2
    double focus = 0;                     // 3: `camera_focus` held during the talk (3 in every filled row)
    bool add_phase = false;               // 4: finishing it advances the phase
    bool hostile = false;                 // 8: the speaker turns aggressive afterwards
    REDCAPE_ROW_FIELDS(lines, speakers, line_count, focus, add_phase, hostile)
};
using npc_dialogue_table = std::vector<npc_dialogue_row>;

// Row `phase` of the instance's `npc_dialogue`, in place; null when the instance is no talker
// (neither record) or has no such row.
const npc_dialogue_row* npc_dialogue_row_of(engine::instance& talker, int phase);

// A speaker's voice as the dialogue box uses it.
struct speaker_voice {
    engine::colour text_color = 0x800000;   // navy, the hero's
    std::vector<int> text_sound;            // sound numbers
    int sound_sum = 0;                      // last valid index of `text_sound`
};
speaker_voice speaker_voice_of(engine::instance& speaker);

// Stores the instance's `npc_phase` in row `my_npc_index` of `npc_grid`, then saves. An index
// outside the table, or an instance that is no talker, stores nothing but still saves.
void npc_save_phase(engine::instance& self);

}  // namespace game
