// Queries over a class and its descendants, with static terrain in the grid.
#include <gtest/gtest.h>

#include "engine/queries.hpp"
#include "support/world.hpp"

namespace {

constexpr int spr_block = 7101, spr_body = 7102;

// Marked as indexed, so its instances are kept in the grid. thin_block derives from it and must be
// found wherever a block is asked for.
class block : public engine::instance {
public:
    REDCAPE_OBJECT(block, engine::instance)
    static constexpr bool is_indexed_class = true;
    block() { sprite_index = spr_block; }
};
class thin_block : public block {
public:
    REDCAPE_OBJECT(thin_block, block)
};
class body : public engine::instance {
public:
    REDCAPE_OBJECT(body, engine::instance)
    body() { sprite_index = spr_body; }
};

// Registers both box sprites and enters a room, so a test can make instances straight away.
struct query_world : test::world {
    query_world() {
        test::add_box_sprite(spr_block, "q_block", 32, 32);
        // With the origin at (8, 32), a body at (50, 320) covers [42,58) x [288,320).
        test::add_box_sprite(spr_body, "q_body", 16, 32, 8, 32);   // origin at the feet
        enter(room());
    }
};

TEST(queries, place_meeting_on_grid_walls_and_descendants) {
    query_world w;
    // Ten blocks side by side make a floor from x = 0 to 320 with its top edge at y = 320.
    for (int k = 0; k < 10; ++k) w.make<block>(k * 32.0, 320, "Instances_Walls");
    auto* ledge = w.make<thin_block>(400, 200, "Instances_Walls");
    auto* b = w.make<body>(50, 320);
    w.step();   // settle the grid
    EXPECT_TRUE(engine::place_meeting<block>(*b, b->x, b->y + 1));   // standing: one pixel down meets the floor
    // The feet only touch the top edge here, and touching is not overlapping.
    EXPECT_FALSE(engine::place_meeting<block>(*b, b->x, b->y));
    EXPECT_EQ(engine::instance_place<block>(*b, 400, 210), ledge);    // a descendant counts
    // The floor is met at this spot, but a query for the derived class must not return plain
    // blocks.
    EXPECT_EQ(engine::instance_place<thin_block>(*b, 50, 321), nullptr);
    EXPECT_EQ(engine::instance_number<block>(), 11);
    EXPECT_EQ(engine::instance_find<block>(10), ledge);
}

TEST(queries, a_moving_indexed_instance_is_still_found) {
    query_world w;
    auto* platform = w.make<block>(0, 0, "Instances_Walls");
    auto* b = w.make<body>(500, 100);
    w.step();
    for (int k = 0; k < 50; ++k) {
        // The position is written directly, with no call to the grid. An entry left in the cells
        // where the platform started would be missed at x = 500.
        platform->x += 10;   // moves every frame like a rail platform
        w.step();
    }
    EXPECT_EQ(platform->x, 500);
    EXPECT_TRUE(engine::place_meeting<block>(*b, 500, 1));
    EXPECT_FALSE(engine::place_meeting<block>(*b, 100, 1));
    engine::instance_destroy(*platform);
    // No step follows the destruction: queries must stop finding the instance at once.
    EXPECT_FALSE(engine::place_meeting<block>(*b, 500, 1));
}

TEST(queries, point_line_rectangle_and_gap) {
    query_world w;
    auto* a = w.make<block>(100, 100, "Instances_Walls");   // covers [100,132) x [100,132)
    auto* b = w.make<body>(200, 132);                        // covers [192,208) x [100,132)
    w.step();
    struct point_case { double x, y; bool hit; };
    for (auto [px, py, hit] : {point_case{100, 100, true}, {131.9, 131.9, true}, {132, 100, false}, {99.9, 110, false}}) {
        EXPECT_EQ(engine::collision_point<block>(px, py) != nullptr, hit) << px << "," << py;
    }
    EXPECT_EQ(engine::collision_line<block>(0, 116, 300, 116), a);
    EXPECT_EQ(engine::collision_line<block>(0, 90, 300, 90), nullptr);
    EXPECT_EQ(engine::collision_line<block>(116, 0, 116, 300), a);   // vertical
    EXPECT_EQ(engine::collision_rectangle<body>(190, 90, 195, 95), nullptr);
    // Ending at y = 95 the rectangle stays above the body, whose top is at 100; ending at 101 it
    // reaches in.
    EXPECT_EQ(engine::collision_rectangle<body>(190, 90, 195, 101), b);
    EXPECT_DOUBLE_EQ(engine::distance_to_object<block>(*b), 60.0);   // 192 - 132
    // The body now covers [112,128) and overlaps the block, so the gap is 0 and not negative.
    b->x = 120;
    EXPECT_EQ(engine::distance_to_object<block>(*b), 0.0);
    // No thin_block exists, which gives a value of its own instead of a distance that could be
    // taken for a real one.
    EXPECT_EQ(engine::distance_to_object<thin_block>(*b), engine::no_distance);
    EXPECT_EQ(engine::instance_nearest<engine::instance>(101, 101), a);
}

TEST(queries, scale_and_flip_shape_the_box) {
    query_world w;
    auto* b = w.make<body>(100, 100);
    // The box reaches 8 pixels to each side of the origin; times -2 that is 16, from 84 to 116.
    // The flip swaps the sides, so they must be put back in order or the box would count as empty.
    b->image_xscale = -2;   // flipped and doubled about the origin
    const engine::rect r = b->bbox();
    EXPECT_EQ(r.left, 84);
    EXPECT_EQ(r.right, 116);
    EXPECT_EQ(r.top, 68);
    EXPECT_EQ(r.bottom, 100);
    b->sprite_index = -1;   // no sprite: no box, meets nothing
    EXPECT_TRUE(b->bbox().empty());
}

}  // namespace
