#pragma once
// The wall query that walking foes, their parent's push-out, several bosses and the hero share.
#include "engine/instance.hpp"

namespace game {

// Whether `self`'s box, with its origin moved to (px, py), would overlap a `wall` (or any of
// its children).
bool collision(const engine::instance& self, double px, double py);

}  // namespace game
