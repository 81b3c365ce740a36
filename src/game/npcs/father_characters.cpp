#include "game/npcs/father_characters.hpp"

#include "engine/audio.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr int home_music_priority = 11;

void play_home_music() {
    const engine::sound_id s = engine::sounds().find("music_home");
    if (s == engine::no_sound) return;
    const std::int64_t v = engine::audio_play_sound(s, home_music_priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_music, 0);
}

}  // namespace

// Only the forced meeting plays it; nothing here stops it.
void npc_tempest::talk_started(bool forced) {
    if (forced) play_home_music();
}

}  // namespace game
