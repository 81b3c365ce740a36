#include "engine/random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {

// xoshiro256** seeded through splitmix64: fixed arithmetic, so a seed gives the same
// sequence with every compiler and standard library (std:: distributions do not).
constexpr std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct generator {
    std::uint64_t seed = 0;
    std::uint64_t s[4] = {};

    constexpr explicit generator(std::uint64_t seed_value) { reseed(seed_value); }

    constexpr void reseed(std::uint64_t seed_value) {
        seed = seed_value;
        std::uint64_t x = seed_value;
        for (auto& word : s) word = splitmix64(x);
    }

    constexpr std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

constinit generator rng{0};

// Uniform in [0, 1) with 53 random bits.
double unit() { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; }

// Uniform in [0, range) without modulo bias: draws below 2^64 mod range are redrawn.
std::uint64_t below(std::uint64_t range) {
    const std::uint64_t threshold = (0 - range) % range;
    for (;;) {
        const std::uint64_t x = rng.next();
        if (x >= threshold) return x % range;
    }
}

double in_half_open(double lo, double hi) {
    if (!(lo < hi)) return lo;
    const double r = lo + unit() * (hi - lo);
    // Rounding in the sum can land on `hi` itself, which the range excludes.
    return r < hi ? r : std::nextafter(hi, lo);
}

}  // namespace

void random_set_seed(std::uint64_t seed) { rng.reseed(seed); }

std::uint64_t random_get_seed() { return rng.seed; }

namespace {
bool g_replayable = false;
std::uint64_t g_reseed_chain = 0;
}  // namespace

void random_set_replayable(bool on) {
    g_replayable = on;
    g_reseed_chain = rng.seed;
}

void randomize() {
    if (g_replayable) {
        // A fixed seed was asked for: reseeds follow from it, so a run replays exactly.
        random_set_seed(splitmix64(g_reseed_chain));
        return;
    }
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::uint64_t entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::uint64_t mix = entropy ^ now;
    random_set_seed(splitmix64(mix));
}

double random(double n) {
    if (!std::isfinite(n) || n == 0) return 0;
    return n > 0 ? in_half_open(0, n) : -in_half_open(0, -n);
}

double random_range(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return std::isfinite(a) ? a : 0;
    return in_half_open(std::min(a, b), std::max(a, b));
}

int irandom(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(below(static_cast<std::uint64_t>(n) + 1));
}

int irandom_range(int a, int b) {
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    return static_cast<int>(lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1)));
}

std::uint64_t random_next_u64() { return rng.next(); }

}  // namespace engine
