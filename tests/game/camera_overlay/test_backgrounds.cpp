// The parallax layers: the routine's tile placement, the twenty classes as drawn under a camera,
// the backdrop objects' classes and pictures, and the title's backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/backgrounds.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/world/room_controller/room_controller.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/named_fields.hpp"

namespace {

using camera_test::env;
using game::background_args;
using game::background_tile;
using game::global;

// The x of each tile in drawing order, so that a whole row can be compared in one expectation.
std::vector<double> xs(const std::vector<background_tile>& t) {
    std::vector<double> out;
    for (const auto& p : t) out.push_back(p.x);
    return out;
}

TEST(background_routine, factors_by_layer_and_tiling_by_flags) {
    EXPECT_DOUBLE_EQ(game::parallax_factor(1), 1.4);
    EXPECT_DOUBLE_EQ(game::parallax_factor(2), 1.6);
    EXPECT_DOUBLE_EQ(game::parallax_factor(3), 1.8);
    EXPECT_DOUBLE_EQ(game::parallax_factor(4), 1.9);
    EXPECT_EQ(game::tiling_mode(true, false), game::tiling_row);
    EXPECT_EQ(game::tiling_mode(false, true), game::tiling_column);
    EXPECT_EQ(game::tiling_mode(true, true), game::tiling_grid);
    // Two flags and no flags both mean a grid; only a single flag gives a row or a column.
    EXPECT_EQ(game::tiling_mode(false, false), game::tiling_grid);
}

TEST(background_routine, a_row_left_of_the_origin_keeps_the_remainders_sign) {
    // -300 mod 960 is -300, not 660: x0 = -300 x 0.675 x 1.4 + 300 - (660 + 4 x 960) / 8.
    const background_args a{-300, 0, 660, 540, 4, true, false, 150, 1};
    const auto tiles = game::background_tiles(a, 0.5, 960, 540, 0, 20);
    // The scroll share is 0.7 - zoom / 20, here 0.675, times layer 1's factor of 1.4. That makes
    // -283.5 + 300 - 562.5 = -546. A remainder of 660 would put the row at -1506, a whole picture
    // further left.
    const double x0 = -300 * 0.675 * 1.4 + 300 - 562.5;
    EXPECT_EQ(xs(tiles), (std::vector<double>{x0, x0 + 960, x0 + 1920, x0 + 2880}));   // 660 div 960 + 4
    // A row's height does not follow the camera: the instance's y plus the layer's offset.
    for (const auto& t : tiles) EXPECT_DOUBLE_EQ(t.y, 170);
}

TEST(background_routine, a_grid_follows_the_camera_and_ignores_the_offset_the_same_for_both_flag_pairs) {
    for (bool both : {true, false}) {
        // The offset of 999 is there to be ignored: if it leaked into a grid, y0 would be far off.
        const background_args a{1000, 700, 960, 540, 2, both, both, 999, 1};
        const auto tiles = game::background_tiles(a, 0.6, 480, 300, 0, 0);
        ASSERT_EQ(tiles.size(), 4u * 3u);   // (960 div 480 + 2) by (540 div 300 + 2)
        // The remainder of 1000 by 480 is 40 and the margin is an eighth of the view plus two
        // pictures, so x0 is 938 - 40 - 240 = 658. Vertically the grid takes the camera's y
        // without scroll share or factor: 700 - 100 - 142.5 = 457.5.
        const double x0 = 1000 * (0.7 - 0.03) * 1.4 - 40 - (960 + 960) / 8.0;
        const double y0 = 700 - 100 - (540 + 600) / 8.0;
        EXPECT_DOUBLE_EQ(tiles[0].x, x0);
        EXPECT_DOUBLE_EQ(tiles[0].y, y0);
        EXPECT_DOUBLE_EQ(tiles[1].y, y0 + 300);   // columns of the grid first
        // Each column holds three tiles, so index 3 is the top of the second column.
        EXPECT_DOUBLE_EQ(tiles[3].x, x0 + 480);
    }
}

TEST(background_routine, a_column_stands_at_the_instances_x) {
    const background_args a{500, 250, 960, 540, 1, false, true, 0, 2};
    const auto tiles = game::background_tiles(a, 0.6, 960, 540, 77, 0);
    ASSERT_EQ(tiles.size(), 2u);   // 540 div 540 + 1
    for (const auto& t : tiles) EXPECT_DOUBLE_EQ(t.x, 77);
    // The camera's y of 250 is less than one picture height, so its remainder is 250 too and
    // cancels it. Only the margin is left, which puts the first tile at -135.
    EXPECT_DOUBLE_EQ(tiles[0].y, 250 - 250 - (540 + 540) / 8.0);
}

TEST(background_routine, a_zoom_change_moves_the_layers_sideways) {
    const background_args a{2000, 0, 660, 540, 4, true, false, 0, 3};
    const double near = game::background_tiles(a, 0.3, 960, 540, 0, 0)[0].x;
    const double far = game::background_tiles(a, 0.7, 960, 540, 0, 0)[0].x;
    // Remainder and margin are the same at both zooms and cancel out. What is left is the change
    // in scroll share, 0.4 / 20 = 0.02, times 2000 and layer 3's factor of 1.8: the layer stands
    // 72 px further right at zoom 0.3.
    EXPECT_NEAR(near - far, 2000 * 0.4 * 0.05 * 1.8, 1e-9);
    // A width of 0 leaves nothing to divide by or step along, so the routine returns no tiles.
    EXPECT_TRUE(game::background_tiles(a, 0.6, 0, 540, 0, 0).empty());   // a picture without size
}

// ---- the classes under a camera ----

struct drawn_backgrounds : env {
    drawn_backgrounds() {
        // The pictures under their manifest numbers.
        const std::vector<std::pair<int, const char*>> pictures{
            {3720, "bg_pp_1"}, {3721, "bg_pp_2"}, {3726, "bg_path_3day"}, {3728, "bg_we_1n"}, {3736, "bg_nv_1_c"}};
        // The size of 960 x 540 must match the one handed to the routine in the class test, or the
        // tile steps would differ.
        for (const auto& [n, cls] : pictures) test::add_box_sprite(n, std::string("spr_") + cls, 960, 540);
    }
    // The pointers lead into the last frame's draw list, so read them before stepping again.
    std::vector<const engine::draw_command*> sprites_of(int sprite) {
        std::vector<const engine::draw_command*> out;
        for (const auto& c : drawn().commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == sprite) out.push_back(&c);
        return out;
    }
};

struct class_case {
    const char* cls;
    // Added to the camera's xx and to the view's width before the routine runs: with -300, a view
    // 960 wide would count as 660.
    double x_shift, width_change;
    int buffer;
    bool grid;
    int factor_layer;
    double offset;   // the controller's offset of the class's layer (a grid ignores it)
};

// For each class the test rebuilds the expected tiles from the camera and the view with the game's
// own functions, then compares them with what was drawn. It therefore checks which shift, buffer,
// flags and layer a class passes on; the arithmetic itself is pinned by the routine's tests.
TEST(background_classes, draw_their_rows_through_the_camera) {
    const std::vector<class_case> cases{
        {"bg_pp_2", -300, -300, 4, false, 2, 200},
        {"bg_path_3day", -300, -300, 4, true, 1, 0},   // a grid moves with layer 1's factor
        {"bg_we_1n", -200, 500, 2, false, 1, 100},
        {"bg_nv_1_c", -300, -300, 4, false, 1, 100},   // no prologue camera: the camera's view
    };
    for (const class_case& k : cases) {
        SCOPED_TRACE(k.cls);
        drawn_backgrounds w;
        game::camera& cam = w.camera_following(1300, 600);
        auto* rc = w.make<game::room_controller>(0, 0, "Instances_Controllers");
        // Three different offsets, so a class that reads the wrong layer's offset lands at the
        // wrong height.
        rc->bg1_offset = 100;
        rc->bg2_offset = 200;
        rc->bg3_offset = 300;
        engine::instance* b = game::create_named(k.cls, 0, 0, "Instances_back_1");
        ASSERT_NE(b, nullptr);
        w.step(3);
        const engine::view_state& v = engine::view();
        // A row stands in the view; the routine's tiles are widened to all the eye sees.
        const double offset = k.grid ? k.offset : game::row_top_in_view(k.offset, 540, v, engine::rt().room_height());
        const background_args a{cam.xx + k.x_shift, cam.yy, v.w + k.width_change, v.h, k.buffer, true, k.grid,
                                offset, k.factor_layer};
        const auto want = game::background_cover(game::background_tiles(a, cam.zoom, 960, 540, 0, 0),
                                                 k.grid ? game::tiling_grid : game::tiling_row, 960, 540,
                                                 game::seen_on_layer(&cam, v, b->depth));
        const auto got = w.sprites_of(b->sprite_index);
        ASSERT_EQ(got.size(), want.size());
        // Two empty lists would agree in size and skip the loop, so the case would pass without
        // comparing anything.
        ASSERT_FALSE(want.empty());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i]->x1, want[i].x);
            EXPECT_DOUBLE_EQ(got[i]->y1, want[i].y);
        }
    }
}

