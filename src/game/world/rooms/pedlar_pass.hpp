#pragma once
// Pedlar's Pass: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> pedlar_pass_setup{{
    // Stand-in until the area's rows are written: only the room that the first areas lead into.
    {room::pedlar_pass_0, {40, 1850, 100, 900}, at(160, 635), {0, 0, 0, 0}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_pedlars_pass},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> pedlar_pass_triggers{{
    {"mc_pp_0_sb_5", trigger_kind::touch, room::pedlar_pass_0, room::sponger_bluff_5, {1700, 587}, {40, 528, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> pedlar_pass_placements{};
inline constexpr std::array<tile_layer_row, 0> pedlar_pass_tile_layers{};
inline constexpr std::array<arrival_row, 0> pedlar_pass_arrivals{};

}  // namespace game
