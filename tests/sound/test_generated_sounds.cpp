// The build's generated sounds against the manifest: every sound without a file of its own has
// a WAV of its length and of a loudness a player can hear and that does not clip. Skipped when
// the generator has not run (a build without its output still passes the game's tests).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "sound/recipes.hpp"
#include "sound/wav.hpp"

namespace {

const std::filesystem::path sound_dir = REDCAPE_GENERATED_DIR "/sound";

TEST(GeneratedSounds, EveryManifestSoundHasAFileOfItsLengthAndASaneLoudness) {
    if (!std::filesystem::exists(sound_dir / "index.txt"))
        GTEST_SKIP() << "no generated sounds in " << sound_dir << " (the sound generator has not run)";
    engine::sound_manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    int checked = 0;
    for (const engine::sound_info& s : manifest.all()) {
        if (!s.file.empty()) continue;
        SCOPED_TRACE(s.name);
        const auto wav = sound::read_wav(sound_dir / (s.name + ".wav"), error);
        ASSERT_TRUE(wav) << error;
        ASSERT_GT(wav->rate, 0);
        const double seconds = static_cast<double>(wav->frames()) / wav->rate;
        EXPECT_NEAR(seconds * 60, s.length, 1.0) << "length in frames";
        double sum = 0, peak = 0;
        for (std::int16_t v : wav->samples) {
            const double x = v / 32768.0;
            sum += x * x;
            peak = std::max(peak, std::fabs(x));
        }
        const double rms_db = 10 * std::log10(sum / static_cast<double>(wav->samples.size()) + 1e-30);
        EXPECT_GT(rms_db, -40) << "too quiet to hear";
        EXPECT_LT(rms_db, -10) << "louder than any sound should be";
        EXPECT_LT(peak, 0.999) << "clips";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(GeneratedSounds, EveryManifestSoundHasARecipeOfItsOwn) {
    engine::sound_manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    for (const engine::sound_info& s : manifest.all())
        EXPECT_NE(sound::recipe_for(s.name), nullptr) << s.name << " would be a plain stand-in";
}

}  // namespace
