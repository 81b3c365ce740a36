#pragma once
// Solid terrain. Every overlap, line and point test of a character's movement runs against
// `wall` and the classes derived from it; the static ones sit in the runtime's grid, so a
// query costs what lies near it. Pieces are placed as rectangles: a room object's size scales
// the piece's sprite.
#include "engine/instance.hpp"

namespace game {

// Sprite numbers of the terrain (data/sprites.json).
inline constexpr int spr_wall = 1000;
inline constexpr int spr_wall_thin = 1001;
inline constexpr int spr_realwall = 1004;

// Solid ground, walls and ceilings; no behaviour of its own.
class wall : public engine::instance {
public:
    REDCAPE_OBJECT(wall, engine::instance)
    static constexpr bool is_indexed_class = true;
    wall() { sprite_index = spr_wall; }
    void on_draw() override;   // the room's ground colours (terrain_look.hpp)
};

// A thin floor: solid like any wall, but shallow enough (its box ends less than 10 px below
// its origin) that the hero drops through it with down and jump, and jumps up through it from
// below. Any wall piece placed that thin behaves the same; this class is the one rooms use.
class wall_thin : public wall {
public:
    REDCAPE_OBJECT(wall_thin, wall)
    wall_thin() { sprite_index = spr_wall_thin; }
};

// Sloped ground: solid like any wall, so every wall test (and the walking step's climb of 1 to
// 2 px steps) treats it as one. The charging foes look for it just below them to call a charge
// off. Placed as a rectangle like the other pieces.
class slope : public wall {
public:
    REDCAPE_OBJECT(slope, wall)
};

// Not solid: the hero may overlap it, but his end step undoes a horizontal step whose point
// ahead lies inside one, so it turns him back without blocking his shape.
class realwall : public engine::instance {
public:
    REDCAPE_OBJECT(realwall, engine::instance)
    static constexpr bool is_indexed_class = true;
    realwall() {
        sprite_index = spr_realwall;
        visible = false;
    }
};

}  // namespace game
