#pragma once
// Hollow Mountains: the set-up rows and the map-change triggers.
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
inline constexpr std::array<setup_row, 10> hollows_setup{{
    {room::hollows_0, {128, 1300, 680, 1280}, at_checkpoint, {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_1, {40, 1880, 50, 850}, at(136, 731), {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_2, {40, 2840, 50, 1050}, at(136, 923), {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_3, {40, 1880, 50, 850}, at(136, 731), {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_4, {40, 1880, 50, 850}, at(1104, 731), {750, 750, 750, 670}, one(6), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_5, {40, 1880, 50, 850}, at(768, 571), {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_6, {40, 1880, 50, 775}, at(136, 656), {250, 250, 250, 170}, one(6), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_7, {40, 2840, 50, 1050}, at(136, 923), {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_8, {40, 1880, 50, 850}, at_camp, {750, 750, 750, 670}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
    {room::hollows_9, {40, 1880, 50, 850}, at(136, 731), {320, 320, 320, 240}, one(5), false, nullptr, nullptr, day_night(4, 5), one(weather_none), area_hollow_mountains},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 20> hollows_triggers{{
    {"mc_hollows_0_1", trigger_kind::touch, room::hollows_0, room::hollows_1, {136, 731}, {1284, 944, 16, 128}},
    {"mc_hollows_1_0", trigger_kind::touch, room::hollows_1, room::hollows_0, {1240, 1051}, {40, 624, 16, 128}},
    {"mc_hollows_1_2", trigger_kind::touch, room::hollows_1, room::hollows_2, {136, 923}, {1864, 624, 16, 128}},
    {"mc_hollows_2_1", trigger_kind::touch, room::hollows_2, room::hollows_1, {1784, 731}, {40, 816, 16, 128}},
    {"mc_hollows_2_3", trigger_kind::touch, room::hollows_2, room::hollows_3, {136, 731}, {2824, 816, 16, 128}},
    {"mc_hollows_2_4", trigger_kind::touch, room::hollows_2, room::hollows_4, {1456, 731}, {1104, 656, 96, 48}},
    {"mc_hollows_2_5", trigger_kind::touch, room::hollows_2, room::hollows_5, {768, 571}, {1936, 1050, 96, 64}},
    {"mc_hollows_3_2", trigger_kind::touch, room::hollows_3, room::hollows_2, {2744, 923}, {40, 624, 16, 128}},
    {"mc_hollows_4_2", trigger_kind::touch, room::hollows_4, room::hollows_2, {1152, 763}, {1280, 850, 96, 64}},
    {"mc_hollows_4_6", trigger_kind::touch, room::hollows_4, room::hollows_6, {136, 656}, {1864, 624, 16, 128}},
    {"mc_hollows_5_2", trigger_kind::touch, room::hollows_5, room::hollows_2, {2112, 923}, {720, 464, 96, 48}},
    {"mc_hollows_5_7", trigger_kind::touch, room::hollows_5, room::hollows_7, {136, 923}, {1864, 624, 16, 128}},
    {"mc_hollows_6_4", trigger_kind::touch, room::hollows_6, room::hollows_4, {1784, 731}, {40, 549, 16, 128}},
    {"mc_hollows_7_5", trigger_kind::touch, room::hollows_7, room::hollows_5, {1784, 731}, {40, 816, 16, 128}},
    {"mc_hollows_7_6", trigger_kind::touch, room::hollows_7, room::hollows_6, {500, 656}, {2824, 816, 16, 128}},
    {"mc_hollows_7_8", trigger_kind::touch, room::hollows_7, room::hollows_8, {1456, 731}, {1104, 656, 96, 48}},
    {"mc_hollows_8_7", trigger_kind::touch, room::hollows_8, room::hollows_7, {1152, 763}, {1280, 850, 96, 64}},
    {"mc_hollows_8_9", trigger_kind::touch, room::hollows_8, room::hollows_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_hollows_9_8", trigger_kind::touch, room::hollows_9, room::hollows_8, {1784, 731}, {40, 624, 16, 128}},
    {"mc_hollows_9_sb_0", trigger_kind::special, room::hollows_9, room::sponger_bluff_0, {820, 500}, {1280, 850, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 23> hollows_placements{{
    // The undead king holds the mountains' deepest hall, its floor raised to the foot of the walls
    // his fight raises at 880 and 1520; his crown lies there once he has fallen.
    {.room = room::hollows_6, .class_name = "gurmathen", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::hollows_6, .class_name = "crown", .layer = "Instances_Walls", .x = 1200, .y = 648},
    // The Bounty Hunter waits on the way down to the bluff, well clear of the drop.
    {.room = room::hollows_9, .class_name = "hunter_boss", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    // The ward on the westernmost cave of the mountains.
    {.room = room::hollows_0, .class_name = "gate_hollows_0", .layer = "Instances_Walls", .x = 200, .y = 1083},
    {.room = room::hollows_3, .class_name = "mage_black_hollows_0", .layer = "Instances_Enemies", .x = 1200, .y = 731},
    // Roster foes, clear of the arrivals, spawns and rest points.
    {.room = room::hollows_1, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::hollows_1, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::hollows_2, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::hollows_2, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1664, .y = on_floor},
    {.room = room::hollows_2, .class_name = "imp", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::hollows_3, .class_name = "kobold", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::hollows_4, .class_name = "wisp_earth", .layer = "Instances_Enemies", .x = 448, .y = on_floor},
    {.room = room::hollows_4, .class_name = "cultist_green", .layer = "Instances_Enemies", .x = 768, .y = on_floor},
    {.room = room::hollows_5, .class_name = "slug", .layer = "Instances_Enemies", .x = 320, .y = on_floor},
    {.room = room::hollows_5, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::hollows_7, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::hollows_7, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1664, .y = on_floor},
    {.room = room::hollows_7, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 2304, .y = on_floor},
    {.room = room::hollows_8, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 448, .y = on_floor},
    // The fox glimpsed ahead on the way into the mountains, where the oak's resin waits; gone
    // once the hero can cling to walls.
    {.room = room::hollows_1, .class_name = "fox_tease", .layer = "Instances_Enemies", .x = 1600, .y = on_floor},
    // Boards by the drops that lead on, read by a hero coming back from the deepest hall:
    // through the shaft of the hall's antechamber, through the deeper one of the long cave, and
    // the last drop, past the Bounty Hunter, down to the bluff.
    {.room = room::hollows_4, .class_name = "sign_way", .layer = "Instances_Walls", .x = 1480, .y = 763, .fields = {{{"way", "hollows_4_shaft"}}}},
    {.room = room::hollows_2, .class_name = "sign_way", .layer = "Instances_Walls", .x = 1850, .y = 955, .fields = {{{"way", "hollows_2_shaft"}}}},
    {.room = room::hollows_9, .class_name = "sign_way", .layer = "Instances_Walls", .x = 1200, .y = 763, .fields = {{{"way", "hollows_9_drop"}}}},
}};
inline constexpr std::array<tile_layer_row, 0> hollows_tile_layers{};
inline constexpr std::array<arrival_row, 0> hollows_arrivals{};

}  // namespace game
