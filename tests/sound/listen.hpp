#pragma once
// Measures that stand in for listening: how much of a sound a small speaker keeps, where its
// energy lies, whether a loop's join steps out of its own signal and whether a loop repeats a
// block of itself verbatim.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "sound/synth.hpp"

namespace listen {

using signal = std::vector<double>;

template <class T>
signal to_signal(const std::vector<T>& s, double scale = 1) {
    signal x(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) x[i] = s[i] * scale;
    return x;
}

inline double energy(const signal& x) {
    double e = 0;
    for (double v : x) e += v * v;
    return e;
}

// Two cascaded state-variable stages at Butterworth damping: a 24 dB-an-octave split.
inline signal split(const signal& x, double hz, int rate, bool high) {
    sound::svf a, b;
    a.tune(hz, 0.7071, rate);
    b.tune(hz, 0.7071, rate);
    signal y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        a.step(x[i]);
        b.step(high ? a.hp : a.lp);
        y[i] = high ? b.hp : b.lp;
    }
    return y;
}
inline signal high_pass(const signal& x, double hz, int rate) { return split(x, hz, rate, true); }
inline signal low_pass(const signal& x, double hz, int rate) { return split(x, hz, rate, false); }

inline double to_db(double ratio) { return 10 * std::log10(std::max(ratio, 1e-30)); }

// A small speaker, roughly: a 250 Hz high-pass of 12 dB an octave, a laptop's roll-off.
inline signal small_speaker(const signal& x, int rate) {
    sound::svf f;
    f.tune(250, 0.7071, rate);
    signal y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        f.step(x[i]);
        y[i] = f.hp;
    }
    return y;
}

// What the small speaker takes off a sound, in dB.
inline double small_speaker_loss_db(const signal& x, int rate) {
    return to_db(energy(x) / std::max(energy(small_speaker(x, rate)), 1e-30));
}

// The loudest 50 ms of what a small speaker plays: a blow is heard by its moment, not its mean.
inline double small_speaker_moment_db(const signal& x, int rate) {
    const signal y = small_speaker(x, rate);
    const std::size_t w = std::max<std::size_t>(1, static_cast<std::size_t>(rate * 0.05));
    double run = 0, best = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        run += y[i] * y[i];
        if (i >= w) run -= y[i - w] * y[i - w];
        best = std::max(best, run);
    }
    return to_db(best / static_cast<double>(w));
}

inline double share_below(const signal& x, double hz, int rate) { return energy(low_pass(x, hz, rate)) / energy(x); }
inline double share_above(const signal& x, double hz, int rate) { return energy(high_pass(x, hz, rate)) / energy(x); }

// How far the join of a loop (its last sample to its first) steps, against the loop's typical
// step: the RMS of its steps, or, where the join falls in a louder passage, the RMS of the steps
// just before and just after it, whichever side is the quieter (a loud start after a faded end
// is still a click).
inline double seam_against_typical(const signal& x, int rate) {
    if (x.size() < 3) return 0;
    auto rms_step = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - std::max<std::size_t>(from, 1))));
    };
    const std::size_t near = std::min(x.size() / 4, static_cast<std::size_t>(rate * 0.02));
    const double local = std::min(rms_step(0, near + 1), rms_step(x.size() - near, x.size()));
    const double typical = std::max(rms_step(0, x.size()), local);
    return std::fabs(x.front() - x.back()) / std::max(typical, 1e-12);
}

inline void fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = 2 * sound::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

struct repeat {
    double lag_seconds = 0;
    double share = 0;   // of the loop's windows that recur at that lag verbatim
};

// The lag at which most of a loop recurs: the loop is read round (it is a loop), its circular
// autocorrelation picks the strongest lags of at least `min_lag` seconds, and at each the loop's
// windows of `window` seconds that match their copy with a correlation of at least `verbatim`
// are counted. Read at a quarter of the rate: enough to tell one phrase from another.
inline repeat worst_repeat(const signal& in, int rate, double window = 2.0, double min_lag = 3.0,
                           double verbatim = 0.9) {
    constexpr int down = 4;
    signal x;
    const signal soft = low_pass(in, rate / (2.5 * down), rate);
    for (std::size_t i = 0; i + down <= soft.size(); i += down) x.push_back(soft[i]);
    const int r = rate / down;
    const std::size_t n = x.size();
    std::size_t size = 1;
    while (size < n) size <<= 1;
    // Padded to twice the length the spectrum gives the linear correlation at each lag; lags
    // L and n - L together make the circular one.
    while (size < 2 * n) size <<= 1;
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < n; ++i) a[i] = x[i];
    fft(a, false);
    for (auto& v : a) v = std::norm(v);
    fft(a, true);
    const auto lmin = static_cast<std::size_t>(min_lag * r);
    std::vector<std::pair<double, std::size_t>> peaks;
    for (std::size_t lag = lmin; lag + lmin <= n; ++lag) {
        const double c = a[lag].real() + (lag ? a[n - lag].real() : 0);
        const double prev = a[lag - 1].real() + a[n - lag + 1].real();
        const double next = a[lag + 1].real() + a[n - lag - 1].real();
        if (c >= prev && c >= next) peaks.push_back({c, lag});
    }
    std::sort(peaks.begin(), peaks.end(), [](auto& p, auto& q) { return p.first > q.first; });
    repeat worst;
    const auto w = static_cast<std::size_t>(window * r);
    for (std::size_t p = 0; p < std::min<std::size_t>(peaks.size(), 8); ++p) {
        const std::size_t lag = peaks[p].second;
        int windows = 0, same = 0;
        for (std::size_t s = 0; s + w <= n; s += w) {
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = s; i < s + w; ++i) {
                const double u = x[i], v = x[(i + lag) % n];
                xy += u * v;
                xx += u * u;
                yy += v * v;
            }
            ++windows;
            if (xy / std::sqrt(std::max(xx * yy, 1e-30)) >= verbatim) ++same;
        }
        const double share = windows ? static_cast<double>(same) / windows : 0;
        if (share > worst.share) worst = {static_cast<double>(lag) / r, share};
    }
    return worst;
}

}  // namespace listen
