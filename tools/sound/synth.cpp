/*
 * Does the arithmetic behind the generated sounds: seeds, filter coefficients, random curves, and
 * passes that finish a whole buffer in place. The two loop helpers expect a buffer rendered longer
 * than the loop and cut it to n samples, so they need the extra tail still attached when they run.
 */
#include "sound/synth.hpp"

#include <algorithm>

namespace sound {

// Bytes are read as unsigned, so a name with bytes above 127 gives the same seed whether or not
// `char` is signed.
std::uint64_t seed_of(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The extra last entry lets `sine` read v[i + 1] when i is 4095.
sine_table::sine_table() {
    for (int i = 0; i <= size; ++i) v[i] = static_cast<float>(std::sin(two_pi * i / size));
}

void svf::tune(double hz, double q, double rate) {
    // The tangent below grows without bound at half the rate, so the cut-off stops short of it: at
    // 44100 the top is 19845 Hz.
    hz = std::clamp(hz, 10.0, rate * 0.45);
    const double g = std::tan(pi * hz / rate);
    k = 1 / std::max(q, 0.05);
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

wander::wander(noise& rng, int points, bool periodic) : periodic_(periodic) {
    v_.resize(static_cast<std::size_t>(std::max(points, 2)));
    for (double& v : v_) v = rng.white();
}

double wander::at(double x) const {
    const int n = static_cast<int>(v_.size());
    // A periodic curve has one more span, from the last point back to the first. With 4 points, x
    // = 0.5 lands on point 2 if periodic, else halfway between points 1 and 2.
    const int spans = periodic_ ? n : n - 1;
    x = std::clamp(x, 0.0, 1.0) * spans;
    int i = std::min(static_cast<int>(x), spans - 1);
    const double f = x - i;
    const double a = v_[i], b = v_[(i + 1) % n];
    const double s = f * f * (3 - 2 * f);   // smoothstep: no corners to hear
    return a + (b - a) * s;
}

loudness measure(const std::vector<float>& s) {
    loudness l;
    double sum = 0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
        l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    return l;
}

void normalise(std::vector<float>& s, double target_rms, double peak_limit) {
    const loudness l = measure(s);
    // Silence and an empty buffer stay as they are, which also avoids dividing by zero.
    if (l.rms <= 0 || l.peak <= 0) return;
    const double g = target_rms / l.rms;
    if (l.peak * g <= peak_limit) {
        for (float& v : s) v = static_cast<float>(v * g);
        return;
    }
    // Scaled to its loudness it would pass the limit: the peaks are rounded off instead, so a
    // crackling or snapping sound is not left quieter than its kind.
    for (float& v : s) v = static_cast<float>(peak_limit * std::tanh(v * g / peak_limit));
}

void fade_ends(std::vector<float>& s, int rate, double in_seconds, double out_seconds) {
    const std::size_t in = std::min(s.size(), static_cast<std::size_t>(in_seconds * rate));
    const std::size_t out = std::min(s.size(), static_cast<std::size_t>(out_seconds * rate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void crossfade_loop(std::vector<float>& s, std::size_t n) {
    // The inner minimum keeps the unsigned subtraction from wrapping when the buffer is shorter
    // than n; the overlap is then 0 and the resize pads with silence.
    const std::size_t overlap = std::min(s.size() - std::min(s.size(), n), n);
    for (std::size_t i = 0; i < overlap; ++i) {
        const double w = 0.5 * pi * (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        s[i] = static_cast<float>(s[i] * std::sin(w) + s[n + i] * std::cos(w));
    }
    s.resize(n);
}

void fold_tail(std::vector<float>& s, std::size_t n) {
    // The remainder wraps a tail longer than the loop: with n = 1000, sample 2300 is added to
    // sample 300.
    for (std::size_t i = n; i < s.size(); ++i) s[(i - n) % n] += s[i];
    s.resize(n);
}

}  // namespace sound