TEST(background_cover, widens_a_row_or_grid_on_its_own_steps_to_what_is_seen_and_keeps_what_covers) {
    using game::background_tile;
    const std::vector<background_tile> row{{100, 50}, {1060, 50}};
    // Seen from -1500 to 2500: two tiles more on the left, one on the right, on the same steps.
    const auto wide = game::background_cover(row, game::tiling_row, 960, 540, {-1500, 0, 2500, 300});
    EXPECT_EQ(xs(wide), (std::vector<double>{100 - 1920, 100 - 960, 100, 1060, 2020}));
    for (const auto& t : wide) EXPECT_DOUBLE_EQ(t.y, 50);   // a row keeps its height
    // The area from 200 to 900 lies within the row's 100 to 2020, so the tiles come back as they
    // were.
    EXPECT_EQ(xs(game::background_cover(row, game::tiling_row, 960, 540, {200, 0, 900, 300})), xs(row));
    // A grid of 1 x 2 grows both ways.
    const std::vector<background_tile> grid{{0, 0}, {0, 540}};
    const auto both = game::background_cover(grid, game::tiling_grid, 960, 540, {-10, -10, 1000, 1100});
    // Three columns, at -960, 0 and 960, cover -10 to 1000. Four rows are needed because the one
    // at 540 ends at 1080, 20 px short of 1100.
    EXPECT_EQ(both.size(), 3u * 4u);
    EXPECT_DOUBLE_EQ(both.front().x, -960);
    EXPECT_DOUBLE_EQ(both.front().y, -540);
}

