#pragma once
// One seedable generator for the whole game, so a seed and an input script replay exactly.
#include <cstdint>
#include <initializer_list>

namespace engine {

void random_set_seed(std::uint64_t seed);
std::uint64_t random_get_seed();
void randomize();                          // reseed from an unpredictable source
// With a fixed seed (tests, --seed replays) randomize() reseeds from a chain derived from the
// seed in force when this is switched on, instead of from the clock.
void random_set_replayable(bool on);
double random(double n);                   // [0, n)
double random_range(double a, double b);   // [a, b)
int irandom(int n);                        // 0..n inclusive
int irandom_range(int a, int b);           // a..b inclusive, either order
std::uint64_t random_next_u64();

template <class T>
T choose(std::initializer_list<T> values) {
    const int i = irandom(static_cast<int>(values.size()) - 1);
    return *(values.begin() + i);
}

}  // namespace engine
