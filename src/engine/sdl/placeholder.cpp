#include "engine/sdl/placeholder.hpp"

#include "engine/draw.hpp"

namespace engine::sdl {

colour placeholder_tint(std::string_view name) {
    std::uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Hue from the hash; saturation and value high so the box stands out against the dark.
    const double s = 0.55 + ((h >> 9) % 30) / 100.0, v = 0.75 + ((h >> 17) % 25) / 100.0;
    return colour_from_hsv(h % 360, s, v);
}

}  // namespace engine::sdl
