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

// The figures the prologue camera films; they stand on the floor (their feet 24 px below
// their origin). The procession of the second room sets off when the camera pans on.
inline constexpr std::array<placement_row, 7> prologue_placements{{
    {.room = room::intro_0, .class_name = "c_father", .layer = "Instances_Player", .x = 1290, .y = 1012},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 520, .y = 1012},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 600, .y = 1012},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 690, .y = 1012},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 760, .y = 1012},
    {.room = room::intro_1, .class_name = "c_hunter", .layer = "Instances_Player", .x = 850, .y = 1012},
    {.room = room::intro_1, .class_name = "c_assassin", .layer = "Instances_Player", .x = 940, .y = 1012},
}};

}  // namespace game
