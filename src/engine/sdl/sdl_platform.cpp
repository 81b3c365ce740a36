#include "engine/sdl/sdl_platform.hpp"

namespace engine {

std::unique_ptr<platform> make_sdl_platform(const sdl_options&, std::string& error) {
    error = "the desktop backend is not built yet";
    return nullptr;
}

}  // namespace engine
