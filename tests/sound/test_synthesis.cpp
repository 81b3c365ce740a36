// The synthesis itself: the same name renders the same samples, lengths are exact, loops join
// up, and the name patterns pick the recipe meant for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sound/listen.hpp"
#include "sound/recipes.hpp"
#include "sound/synth.hpp"
#include "sound/wav.hpp"

namespace {

using sound::kind;

struct case_ {
    const char* name;
    kind what;
    int frames;
};

void PrintTo(const case_& c, std::ostream* os) { *os << c.name; }

class Synthesis : public ::testing::TestWithParam<case_> {};

TEST_P(Synthesis, IsDeterministicExactInLengthAndAtItsLoudness) {
    const case_ c = GetParam();
    const auto a = sound::render_sound(c.name, c.what, c.frames);
    const auto b = sound::render_sound(c.name, c.what, c.frames);
    ASSERT_NE(a.used, nullptr);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.samples.size(), sound::samples_for(c.frames, a.rate));
    const auto l = sound::measure(a.samples);
    EXPECT_LE(l.peak, sound::level_of(c.what).peak + 1e-6);
    EXPECT_GT(l.rms, sound::level_of(c.what).rms * 0.1);
    // A different name of the same family renders different samples: the seed is the name.
    std::string sibling = c.name;
    sibling.back() = sibling.back() == '1' ? '2' : '1';
    EXPECT_NE(sound::render_sound(sibling, c.what, c.frames).samples, a.samples);
}

INSTANTIATE_TEST_SUITE_P(Recipes, Synthesis,
                         ::testing::Values(case_{"sword_swing_0", kind::effect, 20}, case_{"zombie_cry_0", kind::effect, 36},
                                           case_{"amb_pedlar_pass_0", kind::ambience, 240},
                                           case_{"music_reflexes_0", kind::music, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// The jump from the last sample to the first is no bigger than a few of the signal's typical steps.
TEST(Synthesis, LoopsJoinWithoutAClick) {
    for (const auto& [name, what] : {std::pair{"amb_castle", kind::ambience}, std::pair{"amb_house_dark_0", kind::ambience},
                                     std::pair{"music_title", kind::music}, std::pair{"shield_hum", kind::effect},
                                     std::pair{"cheer", kind::effect}}) {
        SCOPED_TRACE(name);
        const auto r = sound::render_sound(name, what, 300);
        EXPECT_LE(listen::seam_against_typical(listen::to_signal(r.samples), r.rate), 4.0);
    }
}

// Reference fingerprints of a few renders, quantised as the files are: every build (optimised,
// sanitised, debug) must render exactly these. A change to the generator that means to change
// how they sound updates the numbers here.
TEST(Synthesis, RendersMatchTheirReferenceOnEveryBuild) {
    struct reference {
        const char* name;
        kind what;
        int frames;
        std::uint64_t hash;
    };
    const reference refs[] = {
        {"sword_swing_0", kind::effect, 20, 0xfbb98489f6a305a4ull},
        {"wolf_cry", kind::effect, 36, 0xab05a86f24512db8ull},
        {"amb_castle", kind::ambience, 300, 0x5ad8c720998583e9ull},
        {"music_title", kind::music, 1200, 0xdcf124c47cedcdf7ull},
        {"music_reflexes", kind::music, 1200, 0x2cf56400cd3cadbaull},
    };
    for (const reference& ref : refs) {
        const auto r = sound::render_sound(ref.name, ref.what, ref.frames);
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (float v : r.samples) {
            const auto q = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0)));
            h = (h ^ (q & 0xff)) * 0x100000001b3ull;
            h = (h ^ (q >> 8)) * 0x100000001b3ull;
        }
        EXPECT_EQ(h, ref.hash) << ref.name << ": 0x" << std::hex << h;
    }
}

// No two tracks are played by the same band: tempo, mode, metre, lead and groove together tell
// each from every other.
TEST(Synthesis, EveryTrackHasACharacterOfItsOwn) {
    std::vector<const sound::recipe*> tracks;
    for (const sound::recipe& r : sound::recipes())
        if (sound::name_matches("music_*", r.pattern) && r.music.bpm > 0) tracks.push_back(&r);
    ASSERT_GE(tracks.size(), 20u);
    for (std::size_t a = 0; a < tracks.size(); ++a)
        for (std::size_t b = a + 1; b < tracks.size(); ++b) {
            const sound::style &x = tracks[a]->music, &y = tracks[b]->music;
            EXPECT_FALSE(x.bpm == y.bpm && x.scale == y.scale && x.meter == y.meter && x.lead == y.lead && x.drums == y.drums)
                << tracks[a]->pattern << " and " << tracks[b]->pattern << " sound alike";
        }
}

TEST(Synthesis, PatternsMatchWholeNamesAndTheFirstMatchWins) {
    EXPECT_TRUE(sound::name_matches("footstep_*", "footstep_wood"));
    EXPECT_TRUE(sound::name_matches("*_voice_*", "kings_shadow_voice_2"));
    EXPECT_FALSE(sound::name_matches("hit_*", "pigman_hit"));
    EXPECT_FALSE(sound::name_matches("fire", "fire_2"));
    EXPECT_EQ(sound::recipe_for("croc_hiss")->pattern, "croc_hiss");   // before the croc family
    EXPECT_EQ(sound::recipe_for("croc_cry_0")->pattern, "croc_*");
    EXPECT_EQ(sound::recipe_for("no_such_sound"), nullptr);
    // A name no pattern knows still renders, by its kind, to its length.
    const auto r = sound::render_sound("no_such_sound", kind::effect, 12);
    EXPECT_EQ(r.used, nullptr);
    EXPECT_EQ(r.samples.size(), sound::samples_for(12, r.rate));
}

TEST(Synthesis, WavFilesReadBackAsWritten) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    const auto path = std::filesystem::temp_directory_path() / ("redcape_wav_" + std::to_string(::getpid()) + ".wav");
    {
        std::ofstream out(path, std::ios::binary);
        out << sound::wav_bytes(samples, 22050);
    }
    std::string error;
    const auto w = sound::read_wav(path, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->rate, 22050);
    EXPECT_EQ(w->channels, 1);
    EXPECT_EQ(w->samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
}

}  // namespace
