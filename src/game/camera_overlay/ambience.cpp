/*
 * Drives looping sounds by distance and particle streams by region. A sound emitter starts its
 * voice at zero gain on creation, waits for its alarm, then recounts its volume from the gap
 * between its box and its listener's at each check. The particle props set up one streaming
 * emitter at creation and need no step of their own. Cleanup gives back the voice or emitter and
 * resets its handle to -1, so a second call does nothing.
 */
#include "game/camera_overlay/ambience.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {
namespace {

void set_gain(const sound_emitter& e) {
    if (e.my_voice >= 0) engine::audio_sound_gain(e.my_voice, global.volume_effects * e.my_volume, 0);
}

int make_region_emitter(const engine::instance& self, int system, int type, int number) {
    const int em = engine::part_emitter_create(system);
    if (em < 0) return em;
    const engine::rect b = self.bbox();
    engine::part_emitter_region(system, em, b.left, b.right, b.top, b.bottom, engine::part_region::rectangle,
                                engine::part_distr::linear);
    engine::part_emitter_stream(system, em, type, number);
    return em;
}

// The system may be gone before the prop, so it is checked first; the handle is cleared either
// way.
void free_emitter(int& system, int& emitter) {
    if (emitter >= 0 && engine::part_system_exists(system)) engine::part_emitter_destroy(system, emitter);
    emitter = -1;
}

}  // namespace

void sound_emitter::on_create() {
    active = false;
    my_volume = 0;
    steps_till_check = sound_emitter_check_every;
    alarm[0] = 10;
    if (const char* name = sound_name()) my_sound = engine::sounds().find(name);
    // Without a sound the voice stays -1, and later gain changes and cleanup skip it.
    if (my_sound != engine::no_sound) {
        my_voice = engine::audio_play_sound(my_sound, sound_emitter_priority, true);
        set_gain(*this);
    }
}

void sound_emitter::on_alarm(int n) {
    if (n == 0) active = true;
}

void sound_emitter::on_step() {
    // Runs while paused too: that is how a pause mutes it.
    if (!active) return;
    if (steps_till_check > 0) {
        --steps_till_check;
        return;
    }
    steps_till_check = sound_emitter_check_every;
    const engine::instance* who = listener();
    // A listener not there yet (no hero, no camera) is out of every range.
    const double gap = who ? engine::box_gap(bbox(), who->bbox()) : engine::no_distance;
    // With a radius of 500, a gap of 350 gives 150 / 500 = 0.3; a gap of 100 gives 0.8, cut to the
    // cap of 0.7.
    const double d = max_distance - gap;
    if (d > 0) {
        my_volume = max_distance > 0 ? d / max_distance : 0;
    } else {
        my_volume = std::max(0.0, my_volume - sound_emitter_fade);
    }
    // Clears the stored volume too, so an out-of-range fade does not resume after the pause.
    if (global.game_paused) my_volume = 0;
    my_volume = std::clamp(my_volume, 0.0, sound_emitter_cap);
    set_gain(*this);
}

void sound_emitter::on_cleanup() {
    if (my_voice >= 0) engine::audio_stop_sound(my_voice);
    my_voice = -1;
}

engine::instance* sndemit_obelisk::listener() const { return engine::instance_find<player_record>(); }
engine::instance* sndemit_spin::listener() const { return engine::instance_find<camera>(); }

void snow_emit::on_create() {
    my_system = particles.part_sys_weather;
    // Whole flakes a frame: a fractional density placed in the room rounds down.
    my_emitter = make_region_emitter(*this, my_system, particles.part_snow, static_cast<int>(density));
}

void snow_emit::on_cleanup() { free_emitter(my_system, my_emitter); }

void leaves_hollows::on_create() {
    my_system = particles.part_sys_local;
    // A negative stream is a chance: one leaf in 60 frames.
    my_emitter = make_region_emitter(*this, my_system, particles.part_leaves_hollows, -leaves_hollows_chance);
}

// The stream runs on its own once set, so the prop must end it when it goes.
void leaves_hollows::on_cleanup() { free_emitter(my_system, my_emitter); }

}  // namespace game
