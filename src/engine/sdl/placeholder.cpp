#include "engine/sdl/placeholder.hpp"

#include <cmath>
#include <string>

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

std::vector<box> digit_segments(int number, double height) {
    // Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr unsigned char lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const std::string digits = std::to_string(number < 0 ? 0 : number);
    const double w = height / 2, t = std::max(1.0, height / 8), half = height / 2;
    std::vector<box> out;
    double ox = 0;
    for (char ch : digits) {
        const unsigned char on = lit[ch - '0'];
        const box seg[7] = {
            {ox, 0, ox + w, t},                            // a
            {ox + w - t, 0, ox + w, half},                 // b
            {ox + w - t, half, ox + w, height},            // c
            {ox, height - t, ox + w, height},              // d
            {ox, half, ox + t, height},                    // e
            {ox, 0, ox + t, half},                         // f
            {ox, half - t / 2, ox + w, half + t / 2},      // g
        };
        for (int s = 0; s < 7; ++s)
            if (on & (1 << s)) out.push_back(seg[s]);
        ox += w + height / 4;
    }
    return out;
}

}  // namespace engine::sdl
