#pragma once
// The two prologue rooms: no hero, the intro camera instead, and sound group 3.
#include <array>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"

namespace game {

inline constexpr std::array<setup_row, 2> prologue_setup{{
    {room::intro_0, {100, 2900, 200, 1000}, nobody, {460, 460, 430, 400}, one(2), false, nullptr, nullptr,
     one(backdrop_intro_0), one(weather_none), area_none, false},
    {room::intro_1, {100, 2900, 200, 1000}, nobody, {460, 460, 430, 400}, one(3), false, nullptr, nullptr,
     one(1), one(weather_rain), area_none, false},
}};

}  // namespace game
