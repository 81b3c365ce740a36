// The ambience loops: beds of wind, rain, water, fire, a room's tone or an uneasy drone, with
// events (drips, crickets, birds, thunder) scattered over them. Beds are rendered past the loop
// and crossfaded into its start; steady tones make whole cycles; events wrap round the end.
#include <algorithm>
#include <cmath>

#include "sound/render.hpp"
#include "sound/synth.hpp"

namespace sound::render {

namespace {

class loop_events {
public:
    loop_events(std::vector<float>& out, int rate) : out_(out), rate_(rate) {}

    void add(std::size_t at, std::size_t i, double v) { out_[(at + i) % out_.size()] += static_cast<float>(v); }

    // A sine gliding from f0 to f1 over `seconds`, shaped by a quick rise and a longer fall.
    void glide(std::size_t at, double f0, double f1, double seconds, double amp) {
        const auto len = static_cast<std::size_t>(seconds * rate_);
        double phase = 0;
        for (std::size_t i = 0; i < len; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(len);
            phase += f0 * std::pow(f1 / f0, x) / rate_;
            add(at, i, amp * sine(phase) * swell(x, 0.1));
        }
    }

    void drip(noise& rng, std::size_t at) {
        const double f = rng.range(900, 1700);
        const double amp = rng.range(0.3, 0.6);
        glide(at, f, f * 1.6, 0.05, amp);
        glide(at + static_cast<std::size_t>(0.13 * rate_), f, f * 1.6, 0.05, amp * 0.3);   // its echo
    }

    void cricket(noise& rng, std::size_t at) {
        const double f = rng.range(4200, 5200), amp = rng.range(0.05, 0.12);
        const int pulses = 3 + rng.below(3);
        for (int k = 0; k < pulses; ++k) glide(at + static_cast<std::size_t>(k * 0.035 * rate_), f, f * 0.98, 0.018, amp);
    }

    void bird(noise& rng, std::size_t at) {
        const int notes = 2 + rng.below(4);
        const double base = rng.range(2200, 3600), amp = rng.range(0.08, 0.2);
        std::size_t t = at;
        for (int k = 0; k < notes; ++k) {
            const double len = rng.range(0.04, 0.1);
            const double f = base * rng.range(0.85, 1.2);
            glide(t, f, f * rng.range(1.1, 1.5), len, amp);
            t += static_cast<std::size_t>((len + rng.range(0.02, 0.08)) * rate_);
        }
    }

    void bubble(noise& rng, std::size_t at) {
        const double f = rng.range(250, 700);
        glide(at, f, f * 2.2, rng.range(0.02, 0.06), rng.range(0.15, 0.35));
    }

    void thunder(noise& rng, std::size_t at, double seconds) {
        svf f;
        f.tune(160, 0.7, rate_);
        one_pole crack;
        crack.tune(1500, rate_);
        const auto len = static_cast<std::size_t>(seconds * rate_);
        const wander roll(rng, 16, false);
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / rate_;
            const double x = static_cast<double>(i) / static_cast<double>(len);
            const double w = rng.white();
            f.step(w);
            const double body = f.lp * 3 * attack_decay(t, 0.15, seconds * 0.3) * (1 + 0.6 * roll.at(x));
            add(at, i, body + crack.high(w) * 0.3 * attack_decay(t, 0.01, 0.15));
        }
    }

private:
    std::vector<float>& out_;
    int rate_;
};

}  // namespace

