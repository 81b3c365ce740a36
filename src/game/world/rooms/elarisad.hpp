#pragma once
// Elarisad: the set-up rows, the map-change triggers and what else stands in its rooms.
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
inline constexpr std::array<setup_row, 11> elarisad_setup{{
    {room::elarisad_0, {80, 1800, 250, 1000}, at(180, 747), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_1, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_2, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_3, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_4, {40, 2840, 50, 1050}, at_camp, {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_5, {40, 2840, 50, 1050}, at(136, 923), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_6, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_7, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_8, {40, 1880, 50, 850}, at_camp, {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_9, {40, 1880, 50, 850}, at(136, 731), {250, 200, 190, 150}, one(14), false, nullptr, nullptr, day_night(6, 7), one(weather_mosquitoes), area_elarisad},
    {room::elarisad_10, {40, 1880, 50, 850}, at(800, 731), {0, 0, 0, 0}, one(6), false, nullptr, nullptr, one(17), one(weather_fireflies), area_elarisad},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
// Two ways lead from the fourth room into the fifth: the lower along the ground, the upper
// from a ledge (back down through a drop). The way down into Sponger's Bluff has no way back.
inline constexpr std::array<trigger_row, 24> elarisad_triggers{{
    {"mc_el_0_1", trigger_kind::touch, room::elarisad_0, room::elarisad_1, {136, 731}, {1784, 512, 16, 128}},
    {"mc_el_0_pr_12", trigger_kind::touch, room::elarisad_0, room::prezeton_12, {1784, 731}, {80, 640, 16, 128}},
    {"mc_el_1_0", trigger_kind::touch, room::elarisad_1, room::elarisad_0, {1750, 619}, {40, 624, 16, 128}},
    {"mc_el_1_2", trigger_kind::touch, room::elarisad_1, room::elarisad_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_el_2_1", trigger_kind::touch, room::elarisad_2, room::elarisad_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_el_2_3", trigger_kind::touch, room::elarisad_2, room::elarisad_3, {136, 731}, {1864, 624, 16, 128}},
    {"mc_el_3_2", trigger_kind::touch, room::elarisad_3, room::elarisad_2, {1784, 731}, {40, 624, 16, 128}},
    {"mc_el_3_4", trigger_kind::touch, room::elarisad_3, room::elarisad_4, {136, 923}, {1864, 624, 16, 128}},
    {"mc_el_4_3", trigger_kind::touch, room::elarisad_4, room::elarisad_3, {1784, 731}, {40, 816, 16, 128}},
    {"mc_el_4_5", trigger_kind::touch, room::elarisad_4, room::elarisad_5, {136, 923}, {2824, 816, 16, 128}},
    {"mc_el_4_5_up", trigger_kind::touch, room::elarisad_4, room::elarisad_5, {500, 923}, {2000, 600, 96, 48}},
    {"mc_el_5_4", trigger_kind::touch, room::elarisad_5, room::elarisad_4, {2744, 923}, {40, 816, 16, 128}},
    {"mc_el_5_4_up", trigger_kind::touch, room::elarisad_5, room::elarisad_4, {2048, 707}, {600, 1050, 96, 64}},
    {"mc_el_5_6", trigger_kind::touch, room::elarisad_5, room::elarisad_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_el_5_10", trigger_kind::touch, room::elarisad_5, room::elarisad_10, {800, 731}, {1800, 600, 96, 48}},
    {"mc_el_6_5", trigger_kind::touch, room::elarisad_6, room::elarisad_5, {2744, 923}, {40, 624, 16, 128}},
    {"mc_el_6_7", trigger_kind::touch, room::elarisad_6, room::elarisad_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_el_7_6", trigger_kind::touch, room::elarisad_7, room::elarisad_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_el_7_8", trigger_kind::touch, room::elarisad_7, room::elarisad_8, {136, 731}, {1864, 624, 16, 128}},
    {"mc_el_8_7", trigger_kind::touch, room::elarisad_8, room::elarisad_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_el_8_9", trigger_kind::touch, room::elarisad_8, room::elarisad_9, {136, 731}, {1864, 624, 16, 128}},
    {"mc_el_9_8", trigger_kind::touch, room::elarisad_9, room::elarisad_8, {1784, 731}, {40, 624, 16, 128}},
    {"mc_el_9_sb_10", trigger_kind::touch, room::elarisad_9, room::sponger_bluff_10, {960, 731}, {1400, 850, 96, 64}},
    {"mc_el_10_5", trigger_kind::touch, room::elarisad_10, room::elarisad_5, {1848, 707}, {900, 850, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 22> elarisad_placements{{
    // The hum that the tower's side carries farther than its kind's 500 px.
    {.room = room::elarisad_3, .class_name = "sndemit_obelisk", .layer = "Instances_Walls", .x = 1200, .y = 600, .w = 32, .h = 32, .fields = {{{"max_distance", "600"}}}},
    {.room = room::elarisad_0, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::elarisad_0, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::elarisad_1, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::elarisad_1, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::elarisad_2, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::elarisad_2, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::elarisad_2, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    {.room = room::elarisad_3, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::elarisad_3, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    // Away from the camp, where the Puppeteer meets the hero.
    {.room = room::elarisad_4, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    // His picture's feet lie 48 px below his origin, deeper than a hero's: a row on the floor
    // line would sink him into it, and his walk would end where it starts.
    {.room = room::elarisad_4, .class_name = "npc_puppeteer", .layer = "Instances_Enemies", .x = 600, .y = 955 - 48},
    {.room = room::elarisad_5, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 1000, .y = on_floor},
    {.room = room::elarisad_5, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 2300, .y = on_floor},
    {.room = room::elarisad_6, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::elarisad_6, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::elarisad_7, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::elarisad_7, .class_name = "wisp_air", .layer = "Instances_Enemies", .x = 1400, .y = on_floor},
    {.room = room::elarisad_8, .class_name = "cultist_grey", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::elarisad_9, .class_name = "rogue_purple", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::elarisad_9, .class_name = "mage_black", .layer = "Instances_Enemies", .x = 1700, .y = on_floor},
    // The transmuter hides in the glade off the tower's way.
    {.room = room::elarisad_10, .class_name = "mage_black_elarisad", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> elarisad_tile_layers{};
inline constexpr std::array<arrival_row, 0> elarisad_arrivals{};

}  // namespace game
