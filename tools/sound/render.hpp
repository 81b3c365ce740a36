/*
 * Declares the functions a recipe can hold in its `render` pointer. They share the signature of
 * `render_fn`, so a caller can run the one the table picked without knowing which it is. The job
 * brings the length, rate and seed, the recipe brings the settings, and the sound comes back
 * through the vector. A parameter changed here must change in `render_fn` too.
 */
#pragma once
// The renderers the recipe table names. Each fills `out` with exactly `j.samples` samples;
// loudness is set afterwards, so they only need the right shape and balance.
#include <vector>

#include "sound/recipes.hpp"

namespace sound::render {

void whoosh(const job&, const recipe&, std::vector<float>&);
void impact(const job&, const recipe&, std::vector<float>&);
void clang(const job&, const recipe&, std::vector<float>&);
void step(const job&, const recipe&, std::vector<float>&);
void speech(const job&, const recipe&, std::vector<float>&);
void creature(const job&, const recipe&, std::vector<float>&);
void rattle(const job&, const recipe&, std::vector<float>&);
void crowd(const job&, const recipe&, std::vector<float>&);
void boom(const job&, const recipe&, std::vector<float>&);
void fire(const job&, const recipe&, std::vector<float>&);
void zap(const job&, const recipe&, std::vector<float>&);
void lightning(const job&, const recipe&, std::vector<float>&);
void chime(const job&, const recipe&, std::vector<float>&);
void splash(const job&, const recipe&, std::vector<float>&);
void rumble(const job&, const recipe&, std::vector<float>&);
void charge(const job&, const recipe&, std::vector<float>&);
void hum(const job&, const recipe&, std::vector<float>&);
void spell(const job&, const recipe&, std::vector<float>&);
void blips(const job&, const recipe&, std::vector<float>&);
void chord(const job&, const recipe&, std::vector<float>&);
void rustle(const job&, const recipe&, std::vector<float>&);
void plunge(const job&, const recipe&, std::vector<float>&);

// A recipe holds `music` and `amb` beside `fx`, so passing it whole lets one pointer type serve
// loops and one-shots alike.
void music(const job&, const recipe&, std::vector<float>&);
void ambience(const job&, const recipe&, std::vector<float>&);

}  // namespace sound::render
