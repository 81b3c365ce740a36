/*
 * Describes the castle's fourteen rooms as compile-time tables, with castle_5_entry as the one
 * function the set-up rows point to. A room's key ties the tables together: its set-up row gives
 * bounds and default spawn, triggers lead out of it, and placements fill it. A trigger's arrival
 * point is in the target room's coordinates, so moving a room's floor or spawn means checking the
 * rows that lead into it. Gate doors pair with the arrivals table instead: gate_castle_5_6 stands
 * at (1136, 395) and its arrival is (1136, 363), 32 higher, as for the other nine. Each array's
 * length is written out, so it must change with its rows.
 */
#pragma once
// The King's Castle: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void castle_5_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 14> castle_setup{{
    {room::castle_0, {80, 1850, 320, 900}, at(1780, 651), {420, 300, 250, 200}, day_night(2, 4), false, nullptr, nullptr, day_night(19, 18), day_night(weather_none, weather_fireflies), area_kings_castle},
    {room::castle_1, {40, 1880, 50, 850}, at(1784, 731), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), day_night(weather_dustfly, weather_fireflies), area_kings_castle},
    {room::castle_2, {40, 1880, 50, 850}, at_camp, {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), day_night(weather_dustfly, weather_fireflies), area_kings_castle},
    {room::castle_3, {40, 2840, 50, 1050}, at_checkpoint, {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), day_night(weather_dustfly, weather_fireflies), area_kings_castle},
    {room::castle_4, {40, 1880, 50, 850}, at(600, 731), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), day_night(weather_dustfly, weather_fireflies), area_kings_castle},
    {room::castle_5, {40, 1880, 50, 950}, at(136, 843), {100, 100, 100, 100}, one(21), false, castle_5_entry, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_6, {40, 1880, 50, 1850}, at(912, 267), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_7, {40, 1880, 50, 850}, at(1648, 715), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_8, {40, 1880, 50, 1050}, at(848, 299), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_9, {40, 1880, 50, 900}, at(1648, 779), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_10, {40, 1880, 50, 900}, at(208, 811), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_11, {40, 1880, 50, 727}, at(400, 608), {100, 100, 100, 100}, one(21), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_12, {40, 1880, 50, 663}, at(1784, 544), {100, 100, 100, 100}, one(22), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
    {room::castle_13, {40, 1880, 50, 850}, at(1784, 731), {100, 100, 100, 100}, one(22), false, nullptr, nullptr, day_night(19, 18), one(weather_dustfly), area_kings_castle},
}};

