/*
 * Describes the bluff as a branching map in constant tables, joined by room id. Room 0 is the
 * fork: its right side leads through 1 and 3 to 2, from which one way goes on through 4 and 5 to
 * pedlar_pass_0 and another through 6 to astray_caverns_0; its left side leads through 7, 8, 9 and
 * 10 to 11 and astray_caverns_1. Rooms 6 and 11, which open on the caverns, keep one backdrop set,
 * while the others change theirs between day and night. The set-up row of room 0 holds the address
 * of sponger_bluff_0_entry, so that function must be defined for the program to link.
 */
#pragma once
// Sponger's Bluff: the set-up rows and the map-change triggers.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void sponger_bluff_0_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 12> sponger_bluff_setup{{
    {room::sponger_bluff_0, {350, 1850, 600, 1300}, at_checkpoint, {650, 600, 550, 500}, one(7), false, sponger_bluff_0_entry, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_1, {40, 1880, 50, 850}, at(136, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_2, {40, 2840, 50, 1050}, at(2744, 923), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_3, {40, 1880, 50, 850}, at(136, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_4, {40, 1880, 50, 850}, at_camp, {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_5, {40, 1880, 50, 850}, at(136, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_6, {40, 1880, 50, 850}, at(1456, 731), {600, 600, 600, 600}, one(6), false, nullptr, nullptr, one(8), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_7, {40, 1880, 50, 850}, at(1784, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_8, {40, 1880, 50, 850}, at(1784, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_9, {40, 1880, 50, 850}, at_camp, {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_10, {40, 1880, 50, 850}, at(1784, 731), {600, 600, 600, 600}, one(7), false, nullptr, nullptr, day_night(6, 7), one(weather_none), area_spongers_bluff},
    {room::sponger_bluff_11, {40, 1880, 50, 850}, at(1784, 731), {600, 600, 600, 600}, one(6), false, nullptr, nullptr, one(8), one(weather_none), area_spongers_bluff},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 25> sponger_bluff_triggers{{
    {"mc_sb_0_1", trigger_kind::touch, room::sponger_bluff_0, room::sponger_bluff_1, {136, 731}, {1834, 928, 16, 128}},
    {"mc_sb_0_7", trigger_kind::touch, room::sponger_bluff_0, room::sponger_bluff_7, {1784, 731}, {350, 864, 16, 128}},
    {"mc_sb_1_0", trigger_kind::touch, room::sponger_bluff_1, room::sponger_bluff_0, {1776, 1035}, {40, 624, 16, 128}},
    {"mc_sb_1_3", trigger_kind::touch, room::sponger_bluff_1, room::sponger_bluff_3, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sb_2_3", trigger_kind::touch, room::sponger_bluff_2, room::sponger_bluff_3, {1784, 731}, {2824, 816, 16, 128}},
    {"mc_sb_2_4", trigger_kind::touch, room::sponger_bluff_2, room::sponger_bluff_4, {1784, 731}, {40, 816, 16, 128}},
    {"mc_sb_2_6", trigger_kind::touch, room::sponger_bluff_2, room::sponger_bluff_6, {1456, 731}, {1104, 656, 96, 48}},
    {"mc_sb_3_1", trigger_kind::touch, room::sponger_bluff_3, room::sponger_bluff_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sb_3_2", trigger_kind::touch, room::sponger_bluff_3, room::sponger_bluff_2, {2744, 923}, {1864, 624, 16, 128}},
    {"mc_sb_4_2", trigger_kind::touch, room::sponger_bluff_4, room::sponger_bluff_2, {136, 923}, {1864, 624, 16, 128}},
    {"mc_sb_4_5", trigger_kind::touch, room::sponger_bluff_4, room::sponger_bluff_5, {136, 731}, {40, 624, 16, 128}},
    {"mc_sb_5_4", trigger_kind::touch, room::sponger_bluff_5, room::sponger_bluff_4, {136, 731}, {40, 624, 16, 128}},
    {"mc_sb_5_pp_0", trigger_kind::touch, room::sponger_bluff_5, room::pedlar_pass_0, {160, 635}, {1864, 480, 16, 128}},
    {"mc_sb_6_2", trigger_kind::touch, room::sponger_bluff_6, room::sponger_bluff_2, {1152, 763}, {1280, 850, 96, 64}},
    {"mc_sb_6_ac_0", trigger_kind::touch, room::sponger_bluff_6, room::astray_caverns_0, {1728, 475}, {40, 624, 16, 128}},
    {"mc_sb_7_0", trigger_kind::touch, room::sponger_bluff_7, room::sponger_bluff_0, {472, 971}, {1864, 624, 16, 128}},
    {"mc_sb_7_8", trigger_kind::touch, room::sponger_bluff_7, room::sponger_bluff_8, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sb_8_7", trigger_kind::touch, room::sponger_bluff_8, room::sponger_bluff_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sb_8_9", trigger_kind::touch, room::sponger_bluff_8, room::sponger_bluff_9, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sb_9_8", trigger_kind::touch, room::sponger_bluff_9, room::sponger_bluff_8, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sb_9_10", trigger_kind::touch, room::sponger_bluff_9, room::sponger_bluff_10, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sb_10_9", trigger_kind::touch, room::sponger_bluff_10, room::sponger_bluff_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sb_10_11", trigger_kind::touch, room::sponger_bluff_10, room::sponger_bluff_11, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sb_11_10", trigger_kind::touch, room::sponger_bluff_11, room::sponger_bluff_10, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sb_11_ac_1", trigger_kind::touch, room::sponger_bluff_11, room::astray_caverns_1, {2744, 923}, {40, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 23> sponger_bluff_placements{{
    {.room = room::sponger_bluff_8, .class_name = "assassin_spongers", .layer = "Instances_Enemies", .x = 900, .y = 731},
    // Roster foes, clear of the arrivals, spawns and rest points.
    {.room = room::sponger_bluff_1, .class_name = "croc", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::sponger_bluff_1, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::sponger_bluff_2, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::sponger_bluff_2, .class_name = "croc", .layer = "Instances_Enemies", .x = 1664, .y = on_floor},
    {.room = room::sponger_bluff_2, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 2368, .y = on_floor},
    {.room = room::sponger_bluff_3, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::sponger_bluff_3, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::sponger_bluff_4, .class_name = "croc", .layer = "Instances_Enemies", .x = 512, .y = on_floor},
    {.room = room::sponger_bluff_5, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 768, .y = on_floor},
    {.room = room::sponger_bluff_5, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1216, .y = on_floor},
    {.room = room::sponger_bluff_6, .class_name = "kobold", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::sponger_bluff_6, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 1088, .y = on_floor},
    {.room = room::sponger_bluff_7, .class_name = "croc", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::sponger_bluff_7, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::sponger_bluff_8, .class_name = "croc", .layer = "Instances_Enemies", .x = 1408, .y = on_floor},
    {.room = room::sponger_bluff_9, .class_name = "kobold", .layer = "Instances_Enemies", .x = 576, .y = on_floor},
    {.room = room::sponger_bluff_10, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::sponger_bluff_11, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::sponger_bluff_11, .class_name = "croc", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::sponger_bluff_0, .class_name = "npc_pirkle", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::sponger_bluff_10, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    // Pirkle sends the hero east through the pass; the board west of where he lands names the
    // way the road takes first, along the cliffs to the red assassin.
    {.room = room::sponger_bluff_0, .class_name = "sign_way", .layer = "Instances_Walls", .x = 660, .y = 1067, .fields = {{{"way", "sponger_bluff_0_west"}}}},
}};
// The layer names in the placements, such as Instances_Walls for the sign, are where objects are
// put and need no row here; this table is for tile layers that an object shows or hides, each with
// its own depth and starting visibility. An object of that sort added above would need its tile
// layer listed here under the same room id. With size 0 the array's begin and end are equal, so a
// loop over it does nothing, but front() or an index would be undefined behaviour. Code that reads
// area tables has to go by their size.
inline constexpr std::array<tile_layer_row, 0> sponger_bluff_tile_layers{};
// The triggers above already give their own landing points, and these can't be worked out by
// mirroring the side the hero left by. Leaving room 3 on the right lands him at x 2744, near the
// right end of room 2, and leaving room 4 on the left lands him at x 136, near the left end of
// room 5. The way between 2 and 6 is vertical: the box in room 2 covers y 656 to 704, and the
// return from 6 lands at (1152, 763), centred under it and 59 px below its lower edge. A row added
// here needs the same clearance from nearby boxes.
inline constexpr std::array<arrival_row, 0> sponger_bluff_arrivals{};

}  // namespace game
