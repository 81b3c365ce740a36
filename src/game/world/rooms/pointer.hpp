/*
 * Lays out a wood of eight rooms as tables fixed at compile time. The rooms form one line: touch
 * triggers lead to the next room and back again, a door in pointer_0 leads out to amvrossos_16,
 * and the right side of pointer_7 leads to farm_6. Only the room id ties the tables together, so a
 * room's camera bounds, triggers and foes have to be changed in step. The touch boxes lie flush
 * with the horizontal camera bounds: pointer_3 is bounded by 40 and 2840, and its boxes, 16 wide,
 * start at 40 and 2824. A bound moved without its box breaks that fit.
 */
#pragma once
// Pointer's Wood: the set-up rows, the map-change triggers and what else stands in its rooms.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/rooms_outside.hpp"

namespace game {

// room, camera bounds (x1, x2, y1, y2), default spawn, backdrop offsets, ambience, past,
// entry at creation, entry in the later pass, backdrop set, weather, area. The rooms at either
// end of the wood leave the area as the room before left it.
inline constexpr std::array<setup_row, 8> pointer_setup{{
    {room::pointer_0, {50, 1800, 200, 1000}, at(256, 795), {50, 50, 50, 50}, one(16), false, nullptr, nullptr, one(17), one(weather_dust), area_none},
    {room::pointer_1, {40, 1880, 50, 850}, at(136, 731), {50, 50, 50, 50}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_2, {40, 1880, 50, 850}, at_camp, {50, 50, 50, 50}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_3, {40, 2840, 50, 1050}, at(136, 923), {50, 50, 50, 50}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_4, {40, 1880, 50, 650}, at(136, 512), {50, 50, 50, 50}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_5, {40, 2840, 50, 1050}, at(136, 923), {20, 20, 20, 20}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_6, {40, 1880, 50, 850}, at_camp, {50, 50, 50, 50}, day_night(17, 18), false, nullptr, nullptr, day_night(20, 17), day_night(weather_dustfly, weather_fireflies), area_pointers_wood},
    {room::pointer_7, {40, 1880, 50, 850}, at(136, 731), {300, 200, 100, 0}, day_night(2, 4), false, nullptr, nullptr, day_night(4, 5), day_night(weather_none, weather_fireflies), area_none},
}};

// name, kind, room, target, arrival, box (x, y, w, h)
inline constexpr std::array<trigger_row, 16> pointer_triggers{{
    {"mc_po_0_am_16", trigger_kind::door, room::pointer_0, room::amvrossos_16, {916, 731}, {240, 752, 32, 64}},
    {"mc_po_0_1", trigger_kind::touch, room::pointer_0, room::pointer_1, {136, 731}, {1784, 672, 16, 128}},
    {"mc_po_1_0", trigger_kind::touch, room::pointer_1, room::pointer_0, {1660, 779}, {40, 624, 16, 128}},
    {"mc_po_1_2", trigger_kind::touch, room::pointer_1, room::pointer_2, {136, 731}, {1864, 624, 16, 128}},
    {"mc_po_2_1", trigger_kind::touch, room::pointer_2, room::pointer_1, {1784, 731}, {40, 624, 16, 128}},
    {"mc_po_2_3", trigger_kind::touch, room::pointer_2, room::pointer_3, {136, 923}, {1864, 624, 16, 128}},
    {"mc_po_3_2", trigger_kind::touch, room::pointer_3, room::pointer_2, {1784, 731}, {40, 816, 16, 128}},
    {"mc_po_3_4", trigger_kind::touch, room::pointer_3, room::pointer_4, {136, 512}, {2824, 816, 16, 128}},
    {"mc_po_4_3", trigger_kind::touch, room::pointer_4, room::pointer_3, {2744, 923}, {40, 405, 16, 128}},
    {"mc_po_4_5", trigger_kind::touch, room::pointer_4, room::pointer_5, {136, 923}, {1864, 405, 16, 128}},
    {"mc_po_5_4", trigger_kind::touch, room::pointer_5, room::pointer_4, {1784, 512}, {40, 816, 16, 128}},
    {"mc_po_5_6", trigger_kind::touch, room::pointer_5, room::pointer_6, {136, 731}, {2824, 816, 16, 128}},
    {"mc_po_6_5", trigger_kind::touch, room::pointer_6, room::pointer_5, {2744, 923}, {40, 624, 16, 128}},
    {"mc_po_6_7", trigger_kind::touch, room::pointer_6, room::pointer_7, {136, 731}, {1864, 624, 16, 128}},
    {"mc_po_7_6", trigger_kind::touch, room::pointer_7, room::pointer_6, {1784, 731}, {40, 624, 16, 128}},
    {"mc_po_7_f_6", trigger_kind::touch, room::pointer_7, room::farm_6, {136, 731}, {1864, 624, 16, 128}},
}};

// room, class, layer, position, size, fields
inline constexpr std::array<placement_row, 16> pointer_placements{{
    {.room = room::pointer_0, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 954, .y = on_floor},
    {.room = room::pointer_1, .class_name = "foogler", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::pointer_1, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
    {.room = room::pointer_2, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 832, .y = on_floor},
    {.room = room::pointer_2, .class_name = "satyr", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::pointer_3, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 752, .y = on_floor},
    {.room = room::pointer_3, .class_name = "foogler", .layer = "Instances_Enemies", .x = 1440, .y = on_floor},
    {.room = room::pointer_3, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 2128, .y = on_floor},
    // The Wolfman's clearing, raised so that his walls at 864 and 1440 stand on its floor.
    {.room = room::pointer_4, .class_name = "wolfman", .layer = "Instances_Enemies", .x = 1152, .y = on_floor},
    {.room = room::pointer_5, .class_name = "foogler", .layer = "Instances_Enemies", .x = 752, .y = on_floor},
    {.room = room::pointer_5, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 1440, .y = on_floor},
    {.room = room::pointer_5, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 2128, .y = on_floor},
    {.room = room::pointer_6, .class_name = "foogler", .layer = "Instances_Enemies", .x = 832, .y = on_floor},
    {.room = room::pointer_6, .class_name = "hunter", .layer = "Instances_Enemies", .x = 1450, .y = on_floor},
    {.room = room::pointer_7, .class_name = "wolf_black", .layer = "Instances_Enemies", .x = 672, .y = on_floor},
    {.room = room::pointer_7, .class_name = "goblinspear", .layer = "Instances_Enemies", .x = 1232, .y = on_floor},
}};
// Kept as a typed table of no rows so that the area offers the same set of tables as the others.
// The rows are handed out as pointers, which is why the tables live at namespace scope and last as
// long as the program; this one adds no pointer. The size is written by hand and must grow with
// the first row. With too small a size the initialiser does not compile, but too large a size
// compiles and leaves zeroed rows at the end, with room 0 and no name. The same holds for the
// filled tables above.
inline constexpr std::array<tile_layer_row, 0> pointer_tile_layers{};
// Landing points given by a trigger row are not repeated here; a row is needed only where
// something else sets the hero down and the floor must still carry him. Its x and y would be the
// hero's origin, not his feet, as in the triggers. Those show what a good point looks like:
// mc_po_0_1 lands him in pointer_1 at (136, 731), while the box leading back covers x 40 to 56 and
// y 624 to 752. He stands level with that way but 80 px to the right of it, so he does not arrive
// inside the box that would return him.
inline constexpr std::array<arrival_row, 0> pointer_arrivals{};

}  // namespace game
