#pragma once
// Prezeton: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void prezeton_5_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
// The street and the village's outskirts follow the time of day; the woods (3, 11, 12) keep
// their fireflies, and the brothers' houses (6, 7, 8) look and sound alike by day and night.
// The pack leader's den (11) is a long tunnel: the wolf flees down most of it before it fights.
inline constexpr std::array<setup_row, 13> prezeton_setup{{
    {room::prezeton_0, {50, 980, 350, 800}, at_camp, {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_1, {40, 1880, 50, 850}, at(1784, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_2, {40, 1880, 50, 850}, at(1784, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_3, {40, 1240, 50, 850}, at(600, 731), {0, 0, 0, 0}, one(6), false, nullptr, nullptr, one(17), one(weather_fireflies), area_prezeton},
    {room::prezeton_4, {40, 1880, 50, 850}, at(1784, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_5, {40, 2840, 50, 1050}, at(2744, 923), {350, 200, 180, 180}, day_night(2, 4), false, prezeton_5_entry, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_6, {40, 1240, 50, 850}, at(600, 731), {350, 200, 180, 180}, one(1), false, nullptr, nullptr, one(15), one(weather_none), area_prezeton},
    {room::prezeton_7, {40, 1240, 50, 850}, at(600, 731), {350, 200, 180, 180}, one(1), false, nullptr, nullptr, one(15), one(weather_none), area_prezeton},
    {room::prezeton_8, {40, 1240, 50, 850}, at(600, 731), {350, 200, 180, 180}, one(1), false, nullptr, nullptr, one(15), one(weather_none), area_prezeton},
    {room::prezeton_9, {40, 1880, 50, 850}, at_checkpoint, {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_10, {40, 1880, 50, 850}, at(1784, 731), {350, 200, 180, 180}, day_night(2, 4), false, nullptr, nullptr, day_night(16, 15), day_night(weather_none, weather_fireflies), area_prezeton},
    {room::prezeton_11, {40, 2840, 50, 850}, at(600, 731), {0, 0, 0, 0}, one(6), false, nullptr, nullptr, one(17), one(weather_fireflies), area_prezeton},
    {room::prezeton_12, {40, 1880, 50, 850}, at(1784, 731), {0, 0, 0, 0}, one(6), false, nullptr, nullptr, one(17), one(weather_fireflies), area_prezeton},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
// The village runs west from Swallower's Retreat: each room's way east is on its right. The
// rooms of other areas shape their own floors, so the ways into them arrive at their default
// spawns until those rooms are built, but for the lower passage, whose point is theirs.
inline constexpr std::array<trigger_row, 28> prezeton_triggers{{
    {"mc_pr_0_1", trigger_kind::touch, room::prezeton_0, room::prezeton_1, {1784, 731}, {50, 480, 16, 128}},
    {"mc_pr_0_sw_15", trigger_kind::touch, room::prezeton_0, room::swallower_15, {1784, 731}, {964, 544, 16, 128}},
    {"mc_pr_1_0", trigger_kind::touch, room::prezeton_1, room::prezeton_0, {140, 587}, {1864, 624, 16, 128}},
    {"mc_pr_1_2", trigger_kind::touch, room::prezeton_1, room::prezeton_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_pr_2_1", trigger_kind::touch, room::prezeton_2, room::prezeton_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_pr_2_3", trigger_kind::door, room::prezeton_2, room::prezeton_3, {600, 731}, {944, 688, 32, 64}},
    {"mc_pr_2_4", trigger_kind::touch, room::prezeton_2, room::prezeton_4, {1784, 731}, {40, 624, 16, 128}},
    {"mc_pr_3_2", trigger_kind::door, room::prezeton_3, room::prezeton_2, {960, 731}, {584, 688, 32, 64}},
    {"mc_pr_4_2", trigger_kind::touch, room::prezeton_4, room::prezeton_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_pr_4_5", trigger_kind::touch, room::prezeton_4, room::prezeton_5, {2744, 923}, {40, 624, 16, 128}},
    {"mc_pr_5_4", trigger_kind::touch, room::prezeton_5, room::prezeton_4, {136, 731}, {2824, 816, 16, 128}},
    {"mc_pr_5_6", trigger_kind::door, room::prezeton_5, room::prezeton_6, {600, 731}, {784, 880, 32, 64}},
    {"mc_pr_5_7", trigger_kind::special, room::prezeton_5, room::prezeton_7, {600, 731}, {1384, 880, 32, 64}},
    {"mc_pr_5_8", trigger_kind::special, room::prezeton_5, room::prezeton_8, {600, 731}, {1984, 880, 32, 64}},
    {"mc_pr_5_9", trigger_kind::touch, room::prezeton_5, room::prezeton_9, {1784, 731}, {40, 816, 16, 128}},
    {"mc_pr_6_5", trigger_kind::door, room::prezeton_6, room::prezeton_5, {800, 923}, {584, 688, 32, 64}},
    {"mc_pr_7_5", trigger_kind::door, room::prezeton_7, room::prezeton_5, {1400, 923}, {584, 688, 32, 64}},
    {"mc_pr_8_5", trigger_kind::door, room::prezeton_8, room::prezeton_5, {2000, 923}, {584, 688, 32, 64}},
    {"mc_pr_9_5", trigger_kind::touch, room::prezeton_9, room::prezeton_5, {136, 923}, {1864, 624, 16, 128}},
    {"mc_pr_9_10", trigger_kind::touch, room::prezeton_9, room::prezeton_10, {1784, 731}, {40, 624, 16, 128}},
    {"mc_pr_9_12", trigger_kind::touch, room::prezeton_9, room::prezeton_12, {800, 731}, {900, 464, 96, 48}},
    {"mc_pr_10_9", trigger_kind::touch, room::prezeton_10, room::prezeton_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_pr_10_11", trigger_kind::door, room::prezeton_10, room::prezeton_11, {600, 731}, {1300, 688, 32, 64}},
    {"mc_pr_10_am_0_down", trigger_kind::touch, room::prezeton_10, room::amvrossos_0, {1780, 715}, {40, 624, 16, 128}},
    {"mc_pr_10_am_0_up", trigger_kind::touch, room::prezeton_10, room::amvrossos_0, {1780, 587}, {40, 496, 16, 128}},
    {"mc_pr_11_10", trigger_kind::door, room::prezeton_11, room::prezeton_10, {1316, 731}, {584, 688, 32, 64}},
    {"mc_pr_12_9", trigger_kind::touch, room::prezeton_12, room::prezeton_9, {948, 571}, {900, 850, 96, 64}},
    {"mc_pr_12_el_0", trigger_kind::touch, room::prezeton_12, room::elarisad_0, {180, 747}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
// A village: its streets are left to its people; the wild dogs and the wood's hunters keep to
// the outskirts.
inline constexpr std::array<placement_row, 11> prezeton_placements{{
    {.room = room::prezeton_1, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 960, .y = on_floor},
    {.room = room::prezeton_10, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::prezeton_12, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 400, .y = on_floor},
    {.room = room::prezeton_12, .class_name = "stalker", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    // Each brother at home, across the room from his door.
    {.room = room::prezeton_6, .class_name = "npc_kapendice", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::prezeton_7, .class_name = "npc_voolts", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::prezeton_8, .class_name = "npc_eli", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::prezeton_12, .class_name = "npc_messenger", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    // The dead merchant lies inside the dogs' den off the road; her cart stands outside it, by
    // the den's door. Both rest on the floor by their own feet.
    {.room = room::prezeton_3, .class_name = "merchant_prezeton", .layer = "Instances_Walls", .x = 1000, .y = 763},
    {.room = room::prezeton_2, .class_name = "cart_prezeton", .layer = "Instances_Walls", .x = 1120, .y = 763},
    // The pack's leader waits in the cave west of the village, where Eli sends the hero; it runs
    // ahead of him down the long tunnel and turns to fight at its far end.
    {.room = room::prezeton_11, .class_name = "big_bad_wolf", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> prezeton_tile_layers{};
inline constexpr std::array<arrival_row, 0> prezeton_arrivals{};

}  // namespace game
