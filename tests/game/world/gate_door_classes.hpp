#pragma once
// The gate door classes and the rows they read: the gates' tests walk each door, the world's
// graph follows each one placed.
#include <iterator>

#include "game/world/gates/doors.hpp"

namespace world_test {

struct door_case {
    const char* cls;
    game::gate_door_id id;
};
inline constexpr door_case door_cases[] = {
    {"gate_castle_5_6", game::door_castle_5_6},   {"gate_castle_5_7", game::door_castle_5_7},
    {"gate_castle_5_10", game::door_castle_5_10}, {"gate_castle_6_5", game::door_castle_6_5},
    {"gate_castle_6_8", game::door_castle_6_8},   {"gate_castle_7_5", game::door_castle_7_5},
    {"gate_castle_8_6", game::door_castle_8_6},   {"gate_castle_8_9", game::door_castle_8_9},
    {"gate_castle_9_8", game::door_castle_9_8},   {"gate_castle_10_5", game::door_castle_10_5},
    {"gate_amvrossos_6_shortcut", game::door_amvrossos_6_shortcut},
    {"gate_amvrossos_6_boss", game::door_amvrossos_6_boss},
};
static_assert(std::size(door_cases) == game::gate_door_count);

}  // namespace world_test
