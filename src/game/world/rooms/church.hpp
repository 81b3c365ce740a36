/*
 * Describes nine linked rooms as compile-time tables that hold data only and are tied together by
 * room id: one row sets up a room, others give its ways out and what stands in it. The path runs
 * from room 0 through 6 and then to 8, with 7 as a side room off 5, and leaves the area at both
 * ends. Each way between two of these rooms has its own row in either direction, so moving one
 * means editing both. The counts in the array types must follow the rows: a surplus row fails to
 * compile, while a missing one leaves a default row at the end.
 */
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
inline constexpr std::array<setup_row, 9> church_setup{{
    {room::church_0, {50, 1050, 50, 1250}, at(140, 267), {50, 50, 50, 50}, one(16), false, nullptr, nullptr, one(17), one(weather_dust), area_none},
    {room::church_1, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_none},
    {room::church_2, {40, 1880, 50, 850}, at_camp, {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_3, {40, 2840, 50, 1050}, at(136, 923), {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_4, {40, 1880, 50, 695}, at(136, 576), {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_5, {40, 2840, 50, 1050}, at(136, 923), {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_6, {40, 1880, 50, 850}, at_camp, {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_7, {40, 1880, 50, 850}, at(960, 731), {370, 500, 300, 300}, one(16), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_ancient_temple},
    {room::church_8, {40, 1880, 50, 850}, at(136, 731), {370, 500, 300, 300}, day_night(19, 20), false, nullptr, nullptr, day_night(24, 23), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 18> church_triggers{{
    {"mc_ch_0_1", trigger_kind::touch, room::church_0, room::church_1, {136, 731}, {1034, 896, 16, 128}},
    // Beside Mergont Peak's way into the temple.
    {"mc_ch_0_me_9", trigger_kind::touch, room::church_0, room::mergont_9, {1784, 731}, {50, 160, 16, 128}},
    {"mc_ch_1_0", trigger_kind::touch, room::church_1, room::church_0, {980, 1003}, {40, 624, 16, 128}},
    {"mc_ch_1_2", trigger_kind::touch, room::church_1, room::church_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_ch_2_1", trigger_kind::touch, room::church_2, room::church_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_ch_2_3", trigger_kind::touch, room::church_2, room::church_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_ch_3_2", trigger_kind::touch, room::church_3, room::church_2, {1784, 731}, {40, 816, 16, 128}},
    {"mc_ch_3_4", trigger_kind::touch, room::church_3, room::church_4, {136, 576}, {2824, 816, 16, 128}},
    {"mc_ch_4_3", trigger_kind::touch, room::church_4, room::church_3, {2744, 923}, {40, 469, 16, 128}},
    {"mc_ch_4_5", trigger_kind::touch, room::church_4, room::church_5, {136, 923}, {1864, 469, 16, 128}},
    {"mc_ch_5_4", trigger_kind::touch, room::church_5, room::church_4, {1784, 576}, {40, 816, 16, 128}},
    {"mc_ch_5_6", trigger_kind::touch, room::church_5, room::church_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_ch_6_5", trigger_kind::touch, room::church_6, room::church_5, {2744, 923}, {40, 624, 16, 128}},
    {"mc_ch_6_8", trigger_kind::touch, room::church_6, room::church_8, {136, 731}, {1864, 624, 16, 128}},
    // The sanctum is reached only through this door.
    {"mc_ch_5_7", trigger_kind::door, room::church_5, room::church_7, {960, 731}, {1400, 880, 32, 64}},
    {"mc_ch_7_5", trigger_kind::door, room::church_7, room::church_5, {1416, 923}, {944, 688, 32, 64}},
    {"mc_ch_8_6", trigger_kind::touch, room::church_8, room::church_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_ch_8_fa_0", trigger_kind::touch, room::church_8, room::faded_0, {140, 843}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 16> church_placements{{
    {.room = room::church_0, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 560, .y = on_floor},
    {.room = room::church_1, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::church_1, .class_name = "froster", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::church_2, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::church_3, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::church_3, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    {.room = room::church_3, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 2100, .y = on_floor},
    // The Soul Reaper keeps the temple's nave, its floor raised to the foot of the walls his fight
    // raises at 450 and 1100.
    {.room = room::church_4, .class_name = "reaper", .layer = "Instances_Enemies", .x = 775, .y = on_floor},
    {.room = room::church_5, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1800, .y = on_floor},
    {.room = room::church_5, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 2000, .y = on_floor},
    {.room = room::church_5, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::church_6, .class_name = "froster", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::church_7, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 400, .y = on_floor},
    {.room = room::church_7, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::church_8, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::church_8, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
}};
// Holds no rows, which std::array allows where a plain array of length zero is not standard C++.
// Its begin and end are equal, so a loop over it does nothing, but front, back or an index would
// be undefined, so a reader must go by the size. The first row added here needs the 0 raised to 1
// as well, or the initialiser has too many elements and won't compile. Being inline and constexpr,
// the table is one object shared by all sources that include the header, and it can't be filled at
// run time.
inline constexpr std::array<tile_layer_row, 0> church_tile_layers{};
// Empty too, though the rooms do have landing points: those of the map changes stand in the
// trigger rows. Such a point must suit the target room's own floor and boxes. From room 0 the hero
// lands in room 1 at x 136, clear of the way back, whose box covers x 40 to 56, and at y 731,
// which is 107 below that box's top at 624. Room 4 keeps the same 107 with 469 and 576, so raising
// or lowering a floor means changing the box, the neighbours' arrivals and the default spawn
// together. The two doors differ: each lands the hero inside the other's box, as 960, 731 lies
// within 944 to 976 and 688 to 752.
inline constexpr std::array<arrival_row, 0> church_arrivals{};

}  // namespace game
