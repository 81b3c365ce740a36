#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core renderer, SDL2_mixer sound and
// SDL game controllers. Nothing of SDL shows through this header.
#include <memory>
#include <string>

#include "engine/platform.hpp"

namespace engine {

struct sdl_options {
    bool windowed = false;
    // SDL's offscreen video driver (EGL with a software renderer) and a hidden window: real
    // pictures for --screenshot with no display.
    bool offscreen = false;
    std::string data_dir = "data";
};

// Null with `error` set when the window, the GL context or the shaders cannot be made.
std::unique_ptr<platform> make_sdl_platform(const sdl_options& options, std::string& error);

}  // namespace engine
