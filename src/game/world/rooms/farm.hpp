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
// The two rooms on the way from Swallower's Retreat belong to no area: the farmland begins
// with the third. The farmhouse (5) keeps its dark by day and night.
inline constexpr std::array<setup_row, 10> farm_setup{{
    {room::farm_0, {80, 1835, 350, 900}, at(1760, 747), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_none},
    {room::farm_1, {40, 1880, 50, 850}, at(1784, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_none},
    {room::farm_2, {40, 1880, 50, 850}, at(1784, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_3, {40, 1880, 50, 850}, at_camp, {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_4, {40, 1880, 50, 850}, at(1784, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_5, {40, 1240, 50, 850}, at(216, 491), {340, 340, 340, 340}, one(1), false, nullptr, nullptr, one(5), one(weather_none), area_osterdune},
    {room::farm_6, {40, 1880, 50, 850}, at(136, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_7, {40, 1880, 50, 850}, at(136, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_8, {40, 1880, 50, 850}, at_checkpoint, {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
    {room::farm_9, {40, 1880, 50, 850}, at(136, 731), {340, 340, 340, 340}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_osterdune},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
// The farmland runs west from Swallower's Retreat to the farmhouse (4, 5); its far side (6 to
// 9) is reached from Pointer's Wood, and the ninth room leads back to the farmhouse yard one
// way only. The houses' in-room doors go one way too: the stairs lead back up.
inline constexpr std::array<trigger_row, 21> farm_triggers{{
    {"mc_f_0_1", trigger_kind::touch, room::farm_0, room::farm_1, {1784, 731}, {80, 480, 16, 128}},
    {"mc_f_0_sw_17", trigger_kind::touch, room::farm_0, room::swallower_17, {1784, 731}, {1819, 640, 16, 128}},
    {"mc_f_1_0", trigger_kind::touch, room::farm_1, room::farm_0, {150, 587}, {1864, 624, 16, 128}},
    {"mc_f_1_2", trigger_kind::touch, room::farm_1, room::farm_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_2_1", trigger_kind::touch, room::farm_2, room::farm_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_2_3", trigger_kind::touch, room::farm_2, room::farm_3, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_3_2", trigger_kind::touch, room::farm_3, room::farm_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_3_4", trigger_kind::touch, room::farm_3, room::farm_4, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_4_3", trigger_kind::touch, room::farm_4, room::farm_3, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_4_5", trigger_kind::special, room::farm_4, room::farm_5, {216, 491}, {900, 688, 32, 64}},
    {"mc_f_5_4", trigger_kind::door, room::farm_5, room::farm_4, {916, 731}, {200, 448, 32, 64}},
    {"mc_f_5_to_basement", trigger_kind::inroom_door, room::farm_5, room::farm_5, {1000, 731}, {360, 448, 32, 64}},
    {"mc_f_6_7", trigger_kind::touch, room::farm_6, room::farm_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_6_po_7", trigger_kind::touch, room::farm_6, room::pointer_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_7_6", trigger_kind::touch, room::farm_7, room::farm_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_7_8", trigger_kind::touch, room::farm_7, room::farm_8, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_8_7", trigger_kind::touch, room::farm_8, room::farm_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_f_8_9", trigger_kind::touch, room::farm_8, room::farm_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_8_to_ground", trigger_kind::inroom_door, room::farm_8, room::farm_8, {500, 731}, {1300, 496, 32, 64}},
    {"mc_f_9_4", trigger_kind::touch, room::farm_9, room::farm_4, {136, 731}, {1864, 624, 16, 128}},
    {"mc_f_9_8", trigger_kind::touch, room::farm_9, room::farm_8, {1784, 731}, {40, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
// The farmhouse and the big man's room (5, 8) are left to their story.
inline constexpr std::array<placement_row, 16> farm_placements{{
    {.room = room::farm_0, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::farm_0, .class_name = "beatler", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::farm_1, .class_name = "foogler", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::farm_1, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::farm_2, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::farm_2, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::farm_3, .class_name = "beatler", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::farm_4, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::farm_4, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::farm_6, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::farm_6, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::farm_7, .class_name = "beatler", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::farm_7, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::farm_9, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::farm_9, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::farm_8, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 1240, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> farm_tile_layers{};
inline constexpr std::array<arrival_row, 0> farm_arrivals{};

}  // namespace game
