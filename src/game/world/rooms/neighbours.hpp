#pragma once
// The rooms of the next areas that lead back into these four: the set-up rows and the map-change triggers.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 3> neighbours_setup{{
    {room::pedlar_pass_0, {40, 1850, 100, 900}, at(160, 635), {0, 0, 0, 0}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_pedlars_pass},
    {room::faded_7, {40, 1880, 50, 850}, at(1784, 731), {0, 0, 0, 0}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_faded_tower},
    {room::glutton_field_0, {120, 1750, 200, 850}, at(1680, 539), {100, 100, 100, 100}, one(1), false, nullptr, nullptr, one(0), one(weather_none), area_gluttons_field},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 3> neighbours_triggers{{
    {"mc_pp_0_sb_5", trigger_kind::touch, room::pedlar_pass_0, room::sponger_bluff_5, {1700, 587}, {40, 528, 16, 128}},
    {"mc_fa_7_nv_4", trigger_kind::touch, room::faded_7, room::northern_valley_4, {140, 363}, {1864, 624, 16, 128}},
    {"mc_gf_0_ac_5", trigger_kind::touch, room::glutton_field_0, room::astray_caverns_5, {290, 715}, {1280, 850, 96, 64}},
}};

}  // namespace game
