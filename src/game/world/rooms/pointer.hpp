#pragma once
// Pointer's Wood: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> pointer_setup{{
    // Stand-in until the area's rows are written: only the room that Osterdune leads into.
    {room::pointer_7, {40, 1880, 50, 850}, at(1784, 731), {50, 50, 50, 50}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> pointer_triggers{{
    {"mc_po_7_f_6", trigger_kind::touch, room::pointer_7, room::farm_6, {136, 731}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> pointer_placements{};
inline constexpr std::array<tile_layer_row, 0> pointer_tile_layers{};
inline constexpr std::array<arrival_row, 0> pointer_arrivals{};

}  // namespace game
