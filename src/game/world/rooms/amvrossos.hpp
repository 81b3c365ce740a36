/*
 * Holds the tables that shape this area as compile-time data: set-up rows, triggers, placements
 * and arrivals, tied together by room id. Array sizes are written out: a surplus row fails to
 * compile, while a missing one leaves an empty row at the end, so the count must change with the
 * rows. Touch triggers come in facing pairs whose arrival lies clear of the way back: mc_am_1_2
 * lands at x 1784, 80 px short of the box of mc_am_2_1 at 1864. A row's default spawn counts only
 * while no arrival point is set.
 */
#pragma once
// Amvrossos and its palace: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void amvrossos_6_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area. The first three
// rooms and the far side's last two leave the area as the room before left it.
inline constexpr std::array<setup_row, 18> amvrossos_setup{{
    {room::amvrossos_0, {80, 1850, 300, 950}, at(1780, 715), {510, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_none},
    {room::amvrossos_1, {40, 1880, 50, 850}, at(1784, 731), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_none},
    {room::amvrossos_2, {40, 1880, 50, 850}, at(1784, 731), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_none},
    {room::amvrossos_3, {40, 2840, 50, 1050}, at_camp, {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_amvrossos},
    {room::amvrossos_4, {40, 1880, 50, 850}, at(1784, 731), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), one(weather_none), area_amvrossos},
    {room::amvrossos_5, {40, 1880, 50, 850}, at(1784, 731), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), one(weather_none), area_amvrossos},
    {room::amvrossos_6, {40, 2840, 50, 1050}, at_checkpoint, {100, 100, 100, 100}, one(15), false, amvrossos_6_entry, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_7, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_8, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_9, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_10, {40, 1880, 50, 759}, at(1216, 640), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_11, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_12, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_13, {40, 1880, 50, 850}, at(316, 731), {100, 100, 100, 100}, one(15), false, nullptr, nullptr, day_night(16, 15), one(weather_dustfly), area_amvrossos},
    {room::amvrossos_14, {40, 1880, 50, 950}, at(136, 811), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(19, 18), day_night(weather_none, weather_fireflies), area_amvrossos},
    {room::amvrossos_15, {40, 1880, 50, 850}, at_camp, {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(19, 18), day_night(weather_none, weather_fireflies), area_amvrossos},
    {room::amvrossos_16, {40, 1880, 50, 850}, at(1784, 731), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(19, 18), day_night(weather_none, weather_fireflies), area_none},
    {room::amvrossos_17, {40, 2840, 50, 1050}, at(2744, 795), {500, 250, 250, 280}, day_night(2, 4), false, nullptr, nullptr, day_night(19, 18), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h). The palace rooms past the main hall are
// joined by doors only; the door back from amvrossos_10 also opens the hall's shortcut.
inline constexpr std::array<trigger_row, 41> amvrossos_triggers{{
    {"mc_am_0_1_up", trigger_kind::touch, room::amvrossos_0, room::amvrossos_1, {1784, 603}, {80, 384, 16, 128}},
    {"mc_am_0_1_down", trigger_kind::touch, room::amvrossos_0, room::amvrossos_1, {1784, 731}, {80, 531, 16, 109}},
    {"mc_am_0_pr_10_up", trigger_kind::touch, room::amvrossos_0, room::prezeton_10, {136, 603}, {1834, 480, 16, 128}},
    {"mc_am_0_pr_10_down", trigger_kind::touch, room::amvrossos_0, room::prezeton_10, {136, 731}, {1834, 627, 16, 109}},
    {"mc_am_1_0_up", trigger_kind::touch, room::amvrossos_1, room::amvrossos_0, {130, 491}, {1864, 496, 16, 128}},
    {"mc_am_1_0_down", trigger_kind::touch, room::amvrossos_1, room::amvrossos_0, {130, 619}, {1864, 643, 16, 109}},
    {"mc_am_1_2", trigger_kind::touch, room::amvrossos_1, room::amvrossos_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_am_2_1", trigger_kind::touch, room::amvrossos_2, room::amvrossos_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_am_2_3", trigger_kind::touch, room::amvrossos_2, room::amvrossos_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_am_3_2", trigger_kind::touch, room::amvrossos_3, room::amvrossos_2, {136, 731}, {2824, 816, 16, 128}},
    {"mc_am_3_4", trigger_kind::touch, room::amvrossos_3, room::amvrossos_4, {1784, 731}, {40, 816, 16, 128}},
    {"mc_am_4_3", trigger_kind::touch, room::amvrossos_4, room::amvrossos_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_am_4_5", trigger_kind::touch, room::amvrossos_4, room::amvrossos_5, {1784, 731}, {40, 624, 16, 128}},
    {"mc_am_5_4", trigger_kind::touch, room::amvrossos_5, room::amvrossos_4, {136, 731}, {1864, 624, 16, 128}},
    {"mc_am_5_6", trigger_kind::touch, room::amvrossos_5, room::amvrossos_6, {2744, 923}, {40, 624, 16, 128}},
    {"mc_am_6_5", trigger_kind::touch, room::amvrossos_6, room::amvrossos_5, {136, 731}, {2824, 816, 16, 128}},
    {"mc_am_6_7", trigger_kind::door, room::amvrossos_6, room::amvrossos_7, {316, 731}, {400, 880, 32, 64}},
    {"mc_am_7_6", trigger_kind::door, room::amvrossos_7, room::amvrossos_6, {416, 923}, {300, 688, 32, 64}},
    {"mc_am_7_8", trigger_kind::door, room::amvrossos_7, room::amvrossos_8, {316, 731}, {1500, 688, 32, 64}},
    {"mc_am_8_7", trigger_kind::door, room::amvrossos_8, room::amvrossos_7, {1516, 731}, {300, 688, 32, 64}},
    {"mc_am_8_9", trigger_kind::door, room::amvrossos_8, room::amvrossos_9, {316, 731}, {1500, 688, 32, 64}},
    {"mc_am_9_8", trigger_kind::door, room::amvrossos_9, room::amvrossos_8, {1516, 731}, {300, 688, 32, 64}},
    {"mc_am_9_10", trigger_kind::door, room::amvrossos_9, room::amvrossos_10, {1216, 640}, {1500, 688, 32, 64}},
    // The hall is come into from the east, outside the Puppeteer's arena (walls at 288 and 1120);
    // the way on toward the lever, mc_am_10_12, stands west of it, so that he is met on the way
    // and his walls hold the hero until his death. The way back and the side rooms stay east.
    {"mc_am_10_9", trigger_kind::door, room::amvrossos_10, room::amvrossos_9, {1516, 731}, {1200, 597, 32, 64}},
    {"mc_am_10_11", trigger_kind::door, room::amvrossos_10, room::amvrossos_11, {316, 731}, {1500, 597, 32, 64}},
    {"mc_am_10_12", trigger_kind::door, room::amvrossos_10, room::amvrossos_12, {316, 731}, {120, 597, 32, 64}},
    {"mc_am_10_6", trigger_kind::special, room::amvrossos_10, room::amvrossos_6, {900, 923}, {1350, 597, 32, 64}},
    {"mc_am_11_10", trigger_kind::door, room::amvrossos_11, room::amvrossos_10, {1516, 640}, {300, 688, 32, 64}},
    {"mc_am_12_10", trigger_kind::door, room::amvrossos_12, room::amvrossos_10, {136, 640}, {300, 688, 32, 64}},
    {"mc_am_12_13", trigger_kind::door, room::amvrossos_12, room::amvrossos_13, {316, 731}, {1500, 688, 32, 64}},
    {"mc_am_13_12", trigger_kind::door, room::amvrossos_13, room::amvrossos_12, {1516, 731}, {300, 688, 32, 64}},
    {"mc_am_14_6", trigger_kind::door, room::amvrossos_14, room::amvrossos_6, {2300, 923}, {1504, 768, 32, 64}},
    {"mc_am_14_15", trigger_kind::touch, room::amvrossos_14, room::amvrossos_15, {1784, 731}, {40, 704, 16, 128}},
    {"mc_am_15_14", trigger_kind::touch, room::amvrossos_15, room::amvrossos_14, {136, 811}, {1864, 624, 16, 128}},
    {"mc_am_15_16", trigger_kind::touch, room::amvrossos_15, room::amvrossos_16, {1784, 731}, {40, 624, 16, 128}},
    {"mc_am_16_15", trigger_kind::touch, room::amvrossos_16, room::amvrossos_15, {136, 731}, {1864, 624, 16, 128}},
    {"mc_am_16_po_0", trigger_kind::door, room::amvrossos_16, room::pointer_0, {256, 795}, {900, 688, 32, 64}},
    {"mc_am_16_17", trigger_kind::touch, room::amvrossos_16, room::amvrossos_17, {2744, 795}, {40, 624, 16, 128}},
    {"mc_am_17_16", trigger_kind::touch, room::amvrossos_17, room::amvrossos_16, {136, 731}, {2824, 688, 16, 128}},
    {"mc_am_17_me_0", trigger_kind::touch, room::amvrossos_17, room::mergont_0, {140, 779}, {2824, 835, 16, 109}},
    {"mc_am_17_ca_0", trigger_kind::touch, room::amvrossos_17, room::castle_0, {1780, 651}, {40, 816, 16, 128}},
}};

// room, class, layer, position, size, fields. The main hall's two gate doors and the lever that
// opens the second of them; then the foes.
inline constexpr std::array<placement_row, 31> amvrossos_placements{{
    {.room = room::amvrossos_6, .class_name = "gate_amvrossos_6_shortcut", .layer = "Instances_Walls", .x = 900, .y = 955},
    {.room = room::amvrossos_6, .class_name = "gate_amvrossos_6_boss", .layer = "Instances_Walls", .x = 2300, .y = 955},
    {.room = room::amvrossos_13, .class_name = "lever_amvrossos_13", .layer = "Instances_Walls", .x = 1400, .y = 763},
    {.room = room::amvrossos_0, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1016, .y = on_floor},
    {.room = room::amvrossos_1, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::amvrossos_1, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::amvrossos_2, .class_name = "stalker", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::amvrossos_2, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::amvrossos_3, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1392, .y = on_floor},
    {.room = room::amvrossos_4, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::amvrossos_4, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::amvrossos_5, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::amvrossos_5, .class_name = "stalker", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::amvrossos_6, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1392, .y = on_floor},
    {.room = room::amvrossos_7, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 736, .y = on_floor},
    {.room = room::amvrossos_7, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1072, .y = on_floor},
    {.room = room::amvrossos_8, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 736, .y = on_floor},
    {.room = room::amvrossos_8, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1072, .y = on_floor},
    {.room = room::amvrossos_9, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 736, .y = on_floor},
    {.room = room::amvrossos_9, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 1072, .y = on_floor},
    // The Puppeteer's arena, the hall's west end: its floor is where his walls, students and
    // lightning stand.
    {.room = room::amvrossos_10, .class_name = "puppeteer", .layer = "Instances_Enemies", .x = 608, .y = on_floor},
    {.room = room::amvrossos_12, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 736, .y = on_floor},
    {.room = room::amvrossos_12, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1072, .y = on_floor},
    {.room = room::amvrossos_13, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 848, .y = on_floor},
    {.room = room::amvrossos_13, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1552, .y = on_floor},
    {.room = room::amvrossos_15, .class_name = "stalker", .layer = "Instances_Enemies", .x = 832, .y = on_floor},
    {.room = room::amvrossos_16, .class_name = "stalker", .layer = "Instances_Enemies", .x = 656, .y = on_floor},
    {.room = room::amvrossos_16, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::amvrossos_17, .class_name = "knight_red", .layer = "Instances_Enemies", .x = 912, .y = on_floor},
    {.room = room::amvrossos_17, .class_name = "stalker", .layer = "Instances_Enemies", .x = 1952, .y = on_floor},
    {.room = room::amvrossos_11, .class_name = "npc_koltedaz", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
}};
// Holds no rows: a loop over it runs zero times, but it has no first element to read. The first
// row added needs the size raised from 0 with it.
inline constexpr std::array<tile_layer_row, 0> amvrossos_tile_layers{};

// Arrivals made by the main hall's gate doors.
inline constexpr std::array<arrival_row, 2> amvrossos_arrivals{{
    {.room = room::amvrossos_10, .x = 1366, .y = 640},
    {.room = room::amvrossos_14, .x = 1520, .y = 811},
}};

}  // namespace game
