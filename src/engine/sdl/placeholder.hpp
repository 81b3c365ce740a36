#pragma once
// Sprites without art draw as a plain box tinted by their name, so every room can be played,
// and motion seen, before the art exists.
#include <cstdint>
#include <string_view>

namespace engine::sdl {

using colour = std::uint32_t;   // 0xBBGGRR

// A bright, saturated colour that is the same for the same name on every run.
colour placeholder_tint(std::string_view name);

}  // namespace engine::sdl
