#pragma once
// The desktop platform on SDL's offscreen driver, for render tests: null, with `why` saying
// so, where the machine gives no OpenGL 3.3 context, so the suite skips instead of failing.
#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"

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

// The game's manifests, fonts and rooms, as a render suite over the real rooms loads them once;
// false with `why` naming what failed.
inline bool load_game_data(const std::string& data_dir, std::string& why) {
    std::string error;
    if (engine::sprites().load_file(data_dir + "/sprites.json", error) &&
        engine::sounds().load_file(data_dir + "/sounds.json", error) &&
        engine::load_fonts(data_dir + "/fonts.json", error) && engine::rooms().load_folder(data_dir + "/rooms", error))
        return true;
    why = error;
    return false;
}

// Whether the build's generated pictures are there (`sample` one of them); false with `why`
// telling how to make them, so a suite that needs them skips instead of failing.
inline bool generated_art_present(const std::filesystem::path& generated, const char* sample, std::string& why) {
    if (std::filesystem::exists(generated / "art" / sample)) return true;
    why = "no generated pictures at " + generated.string() + " (build redcape_generated_art)";
    return false;
}

}  // namespace test_support
