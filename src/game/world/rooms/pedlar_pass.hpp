#pragma once
// Pedlar's Pass: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void pedlar_pass_2_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area. Rooms 3, 4 and 5
// have their rain versions 33, 44 and 55 with the same bounds and offsets; 555 is the version
// of room 5 reached before the change while the Pigman's row holds.
inline constexpr std::array<setup_row, 13> pedlar_pass_setup{{
    {room::pedlar_pass_0, {40, 1850, 100, 900}, at(160, 635), {0, 0, 0, 0}, one(8), false, nullptr, nullptr, before_after(9, 10), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_1, {40, 1880, 50, 1700}, at(200, 1579), {200, 150, 100, 50}, one(9), false, nullptr, nullptr, before_after(9, 10), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_2, {40, 1880, 50, 850}, at_checkpoint, {200, 150, 100, 50}, before_after(8, 3), false, pedlar_pass_2_entry, nullptr, before_after(9, 10), before_after(weather_none, weather_rain), area_pedlars_pass},
    {room::pedlar_pass_3, {40, 1026, 50, 790}, at(140, 667), {300, 250, 200, 150}, one(8), false, nullptr, nullptr, one(9), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_4, {40, 2346, 50, 810}, at(200, 683), {150, 150, 100, 100}, one(8), false, nullptr, nullptr, one(9), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_5, {40, 2346, 50, 1000}, at(200, 875), {250, 200, 150, 100}, one(8), false, nullptr, nullptr, one(9), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_555, {40, 2346, 50, 1000}, at(200, 875), {250, 200, 150, 100}, one(8), false, nullptr, nullptr, one(9), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_6, {40, 1880, 50, 850}, at(136, 731), {200, 150, 100, 50}, before_after(8, 3), false, nullptr, nullptr, before_after(9, 10), before_after(weather_none, weather_rain), area_pedlars_pass},
    {room::pedlar_pass_7, {40, 1880, 50, 850}, at(136, 731), {200, 150, 100, 50}, before_after(8, 3), false, nullptr, nullptr, before_after(9, 10), before_after(weather_none, weather_rain), area_pedlars_pass},
    {room::pedlar_pass_8, {40, 1806, 50, 850}, at(136, 731), {50, 50, 50, 50}, one(9), false, nullptr, nullptr, one(11), one(weather_none), area_pedlars_pass},
    {room::pedlar_pass_33, {40, 1026, 50, 790}, at(140, 667), {300, 250, 200, 150}, one(3), false, nullptr, nullptr, one(10), one(weather_rain), area_pedlars_pass},
    {room::pedlar_pass_44, {40, 2346, 50, 810}, at(200, 683), {150, 150, 100, 100}, one(3), false, nullptr, nullptr, one(10), one(weather_rain), area_pedlars_pass},
    {room::pedlar_pass_55, {40, 2346, 50, 1000}, at(2250, 747), {250, 200, 150, 100}, one(3), false, nullptr, nullptr, one(10), one(weather_rain), area_pedlars_pass},
}};

