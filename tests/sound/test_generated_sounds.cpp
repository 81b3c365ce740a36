// The build's generated sounds against the manifest: every sound without a file of its own has
// a WAV of its length and of a loudness a player can hear and that does not clip. Skipped when
// the generator has not run (a build without its output still passes the game's tests).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "sound/listen.hpp"
#include "sound/recipes.hpp"
#include "sound/wav.hpp"

namespace {

const std::filesystem::path sound_dir = REDCAPE_GENERATED_DIR "/sound";

struct heard {
    listen::signal x;
    int rate = 0;
};

bool have_generated() { return std::filesystem::exists(sound_dir / "index.txt"); }

// The manifest's sounds that the generator makes (those without a file of their own).
const std::vector<engine::sound_info>& synthesised() {
    static const std::vector<engine::sound_info> sounds = [] {
        std::vector<engine::sound_info> out;
        engine::sound_manifest manifest;
        std::string error;
        if (!manifest.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) return out;
        for (const engine::sound_info& s : manifest.all())
            if (s.file.empty()) out.push_back(s);
        return out;
    }();
    return sounds;
}

// One generated file, read once; a file that cannot be read fails the test that asked for it.
const heard& generated(const std::string& name) {
    static std::map<std::string, heard> files;
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    std::string error;
    const auto wav = sound::read_wav(sound_dir / (name + ".wav"), error);
    if (!wav) ADD_FAILURE() << error;
    heard h;
    if (wav) h = {listen::to_signal(wav->samples, 1 / 32768.0), wav->rate};
    return files.emplace(name, std::move(h)).first->second;
}

#define REQUIRE_GENERATED()                                                                            \
    if (!have_generated())                                                                              \
    GTEST_SKIP() << "no generated sounds in " << sound_dir << " (the sound generator has not run)"

std::vector<std::string> named(std::string_view pattern) {
    std::vector<std::string> out;
    for (const engine::sound_info& s : synthesised())
        if (sound::name_matches(pattern, s.name)) out.push_back(s.name);
    return out;
}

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

// The impact families, by name: every sound of a blow, a blast, falling stone or lightning.
struct family {
    const char* what;
    std::vector<std::string_view> patterns;
};
const family impact_families[] = {
    {"blows", {"hit_*", "strike_*", "slash", "claw_*", "spear_*", "captain_thrust_*", "slug_strike", "slam",
               "pigman_pound", "fle_stomp", "golem_lunge", "red_slaughter_step", "plunge_sound"}},
    {"blasts", {"explosion_*", "ground_burst", "debris", "chandelier_crash", "divspear_impact", "energy_burst",
                "eff_energy_blast", "eff_meteors"}},
    {"stone", {"golem_death", "earth_bolt", "hand_rise"}},
    {"lightning", {"magic_lightning", "lightning_arrow_strike", "raijinrelease"}},
};

// Each keeps its body on a small speaker: a laptop's roll-off takes at most a few dB off it.
TEST(GeneratedSounds, ImpactsKeepTheirBodyOnASmallSpeaker) {
    REQUIRE_GENERATED();
    constexpr double most_lost_db = 4;
    for (const family& f : impact_families) {
        for (std::string_view pattern : f.patterns) {
            const auto names = named(pattern);
            EXPECT_FALSE(names.empty()) << f.what << ": no generated sound is named " << pattern;
            for (const std::string& name : names) {
                const heard& h = generated(name);
                EXPECT_LE(listen::small_speaker_loss_db(h.x, h.rate), most_lost_db) << f.what << ": " << name;
            }
        }
    }
}

// The heaviest blows keep their weight where speakers play it: little of them lies in the
// 20-40 Hz octave, which almost none reproduces.
TEST(GeneratedSounds, HeavyImpactsKeepLittleBelowFortyHertz) {
    REQUIRE_GENERATED();
    for (const char* name : {"golem_lunge", "fle_stomp", "pigman_pound", "slam"}) {
        const heard& h = generated(name);
        EXPECT_LT(listen::share_below(h.x, 40, h.rate), 0.08) << name;
    }
}

// Every surface's step is heard on a laptop: its body lies above 250 Hz. Earth and carpet stay
// the dull ones: less of them is bright than of stone or grass.
TEST(GeneratedSounds, StepsKeepTheirBodyOnASmallSpeakerAndEachSurfaceItsColour) {
    REQUIRE_GENERATED();
    const auto steps = named("footstep_*");
    EXPECT_EQ(steps.size(), 6u);
    for (const std::string& name : steps) {
        const heard& h = generated(name);
        EXPECT_LE(listen::small_speaker_loss_db(h.x, h.rate), 6) << name;
    }
    auto bright = [](const char* name) {
        const heard& h = generated(name);
        return listen::share_above(h.x, 2000, h.rate);
    };
    for (const char* dull : {"footstep_ground", "footstep_carpet"})
        for (const char* crisp : {"footstep_stone", "footstep_grass"}) EXPECT_LT(bright(dull), bright(crisp)) << dull << " against " << crisp;
    EXPECT_LT(bright("footstep_carpet"), bright("footstep_ground")) << "carpet muffles the step more than earth";
}

// On that speaker a blow lands at least as loud as any swing that brings it.
TEST(GeneratedSounds, BlowsAreNoQuieterOnASmallSpeakerThanTheSwings) {
    REQUIRE_GENERATED();
    double loudest_swing = -1e9;
    std::string swing;
    for (std::string_view pattern : {"sword_swing_*", "cultist_swing", "staff_swing", "minotaur_swing_*", "woosh_heavy_*"})
        for (const std::string& name : named(pattern)) {
            const heard& h = generated(name);
            const double m = listen::small_speaker_moment_db(h.x, h.rate);
            if (m > loudest_swing) loudest_swing = m, swing = name;
        }
    ASSERT_FALSE(swing.empty());
    for (std::string_view pattern : impact_families[0].patterns)
        for (const std::string& name : named(pattern)) {
            const heard& h = generated(name);
            EXPECT_GE(listen::small_speaker_moment_db(h.x, h.rate), loudest_swing) << name << " against " << swing;
        }
}

// Lightning is a crack, then thunder: bright in its first tenth of a second, low after it.
TEST(GeneratedSounds, LightningCracksThenRumbles) {
    REQUIRE_GENERATED();
    for (const char* name : {"magic_lightning", "lightning_arrow_strike", "raijinrelease"}) {
        SCOPED_TRACE(name);
        const heard& h = generated(name);
        const auto split = static_cast<std::size_t>(0.08 * h.rate);
        ASSERT_LT(split, h.x.size());
        const listen::signal crack(h.x.begin(), h.x.begin() + static_cast<std::ptrdiff_t>(split));
        const listen::signal roll(h.x.begin() + static_cast<std::ptrdiff_t>(split), h.x.end());
        EXPECT_GT(listen::share_above(crack, 2000, h.rate), 0.25);
        EXPECT_GT(listen::share_below(roll, 600, h.rate), 0.5);
    }
}

// Every loop the game plays (music, ambience and the looped effects) joins its end to its start
// with a step no bigger than a few of its own typical steps.
TEST(GeneratedSounds, LoopsJoinWithoutAStep) {
    REQUIRE_GENERATED();
    int loops = 0;
    for (const engine::sound_info& s : synthesised()) {
        const sound::recipe* r = sound::recipe_for(s.name);
        if (s.kind == engine::sound_kind::effect && !(r && r->seamless)) continue;
        const heard& h = generated(s.name);
        EXPECT_LE(listen::seam_against_typical(h.x, h.rate), 4.0) << s.name;
        ++loops;
    }
    EXPECT_GT(loops, 40);
}

// Music develops: no lag at which a loop recurs verbatim over more than a quarter of its length,
// and its energy is not sunk in the bass: a melody carries above 1 kHz. One case a track, so
// the tracks are heard side by side.
class GeneratedMusic : public ::testing::TestWithParam<std::string> {};

TEST_P(GeneratedMusic, DevelopsAndCarriesAboveTheBass) {
    REQUIRE_GENERATED();
    const heard& h = generated(GetParam());
    ASSERT_GT(h.rate, 0);
    const listen::repeat rep = listen::worst_repeat(h.x, h.rate);
    EXPECT_LE(rep.share, 0.25) << "recurs verbatim every " << rep.lag_seconds << " s";
    EXPECT_LT(listen::share_below(h.x, 120, h.rate), 0.35);
    EXPECT_GT(listen::share_above(h.x, 1000, h.rate), 0.08);
}

std::vector<std::string> music_tracks() {
    std::vector<std::string> out;
    for (const engine::sound_info& s : synthesised())
        if (s.kind == engine::sound_kind::music) out.push_back(s.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tracks, GeneratedMusic, ::testing::ValuesIn(music_tracks()),
                         [](const auto& info) { return info.param; });

TEST(GeneratedSounds, EveryManifestSoundHasARecipeOfItsOwn) {
    engine::sound_manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    for (const engine::sound_info& s : manifest.all())
        EXPECT_NE(sound::recipe_for(s.name), nullptr) << s.name << " would be a plain stand-in";
}

}  // namespace
