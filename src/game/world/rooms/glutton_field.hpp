/*
 * Describes ten linked rooms as compile-time tables joined by room id, so one room's camera, exits
 * and contents sit in separate arrays. Rooms 0 to 7 form a chain running from east to west, with 9
 * hanging off room 2 and 8 off room 4; rows in rooms 0 and 7 lead out to neighbouring areas. A
 * trigger's box is in its own room's coordinates but its arrival is in the target's, so moving an
 * opening means changing both rows of the pair. Control leaves the data only at
 * glutton_field_2_entry, which room 2's set-up row holds as its creation action.
 */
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

// Entry actions.
void glutton_field_2_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 10> glutton_field_setup{{
    {room::glutton_field_0, {120, 1750, 200, 850}, at(1680, 539), {100, 100, 100, 100}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_1, {40, 1826, 50, 850}, at(1730, 651), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_2, {40, 1880, 50, 850}, at_checkpoint, {150, 120, 100, 80}, one(11), false, glutton_field_2_entry, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_3, {40, 1880, 50, 850}, at(1784, 731), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_4, {40, 2840, 50, 1050}, at(2744, 923), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_5, {40, 1880, 50, 850}, at(1784, 731), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_6, {40, 1880, 50, 850}, at_camp, {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_7, {120, 1880, 50, 920}, at(1784, 795), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_8, {40, 1880, 50, 850}, at(960, 731), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
    {room::glutton_field_9, {40, 1880, 50, 850}, at(1104, 731), {150, 120, 100, 80}, one(11), false, nullptr, nullptr, day_night(13, 12), one(weather_dust), area_gluttons_field},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 20> glutton_field_triggers{{
    {"mc_gf_0_1", trigger_kind::touch, room::glutton_field_0, room::glutton_field_1, {1730, 651}, {120, 416, 16, 128}},
    {"mc_gf_0_ac_5", trigger_kind::touch, room::glutton_field_0, room::astray_caverns_5, {290, 715}, {1280, 850, 96, 64}},
    {"mc_gf_1_0", trigger_kind::touch, room::glutton_field_1, room::glutton_field_0, {240, 523}, {1810, 544, 16, 128}},
    {"mc_gf_1_2", trigger_kind::touch, room::glutton_field_1, room::glutton_field_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gf_2_1", trigger_kind::touch, room::glutton_field_2, room::glutton_field_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gf_2_3", trigger_kind::touch, room::glutton_field_2, room::glutton_field_3, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gf_2_9", trigger_kind::touch, room::glutton_field_2, room::glutton_field_9, {1104, 731}, {752, 624, 96, 48}},
    {"mc_gf_3_2", trigger_kind::touch, room::glutton_field_3, room::glutton_field_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gf_3_4", trigger_kind::touch, room::glutton_field_3, room::glutton_field_4, {2744, 923}, {40, 624, 16, 128}},
    {"mc_gf_4_3", trigger_kind::touch, room::glutton_field_4, room::glutton_field_3, {136, 731}, {2824, 816, 16, 128}},
    {"mc_gf_4_5", trigger_kind::touch, room::glutton_field_4, room::glutton_field_5, {1784, 731}, {40, 816, 16, 128}},
    {"mc_gf_4_8", trigger_kind::touch, room::glutton_field_4, room::glutton_field_8, {960, 731}, {1352, 1050, 96, 64}},
    {"mc_gf_5_4", trigger_kind::touch, room::glutton_field_5, room::glutton_field_4, {136, 923}, {1864, 624, 16, 128}},
    {"mc_gf_5_6", trigger_kind::touch, room::glutton_field_5, room::glutton_field_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gf_6_5", trigger_kind::touch, room::glutton_field_6, room::glutton_field_5, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gf_6_7", trigger_kind::touch, room::glutton_field_6, room::glutton_field_7, {1784, 795}, {40, 624, 16, 128}},
    {"mc_gf_7_6", trigger_kind::touch, room::glutton_field_7, room::glutton_field_6, {136, 731}, {1864, 688, 16, 128}},
    {"mc_gf_7_sw_0", trigger_kind::touch, room::glutton_field_7, room::swallower_0, {1630, 1451}, {120, 688, 16, 128}},
    {"mc_gf_8_4", trigger_kind::touch, room::glutton_field_8, room::glutton_field_4, {1544, 923}, {912, 624, 96, 48}},
    {"mc_gf_9_2", trigger_kind::touch, room::glutton_field_9, room::glutton_field_2, {800, 731}, {912, 850, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 21> glutton_field_placements{{
    // The Necromancer's seal between the way up from the caverns and the field.
    {.room = room::glutton_field_0, .class_name = "gate_glutton_0", .layer = "Instances_Walls", .x = 700, .y = 571},
    {.room = room::glutton_field_0, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::glutton_field_1, .class_name = "minotaur", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::glutton_field_1, .class_name = "beatler", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::glutton_field_2, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::glutton_field_3, .class_name = "foogler", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::glutton_field_3, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::glutton_field_4, .class_name = "minotaur", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::glutton_field_4, .class_name = "beatler", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::glutton_field_4, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 2100, .y = on_floor},
    {.room = room::glutton_field_4, .class_name = "minotaur_glutton", .layer = "Instances_Enemies", .x = 1900, .y = on_floor},
    {.room = room::glutton_field_5, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::glutton_field_5, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::glutton_field_7, .class_name = "beatler", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::glutton_field_7, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::glutton_field_8, .class_name = "eyesor_glutton", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::glutton_field_8, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::glutton_field_9, .class_name = "minotaur", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::glutton_field_9, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::glutton_field_6, .class_name = "npc_eatstherats", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    // A board by the drop into the eyesor's lair, met by a hero coming from the east.
    {.room = room::glutton_field_4, .class_name = "sign_way", .layer = "Instances_Walls", .x = 1540, .y = 955, .fields = {{{"way", "glutton_field_4_lair"}}}},
}};
// Has no rows, but keeps the same set of tables under this area's prefix as the farm and Goblin
// Mountain have under theirs. A zero-length std::array is valid: begin() equals end(), so a loop
// over it runs no times, while front() or an index would be undefined. The length is written by
// hand, so a first row needs the 0 raised to 1 with it; more rows than the length do not compile,
// whereas fewer compile and leave default rows at the end.
inline constexpr std::array<tile_layer_row, 0> glutton_field_tile_layers{};
// Rows here would be a room with an x and y, as in gomount_arrivals, for landings that no trigger
// makes; the field lists none, so its landing points stand in the trigger rows and the set-up
// spawns. Those points must stay clear of the box leading back, or the hero could be sent straight
// out again. Going from room 1 to room 2 lands at x 1784, 80 short of the return box at 1864.
// Climbing from room 8 to room 4 lands at x 1544, 96 past the drop, which spans 1352 to 1448.
inline constexpr std::array<arrival_row, 0> glutton_field_arrivals{};

}  // namespace game
