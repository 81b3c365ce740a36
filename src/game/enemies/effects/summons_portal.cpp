/*
 * Ends the portal when its animation does, without a countdown.
 */
#include "game/enemies/effects/summons_portal.hpp"

#include "engine/runtime.hpp"

namespace game {

void effect_portal::on_animation_end() { engine::instance_destroy(*this); }

}  // namespace game
