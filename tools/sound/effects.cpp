// The one-shots: blows, metal, steps, voices, creatures, elements and the menus' blips.
#include <algorithm>
#include <cmath>

#include "sound/render.hpp"
#include "sound/synth.hpp"

namespace sound::render {

namespace {

// A variant of a numbered family sits a little higher or lower than its siblings.
double variant_scale(const job& j, double semitones_per_step = 1.5) {
    // Alternating up and down keeps neighbouring variants apart, and variant 0 stays at pitch.
    // Variant 3 at 1.5 semitones a step goes up 4.5 semitones, a ratio of about 1.30. Variant 6
    // comes back to variant 0's pitch.
    static constexpr int offsets[] = {0, 2, -1, 3, -2, 1};
    return std::pow(2.0, offsets[j.variant % 6] * semitones_per_step / 12);
}

// Equal steps of x multiply the value by equal ratios, as the ear hears pitch: 100 to 400 is at
// 200 halfway. Past x = 1 it holds `to`. Both ends must be nonzero and of one sign, because of the
// division and the power.
double sweep(double from, double to, double x) { return from * std::pow(to / from, std::clamp(x, 0.0, 1.0)); }

// A decaying sine whose pitch falls from f0 to f1 in `glide` seconds, added at `start`.
void add_thump(std::vector<float>& out, int rate, std::size_t start, double f0, double f1, double glide,
               double tau, double amp) {
    // The phase counts cycles and is summed sample by sample, because the pitch moves; multiplying
    // the current pitch by t would give the wrong frequency during the glide.
    double phase = 0;
    // The inner min stops the unsigned subtraction from wrapping when `start` lies past the end;
    // the length is then 0 and nothing is added.
    const std::size_t len = std::min(out.size() - std::min(out.size(), start), static_cast<std::size_t>(rate * tau * 6));
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Once t passes `glide` the clamp in sweep holds the pitch at f1, so the tail rings on at
        // a steady note.
        phase += sweep(f0, f1, t / glide) / rate;
        out[start + i] += static_cast<float>(amp * sine(phase) * attack_decay(t, 0.002, tau));
    }
}

// A short sine whose pitch rises: a bubble, a sparkle, a chirp.
void add_blip(std::vector<float>& out, int rate, std::size_t start, double f0, double f1, double seconds, double amp) {
    double phase = 0;
    // The blip is cut at the end of the buffer. Since x below runs over the cut length, a blip
    // that starts late is squeezed, glide and envelope together, rather than chopped. A length of
    // 0 never reaches the division.
    const std::size_t len = std::min(out.size() - std::min(out.size(), start), static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < len; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(len);
        phase += sweep(f0, f1, x) / rate;
        out[start + i] += static_cast<float>(amp * sine(phase) * swell(x, 0.15));
    }
}

// Bell-like partials of a struck metal bar, above `f0`.
constexpr double metal_ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34};

// Each higher partial is quieter and dies sooner. With `bright` 1 the level factor is 0.85 a step,
// so the third partial starts at about 0.72 of `amp` and decays with tau / 2.4. Above a `bright`
// of 1.3 the factor passes 1 and the upper partials would grow instead.
void add_metal(std::vector<float>& out, int rate, std::size_t start, double f0, double tau, double bright, double amp) {
    const std::size_t len = std::min(out.size() - std::min(out.size(), start), static_cast<std::size_t>(rate * tau * 5));
    for (std::size_t k = 0; k < std::size(metal_ratios); ++k) {
        const double f = f0 * metal_ratios[k];
        // Partials near half the sample rate would fold back as false tones. The ratios ascend, so
        // the first one too high ends the loop: at 48000 Hz the limit is 21600, and an f0 of 2000
        // keeps 17860 but drops 26680.
        if (f > rate * 0.45) break;
        const double a = amp * std::pow(0.35 + 0.5 * bright, static_cast<double>(k));
        const double tk = tau / (1 + 0.7 * static_cast<double>(k));
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / rate;
            out[start + i] += static_cast<float>(a * sine(f * t) * attack_decay(t, 0.001, tk));
        }
    }
}

// Filtered noise shaped by an envelope function of the position x in [0, 1].
template <class Env>
void add_noise(std::vector<float>& out, noise& rng, int rate, double hz, double q, Env env, bool band = true) {
    // The noise covers the whole buffer and is added to what is there. The envelope gets a
    // fraction of the buffer, not seconds, so callers that think in time convert with x * samples
    // / rate.
    svf f;
    f.tune(hz, q, rate);
    const double n = static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        f.step(rng.white());
        out[i] += static_cast<float>((band ? f.bp : f.lp) * env(static_cast<double>(i) / n));
    }
}