void ambience(const job& j, const recipe& r, std::vector<float>& out) {
    const layers& a = r.amb;
    noise rng(j.seed);
    const std::size_t n = j.samples;
    const double seconds = static_cast<double>(n) / j.rate;
    const std::size_t overlap = std::min(n / 4, static_cast<std::size_t>(j.rate));

    // The beds: noise through filters whose settings drift on curves that repeat with the loop.
    std::vector<float> bed(n + overlap);
    const wander gust(rng, 8, true), bright(rng, 6, true), ripple(rng, 90, true);
    svf wind, rain_hi, rain_lo, stream, fire_lo;
    one_pole crack;
    rain_hi.tune(5000, 0.6, j.rate);
    rain_lo.tune(700, 0.5, j.rate);
    fire_lo.tune(300, 0.7, j.rate);
    crack.tune(2000, j.rate);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const double x = std::fmod(static_cast<double>(i) / static_cast<double>(n), 1.0);
        double v = 0;
        if (a.wind > 0) {
            if (i % 64 == 0) wind.tune(a.wind_hz * (1 + 0.45 * bright.at(x)), 0.9, j.rate);
            wind.step(rng.white());
            v += a.wind * wind.lp * (0.65 + 0.35 * gust.at(x));
        }
        if (a.rain > 0) {
            const double w = rng.white();
            rain_hi.step(w);
            rain_lo.step(w);
            v += a.rain * (0.5 * rain_hi.bp + 0.6 * rain_lo.lp);
        }
        if (a.water > 0) {
            if (i % 64 == 0) stream.tune(1100 * (1 + 0.3 * ripple.at(x)), 1.5, j.rate);
            stream.step(rng.white());
            v += a.water * 0.5 * stream.bp * (0.7 + 0.3 * ripple.at(x));
        }
        if (a.fire > 0) {
            fire_lo.step(rng.white());
            const double impulse = rng.uniform() < 0.0015 ? rng.white() * 3 : 0;
            v += a.fire * (0.4 * fire_lo.lp + crack.high(impulse));
        }
        bed[i] = static_cast<float>(v);
    }
    crossfade_loop(bed, n);
    out = std::move(bed);

    // Steady tones in whole cycles of the loop.
    auto whole = [&](double hz) { return std::max(1.0, std::round(hz * seconds)) / seconds; };
    if (a.room > 0 || a.drone > 0) {
        const double room[] = {whole(a.room_hz), whole(a.room_hz * 1.5) + 1 / seconds, whole(a.room_hz * 2)};
        const double drone_root = whole(a.room_hz * 1.3);
        const double drone[] = {drone_root, drone_root + 2 / seconds, whole(drone_root * 1.06), whole(drone_root * 1.5)};
        const double swell_hz = whole(0.08);
        constexpr double f_phase[] = {0.0, 0.37, 0.61, 0.83};
        std::vector<float> saws(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / j.rate;
            double v = 0;
            for (double f : room) v += a.room * 0.12 * sine(f * t);
            out[i] += static_cast<float>(v);
            // Each saw starts at its own phase: in whole cycles all would wrap together at the
            // join, one step four saws high, a tick every time the loop comes round.
            double d = 0;
            for (std::size_t k = 0; k < std::size(drone); ++k) d += saw(f_phase[k] + drone[k] * t);
            saws[i] = static_cast<float>(a.drone * 0.1 * d * (0.7 + 0.3 * sine(swell_hz * t)));
        }
        // The saws are smoothed round the loop: the filter starts in the state the end leaves it.
        if (a.drone > 0) {
            one_pole soft;
            soft.tune(450, j.rate);
            for (std::size_t i = n - std::min(n, static_cast<std::size_t>(j.rate)); i < n; ++i) soft.low(saws[i]);
            for (std::size_t i = 0; i < n; ++i) out[i] += static_cast<float>(soft.low(saws[i]));
        }
    }

    loop_events ev(out, j.rate);
    auto scatter = [&](double per_second, auto&& one) {
        const int count = static_cast<int>(std::lround(per_second * seconds));
        for (int k = 0; k < count; ++k) one(static_cast<std::size_t>(rng.uniform() * static_cast<double>(n)));
    };
    scatter(a.drips, [&](std::size_t at) { ev.drip(rng, at); });
    scatter(a.crickets, [&](std::size_t at) { ev.cricket(rng, at); });
    scatter(a.birds, [&](std::size_t at) { ev.bird(rng, at); });
    scatter(a.water * 3, [&](std::size_t at) { ev.bubble(rng, at); });
    scatter(a.rain * 6, [&](std::size_t at) { ev.glide(at, rng.range(2500, 4000), 1800, 0.01, 0.1); });
    // Thunder: the count is per loop, spread evenly so two rolls do not pile up.
    const int rolls = static_cast<int>(a.thunder);
    for (int k = 0; k < rolls; ++k)
        ev.thunder(rng, static_cast<std::size_t>((k + rng.range(0, 0.3)) * static_cast<double>(n) / rolls),
                   std::min(seconds, 4.0));
}

}  // namespace sound::render
