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
    // Voices the model has ended, or holds waiting, stop first, so their channels are free for
    // the new ones; a waiting loop that sounds again is a new voice to the mixer.
    std::erase_if(voices_, [&](const mirrored& m) {
        const bool gone = std::none_of(live.begin(), live.end(), [&](const voice& v) { return v.id == m.id && !v.waiting; });
        if (gone && m.channel >= 0) {
            port_.halt(m.channel);
            slots_[m.channel] = {};
        }
        return gone;
    });
    std::vector<bool> busy(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) busy[i] = slots_[i].voice != 0 && port_.playing(static_cast<int>(i));

    // A voice takes a channel when it starts; one that found none, or lost its channel to a
    // louder claim, takes one again as soon as one frees: a loop at any time, from its start, and
    // a one-shot only while its moment lasts. A sound with no file, or one that has played to its
    // end on the mixer, is never tried again.
    const auto take_channel = [&](mirrored& m, const voice& v) {
        const int ch = choose_channel(slots_, busy, v.priority);
        if (ch < 0) return;
        if (slots_[ch].voice != 0) {
            port_.halt(ch);
            for (mirrored& other : voices_)
                if (other.channel == ch) {
                    other.channel = -1;
                    other.done = !busy[ch];
                }
        }
        slots_[ch] = {};
        if (!port_.play(ch, v.sound, v.loop)) {
            m.done = true;
            return;
        }
        m.channel = ch;
        m.volume = -1;
        m.paused = false;
        slots_[ch] = {v.id, v.priority};
        busy[ch] = true;
    };
    for (const voice& v : live) {
        if (v.waiting) continue;
        const sound_info* info = sounds().get(v.sound);
        const double vol = std::clamp(v.gain * (info ? info->gain : 1.0), 0.0, 1.0);
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const mirrored& m) { return m.id == v.id; });
        if (it == voices_.end()) {
            mirrored m;
            m.id = v.id;
            take_channel(m, v);
            voices_.push_back(m);
            it = voices_.end() - 1;
        } else if (it->channel < 0 && !it->done && (v.loop || v.position < late_start_frames)) {
            take_channel(*it, v);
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