// Crackle: now and then a sharp impulse, its lows taken off so it snaps rather than thumps.
double crackle(noise& rng, one_pole& hp, double chance, double amp) {
    // The filter belongs to the caller and must be fed every sample, zeros included, so that it
    // can finish its response to the last impulse. The chance is per sample: 0.002 at 48000 Hz
    // gives about 96 snaps a second.
    return hp.high(rng.uniform() < chance ? rng.white() * amp : 0);
}

// Centre frequencies in Hz of the two resonances that colour a voice.
struct formant {
    double f1, f2;
};
// The order matters: speech picks by variant, creature by seed bits, crowd at random, and rattle
// takes the last entry by its index.
constexpr formant vowels[] = {{800, 1200}, {500, 1900}, {350, 2300}, {500, 900}, {380, 750}};

// A voiced sound: a buzzing source through two vowel formants, its pitch following `pitch(x)`.
template <class Pitch, class Env>
void add_voice(std::vector<float>& out, noise& rng, int rate, Pitch pitch, Env env, formant v, double breath,
               double growl) {
    // The two formant filters run side by side on the same source and are summed, the second at
    // 0.6, rather than one feeding the other.
    svf a, b;
    a.tune(v.f1, 5, rate);
    b.tune(v.f2, 7, rate);
    one_pole body;
    body.tune(900, rate);
    double phase = 0;
    const double n = static_cast<double>(out.size());
    const double growl_hz = rng.range(24, 38);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / rate;
        // The pitch wavers by 1.5 percent 5.5 times a second, so that a held note does not sound
        // mechanical.
        phase += pitch(x) * (1 + 0.015 * sine(5.5 * t)) / rate;
        double src = (1 - breath) * saw(phase) + breath * rng.white();
        // The growl scales the source between 1 and 1 - growl: at 0.4 the level swings between 1
        // and 0.6. It acts before the filters, so the formants shape the roughened sound too.
        src *= 1 - growl * 0.5 * (1 + sine(growl_hz * t));
        a.step(src);
        b.step(src);
        // The low-passed source goes in beside the formants to give the voice weight below them.
        out[i] += static_cast<float>((a.bp + 0.6 * b.bp + 0.3 * body.low(src)) * env(x));
    }
}


// The part of a blow a small speaker plays: a knock (the struck thing's own ring, two resonances
// between 300 Hz and 2 kHz) and a crack (a few milliseconds of bright noise). `grit` gates it
// in short bursts, for a crunch.
void add_knock(std::vector<float>& out, noise& rng, int rate, std::size_t start, double hz, double tau,
               double bright, double grit, double amp) {
    svf a, b, crack;
    a.tune(hz, 6, rate);
    b.tune(hz * 2.3, 5, rate);
    crack.tune(1800 + 2500 * bright, 0.8, rate);
    const std::size_t len = std::min(out.size() - std::min(out.size(), start), static_cast<std::size_t>(rate * tau * 6));
    // The gate may change 300 times a second, every 160 samples at 48000 Hz. The rate must be at
    // least 300, or the hop is 0 and the modulo below divides by zero.
    const auto hop = static_cast<std::size_t>(rate / 300);
    double gate = 1;
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double w = rng.white();
        // One noise value feeds all three filters, so ring and snap come from the same strike.
        a.step(w);
        b.step(w);
        crack.step(w);
        // A share of grit * 0.6 of the hops drops to a quarter of the level: with `grit` 0.5,
        // about three in ten. They are not silenced, so the knock still holds together.
        if (i % hop == 0) gate = rng.uniform() > grit * 0.6 ? 1 : 0.25;
        const double ring = (a.bp + 0.6 * b.bp) * attack_decay(t, 0.001, tau);
        // A brighter knock has a louder but shorter snap: its decay goes from 16 ms at `bright` 0
        // to 6 ms at 1.
        const double snap = crack.hp * (0.4 + 0.8 * bright) * attack_decay(t, 0.0005, 0.006 + 0.01 * (1 - bright));
        out[start + i] += static_cast<float>(amp * (ring + snap) * gate);
    }
}

// Pieces flying and landing: short grains of band-passed noise, thick at first and thinning
// out over `tau` seconds, each at its own pitch in [lo, hi].
void add_debris(std::vector<float>& out, noise& rng, int rate, int grains, double lo, double hi, double tau) {
    for (int k = 0; k < grains; ++k) {
        // The logarithm turns an even random number into an exponentially spread delay: 0.5 lands
        // at about 0.69 tau, and long waits are rare. Using 1 - uniform avoids the logarithm of 0.
        // The cap at 95 percent of the buffer keeps `start` inside it, which the unsigned
        // subtraction for `count` relies on.
        const double when = std::min(0.95 * static_cast<double>(out.size()) / rate, -std::log(1 - rng.uniform()) * tau);
        const auto start = static_cast<std::size_t>(when * rate);
        // Later pieces are also weaker, but fade at half the speed at which they thin out: one
        // landing at 2 tau keeps about 0.37 of its level.
        const double amp = rng.range(0.3, 1) * std::exp(-when / (2 * tau));
        // A new filter for each grain keeps one piece's ringing out of the next.
        svf f;
        f.tune(rng.range(lo, hi), 3, rate);
        const double len = rng.range(0.004, 0.025);
        const std::size_t count = std::min(out.size() - start, static_cast<std::size_t>(len * 4 * rate));
        for (std::size_t i = 0; i < count; ++i) {
            f.step(rng.white());
            out[start + i] += static_cast<float>(amp * f.bp * attack_decay(static_cast<double>(i) / rate, 0.0005, len));
        }
    }
}

