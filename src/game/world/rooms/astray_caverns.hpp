#pragma once
// Astray Caverns: the set-up rows and the map-change triggers.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void astray_caverns_2_entry();
void astray_caverns_10_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area. The floor of
// astray_caverns_10 lies as deep as the foot of the rope that leads out of it.
inline constexpr std::array<setup_row, 11> astray_caverns_setup{{
    {room::astray_caverns_0, {40, 1880, 100, 800}, at(1728, 475), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_1, {40, 2840, 50, 1050}, at_checkpoint, {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_2, {40, 2840, 50, 1050}, at(2112, 923), {100, 100, 100, 100}, one(6), false, astray_caverns_2_entry, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_3, {40, 1880, 50, 850}, at(136, 731), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_4, {40, 1880, 50, 850}, at(136, 731), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_5, {40, 2840, 50, 1050}, at(136, 715), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_6, {40, 1880, 50, 850}, at(1784, 731), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_7, {40, 2840, 50, 1050}, at_camp, {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_8, {40, 1880, 50, 850}, at(1456, 731), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    {room::astray_caverns_9, {40, 1880, 50, 850}, at(768, 571), {100, 100, 100, 100}, one(6), false, nullptr, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
    // The camera's bound lies far enough below the demon's floor that he stands over the boss bar.
    {room::astray_caverns_10, {40, 1880, 900, 1740}, at(500, 1600), {100, 100, 100, 100}, one(6), false, astray_caverns_10_entry, nullptr, one(8), one(weather_cave_fog), area_astray_caverns},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 27> astray_caverns_triggers{{
    {"mc_ac_0_1", trigger_kind::touch, room::astray_caverns_0, room::astray_caverns_1, {136, 923}, {40, 528, 16, 128}},
    {"mc_ac_0_sb_6", trigger_kind::touch, room::astray_caverns_0, room::sponger_bluff_6, {136, 731}, {1864, 368, 16, 128}},
    {"mc_ac_1_0", trigger_kind::touch, room::astray_caverns_1, room::astray_caverns_0, {224, 635}, {40, 816, 16, 128}},
    {"mc_ac_1_2", trigger_kind::touch, room::astray_caverns_1, room::astray_caverns_2, {2112, 923}, {1232, 656, 96, 48}},
    {"mc_ac_1_10", trigger_kind::touch, room::astray_caverns_1, room::astray_caverns_10, {500, 1600}, {1936, 1050, 96, 64}},
    {"mc_ac_1_sb_11", trigger_kind::touch, room::astray_caverns_1, room::sponger_bluff_11, {136, 731}, {2824, 816, 16, 128}},
    {"mc_ac_2_1", trigger_kind::touch, room::astray_caverns_2, room::astray_caverns_1, {1280, 763}, {1936, 1050, 96, 64}},
    {"mc_ac_2_3", trigger_kind::touch, room::astray_caverns_2, room::astray_caverns_3, {136, 731}, {2824, 816, 16, 128}},
    {"mc_ac_2_6", trigger_kind::touch, room::astray_caverns_2, room::astray_caverns_6, {1784, 731}, {40, 816, 16, 128}},
    {"mc_ac_2_8", trigger_kind::touch, room::astray_caverns_2, room::astray_caverns_8, {1456, 731}, {1104, 656, 96, 48}},
    {"mc_ac_3_2", trigger_kind::touch, room::astray_caverns_3, room::astray_caverns_2, {2744, 923}, {40, 624, 16, 128}},
    {"mc_ac_3_4", trigger_kind::touch, room::astray_caverns_3, room::astray_caverns_4, {136, 731}, {1864, 624, 16, 128}},
    {"mc_ac_4_3", trigger_kind::touch, room::astray_caverns_4, room::astray_caverns_3, {1784, 731}, {40, 624, 16, 128}},
    {"mc_ac_4_5", trigger_kind::touch, room::astray_caverns_4, room::astray_caverns_5, {136, 715}, {1864, 624, 16, 128}},
    {"mc_ac_5_4", trigger_kind::touch, room::astray_caverns_5, room::astray_caverns_4, {1784, 731}, {40, 608, 16, 128}},
    {"mc_ac_5_7", trigger_kind::touch, room::astray_caverns_5, room::astray_caverns_7, {136, 923}, {2824, 816, 16, 128}},
    {"mc_ac_5_gf_0", trigger_kind::touch, room::astray_caverns_5, room::glutton_field_0, {1680, 539}, {1104, 656, 96, 48}},
    // The way on into the deep: a cleft in the roof over the eastern way in, reached only up the
    // ledge under it, so the hero who walks the cave passes beneath it.
    {"mc_ac_5_outro", trigger_kind::special, room::astray_caverns_5, ending_room, {0, 0}, {2696, 656, 96, 48}},
    {"mc_ac_6_2", trigger_kind::touch, room::astray_caverns_6, room::astray_caverns_2, {136, 923}, {1864, 624, 16, 128}},
    {"mc_ac_6_7", trigger_kind::touch, room::astray_caverns_6, room::astray_caverns_7, {2744, 923}, {40, 624, 16, 128}},
    {"mc_ac_7_5", trigger_kind::touch, room::astray_caverns_7, room::astray_caverns_5, {2744, 923}, {40, 816, 16, 128}},
    {"mc_ac_7_6", trigger_kind::touch, room::astray_caverns_7, room::astray_caverns_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_ac_7_8", trigger_kind::touch, room::astray_caverns_7, room::astray_caverns_8, {136, 731}, {1104, 656, 96, 48}},
    {"mc_ac_7_9", trigger_kind::touch, room::astray_caverns_7, room::astray_caverns_9, {768, 571}, {1936, 1050, 96, 64}},
    {"mc_ac_8_2", trigger_kind::touch, room::astray_caverns_8, room::astray_caverns_2, {1152, 763}, {1280, 850, 96, 64}},
    {"mc_ac_8_7", trigger_kind::touch, room::astray_caverns_8, room::astray_caverns_7, {1152, 763}, {40, 624, 16, 128}},
    {"mc_ac_9_7", trigger_kind::touch, room::astray_caverns_9, room::astray_caverns_7, {2112, 923}, {720, 464, 96, 48}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 30> astray_caverns_placements{{
    // The illusionist waits in the first cave; its story ends beside the hidden passage.
    {.room = room::astray_caverns_0, .class_name = "mage_blue_caverns", .layer = "Instances_Enemies", .x = 900, .y = 635},
    // The illusion over the passage up into astray_caverns_2.
    {.room = room::astray_caverns_1, .class_name = "illusory_wall_ac_1", .layer = "Instances_Walls", .x = 1216, .y = 592, .w = 128, .h = 128},
    // The flames across the caverns' western exit, floor to ceiling, east of where the way
    // from astray_caverns_0 arrives.
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 0, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 191, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 382, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 573, .w = 32, .h = 191},
    {.room = room::astray_caverns_1, .class_name = "fire_static", .layer = "Instances_Walls", .x = 256, .y = 764, .w = 32, .h = 191},
    {.room = room::astray_caverns_10, .class_name = "flereghan_slime", .layer = "Instances_Enemies", .x = 1400, .y = 1600},
    // Roster foes, clear of the arrivals, spawns and rest points.
    {.room = room::astray_caverns_0, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::astray_caverns_1, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 2240, .y = on_floor},
    {.room = room::astray_caverns_2, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::astray_caverns_2, .class_name = "wisp_water", .layer = "Instances_Enemies", .x = 1664, .y = on_floor},
    {.room = room::astray_caverns_2, .class_name = "ogre", .layer = "Instances_Enemies", .x = 2400, .y = on_floor},
    {.room = room::astray_caverns_3, .class_name = "chandelier", .layer = "Instances_Enemies", .x = 768, .y = on_floor},
    {.room = room::astray_caverns_3, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    {.room = room::astray_caverns_4, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::astray_caverns_4, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::astray_caverns_5, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::astray_caverns_5, .class_name = "ogre", .layer = "Instances_Enemies", .x = 1600, .y = on_floor},
    {.room = room::astray_caverns_5, .class_name = "wisp_water", .layer = "Instances_Enemies", .x = 2304, .y = on_floor},
    {.room = room::astray_caverns_6, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::astray_caverns_6, .class_name = "ghoul", .layer = "Instances_Enemies", .x = 1280, .y = on_floor},
    {.room = room::astray_caverns_7, .class_name = "wisp_water", .layer = "Instances_Enemies", .x = 640, .y = on_floor},
    {.room = room::astray_caverns_7, .class_name = "worm", .layer = "Instances_Enemies", .x = 1600, .y = on_floor},
    {.room = room::astray_caverns_8, .class_name = "ogre", .layer = "Instances_Enemies", .x = 704, .y = on_floor},
    {.room = room::astray_caverns_9, .class_name = "skullworm", .layer = "Instances_Enemies", .x = 320, .y = on_floor},
    {.room = room::astray_caverns_9, .class_name = "mage_blue", .layer = "Instances_Enemies", .x = 1344, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::astray_caverns_1, .class_name = "npc_eatstherats", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::astray_caverns_10, .class_name = "npc_eatstherats", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    // A board by the slime's pit, the way on through the cavern's floor.
    {.room = room::astray_caverns_1, .class_name = "sign_way", .layer = "Instances_Walls", .x = 2120, .y = 955, .fields = {{{"way", "astray_caverns_1_pit"}}}},
}};

// The pictures that objects show or hide: the rope's, and the illusion over the passage.
inline constexpr std::array<tile_layer_row, 2> astray_caverns_tile_layers{{
    {.room = room::astray_caverns_10, .name = "Tiles_Front_0", .depth = -60, .visible = true},
    {.room = room::astray_caverns_1, .name = "Tiles_Illusion", .depth = 90, .visible = true},
}};

// Arrivals made by objects rather than triggers: the top of the rope out of astray_caverns_10.
inline constexpr std::array<arrival_row, 1> astray_caverns_arrivals{{
    {.room = room::astray_caverns_1, .x = rope_arrive_x, .y = rope_arrive_y},
}};

}  // namespace game
