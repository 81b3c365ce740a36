#pragma once
// Swallower's Retreat: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 2> swallower_setup{{
    // Stand-in until the area's rows are written: only the rooms that Prezeton and Osterdune lead into.
    {room::swallower_15, {40, 1880, 50, 850}, at(136, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_swallowers_retreat},
    {room::swallower_17, {40, 1880, 50, 850}, at(136, 731), {250, 250, 250, 250}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_swallowers_retreat},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 2> swallower_triggers{{
    {"mc_sw_15_pr_0", trigger_kind::touch, room::swallower_15, room::prezeton_0, {880, 651}, {40, 624, 16, 128}},
    {"mc_sw_17_f_0", trigger_kind::touch, room::swallower_17, room::farm_0, {1760, 747}, {40, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> swallower_placements{};
inline constexpr std::array<tile_layer_row, 0> swallower_tile_layers{};
inline constexpr std::array<arrival_row, 0> swallower_arrivals{};

}  // namespace game
