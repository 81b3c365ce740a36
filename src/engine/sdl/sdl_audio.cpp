#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/files.hpp"

namespace engine::sdl {

namespace {

class sdl_mixer : public mixer_port {
public:
    sdl_mixer(std::string data_dir, int channels, int rate, int device_channels)
        : data_dir_(std::move(data_dir)),
          channels_(channels),
          device_channels_(static_cast<std::size_t>(std::max(1, device_channels))),
          limiter_(rate, device_channels) {
        // Every channel mixes at full volume; its gain is applied, below the headroom, by its effect.
        Mix_Volume(-1, MIX_MAX_VOLUME);
        Mix_SetPostMix(&sdl_mixer::limit, this);
    }
    ~sdl_mixer() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }

    int channels() const override { return channels_; }
    bool playing(int ch) const override { return Mix_Playing(ch) != 0; }

    bool play(int ch, sound_id sound, bool loop) override {
        release(ch);
        Mix_Chunk* chunk = load(sound);
        if (!chunk) return false;
        if (ch < 0 || ch >= channels_) return false;
        // A channel drops its effects when its sound ends, and keeps them when it starts from
        // silence: halted first, the gain is in place before the first sample mixes.
        Mix_HaltChannel(ch);
        gains_[static_cast<std::size_t>(ch)].store(0);
        Mix_RegisterEffect(ch, &sdl_mixer::apply_gain, nullptr, &gains_[static_cast<std::size_t>(ch)]);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return false;
        if (ch >= 0 && static_cast<std::size_t>(ch) < on_channel_.size()) on_channel_[ch] = sound;
        return true;
    }

    void halt(int ch) override {
        Mix_HaltChannel(ch);
        release(ch);
    }
    void volume(int ch, double v) override {
        if (ch >= 0 && ch < channels_) gains_[static_cast<std::size_t>(ch)].store(static_cast<float>(v * mix_limiter::headroom));
    }
    void pause(int ch) override { Mix_Pause(ch); }
    void resume(int ch) override { Mix_Resume(ch); }

private:
    // On the audio thread: one channel's samples at its gain, before they are summed.
    static void SDLCALL apply_gain(int, void* stream, int len, void* udata) {
        const float g = static_cast<std::atomic<float>*>(udata)->load();
        auto* s = static_cast<std::int16_t*>(stream);
        for (int i = 0; i < len / 2; ++i) s[i] = static_cast<std::int16_t>(std::lround(s[i] * g));
    }
    // On the audio thread: the summed mix back to its level, never past full scale.
    static void SDLCALL limit(void* udata, Uint8* stream, int len) {
        auto* self = static_cast<sdl_mixer*>(udata);
        self->limiter_.process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / (2 * self->device_channels_));
    }

    std::filesystem::path file_of(const sound_info& info) const {
        return asset_file(info.file, data_dir_, "sound", info.name + ".wav");
    }

    // Loaded on first play and kept; a sound without a file, or one that cannot be read, is
    // remembered as silent so it is not tried every time.
    Mix_Chunk* load(sound_id sound) {
        auto it = chunks_.find(sound);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        const sound_info* info = sounds().get(sound);
        if (info) {
            const std::filesystem::path path = file_of(*info);
            if (!path.empty()) {
                chunk = info->file.empty() ? load_generated(path) : Mix_LoadWAV(path.string().c_str());
                if (!chunk)
                    std::fprintf(stderr, "redcape: sound %s: %s: %s\n", info->name.c_str(), path.string().c_str(),
                                 Mix_GetError());
            } else if (!generated_dir().empty()) {
                std::fprintf(stderr, "redcape: sound %s: no file in %s; it plays silent\n", info->name.c_str(),
                             (generated_dir() / "sound").string().c_str());
            }
        }
        chunks_[sound] = chunk;
        return chunk;
    }

