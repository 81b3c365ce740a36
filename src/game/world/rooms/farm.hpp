#pragma once
// Osterdune: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> farm_setup{{
    // Stand-in until the area's rows are written: only the room that Swallower's Retreat leads into.
    {room::farm_0, {80, 1835, 350, 900}, at(1760, 747), {340, 340, 340, 340}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> farm_triggers{{
    {"mc_f_0_sw_17", trigger_kind::touch, room::farm_0, room::swallower_17, {1784, 731}, {1819, 640, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> farm_placements{};
inline constexpr std::array<tile_layer_row, 0> farm_tile_layers{};
inline constexpr std::array<arrival_row, 0> farm_arrivals{};

}  // namespace game
