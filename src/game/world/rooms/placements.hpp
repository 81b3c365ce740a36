#pragma once
// The rows of what stands in the world's rooms besides their floors, triggers and rest points:
// gates, barriers, flames, levers, pickups and foes; the tile layers that some of those objects
// show or hide; and the arrivals that no trigger makes but the floors must still carry. Each
// area's header holds its own rows; the room generator writes them into the room files.
#include <array>
#include <span>
#include <string_view>

#include "game/game_state/room_ids.hpp"
#include "game/world/gates/doors.hpp"

namespace game {

struct placed_field {
    std::string_view name;
    std::string_view value;
};

// A point object (w and h 0) stands at its sprite's origin: gates at their bottom centre on the
// floor line, foes where a standing hero's origin would be; the room generator then stands each
// figure by the feet of the picture it stands in (standing.hpp). A sized one (w and h set)
// covers the rectangle from its top-left corner.
struct placement_row {
    int room;
    std::string_view class_name;
    std::string_view layer;
    double x, y;
    double w = 0, h = 0;
    std::array<placed_field, 2> fields{};
};

// The y of a point object that stands on the floor under its x: the room generator, which
// shapes the floor, puts it there, so a foe's row need not know the floor's height.
inline constexpr double on_floor = -1;

struct tile_layer_row {
    int room;
    std::string_view name;
    int depth;
    bool visible;
};

struct arrival_row {
    int room;
    double x, y;   // the hero's origin
};

// Every area's rows of each table, gathered in world_tables.cpp.
std::span<const placement_row* const> placement_rows();
std::span<const tile_layer_row* const> tile_layer_rows();
std::span<const arrival_row* const> object_arrival_rows();

}  // namespace game
