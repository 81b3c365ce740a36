#pragma once
// Glutton's Field: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> glutton_field_setup{{
    // Stand-in until the area's rows are written: only the room that the first areas lead into.
    {room::glutton_field_0, {120, 1750, 200, 850}, at(1680, 539), {100, 100, 100, 100}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_gluttons_field},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> glutton_field_triggers{{
    {"mc_gf_0_ac_5", trigger_kind::touch, room::glutton_field_0, room::astray_caverns_5, {290, 715}, {1280, 850, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> glutton_field_placements{};
inline constexpr std::array<tile_layer_row, 0> glutton_field_tile_layers{};
inline constexpr std::array<arrival_row, 0> glutton_field_arrivals{};

}  // namespace game
