#pragma once
// The two prologue rooms: no hero, the intro camera instead, and sound group 3.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"

namespace game {

inline constexpr std::array<setup_row, 2> prologue_setup{{
    {room::intro_0, {100, 2900, 200, 1000}, nobody, {460, 460, 430, 400}, one(2), false, nullptr, nullptr,
     one(backdrop_intro_0), one(weather_none), area_none, false},
    {room::intro_1, {100, 2900, 200, 1000}, nobody, {460, 460, 430, 400}, one(3), false, nullptr, nullptr,
     one(1), one(weather_rain), area_none, false},
}};

// The prologue rooms' floor: high enough that the scripted camera, which pans at y 650 to 800
// with a view about 330 px tall, films the figures standing on it together with the ground.
inline constexpr double prologue_floor_y = 840;
inline constexpr double prologue_figure_y = prologue_floor_y - 24;   // their feet 24 px below their origin

// The figures the prologue camera films, on the floor. The procession of the second room sets
// off when the camera pans on.
inline constexpr std::array<placement_row, 7> prologue_placements{{
    {.room = room::intro_0, .class_name = "c_father", .layer = "Instances_Player", .x = 1290, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 520, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 600, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 690, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 760, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 850, .y = prologue_figure_y},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 940, .y = prologue_figure_y},
}};

}  // namespace game
