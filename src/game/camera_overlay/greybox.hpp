#pragma once
// The greybox: how the world reads while its sprites have no art. Terrain draws in calm stone
// tones (floors warm, walls cool, thin floors light), backdrops dark and muted behind them, and
// the hero, the foes, the hazards, the triggers and the rest points each in a colour of their
// own, so that a room can be played and judged before it is painted. A stand-in for the art: a
// sprite that has art draws it, whatever its role.
#include "engine/sprites.hpp"

namespace game {

enum class greybox_role : int { other, hero, foe, floor, wall, thin_floor, backdrop, trigger, door, checkpoint, camp, tower, hazard };

// The role a sprite plays, by its name; terrain pieces are floors when drawn wider than tall.
greybox_role greybox_role_of(const engine::sprite_info& sprite, double drawn_w, double drawn_h);
// The renderer's placeholder hook: the look of the sprite's role; false for sprites of no role,
// which keep the colour of their name.
bool greybox_look(const engine::sprite_info& sprite, double drawn_w, double drawn_h, engine::placeholder_look& look);

}  // namespace game
