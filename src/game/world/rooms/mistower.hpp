#pragma once
// The Lost Tower: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 7> mistower_setup{{
    {room::mistower_0, {80, 1850, 300, 1050}, at(1520, 811), {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_none},
    {room::mistower_1, {40, 1880, 50, 850}, at_camp, {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
    {room::mistower_2, {40, 1880, 50, 850}, at(1784, 731), {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
    {room::mistower_3, {40, 1880, 50, 850}, at(1784, 731), {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
    {room::mistower_4, {40, 2840, 50, 1050}, at(1320, 923), {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
    {room::mistower_5, {40, 1880, 50, 850}, at_camp, {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
    {room::mistower_6, {40, 1880, 50, 920}, at(1784, 800), {380, 190, 150, 180}, day_night(19, 20), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_lost_tower},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 14> mistower_triggers{{
    {"mc_mi_0_1", trigger_kind::touch, room::mistower_0, room::mistower_1, {1784, 731}, {80, 416, 16, 128}},
    // Where the dungeon gate puts the hero; back to the gate itself.
    {"mc_mi_0_ca_13", trigger_kind::door, room::mistower_0, room::castle_13, {400, 731}, {1504, 768, 32, 64}},
    {"mc_mi_1_0", trigger_kind::touch, room::mistower_1, room::mistower_0, {140, 523}, {1864, 624, 16, 128}},
    {"mc_mi_1_2", trigger_kind::touch, room::mistower_1, room::mistower_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_mi_2_1", trigger_kind::touch, room::mistower_2, room::mistower_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_mi_2_3", trigger_kind::touch, room::mistower_2, room::mistower_3, {1784, 731}, {40, 624, 16, 128}},
    {"mc_mi_3_2", trigger_kind::touch, room::mistower_3, room::mistower_2, {136, 731}, {1864, 624, 16, 128}},
    // Up through the ceiling to the fourth floor, and down its shaft again.
    {"mc_mi_3_4", trigger_kind::touch, room::mistower_3, room::mistower_4, {1320, 923}, {880, 464, 96, 48}},
    {"mc_mi_4_3", trigger_kind::touch, room::mistower_4, room::mistower_3, {984, 571}, {1400, 1050, 96, 64}},
    {"mc_mi_4_5", trigger_kind::touch, room::mistower_4, room::mistower_5, {1784, 731}, {40, 816, 16, 128}},
    {"mc_mi_5_4", trigger_kind::touch, room::mistower_5, room::mistower_4, {136, 923}, {1864, 624, 16, 128}},
    {"mc_mi_5_6", trigger_kind::touch, room::mistower_5, room::mistower_6, {1784, 800}, {40, 624, 16, 128}},
    {"mc_mi_6_5", trigger_kind::touch, room::mistower_6, room::mistower_5, {136, 731}, {1864, 693, 16, 128}},
    // The top falls back to the second floor, where no way leads up to it: behind the golems'
    // arena, so that only their fall opens the way down.
    {"mc_mi_6_2", trigger_kind::touch, room::mistower_6, room::mistower_2, {960, 731}, {288, 920, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 13> mistower_placements{{
    {.room = room::mistower_0, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::mistower_0, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::mistower_1, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::mistower_2, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::mistower_2, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    {.room = room::mistower_3, .class_name = "froster", .layer = "Instances_Enemies", .x = 400, .y = on_floor},
    {.room = room::mistower_3, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::mistower_4, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::mistower_4, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1900, .y = on_floor},
    {.room = room::mistower_4, .class_name = "froster", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::mistower_5, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    // The golems keep the top of the tower between their walls at 584 and 1336, facing each other.
    {.room = room::mistower_6, .class_name = "golem1", .layer = "Instances_Enemies", .x = 784, .y = on_floor},
    {.room = room::mistower_6, .class_name = "golem2", .layer = "Instances_Enemies", .x = 1136, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> mistower_tile_layers{};
inline constexpr std::array<arrival_row, 0> mistower_arrivals{};

}  // namespace game
