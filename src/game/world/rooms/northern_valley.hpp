#pragma once
// Northern Valley: the set-up rows and the map-change triggers.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void northern_valley_5_entry();
void northern_valley_6_entry();
void northern_valley_11_later();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 13> northern_valley_setup{{
    {room::northern_valley_0, {40, 1880, 50, 850}, at(1104, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), one(weather_none), area_northern_valley},
    {room::northern_valley_1, {40, 1880, 50, 850}, at_checkpoint, {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), one(weather_none), area_northern_valley},
    {room::northern_valley_2, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), one(weather_none), area_northern_valley},
    {room::northern_valley_3, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), one(weather_none), area_northern_valley},
    {room::northern_valley_4, {40, 2840, 50, 1050}, at(1640, 587), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), one(weather_none), area_none},
    {room::northern_valley_5, {40, 1240, 50, 950}, at(600, 491), {300, 200, 100, 0}, one(1), false, northern_valley_5_entry, nullptr, day_night(2, 3), one(weather_none), area_none},
    {room::northern_valley_6, {40, 1880, 50, 850}, at_camp, {300, 200, 100, 0}, day_night(2, 4), false, northern_valley_6_entry, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_7, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_8, {40, 1880, 50, 850}, at(1104, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_9, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_10, {40, 1880, 50, 850}, at_camp, {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_11, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, northern_valley_11_later, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
    {room::northern_valley_12, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(2, 3), day_night(weather_none, weather_fireflies), area_northern_valley},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 27> northern_valley_triggers{{
    {"mc_nv_0_1", trigger_kind::touch, room::northern_valley_0, room::northern_valley_1, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_0_4", trigger_kind::touch, room::northern_valley_0, room::northern_valley_4, {2780, 683}, {40, 624, 16, 128}},
    {"mc_nv_1_0", trigger_kind::touch, room::northern_valley_1, room::northern_valley_0, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_1_2", trigger_kind::touch, room::northern_valley_1, room::northern_valley_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_2_1", trigger_kind::touch, room::northern_valley_2, room::northern_valley_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_2_3", trigger_kind::touch, room::northern_valley_2, room::northern_valley_3, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_3_2", trigger_kind::touch, room::northern_valley_3, room::northern_valley_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_3_6", trigger_kind::touch, room::northern_valley_3, room::northern_valley_6, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_4_0", trigger_kind::touch, room::northern_valley_4, room::northern_valley_0, {136, 731}, {2824, 576, 16, 128}},
    {"mc_nv_4_5", trigger_kind::door, room::northern_valley_4, room::northern_valley_5, {900, 491}, {1624, 544, 32, 64}},
    {"mc_nv_4_fa_7", trigger_kind::touch, room::northern_valley_4, room::faded_7, {980, 331}, {40, 256, 16, 128}},
    {"mc_nv_5_4", trigger_kind::special, room::northern_valley_5, room::northern_valley_4, {1640, 587}, {884, 448, 32, 64}},
    {"mc_nv_5_to_basement", trigger_kind::inroom_door, room::northern_valley_5, room::northern_valley_5, {462, 875}, {450, 448, 32, 64}},
    {"mc_nv_5_to_ground", trigger_kind::inroom_door, room::northern_valley_5, room::northern_valley_5, {466, 491}, {446, 832, 32, 64}},
    {"mc_nv_6_3", trigger_kind::touch, room::northern_valley_6, room::northern_valley_3, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_6_7", trigger_kind::touch, room::northern_valley_6, room::northern_valley_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_7_6", trigger_kind::touch, room::northern_valley_7, room::northern_valley_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_7_8", trigger_kind::touch, room::northern_valley_7, room::northern_valley_8, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_8_7", trigger_kind::touch, room::northern_valley_8, room::northern_valley_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_8_9", trigger_kind::touch, room::northern_valley_8, room::northern_valley_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_9_8", trigger_kind::touch, room::northern_valley_9, room::northern_valley_8, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_9_10", trigger_kind::touch, room::northern_valley_9, room::northern_valley_10, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_10_9", trigger_kind::touch, room::northern_valley_10, room::northern_valley_9, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_10_11", trigger_kind::touch, room::northern_valley_10, room::northern_valley_11, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_11_10", trigger_kind::touch, room::northern_valley_11, room::northern_valley_10, {1784, 731}, {40, 624, 16, 128}},
    {"mc_nv_11_12", trigger_kind::touch, room::northern_valley_11, room::northern_valley_12, {136, 731}, {1864, 624, 16, 128}},
    {"mc_nv_12_11", trigger_kind::touch, room::northern_valley_12, room::northern_valley_11, {1784, 731}, {40, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr placement_row northern_valley_placements[] = {
    // The rift in time shows where the big man waits once he has told the truth.
    {.room = room::northern_valley_2, .class_name = "rift", .layer = "Instances_Walls", .x = 1400, .y = 763},
    // The ancient spell seals the way on into the deeper forest, just short of the exit.
    {.room = room::northern_valley_3, .class_name = "gate_valley_3", .layer = "Instances_Walls", .x = 1712, .y = 763},
    // Right of the house door, between it and the way into the valley, floor to ceiling so no
    // jump clears it.
    {.room = room::northern_valley_4, .class_name = "gate_valley_4", .layer = "Instances_Walls", .x = 2384, .y = 0, .w = 32, .h = 715},
    // Roster foes, clear of the arrivals, spawns and rest points.
    {.room = room::northern_valley_0, .class_name = "slug", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::northern_valley_3, .class_name = "kobold", .layer = "Instances_Enemies", .x = 1088, .y = on_floor},
    {.room = room::northern_valley_7, .class_name = "slug", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::northern_valley_7, .class_name = "cultist_green", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::northern_valley_8, .class_name = "kobold", .layer = "Instances_Enemies", .x = 576, .y = on_floor},
    {.room = room::northern_valley_9, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::northern_valley_9, .class_name = "imp", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::northern_valley_11, .class_name = "zombie_green", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::northern_valley_11, .class_name = "wisp_earth", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::northern_valley_12, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 768, .y = on_floor},
    {.room = room::northern_valley_12, .class_name = "skeleton", .layer = "Instances_Enemies", .x = 1472, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::northern_valley_0, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::northern_valley_2, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    // The father bids his farewell at the way in from the house, once the course is over.
    {.room = room::northern_valley_0, .class_name = "npc_father_tut", .layer = "Instances_Enemies", .x = 400, .y = on_floor},
    // A walk-off left unfinished ends here: he starts short of where he frees the hero, on open
    // floor past where he leaves. His feet lie 48 px below his origin, so he stands by the floor
    // line itself.
    {.room = room::northern_valley_0, .class_name = "npc_puppeteer", .layer = "Instances_Enemies", .x = 720, .y = 763 - 48},
    // The young father, once met in the past, waits here with his farewell.
    {.room = room::northern_valley_0, .class_name = "npc_tempest", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    // The remembered lesson: father and son face each other in the clearing.
    {.room = room::northern_valley_2, .class_name = "npc_father_memory", .layer = "Instances_Enemies", .x = 1120, .y = on_floor},
    {.room = room::northern_valley_2, .class_name = "npc_player_memory", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    // The training ground, left outside the house as the father's note says, on open ground
    // below the ledge of the tower's way; the barrier and the way on lie the other way.
    {.room = room::northern_valley_4, .class_name = "npc_father_tut", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    // Once the course is over, the way on toward the valley leads into the prologue instead.
    {.room = room::northern_valley_4, .class_name = "sensor_roll_intro", .layer = "Instances_Walls", .x = 2320, .y = 587, .w = 32, .h = 128},
    // The house door drawn on both sides, its foot on the floor under the door's box (there the
    // hero's feet are 32 px below his origin, not the 21 the rows assume).
    {.room = room::northern_valley_4, .class_name = "door_picture", .layer = "Instances_Walls", .x = 1624, .y = 619 - 64},
    {.room = room::northern_valley_5, .class_name = "door_picture", .layer = "Instances_Walls", .x = 884, .y = 523 - 64},
    // The father's note on the ground floor of the house, beside the door out.
    {.room = room::northern_valley_5, .class_name = "sign_father_0", .layer = "Instances_Walls", .x = 760, .y = 523},
    {.room = room::northern_valley_2, .class_name = "npc_pierre", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::northern_valley_3, .class_name = "npc_fox", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
};
inline constexpr std::array<tile_layer_row, 0> northern_valley_tile_layers{};
inline constexpr std::array<arrival_row, 0> northern_valley_arrivals{};

}  // namespace game
