// How the ground is drawn: each area's calm palette with a lighter lip, the lip only where a
// top is open, thin floors as thin as their box, and every room's palette found from its area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/terrain/terrain_look.hpp"
#include "game/world/terrain/walls.hpp"
#include "world_fixture.hpp"

namespace {

using game::terrain_palette;

double value_of(std::uint32_t c) {
    return std::max({c & 255, (c >> 8) & 255, (c >> 16) & 255}) / 255.0;
}
double saturation_of(std::uint32_t c) {
    const double hi = value_of(c), lo = std::min({c & 255, (c >> 8) & 255, (c >> 16) & 255}) / 255.0;
    return hi > 0 ? (hi - lo) / hi : 0;
}

TEST(terrain_palettes, AreCalmDarkerThanTheirLipAndTheirOwn) {
    for (int a = 0; a < game::area_count; ++a) {
        SCOPED_TRACE(a);
        const terrain_palette& p = game::terrain_palette_of(a);
        for (std::uint32_t c : {p.body_top, p.body_bottom, p.plank}) {
            EXPECT_LT(saturation_of(c), 0.45) << "calm, so the figures stand out";
            EXPECT_LT(value_of(c), 0.65);
        }
        EXPECT_GT(value_of(p.lip) - value_of(p.body_top), 0.1) << "the open top reads against the mass below";
        EXPECT_GT(value_of(p.lip_light), value_of(p.lip));
        EXPECT_LT(value_of(p.body_bottom), value_of(p.body_top));
        EXPECT_LT(value_of(p.seam), value_of(p.body_bottom) + 0.01);
        if (a > 0) EXPECT_NE(p.body_top, game::terrain_palette_of(a - 1).body_top) << "each area its own ground";
    }
    EXPECT_EQ(&game::terrain_palette_of(-3), &game::terrain_palette_of(game::area_none));
    EXPECT_EQ(&game::terrain_palette_of(game::area_count), &game::terrain_palette_of(game::area_none));
}

TEST(terrain_palettes, EveryRoomShowsTheGroundOfItsArea) {
    const engine::room_library saved = engine::rooms();
    std::string error;
    ASSERT_TRUE(engine::rooms().load_folder(REDCAPE_SOURCE_DIR "/data/rooms", error)) << error;
    EXPECT_EQ(game::terrain_area_of_room(game::room::hollows_6), game::area_hollow_mountains);
    // Its row leaves the area as it was: the nearest room of its name that sets one decides.
    EXPECT_EQ(game::terrain_area_of_room(game::room::amvrossos_0), game::area_amvrossos);
    EXPECT_EQ(game::terrain_area_of_room(-12345), game::area_none);
    engine::rooms() = saved;
}

class terrain_look : public world_test::env {
protected:
    terrain_look() {
        test::add_box_sprite(game::spr_wall, "spr_wall", 32, 32);
        test::add_box_sprite(game::spr_wall_thin, "spr_wall_thin", 32, 8);
    }
    // The rectangles of this frame drawn in `colour`, as room boxes [left, right) x [top, bottom).
    static std::vector<engine::rect> drawn_in(std::uint32_t colour) {
        std::vector<engine::rect> out;
        for (const engine::draw_command& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::rectangle && c.col == colour && !c.outline)
                out.push_back({c.x1, c.y1, c.x2 + 1, c.y2 + 1});
        return out;
    }
};

TEST_F(terrain_look, TheLipRunsOnlyAlongTheOpenTopAndThinFloorsStayThin) {
    engine::room_data r = room_with(901, "terrain_room");
    place(r, "Instances_Walls", "wall", 0, 500, 1000, 64);      // the floor
    place(r, "Instances_Walls", "wall", 200, 400, 100, 100);    // a block standing on it
    place(r, "Instances_Walls", "wall_thin", 600, 300, 128, 8); // a ledge in the air
    enter(r);
    step();
    const game::wall* floor = engine::collision_point<game::wall>(10, 510);
    ASSERT_NE(floor, nullptr);
    const std::vector<game::span> open = game::open_top_spans(*floor);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].left, 0);
    EXPECT_EQ(open[0].right, 200);
    EXPECT_EQ(open[1].left, 300);
    EXPECT_EQ(open[1].right, 1000);

    const terrain_palette& p = game::terrain_palette_of(game::area_none);
    const std::vector<engine::rect> lips = drawn_in(p.lip);
    // The floor's two open stretches and the block's top; nothing where the block stands.
    ASSERT_EQ(lips.size(), 3u);
    for (const engine::rect& l : lips) {
        EXPECT_FALSE(l.left < 300 && l.right > 200 && l.top == 500) << l.left << " to " << l.right;
        EXPECT_LE(l.bottom - l.top, 6);
    }
    // The ledge: a plank no deeper than its box, in the plank colour, and no stone lip on it.
    const std::vector<engine::rect> planks = drawn_in(p.plank);
    ASSERT_EQ(planks.size(), 1u);
    EXPECT_EQ(planks[0].top, 300);
    EXPECT_EQ(planks[0].bottom, 308);
    EXPECT_EQ(planks[0].right - planks[0].left, 128);
}

TEST_F(terrain_look, AWallUnderAnInvisibleOneKeepsItsLip) {
    engine::room_data r = room_with(902, "terrain_room_2");
    place(r, "Instances_Walls", "wall", 0, 500, 400, 64);
    place(r, "Instances_Walls", "wall", 0, 436, 400, 64);
    enter(r);
    engine::collision_point<game::wall>(10, 450)->visible = false;
    step();
    const game::wall* floor = engine::collision_point<game::wall>(10, 510);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(game::open_top_spans(*floor).size(), 1u);
    EXPECT_EQ(drawn_in(game::terrain_palette_of(game::area_none).lip).size(), 1u);
}

}  // namespace
