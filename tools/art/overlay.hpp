#pragma once
// The screen's pictures (titles, banners, bars, glyphs, the book, the map, the icons) and the
// world's things (doors, rest points, gates, traps, items): each by what it is.
#include <string_view>

#include "canvas.hpp"

namespace engine {
struct sprite_info;
}

namespace art {

// Draws one frame of a picture known by name; false when the name is none of them.
using thing_drawer = void (*)(canvas& c, const engine::sprite_info& sprite, int frame);
thing_drawer thing_of(std::string_view sprite_name);

// The words each area-title frame and banner frame shows.
std::string_view area_title(int frame);
std::string_view banner_text(int frame);

}  // namespace art
