#pragma once
// Ambience that the level data places and no script triggers: looping sounds that grow louder
// as their listener comes near, and props that pour snow or leaves over their own rectangle.
#include <cstdint>

#include "engine/instance.hpp"

namespace game {

// The props' pictures (data/sprites.json): boxes of 32 x 32 with the origin at the corner, so a
// placed prop takes its size from its map rectangle. They are never drawn.
inline constexpr int sound_emitter_sprite = 3710;
inline constexpr int particle_prop_sprite = 3711;

// A positional sound: silent for its first 20 frames, then evaluated once every 11 frames
// (paused or not): loud (at most 0.7 of the effects volume) near the listener, fading out
// by distance, muted while the world is paused.
class sound_emitter : public engine::instance {
public:
    REDCAPE_OBJECT(sound_emitter, engine::instance)
    double max_distance = 500;     // radius of hearing in px; placed instances may set their own
    int my_sound = -1;             // the looped sound
    bool active = false;           // from 10 frames after creation
    double my_volume = 0;          // 0 to 0.7
    int steps_till_check = 10;
    std::int64_t my_voice = -1;    // the voice playing `my_sound`
    REDCAPE_FIELDS(max_distance, my_sound, active, my_volume, steps_till_check, my_voice)

    sound_emitter() { sprite_index = sound_emitter_sprite; }

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_cleanup() override;
    void on_destroy() override { on_cleanup(); }
    void on_draw() override {}

    // The sound this kind loops, and who hears it (null while there is none).
    virtual const char* sound_name() const { return nullptr; }
    virtual engine::instance* listener() const { return nullptr; }
};

// Hums by the lightning obelisk; the hero hears it.
class sndemit_obelisk : public sound_emitter {
public:
    REDCAPE_OBJECT(sndemit_obelisk, sound_emitter)
    const char* sound_name() const override { return "obelisk_hum"; }
    engine::instance* listener() const override;
};

// A spinning sound heard by the camera.
class sndemit_spin : public sound_emitter {
public:
    REDCAPE_OBJECT(sndemit_spin, sound_emitter)
    const char* sound_name() const override { return "spin_hum"; }
    engine::instance* listener() const override;
};

inline constexpr int sound_emitter_priority = 21;
inline constexpr double sound_emitter_cap = 0.7;
inline constexpr int sound_emitter_check_every = 10;   // frames between evaluations, less one
inline constexpr double sound_emitter_fade = 0.1;      // per evaluation out of range

// Snow falling over the prop's box, `density` flakes a frame, in the weather system.
class snow_emit : public engine::instance {
public:
    REDCAPE_OBJECT(snow_emit, engine::instance)
    double density = 3;
    int my_emitter = -1;
    int my_system = -1;   // the system `my_emitter` lives in
    REDCAPE_FIELDS(density, my_emitter, my_system)
    snow_emit() { sprite_index = particle_prop_sprite; }
    void on_create() override;
    void on_cleanup() override;
    void on_destroy() override { on_cleanup(); }
    void on_draw() override {}
};

// A leaf now and then (1 frame in 60) over the prop's box, in the local system.
class leaves_hollows : public engine::instance {
public:
    REDCAPE_OBJECT(leaves_hollows, engine::instance)
    int my_emitter = -1;
    int my_system = -1;
    REDCAPE_FIELDS(my_emitter, my_system)
    leaves_hollows() { sprite_index = particle_prop_sprite; }
    void on_create() override;
    void on_cleanup() override;
    void on_destroy() override { on_cleanup(); }
    void on_draw() override {}
};
inline constexpr int leaves_hollows_chance = 60;

}  // namespace game