// name, kind, room, target, arrival, box (x, y, w, h). castle_6 to castle_10 have none: the
// gate doors are their only ways.
inline constexpr std::array<trigger_row, 19> castle_triggers{{
    {"mc_ca_0_am_17", trigger_kind::touch, room::castle_0, room::amvrossos_17, {136, 923}, {1834, 544, 16, 128}},
    {"mc_ca_0_1", trigger_kind::touch, room::castle_0, room::castle_1, {1784, 731}, {80, 544, 16, 128}},
    {"mc_ca_1_0", trigger_kind::touch, room::castle_1, room::castle_0, {140, 651}, {1864, 624, 16, 128}},
    {"mc_ca_1_2_up", trigger_kind::touch, room::castle_1, room::castle_2, {1784, 603}, {40, 496, 16, 128}},
    {"mc_ca_1_2_down", trigger_kind::touch, room::castle_1, room::castle_2, {1784, 731}, {40, 643, 16, 109}},
    {"mc_ca_2_1_up", trigger_kind::touch, room::castle_2, room::castle_1, {136, 603}, {1864, 496, 16, 128}},
    {"mc_ca_2_1_down", trigger_kind::touch, room::castle_2, room::castle_1, {136, 731}, {1864, 643, 16, 109}},
    {"mc_ca_2_3", trigger_kind::touch, room::castle_2, room::castle_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_ca_3_2", trigger_kind::touch, room::castle_3, room::castle_2, {136, 731}, {2824, 816, 16, 128}},
    {"mc_ca_3_4", trigger_kind::touch, room::castle_3, room::castle_4, {600, 731}, {1500, 688, 96, 48}},
    {"mc_ca_3_11", trigger_kind::touch, room::castle_3, room::castle_11, {400, 608}, {2200, 1050, 96, 64}},
    {"mc_ca_3_12", trigger_kind::touch, room::castle_3, room::castle_12, {1784, 544}, {40, 816, 16, 128}},
    {"mc_ca_4_3", trigger_kind::touch, room::castle_4, room::castle_3, {1548, 795}, {900, 850, 96, 64}},
    {"mc_ca_4_5", trigger_kind::touch, room::castle_4, room::castle_5, {136, 843}, {1864, 624, 16, 128}},
    {"mc_ca_5_4", trigger_kind::touch, room::castle_5, room::castle_4, {1784, 731}, {40, 736, 16, 128}},
    {"mc_ca_11_3", trigger_kind::touch, room::castle_11, room::castle_3, {2100, 923}, {1400, 373, 96, 48}},
    {"mc_ca_12_3", trigger_kind::touch, room::castle_12, room::castle_3, {136, 923}, {1864, 437, 16, 128}},
    {"mc_ca_12_13", trigger_kind::touch, room::castle_12, room::castle_13, {1784, 731}, {40, 437, 16, 128}},
    {"mc_ca_13_12", trigger_kind::touch, room::castle_13, room::castle_12, {136, 544}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields. The portcullis before the King's hall, the
// dungeon gate, the gate doors and their levers; then the foes.
inline constexpr std::array<placement_row, 40> castle_placements{{
    // The weathered key of the valley's ancient gate, kept among the castle's spoils.
    {.room = room::castle_11, .class_name = "valley_key", .layer = "Instances_Walls", .x = 1150, .y = 568},
    {.room = room::castle_3, .class_name = "gate_castle_3", .layer = "Instances_Walls", .x = 240, .y = 955},
    // The King's Shadow guards the spoils between the walls its fight raises at 576 and 1200,
    // on a floor at 640; the King holds his hall beyond the portcullis, his one wall at 864 on a
    // floor at 576 closing the way back to the court.
    {.room = room::castle_11, .class_name = "ninja", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::castle_12, .class_name = "king", .layer = "Instances_Enemies", .x = 560, .y = on_floor},
    {.room = room::castle_13, .class_name = "gate_castle_13", .layer = "Instances_Walls", .x = 400, .y = 763},
    {.room = room::castle_5, .class_name = "gate_castle_5_6", .layer = "Instances_Walls", .x = 1136, .y = 395},
    {.room = room::castle_5, .class_name = "gate_castle_5_7", .layer = "Instances_Walls", .x = 368, .y = 587},
    {.room = room::castle_5, .class_name = "gate_castle_5_10", .layer = "Instances_Walls", .x = 368, .y = 875},
    {.room = room::castle_6, .class_name = "gate_castle_6_5", .layer = "Instances_Walls", .x = 912, .y = 299},
    {.room = room::castle_6, .class_name = "gate_castle_6_8", .layer = "Instances_Walls", .x = 400, .y = 1739},
    {.room = room::castle_7, .class_name = "gate_castle_7_5", .layer = "Instances_Walls", .x = 1648, .y = 747},
    {.room = room::castle_8, .class_name = "gate_castle_8_6", .layer = "Instances_Walls", .x = 848, .y = 331},
    {.room = room::castle_8, .class_name = "gate_castle_8_9", .layer = "Instances_Walls", .x = 848, .y = 971},
    {.room = room::castle_9, .class_name = "gate_castle_9_8", .layer = "Instances_Walls", .x = 1648, .y = 811},
    {.room = room::castle_10, .class_name = "gate_castle_10_5", .layer = "Instances_Walls", .x = 208, .y = 843},
    {.room = room::castle_6, .class_name = "lever_castle_6", .layer = "Instances_Walls", .x = 1400, .y = 1739},
    {.room = room::castle_7, .class_name = "lever_castle_7", .layer = "Instances_Walls", .x = 500, .y = 747},
    {.room = room::castle_9, .class_name = "lever_castle_9", .layer = "Instances_Walls", .x = 500, .y = 811},
    {.room = room::castle_10, .class_name = "lever_castle_10", .layer = "Instances_Walls", .x = 1400, .y = 843},
    {.room = room::castle_0, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 952, .y = on_floor},
    {.room = room::castle_1, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::castle_1, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::castle_2, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 832, .y = on_floor},
    {.room = room::castle_3, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1264, .y = on_floor},
    {.room = room::castle_4, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 336, .y = on_floor},
    {.room = room::castle_4, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::castle_5, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 864, .y = on_floor},
    {.room = room::castle_5, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1424, .y = on_floor},
    {.room = room::castle_6, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 1248, .y = on_floor},
    {.room = room::castle_6, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1552, .y = on_floor},
    {.room = room::castle_7, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 656, .y = on_floor},
    {.room = room::castle_7, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1088, .y = on_floor},
    {.room = room::castle_8, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 576, .y = on_floor},
    {.room = room::castle_8, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 1312, .y = on_floor},
    {.room = room::castle_9, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 656, .y = on_floor},
    {.room = room::castle_9, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1088, .y = on_floor},
    {.room = room::castle_10, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 784, .y = on_floor},
    {.room = room::castle_10, .class_name = "mage_red", .layer = "Instances_Enemies", .x = 1248, .y = on_floor},
    {.room = room::castle_13, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1088, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::castle_2, .class_name = "npc_eatstherats", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
}};
// The castle has no layer rows, so this table is empty but still has the same element type as a
// filled one. A zero-length std::array is valid: size() is 0 and begin() equals end(), so a loop
// over it runs no passes, while front() or an index would be undefined. The first row added needs
// the count raised to 1 as well, since with 0 the extra initialiser does not compile. Raising the
// count without adding a row compiles, but leaves a value-initialised entry that names no layer on
// purpose.
inline constexpr std::array<tile_layer_row, 0> castle_tile_layers{};

// Arrivals made by the gate doors, which stand where the hero lands coming back through them.
inline constexpr std::array<arrival_row, 10> castle_arrivals{{
    {.room = room::castle_6, .x = 912, .y = 267},
    {.room = room::castle_7, .x = 1648, .y = 715},
    {.room = room::castle_10, .x = 208, .y = 811},
    {.room = room::castle_5, .x = 1136, .y = 363},
    {.room = room::castle_8, .x = 848, .y = 299},
    {.room = room::castle_8, .x = 848, .y = 939},
    {.room = room::castle_9, .x = 1648, .y = 779},
    {.room = room::castle_6, .x = 400, .y = 1707},
    {.room = room::castle_5, .x = 368, .y = 555},
    {.room = room::castle_5, .x = 368, .y = 843},
}};

}  // namespace game