// Lays `mid` over `low` so that `body` of the energy is the mid layer's: the balance a small
// speaker hears, set by the recipe, not left to how loud each layer happened to render.
void balance(std::vector<float>& low, const std::vector<float>& mid, double body) {
    // Energy is the sum of squares. `mid` must be at least as long as `low`, since both are read
    // by the index of `low`.
    double el = 0, em = 0;
    for (std::size_t i = 0; i < low.size(); ++i) {
        el += static_cast<double>(low[i]) * low[i];
        em += static_cast<double>(mid[i]) * mid[i];
    }
    // With a silent mid layer there is nothing to balance, so `low` is left at its own level, not
    // scaled.
    if (em <= 0) return;
    body = std::clamp(body, 0.0, 1.0);
    // The gains bring the low layer's energy to 1 - body and the mid layer's to `body`, however
    // loud each was. For el = 4, em = 1 and `body` 0.36 they are 0.4 and 0.6, giving energies 0.64
    // and 0.36. A silent low layer gets gain 0 instead of a division by zero.
    const double gl = el > 0 ? std::sqrt((1 - body) / el) : 0, gm = std::sqrt(body / em);
    for (std::size_t i = 0; i < low.size(); ++i) low[i] = static_cast<float>(low[i] * gl + mid[i] * gm);
}

}  // namespace

void whoosh(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    // The seed fixes every random draw, so the same job gives the same sound. Adding, dropping or
    // reordering draws changes everything drawn after them.
    noise rng(j.seed);
    const double v = variant_scale(j);
    svf f;
    double phase = 0;
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double hz = sweep(p.f0 * v, p.f1 * v, x);
        // Retuning every 16 samples follows the sweep closely without the cost of doing so each
        // time. Sample 0 qualifies, so the filter is tuned before its first step.
        if (i % 16 == 0) f.tune(hz, p.q, j.rate);
        f.step(rng.white());
        // The tone runs an octave below the centre of the noise band and follows the same sweep.
        phase += hz * 0.5 / j.rate;
        const double env = swell(x, p.peak_at);
        const double shimmer = p.tone * (sine(phase) + 0.5 * sine(phase * 2.01)) * 0.3;
        // This assigns rather than adds, so `out` must already hold j.samples values, and any
        // layer added with += has to come later.
        out[i] = static_cast<float>(((1 - p.tone * 0.5) * f.bp + shimmer) * env);
    }
}

// A blow landing: a thud falling from f0 to f1 for the weight, and a knock and crack for the
// contact, balanced by `body`.
void impact(const job& j, const recipe& r, std::vector<float>& out) {
    // The thud goes into `out` and the contact sounds into `mid`, because balance needs to measure
    // the two apart.
    const shape& p = r.fx;
    noise rng(j.seed);
    const double v = variant_scale(j, 1);
    add_thump(out, j.rate, 0, p.f0 * v, p.f1 * v, 0.06, p.decay, 1);
    std::vector<float> mid(j.samples);
    // The knock's pitch rises with brightness, 800 Hz at 0.5 before the variant shift, and it dies
    // in under half the thud's time.
    add_knock(mid, rng, j.rate, 0, (350 + 900 * p.bright) * v, p.decay * 0.45, p.bright, p.rough, 1);
    if (p.count > 0) add_debris(mid, rng, j.rate, p.count, 400, 3000, p.decay);
    balance(out, mid, p.body);
}

void clang(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    // The small random detune comes on top of the variant's step, and both rings below share it,
    // so they stay 6 percent apart.
    const double f0 = p.f0 * variant_scale(j, 0.7) * rng.range(0.98, 1.02);
    add_metal(out, j.rate, 0, f0, p.decay, p.bright, 1);
    // The second, quieter ring of the blade sliding off.
    add_metal(out, j.rate, static_cast<std::size_t>(j.rate * 0.012), f0 * 1.06, p.decay * 0.7, p.bright, 0.4);
    std::vector<float> click(j.samples);
    // x * samples is the sample index, so this is a decay of 4 ms whatever the sound's length: at
    // 48000 Hz it falls to about 0.37 after 192 samples.
    add_noise(click, rng, j.rate, 4000, 0.7, [&](double x) { return std::exp(-x * j.samples / (0.004 * j.rate)); });
    if (p.rough > 0) add_thump(out, j.rate, 0, 180, 90, 0.05, 0.05, p.rough);
    for (std::size_t i = 0; i < j.samples; ++i) out[i] += click[i];
}

