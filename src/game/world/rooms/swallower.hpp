/*
 * Lays out one area as constant tables joined by room number: a room's set-up row, the triggers
 * that leave it and the figures placed in it are separate rows naming the same room. A trigger's
 * box lies in its own room but its arrival lies in the target's, so moving a floor also means
 * changing rows of the neighbouring rooms. Room 9 shows it: its floor is 91 px higher than room
 * 5's, so its lower camera bound is 759 instead of 850, its spawn and the arrival from room 8 are
 * at 640 instead of 731, and its way out is at 533 instead of 624.
 */
#pragma once
// Swallower's Retreat: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void swallower_7_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 18> swallower_setup{{
    {room::swallower_0, {280, 1850, 650, 1700}, at(1560, 1147), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_1, {40, 2928, 50, 1050}, at(2832, 747), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_2, {40, 1880, 50, 850}, at(1784, 731), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_3, {40, 2840, 50, 1050}, at(2744, 923), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_4, {40, 1880, 50, 850}, at_camp, {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_5, {40, 1880, 50, 850}, at(1784, 731), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_6, {40, 1880, 50, 850}, at_checkpoint, {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_7, {40, 2840, 50, 1050}, at(2744, 923), {0, 0, 0, 0}, one(13), false, swallower_7_entry, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_8, {40, 2840, 50, 1050}, at(2744, 923), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_9, {40, 1880, 50, 759}, at(1784, 640), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_10, {40, 1880, 50, 850}, at(1104, 731), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_11, {40, 1880, 50, 850}, at_camp, {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_12, {40, 1880, 50, 850}, at(136, 731), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_13, {40, 1880, 50, 759}, at(136, 640), {0, 0, 0, 0}, one(13), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_14, {40, 1880, 50, 850}, at(1104, 731), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_15, {40, 1880, 50, 850}, at(136, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_swallowers_retreat},
    {room::swallower_16, {40, 1880, 50, 850}, at(136, 731), {0, 0, 0, 0}, one(12), false, nullptr, nullptr, one(14), one(weather_dustfly), area_swallowers_retreat},
    {room::swallower_17, {40, 1880, 50, 850}, at(136, 731), {250, 250, 250, 250}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_swallowers_retreat},
}};

// name, kind, room, target, arrival, box (x, y, w, h). Two ways are one-way: from room 3 up
// into room 6, and from room 13 back into room 7.
inline constexpr std::array<trigger_row, 37> swallower_triggers{{
    {"mc_sw_0_1", trigger_kind::touch, room::swallower_0, room::swallower_1, {2832, 747}, {280, 832, 16, 128}},
    {"mc_sw_0_gf_7", trigger_kind::touch, room::swallower_0, room::glutton_field_7, {216, 795}, {1834, 1344, 16, 128}},
    {"mc_sw_1_0", trigger_kind::touch, room::swallower_1, room::swallower_0, {520, 939}, {2912, 640, 16, 128}},
    {"mc_sw_1_2", trigger_kind::touch, room::swallower_1, room::swallower_2, {1784, 731}, {40, 816, 16, 128}},
    {"mc_sw_2_1", trigger_kind::touch, room::swallower_2, room::swallower_1, {136, 923}, {1864, 624, 16, 128}},
    {"mc_sw_2_3", trigger_kind::touch, room::swallower_2, room::swallower_3, {2744, 923}, {40, 624, 16, 128}},
    {"mc_sw_3_2", trigger_kind::touch, room::swallower_3, room::swallower_2, {136, 731}, {2824, 816, 16, 128}},
    {"mc_sw_3_4", trigger_kind::touch, room::swallower_3, room::swallower_4, {1784, 731}, {40, 816, 16, 128}},
    {"mc_sw_3_6", trigger_kind::touch, room::swallower_3, room::swallower_6, {700, 731}, {1352, 816, 96, 48}},
    {"mc_sw_4_3", trigger_kind::touch, room::swallower_4, room::swallower_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_sw_4_5", trigger_kind::touch, room::swallower_4, room::swallower_5, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sw_5_4", trigger_kind::touch, room::swallower_5, room::swallower_4, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sw_6_7", trigger_kind::touch, room::swallower_6, room::swallower_7, {2744, 923}, {40, 624, 16, 128}},
    {"mc_sw_6_16", trigger_kind::touch, room::swallower_6, room::swallower_16, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sw_7_6", trigger_kind::touch, room::swallower_7, room::swallower_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_sw_7_8", trigger_kind::touch, room::swallower_7, room::swallower_8, {2744, 923}, {40, 816, 16, 128}},
    {"mc_sw_7_11", trigger_kind::touch, room::swallower_7, room::swallower_11, {744, 731}, {852, 816, 96, 48}},
    {"mc_sw_7_14", trigger_kind::touch, room::swallower_7, room::swallower_14, {1104, 731}, {1952, 816, 96, 48}},
    {"mc_sw_8_7", trigger_kind::touch, room::swallower_8, room::swallower_7, {136, 923}, {2824, 816, 16, 128}},
    // The dead end's floor stands higher, where the forsaken cultist hides.
    {"mc_sw_8_9", trigger_kind::touch, room::swallower_8, room::swallower_9, {1784, 640}, {40, 816, 16, 128}},
    {"mc_sw_8_10", trigger_kind::touch, room::swallower_8, room::swallower_10, {1104, 731}, {1352, 816, 96, 48}},
    {"mc_sw_9_8", trigger_kind::touch, room::swallower_9, room::swallower_8, {136, 923}, {1864, 533, 16, 128}},
    // The way down opens at the home's east end, away from the lookout, whose talk begins while
    // the hero walks the floor from where he comes up.
    {"mc_sw_10_8", trigger_kind::touch, room::swallower_10, room::swallower_8, {1400, 923}, {1700, 850, 96, 64}},
    {"mc_sw_11_7", trigger_kind::touch, room::swallower_11, room::swallower_7, {900, 923}, {552, 850, 96, 64}},
    {"mc_sw_11_12", trigger_kind::touch, room::swallower_11, room::swallower_12, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sw_12_11", trigger_kind::touch, room::swallower_12, room::swallower_11, {1784, 731}, {40, 624, 16, 128}},
    // Deathblade's cave lies higher, its floor level with the feet of his arena's walls.
    {"mc_sw_12_13", trigger_kind::touch, room::swallower_12, room::swallower_13, {136, 640}, {1864, 624, 16, 128}},
    {"mc_sw_13_7", trigger_kind::touch, room::swallower_13, room::swallower_7, {1450, 923}, {1864, 533, 16, 128}},
    {"mc_sw_13_12", trigger_kind::touch, room::swallower_13, room::swallower_12, {1784, 731}, {40, 533, 16, 128}},
    {"mc_sw_14_7", trigger_kind::touch, room::swallower_14, room::swallower_7, {2000, 923}, {912, 850, 96, 64}},
    {"mc_sw_14_15", trigger_kind::touch, room::swallower_14, room::swallower_15, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sw_15_14", trigger_kind::touch, room::swallower_15, room::swallower_14, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sw_15_pr_0", trigger_kind::touch, room::swallower_15, room::prezeton_0, {880, 651}, {1864, 624, 16, 128}},
    {"mc_sw_16_6", trigger_kind::touch, room::swallower_16, room::swallower_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sw_16_17", trigger_kind::touch, room::swallower_16, room::swallower_17, {136, 731}, {1864, 624, 16, 128}},
    {"mc_sw_17_16", trigger_kind::touch, room::swallower_17, room::swallower_16, {1784, 731}, {40, 624, 16, 128}},
    {"mc_sw_17_f_0", trigger_kind::touch, room::swallower_17, room::farm_0, {1760, 747}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 35> swallower_placements{{
    // Durz-Gak, the ogre who preys on the kobolds, waits in the cave above their home, behind the rubble.
    {.room = room::swallower_12, .class_name = "durz", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    // The rubble seals the way up into the upper cave, floor to ceiling so no jump clears it.
    {.room = room::swallower_11, .class_name = "gate_swallower_11", .layer = "Instances_Walls", .x = 1600, .y = 0, .w = 96, .h = 763},
    // The second cave's two torches; the first flickers brighter than the usual 0.4.
    {.room = room::swallower_2, .class_name = "effect_light", .layer = "Instances_Effects", .x = 600, .y = 420, .fields = {{{"brightest", "0.5"}}}},
    {.room = room::swallower_2, .class_name = "effect_light", .layer = "Instances_Effects", .x = 1300, .y = 420},
    // The kobolds' home: neither of these is the pack's alpha, whose death routs them.
    {.room = room::swallower_10, .class_name = "kobold", .layer = "Instances_Enemies", .x = 500, .y = on_floor, .fields = {{{"is_alpha", "false"}}}},
    {.room = room::swallower_10, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1500, .y = on_floor, .fields = {{{"is_alpha", "false"}}}},
    // The lookout watches the way in; the ogre keeps to the back of the home.
    {.room = room::swallower_10, .class_name = "kobold_lookout", .layer = "Instances_Enemies", .x = 820, .y = on_floor},
    {.room = room::swallower_10, .class_name = "ogre_kobolder", .layer = "Instances_Enemies", .x = 300, .y = on_floor},
    {.room = room::swallower_0, .class_name = "kobold", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::swallower_0, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    {.room = room::swallower_1, .class_name = "kobold", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::swallower_1, .class_name = "kobold", .layer = "Instances_Enemies", .x = 950, .y = on_floor},
    {.room = room::swallower_1, .class_name = "ogre", .layer = "Instances_Enemies", .x = 1900, .y = on_floor},
    {.room = room::swallower_2, .class_name = "slug", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::swallower_2, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::swallower_3, .class_name = "slug", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::swallower_3, .class_name = "kobold", .layer = "Instances_Enemies", .x = 2100, .y = on_floor},
    {.room = room::swallower_4, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::swallower_5, .class_name = "slug", .layer = "Instances_Enemies", .x = 450, .y = on_floor},
    {.room = room::swallower_5, .class_name = "assassin_swallowers", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::swallower_6, .class_name = "ogre", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::swallower_7, .class_name = "kobold", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::swallower_7, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::swallower_8, .class_name = "kobold", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::swallower_8, .class_name = "kobold", .layer = "Instances_Enemies", .x = 750, .y = on_floor},
    {.room = room::swallower_8, .class_name = "ogre", .layer = "Instances_Enemies", .x = 2100, .y = on_floor},
    // Hiding at the back of the dead end.
    {.room = room::swallower_9, .class_name = "forsaken_cultist", .layer = "Instances_Enemies", .x = 1350, .y = on_floor},
    {.room = room::swallower_11, .class_name = "slug", .layer = "Instances_Enemies", .x = 300, .y = on_floor},
    // Deathblade, by night, alone in the cave past Durz's, between his walls at x 376 and 1100, on
    // the room's floor at their feet (672).
    {.room = room::swallower_13, .class_name = "deathblade", .layer = "Instances_Enemies", .x = 738, .y = on_floor},
    {.room = room::swallower_14, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::swallower_15, .class_name = "ogre", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::swallower_16, .class_name = "slug", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::swallower_16, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::swallower_17, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::swallower_3, .class_name = "npc_koltedaz", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
}};
// Both tables are empty, so a loop over either runs no times, and neither has a first element to
// read. The row count is part of the type, here as in the tables above, and must change with the
// rows: one row too many does not compile, but a count left too high compiles and fills the end
// with default rows, which a reader would take for real ones. With a count of 2 and one row
// written, for example, the second would be such a row. Being inline, each table is one object
// however many sources include it.
inline constexpr std::array<tile_layer_row, 0> swallower_tile_layers{};
inline constexpr std::array<arrival_row, 0> swallower_arrivals{};

}  // namespace game