TEST(background_cover, a_distant_layer_shows_more_than_the_view_around_its_middle) {
    engine::view_state v;
    v.x = 1000, v.y = 400, v.w = 320, v.h = 180, v.perspective = true;
    game::camera_record eye;
    eye.camDist = -200, eye.camFov = 75, eye.camAsp = 16.0 / 9;
    const game::seen_area near = game::seen_on_layer(&eye, v, 200), far = game::seen_on_layer(&eye, v, 500);
    EXPECT_GT(far.y1 - far.y0, near.y1 - near.y0);
    // The eye stands at -200, so a layer at depth 500 is 700 away. Half the height seen is 700
    // times the tangent of half the 75 degree field, widened by 5 percent, which comes to about
    // 564 px against the view's own 90.
    EXPECT_NEAR((far.y1 - far.y0) / 2, 1.05 * 700 * std::tan(37.5 * 3.14159265358979323846 / 180), 1e-6);
    EXPECT_NEAR((far.x0 + far.x1) / 2, 1160, 1e-9);   // around the view's middle
    EXPECT_LE(near.x0, v.x);
    // Without a perspective the view itself.
    v.perspective = false;
    const game::seen_area flat = game::seen_on_layer(&eye, v, 500);
    EXPECT_DOUBLE_EQ(flat.y1 - flat.y0, 180);
}

TEST(background_rows, stand_in_the_view_at_any_height_of_a_tall_room) {
    engine::view_state v;
    v.w = 320, v.h = 180;
    for (const double y : {0.0, 900.0, 1800.0}) {
        v.y = y;
        const double top = game::row_top_in_view(100, 540, v, 2000);
        // The picture's middle near the view's middle, a layer's offset lowering it.
        EXPECT_LT(std::fabs(top + 270 - (y + 90)), 150) << "camera at " << y;
        EXPECT_GT(game::row_top_in_view(200, 540, v, 2000), top);
    }
}

