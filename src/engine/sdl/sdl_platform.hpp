#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core renderer, SDL2_mixer sound and
// SDL game controllers. Nothing of SDL shows through this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// For tests and tools: the last presented frame (or a surface's picture) as RGBA rows from the
// top; false before the first frame or when `p` is not the desktop backend.
bool sdl_read_last_frame(const platform& p, std::vector<std::uint8_t>& rgba, int& w, int& h);
bool sdl_read_surface(const platform& p, int surface, std::vector<std::uint8_t>& rgba, int& w, int& h);
// Draw calls of the last frame, to see that batching holds.
int sdl_last_draw_calls(const platform& p);
// Picture files the renderer has read, to see that a strip is read once, not once per frame.
int sdl_images_decoded(const platform& p);
// Builds a shader's program (see shader_find) now: false with the compiler's message.
bool sdl_shader_ready(platform& p, int shader, std::string& error);

}  // namespace engine