void step(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    // Decay and noise pitch vary a little with the seed, so that footsteps in a row do not sound
    // stamped from one mould.
    const double tau = p.decay * rng.range(0.85, 1.15);
    add_noise(out, rng, j.rate, p.noise_hz * rng.range(0.9, 1.1), p.q,
              [&](double x) { return attack_decay(x * j.samples / j.rate, 0.002, tau); });
    if (p.tone > 0) add_thump(out, j.rate, 0, p.f0, p.f1, 0.02, tau * 1.3, p.tone);
    // Water: a few bubbles after the foot goes in.
    for (int b = 0; b < p.count; ++b) {
        // Bubbles start between 5 and 50 percent of the way through; one that would run past the
        // end is shortened by add_blip.
        const auto at = static_cast<std::size_t>(rng.range(0.05, 0.5) * static_cast<double>(j.samples));
        const double f = rng.range(500, 1100);
        add_blip(out, j.rate, at, f, f * 2, 0.03, 0.5);
    }
}

void speech(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const formant v = vowels[j.variant % std::size(vowels)];
    // Odd variants rise by 12 percent, as in a question, and even ones fall by 10. With five
    // vowels and two inflections the pairs repeat after ten variants.
    const double inflect = (j.variant % 2 ? 1.12 : 0.9);
    // Moving both formants together suggests a smaller or larger speaker without changing the
    // vowel: from 0.85 at `bright` 0 to 1.15 at 1.
    const double scale = 0.85 + 0.3 * p.bright;
    add_voice(out, rng, j.rate, [&](double x) { return sweep(p.f0, p.f0 * inflect, x); },
              [&](double x) { return swell(x, 0.2); }, {v.f1 * scale, v.f2 * scale}, 1 - p.tone, p.rough);
}

void creature(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double v = variant_scale(j, 2);
    // The vowel comes from the seed's bits above the lowest seven, so seeds that differ only in
    // those seven share a vowel.
    const formant base = vowels[(j.seed >> 7) % std::size(vowels)];
    // A wider range than speech uses, 0.55 to 1.45, to reach from bulky to tiny bodies.
    const double scale = 0.55 + 0.9 * p.bright;
    // The pitch rises to its peak with the envelope, then falls to f1.
    auto pitch = [&](double x) {
        const double lift = 1 + 0.25 * swell(x, p.peak_at);
        return sweep(p.f0 * v, p.f1 * v, x) * lift;
    };
    add_voice(out, rng, j.rate, pitch, [&](double x) { return swell(x, p.peak_at); },
              {base.f1 * scale, base.f2 * scale}, 1 - p.tone, p.rough);
}

void rattle(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double n = static_cast<double>(j.samples);
    // `at` is a fraction of the sound, so the gap of 20 to 60 ms is converted by rate / n: 40 ms
    // in a half-second sound is a step of 0.08. Stopping at 0.9 leaves room for the last click to
    // ring.
    for (double at = 0; at < 0.9; at += rng.range(0.02, 0.06) * j.rate / n) {
        const auto start = static_cast<std::size_t>(at * n);
        const double amp = swell(at, p.peak_at) * rng.range(0.5, 1);
        add_metal(out, j.rate, start, rng.range(p.lo_hz, p.hi_hz), 0.015, p.bright, amp * 0.5);
    }
    // The voice is rendered apart so that `tone` scales it alone, leaving the clicks already in
    // `out` untouched.
    std::vector<float> hollow(j.samples);
    add_voice(hollow, rng, j.rate, [&](double x) { return sweep(160, 110, x); }, [&](double x) { return swell(x, 0.3); },
              vowels[4], 0.6, 0.4);
    for (std::size_t i = 0; i < j.samples; ++i) out[i] += static_cast<float>(hollow[i] * p.tone);
}

