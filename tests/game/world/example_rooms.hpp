#pragma once
// Hand-checked values for a few rooms of each region (camera bounds, where the hero appears,
// the backdrops' offsets, and where a trigger puts him), held against the set-up and trigger rows.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace world_test {

struct example_room {
    int room;
    game::camera_bounds bounds;
    game::spawn_kind spawn;
    double spawn_x, spawn_y;
    std::array<double, 4> offsets;
};

inline void expect_example_rooms(std::initializer_list<example_room> rooms) {
    for (const example_room& e : rooms) {
        const game::setup_row* r = game::find_setup_row(e.room);
        ASSERT_NE(r, nullptr) << e.room;
        const std::string name(game::room::name_of(e.room));
        EXPECT_EQ(r->bounds.x1, e.bounds.x1) << name;
        EXPECT_EQ(r->bounds.x2, e.bounds.x2) << name;
        EXPECT_EQ(r->bounds.y1, e.bounds.y1) << name;
        EXPECT_EQ(r->bounds.y2, e.bounds.y2) << name;
        EXPECT_EQ(r->spawn.kind, e.spawn) << name;
        EXPECT_EQ(r->spawn.x, e.spawn_x) << name;
        EXPECT_EQ(r->spawn.y, e.spawn_y) << name;
        EXPECT_EQ(r->bg_offsets, e.offsets) << name;
    }
}

struct fixed_arrival {
    const char* trigger;
    double x, y;
};

inline void expect_arrivals(std::initializer_list<fixed_arrival> arrivals) {
    for (const fixed_arrival& a : arrivals) {
        const game::trigger_row* t = game::find_trigger(a.trigger);
        ASSERT_NE(t, nullptr) << a.trigger;
        EXPECT_EQ(t->arrival.x, a.x) << a.trigger;
        EXPECT_EQ(t->arrival.y, a.y) << a.trigger;
    }
}

}  // namespace world_test
