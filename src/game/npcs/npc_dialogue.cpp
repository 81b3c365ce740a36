/*
 * Reaches the talk state of an NPC or a talking foe through with_talker, so that one code path
 * serves both records: it finds a phase's row in place, copies a speaker's voice, and writes the
 * phase to global.npc_grid before saving.
 */
#include "game/npcs/npc_dialogue.hpp"

#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/talker.hpp"
#include "game/player/player_record.hpp"

namespace game {

// The pointer aims into the talker's own vector, so resizing that table or destroying the talker
// invalidates it.
const npc_dialogue_row* npc_dialogue_row_of(engine::instance& talker, int phase) {
    const npc_dialogue_row* row = nullptr;
    with_talker(talker, [&](auto& t) {
        if (phase >= 0 && phase < static_cast<int>(t.npc_dialogue.size()))
            row = &t.npc_dialogue[static_cast<std::size_t>(phase)];
    });
    return row;
}

speaker_voice speaker_voice_of(engine::instance& speaker) {
    speaker_voice v;
    const auto take = [&](auto& t) {
        v.text_color = t.text_color;
        v.text_sound = t.text_sound;
        v.sound_sum = t.sound_sum;
    };
    // The hero speaks his own lines in his own voice.
    if (player_record* hero = speaker.as<player_record>()) take(*hero);
    else with_talker(speaker, take);
    return v;
}

void npc_save_phase(engine::instance& self) {
    with_talker(self, [](auto& t) {
        if (t.my_npc_index >= 0 && t.my_npc_index < npc_count)
            global.npc_grid[static_cast<std::size_t>(t.my_npc_index)].phase = t.npc_phase;
    });
    savegame();
}

}  // namespace game
