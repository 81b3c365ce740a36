#include "game/npcs/father_characters.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_step.hpp"

namespace game {
namespace {

// The phase from which the tutorial is over; below it the father starts over with the greeting.
constexpr int father_tut_done = 7;
constexpr int home_music_priority = 11;

void create_as(npc& n, npc_id id) {
    n.my_npc_index = id;
    n.npc::on_create();
    n.force_dialogue = n.used_force = false;
}

// The children's prompt leaves out the parent's hero-alive condition.
bool step_and_prompt(npc& n) {
    npc_step(n);
    if (global.game_paused) return false;
    npc_talk(n);
    return true;
}

void play_home_music() {
    const engine::sound_id s = engine::sounds().find("music_home");
    if (s == engine::no_sound) return;
    const std::int64_t v = engine::audio_play_sound(s, home_music_priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_music, 0);
}

}  // namespace

void npc_father_memory::on_create() { create_as(*this, npc_id_father_memory); }
void npc_father_memory::on_step() { step_and_prompt(*this); }
void npc_player_memory::on_create() { create_as(*this, npc_id_player_memory); }
void npc_player_memory::on_step() { step_and_prompt(*this); }

void npc_father_tut::on_create() {
    create_as(*this, npc_id_father_tut);
    if (!alive()) return;
    // A tutorial left unfinished is played again from the greeting.
    if (npc_phase < father_tut_done) {
        npc_phase = 0;
        global.npc_grid[npc_id_father_tut].phase = 0;
    }
}

void npc_father_tut::on_step() {
    if (!step_and_prompt(*this)) return;
    npc_force_talk(*this, father_force_reach, npc_phase == 0);
}

void npc_tempest::on_create() { create_as(*this, npc_id_tempest); }

void npc_tempest::on_step() {
    if (!step_and_prompt(*this)) return;
    const bool was_used = used_force;
    npc_force_talk(*this, father_force_reach, npc_phase == 0);
    if (used_force && !was_used) play_home_music();
}

}  // namespace game
