#pragma once
// The game's name as the title screens show it: a drawn logo over the painted sky.
#include <string_view>

#include "overlay.hpp"

namespace art {

// The drawing of a logo known by name, or null for any other name.
thing_drawer logo_of(std::string_view sprite_name);

}  // namespace art
