/*
 * Gives a door its sprite and draws it, keeping no state.
 */
#include "game/world/travel/door_picture.hpp"

#include "engine/draw.hpp"

namespace game {

door_picture::door_picture() { sprite_index = world_sprite::door; }

void door_picture::on_draw() { engine::draw_self(*this); }

}  // namespace game