// A crowd the game loops: voices rise and fall all round the loop, wrapping past its end, over
// a murmur crossfaded into its start.
void crowd(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double n = static_cast<double>(j.samples);
    // The extra quarter is the material that crossfade_loop blends into the start; without it
    // there would be nothing past the loop point to fade from.
    std::vector<float> murmur(j.samples + j.samples / 4);
    add_noise(murmur, rng, j.rate, 1200, 0.6, [](double) { return 0.4; });
    crossfade_loop(murmur, j.samples);
    out = std::move(murmur);
    for (int k = 0; k < p.count; ++k) {
        const double f = rng.range(p.lo_hz, p.hi_hz);
        const formant v = vowels[rng.below(static_cast<int>(std::size(vowels)))];
        // A voice lasts at most 0.6 of the loop, so wrapping round never makes it overlap itself.
        std::vector<float> one(static_cast<std::size_t>(rng.range(0.25, 0.6) * n));
        add_voice(one, rng, j.rate, [&](double x) { return f * (1 + 0.2 * swell(x, 0.3)); },
                  [&](double x) { return swell(x, 0.25); }, v, 0.3, 0.1);
        const auto at = static_cast<std::size_t>(rng.uniform() * n);
        // The index wraps at the loop length: in a loop of 1000 samples, a voice starting at 900
        // puts its sample 150 at position 50.
        for (std::size_t i = 0; i < one.size(); ++i) out[(at + i) % j.samples] += one[i];
    }
}

// A blast: a low roar and thud, and over them a crack, the roar's upper half and the debris,
// balanced by `body`; `count` pieces of glass or metal ring as they land.
void boom(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double v = variant_scale(j, 1);
    svf f, upper;
    upper.tune(700 * v, 0.8, j.rate);
    std::vector<float> mid(j.samples);
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / j.rate;
        // The cutoff falls geometrically to 70 Hz, so the blast darkens as it fades: with `bright`
        // 0.4 it goes from 1700 through about 345 at the middle.
        if (i % 32 == 0) f.tune(sweep(300 + 3500 * p.bright, 70, x), 0.7, j.rate);
        // Both filters hear the same noise, so the roar and its upper half move as one sound
        // though they are kept in separate layers.
        const double w = rng.white();
        f.step(w);
        upper.step(w);
        out[i] = static_cast<float>(f.lp * attack_decay(t, 0.004, p.decay));
        mid[i] = static_cast<float>(upper.bp * attack_decay(t, 0.003, p.decay * 0.6));
    }
    // Added after the loop, which assigns to `out`, and into the low layer, so that balance counts
    // it as weight.
    add_thump(out, j.rate, 0, p.f0 * v, p.f1 * v, 0.15, p.decay * 0.8, 1.2);
    add_knock(mid, rng, j.rate, 0, 500 * v, 0.03, p.bright, 0, 1.5);
    // Between 20 and 80 grains for a `rough` from 0 to 1.
    add_debris(mid, rng, j.rate, 20 + static_cast<int>(60 * p.rough), 400, 3500, p.decay * 1.2);
    for (int k = 0; k < p.count; ++k) {
        const auto at = static_cast<std::size_t>(rng.range(0.0, 0.6) * n);
        add_metal(mid, j.rate, at, rng.range(1500, 4000), 0.05, 0.8, rng.range(0.1, 0.3));
    }
    balance(out, mid, p.body);
}

void fire(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    // One curve drives both the roar's cutoff and its level, so the fire gets brighter as it gets
    // louder.
    const wander flicker(rng, 12, false);
    svf roar;
    one_pole crack;
    crack.tune(1800, j.rate);
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        if (i % 32 == 0) roar.tune(p.noise_hz * (1 + 0.4 * flicker.at(x)), 0.8, j.rate);
        roar.step(rng.white());
        // Called on every sample to keep the high-pass filter running between snaps.
        const double snap = crackle(rng, crack, p.rough * 0.004, 1.2);
        out[i] = static_cast<float>((roar.lp * (0.8 + 0.3 * flicker.at(x)) + snap) * swell(x, p.peak_at));
    }
}

// Electricity gathering: a buzz hopping between pitches in [lo, hi], swelling to `peak_at`.
void zap(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    one_pole hp;
    hp.tune(900, j.rate);
    double phase = 0, hz = p.lo_hz;
    bool on = true;
    // Each pitch lasts 12 ms, 576 samples at 48000 Hz. The first hop falls on sample 0, so the
    // starting values of `hz` and `on` are replaced before use.
    const auto hop = static_cast<std::size_t>(j.rate * 0.012);
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        if (i % hop == 0) {
            hz = rng.range(p.lo_hz, p.hi_hz);
            // At `rough` 1 about one hop in four drops out, to 0.15 of the level rather than to
            // silence.
            on = rng.uniform() > 0.25 * p.rough;
        }
        // The phase carries on across hops, so a new pitch changes the slope of the wave without
        // restarting it.
        phase += hz / j.rate;
        const double buzz = p.tone * saw(phase) + (1 - p.tone) * rng.white();
        out[i] = static_cast<float>(hp.high(buzz) * swell(x, p.peak_at) * (on ? 1 : 0.15));
    }
}

