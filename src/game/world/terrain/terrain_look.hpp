#pragma once
// How the ground reads: every solid piece of terrain is drawn in its area's calm colours, with a
// lighter lip along each stretch of its top that nothing covers, so ledges, drops and gaps can
// be judged at a glance. Thin floors are planks of a lighter tone that show how little there is
// of them; moving platforms are planks with a darker keel. Pieces with a picture of their own
// (gates, arena walls, crumbling platforms) keep it.
#include <cstdint>
#include <vector>

#include "engine/instance.hpp"

namespace game {

class wall;

// One area's ground colours (0xBBGGRR).
struct terrain_palette {
    std::uint32_t body_top;      // the mass of a wall, just under its lip
    std::uint32_t body_bottom;   // the same, deep down
    std::uint32_t lip;           // the band along an open top
    std::uint32_t lip_light;     // the top row of that band, where the light falls
    std::uint32_t seam;          // courses in the stone and the dark side edges
    std::uint32_t plank;         // thin floors and platforms
};

// The palette of an area (an area_id); a neutral stone for area_none and unknown ids.
const terrain_palette& terrain_palette_of(int area);
// The palette a room's ground is drawn in: its area's, or indoors (the family house) boards.
const terrain_palette& terrain_palette_of_room(int room);
// The area whose ground a room shows: its set-up row's area, or for a room whose row leaves
// the area as it was, the nearest room of the same name that sets one; area_none otherwise.
int terrain_area_of_room(int room);

// What part of a piece's top is open to the air: [left, right) spans not covered by another
// solid piece lying on it. The lip is drawn only there, so a wall under a floor shows no ledge.
struct span {
    double left, right;
};
std::vector<span> open_top_spans(const wall& piece);

// Draws a terrain piece in the room's palette, or its own picture when it has another sprite.
void terrain_draw(const wall& piece);

}  // namespace game
