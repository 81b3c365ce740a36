// What the hero's feet sound like on the committed rooms' floors: every floor he walks carries
// the surface its room's row gives, so none is left to plain ground but bare earth, and walking
// the throne room and the houses plays their own steps.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/footstep_surfaces.hpp"
#include "support/committed_rooms.hpp"

namespace {

namespace room = game::room;
using game::footstep_surface;

footstep_surface area_surface(int area) {
    for (const game::footstep_row& r : game::footstep_rows)
        if (r.room == room::none && r.area == area) return r.surface;
    return footstep_surface::ground;
}

TEST(footstep_table, EveryAreaHasOneRowAndEveryRoomRowARoomOfItsOwn) {
    std::array<int, game::area_count> rows_of_area{};
    std::set<int> rooms;
    for (const game::footstep_row& r : game::footstep_rows) {
        EXPECT_FALSE(r.name.empty());
        if (r.room == room::none) {
            ASSERT_GE(r.area, 0);
            ASSERT_LT(r.area, game::area_count);
            ++rows_of_area[r.area];
        } else {
            EXPECT_FALSE(room::name_of(r.room).empty()) << r.name;
            EXPECT_TRUE(rooms.insert(r.room).second) << r.name << ": a second row for the room";
            EXPECT_NE(r.surface, area_surface(game::terrain_area_of_room(r.room))) << r.name << " restates its area";
        }
    }
    for (int a = 0; a < game::area_count; ++a) EXPECT_EQ(rows_of_area[a], 1) << "area " << a;
}

// The surface a footstep at (x, y) meets, tested in the hero's order.
footstep_surface surface_at(const engine::room_data& r, double x, double y) {
    for (footstep_surface s : {footstep_surface::water, footstep_surface::grass, footstep_surface::wood,
                               footstep_surface::stone, footstep_surface::carpet}) {
        const std::string_view cls = game::footstep_marker_class(s);
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (o.class_name == cls && x >= o.x && x < o.x + o.width && y >= o.y && y < o.y + o.height) return s;
    }
    return footstep_surface::ground;
}

// Over every room the hero walks: each floor's top, where his feet meet it, sounds as the row
// says, and only a row of bare earth leaves it to plain ground.
TEST(world_footsteps, EveryWalkedFloorSoundsAsItsRoomsRowSays) {
    for (const game::setup_row* s : game::setup_tables_rows()) {
        if (!s->hero) continue;
        const std::string name(room::name_of(s->room));
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r,
                                                 error))
            << error;
        const game::footstep_row& row = game::footstep_row_of_room(s->room);
        int floors = 0;
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) {
                // Side walls and ceilings reach up out of the room: no one walks their tops.
                if ((o.class_name != "wall" && o.class_name != "wall_thin") || o.y <= 0) continue;
                ++floors;
                const footstep_surface found = surface_at(r, o.x + o.width / 2, o.y - 1);
                if (found == footstep_surface::water) continue;   // a pond placed in the room
                EXPECT_EQ(game::footstep_sound(found), game::footstep_sound(row.surface)) << name << ", the floor at " << o.x << ", " << o.y << " (" << row.name
                                              << "): regenerate the rooms";
            }
        EXPECT_GT(floors, 0) << name << " has no floor to walk";
    }
}

// Walked in the real rooms, with the real hero: each surface plays its own step and none the
// plain ground's.
struct walk_case {
    const char* name;
    int room;
    double x, y;   // where he arrives
    int key;       // the way he walks
    const char* step;
};

struct footsteps_walked : test::committed_rooms, ::testing::WithParamInterface<walk_case> {
    footsteps_walked() : committed_rooms({"castle_12", "northern_valley_5", "prezeton_6", "northern_valley_1"}) {}
};

TEST_P(footsteps_walked, PlayTheRoomsOwnStep) {
    const walk_case& c = GetParam();
    arrive(c.room, c.x, c.y);
    ASSERT_TRUE(hero());
    const engine::sound_id own = engine::sounds().find(c.step), ground = engine::sounds().find("footstep_ground");
    bool heard_own = false, heard_ground = false;
    press(key(c.key), now());
    for (int f = 0; f < 90; ++f) {
        step();
        for (const engine::voice& v : engine::audio().voices()) {
            heard_own |= v.sound == own;
            heard_ground |= v.sound == ground;
        }
    }
    EXPECT_TRUE(heard_own) << c.step;
    EXPECT_FALSE(heard_ground);
}

INSTANTIATE_TEST_SUITE_P(
    rooms, footsteps_walked,
    ::testing::Values(walk_case{"the_throne_room_is_stone", room::castle_12, 1784, 544, game::control_left, "footstep_stone"},
                      walk_case{"the_family_house_is_wood", room::northern_valley_5, 600, 491, game::control_right, "footstep_wood"},
                      walk_case{"a_brothers_house_is_wood", room::prezeton_6, 0, 0, game::control_right, "footstep_wood"},
                      walk_case{"the_valley_is_grass", room::northern_valley_1, 0, 0, game::control_right, "footstep_grass"}),
    [](const ::testing::TestParamInfo<walk_case>& i) { return std::string(i.param.name); });

}  // namespace
