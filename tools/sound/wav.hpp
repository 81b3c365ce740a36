#pragma once
// 16-bit PCM WAV files, mono: written by the generator, read back by its checks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sound {

std::string wav_bytes(const std::vector<float>& samples, int rate);

struct wav_data {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;   // interleaved
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};
// Empty with `error` set when the file is missing or is not 16-bit PCM.
std::optional<wav_data> read_wav(const std::filesystem::path& path, std::string& error);

}  // namespace sound
