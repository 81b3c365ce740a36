// The desktop renderer on SDL's offscreen driver (EGL with Mesa's software renderer): small known
// scenes, checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/particles.hpp"
#include "engine/room_data.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/placeholder.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"

namespace {

using namespace engine;

// SetUp registers these two again before each test. Tests that need further sprites take 9102 to
// 9104, so a new one should keep clear of those numbers too.
constexpr int spr_box = 9100, spr_strip = 9101;

struct rgb {
    int r, g, b;
};

// One platform serves the whole suite, while the draw state, particles and sprites are set up
// afresh for each test. A test records its world drawing, calls to_overlay, records what lies on
// top, and calls show, which presents the frame and reads it back. Only then do at and bright_in
// have pixels to look at. A test with several frames starts each further one with
// draw_begin_frame.
class render : public ::testing::Test {
protected:
    // A missing video driver is no failure here: the reason goes into why_ and SetUp skips the
    // tests with it. The window is given its size before the platform is made.
    static void SetUpTestSuite() {
        window() = window_state{};
        set_size(320, 180);
        std::string error;
        if (!load_fonts(std::string(REDCAPE_SOURCE_DIR) + "/data/fonts.json", error)) why_ = error;
        sdl_options o;
        o.windowed = true;
        o.offscreen = true;
        o.data_dir = std::string(REDCAPE_SOURCE_DIR) + "/data";
        // release hands ownership to the raw static pointer, which TearDownTestSuite deletes.
        platform_ = make_sdl_platform(o, error).release();
        if (!platform_) why_ = "the offscreen video driver gives no OpenGL 3.3 context here: " + error;
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    // Only the window takes the given size. The application surface and the overlay stay at 320 by
    // 180, so another window size shows how the picture is fitted into it.
    static void set_size(int w, int h) {
        window().window_w = w;
        window().window_h = h;
        window().app_w = window().gui_w = 320;
        window().app_h = window().gui_h = 180;
        window().fullscreen = false;
    }

    // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below it or
    // in the tests meets a null platform. The frame is begun and the view set last, which lets a
    // test draw at once.
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << why_;
        set_size(320, 180);
        window().auto_present = true;
        draw_reset();
        particles_reset();
        draw_set_colour(colours::white);
        draw_set_alpha(1);
        draw_set_halign(halign::left);
        draw_set_valign(valign::top);
        draw_set_font(font_find("basic"));
        sprite_info box;
        box.name = "spr_test_box";
        box.number = spr_box;
        // The box has several frames but no image, so it is drawn as a placeholder. The strip
        // below has a picture: frame 0 is red and frame 1 green.
        box.frames = 8;
        box.width = 40;
        box.height = 30;
        sprites().add(box);
        sprite_info strip;
        strip.name = "spr_test_strip";
        strip.number = spr_strip;
        strip.frames = 2;
        strip.width = 8;
        strip.height = 8;
        strip.image = std::string(REDCAPE_SOURCE_DIR) + "/tests/sdl/fixtures/strip_red_green.png";
        sprites().add(strip);
        draw_begin_frame();
        view_set(0, 0, 320, 180);
    }

    // The world is done: the picture goes to the screen and the overlay begins.
    static void to_overlay() {
        // The command goes into the same list as the drawing, so its place in the order matters:
        // what is recorded before it belongs to the world, what follows goes straight to the
        // screen in overlay coordinates.
        draw_command c;
        c.what = draw_command::kind::present_application_surface;
        c.target = screen_target;
        frame_draws().commands.push_back(c);
        draw_set_default_target(screen_target);
    }

    void show() {
        // Recorded commands are carried out only here. w_ and h_ receive the size of the window's
        // picture, such as 400 by 180 in the wide window, and at uses w_ as its row length.
        platform_->present(frame_draws(), window());
        ASSERT_TRUE(sdl_read_last_frame(*platform_, pixels_, w_, h_));
    }

