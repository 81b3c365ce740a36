#include "engine/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <unordered_map>

namespace engine::sdl {

namespace {

class sdl_mixer : public mixer_port {
public:
    sdl_mixer(std::string data_dir, int channels) : data_dir_(std::move(data_dir)), channels_(channels) {}
    ~sdl_mixer() override {
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }

    int channels() const override { return channels_; }
    bool playing(int ch) const override { return Mix_Playing(ch) != 0; }

    bool play(int ch, sound_id sound, bool loop) override {
        Mix_Chunk* chunk = load(sound);
        if (!chunk) return false;
        return Mix_PlayChannel(ch, chunk, loop ? -1 : 0) == ch;
    }

    void halt(int ch) override { Mix_HaltChannel(ch); }
    void volume(int ch, double v) override { Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5)); }
    void pause(int ch) override { Mix_Pause(ch); }
    void resume(int ch) override { Mix_Resume(ch); }

private:
    // Loaded on first play and kept; a sound without a file, or one that cannot be read, is
    // remembered as silent so it is not tried every time.
    Mix_Chunk* load(sound_id sound) {
        auto it = chunks_.find(sound);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        const sound_info* info = sounds().get(sound);
        if (info && !info->file.empty()) {
            std::filesystem::path path(info->file);
            if (path.is_relative()) path = std::filesystem::path(data_dir_) / path;
            chunk = Mix_LoadWAV(path.string().c_str());
            if (!chunk)
                std::fprintf(stderr, "redcape: sound %s: %s: %s\n", info->name.c_str(), path.string().c_str(),
                             Mix_GetError());
        }
        chunks_[sound] = chunk;
        return chunk;
    }

    std::string data_dir_;
    int channels_;
    std::unordered_map<int, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<mixer_port> make_sdl_mixer(const std::string& data_dir, int channels, std::string& why) {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    return std::make_unique<sdl_mixer>(data_dir, channels);
}

}  // namespace engine::sdl
