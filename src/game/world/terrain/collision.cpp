/*
 * Hands the question to the engine's overlap query and leaves `self` where it is.
 */
#include "game/world/terrain/collision.hpp"

#include "engine/queries.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

bool collision(const engine::instance& self, double px, double py) {
    return engine::place_meeting<wall>(self, px, py);
}

}  // namespace game
