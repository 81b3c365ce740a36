#pragma once
// The SDL2_mixer side of the mixer bridge.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/mixer_bridge.hpp"

namespace engine::sdl {

// Opens the sound device (SDL's audio subsystem must be initialised); null with `why` set when
// there is no device, in which case the game plays silently.
std::unique_ptr<mixer_port> make_sdl_mixer(const std::string& data_dir, int channels, std::string& why);

// Widens `frames` mono samples to `channels` at `ratio` times the rate, by linear steps; the last
// sample leads to the first, as a loop's does. `out` holds frames * ratio * channels samples.
void widen_mono(const std::int16_t* in, std::size_t frames, int ratio, int channels, std::int16_t* out);

}  // namespace engine::sdl
