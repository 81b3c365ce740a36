/*
 * Holds the constant tables for twelve rooms: how each room is set up, which boxes carry the hero
 * to another room, and what is placed inside. The tables are joined by room id, so a room's rows
 * in them have to name the same id. A trigger row reads as a path: touching the box in its room
 * leads to the target, at an arrival point given in the target's own coordinates. Rooms 0, 7, 10,
 * 9 and 8 form a ring with doorways in both directions; rooms 1 to 6 branch off room 0, and room
 * 11 hangs off room 7. Rooms 0 and 5 also lead out to the Pedlar Pass.
 */
#pragma once
// The Graves of Giants: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 12> graves_giants_setup{{
    {room::graves_giants_0, {30, 1750, 300, 1800}, at_checkpoint, {300, 300, 300, 300}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_1, {40, 1736, 50, 850}, at(1640, 651), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_2, {40, 1880, 50, 850}, at(1784, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_3, {40, 2840, 50, 1050}, at(2744, 923), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_4, {40, 1880, 50, 850}, at(1104, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_5, {40, 1880, 50, 850}, at(1784, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_6, {40, 1880, 50, 850}, at(1104, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_7, {40, 1880, 50, 950}, at(200, 827), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_8, {40, 1880, 50, 850}, at_camp, {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_9, {40, 1880, 50, 850}, at(136, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_10, {40, 1880, 50, 850}, at(136, 731), {50, 50, 50, 50}, one(10), false, nullptr, nullptr, one(11), one(weather_fireflies), area_graves_of_giants},
    {room::graves_giants_11, {40, 1880, 50, 850}, at(136, 731), {800, 750, 700, 650}, before_after(8, 3), false, nullptr, nullptr, before_after(9, 10), before_after(weather_none, weather_rain), area_graves_of_giants},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 26> graves_giants_triggers{{
    {"mc_gg_0_1", trigger_kind::touch, room::graves_giants_0, room::graves_giants_1, {1640, 651}, {30, 1152, 16, 128}},
    {"mc_gg_0_7", trigger_kind::touch, room::graves_giants_0, room::graves_giants_7, {200, 827}, {1442, 1040, 96, 48}},
    {"mc_gg_0_8", trigger_kind::touch, room::graves_giants_0, room::graves_giants_8, {200, 699}, {1734, 512, 16, 128}},
    {"mc_gg_0_pp_8", trigger_kind::touch, room::graves_giants_0, room::pedlar_pass_8, {1710, 539}, {30, 1552, 16, 128}},
    {"mc_gg_1_0", trigger_kind::touch, room::graves_giants_1, room::graves_giants_0, {200, 1259}, {1720, 544, 16, 128}},
    {"mc_gg_1_2", trigger_kind::touch, room::graves_giants_1, room::graves_giants_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gg_1_6", trigger_kind::touch, room::graves_giants_1, room::graves_giants_6, {1104, 731}, {852, 624, 96, 48}},
    {"mc_gg_2_1", trigger_kind::touch, room::graves_giants_2, room::graves_giants_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gg_2_3", trigger_kind::touch, room::graves_giants_2, room::graves_giants_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_gg_3_2", trigger_kind::touch, room::graves_giants_3, room::graves_giants_2, {136, 731}, {2824, 816, 16, 128}},
    {"mc_gg_3_4", trigger_kind::touch, room::graves_giants_3, room::graves_giants_4, {1104, 731}, {1352, 816, 96, 48}},
    {"mc_gg_3_5", trigger_kind::touch, room::graves_giants_3, room::graves_giants_5, {1784, 731}, {40, 816, 16, 128}},
    {"mc_gg_4_3", trigger_kind::touch, room::graves_giants_4, room::graves_giants_3, {1400, 923}, {912, 850, 96, 64}},
    {"mc_gg_5_3", trigger_kind::touch, room::graves_giants_5, room::graves_giants_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_gg_5_pp_7", trigger_kind::touch, room::graves_giants_5, room::pedlar_pass_7, {960, 731}, {652, 850, 96, 64}},
    {"mc_gg_6_1", trigger_kind::touch, room::graves_giants_6, room::graves_giants_1, {900, 731}, {912, 850, 96, 64}},
    {"mc_gg_7_0", trigger_kind::touch, room::graves_giants_7, room::graves_giants_0, {1490, 1147}, {40, 720, 16, 128}},
    {"mc_gg_7_10", trigger_kind::touch, room::graves_giants_7, room::graves_giants_10, {960, 731}, {1352, 950, 96, 64}},
    {"mc_gg_7_11", trigger_kind::touch, room::graves_giants_7, room::graves_giants_11, {136, 731}, {1864, 720, 16, 128}},
    {"mc_gg_8_0", trigger_kind::touch, room::graves_giants_8, room::graves_giants_0, {1600, 619}, {40, 592, 16, 128}},
    {"mc_gg_8_9", trigger_kind::touch, room::graves_giants_8, room::graves_giants_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gg_9_8", trigger_kind::touch, room::graves_giants_9, room::graves_giants_8, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gg_9_10", trigger_kind::touch, room::graves_giants_9, room::graves_giants_10, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gg_10_7", trigger_kind::touch, room::graves_giants_10, room::graves_giants_7, {1544, 827}, {912, 624, 96, 48}},
    {"mc_gg_10_9", trigger_kind::touch, room::graves_giants_10, room::graves_giants_9, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gg_11_7", trigger_kind::touch, room::graves_giants_11, room::graves_giants_7, {1784, 827}, {40, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 29> graves_giants_placements{{
    {.room = room::graves_giants_0, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::graves_giants_1, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 450, .y = on_floor},
    {.room = room::graves_giants_1, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::graves_giants_2, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::graves_giants_2, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::graves_giants_3, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::graves_giants_3, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::graves_giants_3, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 2000, .y = on_floor},
    {.room = room::graves_giants_3, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::graves_giants_4, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::graves_giants_4, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    // Where the knight is beset: the hero crossing it calls up the stalker.
    {.room = room::graves_giants_5, .class_name = "stalkerspawn_pierre", .layer = "Instances_Walls", .x = 1300, .y = 603, .w = 64, .h = 160},
    {.room = room::graves_giants_6, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::graves_giants_6, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::graves_giants_7, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::graves_giants_7, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    {.room = room::graves_giants_8, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 550, .y = on_floor},
    {.room = room::graves_giants_8, .class_name = "wraith", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::graves_giants_9, .class_name = "eyesor_graves", .layer = "Instances_Enemies", .x = 960, .y = on_floor},
    {.room = room::graves_giants_9, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::graves_giants_10, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 550, .y = on_floor},
    {.room = room::graves_giants_10, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    // The Necromancer who raises the dead of the graves waits at their far end; beaten, he breaks
    // his seal on Glutton's Field, whose gate stands open from the hero's next visit.
    {.room = room::graves_giants_11, .class_name = "necro", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::graves_giants_0, .class_name = "npc_pirkle", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::graves_giants_11, .class_name = "npc_pirkle", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::graves_giants_8, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::graves_giants_0, .class_name = "npc_eatstherats", .layer = "Instances_Enemies", .x = 1040, .y = on_floor},
    {.room = room::graves_giants_5, .class_name = "npc_pierre", .layer = "Instances_Enemies", .x = 520, .y = on_floor},
    {.room = room::graves_giants_0, .class_name = "npc_fox", .layer = "Instances_Enemies", .x = 720, .y = on_floor},
}};
// No rows here, so a loop over the table ends at once, and its first element must not be read. The
// first row added needs the count in the type raised with it, as in the tables above. A count
// below the number of rows does not compile, but a count above it can: 27 over the 26 trigger rows
// would leave a last row holding default values instead of a real doorway. The tables are inline,
// so each source file that includes this header shares one copy instead of defining its own.
inline constexpr std::array<tile_layer_row, 0> graves_giants_tile_layers{};
// No rows here either; the landing points for the doorways above stand in the trigger rows. Each
// must lie clear of the doorway leading back, or the hero could touch that box on landing. For
// example, mc_gg_0_1 lands at x 1640 in room 1, while the way back, mc_gg_1_0, covers 1720 to
// 1736, which leaves 80 between them. Each default spawn written as numbers repeats the arrival of
// a trigger into that room: room 3 spawns at (2744, 923), just where mc_gg_2_3 lands. When a
// doorway moves, check its return arrival and the matching spawn as well.
inline constexpr std::array<arrival_row, 0> graves_giants_arrivals{};

}  // namespace game
