#pragma once
// Amvrossos: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> amvrossos_setup{{
    // Stand-in until the area's rows are written: only the room that Prezeton leads into.
    {room::amvrossos_0, {80, 1850, 300, 950}, at(1780, 715), {510, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), one(weather_none), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> amvrossos_triggers{{
    {"mc_am_0_pr_10_down", trigger_kind::touch, room::amvrossos_0, room::prezeton_10, {960, 731}, {1834, 608, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> amvrossos_placements{};
inline constexpr std::array<tile_layer_row, 0> amvrossos_tile_layers{};
inline constexpr std::array<arrival_row, 0> amvrossos_arrivals{};

}  // namespace game
