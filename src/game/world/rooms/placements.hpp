#pragma once
// What stands in the rooms of the first four areas besides their floors, triggers and rest
// points: the gates, the barrier, the illusory wall, the magic flames and the story foes; the
// tile layers that some of those objects show or hide; and the arrivals that no trigger makes
// but the floors must still carry. The room generator writes these into the room files.
#include <array>
#include <string_view>

#include "game/game_state/room_ids.hpp"
#include "game/world/gates/doors.hpp"

namespace game {

struct placed_field {
    std::string_view name;
    std::string_view value;
};

// A point object (w and h 0) stands at its sprite's origin: gates at their bottom centre on the
// floor line, foes where a standing hero's origin would be. A sized one (w and h set) covers the
// rectangle from its top-left corner.
struct placement_row {
    int room;
    std::string_view class_name;
    std::string_view layer;
    double x, y;
    double w = 0, h = 0;
    std::array<placed_field, 2> fields{};
};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 13> placement_rows{{
    // The ancient spell seals the way on into the deeper forest, just short of the exit.
    {.room = room::northern_valley_3, .class_name = "gate_valley_3", .layer = "Instances_Walls", .x = 1712, .y = 763},
    // Between the house door and the way into the valley, floor to ceiling so no jump clears it.
    {.room = room::northern_valley_4, .class_name = "gate_valley_4", .layer = "Instances_Walls", .x = 2384, .y = 0, .w = 32, .h = 715},
    // The ward on the westernmost cave of the mountains.
    {.room = room::hollows_0, .class_name = "gate_hollows_0", .layer = "Instances_Walls", .x = 200, .y = 1083},
    {.room = room::hollows_3, .class_name = "mage_black_hollows_0", .layer = "Instances_Enemies", .x = 1200, .y = 731},
    {.room = room::sponger_bluff_8, .class_name = "assassin_spongers", .layer = "Instances_Enemies", .x = 900, .y = 731},
    // The illusionist waits in the first cave; its story ends beside the hidden passage.
    {.room = room::astray_caverns_0, .class_name = "mage_blue_caverns", .layer = "Instances_Enemies", .x = 900, .y = 635},
    // The illusion over the passage up into astray_caverns_2.
    {.room = room::astray_caverns_1, .class_name = "illusory_wall_ac_1", .layer = "Instances_Walls", .x = 1216, .y = 592, .w = 128, .h = 128},
    // The flames across the caverns' western exit, floor to ceiling, east of where the way
    // from astray_caverns_0 arrives.
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 0, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 191, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 382, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 573, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 764, .w = 32, .h = 191},
    {.room = room::astray_caverns_10, .class_name = "flereghan_slime", .layer = "Instances_Enemies", .x = 1400, .y = 1600},
}};

struct tile_layer_row {
    int room;
    std::string_view name;
    int depth;
    bool visible;
};

// The pictures that objects show or hide: the rope's, and the illusion over the passage.
inline constexpr std::array<tile_layer_row, 2> tile_layer_rows{{
    {.room = room::astray_caverns_10, .name = "Tiles_Front_0", .depth = -60, .visible = true},
    {.room = room::astray_caverns_1, .name = "Tiles_Illusion", .depth = 90, .visible = true},
}};

struct arrival_row {
    int room;
    double x, y;   // the hero's origin
};

// Arrivals made by objects rather than triggers: the top of the rope out of astray_caverns_10.
inline constexpr std::array<arrival_row, 1> object_arrival_rows{{
    {.room = room::astray_caverns_1, .x = rope_arrive_x, .y = rope_arrive_y},
}};

}  // namespace game