// name, kind, room, target, arrival, box (x, y, w, h). The rain versions carry the triggers of
// their rooms under the same names, each row with the target it leads to in that state of the
// pass.
inline constexpr std::array<trigger_row, 36> pedlar_pass_triggers{{
    {"mc_pp_0_1", trigger_kind::touch, room::pedlar_pass_0, room::pedlar_pass_1, {200, 1579}, {1834, 448, 16, 128}},
    {"mc_pp_0_sb_5", trigger_kind::touch, room::pedlar_pass_0, room::sponger_bluff_5, {1700, 587}, {40, 528, 16, 128}},
    {"mc_pp_1_0", trigger_kind::touch, room::pedlar_pass_1, room::pedlar_pass_0, {1700, 555}, {40, 1472, 16, 128}},
    {"mc_pp_1_2_u", trigger_kind::touch, room::pedlar_pass_1, room::pedlar_pass_2, {136, 475}, {1864, 1216, 16, 128}},
    {"mc_pp_1_2_d", trigger_kind::touch, room::pedlar_pass_1, room::pedlar_pass_2, {136, 731}, {1864, 1472, 16, 128}},
    {"mc_pp_1_6", trigger_kind::touch, room::pedlar_pass_1, room::pedlar_pass_6, {1152, 731}, {912, 1700, 96, 64}},
    {"mc_pp_2_1_u", trigger_kind::touch, room::pedlar_pass_2, room::pedlar_pass_1, {1784, 1323}, {40, 368, 16, 128}},
    {"mc_pp_2_1_d", trigger_kind::touch, room::pedlar_pass_2, room::pedlar_pass_1, {1784, 1579}, {40, 624, 16, 128}},
    {"mc_pp_2_3", trigger_kind::special, room::pedlar_pass_2, room::pedlar_pass_3, {140, 667}, {1864, 624, 16, 128}},
    {"mc_pp_3_2", trigger_kind::touch, room::pedlar_pass_3, room::pedlar_pass_2, {1784, 731}, {40, 560, 16, 128}},
    {"mc_pp_3_4_u", trigger_kind::special, room::pedlar_pass_3, room::pedlar_pass_4, {200, 347}, {1010, 240, 16, 128}},
    {"mc_pp_3_4_d", trigger_kind::special, room::pedlar_pass_3, room::pedlar_pass_4, {200, 683}, {1010, 512, 16, 128}},
    {"mc_pp_3_2", trigger_kind::touch, room::pedlar_pass_33, room::pedlar_pass_2, {1784, 731}, {40, 560, 16, 128}},
    {"mc_pp_3_4_u", trigger_kind::special, room::pedlar_pass_33, room::pedlar_pass_44, {200, 347}, {1010, 240, 16, 128}},
    {"mc_pp_3_4_d", trigger_kind::special, room::pedlar_pass_33, room::pedlar_pass_44, {200, 683}, {1010, 512, 16, 128}},
    {"mc_pp_4_3_u", trigger_kind::special, room::pedlar_pass_4, room::pedlar_pass_3, {930, 347}, {40, 240, 16, 128}},
    {"mc_pp_4_3_d", trigger_kind::special, room::pedlar_pass_4, room::pedlar_pass_3, {930, 619}, {40, 576, 16, 128}},
    {"mc_pp_4_5", trigger_kind::special, room::pedlar_pass_4, room::pedlar_pass_5, {200, 875}, {2330, 480, 16, 128}},
    {"mc_pp_4_3_u", trigger_kind::special, room::pedlar_pass_44, room::pedlar_pass_33, {930, 347}, {40, 240, 16, 128}},
    {"mc_pp_4_3_d", trigger_kind::special, room::pedlar_pass_44, room::pedlar_pass_33, {930, 619}, {40, 576, 16, 128}},
    {"mc_pp_4_5", trigger_kind::special, room::pedlar_pass_44, room::pedlar_pass_55, {200, 875}, {2330, 480, 16, 128}},
    {"mc_pp_5_4", trigger_kind::special, room::pedlar_pass_5, room::pedlar_pass_4, {2250, 587}, {40, 768, 16, 128}},
    {"mc_pp_5_reset_up", trigger_kind::special, room::pedlar_pass_5, room::pedlar_pass_55, {2240, 459}, {2330, 352, 16, 128}},
    {"mc_pp_5_reset_down", trigger_kind::special, room::pedlar_pass_5, room::pedlar_pass_55, {2240, 747}, {2330, 640, 16, 128}},
    {"mc_pp_5_4", trigger_kind::special, room::pedlar_pass_555, room::pedlar_pass_4, {2250, 587}, {40, 768, 16, 128}},
    {"mc_pp_5_reset_up", trigger_kind::special, room::pedlar_pass_555, room::pedlar_pass_55, {2240, 459}, {2330, 352, 16, 128}},
    {"mc_pp_5_reset_down", trigger_kind::special, room::pedlar_pass_555, room::pedlar_pass_55, {2240, 747}, {2330, 640, 16, 128}},
    {"mc_pp_5_4", trigger_kind::special, room::pedlar_pass_55, room::pedlar_pass_44, {2250, 587}, {40, 768, 16, 128}},
    {"mc_pp_6_1", trigger_kind::touch, room::pedlar_pass_6, room::pedlar_pass_1, {1104, 1579}, {1104, 624, 96, 48}},
    {"mc_pp_6_7", trigger_kind::touch, room::pedlar_pass_6, room::pedlar_pass_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_pp_7_6", trigger_kind::touch, room::pedlar_pass_7, room::pedlar_pass_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_pp_7_8", trigger_kind::touch, room::pedlar_pass_7, room::pedlar_pass_8, {136, 731}, {1864, 624, 16, 128}},
    {"mc_pp_7_gg_5", trigger_kind::touch, room::pedlar_pass_7, room::graves_giants_5, {844, 731}, {912, 624, 96, 48}},
    {"mc_pp_8_7", trigger_kind::touch, room::pedlar_pass_8, room::pedlar_pass_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_pp_8_gg_0", trigger_kind::touch, room::pedlar_pass_8, room::graves_giants_0, {150, 1659}, {1790, 432, 16, 128}},
    {"mc_pp_8_6", trigger_kind::touch, room::pedlar_pass_8, room::pedlar_pass_6, {136, 731}, {852, 850, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 20> pedlar_pass_placements{{
    {.room = room::pedlar_pass_0, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::pedlar_pass_0, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1200, .y = on_floor},
    {.room = room::pedlar_pass_1, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::pedlar_pass_1, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::pedlar_pass_2, .class_name = "beatler", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::pedlar_pass_3, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 535, .y = on_floor},
    {.room = room::pedlar_pass_33, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 535, .y = on_floor},
    {.room = room::pedlar_pass_4, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::pedlar_pass_4, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::pedlar_pass_44, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 900, .y = on_floor},
    {.room = room::pedlar_pass_44, .class_name = "beatler", .layer = "Instances_Enemies", .x = 1600, .y = on_floor},
    {.room = room::pedlar_pass_6, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::pedlar_pass_7, .class_name = "crossbow_blue", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::pedlar_pass_7, .class_name = "militia_blue", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::pedlar_pass_8, .class_name = "rogue_red", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    {.room = room::pedlar_pass_8, .class_name = "wolf_brown", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    // He waits in the rain version of room 5, the only one reached after the change, on the flat
    // between the way in from room 4 and the respawn point at the room's right end.
    {.room = room::pedlar_pass_55, .class_name = "pigman", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    // Story characters: each stands in every room of its route; its phase picks the one it keeps.
    {.room = room::pedlar_pass_2, .class_name = "npc_pirkle", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::pedlar_pass_6, .class_name = "npc_bigman", .layer = "Instances_Enemies", .x = 880, .y = on_floor},
    {.room = room::pedlar_pass_2, .class_name = "npc_fox", .layer = "Instances_Enemies", .x = 720, .y = on_floor},
}};
inline constexpr std::array<tile_layer_row, 0> pedlar_pass_tile_layers{};

// Arrivals that the two-way triggers make in the other state of the pass than their row's:
// into the rain version of room 3 from room 2, and into room 555 (while the Pigman's row holds)
// from room 4.
inline constexpr std::array<arrival_row, 2> pedlar_pass_arrivals{{
    {.room = room::pedlar_pass_33, .x = 140, .y = 667},
    {.room = room::pedlar_pass_555, .x = 200, .y = 875},
}};

}  // namespace game
