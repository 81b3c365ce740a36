#pragma once
// The desktop platform on SDL's offscreen driver, for render tests: null, with `why` saying
// so, where the machine gives no OpenGL 3.3 context, so the suite skips instead of failing.
#include <string>

#include "engine/sdl/sdl_platform.hpp"

namespace test_support {

inline engine::platform* make_offscreen_platform(const std::string& data_dir, std::string& why) {
    engine::sdl_options o;
    o.windowed = true;
    o.offscreen = true;
    o.data_dir = data_dir;
    std::string error;
    engine::platform* p = engine::make_sdl_platform(o, error).release();
    if (!p) why = "the offscreen video driver gives no OpenGL 3.3 context here: " + error;
    return p;
}

}  // namespace test_support
