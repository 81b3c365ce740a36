// A burst of one sound through the audio model, mixed as the desktop mixes it (each voice's
// samples at its gain, summed): however many copies the game starts at once, the sum stays
// below full scale. Skipped when the generator has not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "sound/wav.hpp"

namespace {

const std::filesystem::path sound_dir = REDCAPE_GENERATED_DIR "/sound";

struct burst {
    const char* name;
    const char* sound;
    std::vector<int> starts;   // how many copies start on each frame, frame by frame
};

void PrintTo(const burst& b, std::ostream* os) { *os << b.name; }

class SoundBurst : public ::testing::TestWithParam<burst> {};

// The peak of the sum, and how many voices the model started for it.
TEST_P(SoundBurst, MixesBelowFullScale) {
    if (!std::filesystem::exists(sound_dir / "index.txt"))
        GTEST_SKIP() << "no generated sounds in " << sound_dir << " (the sound generator has not run)";
    const burst& b = GetParam();
    std::string error;
    ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    const engine::sound_id id = engine::sounds().find(b.sound);
    ASSERT_NE(id, engine::no_sound) << b.sound;
    const auto wav = sound::read_wav(sound_dir / (std::string(b.sound) + ".wav"), error);
    ASSERT_TRUE(wav) << error;
    const double one_peak = [&] {
        int p = 0;
        for (std::int16_t v : wav->samples) p = std::max(p, std::abs(static_cast<int>(v)));
        return p / 32768.0;
    }();

    engine::audio_model model;
    const std::size_t per_frame = static_cast<std::size_t>(wav->rate / 60);
    std::vector<double> mix(per_frame * (b.starts.size() + 2) + wav->samples.size());
    std::set<std::int64_t> heard;
    for (std::size_t f = 0; f < b.starts.size(); ++f) {
        // The game's pickups play at the full effects volume: the loudest case.
        for (int i = 0; i < b.starts[f]; ++i) model.play(id, 101, false);
        for (const engine::voice& v : model.voices()) {
            if (!heard.insert(v.id).second) continue;
            const double g = v.gain * engine::sounds().get(v.sound)->gain;
            for (std::size_t s = 0; s < wav->samples.size(); ++s) mix[f * per_frame + s] += g * wav->samples[s] / 32768.0;
        }
        model.advance_frame();
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.95) << "the burst peaks at " << 20 * std::log10(peak) << " dBFS";
    EXPECT_LE(heard.size(), 2u * engine::audio_model::max_copies_together) << "voices started";
    EXPECT_GE(peak, one_peak * 0.999) << "the burst is at least as loud as one copy";
}

INSTANTIATE_TEST_SUITE_P(
    Pickups, SoundBurst,
    ::testing::Values(burst{"ten_mana_drops_on_one_frame", "mana", {10}},
                      // The King's drops as they are gathered: four on one frame, the rest close behind.
                      burst{"the_kings_mana_drops_gathered", "mana", {4, 1, 0, 2, 1, 0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
