#pragma once
// The twenty parallax pictures behind the rooms: skies, ranges, skylines, woods and cave walls,
// each drawn so that it joins itself without a seam the way its layer is laid (side by side in
// a row, or both ways in a grid).
#include <string_view>

#include "overlay.hpp"

namespace art {

// The drawing of a background picture known by name, or null for any other name.
thing_drawer backdrop_of(std::string_view sprite_name);

// Whether the named background is laid both ways (a grid) rather than side by side only.
bool backdrop_tiles_vertically(std::string_view sprite_name);

}  // namespace art