TEST(background_classes, draw_nothing_without_a_camera) {
    drawn_backgrounds w;
    // No camera is made in this world, and the layer must then skip its drawing and survive the
    // frames.
    engine::instance* b = game::create_named("bg_pp_2", 0, 0, "Instances_back_2");
    w.step(2);
    EXPECT_TRUE(w.sprites_of(b->sprite_index).empty());
}

TEST(backdrop_objects, draw_through_their_sets_classes_with_their_own_picture_where_there_is_one) {
    EXPECT_EQ(game::background_class_for(31, 1), "bg_pp_1");              // B3, the valley by night
    EXPECT_EQ(game::background_class_for(607, 4), "bg_bridge_night_4");
    EXPECT_EQ(game::background_class_for(98, 3), "bg_country_night_3");   // B9
    EXPECT_EQ(game::background_class_for((*game::backdrop_objects(8))[2], 3), "bg_path_3day");   // the caverns' grid
    EXPECT_EQ(game::background_class_for(832, 1), "bg_nv_1_c");           // the first prologue room's set
    EXPECT_EQ(game::background_class_for(938, 3), "bg_kb_3_c");           // B1, the second's
    // A number that no set lists falls back to the bg_pp class of the layer asked for.
    EXPECT_EQ(game::background_class_for(12345, 2), "bg_pp_2");           // no set names it

    drawn_backgrounds w;
    // The picture is found by the object's number in the sprite name. It has to be registered
    // before the layer is created, because the sprite is checked without a frame in between.
    test::add_box_sprite(3790, "spr_bg_54321", 640, 360);   // no set names 54321
    game::backdrop_layer* own = game::create_background(54321, 2, "Instances_back_2");
    // Object 31 has no sprite under its own number here, so it keeps the picture of its class.
    game::backdrop_layer* shared = game::create_background(31, 1, "Instances_back_1");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(std::string(own->get_class().name), "bg_pp_2");
    EXPECT_EQ(own->object_number, 54321);
    EXPECT_EQ(own->layer_number, 2);
    EXPECT_EQ(own->sprite_index, 3790);
    EXPECT_EQ(shared->sprite_index, engine::sprites().find("spr_bg_pp_1"));
}

// ---- the title's backdrop ----

struct title_case {
    int index;
    std::vector<bool> visible;   // Effect_0 to Effect_2 afterwards
};

TEST(title_backdrop, shows_its_frame_and_only_its_effect_layer) {
    // Index 7 has no effect layer. Its expected flags are the ones the room started with, so an
    // index out of range must leave all three layers alone.
    for (const title_case& k : {title_case{1, {false, true, false}}, title_case{0, {true, false, false}},
                                title_case{2, {false, false, true}}, title_case{7, {true, false, true}}}) {
        SCOPED_TRACE(k.index);
        env w;
        engine::room_data r = w.room(932, "title_test_room", 960, 540);
        for (const char* name : {"bg", "Effect_0", "Effect_1", "Effect_2"}) {
            engine::layer_data l;
            l.name = name;
            // Effect_1 starts hidden and the others shown, so index 1 has to show one layer and
            // hide two, while 0 and 2 each have to hide one that was visible.
            l.visible = std::string(name) != "Effect_1";   // as a room might leave them
            r.layers.push_back(l);
        }
        w.enter(r);
        // The index must be set before the backdrop is created, since the checks follow with no
        // frame stepped: frame and layers are settled at creation.
        global.title_bg_index = k.index;
        // Placed at (40, 40) on purpose, to show that the backdrop moves itself to the origin.
        engine::instance* t = game::create_named("title_bg", 40, 40, "bg");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, 0);
        EXPECT_EQ(t->y, 0);
        EXPECT_EQ(t->image_speed, 0);
        EXPECT_EQ(t->image_index, k.index);
        for (int e = 0; e < 3; ++e) {
            const auto* layer = engine::rt().layer_get(engine::layer_get_id("Effect_" + std::to_string(e)));
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->visible, k.visible[static_cast<std::size_t>(e)]) << e;
        }
    }
}

}  // namespace
