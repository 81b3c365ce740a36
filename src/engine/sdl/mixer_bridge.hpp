#pragma once
// Mirrors the engine's audio model onto mixer channels. The model decides what plays; the bridge
// only starts, stops, pauses and sets the volume of channels to match it, each frame. The mixer
// itself sits behind mixer_port so the choices can be tested without a sound device.
#include <cstdint>
#include <vector>

#include "engine/audio.hpp"

namespace engine::sdl {

class mixer_port {
public:
    virtual ~mixer_port() = default;
    virtual int channels() const = 0;
    virtual bool playing(int channel) const = 0;   // a one-shot may end before the model's length
    // False when the sound has no file or it cannot be read: the voice stays silent.
    virtual bool play(int channel, sound_id sound, bool loop) = 0;
    virtual void halt(int channel) = 0;
    virtual void volume(int channel, double v) = 0;   // 0..1
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
};

struct channel_slot {
    std::int64_t voice = 0;   // 0: free
    int priority = 0;
};

// The channel for a new voice of `priority`: a free one (lowest number), else the one holding
// the lowest priority below it (the oldest voice among equals), else -1. `busy[i]` false marks a
// channel whose sound has ended by itself, which counts as free.
int choose_channel(const std::vector<channel_slot>& slots, const std::vector<bool>& busy, int priority);

class mixer_bridge {
public:
    explicit mixer_bridge(mixer_port& port);
    void sync(const audio_model& model);
    int channel_of(std::int64_t voice) const;   // -1 when it is silent or not mirrored
    void halt_all();

private:
    struct mirrored {
        std::int64_t id = 0;
        int channel = -1;
        double volume = -1;
        bool paused = false;
        bool done = false;   // its sound has no file, or has played to its end
    };
    // How late a one-shot that waited for a channel may still start.
    static constexpr long late_start_frames = 6;
    mixer_port& port_;
    std::vector<channel_slot> slots_;
    std::vector<mirrored> voices_;
};

}  // namespace engine::sdl
