#pragma once
// The Ancient Temple: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> church_setup{{
    // Stand-in until the area's rows are written: only the room that Mergont Peak leads into.
    {room::church_0, {50, 1050, 50, 1250}, at(140, 267), {0, 0, 0, 0}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 0> church_triggers{};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> church_placements{};
inline constexpr std::array<tile_layer_row, 0> church_tile_layers{};
inline constexpr std::array<arrival_row, 0> church_arrivals{};

}  // namespace game