void chime(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double n = static_cast<double>(j.samples);
    const int count = std::max(1, p.count);
    for (int k = 0; k < count; ++k) {
        // Notes are spread evenly from the start to `peak_at`: four notes and 0.6 give 0, 0.2, 0.4
        // and 0.6. A single note is handled apart because the divisor would be 0.
        const double at = count == 1 ? 0 : p.peak_at * k / (count - 1);
        const double f = sweep(p.f0, p.f1, count == 1 ? 0 : static_cast<double>(k) / (count - 1)) * rng.range(0.99, 1.01);
        const auto start = static_cast<std::size_t>(at * n);
        // Each note rings to the end of the buffer, over those after it. `peak_at` must not exceed
        // 1, or `start` passes the end and this unsigned subtraction wraps.
        const std::size_t len = j.samples - start;
        for (std::size_t i = 0; i < len; ++i) {
            const double t = static_cast<double>(i) / j.rate;
            // The overtones sit slightly off 2 and 4 times the note, which makes them drift
            // against it like a bell's.
            const double s = sine(f * t) + 0.35 * p.bright * sine(f * 2.01 * t) + 0.15 * sine(f * 3.98 * t);
            out[start + i] += static_cast<float>(s * attack_decay(t, 0.002, p.decay));
        }
    }
    if (p.rough > 0)
        add_noise(out, rng, j.rate, 6000, 0.8, [&](double x) { return p.rough * std::exp(-x * n / (0.03 * j.rate)); });
}

void splash(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    svf f;
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        // The noise band slides from f0 to f1; the bubbles are added after this loop because it
        // overwrites `out`.
        if (i % 32 == 0) f.tune(sweep(p.f0, p.f1, x), p.q, j.rate);
        f.step(rng.white());
        out[i] = static_cast<float>(f.bp * swell(x, p.peak_at));
    }
    for (int b = 0; b < p.count; ++b) {
        const auto at = static_cast<std::size_t>(rng.range(0.1, 0.8) * n);
        const double hz = rng.range(400, 1400);
        add_blip(out, j.rate, at, hz, hz * 1.8, rng.range(0.015, 0.04), rng.range(0.2, 0.6));
    }
}

// Stone moving: low noise and a falling tone, and over them the grinding and knocking of rock,
// balanced by `body`.
void rumble(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const wander grind(rng, 24, false);
    svf f, scrape;
    f.tune(p.noise_hz, 0.9, j.rate);
    scrape.tune(650, 1.2, j.rate);
    std::vector<float> mid(j.samples);
    const double n = static_cast<double>(j.samples);
    double phase = 0;
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double w = rng.white();
        f.step(w);
        scrape.step(w);
        phase += sweep(p.f0, p.f1, x) / j.rate;
        // `g` roughens the low noise and the scrape together; the falling tone is left smooth.
        const double g = 1 + p.rough * grind.at(x);
        const double env = swell(x, p.peak_at);
        out[i] = static_cast<float>((f.lp * g + p.tone * sine(phase)) * env);
        // Where `g` dips below 0 the scrape goes quiet instead of returning upside down.
        mid[i] = static_cast<float>(scrape.bp * std::max(0.0, g) * env);
    }
    const int knocks = std::max(p.count, 3);
    for (int k = 0; k < knocks; ++k) {
        // Knocks gather round the peak, reaching further after it than before: with `peak_at` 0.2
        // they fall between 0.05 and 0.7.
        const double at = std::clamp(p.peak_at + rng.range(-0.15, 0.5), 0.0, 0.9);
        // The added 0.5 keeps knocks audible even where the envelope is near 0.
        add_knock(mid, rng, j.rate, static_cast<std::size_t>(at * n), rng.range(300, 900), rng.range(0.015, 0.04),
                  0.4, p.rough * 0.5, rng.range(1.5, 3) * swell(at, p.peak_at) + 0.5);
    }
    balance(out, mid, p.body);
}

