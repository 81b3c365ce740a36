#include "engine/sdl/mixer_bridge.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int choose_channel(const std::vector<channel_slot>& slots, const std::vector<bool>& busy, int priority) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].voice == 0 || (i < busy.size() && !busy[i])) return static_cast<int>(i);
    int best = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].priority >= priority) continue;
        // Voice ids grow with time, so the smaller id is the older voice.
        if (best < 0 || slots[i].priority < slots[best].priority ||
            (slots[i].priority == slots[best].priority && slots[i].voice < slots[best].voice))
            best = static_cast<int>(i);
    }
    return best;
}

mixer_bridge::mixer_bridge(mixer_port& port) : port_(port), slots_(static_cast<std::size_t>(port.channels())) {}

int mixer_bridge::channel_of(std::int64_t voice) const {
    for (const mirrored& m : voices_)
        if (m.id == voice) return m.channel;
    return -1;
}

void mixer_bridge::halt_all() {
    for (mirrored& m : voices_)
        if (m.channel >= 0) port_.halt(m.channel);
    voices_.clear();
    std::fill(slots_.begin(), slots_.end(), channel_slot{});
}

void mixer_bridge::sync(const audio_model& model) {
    const std::vector<voice>& live = model.voices();
    // Voices the model has ended stop first, so their channels are free for the new ones.
    std::erase_if(voices_, [&](const mirrored& m) {
        const bool gone = std::none_of(live.begin(), live.end(), [&](const voice& v) { return v.id == m.id; });
        if (gone && m.channel >= 0) {
            port_.halt(m.channel);
            slots_[m.channel] = {};
        }
        return gone;
    });
    std::vector<bool> busy(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) busy[i] = slots_[i].voice != 0 && port_.playing(static_cast<int>(i));

    for (const voice& v : live) {
        const sound_info* info = sounds().get(v.sound);
        const double vol = std::clamp(v.gain * (info ? info->gain : 1.0), 0.0, 1.0);
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const mirrored& m) { return m.id == v.id; });
        if (it == voices_.end()) {
            mirrored m;
            m.id = v.id;
            const int ch = choose_channel(slots_, busy, v.priority);
            if (ch >= 0) {
                if (slots_[ch].voice != 0) {
                    port_.halt(ch);
                    for (mirrored& other : voices_)
                        if (other.channel == ch) other.channel = -1;
                }
                slots_[ch] = {};
                if (port_.play(ch, v.sound, v.loop)) {
                    m.channel = ch;
                    slots_[ch] = {v.id, v.priority};
                    busy[ch] = true;
                }
            }
            voices_.push_back(m);
            it = voices_.end() - 1;
        }
        mirrored& m = *it;
        if (m.channel < 0) continue;
        if (std::fabs(m.volume - vol) > 1e-6) {
            port_.volume(m.channel, vol);
            m.volume = vol;
        }
        if (v.paused != m.paused) {
            if (v.paused)
                port_.pause(m.channel);
            else
                port_.resume(m.channel);
            m.paused = v.paused;
        }
    }
}

}  // namespace engine::sdl
