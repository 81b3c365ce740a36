#pragma once
// Sprites without art draw as a box tinted by their name with the frame number in it, so every
// room can be played, and motion and animation seen, before the art exists.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::sdl {

using colour = std::uint32_t;   // 0xBBGGRR

// A bright, saturated colour that is the same for the same name on every run.
colour placeholder_tint(std::string_view name);

struct box {
    double x1, y1, x2, y2;
};
// Seven-segment digits of `number` (0 or more) with their top-left at (0, 0): each digit is
// `height` tall and height / 2 wide, with a gap of height / 4 between digits.
std::vector<box> digit_segments(int number, double height);

}  // namespace engine::sdl
