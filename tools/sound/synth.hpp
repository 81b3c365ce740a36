#pragma once
// The building blocks of the generated sounds: a seedable noise source, oscillators, filters,
// envelopes and the loudness pass. Everything is plain arithmetic on float samples, so the same
// name and seed give the same samples on every run.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sound {

constexpr double pi = 3.14159265358979323846;
constexpr double two_pi = 2 * pi;

// splitmix64: tiny, fast and the same everywhere, which is all a noise source here needs.
class noise {
public:
    explicit noise(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }   // [0, 1)
    double white() { return uniform() * 2 - 1; }                                 // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    std::uint64_t state_;
};

// FNV-1a of a name, the seed each sound starts from.
std::uint64_t seed_of(std::string_view text);

// Sine of a phase in cycles, from a table: the long loops call it hundreds of millions of times.
struct sine_table {
    static constexpr int size = 4096;
    float v[size + 1];
    sine_table();
};
inline const sine_table sines;
inline double sine(double cycles) {
    const double f = (cycles - std::floor(cycles)) * sine_table::size;
    const int i = static_cast<int>(f) & (sine_table::size - 1);
    const double frac = f - static_cast<int>(f);
    return sines.v[i] + (sines.v[i + 1] - sines.v[i]) * frac;
}
// Band-limited enough for the low notes the pieces use: naive shapes, softened by the filters.
inline double saw(double cycles) { return 2 * (cycles - std::floor(cycles)) - 1; }
inline double square(double cycles) { return cycles - std::floor(cycles) < 0.5 ? 1.0 : -1.0; }
inline double triangle(double cycles) {
    const double f = cycles - std::floor(cycles);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

// One-pole low-pass; `high()` gives the matching high-pass of the last input.
struct one_pole {
    double a = 1, y = 0, x = 0;
    void tune(double hz, double rate) { a = 1 - std::exp(-two_pi * hz / rate); }
    double low(double in) {
        x = in;
        return y += a * (in - y);
    }
    double high(double in) { return in - low(in); }
};

// State-variable filter (trapezoidal form): stable at any tuning, so it can be swept freely.
struct svf {
    double a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;
    void tune(double hz, double q, double rate);
    void step(double in) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = in - k * v1 - v2;
    }
};

// A smooth random curve through `points` random values in [-1, 1], read at x in [0, 1).
// With `periodic` the last point joins the first, for loops.
class wander {
public:
    wander(noise& rng, int points, bool periodic);
    double at(double x) const;

private:
    std::vector<double> v_;
    bool periodic_;
};

// Envelopes over seconds.
inline double attack_decay(double t, double attack, double tau) {
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// Rises to 1 at `peak` (a fraction of the length) and falls back to 0 at 1.
inline double swell(double x, double peak) {
    if (x <= 0 || x >= 1) return 0;
    return x < peak ? std::sin(0.5 * pi * x / peak) : std::pow(std::cos(0.5 * pi * (x - peak) / (1 - peak)), 2);
}
inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }
inline double db(double decibels) { return std::pow(10.0, decibels / 20); }

struct loudness {
    double rms = 0, peak = 0;
};
loudness measure(const std::vector<float>& s);
// Scales to the target RMS; where that would push a peak over `peak_limit`, the peaks are
// rounded off below it.
void normalise(std::vector<float>& s, double target_rms, double peak_limit);
// Short linear ramps at both ends, so a one-shot neither starts nor stops with a click.
void fade_ends(std::vector<float>& s, int rate, double in_seconds, double out_seconds);
// Makes a loop of n samples from n + overlap: the overlap fades into the start (equal power),
// so the last sample leads into the first as the rendered stream did.
void crossfade_loop(std::vector<float>& s, std::size_t n);
// Adds the part past n onto the start: notes ringing over the loop's end continue at its start.
void fold_tail(std::vector<float>& s, std::size_t n);

}  // namespace sound
