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
    // Stand-in until the area's rows are written: only the room that Pointer's Wood leads into.
    {room::farm_6, {40, 1880, 50, 850}, at(136, 731), {0, 0, 0, 0}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_osterdune},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 0> farm_triggers{};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> farm_placements{};
inline constexpr std::array<tile_layer_row, 0> farm_tile_layers{};
inline constexpr std::array<arrival_row, 0> farm_arrivals{};

}  // namespace game
