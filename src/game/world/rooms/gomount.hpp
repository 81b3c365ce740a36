#pragma once
// Goblin Mountain, the past: the set-up rows, the map-change triggers and what else stands in its
// rooms. No trigger leads out: the rift and the vortex gate are the ways in, and the rift, open
// where it set the hero down, the way back.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// Entry actions.
void gomount_3_entry();

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area
inline constexpr std::array<setup_row, 12> gomount_setup{{
    {room::gomount_0, {40, 1850, 300, 1000}, at_camp, {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_1, {40, 1880, 50, 1050}, at(1784, 832), {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_2, {40, 1880, 50, 1050}, at(1784, 784), {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_3, {40, 1880, 300, 1250}, at(1784, 1048), {150, 200, 300, 250}, day_night(25, 26), true, gomount_3_entry, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_4, {40, 2840, 50, 1050}, at_camp, {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_5, {40, 1880, 50, 850}, at(1780, 747), {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_6, {40, 1880, 50, 850}, at(1780, 491), {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_7, {40, 1880, 50, 850}, at(1784, 731), {150, 200, 300, 250}, day_night(25, 26), true, nullptr, nullptr, day_night(27, 28), day_night(weather_dustfly, weather_fireflies), area_goblin_mountain},
    {room::gomount_8, {40, 2840, 50, 1050}, at(2744, 923), {150, 200, 300, 250}, one(6), true, nullptr, nullptr, day_night(27, 28), one(weather_dustfly), area_goblin_mountain},
    {room::gomount_9, {40, 1880, 50, 850}, at_camp, {150, 200, 300, 250}, one(6), true, nullptr, nullptr, day_night(27, 28), one(weather_dustfly), area_goblin_mountain},
    {room::gomount_10, {40, 1880, 50, 855}, at(1784, 736), {150, 200, 300, 250}, one(6), true, nullptr, nullptr, day_night(27, 28), one(weather_dustfly), area_goblin_mountain},
    {room::gomount_11, {40, 1880, 50, 650}, at(1076, 512), {150, 200, 300, 250}, one(6), true, nullptr, nullptr, day_night(27, 28), one(weather_dustfly), area_goblin_mountain},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 22> gomount_triggers{{
    {"mc_gm_0_1", trigger_kind::touch, room::gomount_0, room::gomount_1, {1784, 832}, {40, 608, 16, 128}},
    {"mc_gm_1_0", trigger_kind::touch, room::gomount_1, room::gomount_0, {140, 715}, {1864, 725, 16, 128}},
    {"mc_gm_1_2", trigger_kind::touch, room::gomount_1, room::gomount_2, {1784, 784}, {40, 725, 16, 128}},
    {"mc_gm_2_1", trigger_kind::touch, room::gomount_2, room::gomount_1, {136, 832}, {1864, 677, 16, 128}},
    {"mc_gm_2_3", trigger_kind::touch, room::gomount_2, room::gomount_3, {1784, 1048}, {40, 677, 16, 128}},
    {"mc_gm_3_2", trigger_kind::touch, room::gomount_3, room::gomount_2, {136, 784}, {1864, 941, 16, 128}},
    {"mc_gm_3_4", trigger_kind::touch, room::gomount_3, room::gomount_4, {2744, 923}, {40, 941, 16, 128}},
    {"mc_gm_4_3", trigger_kind::touch, room::gomount_4, room::gomount_3, {136, 1048}, {2824, 816, 16, 128}},
    // Up to the side cave, whose floor drops back here.
    {"mc_gm_4_11", trigger_kind::touch, room::gomount_4, room::gomount_11, {1300, 512}, {1400, 656, 96, 48}},
    // Its usual way, before the Tempest has spoken; after that the class leads to room 6.
    {"mc_gm_4_5_6", trigger_kind::special, room::gomount_4, room::gomount_5, {1780, 747}, {40, 816, 16, 128}},
    // On to where the passage leads once the Tempest has spoken.
    {"mc_gm_5_6", trigger_kind::touch, room::gomount_5, room::gomount_6, {1780, 491}, {40, 640, 16, 128}},
    {"mc_gm_6_4", trigger_kind::touch, room::gomount_6, room::gomount_4, {136, 923}, {1864, 384, 16, 128}},
    {"mc_gm_6_7", trigger_kind::touch, room::gomount_6, room::gomount_7, {1784, 731}, {40, 624, 16, 128}},
    {"mc_gm_7_6", trigger_kind::touch, room::gomount_7, room::gomount_6, {136, 731}, {1864, 624, 16, 128}},
    {"mc_gm_7_8", trigger_kind::touch, room::gomount_7, room::gomount_8, {2744, 923}, {40, 624, 16, 128}},
    {"mc_gm_8_7", trigger_kind::touch, room::gomount_8, room::gomount_7, {136, 731}, {2824, 816, 16, 128}},
    {"mc_gm_8_9", trigger_kind::touch, room::gomount_8, room::gomount_9, {1784, 731}, {40, 816, 16, 128}},
    {"mc_gm_9_8", trigger_kind::touch, room::gomount_9, room::gomount_8, {136, 923}, {1864, 624, 16, 128}},
    {"mc_gm_9_10", trigger_kind::touch, room::gomount_9, room::gomount_10, {1784, 736}, {40, 624, 16, 128}},
    {"mc_gm_10_9", trigger_kind::touch, room::gomount_10, room::gomount_9, {136, 731}, {1864, 629, 16, 128}},
    // Where the memory breaks off: the passage's far end, past the hero's double, which he walks
    // to only once it has fallen and its walls are gone.
    {"mc_outro", trigger_kind::special, room::gomount_10, ending_room, {0, 0}, {40, 629, 16, 128}},
    {"mc_gm_11_4", trigger_kind::touch, room::gomount_11, room::gomount_4, {1504, 763}, {1600, 650, 96, 64}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 20> gomount_placements{{
    {.room = room::gomount_0, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 480, .y = on_floor},
    {.room = room::gomount_1, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    {.room = room::gomount_1, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    // The Captain of the Knights holds this hall between his walls at x 448 and 1420, on a dais
    // at their feet (800), a step above the hall's floor (816), which the vortex's landing fixes.
    {.room = room::gomount_2, .class_name = "captain", .layer = "Instances_Enemies", .x = 934, .y = on_floor},
    {.room = room::gomount_3, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::gomount_3, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    // None in room 5: the Tempest's meeting place.
    {.room = room::gomount_4, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 700, .y = on_floor},
    {.room = room::gomount_4, .class_name = "goblinshield", .layer = "Instances_Enemies", .x = 2100, .y = on_floor},
    {.room = room::gomount_6, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::gomount_6, .class_name = "goblinassassin", .layer = "Instances_Enemies", .x = 1100, .y = on_floor},
    {.room = room::gomount_7, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::gomount_7, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 1300, .y = on_floor},
    {.room = room::gomount_8, .class_name = "goblinassassin", .layer = "Instances_Enemies", .x = 800, .y = on_floor},
    {.room = room::gomount_8, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
    {.room = room::gomount_8, .class_name = "goblinaxe", .layer = "Instances_Enemies", .x = 2200, .y = on_floor},
    {.room = room::gomount_9, .class_name = "goblinassassin", .layer = "Instances_Enemies", .x = 500, .y = on_floor},
    // The hero's double waits at the end of the passage, between its mirror walls at x 240 and 848,
    // on the passage's floor at their feet (768).
    {.room = room::gomount_10, .class_name = "mirror", .layer = "Instances_Enemies", .x = 544, .y = on_floor},
    // Pituthax's hideout, the side cave: he keeps its west end, behind the wall his fight raises
    // at 820 on the floor at 544; the hero comes in from the east, where the floor drops back.
    {.room = room::gomount_11, .class_name = "pituthax", .layer = "Instances_Enemies", .x = 448, .y = on_floor},
    // The young Tempest rests on the ledge after his goblin hunt.
    {.room = room::gomount_5, .class_name = "npc_tempest", .layer = "Instances_Enemies", .x = 1152, .y = on_floor},
    // The rift he came through stays open where it set him down, his way back to his own time.
    {.room = room::gomount_0, .class_name = "rift_return", .layer = "Instances_Walls", .x = 1480, .y = 680},
}};
inline constexpr std::array<tile_layer_row, 0> gomount_tile_layers{};
// Where the hero arrives by what is no trigger of these rooms.
inline constexpr std::array<arrival_row, 5> gomount_arrivals{{
    {room::gomount_0, 1480, 648},   // the rift
    // The vortex gate's four destinations.
    {room::gomount_0, 1088, 632},
    {room::gomount_1, 704, 832},
    {room::gomount_2, 320, 784},
    {room::gomount_3, 1672, 1048},
}};

}  // namespace game
