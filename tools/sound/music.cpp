// The music loops: a few chords, a bass, an arpeggio, a short theme and, when driven, drums.
// The loop holds a whole number of eight-bar sections, so its tempo bends slightly to fit the
// length; notes ringing past the end are folded onto the start, which makes the loop seamless.
#include <algorithm>
#include <cmath>

#include "sound/render.hpp"
#include "sound/synth.hpp"

namespace sound::render {

namespace {

enum class timbre { pad, drone, bass, pluck, lead, kick, snare, hat, tom };

constexpr int minor_scale[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int major_scale[] = {0, 2, 4, 5, 7, 9, 11};

// Scale degrees of the four chords of the first and of the second half of a section.
struct progression {
    int a[4], b[4];
};
constexpr progression minor_progressions[] = {
    {{0, 5, 2, 6}, {3, 0, 4, 4}},
    {{0, 3, 5, 4}, {0, 6, 5, 4}},
    {{0, 0, 5, 6}, {3, 3, 4, 4}},
    {{0, 6, 5, 6}, {3, 5, 4, 4}},
};
constexpr progression major_progressions[] = {
    {{0, 4, 5, 3}, {3, 0, 4, 4}},
    {{0, 3, 4, 0}, {5, 3, 1, 4}},
    {{0, 5, 3, 4}, {0, 3, 0, 4}},
};

class score {
public:
    score(std::size_t n, int rate) : rate_(rate), buf_(n + static_cast<std::size_t>(rate) * 4) {}

    // `start` and `length` in samples; the note may ring on past its length by its release.
    void note(double start, double length, double midi, double amp, timbre t, noise& rng) {
        const double hz = midi_hz(midi);
        const auto from = static_cast<std::size_t>(std::max(0.0, start));
        const double len = length / rate_;
        const double release = t == timbre::pad || t == timbre::drone ? 0.4 : t == timbre::lead ? 0.15 : 0.06;
        double ring;
        switch (t) {
            case timbre::pluck: ring = 1.4; break;
            case timbre::kick: ring = 0.5; break;
            case timbre::snare: ring = 0.35; break;
            case timbre::hat: ring = 0.1; break;
            case timbre::tom: ring = 0.8; break;
            default: ring = len + release * 4; break;
        }
        const std::size_t count = std::min(buf_.size() - std::min(buf_.size(), from), static_cast<std::size_t>(ring * rate_));
        one_pole lp;
        lp.tune(t == timbre::bass ? 500 : 1100, rate_);
        svf band;
        if (t == timbre::snare) band.tune(1800, 0.8, rate_);
        if (t == timbre::hat) band.tune(7500, 0.9, rate_);
        if (t == timbre::pad) band.tune(1400, 0.7, rate_);
        if (t == timbre::drone) band.tune(400, 0.7, rate_);
        const double detune = 1.0035;
        // Envelopes run as per-sample multipliers: exp() per sample would dominate the render.
        auto per_sample = [&](double tau) { return std::exp(-1.0 / (tau * rate_)); };
        const double tau = t == timbre::pluck ? 0.3 : t == timbre::kick ? 0.14 : t == timbre::snare ? 0.09
                         : t == timbre::hat ? 0.025 : t == timbre::tom ? 0.25 : 0.4;
        const double k_decay = per_sample(tau), k_short = per_sample(0.04), k_release = per_sample(release);
        const double k_pitch = per_sample(t == timbre::kick ? 0.03 : 0.08);
        const double attack = t == timbre::pad || t == timbre::drone ? 0.25 * len : t == timbre::lead ? 0.03 : 0.003;
        double decay = 1, short_decay = 1, rel = 1, pitch = 1;
        for (std::size_t i = 0; i < count; ++i) {
            const double s = static_cast<double>(i) / rate_;
            const double rise = s < attack ? s / attack : 1;
            if (s >= len) rel *= k_release;
            double v = 0;
            switch (t) {
                case timbre::pad:
                case timbre::drone:
                    // Two poles: one alone leaves the saws buzzing.
                    band.step(saw(hz * s) + saw(hz * detune * s));
                    v = band.lp * rise * rel;
                    break;
                case timbre::bass:
                    v = lp.low(triangle(hz * s) + 0.3 * square(hz * s)) * (s < len ? decay * 0.6 + 0.4 : 0.4 * rel) * rise;
                    break;
                case timbre::pluck:
                    v = (sine(hz * s) + 0.4 * sine(2 * hz * s) + 0.15 * sine(3 * hz * s)) * decay * rise;
                    break;
                case timbre::lead: {
                    const double vib = 1 + 0.006 * std::min(1.0, s / 0.3) * sine(5.2 * s);
                    v = (triangle(hz * vib * s) * 0.7 + sine(hz * vib * s) * 0.3) * rise * rel;
                    break;
                }
                case timbre::kick:
                    phase_ += (45 + 75 * pitch) / rate_;
                    v = sine(phase_) * decay * rise;
                    break;
                case timbre::snare:
                    band.step(rng.white());
                    v = band.bp * 2 * decay * rise + 0.5 * sine(190 * s) * short_decay;
                    break;
                case timbre::hat:
                    band.step(rng.white());
                    v = band.bp * decay * rise;
                    break;
                case timbre::tom:
                    phase_ += (55 + 35 * pitch) / rate_;
                    v = sine(phase_) * decay * rise;
                    break;
            }
            decay *= k_decay;
            short_decay *= k_short;
            pitch *= k_pitch;
            buf_[from + i] += static_cast<float>(v * amp);
        }
        phase_ = 0;
    }

    const std::vector<float>& samples() const { return buf_; }

private:
    int rate_;
    std::vector<float> buf_;
    double phase_ = 0;
};

// The chord on scale degree `degree` as semitones above the tonic; in a minor key the fifth
// degree takes its raised third, the pull home that makes the loop turn round.
void chord_of(int degree, bool minor, int out[3]) {
    const int* scale = minor ? minor_scale : major_scale;
    for (int k = 0; k < 3; ++k) {
        const int d = degree + 2 * k;
        out[k] = scale[d % 7] + 12 * (d / 7);
    }
    if (minor && degree == 4) out[1] += 1;
}

}  // namespace

void music(const job& j, const recipe& r, std::vector<float>& out) {
    style s = r.music;
    noise rng(j.seed);
    // A style without a tempo takes its tempo, key and chords from its name.
    if (s.bpm <= 0) {
        s.bpm = 118 + 6 * rng.below(6);
        s.root = 50 + rng.below(8);
        s.progression = rng.below(static_cast<int>(std::size(minor_progressions)));
    }
    const double n = static_cast<double>(j.samples);
    const double seconds = n / j.rate;
    const int sections = std::max(1, static_cast<int>(std::lround(seconds / (8 * 4 * 60.0 / s.bpm))));
    const int bars = sections * 8;
    const double bar = n / bars, beat = bar / 4;
    const progression& prog = s.minor ? minor_progressions[s.progression % std::size(minor_progressions)]
                                      : major_progressions[s.progression % std::size(major_progressions)];
    const int* scale = s.minor ? minor_scale : major_scale;
    const bool drums = s.drive >= 0.5;
    const double pad_amp = 0.16 * (1.2 - 0.5 * s.drive);

    // The theme: one phrase per half-section, the same every time it comes round.
    struct theme_note {
        double at, len;
        int degree;
    };
    std::vector<theme_note> theme[2];
    static constexpr double calm_rhythm[][4] = {{0, 2, -1, -1}, {0, 1.5, 2, 3}, {0, 3, -1, -1}, {0, 1, 2, -1}};
    static constexpr double driven_rhythm[][4] = {{0, 0.5, 1, 2}, {0, 1.5, 2, 3}, {0, 0.75, 1.5, 3}, {0, 2, 2.5, 3}};
    for (int half = 0; half < 2; ++half) {
        int degree = 7 + rng.below(3);
        for (int b = 0; b < 4; ++b) {
            const int pick = rng.below(4);
            const double* rhythm = drums ? &driven_rhythm[pick][0] : &calm_rhythm[pick][0];
            for (int k = 0; k < 4 && rhythm[k] >= 0; ++k) {
                const double next = k + 1 < 4 && rhythm[k + 1] >= 0 ? rhythm[k + 1] : 4;
                theme[half].push_back({b * 4 + rhythm[k], next - rhythm[k], degree});
                degree = std::clamp(degree + rng.below(5) - 2, 3, 12);
            }
        }
    }

    // Every section after the first plays the same notes, so the first (without the theme) and
    // the second are rendered once each and laid end to end; a section is rarely a whole number
    // of samples, so the copies start at the nearest sample.
    const double section_len = bar * 8;
    score first(static_cast<std::size_t>(section_len) + 1, j.rate), later(static_cast<std::size_t>(section_len) + 1, j.rate);
    for (int b = 0; b < std::min(bars, 16); ++b) {
        const int section = b / 8, half = (b % 8) / 4;
        score& sc = section == 0 && sections > 1 ? first : later;
        // Pointers, not a conditional between two arrays: GCC's sanitizer build misreads that.
        const int* chords = half ? &prog.b[0] : &prog.a[0];
        const int degree = chords[b % 4];
        int tones[3];
        chord_of(degree, s.minor, tones);
        const double at = (b % 8) * bar;
        const int base = s.root - (s.dark > 0.4 ? 12 : 0);
        for (int t : tones) sc.note(at, bar, base + t, pad_amp, timbre::pad, rng);
        if (s.dark > 0 && b % 8 == 0) sc.note(at, bar * 8, s.root - 24, 0.25 * s.dark, timbre::drone, rng);

        // Bass: the chord's root, held when calm, in eighths when driven.
        const double bass_note = s.root - 24 + tones[0];
        if (s.drive < 0.4) {
            sc.note(at, bar * 0.95, bass_note, 0.35, timbre::bass, rng);
        } else {
            for (int e = 0; e < 8; ++e)
                sc.note(at + e * beat / 2, beat * 0.45, bass_note + (e == 6 ? 12 : 0), 0.3, timbre::bass, rng);
        }

        // Arpeggio over the chord, up and back, an octave above the pad.
        const int steps = s.drive >= 0.5 ? 8 : s.dark > 0.4 ? 2 : 4;
        static constexpr int order[] = {0, 1, 2, 1};
        for (int k = 0; k < steps; ++k)
            sc.note(at + k * bar / steps, bar / steps, s.root + 12 + tones[order[k % 4]], 0.12, timbre::pluck, rng);

        // The theme from the second section on (or at once when the loop has only one).
        if (section > 0 || sections == 1) {
            for (const theme_note& tn : theme[half]) {
                if (tn.at < (b % 4) * 4 || tn.at >= (b % 4 + 1) * 4) continue;
                const int d = tn.degree;
                const double midi = s.root + scale[d % 7] + 12 * (d / 7);
                sc.note(at + (tn.at - (b % 4) * 4) * beat, tn.len * beat * 0.9, midi, 0.17, timbre::lead, rng);
            }
        }

        if (drums) {
            for (int q = 0; q < 4; ++q) {
                const double t = at + q * beat;
                if (q % 2 == 0) sc.note(t, beat, 0, 0.7, timbre::kick, rng);
                else sc.note(t, beat, 0, 0.35, timbre::snare, rng);
                sc.note(t + beat / 2, beat / 2, 0, 0.12, timbre::hat, rng);
                sc.note(t, beat / 2, 0, 0.08, timbre::hat, rng);
            }
            if (s.drive > 0.8) sc.note(at + 2.5 * beat, beat, 0, 0.5, timbre::kick, rng);
        } else if (s.dark > 0.3) {
            // A slow heartbeat under the eerie pieces.
            sc.note(at, beat, 0, 0.45, timbre::tom, rng);
            sc.note(at + beat * 0.6, beat, 0, 0.3, timbre::tom, rng);
        }
    }
    std::vector<float> mix(j.samples + later.samples().size());
    for (int k = 0; k < sections; ++k) {
        const std::vector<float>& part = k == 0 && sections > 1 ? first.samples() : later.samples();
        const auto start = static_cast<std::size_t>(std::llround(k * section_len));
        for (std::size_t i = 0; i < part.size(); ++i) mix[start + i] += part[i];
    }
    fold_tail(mix, j.samples);
    out = std::move(mix);
}

}  // namespace sound::render
