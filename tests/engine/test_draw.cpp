/*
 * Checks the engine's draw layer by reading back the commands it records, without putting anything
 * on a screen. Draw calls append to the frame's list, each command carrying the colour, alpha,
 * blend mode, shader and target in force when it was made, and the tests mostly look at the newest
 * one. The rest covers the pure parts: text wrapping and layout, font loading, colour mixing and
 * the camera matrices. Drawing state is process-wide, so the fixture puts it back to known values
 * before each test that uses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/draw.hpp"
#include "engine/window.hpp"

namespace {

using namespace engine;
using kind = draw_command::kind;

class draw_model : public ::testing::Test {
protected:
    // draw_begin_frame comes last so that the frame opens from the state set above it. It also
    // records the current view, which means the list is not empty when a test first asks for its
    // last command.
    void SetUp() override {
        set_text_measurer(nullptr);
        window() = window_state{};
        draw_reset();
        draw_set_colour(colours::white);
        draw_set_alpha(1);
        draw_set_font(-1);
        draw_set_halign(halign::left);
        draw_set_valign(valign::top);
        draw_begin_frame();
    }
    // Refers into the live list, so a result should be read before the next command is recorded:
    // growing the list may move its elements.
    const draw_command& last() { return frame_draws().commands.back(); }
};

TEST_F(draw_model, commands_carry_the_state_they_were_made_under) {
    draw_set_depth(-300);
    draw_set_colour(colours::red);
    draw_set_alpha(0.5);
    gpu_set_blendmode(blend_mode::additive);
    const int sh = shader_find("sh_test_invert");
    shader_set(sh);
    // The corners are passed in reverse, (10, 20) then (5, 2), and are stored as least x and y
    // first.
    draw_rectangle(10, 20, 5, 2, true);
    const draw_command& r = last();
    EXPECT_EQ(r.what, kind::rectangle);
    EXPECT_EQ(r.depth, -300);
    EXPECT_EQ(r.col, colours::red);
    EXPECT_DOUBLE_EQ(r.alpha, 0.5);
    EXPECT_EQ(r.blend, blend_mode::additive);
    EXPECT_EQ(r.shader, sh);
    EXPECT_TRUE(r.outline);
    // Corners come ordered.
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.y1, 2);
    EXPECT_EQ(r.x2, 10);
    EXPECT_EQ(r.y2, 20);

    // The sprite tint is its own, not the draw colour; the frame is the index's floor.
    draw_sprite_ext(7, 2.75, 1, 2, -1, 2, 90, colours::lime, 0.25);
    // An index of 2.75 gives frame 2. The tint is lime although the draw colour is still red,
    // while the negative x scale is kept as it is, since it mirrors the sprite.
    EXPECT_EQ(last().what, kind::sprite);
    EXPECT_EQ(last().a, 7);
    EXPECT_EQ(last().b, 2);
    EXPECT_EQ(last().col, colours::lime);
    EXPECT_DOUBLE_EQ(last().xscale, -1);
    EXPECT_DOUBLE_EQ(last().angle, 90);

    // Resetting the shader is itself a recorded command, with -1 for no shader, so that the change
    // keeps its place among the draws around it.
    shader_reset();
    EXPECT_EQ(shader_current(), -1);
    EXPECT_EQ(last().what, kind::set_shader);
    EXPECT_EQ(last().a, -1);
}

TEST_F(draw_model, a_new_frame_clears_the_list_and_the_gpu_state_but_keeps_colour_and_font) {
    gpu_set_blendmode(blend_mode::additive);
    shader_set(shader_find("x"));
    draw_set_colour(colours::blue);
    // The surface is deliberately left as the target, to show that the next frame drops it without
    // a matching surface_reset_target.
    ASSERT_TRUE(surface_set_target(surface_create(8, 8)));
    draw_begin_frame();
    // Each frame opens with the current view, on the application surface.
    ASSERT_EQ(frame_draws().commands.size(), 1u);
    // The commands from before draw_begin_frame are gone. The circle that follows shows which
    // state was reset (target, blend mode, shader) and which was kept (colour).
    EXPECT_EQ(frame_draws().commands[0].what, kind::set_view);
    draw_circle(1, 2, 3, false);
    EXPECT_EQ(last().target, application_surface);
    EXPECT_EQ(last().blend, blend_mode::normal);
    EXPECT_EQ(last().shader, -1);
    EXPECT_EQ(last().col, colours::blue);
}

TEST_F(draw_model, surfaces_targets_and_the_application_surface) {
    // The application surface takes its size from the window state. Resizing it writes back there,
    // so the two cannot disagree.
    window().app_w = 640;
    window().app_h = 360;
    EXPECT_TRUE(surface_exists(application_surface));
    EXPECT_EQ(surface_get_width(application_surface), 640);
    surface_resize(application_surface, 800, 450);
    EXPECT_EQ(window().app_w, 800);
    EXPECT_EQ(surface_get_height(application_surface), 450);

    const int a = surface_create(100, 50);
    const int b = surface_create(10, 10);
    EXPECT_NE(a, b);
    EXPECT_GT(a, application_surface);
    EXPECT_TRUE(surface_exists(a));

    // The default target is what drawing falls back to once no surface is set. Choosing the screen
    // instead of the application surface makes that fallback recognisable in the checks below.
    draw_set_default_target(screen_target);
    ASSERT_TRUE(surface_set_target(a));
    draw_line(0, 0, 1, 1);
    EXPECT_EQ(last().target, a);
    ASSERT_TRUE(surface_set_target(b));   // targets nest
    draw_line(0, 0, 1, 1);
    EXPECT_EQ(last().target, b);
    // Leaving a target records a set_target for the one now in force: first the outer surface with
    // b = 1, then the screen with b = 0.
    surface_reset_target();
    EXPECT_EQ(last().what, kind::set_target);
    EXPECT_EQ(last().a, a);
    EXPECT_EQ(last().b, 1);   // back in the outer surface's own pixels
    surface_reset_target();
    EXPECT_EQ(last().a, screen_target);
    EXPECT_EQ(last().b, 0);
    surface_reset_target();   // one too many does nothing
    draw_line(0, 0, 1, 1);
    EXPECT_EQ(last().target, screen_target);

    // Stretching is stored as a scale: the surface is 100 by 50, so 200 by 25 becomes 2 and 0.5.
    draw_surface_stretched(a, 5, 6, 200, 25);
    EXPECT_EQ(last().what, kind::surface);
    EXPECT_DOUBLE_EQ(last().xscale, 2);
    EXPECT_DOUBLE_EQ(last().yscale, 0.5);

    surface_free(a);
    EXPECT_FALSE(surface_exists(a));
    // A freed id is refused as a target and skipped when drawn. Because new surfaces never take
    // over an old id here, a stale one cannot end up naming a different surface.
    EXPECT_FALSE(surface_set_target(a));
    const std::size_t before = frame_draws().commands.size();
    draw_surface(a, 0, 0);   // a freed surface draws nothing
    EXPECT_EQ(frame_draws().commands.size(), before);
    EXPECT_NE(surface_create(4, 4), a);   // ids are not reused
    // Freeing the application surface is ignored; it has to exist for as long as frames are drawn
    // on it by default.
    surface_free(application_surface);
    EXPECT_TRUE(surface_exists(application_surface));
}

TEST_F(draw_model, uniforms_and_samplers) {
    shader_set(shader_find("bloom_blend"));
    // The number of floats passed is kept in count, and the floats themselves in values, so one
    // command kind serves uniforms of different widths.
    shader_set_uniform_f("bloom_intensity", 0.6f);
    EXPECT_EQ(last().what, kind::uniform_f);
    EXPECT_EQ(last().text, "bloom_intensity");
    EXPECT_EQ(last().count, 1);
    shader_set_uniform_f("blur_vector", 1, 0);
    EXPECT_EQ(last().count, 2);
    shader_set_uniform_f("colorMatch", 0.1f, 0.2f, 0.3f);
    EXPECT_EQ(last().count, 3);
    EXPECT_FLOAT_EQ(last().values[2], 0.3f);
    shader_set_uniform_i("blur_steps", 7);
    EXPECT_EQ(last().what, kind::uniform_i);
    EXPECT_EQ(last().a, 7);
    const int s = surface_create(4, 4);
    texture_set_stage("bloom_texture", s);
    EXPECT_EQ(last().what, kind::sampler);
    EXPECT_EQ(last().a, s);
    // For a sampler, b tells the two sources apart: -1 means that a is a surface, while a sprite
    // puts its frame index there.
    EXPECT_EQ(last().b, -1);
    texture_set_stage_sprite("mask", 12, 2);
    EXPECT_EQ(last().a, 12);
    EXPECT_EQ(last().b, 2);
    // Looking a name up twice must give the same number, and different names different numbers,
    // since commands carry only the number.
    EXPECT_EQ(shader_find("bloom_blend"), shader_find("bloom_blend"));
    EXPECT_NE(shader_find("bloom_blend"), shader_find("blur"));
}

TEST_F(draw_model, wrap_text_breaks_at_words_and_newlines) {
    // Fixed-width fallback: 16 px font, 9.6 px a character.
    struct wrap_case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // Width -1 turns wrapping off, but newlines still break, and "\r\n" counts as one break. Empty
    // text yields one empty line rather than none. At width 60, "one two" no longer fits with its
    // 7 x 9.6 = 67.2 px, so each word stands alone.
    const wrap_case cases[] = {
        {"one two three", -1, {"one two three"}},
        {"one two three", 80, {"one two", "three"}},      // "one two" is 67.2 px
        {"one two three", 60, {"one", "two", "three"}},
        {"extraordinarily long", 40, {"extraordinarily", "long"}},   // a long word keeps its own line
        {"a\nb c\r\n\nd", -1, {"a", "b c", "", "d"}},
        {"", 100, {""}},
        {"a  b", 1000, {"a  b"}},
    };
    for (const wrap_case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrap_text(c.text, c.width), c.lines);
    }
    EXPECT_DOUBLE_EQ(string_width("abcde"), 48);
    // Two lines at the fallback's 18 px make 36. With a separation of 20, the three lines at width
    // 60 make 60, and the widest line at width 80 is "one two" with 67.2.
    EXPECT_DOUBLE_EQ(string_height("a\nb"), 36);
    EXPECT_DOUBLE_EQ(string_height_ext("one two three", 20, 60), 60);
    EXPECT_DOUBLE_EQ(string_width_ext("one two three", -1, 80), 67.2);
}

// Gives round numbers, 10 px a character and 12 px a line whatever the font, so that the layout
// can be worked out by hand.
class fake_measurer : public text_measurer {
public:
    double width(int, std::string_view s) override { return 10.0 * s.size(); }
    double line_height(int) override { return 12; }
};

TEST_F(draw_model, text_layout_aligns_lines_around_the_anchor) {
    fake_measurer m;
    set_text_measurer(&m);
    // The whole text is 70 px and breaks at 50 into "ab" (20 px) and "cdef" (40 px). Centring puts
    // each line at minus half its own width, -10 and -20. The block is 2 x 20 = 40 px high, so
    // middle alignment starts it at -20 and puts the second line at 0.
    auto lines = text_layout(-1, "ab cdef", 20, 50, halign::center, valign::middle);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ab");
    EXPECT_DOUBLE_EQ(lines[0].x, -10);
    EXPECT_DOUBLE_EQ(lines[0].y, -20);
    EXPECT_DOUBLE_EQ(lines[1].x, -20);
    EXPECT_DOUBLE_EQ(lines[1].y, 0);
    // A separation of -1 falls back to the measurer's 12 px, so bottom alignment starts the two
    // lines at -24. Right alignment moves each line left by its full 20 px.
    lines = text_layout(-1, "ab\ncd", -1, -1, halign::right, valign::bottom);
    EXPECT_DOUBLE_EQ(lines[0].x, -20);
    EXPECT_DOUBLE_EQ(lines[0].y, -24);   // the font's own line height
    // The measurer is a local of this test, so it is taken out before the test ends; the engine
    // must not go on using it after that.
    set_text_measurer(nullptr);

    draw_set_halign(halign::right);
    // The command keeps the alignment, separation and wrap width it was given.
    draw_text_ext(5, 6, "hi", 18, 600);
    EXPECT_EQ(last().what, kind::text);
    EXPECT_EQ(last().h, halign::right);
    EXPECT_DOUBLE_EQ(last().sep, 18);
    EXPECT_DOUBLE_EQ(last().width, 600);
}

TEST_F(draw_model, fonts_file_is_checked) {
    const auto dir = std::filesystem::temp_directory_path() / "redcape_test_fonts";
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before load_fonts opens it.
        std::ofstream(dir / "fonts.json") << text;
        return (dir / "fonts.json").string();
    };
    std::string error;
    // The shipped file is loaded first. It is checked in its own right, and it also gives the
    // failed loads below something to leave untouched.
    EXPECT_TRUE(load_fonts(std::string(REDCAPE_SOURCE_DIR) + "/data/fonts.json", error)) << error;
    EXPECT_GE(font_find("basic"), 0);
    EXPECT_GE(font_find("small"), 0);
    EXPECT_GE(font_find("italic"), 0);
    EXPECT_EQ(font_find("nope"), -1);
    const int small = font_find("small");
    EXPECT_LT(fonts()[small].size, fonts()[font_find("basic")].size);

    // Each text breaks one rule, paired with a fragment its message must contain. The last one
    // leaves out "size" in both entries and is still reported for the repeated name, so a missing
    // size is accepted while a size of 0 is not.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "not valid JSON"},
        {"{\"fonts\": 3}", "\"fonts\" array"},
        {"{\"fonts\": [{\"file\": \"a.ttf\"}]}", "fonts[0]: \"name\""},
        {"{\"fonts\": [{\"name\": \"a\", \"file\": \"a.ttf\", \"size\": 0}]}", "\"size\""},
        {"{\"fonts\": [{\"name\": \"a\", \"file\": \"a\"}, {\"name\": \"a\", \"file\": \"b\"}]}", "named twice"},
    };
    for (const auto& [text, what] : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(load_fonts(write(text), error));
        EXPECT_NE(error.find("fonts.json"), std::string::npos) << error;
        EXPECT_NE(error.find(what), std::string::npos) << error;
    }
    EXPECT_FALSE(load_fonts((dir / "missing.json").string(), error));
    EXPECT_GE(font_find("basic"), 0);   // a failed load keeps the fonts there were
}

TEST(draw_colour, merge_colour_mixes_each_channel) {
    EXPECT_EQ(merge_colour(colours::black, colours::white, 0), colours::black);
    EXPECT_EQ(merge_colour(colours::black, colours::white, 1), colours::white);
    // Channels are mixed separately and rounded: 64 + (255 - 64) x 0.5 = 159.5 gives 160.
    // Likewise, a quarter of the way from red to blue is 191.25 and 63.75, giving 191 and 64.
    EXPECT_EQ(merge_colour(make_colour_rgb(64, 64, 64), colours::white, 0.5), make_colour_rgb(160, 160, 160));
    EXPECT_EQ(merge_colour(colours::red, colours::blue, 0.25), make_colour_rgb(191, 0, 64));
    EXPECT_EQ(merge_colour(colours::red, colours::blue, 7), colours::blue);   // clamped
}

// ---- matrices ----

std::array<float, 3> project(const mat4& view_m, const mat4& proj, double x, double y, double z) {
    const auto v = matrix_transform_vertex(matrix_multiply(view_m, proj), x, y, z);
    return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
}

TEST(draw_matrices, lookat_keeps_room_axes_with_y_down_and_depth_away) {
    // The camera's set-up: the eye 200 px in front of the room plane at the view's centre.
    const mat4 v = matrix_build_lookat(500, 300, -200, 500, 300, 0, 0, 1, 0);
    // The point looked at lies on the view axis, so x and y are 0 and z is its distance from the
    // eye, 200. A point 100 deeper is at 300.
    auto p = matrix_transform_vertex(v, 500, 300, 0);
    EXPECT_NEAR(p[0], 0, 1e-4);
    EXPECT_NEAR(p[1], 0, 1e-4);
    EXPECT_NEAR(p[2], 200, 1e-4);
    p = matrix_transform_vertex(v, 510, 320, 100);
    EXPECT_NEAR(p[0], 10, 1e-4);    // room right stays right
    EXPECT_NEAR(p[1], 20, 1e-4);    // room down stays down
    EXPECT_NEAR(p[2], 300, 1e-4);   // deeper layers are farther off
    EXPECT_FLOAT_EQ(p[3], 1);
}

TEST(draw_matrices, perspective_maps_near_and_far_and_shrinks_with_depth) {
    const double fov = 75, aspect = 16.0 / 9.0;
    const mat4 v = matrix_build_lookat(0, 0, -200, 0, 0, 0, 0, 1, 0);
    const mat4 proj = matrix_build_projection_perspective_fov(fov, aspect, 3, 40000);
    // The edge of the picture at the room plane: half height = 200 * tan(fov / 2).
    const double half_h = 200 * std::tan(fov / 2 * 3.14159265358979323846 / 180);
    // With a field of view of 75 degrees, half_h is about 153.5 px at distance 200. The same
    // offset on a layer 200 deeper is at distance 400, hence 0.5 below.
    auto p = project(v, proj, 0, half_h, 0);
    EXPECT_NEAR(p[0], 0, 1e-5);
    EXPECT_NEAR(p[1], 1, 1e-5);   // +y is down the picture
    p = project(v, proj, half_h * aspect, 0, 0);
    EXPECT_NEAR(p[0], 1, 1e-5);
    // A layer 200 deeper shows the same offset at half the size.
    p = project(v, proj, 0, half_h, 200);
    EXPECT_NEAR(p[1], 0.5, 1e-5);
    // Depth range -1..1 from the near to the far plane.
    EXPECT_NEAR(project(v, proj, 0, 0, 3 - 200)[2], -1, 1e-4);
    EXPECT_NEAR(project(v, proj, 0, 0, 40000 - 200)[2], 1, 1e-4);
    // A tilted eye still looks at the centre.
    const mat4 tilt = matrix_build_lookat(30, -20, -200, 0, 0, 0, 0, 1, 0);
    // The eye has moved sideways but the point it looks at has not, so the origin must still land
    // in the middle of the picture.
    p = project(tilt, proj, 0, 0, 0);
    EXPECT_NEAR(p[0], 0, 1e-5);
    EXPECT_NEAR(p[1], 0, 1e-5);
}

TEST(draw_matrices, ortho_identity_and_multiply_order) {
    const mat4 o = matrix_build_projection_ortho(960, 540, 1, 32000);
    // The projection is centred: 960 by 540 reaches 480 and 270 to either side, so this corner
    // lands on 1 and -1, and z = 1, the near plane, on -1.
    const auto p = matrix_transform_vertex(o, 480, -270, 1);
    EXPECT_FLOAT_EQ(p[0], 1);
    EXPECT_FLOAT_EQ(p[1], -1);
    EXPECT_NEAR(p[2], -1, 1e-6);
    EXPECT_EQ(matrix_multiply(o, matrix_identity()), o);
    // a first, then b: translate then scale differs from scale then translate.
    mat4 t = matrix_identity();
    // Element 12 is the x translation and element 0 the x scale. For x = 1, translating first
    // gives (1 + 10) x 2 = 22, and scaling first gives 1 x 2 + 10 = 12.
    t[12] = 10;
    mat4 s = matrix_identity();
    s[0] = 2;
    EXPECT_FLOAT_EQ(matrix_transform_vertex(matrix_multiply(t, s), 1, 0, 0)[0], 22);
    EXPECT_FLOAT_EQ(matrix_transform_vertex(matrix_multiply(s, t), 1, 0, 0)[0], 12);
    // Degenerate input gives the identity, never NaN.
    EXPECT_EQ(matrix_build_lookat(1, 1, 1, 1, 1, 1, 0, 1, 0), matrix_identity());
    // An aspect of 0 would mean dividing by zero, just as an eye placed on its own target has no
    // direction to look in.
    EXPECT_EQ(matrix_build_projection_perspective_fov(60, 0, 1, 10), matrix_identity());
}

TEST_F(draw_model, view_changes_are_recorded) {
    // A plain rectangular view is recorded with a = 0 and one given by matrices with a = 1. Going
    // back to orthographic records a command too, so a change in either direction appears in the
    // list.
    view_set(10, 20, 576, 324);
    EXPECT_EQ(last().what, kind::set_view);
    EXPECT_EQ(last().a, 0);
    EXPECT_DOUBLE_EQ(last().x2, 576);
    const mat4 lv = matrix_build_lookat(0, 0, -200, 0, 0, 0, 0, 1, 0);
    camera_set_view_mat(lv);
    camera_set_proj_mat(matrix_build_projection_perspective_fov(75, 16.0 / 9, 3, 40000));
    EXPECT_EQ(last().a, 1);
    EXPECT_EQ(last().view, lv);
    EXPECT_TRUE(view().perspective);
    camera_set_orthographic();
    EXPECT_FALSE(view().perspective);
    EXPECT_EQ(last().a, 0);
}

}  // namespace
