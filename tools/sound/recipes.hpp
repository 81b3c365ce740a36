#pragma once
// Which recipe makes which sound. A table maps name patterns to a renderer and its settings;
// the first pattern that matches a name wins, so the specific ones come before the general.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sound {

enum class kind { effect, music, ambience };

// What one sound is to be: its name, kind and length, and the numbers that follow from them.
struct job {
    std::string_view name;
    kind what = kind::effect;
    int frames = 60;            // at 60 a second
    int rate = 44100;
    std::size_t samples = 0;
    std::uint64_t seed = 0;
    int variant = 0;            // the number a name ends in ("_3"), else 0
};

// One-shot settings; each renderer reads the few that mean something to it, and each field means
// the same wherever it is read.
struct shape {
    double f0 = 440, f1 = 440;      // the main voice's pitch (or its filter's sweep) at the start and at the end, Hz
    double lo_hz = 200, hi_hz = 800;  // the range the pitches of scattered events are drawn from, Hz
    double noise_hz = 1000;         // centre or cut-off of a steady noise layer, Hz
    double q = 1;                   // resonance of the main filter
    int count = 0;                  // how many notes, voices, bubbles or pieces
    double wobble_hz = 0;           // rate of a slow wobble: tremolo or vibrato, Hz
    double bright = 0.5;            // 0 dull .. 1 bright
    double tone = 0.5;              // 0 all noise .. 1 all tone
    double rough = 0;               // grit, crackle, growl
    double body = 0.6;              // share of an impact's energy in its 200 Hz-4 kHz layers (knock, crack, debris)
    bool major = false;             // a chord's third: major, else minor
    double peak_at = 0.2;           // where the envelope peaks, as a fraction of the length
    double decay = 0.1;             // seconds
};

// A music loop: tempo, key, mode, instruments and groove. `bpm` 0 takes them from the name.
enum class mode { major, minor, dorian, phrygian, harmonic };   // harmonic: minor with a raised seventh
enum class instrument { flute, brass, reed, bell, strings };
enum class groove { none, heartbeat, rock, march, gallop, tribal, halftime, waltz };

struct style {
    double bpm = 96;
    int root = 57;                  // MIDI note of the key's tonic
    mode scale = mode::minor;
    int meter = 4;                  // beats a bar: 4, or 3 for a waltz
    instrument lead = instrument::flute;     // plays the first theme
    instrument second = instrument::strings; // plays the second theme and the bridge
    groove drums = groove::none;
    double drive = 0.5;             // 0 calm .. 1 battle: from 0.5 the bass in eighths, the arpeggio and the themes busier
    double dark = 0;                // 0 plain .. 1 eerie: a drone; past 0.4 the pads an octave down, bells for the arpeggio
    int progression = 0;            // into the progression table
};

// An ambience loop: how much of each layer.
struct layers {
    double wind = 0, wind_hz = 500;
    double room = 0, room_hz = 55;     // a low steady tone of a large space
    double drips = 0;                  // events a second
    double crickets = 0, birds = 0;    // events a second
    double rain = 0, thunder = 0;
    double drone = 0;                  // an uneasy detuned hum
    double water = 0;                  // a stream or a swamp's bubbles
    double fire = 0;                   // torches crackling
};

struct recipe;
using render_fn = void (*)(const job&, const recipe&, std::vector<float>&);

struct recipe {
    std::string_view pattern;   // '*' matches any run of characters
    render_fn render = nullptr;
    shape fx{};
    style music{};
    layers amb{};
    double level_db = 0;        // against the loudness of its kind
    bool seamless = false;      // an effect the game loops: no fades at its ends
};

bool name_matches(std::string_view pattern, std::string_view name);
// The table's recipe for a name, or null when no pattern matches it.
const recipe* recipe_for(std::string_view name);
const std::vector<recipe>& recipes();

int rate_of(kind k);
std::size_t samples_for(int frames, int rate);
job make_job(std::string_view name, kind k, int frames);

struct rendered {
    std::vector<float> samples;
    int rate = 0;
    const recipe* used = nullptr;   // null: no recipe matched and the kind's plain one stood in
};
// Renders, shapes the ends and brings the sound to its kind's loudness.
rendered render_sound(std::string_view name, kind k, int frames);

// Target loudness by kind (RMS and the peak it may not pass), as linear amplitudes.
struct level {
    double rms, peak;
};
level level_of(kind k);

}  // namespace sound