// Lightning: a crack of a few return strokes in the first tenth of a second, each a snap of
// bright noise, then thunder rolling low, its upper half kept for a small speaker.
void lightning(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    const double n = static_cast<double>(j.samples);
    std::vector<float> crack(j.samples);
    const int strokes = 2 + rng.below(3);
    for (int k = 0; k < strokes; ++k) {
        // The first stroke is at the very start and at full level; the others follow 10 to 90 ms
        // later, weaker, and may overlap, since each is added.
        const auto at = static_cast<std::size_t>((k == 0 ? 0 : rng.range(0.01, 0.09)) * j.rate);
        svf snap;
        snap.tune(rng.range(2500, 5000), 0.9, j.rate);
        const double amp = k == 0 ? 1 : rng.range(0.4, 0.8);
        // The bound also covers a stroke that starts past the end of a very short sound: the loop
        // then does not run.
        for (std::size_t i = at; i < std::min(j.samples, at + static_cast<std::size_t>(0.04 * j.rate)); ++i) {
            const double t = static_cast<double>(i - at) / j.rate;
            const double w = rng.white();
            snap.step(w);
            // Raw noise with a decay of 0.8 ms gives the edge that the filter alone would blunt.
            crack[i] += static_cast<float>(amp * (snap.bp + 0.5 * w * std::exp(-t / 0.0008)) * attack_decay(t, 0.0003, 0.006));
        }
    }
    add_knock(crack, rng, j.rate, 0, 1400, 0.02, 1, 0.3, 0.6);
    const wander roll(rng, 10, false);
    svf low, upper;
    low.tune(140, 0.8, j.rate);
    upper.tune(380, 1.0, j.rate);
    std::vector<float> thunder(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / j.rate;
        const double w = rng.white();
        low.step(w);
        upper.step(w);
        // The thunder begins 40 ms behind the crack. Until then attack_decay is handed a negative
        // time, so it has to accept one.
        const double env = attack_decay(t - 0.04, 0.06, p.decay) * (1 + 0.5 * roll.at(x));
        thunder[i] = static_cast<float>((low.lp + 0.8 * upper.bp) * env);
    }
    add_thump(thunder, j.rate, static_cast<std::size_t>(0.05 * j.rate), 110, 45, 0.2, p.decay * 0.8, 0.4);
    // The crack is the mid layer here, so `body` sets its share against the thunder.
    balance(thunder, crack, p.body);
    out = std::move(thunder);
}

void charge(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    svf f, air;
    air.tune(3000, 0.7, j.rate);
    double phase = 0, trem = 0;
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double hz = sweep(p.f0, p.f1, x);
        // The cutoff follows the pitch as a multiple of it, from 2 up to 2 + 4 * bright at the
        // end, so the tone opens up as it climbs.
        if (i % 32 == 0) f.tune(hz * (2 + 4 * p.bright * x), 1.5, j.rate);
        phase += hz / j.rate;
        // The tremolo quickens from 4 to 22 Hz; its phase is summed because its rate changes.
        trem += (4 + 18 * x) / j.rate;
        f.step(saw(phase) * 0.6 + sine(phase * 0.5));
        air.step(rng.white());
        const double s = p.tone * f.lp * (0.75 + 0.25 * sine(trem)) + (1 - p.tone) * air.bp;
        out[i] = static_cast<float>(s * swell(x, p.peak_at));
    }
}

void hum(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    // Every partial and the tremolo make whole cycles over the length, so the loop is seamless.
    const double seconds = static_cast<double>(j.samples) / j.rate;
    // Rounds to the nearest whole number of cycles, and at least one: over 2 seconds 55.3 Hz is
    // 110.6 cycles, so it becomes 111, or 55.5 Hz.
    auto whole = [&](double hz) { return std::max(1.0, std::round(hz * seconds)) / seconds; };
    // The third partial gets one cycle more than rounding gives. It still joins, and it drifts
    // against the fundamental: an f0 of 55 over 2 seconds puts it at 110.5 Hz.
    const double parts[][2] = {{whole(p.f0), 1.0}, {whole(p.f0 * 1.5), 0.4 * p.bright},
                               {whole(p.f0 * 2) + 1 / seconds, 0.5}, {whole(p.f0 * 3), 0.2 * p.bright}};
    const double trem = whole(p.wobble_hz);
    // Partials at their own phases: all rising through zero together at the join would make its
    // step the steepest of the loop.
    constexpr double phases[] = {0.0, 0.3, 0.55, 0.8};
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double t = static_cast<double>(i) / j.rate;
        double s = 0;
        for (std::size_t k = 0; k < std::size(parts); ++k) s += parts[k][1] * sine(phases[k] + parts[k][0] * t);
        // The level moves between 1 and 1 - rough. The quarter-cycle offset starts the tremolo at
        // its peak, so the loop joins at full level, where it changes slowest.
        out[i] = static_cast<float>(s * (1 - p.rough * 0.5 * (1 - sine(trem * t + 0.25))));
    }
}

void spell(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    svf band;
    double phase = 0;
    const double n = static_cast<double>(j.samples);
    const double v = variant_scale(j);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / j.rate;
        // The wobble bends the pitch by 4 percent either way, and the noise band follows it an
        // octave higher.
        const double hz = sweep(p.f0 * v, p.f1 * v, x) * (1 + 0.04 * sine(p.wobble_hz * t));
        if (i % 32 == 0) band.tune(hz * 2, 2, j.rate);
        phase += hz / j.rate;
        band.step(rng.white());
        // `rough` fades from a sine to a square wave, halved because a square is much louder at
        // the same height.
        const double body = (1 - p.rough) * sine(phase) + p.rough * square(phase) * 0.5;
        out[i] = static_cast<float>((p.tone * body + (1 - p.tone) * band.bp * 2) * swell(x, p.peak_at));
    }
}

