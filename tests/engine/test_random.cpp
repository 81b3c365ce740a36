/*
 * Checks the engine's random numbers, which come from one global generator that random_set_seed
 * restarts. Tests seed it before drawing, so their ranges and counts repeat from run to run. They
 * cover the replay of a seed, the bounds of the integer and real calls, choose, and randomize. The
 * last normally takes a new seed, but in replayable mode derives it from the current one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/random.hpp"

namespace {

// Seeds first, so the result depends on nothing drawn earlier and two calls can be compared
// directly.
std::vector<std::uint64_t> draws(std::uint64_t seed, int n) {
    engine::random_set_seed(seed);
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::random_next_u64());
    return out;
}

TEST(random, a_seed_replays_the_same_sequence) {
    EXPECT_EQ(draws(42, 100), draws(42, 100));
    EXPECT_NE(draws(42, 4), draws(43, 4));
    engine::random_set_seed(7);
    EXPECT_EQ(engine::random_get_seed(), 7u);
    const int a = engine::irandom(1000);
    const double b = engine::random(1);
    // Both kinds of draw use the same sequence, so after reseeding they must be made in the same
    // order to give the same values.
    engine::random_set_seed(7);
    EXPECT_EQ(engine::irandom(1000), a);
    EXPECT_EQ(engine::random(1), b);
}

// A change to the generator or to how it takes its seed fails here, though the replay test above
// would still pass.
TEST(random, sequence_is_fixed_across_builds) {
    // Replays recorded elsewhere depend on these exact numbers.
    EXPECT_EQ(draws(0, 3), (std::vector<std::uint64_t>{0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}));
}

struct int_range {
    int a, b;       // as passed
    int lo, hi;     // expected inclusive bounds
    bool irandom;   // irandom(a) rather than irandom_range(a, b)
};

TEST(random, integer_ranges_are_inclusive) {
    // A negative limit for irandom gives 0, and reversed bounds are swapped: (7, 3) draws from 3
    // to 7.
    const int_range cases[] = {
        {0, 0, 0, 0, true},   {-5, 0, 0, 0, true},  {1, 0, 0, 1, true},   {6, 0, 0, 6, true},
        {3, 7, 3, 7, false},  {7, 3, 3, 7, false},  {-2, 2, -2, 2, false}, {5, 5, 5, 5, false},
        {-9, -6, -9, -6, false},
    };
    engine::random_set_seed(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.irandom ? "irandom(" : "irandom_range(") << c.a << ", " << c.b << ")");
        std::set<int> seen;
        // The widest range has seven values, so 2000 draws leave practically no chance of one not
        // turning up.
        for (int i = 0; i < 2000; ++i) {
            const int v = c.irandom ? engine::irandom(c.a) : engine::irandom_range(c.a, c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "every value is reached";
    }
    for (int i = 0; i < 100; ++i) {
        const int v = engine::irandom_range(INT_MIN, INT_MAX);
        (void)v;   // the full span must not overflow
        // Counting 0 as well, the range has 2^31 values, one more than an int can hold; an
        // overflow would show as a negative result.
        const int w = engine::irandom(INT_MAX);
        ASSERT_GE(w, 0);
    }
}

TEST(random, real_ranges_are_half_open) {
    struct real_range {
        double a, b, lo, hi;
    };
    // The last case is a range so tiny that careless rounding could return the upper bound, which
    // must never come out.
    const real_range cases[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-3, 3, -3, 3}, {1e-300, 2e-300, 1e-300, 2e-300}};
    engine::random_set_seed(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "random_range(" << c.a << ", " << c.b << ")");
        for (int i = 0; i < 1000; ++i) {
            const double v = engine::random_range(c.a, c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
        }
    }
    // An empty range returns its bound, since no value could satisfy the half-open rule.
    EXPECT_EQ(engine::random_range(4, 4), 4);
    // Both start at the wrong end, so the first draw replaces them. A thousand draws should come
    // within one percent of either end.
    double lo = 1, hi = 0;
    for (int i = 0; i < 1000; ++i) {
        const double v = engine::random(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        lo = std::min(lo, v / 10);
        hi = std::max(hi, v / 10);
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    EXPECT_EQ(engine::random(0), 0);
}

TEST(random, choose_picks_every_value) {
    engine::random_set_seed(3);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) seen.insert(engine::choose({'a', 'b', 'c'}));
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
}

TEST(random, randomize_changes_the_seed) {
    engine::random_set_seed(0);
    engine::randomize();
    const auto first = engine::random_get_seed();
    // Two calls in quick succession must still give different seeds, so a coarse clock alone would
    // not do.
    engine::randomize();
    EXPECT_NE(engine::random_get_seed(), first);
}

}  // namespace

namespace {

TEST(random_replayable, randomize_follows_the_fixed_seed) {
    auto draws = [](std::uint64_t seed) {
        engine::random_set_seed(seed);
        // From here randomize derives the next seed from the current one, so the first seed fixes
        // the whole chain.
        engine::random_set_replayable(true);
        std::vector<int> out;
        for (int k = 0; k < 3; ++k) {
            engine::randomize();   // as a camera does when it is made
            out.push_back(engine::irandom(1000000));
        }
        return out;
    };
    const auto a = draws(5);
    EXPECT_EQ(a, draws(5));
    EXPECT_NE(a, draws(6));
    EXPECT_NE(a[0], a[1]);   // each reseed moves on along the chain
    // The mode is global; left on, it would make randomize predictable in later tests.
    engine::random_set_replayable(false);
}

}  // namespace
