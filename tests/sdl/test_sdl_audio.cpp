// The SDL mixer finds a sound's file: a sound whose manifest row names none plays the one
// generated for it, and one with neither plays silent. Runs on SDL's dummy audio driver, so no
// sound device is needed; skipped when even that cannot open.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/sdl/sdl_audio.hpp"

namespace {

namespace fs = std::filesystem;

// A tenth of a second of a quiet square wave, 16-bit mono at 22050 Hz.
void write_wav(const fs::path& path) {
    const int rate = 22050, count = rate / 10;
    std::string bytes;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    bytes += "RIFF";
    put(36 + count * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    bytes += "data";
    put(count * 2, 4);
    for (int i = 0; i < count; ++i) put(static_cast<std::uint16_t>(i / 50 % 2 ? 3000 : -3000), 2);
    std::ofstream(path, std::ios::binary) << bytes;
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        saved_sounds_ = engine::sounds();
        saved_dir_ = engine::generated_dir();
        dir_ = fs::temp_directory_path() / "generated";
        fs::create_directories(dir_ / "sound");
        write_wav(dir_ / "sound" / "made_here.wav");
        engine::set_generated_dir(dir_);
        engine::sounds().clear();
        engine::sounds().add({.name = "made_here", .number = 1, .kind = engine::sound_kind::music, .length = 6});
        engine::sounds().add({.name = "made_nowhere", .number = 2, .length = 6});

        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no SDL audio, not even the dummy driver: " << SDL_GetError();
        std::string why;
        mixer_ = engine::sdl::make_sdl_mixer(".", 4, why);
        if (!mixer_) GTEST_SKIP() << "the mixer does not open on the dummy driver: " << why;
    }
    void TearDown() override {
        mixer_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        engine::sounds() = saved_sounds_;
        engine::set_generated_dir(saved_dir_);
        fs::remove_all(dir_);
    }

    std::unique_ptr<engine::sdl::mixer_port> mixer_;

private:
    engine::sound_manifest saved_sounds_;
    fs::path saved_dir_, dir_;
};

TEST_F(SdlAudio, ASoundWithoutAFilePlaysItsGeneratedOneAndAMissingOneIsSilent) {
    EXPECT_TRUE(mixer_->play(0, 1, true));
    EXPECT_TRUE(mixer_->playing(0));
    EXPECT_FALSE(mixer_->play(1, 2, false));
    EXPECT_FALSE(mixer_->playing(1));
}

TEST_F(SdlAudio, ALoopLetGoWhenHaltedPlaysAgain) {
    ASSERT_TRUE(mixer_->play(0, 1, true));
    mixer_->halt(0);
    EXPECT_FALSE(mixer_->playing(0));
    EXPECT_TRUE(mixer_->play(2, 1, true));   // read again after its channel let it go
    EXPECT_TRUE(mixer_->play(3, 1, true));   // and shared while one channel still has it
    mixer_->halt(2);
    EXPECT_TRUE(mixer_->playing(3));
}

}  // namespace

namespace {

TEST(WidenMono, DoublesTheRateByLinearStepsIntoEveryChannelAndWrapsToTheStart) {
    const std::int16_t in[] = {0, 100, -100};
    std::int16_t out[3 * 2 * 2] = {};
    engine::sdl::widen_mono(in, 3, 2, 2, out);
    EXPECT_EQ(std::vector<std::int16_t>(std::begin(out), std::end(out)),
              (std::vector<std::int16_t>{0, 0, 50, 50, 100, 100, 0, 0, -100, -100, -50, -50}));
}

}  // namespace

namespace {

using engine::sdl::mix_limiter;

// A stereo sine at `level` of full scale once the mix is brought back up, as the channels give
// it to the limiter: `headroom` below.
std::vector<std::int16_t> mixed_sine(double level, std::size_t frames, int rate) {
    std::vector<std::int16_t> s(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double v = level * mix_limiter::headroom * std::sin(2 * 3.14159265358979 * 440 * f / rate);
        s[2 * f] = s[2 * f + 1] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return s;
}

double peak_of(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p / 32767.0;
}

// A mix below the ceiling leaves at its own level; one that would pass full scale (ten pickups at
// once: +6 dBFS) is held under the ceiling throughout, and the level comes back after it.
TEST(MixLimiter, PassesAQuietMixAndHoldsALoudOneUnderTheCeiling) {
    constexpr int rate = 44100;
    constexpr std::size_t half_second = rate / 2;
    std::vector<std::int16_t> quiet = mixed_sine(0.5, half_second, rate);
    const std::vector<std::int16_t> loud = mixed_sine(2.0, half_second, rate);
    std::vector<std::int16_t> stream = quiet;
    stream.insert(stream.end(), loud.begin(), loud.end());
    stream.insert(stream.end(), quiet.begin(), quiet.end());

    mix_limiter limiter(rate, 2);
    // In the blocks an audio device asks for.
    for (std::size_t at = 0; at < stream.size(); at += 2048)
        limiter.process(stream.data() + at, std::min<std::size_t>(1024, (stream.size() - at) / 2));

    const std::size_t n = half_second * 2;
    EXPECT_NEAR(peak_of(stream, n / 10, n), 0.5, 0.002) << "a quiet mix is not turned down";
    EXPECT_LE(peak_of(stream, n, 2 * n), 0.89 + 1e-4) << "the loud mix stays under the ceiling";
    EXPECT_GT(peak_of(stream, n + n / 10, 2 * n), 0.85) << "and is not turned down further than it needs";
    EXPECT_NEAR(peak_of(stream, 2 * n + n / 2, 3 * n), 0.5, 0.01) << "the level comes back after it";
}

}  // namespace
