// The music loops. A loop is a whole number of eight-bar sections laid out as a form: an
// opening, a first theme, a second theme higher and in another rhythm, a bridge on other chords
// at half time, and the themes again, each return varied (register, instrument, voicing, bass,
// drums, ornaments), so no section comes back verbatim. The tempo bends slightly to fit the
// length; notes ringing past the end are folded onto the start, which makes the loop seamless.
#include <algorithm>
#include <cmath>

#include "sound/render.hpp"
#include "sound/synth.hpp"

namespace sound::render {

namespace {

enum class timbre { drone, bass, pluck, bell, flute, brass, reed, strings, kick, snare, hat, tom };

timbre voice_of(instrument i) {
    switch (i) {
        case instrument::brass: return timbre::brass;
        case instrument::reed: return timbre::reed;
        case instrument::bell: return timbre::bell;
        case instrument::strings: return timbre::strings;
        case instrument::flute: break;
    }
    return timbre::flute;
}

const int* scale_of(mode m) {
    static constexpr int major[] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int minor[] = {0, 2, 3, 5, 7, 8, 10};
    static constexpr int dorian[] = {0, 2, 3, 5, 7, 9, 10};
    static constexpr int phrygian[] = {0, 1, 3, 5, 7, 8, 10};
    static constexpr int harmonic[] = {0, 2, 3, 5, 7, 8, 11};
    switch (m) {
        case mode::major: return major;
        case mode::dorian: return dorian;
        case mode::phrygian: return phrygian;
        case mode::harmonic: return harmonic;
        case mode::minor: break;
    }
    return minor;
}

// Scale degrees of the four chords of the first and of the second half of a section, and of
// the bridge's.
struct progression {
    int a[4], b[4], bridge[4];
};
constexpr progression progressions[] = {
    {{0, 5, 2, 6}, {3, 0, 4, 4}, {5, 3, 6, 4}},
    {{0, 3, 5, 4}, {0, 6, 5, 4}, {2, 5, 3, 6}},
    {{0, 0, 5, 6}, {3, 3, 4, 4}, {5, 6, 3, 4}},
    {{0, 6, 5, 6}, {3, 5, 4, 4}, {1, 4, 2, 5}},
};

// A sine by recursion, y[n] = 2 cos w y[n-1] - y[n-2]: two operations a sample, where a table
// look-up costs several, for the many partials of plucked and struck notes.
struct partial {
    double k, y1, y2;
    partial(double hz, int rate) {
        const double w = two_pi * hz / rate;
        k = 2 * std::cos(w);
        y1 = -std::sin(w);
        y2 = -std::sin(2 * w);
    }
    double next() {
        const double y = k * y1 - y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A phase in cycles kept in [0, 1) by stepping, so the shapes read it without a floor(): the
// wave shapes of synth.hpp take any phase and pay for it on every call.
struct phasor {
    double at = 0, step = 0;
    phasor(double hz, int rate) : step(hz / rate) {}
    double next(double scale = 1) {
        const double p = at;
        at += step * scale;
        if (at >= 1) at -= 1;
        return p;
    }
};
inline double wrapped(double p) { return p >= 1 ? p - 1 : p; }
inline double saw01(double p) { return 2 * p - 1; }
inline double square01(double p) { return p < 0.5 ? 1.0 : -1.0; }
inline double triangle01(double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; }
inline double sine01(double p) {
    const double f = p * sine_table::size;
    const int i = static_cast<int>(f);
    return sines.v[i] + (sines.v[i + 1] - sines.v[i]) * (f - i);
}

class score {
public:
    score(std::size_t n, int rate) : rate_(rate), buf_(n + static_cast<std::size_t>(rate) * 4) {}

    // `start` and `length` in samples; the note may ring on past its length by its release.
    void note(double start, double length, double midi, double amp, timbre t, noise& rng) {
        // One loop per timbre, each compiled with its own branches folded away: the render spends
        // nearly all its time in these loops.
        switch (t) {
#define REDCAPE_TIMBRE(name) \
    case timbre::name: return play<timbre::name>(start, length, midi, amp, rng);
            REDCAPE_TIMBRE(drone) REDCAPE_TIMBRE(bass) REDCAPE_TIMBRE(pluck) REDCAPE_TIMBRE(bell)
            REDCAPE_TIMBRE(flute) REDCAPE_TIMBRE(brass) REDCAPE_TIMBRE(reed) REDCAPE_TIMBRE(strings) REDCAPE_TIMBRE(kick)
            REDCAPE_TIMBRE(snare) REDCAPE_TIMBRE(hat) REDCAPE_TIMBRE(tom)
#undef REDCAPE_TIMBRE
        }
    }

    // A held chord of saws through one filter: the filter is linear, so one for the chord sounds
    // as three for its notes would, at a third of the cost.
    void pad(double start, double length, const double (&midi)[3], double amp) {
        const auto from = static_cast<std::size_t>(std::max(0.0, start));
        const double len = length / rate_, release = 0.3, attack = std::min(0.25 * len, 0.3);
        const std::size_t count =
            std::min(buf_.size() - std::min(buf_.size(), from), static_cast<std::size_t>((len + release * 3) * rate_));
        svf band;
        band.tune(1400, 0.7, rate_);
        const double k_release = std::exp(-1.0 / (release * rate_)), detune = 1.0035;
        phasor ph[6] = {{midi_hz(midi[0]), rate_}, {midi_hz(midi[1]), rate_}, {midi_hz(midi[2]), rate_},
                        {midi_hz(midi[0]) * detune, rate_}, {midi_hz(midi[1]) * detune, rate_}, {midi_hz(midi[2]) * detune, rate_}};
        double rel = 1;
        for (std::size_t i = 0; i < count; ++i) {
            const double s = static_cast<double>(i) / rate_;
            if (s >= len) rel *= k_release;
            double x = 0;
            for (phasor& p : ph) x += saw01(p.next());
            band.step(x);
            buf_[from + i] += static_cast<float>(band.lp * (s < attack ? s / attack : 1) * rel * amp);
        }
    }

    std::vector<float>& samples() { return buf_; }

private:
    template <timbre t>
    void play(double start, double length, double midi, double amp, noise& rng) {
        const double hz = midi_hz(midi);
        const auto from = static_cast<std::size_t>(std::max(0.0, start));
        const double len = length / rate_;
        const bool held = t == timbre::drone || t == timbre::strings;
        const double release = held ? 0.4 : t == timbre::bell ? 0.6 : t >= timbre::flute ? 0.15 : 0.06;
        double ring;
        switch (t) {
            case timbre::pluck: ring = 1.1; break;
            case timbre::bell: ring = 1.6; break;
            case timbre::kick: ring = 0.4; break;
            case timbre::snare: ring = 0.3; break;
            case timbre::hat: ring = 0.1; break;
            case timbre::tom: ring = 0.7; break;
            default: ring = len + release * 3; break;   // by then the release is 26 dB down, under the mix
        }
        const std::size_t count = std::min(buf_.size() - std::min(buf_.size(), from), static_cast<std::size_t>(ring * rate_));
        one_pole lp, click;
        lp.tune(t == timbre::bass ? 900 : t == timbre::reed ? 2600 : t == timbre::strings ? 3000 : 1100, rate_);
        click.tune(3000, rate_);
        svf band;
        if (t == timbre::snare) band.tune(1800, 0.8, rate_);
        if (t == timbre::hat) band.tune(7500, 0.9, rate_);
        if (t == timbre::drone) band.tune(500, 0.7, rate_);
        const double detune = 1.0035;
        // Envelopes run as per-sample multipliers: exp() per sample would dominate the render.
        auto per_sample = [&](double tau) { return std::exp(-1.0 / (tau * rate_)); };
        const double tau = t == timbre::pluck ? 0.3 : t == timbre::bell ? 0.4 : t == timbre::kick ? 0.11
                         : t == timbre::snare ? 0.09 : t == timbre::hat ? 0.025 : t == timbre::tom ? 0.22 : 0.4;
        const double k_decay = per_sample(tau), k_short = per_sample(0.03), k_release = per_sample(release);
        const double k_pitch = per_sample(t == timbre::kick ? 0.03 : 0.08);
        const double attack = held ? std::min(0.25 * len, 0.3) : t == timbre::brass ? 0.04 : t >= timbre::flute ? 0.03 : 0.003;
        partial p1(hz, rate_), p2(2 * hz, rate_), p3((t == timbre::bell ? 4.2 : 3) * hz, rate_);
        phasor main(hz, rate_), wide(hz * detune, rate_), snap(190, rate_);
        double decay = 1, short_decay = 1, rel = 1, pitch = 1, phase = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double s = static_cast<double>(i) / rate_;
            const double rise = s < attack ? s / attack : 1;
            if (s >= len) rel *= k_release;
            const double vib = t >= timbre::flute && t <= timbre::strings ? 1 + 0.006 * std::min(1.0, s / 0.3) * sine(5.2 * s) : 1;
            const double c = main.next(vib), c2 = wrapped(2 * c);
            double v = 0;
            switch (t) {
                case timbre::drone:
                    // Two poles: one alone leaves the saws buzzing.
                    band.step(saw01(c) + saw01(wide.next()));
                    v = band.lp * rise * rel;
                    break;
                case timbre::bass:
                    // A square's odd harmonics are what a small speaker plays of a bass line.
                    v = lp.low(triangle01(c) + 0.45 * square01(c)) * (s < len ? decay * 0.6 + 0.4 : 0.4 * rel) * rise;
                    break;
                case timbre::pluck:
                    v = (p1.next() + 0.4 * p2.next() + 0.15 * p3.next()) * decay * rise;
                    break;
                case timbre::bell:
                    v = (p1.next() + (0.5 * p2.next() + 0.3 * p3.next()) * short_decay) * decay * rise;
                    break;
                case timbre::flute:
                    v = (triangle01(c) * 0.7 + sine01(c) * 0.3 + 0.2 * sine01(c2)) * rise * rel;
                    break;
                case timbre::brass:
                    // The brightness opens with the attack, as a horn's does.
                    if (i % 32 == 0) lp.tune(900 + 2600 * rise * (0.6 + 0.4 * decay), rate_);
                    v = lp.low(saw01(c)) * 1.6 * rise * rel;
                    break;
                case timbre::reed:
                    v = lp.low(square01(c) * 0.6 + saw01(c2) * 0.2) * rise * rel;
                    break;
                case timbre::strings:
                    v = lp.low(saw01(c) + saw01(wide.next(vib))) * 0.6 * rise * rel;
                    break;
                case timbre::kick:
                    phase = wrapped(phase + (50 + 80 * pitch) / rate_);
                    // The beater's click keeps the kick audible where its low end is not.
                    v = sine01(phase) * decay * rise + click.high(rng.white()) * 0.5 * short_decay * short_decay;
                    break;
                case timbre::snare:
                    band.step(rng.white());
                    v = band.bp * 2 * decay * rise + 0.5 * sine01(snap.next()) * short_decay;
                    break;
                case timbre::hat:
                    band.step(rng.white());
                    v = band.bp * decay * rise;
                    break;
                case timbre::tom:
                    phase = wrapped(phase + hz * (1 + 0.5 * pitch) / rate_);
                    v = (sine01(phase) + 0.2 * sine01(wrapped(2 * phase)) * short_decay) * decay * rise;
                    break;
            }
            decay *= k_decay;
            short_decay *= k_short;
            pitch *= k_pitch;
            buf_[from + i] += static_cast<float>(v * amp);
        }
    }

    int rate_;
    std::vector<float> buf_;
};

// The chord on scale degree `degree` as semitones above the tonic; in a minor key the fifth
// degree takes its raised third, the pull home that makes the loop turn round.
void chord_of(int degree, mode m, int out[3]) {
    const int* scale = scale_of(m);
    for (int k = 0; k < 3; ++k) {
        const int d = degree + 2 * k;
        out[k] = scale[d % 7] + 12 * (d / 7);
    }
    if ((m == mode::minor || m == mode::dorian) && degree == 4) out[1] += 1;
}

enum class part { opening, first, second, bridge };

struct theme_note {
    double at, len;   // in beats from the start of its half-section
    int degree;
};

// One phrase per half-section: a walk over the scale in one of the rhythms given, a bar at a time.
std::vector<theme_note> phrase(noise& rng, int meter, const double (*rhythms)[6], int choices, int low, int high) {
    std::vector<theme_note> out;
    int degree = low + rng.below(3);
    for (int b = 0; b < 4; ++b) {
        const double* r = rhythms[rng.below(choices)];
        for (int k = 0; k < 6 && r[k] >= 0 && r[k] < meter; ++k) {
            const double next = k + 1 < 6 && r[k + 1] >= 0 && r[k + 1] < meter ? r[k + 1] : meter;
            out.push_back({b * meter + r[k], next - r[k], degree});
            degree = std::clamp(degree + rng.below(5) - 2, low, high);
        }
    }
    // The phrase comes to rest on the chord's tone.
    if (!out.empty()) out.back().degree = low + 2 * rng.below(2);
    return out;
}

}  // namespace

void music(const job& j, const recipe& r, std::vector<float>& out) {
    style s = r.music;
    noise rng(j.seed);
    // A style without a tempo takes its tempo, key, chords and band from its name.
    if (s.bpm <= 0) {
        s.bpm = 112 + 6 * rng.below(7);
        s.root = 50 + rng.below(8);
        s.scale = static_cast<mode>(1 + rng.below(4));
        s.progression = rng.below(static_cast<int>(std::size(progressions)));
        s.lead = static_cast<instrument>(rng.below(4));
        s.drums = static_cast<groove>(2 + rng.below(5));
        s.drive = 0.7;
    }
    const int meter = s.meter == 3 ? 3 : 4;
    const double n = static_cast<double>(j.samples);
    const double seconds = n / j.rate;
    const int sections = std::max(1, static_cast<int>(std::lround(seconds / (8 * meter * 60.0 / s.bpm))));
    const double bar = n / (sections * 8), beat = bar / meter;
    const progression& prog = progressions[s.progression % std::size(progressions)];
    const int* scale = scale_of(s.scale);
    const bool busy = s.drive >= 0.5;

    // The two themes: the first in the middle register, the second higher and in other rhythms.
    static constexpr double calm_a[][6] = {{0, 2, -1}, {0, 1.5, 2, 3, -1}, {0, 3, -1}, {0, 1, 2, -1}};
    static constexpr double calm_b[][6] = {{0, 1, 2, 3, -1}, {0, 2.5, -1}, {0, 0.5, 1, 2, -1}, {0, -1}};
    static constexpr double driven_a[][6] = {{0, 0.5, 1, 2, -1}, {0, 1.5, 2, 3, -1}, {0, 0.75, 1.5, 3, -1}, {0, 2, 2.5, 3, -1}};
    static constexpr double driven_b[][6] = {{0, 1, 2, 3, -1}, {0, 0.5, 1.5, 2.5, 3, -1}, {0, 2, -1}, {0, 0.25, 0.5, 1, 2, 3}};
    std::vector<theme_note> themes[2][2];
    for (int half = 0; half < 2; ++half) {
        themes[0][half] = phrase(rng, meter, busy ? driven_a : calm_a, 4, 7, 12);
        themes[1][half] = phrase(rng, meter, busy ? driven_b : calm_b, 4, 9, 15);
    }

    score sc(j.samples, j.rate);
    int seen[4] = {0, 0, 0, 0};
    for (int sec = 0; sec < sections; ++sec) {
        // The form: an opening, then the first theme, the second, the first again and the bridge,
        // round and round; a loop of one section is the first theme alone.
        static constexpr part cycle[] = {part::first, part::second, part::first, part::bridge};
        const part what = sections == 1 ? part::first : sec == 0 ? part::opening : cycle[(sec - 1) % 4];
        const int v = seen[static_cast<int>(what)]++;   // how often this part came before
        // Each round of the form after the first sits in another key; the opening is always at
        // home, so the loop's end leads back into its start.
        static constexpr int keys[] = {0, 2, 5, -2};
        const int key = what == part::opening ? 0 : keys[((sec - 1) / 4) % 4];
        noise vary(j.seed ^ (0x9E37ull * static_cast<std::uint64_t>(sec + 1)));
        const timbre melody = voice_of(what == part::first ? (v % 2 ? s.second : s.lead) : (v % 2 ? s.lead : s.second));
        const int lift = what == part::first && v % 3 == 2 ? 12 : what == part::second && v % 2 ? -12 : 0;
        const int inversion = (sec + v) % 3;

        for (int b = 0; b < 8; ++b) {
            const int half = b / 4;
            const int* chords = what == part::bridge ? &prog.bridge[0] : half ? &prog.b[0] : &prog.a[0];
            int tones[3];
            chord_of(chords[b % 4], s.scale, tones);
            for (int k = 0; k < inversion; ++k) tones[k] += 12;
            for (int& t : tones) t += key;
            const double at = (sec * 8 + b) * bar;
            const int base = s.root - (s.dark > 0.4 ? 12 : 0);
            const double pad_amp = what == part::bridge ? 0.12 : 0.08;
            sc.pad(at, bar, {static_cast<double>(base + tones[0]), static_cast<double>(base + tones[1]), static_cast<double>(base + tones[2])}, pad_amp);
            if (s.dark > 0 && b % 4 == 0) sc.note(at, bar * 4, s.root - 12, 0.1 * s.dark, timbre::drone, rng);

            // Bass: the chord's root an octave below the key; held when calm or in the bridge,
            // in eighths when driven, with the fifth on alternate returns.
            const int root_tone = ((tones[0] % 12) + 12) % 12;
            const double bass_note = s.root - 12 + root_tone - (root_tone > 7 ? 12 : 0);
            if (!busy || what == part::bridge || what == part::opening) {
                sc.note(at, bar * 0.95, bass_note, 0.3, timbre::bass, rng);
            } else {
                for (int e = 0; e < meter * 2; ++e) {
                    const int step = v % 2 ? (e % 4 == 2 ? 7 : 0) : (e == meter * 2 - 2 ? 12 : 0);
                    sc.note(at + e * beat / 2, beat * 0.45, bass_note + step, 0.24, timbre::bass, rng);
                }
            }

            // Arpeggio over the chord an octave above the pad: bells when eerie, its order
            // turning with each return.
            const int steps = busy ? meter * 2 : s.dark > 0.4 ? meter / 2 + 1 : meter;
            static constexpr int orders[][4] = {{0, 1, 2, 1}, {0, 2, 1, 2}, {2, 1, 0, 1}};
            const int* order = orders[(v + (what == part::bridge ? 1 : 0)) % 3];
            const timbre arp = s.dark > 0.4 ? timbre::bell : timbre::pluck;
            if (what != part::bridge || b % 2 == 0)
                for (int k = 0; k < steps; ++k)
                    sc.note(at + k * bar / steps, bar / steps, s.root + 12 + tones[order[k % 4]], 0.09, arp, rng);

            // The melody: a theme, or in the bridge long notes of the chord high above it.
            if (what == part::first || what == part::second) {
                const auto& theme = themes[what == part::second ? 1 : 0][half];
                for (const theme_note& tn : theme) {
                    const double from = (b % 4) * meter;
                    if (tn.at < from || tn.at >= from + meter) continue;
                    // Returns ornament a few notes: a step to a neighbour.
                    int d = tn.degree;
                    if (v > 0 && tn.at != from && vary.uniform() < 0.3) d += vary.uniform() < 0.5 ? 1 : -1;
                    const double midi = s.root + key + 12 + scale[((d % 7) + 7) % 7] + 12 * (d / 7) + lift;
                    sc.note(at + (tn.at - from) * beat, tn.len * beat * 0.9, midi, 0.3, melody, rng);
                }
            } else if (what == part::bridge) {
                const int top = ((tones[(b + v) % 3] % 12) + 12) % 12;
                sc.note(at, bar * 0.98, s.root + 24 + top, 0.22, voice_of(s.second), rng);
            }

            // Drums: each groove its own pattern; the opening plays only its pulse, the bridge
            // half time; the last bar of a section ends in a fill.
            const bool opening = what == part::opening, bridge = what == part::bridge, fill = b == 7 && !opening;
            auto kick = [&](double q, double amp) { sc.note(at + q * beat, beat, 0, amp, timbre::kick, rng); };
            auto snare = [&](double q, double amp) { sc.note(at + q * beat, beat, 0, amp, timbre::snare, rng); };
            auto hat = [&](double q, double amp) { sc.note(at + q * beat, beat / 2, 0, amp, timbre::hat, rng); };
            auto tom = [&](double q, double midi, double amp) { sc.note(at + q * beat, beat, midi, amp, timbre::tom, rng); };
            switch (s.drums) {
                case groove::none: break;
                case groove::heartbeat:
                    tom(0, s.root - 12, 0.35);
                    tom(0.6, s.root - 12, 0.25);
                    break;
                case groove::rock:
                case groove::halftime:
                    kick(0, 0.4);
                    if (opening) break;
                    if (s.drums == groove::halftime || bridge) {
                        snare(2, 0.3);
                        if (v % 2) kick(2.5, 0.3);
                    } else {
                        snare(1, 0.3);
                        snare(3, 0.3);
                        kick(2, 0.4);
                        if (s.drive > 0.8) kick(2.5, 0.3);
                    }
                    for (int e = 0; e < 8; ++e) hat(e * 0.5, e % 2 ? 0.1 : 0.06);
                    break;
                case groove::march:
                    kick(0, 0.4);
                    kick(2, 0.35);
                    if (opening) break;
                    for (int q = 0; q < 4; ++q) snare(q, q % 2 ? 0.3 : 0.18);
                    if (b % 2 == 1 && !bridge)
                        for (int k = 0; k < 4; ++k) snare(3 + k * 0.25, 0.12 + 0.04 * k);   // a roll into the next bar
                    break;
                case groove::gallop:
                    kick(0, 0.4);
                    if (opening) break;
                    kick(2, 0.35);
                    for (int q = 0; q < 4; ++q) {
                        hat(q, 0.08);
                        if (!bridge) {
                            tom(q + 0.5, s.root, 0.18);
                            tom(q + 0.75, s.root, 0.18);
                        }
                    }
                    snare(3, 0.3);
                    break;
                case groove::tribal: {
                    static constexpr double hits[] = {0, 0.75, 1.5, 2, 2.5, 3.25};
                    kick(0, 0.35);
                    for (double q : hits)
                        if (!opening || q == 0 || q == 2) tom(q, s.root - (q == 0 || q == 2 ? 12 : 5), q == 0 ? 0.35 : 0.25);
                    if (!opening && !bridge) snare(3, 0.2);
                    break;
                }
                case groove::waltz:
                    kick(0, 0.4);
                    if (opening) break;
                    hat(1, 0.12);
                    hat(2, 0.12);
                    if (!bridge) snare(2, 0.15);
                    break;
            }
            if (fill && s.drums != groove::none && s.drums != groove::heartbeat)
                for (int k = 0; k < 4; ++k)
                    (v % 2 ? tom(meter - 1 + k * 0.25, s.root - 2 * k, 0.25) : snare(meter - 1 + k * 0.25, 0.15 + 0.05 * k));
        }
    }
    std::vector<float>& mix = sc.samples();
    fold_tail(mix, j.samples);
    out = std::move(mix);
}

}  // namespace sound::render
