/*
 * Puts the hero's particles, sounds and effects into the room, each behind a check that the thing
 * asked for exists. Particle ids are tested in one place, player_emit, which emit_mana_sparks goes
 * through for each spark. Sounds and effect classes are looked up by name on each call, and a
 * failed lookup comes back as -1 or nullptr, so callers must expect both.
 */
#include "game/player/player_fx.hpp"

#include <array>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

void player_emit(int system, double x, double y, int type, int number) {
    if (system < 0 || type < 0 || !engine::part_system_exists(system) || !engine::part_type_exists(type)) return;
    engine::part_particles_create(system, x, y, type, number);
}

void emit_mana_sparks(const engine::rect& box, int count) {
    const particle_globals& fx = particles;
    for (int k = 0; k < count; ++k) {
        // Both ends can be drawn, so 1 comes off the far edge: left 10.5 and right 20.2 give whole
        // x from 10 to 20.
        const double px = engine::irandom_range(int(std::floor(box.left)), int(std::ceil(box.right)) - 1);
        const double py = engine::irandom_range(int(std::floor(box.top)), int(std::ceil(box.bottom)) - 1);
        player_emit(fx.part_sys_fade, px, py, fx.part_mana, 1);
    }
}

std::string_view random_sword_swing() {
    static constexpr std::array<std::string_view, 4> swings{"sword_swing_0", "sword_swing_1", "sword_swing_2",
                                                           "sword_swing_3"};
    return swings[std::size_t(engine::irandom(3))];
}

long long player_sound(std::string_view name, int priority, double factor, bool only_if_silent, bool loop) {
    const engine::sound_id s = engine::sounds().find(name);
    if (s == engine::no_sound) return -1;
    if (only_if_silent && engine::audio_is_playing(s)) return -1;
    const std::int64_t v = engine::audio_play_sound(s, priority, loop);
    // The gain is set on the voice, so it has to wait until playing has returned one.
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * factor, 0);
    return v;
}

void player_sound_stop(std::string_view name) {
    const engine::sound_id s = engine::sounds().find(name);
    if (s != engine::no_sound && engine::audio_is_playing(s)) engine::audio_stop_sound(s);
}

engine::instance* player_effect(std::string_view cls, double x, double y, std::string_view layer) {
    const engine::class_info* c = engine::class_registry::get().find(cls);
    if (!c || !c->make) return nullptr;
    return engine::instance_create_layer(x, y, layer, *c);
}

}  // namespace game
