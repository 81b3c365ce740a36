#pragma once
// Prezeton: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 1> prezeton_setup{{
    // Stand-in until the area's rows are written: only the room that Swallower's Retreat leads into.
    {room::prezeton_0, {50, 980, 350, 800}, at_camp, {350, 200, 180, 180}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_prezeton},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 1> prezeton_triggers{{
    {"mc_pr_0_sw_15", trigger_kind::touch, room::prezeton_0, room::swallower_15, {1784, 731}, {964, 544, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 0> prezeton_placements{};
inline constexpr std::array<tile_layer_row, 0> prezeton_tile_layers{};
inline constexpr std::array<arrival_row, 0> prezeton_arrivals{};

}  // namespace game