void blips(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    const int count = std::max(1, p.count);
    // Rounded down: 1000 samples and 3 blips give starts at 0, 333 and 666.
    const std::size_t each = j.samples / static_cast<std::size_t>(count);
    for (int k = 0; k < count; ++k) {
        const double hz = sweep(p.f0, p.f1, count == 1 ? 0 : static_cast<double>(k) / (count - 1));
        const std::size_t start = each * static_cast<std::size_t>(k);
        // Runs to the end of the sound, not to the next blip, so a long decay overlaps what
        // follows instead of being cut.
        for (std::size_t i = 0; start + i < j.samples; ++i) {
            const double t = static_cast<double>(i) / j.rate;
            const double c = hz * t;
            const double s = (1 - p.bright) * sine(c) + p.bright * 0.4 * square(c);
            out[start + i] += static_cast<float>(s * attack_decay(t, 0.003, p.decay));
        }
    }
}

void chord(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    const double root = p.f0;
    // Semitones above the root: a major or minor third, the fifth and the octave.
    const double steps[] = {0, p.major ? 4.0 : 3.0, 7, 12};
    one_pole soft;
    soft.tune(400 + 3000 * p.bright, j.rate);
    const double n = static_cast<double>(j.samples);
    for (std::size_t i = 0; i < j.samples; ++i) {
        const double x = static_cast<double>(i) / n;
        const double t = static_cast<double>(i) / j.rate;
        double s = 0;
        for (double st : steps) {
            const double hz = root * std::pow(2.0, st / 12);
            // Each note is two saws 0.4 percent apart, which beat slowly and thicken the chord: at
            // 220 Hz, a little under once a second.
            s += saw(hz * t) + saw(hz * 1.004 * t);
        }
        out[i] = static_cast<float>(soft.low(s) * swell(x, p.peak_at));
    }
}

void rustle(const job& j, const recipe& r, std::vector<float>& out) {
    const shape& p = r.fx;
    noise rng(j.seed);
    svf f;
    f.tune(p.noise_hz, p.q, j.rate);
    const double n = static_cast<double>(j.samples);
    // Paper: a handful of quick scrapes, the loudest in the middle.
    std::vector<double> gate(j.samples, 0.0);
    for (int k = 0; k < 7; ++k) {
        const double at = rng.range(0.0, 0.8), len = rng.range(0.04, 0.15);
        // Where scrapes overlap the louder one wins, so they do not pile up. The random factor is
        // drawn for each sample, which roughens the envelope itself.
        for (std::size_t i = static_cast<std::size_t>(at * n); i < std::min(j.samples, static_cast<std::size_t>((at + len) * n)); ++i)
            gate[i] = std::max(gate[i], swell((static_cast<double>(i) / n - at) / len, 0.3) * rng.range(0.6, 1));
    }
    for (std::size_t i = 0; i < j.samples; ++i) {
        f.step(rng.white());
        out[i] = static_cast<float>(f.bp * gate[i]);
    }
}

void plunge(const job& j, const recipe& r, std::vector<float>& out) {
    // The fall is a whoosh with its own shorter job, so its whole sweep and envelope fit into the
    // first 60 percent.
    job fall = j;
    fall.samples = j.samples * 6 / 10;
    std::vector<float> part(fall.samples);
    whoosh(fall, r, part);
    // The landing: a thud and the blade's knock into the ground, loud enough to stand out of the fall.
    const std::size_t hit = fall.samples * 9 / 10;
    std::vector<float> low(j.samples), mid(j.samples);
    add_thump(low, j.rate, hit, 120, 45, 0.08, 0.12, 1.5);
    // whoosh has already used the plain seed, so a changed one keeps the landing from repeating
    // the same noise.
    noise rng(j.seed ^ 1);
    add_knock(mid, rng, j.rate, hit, 700, 0.05, 0.6, 0.3, 1);
    // From here `low` holds the whole landing, thud and knock together.
    balance(low, mid, 0.65);
    double fall_e = 0, hit_e = 0;
    for (float s : part) fall_e += static_cast<double>(s) * s;
    for (float s : low) hit_e += static_cast<double>(s) * s;
    // The gain gives the landing 1.5 times the energy of the fall: with a fall of 6 and a landing
    // of 1 it is 3, and 3 squared is 9. A silent landing gets 0 instead of a division by zero.
    const double g = hit_e > 0 ? std::sqrt(1.5 * fall_e / hit_e) : 0;
    for (std::size_t i = 0; i < j.samples; ++i) out[i] = static_cast<float>((i < part.size() ? part[i] : 0) + g * low[i]);
}

}  // namespace sound::render
