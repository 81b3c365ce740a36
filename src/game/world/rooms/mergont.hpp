/*
 * Holds the constant tables for ten rooms of a mountain path: their set-up, the boxes that lead
 * from one to another, and the foes and other objects in them. The rows are joined by room id, and
 * a trigger's arrival is a point in the target room, not in the room that holds the box. The path
 * runs from amvrossos_17 through rooms 0, 1 and 2 to room 3, where it forks. The lower doorway
 * leads through 4, 5 and 6 and the upper one through 7; both branches meet in room 8, and room 9
 * then leads on to church_0.
 */
#pragma once
// Mergont Peak: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area. The first three
// rooms and the last leave the area as the room before left it.
inline constexpr std::array<setup_row, 10> mergont_setup{{
    {room::mergont_0, {80, 1850, 80, 1000}, at(140, 779), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_none},
    {room::mergont_1, {40, 1880, 50, 850}, at(136, 731), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_none},
    {room::mergont_2, {40, 1880, 50, 850}, at(136, 731), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_none},
    {room::mergont_3, {40, 2840, 50, 1050}, at_camp, {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_mergont_peak},
    {room::mergont_4, {40, 1880, 50, 850}, at(136, 731), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_mergont_peak},
    {room::mergont_5, {40, 2840, 50, 1050}, at(136, 923), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_mergont_peak},
    {room::mergont_6, {40, 1880, 50, 850}, at(136, 731), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_mergont_peak},
    {room::mergont_7, {40, 1880, 50, 850}, at(136, 671), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_dustfly, weather_fireflies), area_mergont_peak},
    {room::mergont_8, {40, 1880, 200, 1000}, at_camp, {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_mergont_peak},
    {room::mergont_9, {40, 1880, 50, 850}, at(136, 731), {200, 100, 0, -100}, day_night(19, 20), false, nullptr, nullptr, day_night(22, 21), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h). The pit of mergont_6 drops the hero into
// mergont_8 from above its top bound, and nothing leads back: the peak's ring of rooms is walked
// that way only.
inline constexpr std::array<trigger_row, 21> mergont_triggers{{
    {"mc_me_0_am_17", trigger_kind::touch, room::mergont_0, room::amvrossos_17, {2744, 923}, {80, 672, 16, 128}},
    {"mc_me_0_1", trigger_kind::touch, room::mergont_0, room::mergont_1, {136, 731}, {1834, 288, 16, 128}},
    {"mc_me_1_0", trigger_kind::touch, room::mergont_1, room::mergont_0, {1780, 395}, {40, 624, 16, 128}},
    {"mc_me_1_2", trigger_kind::touch, room::mergont_1, room::mergont_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_me_2_1", trigger_kind::touch, room::mergont_2, room::mergont_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_me_2_3", trigger_kind::touch, room::mergont_2, room::mergont_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_me_3_2", trigger_kind::touch, room::mergont_3, room::mergont_2, {1784, 731}, {40, 816, 16, 128}},
    {"mc_me_3_4", trigger_kind::touch, room::mergont_3, room::mergont_4, {136, 731}, {2824, 835, 16, 109}},
    {"mc_me_3_7", trigger_kind::touch, room::mergont_3, room::mergont_7, {136, 671}, {2824, 688, 16, 128}},
    {"mc_me_4_3", trigger_kind::touch, room::mergont_4, room::mergont_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_me_4_5", trigger_kind::touch, room::mergont_4, room::mergont_5, {136, 923}, {1864, 624, 16, 128}},
    {"mc_me_5_4", trigger_kind::touch, room::mergont_5, room::mergont_4, {1784, 731}, {40, 816, 16, 128}},
    {"mc_me_5_6", trigger_kind::touch, room::mergont_5, room::mergont_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_me_6_5", trigger_kind::touch, room::mergont_6, room::mergont_5, {2744, 923}, {40, 624, 16, 128}},
    {"mc_me_6_8", trigger_kind::touch, room::mergont_6, room::mergont_8, {620, 150}, {1200, 850, 96, 64}},
    {"mc_me_7_3", trigger_kind::touch, room::mergont_7, room::mergont_3, {2744, 795}, {40, 564, 16, 128}},
    {"mc_me_7_8", trigger_kind::touch, room::mergont_7, room::mergont_8, {136, 891}, {1864, 564, 16, 128}},
    {"mc_me_8_7", trigger_kind::touch, room::mergont_8, room::mergont_7, {1784, 671}, {40, 784, 16, 128}},
    {"mc_me_8_9", trigger_kind::touch, room::mergont_8, room::mergont_9, {136, 731}, {1864, 784, 16, 128}},
    {"mc_me_9_8", trigger_kind::touch, room::mergont_9, room::mergont_8, {1784, 891}, {40, 624, 16, 128}},
    {"mc_me_9_ch_0", trigger_kind::touch, room::mergont_9, room::church_0, {140, 267}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 18> mergont_placements{{
    {.room = room::mergont_0, .class_name = "ogre", .layer = "Instances_Enemies", .x = 760, .y = on_floor},
    {.room = room::mergont_1, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::mergont_1, .class_name = "froster", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::mergont_2, .class_name = "ogre", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::mergont_2, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::mergont_3, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1392, .y = on_floor},
    {.room = room::mergont_4, .class_name = "froster", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::mergont_4, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::mergont_5, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 752, .y = on_floor},
    {.room = room::mergont_5, .class_name = "froster", .layer = "Instances_Enemies", .x = 1440, .y = on_floor},
    {.room = room::mergont_5, .class_name = "ogre", .layer = "Instances_Enemies", .x = 2128, .y = on_floor},
    {.room = room::mergont_6, .class_name = "froster", .layer = "Instances_Enemies", .x = 720, .y = on_floor},
    {.room = room::mergont_6, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1360, .y = on_floor},
    // The dragon's ledge: its floor lies where the dragon's strikes fall (703), under its landing
    // line (675), between its walls at 464 and 1424.
    {.room = room::mergont_7, .class_name = "dragon", .layer = "Instances_Enemies", .x = 944, .y = on_floor},
    // Pierre's body lies on the ledge where the dragon met him.
    {.room = room::mergont_7, .class_name = "dead_pierre", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::mergont_8, .class_name = "froster", .layer = "Instances_Enemies", .x = 1440, .y = on_floor},
    {.room = room::mergont_9, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::mergont_9, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
}};
// No rows, so a loop over this table does nothing. The tables in this header are constexpr: their
// contents are fixed when the program is built, so code that runs during start-up can read them
// without depending on the order in which other globals are set up. To add a row here, raise the
// zero in the type by the same amount, since an array of size zero takes no elements.
inline constexpr std::array<tile_layer_row, 0> mergont_tile_layers{};
// No rows here; the trigger rows carry the landing points. Most side doorways pair up by height,
// with the arrival 107 below the top of the box leading back: mc_me_7_8 lands at 891 in room 8,
// where mc_me_8_7 starts at 784. The right side of room 3 needs care because two doorways share
// it. The upper box covers 688 to 816 and the lower one 835 to 944, so its height is 109 instead
// of 128 and a gap of 19 keeps them apart. Their returns land at 795 and 923, each level with its
// own doorway.
inline constexpr std::array<arrival_row, 0> mergont_arrivals{};

}  // namespace game
