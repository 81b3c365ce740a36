#pragma once
// The Faded Tower: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 8> faded_setup{{
    {room::faded_0, {80, 1050, 50, 1050}, at(140, 843), {370, 500, 300, 300}, one(16), false, nullptr, nullptr, one(17), one(weather_dust), area_none},
    {room::faded_1, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_dustfly), area_none},
    {room::faded_2, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_faded_tower},
    {room::faded_3, {40, 1880, 50, 850}, at_checkpoint, {370, 500, 300, 300}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_faded_tower},
    {room::faded_4, {40, 2840, 50, 1050}, at(136, 923), {370, 500, 300, 300}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_faded_tower},
    {room::faded_5, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, one(16), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_none},
    {room::faded_6, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_none},
    // A climb three screens tall: its backdrop tiles both ways, so it fills the view at every height.
    {room::faded_7, {80, 2040, 50, 1655}, at(176, 1536), {370, 500, 300, 300}, day_night(2, 4), false, nullptr, nullptr, one(8), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 16> faded_triggers{{
    // The tower climbs from the temple's floor to its exit high in its top room.
    {"mc_fa_0_1", trigger_kind::touch, room::faded_0, room::faded_1, {136, 731}, {1034, 160, 16, 128}},
    {"mc_fa_0_ch_8", trigger_kind::touch, room::faded_0, room::church_8, {1784, 731}, {80, 736, 16, 128}},
    {"mc_fa_1_0", trigger_kind::touch, room::faded_1, room::faded_0, {980, 267}, {40, 624, 16, 128}},
    {"mc_fa_1_2", trigger_kind::touch, room::faded_1, room::faded_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_fa_2_1", trigger_kind::touch, room::faded_2, room::faded_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_fa_2_3", trigger_kind::touch, room::faded_2, room::faded_3, {136, 731}, {1864, 624, 16, 128}},
    {"mc_fa_3_2", trigger_kind::touch, room::faded_3, room::faded_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_fa_3_4", trigger_kind::touch, room::faded_3, room::faded_4, {136, 923}, {1864, 624, 16, 128}},
    {"mc_fa_4_3", trigger_kind::touch, room::faded_4, room::faded_3, {1784, 731}, {40, 816, 16, 128}},
    {"mc_fa_4_5", trigger_kind::touch, room::faded_4, room::faded_5, {136, 731}, {2824, 816, 16, 128}},
    {"mc_fa_5_4", trigger_kind::touch, room::faded_5, room::faded_4, {2744, 923}, {40, 624, 16, 128}},
    {"mc_fa_5_6", trigger_kind::touch, room::faded_5, room::faded_6, {136, 731}, {1864, 624, 16, 128}},
    {"mc_fa_6_5", trigger_kind::touch, room::faded_6, room::faded_5, {1784, 731}, {40, 624, 16, 128}},
    {"mc_fa_6_7", trigger_kind::touch, room::faded_6, room::faded_7, {176, 1536}, {1864, 624, 16, 128}},
    {"mc_fa_7_6", trigger_kind::touch, room::faded_7, room::faded_6, {1784, 731}, {80, 1429, 16, 128}},
    // The top storey: the way out to the valley is high above the floor, beside where the valley's
    // way in arrives, and west of the Magus's chamber so that neither crosses his fight.
    {"mc_fa_7_nv_4", trigger_kind::touch, room::faded_7, room::northern_valley_4, {140, 363}, {1040, 224, 96, 48}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 15> faded_placements{{
    // The portal's key lies further on in the tower than the portal it opens.
    {.room = room::faded_6, .class_name = "portal_key", .layer = "Instances_Walls", .x = 1000, .y = 723},
    // The one way to World's Edge, at the heart of the tower; it stands on the floor line.
    {.room = room::faded_4, .class_name = "ancient_portal", .layer = "Instances_Walls", .x = 1440, .y = 955},
    // The Magus waits at the top of the tower, in the chamber east of the wall his fight raises at
    // 1344 on the floor at 1568; the hero comes in from the west.
    {.room = room::faded_7, .class_name = "magus", .layer = "Instances_Enemies", .x = 1750, .y = on_floor},
    {.room = room::faded_0, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 520, .y = on_floor},
    {.room = room::faded_1, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::faded_1, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::faded_2, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::faded_2, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::faded_3, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::faded_4, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::faded_4, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 2200, .y = on_floor},
    {.room = room::faded_5, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::faded_5, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::faded_6, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::faded_6, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> faded_tile_layers{};
inline constexpr std::array<arrival_row, 0> faded_arrivals{};

}  // namespace game
