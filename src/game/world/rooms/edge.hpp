#pragma once
// World's Edge: the set-up rows, the map-change triggers and what else stands in its rooms. No trigger
// leads out: the ancient portal is the way in.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void edge_0_entry();
void edge_0_later();
void edge_5_entry();
void edge_12_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 13> edge_setup{{
    {room::edge_0, {40, 1050, 500, 1050}, at(832, 843), {400, 400, 500, 500}, day_night(23, 24), false, edge_0_entry, edge_0_later, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_1, {40, 1880, 50, 850}, at(1784, 731), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_2, {40, 1880, 50, 850}, at(1784, 731), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_3, {40, 2840, 50, 1050}, at(2744, 923), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_4, {40, 1880, 50, 850}, at_camp, {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_5, {40, 1880, 50, 850}, at(1784, 731), {400, 400, 500, 500}, day_night(23, 24), false, edge_5_entry, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_6, {40, 2840, 50, 1050}, at(2744, 923), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_7, {40, 1880, 50, 850}, at(1784, 731), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_none), area_worlds_edge},
    {room::edge_8, {40, 2840, 50, 1050}, at(2744, 923), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_none), area_worlds_edge},
    {room::edge_9, {40, 2840, 50, 1050}, at(2204, 763), {400, 400, 500, 500}, one(6), false, nullptr, nullptr, day_night(25, 26), one(weather_none), area_worlds_edge},
    {room::edge_10, {40, 1880, 50, 850}, at_camp, {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_none), area_worlds_edge},
    // The arena floor lies low in the room: the camera's bound sits far enough below it
    // that the fight stands over the boss bar, not on the screen's edge.
    {room::edge_11, {40, 1880, 50, 900}, at(1784, 731), {400, 400, 500, 500}, day_night(23, 24), false, nullptr, nullptr, day_night(25, 26), one(weather_snow), area_worlds_edge},
    {room::edge_12, {40, 1880, 50, 850}, at(1784, 731), {400, 400, 500, 500}, one(1), false, edge_12_entry, nullptr, one(26), one(weather_none), area_worlds_edge},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 25> edge_triggers{{
    {"mc_we_0_1", trigger_kind::touch, room::edge_0, room::edge_1, {1784, 731}, {40, 768, 16, 128}},
    {"mc_we_1_0", trigger_kind::touch, room::edge_1, room::edge_0, {140, 875}, {1864, 624, 16, 128}},
    {"mc_we_1_2", trigger_kind::touch, room::edge_1, room::edge_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_we_2_1", trigger_kind::touch, room::edge_2, room::edge_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_we_2_3", trigger_kind::touch, room::edge_2, room::edge_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_we_3_2", trigger_kind::touch, room::edge_3, room::edge_2, {136, 731}, {2824, 816, 16, 128}},
    {"mc_we_3_4", trigger_kind::touch, room::edge_3, room::edge_4, {1784, 731}, {40, 816, 16, 128}},
    {"mc_we_4_3", trigger_kind::touch, room::edge_4, room::edge_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_we_4_5", trigger_kind::touch, room::edge_4, room::edge_5, {1784, 731}, {40, 624, 16, 128}},
    {"mc_we_5_4", trigger_kind::touch, room::edge_5, room::edge_4, {136, 731}, {1864, 624, 16, 128}},
    {"mc_we_5_6", trigger_kind::touch, room::edge_5, room::edge_6, {2744, 923}, {40, 624, 16, 128}},
    {"mc_we_6_5", trigger_kind::touch, room::edge_6, room::edge_5, {136, 731}, {2824, 816, 16, 128}},
    {"mc_we_6_7", trigger_kind::touch, room::edge_6, room::edge_7, {1784, 731}, {40, 816, 16, 128}},
    // Down into the cave under the snowfields of rooms 6 to 8.
    {"mc_we_6_9", trigger_kind::touch, room::edge_6, room::edge_9, {2204, 763}, {1400, 1050, 96, 64}},
    {"mc_we_7_6", trigger_kind::touch, room::edge_7, room::edge_6, {136, 923}, {1864, 624, 16, 128}},
    {"mc_we_7_8", trigger_kind::touch, room::edge_7, room::edge_8, {2744, 923}, {40, 624, 16, 128}},
    {"mc_we_8_7", trigger_kind::touch, room::edge_8, room::edge_7, {136, 731}, {2824, 816, 16, 128}},
    {"mc_we_8_9", trigger_kind::touch, room::edge_8, room::edge_9, {704, 763}, {1400, 1050, 96, 64}},
    {"mc_we_8_10", trigger_kind::touch, room::edge_8, room::edge_10, {1784, 731}, {40, 816, 16, 128}},
    // The cave's two ways up: to room 6 in the east, to room 8 in the west.
    {"mc_we_9_6", trigger_kind::touch, room::edge_9, room::edge_6, {1320, 923}, {2100, 656, 96, 48}},
    {"mc_we_9_8", trigger_kind::touch, room::edge_9, room::edge_8, {1320, 923}, {600, 656, 96, 48}},
    {"mc_we_10_8", trigger_kind::touch, room::edge_10, room::edge_8, {136, 923}, {1864, 624, 16, 128}},
    {"mc_we_10_11", trigger_kind::touch, room::edge_10, room::edge_11, {1784, 731}, {40, 624, 16, 128}},
    {"mc_we_11_10", trigger_kind::touch, room::edge_11, room::edge_10, {136, 731}, {1864, 624, 16, 128}},
    // One way: the last room has no trigger at all.
    {"mc_we_11_12", trigger_kind::door, room::edge_11, room::edge_12, {1784, 731}, {400, 688, 32, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 27> edge_placements{{
    // Beyond the valley's portal the old hero recalls why he went through it, once a narration.
    {.room = room::edge_0, .class_name = "intro_debug", .layer = "Instances_Controllers", .x = 0, .y = 0},
    // The world's end, which no trigger leaves: the portal home stands in its middle, and at its
    // far west the vortex that throws the hero into the past.
    {.room = room::edge_12, .class_name = "last_portal", .layer = "Instances_Walls", .x = 960, .y = 763},
    {.room = room::edge_12, .class_name = "gate_vortex", .layer = "Instances_Walls", .x = 240, .y = 707},
    // Room 8 has no snow of its own: these two are its only snow, thin by the way from room 7,
    // thick further west. The flakes drift only a little before they melt, so each box fills the air.
    {.room = room::edge_8, .class_name = "snow_emit", .layer = "Instances_Weather", .x = 300, .y = 200, .w = 1000, .h = 700, .fields = {{{"density", "5"}}}},
    {.room = room::edge_8, .class_name = "snow_emit", .layer = "Instances_Weather", .x = 1700, .y = 200, .w = 1000, .h = 700, .fields = {{{"density", "1"}}}},
    // The last fights: Tanasvos between his arena walls, where the Witch follows him. The west
    // wall stands on the storey over the way to the door; a pier under it closes the floor,
    // and the rungs beside it lead up once the walls are gone.
    {.room = room::edge_11, .class_name = "tanasvos", .layer = "Instances_Enemies", .x = 930, .y = on_floor},
    {.room = room::edge_11, .class_name = "wall", .layer = "Instances_Walls", .x = 544, .y = 488, .w = 32, .h = 344},
    // None where the portal lands, in room 11 (the arena of the last fights) or in the last room.
    {.room = room::edge_1, .class_name = "froster", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::edge_1, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::edge_2, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::edge_2, .class_name = "froster", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::edge_3, .class_name = "froster", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::edge_3, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::edge_3, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 2200, .y = on_floor},
    {.room = room::edge_4, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::edge_5, .class_name = "froster", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::edge_5, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1350, .y = on_floor},
    {.room = room::edge_6, .class_name = "froster", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::edge_6, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1800, .y = on_floor},
    {.room = room::edge_6, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 2000, .y = on_floor},
    {.room = room::edge_7, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::edge_7, .class_name = "froster", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::edge_8, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::edge_8, .class_name = "froster", .layer = "Instances_Enemies", .x = 2000, .y = on_floor},
    {.room = room::edge_9, .class_name = "froster", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    {.room = room::edge_9, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1700, .y = on_floor},
    {.room = room::edge_10, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> edge_tile_layers{};
inline constexpr std::array<arrival_row, 0> edge_arrivals{};

}  // namespace game