    rgb at(int x, int y) const {
        // Four bytes a pixel, rows from the top, the fourth byte ignored. In a picture 320 wide,
        // pixel (5, 5) starts at (5 * 320 + 5) * 4 = 6420.
        const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // A tolerance of 0 is for plain colours that must arrive unchanged; 1 to 3 leaves room for
    // rounding in shaders and blending.
    static void expect_near(rgb got, rgb want, int tol, const char* what) {
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }

    // Counts the nearly white pixels in a box whose right and bottom edges are excluded. If there
    // are none, mean_x is left untouched, so the caller has to give it a starting value.
    int bright_in(int x1, int y1, int x2, int y2, double* mean_x = nullptr) const {
        int n = 0;
        double sx = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (at(x, y).r > 160 && at(x, y).g > 160 && at(x, y).b > 160) {
                    ++n;
                    sx += x;
                }
        if (mean_x && n) *mean_x = sx / n;
        return n;
    }

    static platform* platform_;
    static std::string why_;
    std::vector<std::uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

platform* render::platform_ = nullptr;
std::string render::why_;

TEST_F(render, a_known_scene_of_sprites_text_and_a_surface_through_a_shader) {
    const colour bg = make_colour_rgb(10, 20, 30);
    draw_clear(bg);
    // A sprite without art: its placeholder box, tinted by its name, with nothing written on it.
    draw_sprite(spr_box, 3, 20, 20);
    // A strip: frame 1 (green) at four times its size, frame 0 (red) at twice.
    draw_sprite_ext(spr_strip, 1, 80, 20, 4, 4, 0, colours::white, 1);
    draw_sprite_ext(spr_strip, 0, 130, 20, 2, 2, 0, colours::white, 1);
    // Text, left-aligned and centred.
    draw_text(20, 100, "HH");
    draw_set_halign(halign::center);
    draw_text(160, 100, "HHHH");
    draw_set_halign(halign::left);
    // A surface through a shader with a float, an int and a second picture on a sampler.
    const int picture = surface_create(16, 16), other = surface_create(16, 16);
    // The target must be reset after each surface is filled, or the next drawing would land in
    // that surface instead of the world.
    ASSERT_TRUE(surface_set_target(picture));
    draw_clear(make_colour_rgb(200, 100, 50));
    surface_reset_target();
    ASSERT_TRUE(surface_set_target(other));
    draw_clear(make_colour_rgb(0, 0, 255));
    surface_reset_target();
    shader_set(shader_find("sh_test_invert"));
    // The two stretched draws differ only in this uniform, 0 and then 1. Since drawing is carried
    // out later, in show, each draw must keep the values that were set when it was recorded;
    // otherwise both would come out alike.
    shader_set_uniform_f("overlay_amount", 0);
    shader_set_uniform_i("boost", 10);
    texture_set_stage("overlay", other);
    draw_surface_stretched(picture, 200, 20, 32, 32);
    shader_set_uniform_f("overlay_amount", 1);
    draw_surface_stretched(picture, 240, 20, 32, 32);
    shader_reset();
    draw_surface(picture, 280, 20);   // and plainly
    to_overlay();
    draw_set_colour(colours::red);
    draw_rectangle(300, 160, 309, 169, false);
    show();
    ASSERT_EQ(w_, 320);
    ASSERT_EQ(h_, 180);

    expect_near(at(5, 5), {10, 20, 30}, 1, "background");
    const colour tint = sdl::placeholder_tint("spr_test_box");
    // The placeholder's fill covers its background by 85 percent: a tint of 200 over 10 gives 170
    // + 1.5, rounded to 172. A colour keeps red in its lowest byte, then green, then blue, hence
    // the shifts below.
    auto mix = [](int f, int b) { return static_cast<int>(std::lround(f * 0.85 + b * 0.15)); };
    expect_near(at(50, 40), {mix(tint & 255, 10), mix((tint >> 8) & 255, 20), mix((tint >> 16) & 255, 30)}, 3,
                "placeholder fill");
    for (const auto& [x, y] : {std::pair{25, 23}, std::pair{28, 30}, std::pair{31, 36}})
        expect_near(at(x, y), at(50, 40), 0, "no frame number on the box");
    // Eight pixels at four times their size cover x 80 to 111 and y 20 to 51, so (111, 51) is the
    // last pixel inside and x 113 is already background.
    expect_near(at(96, 36), {0, 255, 0}, 0, "strip frame 1");
    expect_near(at(111, 51), {0, 255, 0}, 0, "strip frame 1, last pixel");
    expect_near(at(113, 36), {10, 20, 30}, 0, "right of the strip");
    expect_near(at(137, 27), {255, 0, 0}, 0, "strip frame 0");

    EXPECT_GT(bright_in(18, 98, 60, 125), 20) << "left-aligned text drawn";
    // Nothing bright may lie left of the text's anchor at x 20.
    EXPECT_EQ(bright_in(0, 60, 15, 140), 0);
    double mean_x = 0;
    EXPECT_GT(bright_in(100, 98, 220, 125, &mean_x), 40);
    EXPECT_NEAR(mean_x, 160, 3) << "centred text sits on its anchor";

    // Inverting (200, 100, 50) gives (55, 155, 205), and boost adds 10 to each. With the overlay
    // at full amount its blue (0, 0, 255) gets the same 10, and the blue channel stops at 255.
    expect_near(at(216, 36), {55 + 10, 155 + 10, 205 + 10}, 2, "inverted through the shader");
    expect_near(at(256, 36), {10, 10, 255}, 2, "the sampler's picture");
    expect_near(at(288, 28), {200, 100, 50}, 1, "the surface without a shader");
    expect_near(at(305, 165), {255, 0, 0}, 0, "overlay");
}

// An 8 by 8 red and blue checker from the fixtures, whose every pixel shows where it is drawn.
sprite_id add_checker_sprite() {
    sprite_info checker;
    checker.name = "spr_test_checker";
    checker.number = 9104;
    checker.width = checker.height = 8;
    checker.image = std::string(REDCAPE_SOURCE_DIR) + "/tests/sdl/fixtures/checker_red_blue.png";
    sprites().add(checker);
    return checker.number;
}

// The figures are magnified by the view (about 1.7 to 1.9 times in play) and must stay crisp:
// sampled nearest, each of the picture's pixels a block of its own colour with no blend into
// the next, also after the bloom's blur has switched smoothing on and off again.
TEST_F(render, a_magnified_sprite_is_sampled_nearest_with_no_smoothed_edge) {
    const sprite_id checker = add_checker_sprite();
    draw_clear(make_colour_rgb(10, 20, 30));
    gpu_set_texfilter(true);
    gpu_set_texfilter(false);
    // The broken position and scale are chosen so that picture pixels do not line up with screen
    // pixels: 8 * 1.9 = 15.2 px, from x 20.3 to 35.5. Smoothed sampling would show as mixed
    // colours along those edges.
    draw_sprite_ext(checker, 0, 20.3, 20.6, 1.9, 1.9, 0, colours::white, 1);
    to_overlay();
    show();
    int red = 0, blue = 0, between = 0;
    for (int y = 20; y < 36; ++y)
        for (int x = 20; x < 36; ++x) {
            // Each pixel is pure red, pure blue, untouched background or a blend. The sprite
            // covers about 15 by 15 pixels, some 225 shared by two colours, so 80 of each is a
            // loose lower bound.
            const rgb c = at(x, y);
            if (c.r == 255 && c.g == 0 && c.b == 0) ++red;
            else if (c.r == 0 && c.g == 0 && c.b == 255) ++blue;
            else if (!(c.r == 10 && c.g == 20 && c.b == 30)) ++between;
        }
    EXPECT_GT(red, 80) << "the picture is drawn";
    EXPECT_GT(blue, 80) << "the picture is drawn";
    EXPECT_EQ(between, 0) << "no pixel blends one of the picture's pixels into the next";
}

// The bloom with its rest values (threshold 0.4, range 0.2, 7 taps, sigma 0.2, intensity 0.6,
// darken 0.8, saturation 1.4) over a pale figure on a dark ground: his light grey robe and the
// white stripe on it stay two tones, not one clipped glow, and the glow beside him stays faint,
// so his shape reads.
TEST_F(render, the_bloom_leaves_a_pale_figure_its_shape) {
    // The blur needs two surfaces because a pass cannot read the surface it is writing. The
    // brightness pass fills ping, the horizontal blur goes from ping to pong, and the vertical one
    // returns to ping, which the blend then samples.
    const int picture = surface_create(64, 64), ping = surface_create(64, 64), pong = surface_create(64, 64);
    ASSERT_TRUE(surface_set_target(picture));
    draw_clear(make_colour_rgb(20, 20, 30));
    draw_rectangle_colour(20, 16, 39, 45, make_colour_rgb(200, 200, 200), make_colour_rgb(200, 200, 200), false);
    draw_rectangle_colour(28, 16, 31, 45, colours::white, colours::white, false);
    surface_reset_target();
    // Draws one surface into another with whatever shader and uniforms are set at the time. The
    // clear to alpha 0 matters for the last pass, where ping still holds the brightness picture.
    auto pass = [](int from, int to) {
        surface_set_target(to);
        draw_clear_alpha(colours::black, 0);
        draw_surface(from, 0, 0);
        surface_reset_target();
    };
    shader_set(shader_find("bloom_lum"));
    shader_set_uniform_f("bloom_threshold", 0.4f);
    shader_set_uniform_f("bloom_range", 0.2f);
    pass(picture, ping);
    gpu_set_texfilter(true);
    shader_set(shader_find("bloom_blur"));
    shader_set_uniform_i("blur_steps", 7);
    shader_set_uniform_f("sigma", 0.2f);
    shader_set_uniform_f("blur_vector", 1, 0);
    // One step in texture coordinates is 1/64, as the surfaces are 64 px wide and high; it has to
    // follow their size.
    shader_set_uniform_f("texel_size", 1.0f / 64, 1.0f / 64);
    pass(ping, pong);
    shader_set_uniform_f("blur_vector", 0, 1);
    pass(pong, ping);
    // Smoothing is meant for the blur alone and is off again before the figure itself is drawn.
    gpu_set_texfilter(false);
    shader_set(shader_find("bloom_blend"));
    shader_set_uniform_f("bloom_intensity", 0.6f);
    shader_set_uniform_f("bloom_darken", 0.8f);
    shader_set_uniform_f("bloom_saturation", 1.4f);
    texture_set_stage("bloom_texture", ping);
    // The blend shader and its texture stay set across this call, so the final draw combines
    // picture and bloom directly on the screen.
    to_overlay();
    draw_surface(picture, 0, 0);
    shader_reset();
    show();
    // The robe spans x 20 to 39 and the stripe x 28 to 31, so x 23 is robe, 29 is stripe, 15 lies
    // five pixels outside and 4 is ground far from the figure.
    const rgb robe = at(23, 30), stripe = at(29, 30), beside = at(15, 30), ground = at(4, 30);
    EXPECT_LT(robe.g, 245) << "the robe is not clipped to white";
    EXPECT_GE(stripe.g - robe.g, 20) << "the stripe still stands out from the robe";
    EXPECT_LE(beside.g - ground.g, 40) << "the glow five pixels beside him is faint";
}

// The pond's shader: while something wades (factors at their highest) the ripples move the
// picture from one moment to the next; calm (factors 0) the picture stays where it is, only
// its faint sheen lying on it.
TEST_F(render, the_water_ripples_while_stirred_and_lies_still_when_calm) {
    const sprite_id checker = add_checker_sprite();
    // Draws a complete frame of its own and returns a copy of the top left 64 by 64 pixels, which
    // the checker fills at eight times its size. The copy is needed because the next show
    // overwrites pixels_.
    auto water_at = [&](float time, float fw, float fh) {
        draw_begin_frame();
        view_set(0, 0, 320, 180);
        draw_clear(make_colour_rgb(10, 20, 30));
        shader_set(shader_find("waterwave"));
        shader_set_uniform_f("pixelW", 1.0f / 8);
        shader_set_uniform_f("pixelH", 1.0f / 8);
        shader_set_uniform_f("time", time);
        shader_set_uniform_f("factor_W", fw);
        shader_set_uniform_f("factor_H", fh);
        draw_sprite_ext(checker, 0, 0, 0, 8, 8, 0, colours::white, 1);
        shader_reset();
        to_overlay();
        show();
        std::vector<rgb> out;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) out.push_back(at(x, y));
        return out;
    };
    auto differing = [](const std::vector<rgb>& a, const std::vector<rgb>& b) {
        int n = 0;
        // A pixel that turns from red to blue changes by 255 + 255 = 510, so a limit of 120
        // catches moved squares and passes over slight changes in brightness.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].r - b[i].r) + std::abs(a[i].b - b[i].b) > 120) ++n;
        return n;
    };
    // C++ does not fix which of the two calls runs first. That does no harm here: each one sets
    // all its uniforms, and the difference is the same either way round.
    EXPECT_GT(differing(water_at(0, 0.6f, 0.4f), water_at(1.5f, 0.6f, 0.4f)), 200) << "stirred, it ripples";
    EXPECT_EQ(differing(water_at(0, 0, 0), water_at(1.5f, 0, 0)), 0) << "calm, the picture holds still";
}

TEST_F(render, a_sprite_without_a_picture_of_its_own_shows_the_generated_one) {
    // The build's folder holds art/<name>.png for one sprite and nothing for the other.
    const std::filesystem::path generated = std::filesystem::temp_directory_path() / "generated";
    std::filesystem::create_directories(generated / "art");
    // Overwriting is allowed because the folder is in the system's temporary directory and may
    // still hold the file from an earlier run; without it the copy would throw.
    std::filesystem::copy_file(std::string(REDCAPE_SOURCE_DIR) + "/tests/sdl/fixtures/strip_red_green.png",
                               generated / "art" / "spr_test_generated.png", std::filesystem::copy_options::overwrite_existing);
    set_generated_dir(generated);
    sprite_info drawn;
    drawn.name = "spr_test_generated";
    drawn.number = 9102;
    drawn.frames = 2;
    drawn.width = 8;
    drawn.height = 8;
    sprites().add(drawn);
    // A copy of the first sprite with another name and number, so the only thing that sets them
    // apart is whether a picture exists under the name.
    sprite_info missing = drawn;
    missing.name = "spr_test_not_generated";
    missing.number = 9103;
    sprites().add(missing);
    // The platform is shared by the suite and has counted the images of earlier tests, so only the
    // difference from here on means anything.
    const int read_before = sdl_images_decoded(*platform_);
    ::testing::internal::CaptureStderr();
    // Three frames: the strip drawn and sampled frame by frame, the sprite without a picture
    // drawn in each.
    for (int frame = 0; frame < 3; ++frame) {
        draw_begin_frame();
        draw_clear(make_colour_rgb(10, 20, 30));
        draw_sprite_ext(9102, 1, 20, 20, 4, 4, 0, colours::white, 1);
        draw_sprite_ext(9102, 0, 60, 20, 4, 4, 0, colours::white, 1);
        draw_sprite_ext(9103, 0, 100, 20, 4, 4, 0, colours::white, 1);
        shader_set(shader_find("sh_test_invert"));
        // The sampler asks for frames 0, 1 and 0 in turn, so both frames of the strip are used
        // this way and still may not cause a second read.
        texture_set_stage_sprite("overlay", 9102, frame % 2);
        draw_sprite_ext(9102, 0, 140, 20, 1, 1, 0, colours::white, 1);
        shader_reset();
        to_overlay();
        show();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The folder is a global setting; leaving it set would let later tests find pictures there.
    set_generated_dir({});
    EXPECT_EQ(sdl_images_decoded(*platform_) - read_before, 1) << "the strip is read once, not once a frame";
    std::size_t lines = 0;
    for (std::size_t at = said.find("spr_test_not_generated"); at != std::string::npos;
         at = said.find("spr_test_not_generated", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << "the missing picture is named once: " << said;
    EXPECT_NE(said.find("placeholder"), std::string::npos) << said;
    EXPECT_EQ(said.find("spr_test_generated:"), std::string::npos) << said;
    expect_near(at(30, 30), {0, 255, 0}, 0, "generated strip, frame 1");
    expect_near(at(70, 30), {255, 0, 0}, 0, "generated strip, frame 0");
    const rgb box = at(110, 30);
    // The tint comes from the sprite's name, so no exact colour is expected, only one clearly
    // different from the background.
    EXPECT_GT(std::abs(box.r - 10) + std::abs(box.g - 20) + std::abs(box.b - 30), 30) << "the placeholder still shows";
    EXPECT_FALSE(box.r == 255 && box.g == 0 && box.b == 0) << "not the generated strip";
}

TEST_F(render, the_overlay_keeps_its_aspect_in_a_wider_window_and_the_view_moves_the_world) {
    set_size(400, 180);
    draw_begin_frame();
    view_set(100, 0, 320, 180);   // room x 100 is the picture's left edge
    draw_clear(colours::black);
    draw_set_colour(colours::lime);
    draw_rectangle(100, 0, 109, 9, false);
    to_overlay();
    draw_set_colour(colours::red);
    draw_rectangle(0, 170, 9, 179, false);
    show();
    ASSERT_EQ(w_, 400);
    // 320 x 180 fitted into 400 x 180: 40 px bars left and right.
    expect_near(at(20, 90), {0, 0, 0}, 0, "bar");
    // Room x 100 to 109 becomes 0 to 9 in the picture and 40 to 49 in the window, after the left
    // bar. The overlay's square starts at its own x 0 and lands in the same columns.
    expect_near(at(45, 5), {0, 255, 0}, 0, "world through the view");
    expect_near(at(45, 175), {255, 0, 0}, 0, "overlay in its own coordinates");
}

TEST_F(render, the_perspective_view_draws_distant_layers_smaller_and_every_other_depth_in_the_play_plane) {
    draw_clear(colours::black);
    // The eye stands 200 in front of the play plane at the middle of the 320 by 180 picture, so
    // (160, 90) stays fixed and sizes shrink towards it.
    camera_set_view_mat(matrix_build_lookat(160, 90, -200, 160, 90, 0, 0, 1, 0));
    camera_set_proj_mat(matrix_build_projection_perspective_fov(75, 320.0 / 180.0, 3, 40000));
    // 60 room px in the play plane show as about 35 px (the plane is 2 * 200 * tan 37.5 = 307 px
    // high); on a distant layer at depth 200 as half that.
    draw_set_depth(0);
    draw_set_colour(colours::lime);
    draw_rectangle(160, 90, 219, 149, false);
    // The second argument marks the layer as distant, and only then does depth change the size.
    // The later call for depth 100 leaves it out and so returns to the play plane's scale.
    draw_set_depth(200, true);
    draw_set_colour(colours::red);
    draw_rectangle(100, 30, 159, 89, false);
    // Depth 100, not distant: drawn the same size as depth 0, so a floor there meets the feet of
    // what stands on it.
    draw_set_depth(100);
    draw_set_colour(colours::blue);
    draw_rectangle(220, 90, 279, 149, false);
    to_overlay();
    show();
    // The scale is 180 / 307 = 0.586, so the green square ends near x 195 and y 125, and the blue
    // one runs on to about 230. The distant layer's scale is half that: its square begins near x
    // 142 and y 72, which puts (150, 80) inside and (135, 65) outside.
    expect_near(at(190, 120), {0, 255, 0}, 0, "play plane, below right of the centre");
    expect_near(at(200, 120), {0, 0, 255}, 0, "depth 100 starts where depth 0 ends");
    expect_near(at(228, 120), {0, 0, 255}, 0, "depth 100 is as wide");
    expect_near(at(233, 120), {0, 0, 0}, 0, "past depth 100's edge");
    expect_near(at(200, 128), {0, 0, 0}, 0, "depth 100 ends as low as depth 0");
    expect_near(at(150, 80), {255, 0, 0}, 0, "distant layer");
    expect_near(at(135, 65), {0, 0, 0}, 0, "the distant layer is smaller");
    camera_set_orthographic();
}

TEST_F(render, blending_particles_and_batching) {
    draw_clear(colours::black);
    gpu_set_blendmode(blend_mode::additive);
    draw_set_colour(make_colour_rgb(100, 0, 0));
    draw_rectangle(10, 10, 29, 29, false);
    // The squares overlap from 20 to 29 in both directions, where red adds up to 100 + 100 = 200.
    draw_rectangle(20, 20, 39, 39, false);
    gpu_set_blendmode(blend_mode::normal);
    draw_set_colour(colours::white);
    draw_set_alpha(0.5);
    draw_rectangle(50, 10, 59, 19, false);
    draw_set_alpha(1);

    const int sys = part_system_create(0);
    const int t = part_type_create();
    part_type_shape(t, part_shape::square);
    part_type_size(t, 0.25, 0.25, 0, 0);   // 16 px
    part_type_colour1(t, colours::aqua);
    part_particles_create(sys, 100, 100, t, 1);
    draw_particle_system(sys);

    // Many sprites of one texture are one draw.
    for (int i = 0; i < 1000; ++i) draw_sprite(spr_box, i % 8, 200 + i % 50, 120 + i % 30);
    to_overlay();
    show();
    expect_near(at(15, 15), {100, 0, 0}, 1, "one additive layer");
    expect_near(at(25, 25), {200, 0, 0}, 1, "two add up");
    expect_near(at(55, 15), {128, 128, 128}, 2, "half alpha");
    expect_near(at(100, 100), {0, 255, 255}, 0, "particle");
    // The particle is 16 px wide around x 100 and so reaches about 8 px to each side; x 112 is
    // beyond it.
    expect_near(at(112, 100), {0, 0, 0}, 0, "particle edge");
    // The thousand boxes also cycle through eight frames, so a change of frame must not split the
    // batch either.
    EXPECT_LT(sdl_last_draw_calls(*platform_), 12);
}

TEST_F(render, a_shader_that_is_missing_draws_plainly_and_screenshots_are_pngs) {
    draw_clear(colours::black);
    shader_set(shader_find("sh_no_such_shader"));
    draw_set_colour(colours::lime);
    draw_rectangle(0, 0, 19, 19, false);
    shader_reset();
    to_overlay();
    show();
    expect_near(at(10, 10), {0, 255, 0}, 0, "plain");

    const auto path = std::filesystem::temp_directory_path() / "redcape_render_test.png";
    std::string error;
    ASSERT_TRUE(platform_->screenshot(path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one byte outside ASCII followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_FALSE(platform_->screenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

TEST_F(render, surfaces_keep_their_pictures_between_frames_and_resize) {
    const int s = surface_create(8, 8);
    ASSERT_TRUE(surface_set_target(s));
    draw_clear(colours::blue);
    surface_reset_target();
    to_overlay();
    show();
    // Nothing is drawn into the surface in this second frame, so the blue found there must have
    // lasted from the first.
    draw_begin_frame();
    view_set(0, 0, 320, 180);
    draw_surface(s, 0, 0);
    to_overlay();
    show();
    expect_near(at(4, 4), {0, 0, 255}, 0, "kept");
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl_read_surface(*platform_, s, px, w, h));
    EXPECT_EQ(w, 8);
    // A frame is presented after the resize, and another after the free, before the platform is
    // asked about the surface again.
    surface_resize(s, 12, 6);
    draw_begin_frame();
    to_overlay();
    show();
    ASSERT_TRUE(sdl_read_surface(*platform_, s, px, w, h));
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 6);
    surface_free(s);
    draw_begin_frame();
    to_overlay();
    show();
    EXPECT_FALSE(sdl_read_surface(*platform_, s, px, w, h));

    // Two pixels, black and white, stretched ten times: hard edges unless filtering is on.
    const int pair = surface_create(2, 1);
    draw_begin_frame();
    view_set(0, 0, 320, 180);
    ASSERT_TRUE(surface_set_target(pair));
    draw_clear(colours::black);
    draw_set_colour(colours::white);
    draw_rectangle(1, 0, 1, 0, false);
    surface_reset_target();
    draw_surface_stretched(pair, 0, 0, 20, 10);
    gpu_set_texfilter(true);
    draw_surface_stretched(pair, 0, 20, 20, 10);
    gpu_set_texfilter(false);
    draw_surface_stretched(pair, 0, 40, 20, 10);
    to_overlay();
    show();
    expect_near(at(9, 5), {0, 0, 0}, 0, "nearest: black up to the middle");
    expect_near(at(10, 5), {255, 255, 255}, 0, "nearest: white from the middle");
    // The centre of pixel 9 lies at 9.5 / 10 = 0.95 of a source pixel, 0.45 of the way from the
    // black centre to the white one. That gives about 115, well inside the limits of 90 and 165.
    EXPECT_GT(at(9, 25).r, 90) << "linear: blended across the middle";
    EXPECT_LT(at(9, 25).r, 165);
    expect_near(at(9, 45), {0, 0, 0}, 0, "off again");
}

TEST_F(render, tile_layers_come_from_their_tilesets) {
    room_data r;
    r.id = 7771;
    r.name = "render_tile_room";
    r.width = 320;
    r.height = 180;
    r.tile_width = r.tile_height = 8;
    tileset_ref ts;
    ts.first_gid = 1;
    ts.name = "red_green";
    ts.image = std::string(REDCAPE_SOURCE_DIR) + "/tests/sdl/fixtures/strip_red_green.png";
    ts.tile_width = ts.tile_height = 8;
    ts.columns = 2;
    ts.tile_count = 2;
    r.tilesets.push_back(ts);
    layer_data tiles;
    tiles.name = "Tiles_Test";
    tiles.kind = layer_kind::tiles;
    tiles.offset_x = 16;
    // With the layer's offset of 16 and tiles of 8 px, these three cover x 16 to 23, 24 to 31 and
    // 32 to 39. Numbering starts at first_gid, so 1 is the red tile and 2 the green; 9 is beyond
    // the set's two tiles and shows as magenta.
    tiles.tiles = {{0, 0, 2}, {1, 0, 1}, {2, 0, 9}};   // green, red, past the tileset's end
    r.layers.push_back(tiles);
    rooms().add(r);
    runtime rt;
    // The layer is drawn by its id, which the runtime can give only once the room is started.
    rt.start_room(r);
    draw_begin_frame();
    view_set(0, 0, 320, 180);
    draw_clear(colours::black);
    draw_tile_layer(rt.layer_get_id("Tiles_Test"));
    to_overlay();
    show();
    expect_near(at(4, 4), {0, 0, 0}, 0, "left of the layer's offset");
    expect_near(at(20, 4), {0, 255, 0}, 0, "tile 2");
    expect_near(at(28, 4), {255, 0, 0}, 0, "tile 1");
    expect_near(at(36, 4), {255, 0, 255}, 0, "a tile the set does not have");
}

TEST_F(render, the_colour_swap_turns_only_the_matching_colour) {
    draw_clear(make_colour_rgb(0, 0, 0));
    // The third colour, (249, 247, 248), is off by at most one step in each channel, just what a
    // range of 1 still accepts.
    const int blade = surface_create(8, 8), hilt = surface_create(8, 8), near = surface_create(8, 8);
    for (auto [s, c] : {std::pair{blade, make_colour_rgb(248, 248, 248)}, std::pair{hilt, make_colour_rgb(200, 100, 50)},
                        std::pair{near, make_colour_rgb(249, 247, 248)}}) {
        ASSERT_TRUE(surface_set_target(s));
        draw_clear(c);
        surface_reset_target();
    }
    shader_set(shader_find("color_replace"));
    shader_set_uniform_f("range", 1);
    // Shader colours run from 0 to 1, so the 8-bit values are divided by 255.
    shader_set_uniform_f("colorMatch", 248 / 255.0f, 248 / 255.0f, 248 / 255.0f);
    shader_set_uniform_f("colorReplace", 100 / 255.0f, 200 / 255.0f, 255 / 255.0f);
    draw_surface(blade, 20, 20);
    draw_surface(hilt, 40, 20);
    draw_surface(near, 60, 20);
    shader_reset();
    draw_surface(blade, 80, 20);
    to_overlay();
    show();
    expect_near(at(24, 24), {100, 200, 255}, 1, "the matching colour is swapped");
    expect_near(at(44, 24), {200, 100, 50}, 1, "another colour is kept");
    expect_near(at(64, 24), {100, 200, 255}, 1, "a colour one step off is within the range");
    expect_near(at(84, 24), {248, 248, 248}, 1, "without the shader nothing is swapped");
}

// A shader is named in the game's code by its file name: a name with no program there draws
// the object plainly and warns, as the pond once did.
TEST_F(render, every_shader_the_game_names_is_in_the_data_folder_and_builds) {
    // Matches a quoted name after shader_find( or after an assignment to something ending in
    // _shader_name, and captures the name alone. A name put together at run time is not found this
    // way. The raw string has its own delimiter because the pattern itself contains a bracket
    // followed by a quote.
    const std::regex named(R"re((?:shader_find\(|_shader_name\s*=\s*)"([A-Za-z0-9_]+)")re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(REDCAPE_SOURCE_DIR) + "/src/game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m) names.insert((*m)[1]);
    }
    // If the pattern or the folder stopped matching, the loop below would have nothing to check
    // and would pass, so two known names have to turn up first.
    EXPECT_TRUE(names.count("waterwave") && names.count("bloom_blend")) << "the scan finds the names";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(sdl_shader_ready(*platform_, shader_find(name), error)) << error;
    }
}

TEST_F(render, every_shader_in_the_data_folder_builds) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(REDCAPE_SOURCE_DIR) + "/data/shaders")) {
        if (entry.path().extension() != ".fsh") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(sdl_shader_ready(*platform_, shader_find(name), error)) << error;
        ++seen;
    }
    // Guards against an empty folder, with which the loop would pass without building a shader.
    EXPECT_GE(seen, 2);
    std::string error;
    // A name without a file must be reported as not ready, with the file name in the error; this
    // also shows that the checks above are able to fail.
    EXPECT_FALSE(sdl_shader_ready(*platform_, shader_find("sh_not_there"), error));
    EXPECT_NE(error.find("sh_not_there.fsh"), std::string::npos) << error;
}

}  // namespace