    // The generated files are 16-bit mono PCM at a rate the device's divides. SDL's general
    // converter spends half a second on a long music loop, a stall at the moment the music
    // starts, so that plain case is widened here by linear steps (some milliseconds); anything
    // else goes the general way.
    static Mix_Chunk* load_generated(const std::filesystem::path& path) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS ||
            !SDL_LoadWAV(path.string().c_str(), &spec, &data, &bytes))
            return Mix_LoadWAV(path.string().c_str());
        const std::size_t frames = bytes / 2;
        if (spec.format != AUDIO_S16SYS || spec.channels != 1 || spec.freq <= 0 || rate % spec.freq != 0 || frames == 0) {
            SDL_FreeWAV(data);
            return Mix_LoadWAV(path.string().c_str());
        }
        const std::size_t ratio = static_cast<std::size_t>(rate / spec.freq);
        const std::size_t out_bytes = frames * ratio * static_cast<std::size_t>(channels) * 2;
        auto* out = static_cast<std::int16_t*>(SDL_malloc(out_bytes));
        if (!out) {
            SDL_FreeWAV(data);
            return nullptr;
        }
        widen_mono(reinterpret_cast<const std::int16_t*>(data), frames, static_cast<int>(ratio), channels, out);
        SDL_FreeWAV(data);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(out_bytes));
        if (!chunk) {
            SDL_free(out);
            return nullptr;
        }
        chunk->allocated = 1;   // the chunk owns the buffer now: Mix_FreeChunk frees it
        return chunk;
    }

    // A music or ambience loop decoded to the device's format takes tens of megabytes, so it is
    // let go once no channel plays it; one-shots are small and stay for the next time.
    void release(int ch) {
        if (ch < 0 || static_cast<std::size_t>(ch) >= on_channel_.size()) return;
        const sound_id sound = on_channel_[ch];
        on_channel_[ch] = no_sound;
        const sound_info* info = sounds().get(sound);
        if (!info || info->kind == sound_kind::effect) return;
        for (sound_id other : on_channel_)
            if (other == sound) return;
        const auto it = chunks_.find(sound);
        if (it == chunks_.end()) return;
        if (it->second) Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    std::string data_dir_;
    int channels_;
    std::size_t device_channels_;
    std::unordered_map<int, Mix_Chunk*> chunks_;
    std::vector<sound_id> on_channel_ = std::vector<sound_id>(static_cast<std::size_t>(channels_), no_sound);
    std::vector<std::atomic<float>> gains_ = std::vector<std::atomic<float>>(static_cast<std::size_t>(channels_));
    mix_limiter limiter_;
};

}  // namespace

mix_limiter::mix_limiter(int rate, int channels, double ceiling, double lookahead, double release)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      recover_(1 - std::exp(-1.0 / (std::max(1.0, release * rate)))),
      delay_(static_cast<std::size_t>(std::max(1.0, std::round(lookahead * rate))) * static_cast<std::size_t>(channels_)),
      need_(delay_.size() / static_cast<std::size_t>(channels_), 1.0) {}

void mix_limiter::process(std::int16_t* samples, std::size_t frames) {
    const std::size_t ahead = need_.size(), ch = static_cast<std::size_t>(channels_);
    const double makeup = 1 / headroom;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * ch;
        double peak = 0;
        for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(frame[c] * makeup / 32768.0));
        // The frame that leaves now went in `ahead` frames ago; the new one takes its place.
        std::int16_t* slot = &delay_[at_ * ch];
        for (std::size_t c = 0; c < ch; ++c) std::swap(slot[c], frame[c]);
        const double leaving = need_[at_];
        need_[at_] = peak > ceiling_ ? ceiling_ / peak : 1.0;
        at_ = (at_ + 1) % ahead;
        // The window is a few dozen frames: its minimum is cheaper read than kept.
        const double target = std::min(leaving, *std::min_element(need_.begin(), need_.end()));
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * recover_;
        for (std::size_t c = 0; c < ch; ++c) {
            const double v = std::clamp(frame[c] * makeup * gain_ / 32768.0, -ceiling_, ceiling_);
            frame[c] = static_cast<std::int16_t>(std::lround(v * 32767.0));
        }
    }
}

void widen_mono(const std::int16_t* in, std::size_t frames, int ratio, int channels, std::int16_t* out) {
    for (std::size_t i = 0; i < frames; ++i) {
        const int a = in[i], b = in[(i + 1) % frames];
        for (int k = 0; k < ratio; ++k) {
            const auto v = static_cast<std::int16_t>(a + (b - a) * k / ratio);
            for (int c = 0; c < channels; ++c) *out++ = v;
        }
    }
}

std::unique_ptr<mixer_port> make_sdl_mixer(const std::string& data_dir, int channels, std::string& why) {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    int rate = 44100, device_channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &device_channels);
    return std::make_unique<sdl_mixer>(data_dir, channels, rate, device_channels);
}

}  // namespace engine::sdl
