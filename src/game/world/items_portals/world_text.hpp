#pragma once
// Text drawn in the world over an object: the small font centred on x, navy 1 px right and
// down, then white; alignment and font go back to the left and the basic font.
#include <string_view>

namespace game {

void draw_world_text(double x, double y, std::string_view text);

}  // namespace game
