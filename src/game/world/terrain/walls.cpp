// The terrain classes are declared in their headers; this unit registers them with the
// game library, so rooms find them by name even where no other code names them.
#include "game/world/terrain/walls.hpp"

#include "game/world/terrain/surface_markers.hpp"
#include "game/world/terrain/terrain_look.hpp"

namespace game {

void wall::on_draw() { terrain_draw(*this); }

}  // namespace game

