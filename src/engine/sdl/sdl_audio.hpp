#pragma once
// The SDL2_mixer side of the mixer bridge.
#include <memory>
#include <string>

#include "engine/sdl/mixer_bridge.hpp"

namespace engine::sdl {

// Opens the sound device (SDL's audio subsystem must be initialised); null with `why` set when
// there is no device, in which case the game plays silently.
std::unique_ptr<mixer_port> make_sdl_mixer(const std::string& data_dir, int channels, std::string& why);

}  // namespace engine::sdl
