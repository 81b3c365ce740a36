// A boss's blow through the desktop renderer with the build's own pictures: the blade that
// stands out beyond the figure's frame is drawn there, on the side the figure faces, while the
// frame's box stays where the game collides with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"

namespace {

using namespace engine;

const std::string data_dir = std::string(REDCAPE_SOURCE_DIR) + "/data";
const std::filesystem::path generated = REDCAPE_GENERATED_DIR;

class render_blow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window() = window_state{};
        window().window_w = window().app_w = window().gui_w = 320;
        window().window_h = window().app_h = window().gui_h = 180;
        window().fullscreen = false;
        std::string error;
        if (!sprites().load_file(data_dir + "/sprites.json", error)) {
            why_ = error;
            return;
        }
        if (!std::filesystem::exists(generated / "art" / "spr_gurmathen_swing.png")) {
            why_ = "no generated pictures at " + generated.string() + " (build redcape_generated_art)";
            return;
        }
        sdl_options o;
        o.windowed = true;
        o.offscreen = true;
        o.data_dir = data_dir;
        platform_ = make_sdl_platform(o, error).release();
        if (!platform_) why_ = "the offscreen video driver gives no OpenGL 3.3 context here: " + error;
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << why_;
        set_generated_dir(generated);
    }
    void TearDown() override { set_generated_dir({}); }

    // The figure's frame drawn alone at (x, y), facing `facing`; which pixels it lit.
    std::vector<bool> draw_alone(int sprite, int frame, double x, double y, double facing) {
        draw_reset();
        draw_begin_frame();
        view_set(0, 0, 320, 180);
        draw_clear(make_colour_rgb(0, 0, 0));
        draw_sprite_ext(sprite, frame, x, y, facing, 1, 0, colours::white, 1);
        draw_command c;
        c.what = draw_command::kind::present_application_surface;
        c.target = screen_target;
        frame_draws().commands.push_back(c);
        platform_->present(frame_draws(), window());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(sdl_read_last_frame(*platform_, px, w, h));
        std::vector<bool> lit(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < lit.size(); ++i) lit[i] = px[4 * i] + px[4 * i + 1] + px[4 * i + 2] > 60;
        width_ = w;
        return lit;
    }
    int lit_in(const std::vector<bool>& lit, int x1, int x2) const {
        int n = 0;
        for (std::size_t i = 0; i < lit.size(); ++i) {
            const int x = static_cast<int>(i) % width_;
            n += lit[i] && x >= x1 && x < x2;
        }
        return n;
    }

    static platform* platform_;
    static std::string why_;
    int width_ = 1;
};

platform* render_blow::platform_ = nullptr;
std::string render_blow::why_;

TEST_F(render_blow, the_blade_of_a_blow_shows_beyond_the_frame_on_the_side_the_figure_faces) {
    const int swing = sprites().find("spr_gurmathen_swing");
    const sprite_info* s = sprites().get(swing);
    ASSERT_NE(s, nullptr);
    const double x = 160, y = 100;
    const int left = static_cast<int>(x - s->origin_x), right = left + s->width;
    // Over the blow's frames, the most drawn past the frame's front edge, facing right and left.
    int ahead = 0, behind = 0, mirrored_ahead = 0, inside = 0;
    for (int f = 0; f < s->frames; ++f) {
        const std::vector<bool> r = draw_alone(swing, f, x, y, 1);
        ahead = std::max(ahead, lit_in(r, right, 320));
        behind = std::max(behind, lit_in(r, 0, left));
        inside = std::max(inside, lit_in(r, left, right));
        const std::vector<bool> l = draw_alone(swing, f, x, y, -1);
        mirrored_ahead = std::max(mirrored_ahead, lit_in(l, 0, static_cast<int>(x - (s->width - s->origin_x))));
    }
    EXPECT_GT(inside, 400) << "the body within its frame";
    // Standing at the blow's start, his feet are on the box's bottom row: the floor's top.
    const std::vector<bool> first = draw_alone(swing, 0, x, y, 1);
    int lowest = -1;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i]) lowest = std::max(lowest, static_cast<int>(i) / width_);
    EXPECT_NEAR(lowest, y - s->origin_y + s->bbox_bottom - 1, 1);
    EXPECT_GT(ahead, 25) << "the greatsword past the frame's front edge";
    EXPECT_GT(mirrored_ahead, 25) << "facing left, the greatsword past the frame's other edge";
    EXPECT_LT(behind, ahead) << "the blow carries forward";
}

}  // namespace
