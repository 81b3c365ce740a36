// A boss's blow through the desktop renderer with the build's own pictures: the blade that
// stands out beyond the figure's frame is drawn there, on the side the figure faces, while the
// frame's box stays where the game collides with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/boot.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "support/offscreen_platform.hpp"

namespace {

using namespace engine;

// Measures how far a boss's swing is drawn past his sprite frame, first from the sprite alone and
// then in a running fight. The first test draws single frames through draw_alone and counts lit
// columns on either side of the frame. The second boots the room, steps until the blow is at its
// reach, and presents the recorded commands with and without his depth so that the difference is
// what was drawn there. Both share one offscreen renderer and width_, which holds the width of the
// latest picture read and must be set before pixel indices are turned into columns.
const std::string data_dir = std::string(REDCAPE_SOURCE_DIR) + "/data";
const std::filesystem::path generated = REDCAPE_GENERATED_DIR;

class render_blow : public ::testing::Test {
protected:
    // Loads only the sprite table, which is enough for the first test; the fight loads sounds and
    // rooms itself. A failure leaves platform_ null and its reason in why_, so SetUp skips.
    static void SetUpTestSuite() {
        window() = window_state{};
        // The same size as the view in draw_alone, so a room x there can be compared directly with
        // a pixel column.
        window().window_w = window().app_w = window().gui_w = 320;
        window().window_h = window().app_h = window().gui_h = 180;
        window().fullscreen = false;
        std::string error;
        if (!sprites().load_file(data_dir + "/sprites.json", error)) {
            why_ = error;
            return;
        }
        if (!test_support::generated_art_present(generated, "spr_gurmathen_swing.png", why_)) return;
        platform_ = test_support::make_offscreen_platform(data_dir, why_);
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
        // Clears what an earlier call recorded, so that only this sprite is in the frame.
        draw_reset();
        draw_begin_frame();
        view_set(0, 0, 320, 180);
        draw_clear(make_colour_rgb(0, 0, 0));
        draw_sprite_ext(sprite, frame, x, y, facing, 1, 0, colours::white, 1);
        // No runtime completes the frame here, so the present command is appended by hand, after
        // the sprite, before the last frame is read back.
        draw_command c;
        c.what = draw_command::kind::present_application_surface;
        c.target = screen_target;
        frame_draws().commands.push_back(c);
        platform_->present(frame_draws(), window());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(sdl_read_last_frame(*platform_, px, w, h));
        std::vector<bool> lit(static_cast<std::size_t>(w) * h);
        // A pixel is lit when its three channels add up to more than 60: (20, 20, 20) is not, (30,
        // 20, 20) is.
        for (std::size_t i = 0; i < lit.size(); ++i) lit[i] = px[4 * i] + px[4 * i + 1] + px[4 * i + 2] > 60;
        width_ = w;
        return lit;
    }
    // Counts columns from x1 up to but not including x2, so neighbouring ranges share no column.
    // The column is the index modulo width_: at width 320, index 650 is column 10.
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
    // Starts at 1 so that the modulo is valid even before a picture has been read.
    int width_ = 1;
};

platform* render_blow::platform_ = nullptr;
std::string render_blow::why_;

TEST_F(render_blow, the_blade_of_a_blow_shows_beyond_the_frame_on_the_side_the_figure_faces) {
    const int swing = sprites().find("spr_gurmathen_swing");
    const sprite_info* s = sprites().get(swing);
    ASSERT_NE(s, nullptr);
    const double x = 160, y = 100;
    // The frame's edges follow from its origin: an origin_x of 40 and a width of 96 would put left
    // at 120 and right at 216.
    const int left = static_cast<int>(x - s->origin_x), right = left + s->width;
    // Over the blow's frames, the most drawn past the frame's front edge, facing right and left.
    int ahead = 0, behind = 0, mirrored_ahead = 0, inside = 0;
    // Each figure is the best over all frames, since the blade need only reach out in some of
    // them; the maxima may come from different frames.
    for (int f = 0; f < s->frames; ++f) {
        const std::vector<bool> r = draw_alone(swing, f, x, y, 1);
        ahead = std::max(ahead, lit_in(r, right, 320));
        behind = std::max(behind, lit_in(r, 0, left));
        inside = std::max(inside, lit_in(r, left, right));
        const std::vector<bool> l = draw_alone(swing, f, x, y, -1);
        // A scale of -1 flips the sprite about its origin, so the front edge lies width - origin_x
        // to the left. With the same sample numbers that is 160 - 56 = 104, and columns 0 to 103
        // are counted.
        mirrored_ahead = std::max(mirrored_ahead, lit_in(l, 0, static_cast<int>(x - (s->width - s->origin_x))));
    }
    EXPECT_GT(inside, 400) << "the body within its frame";
    // Standing at the blow's start, his feet are on the box's bottom row: the floor's top.
    const std::vector<bool> first = draw_alone(swing, 0, x, y, 1);
    int lowest = -1;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i]) lowest = std::max(lowest, static_cast<int>(i) / width_);
    // y - origin_y is the frame's top row, and bbox_bottom is taken as one past the box's last
    // row. An origin_y of 60 and a bbox_bottom of 80 would give row 119, with one row's leeway. If
    // nothing was lit, lowest is still -1.
    EXPECT_NEAR(lowest, y - s->origin_y + s->bbox_bottom - 1, 1);
    EXPECT_GT(ahead, 25) << "the greatsword past the frame's front edge";
    EXPECT_GT(mirrored_ahead, 25) << "facing left, the greatsword past the frame's other edge";
    EXPECT_LT(behind, ahead) << "the blow carries forward";
}

// The same in the real fight: Gurmathen in his hall, swinging at the hero, drawn by the game.
TEST_F(render_blow, in_his_hall_gurmathen_s_blade_is_seen_where_his_blow_lands) {
    std::string error;
    ASSERT_TRUE(sounds().load_file(data_dir + "/sounds.json", error) && rooms().load_folder(data_dir + "/rooms", error)) << error;
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "redcape-tests" / "render_blow";
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    set_save_dir(save);
    headless_platform quiet;
    runtime r;
    r.set_platform(&quiet);
    game::boot_options bo;
    bo.room = "hollows_6";
    bo.data_dir = data_dir;
    bo.windowed = true;
    ASSERT_TRUE(game::boot(r, bo, error)) << error;
    // Seeded after boot, so the frames that follow start from a known random state.
    random_set_seed(37);
    for (int f = 0; f < 60; ++f) r.frame();
    const int swing = sprites().find("spr_gurmathen_swing");
    const sprite_info* s = sprites().get(swing);
    ASSERT_NE(s, nullptr);
    // The fight on at once: the hero before him, the boss roused.
    game::enemy_record* boss = nullptr;
    for_each<game::enemy_record>([&](game::enemy_record& e) {
        // The index and the lookup are checked before the name is read. If several instances
        // match, the last one visited is kept.
        if (e.sprite_index >= 0 && sprites().get(e.sprite_index) && sprites().get(e.sprite_index)->name.starts_with("spr_gurmathen_")) boss = &e;
    });
    ASSERT_NE(boss, nullptr) << "Gurmathen stands in his hall";
    game::player_record* hero = instance_find<game::player_record>();
    ASSERT_NE(hero, nullptr);
    hero->x = boss->x - 70;
    // Declared outside the loop so that reaching 3000 can be told from a break.
    int f = 0;
    for (; f < 3000; ++f) {
        // Set again before every frame, so the game's own logic cannot leave him calm for long.
        boss->aggressive = boss->aware = true;
        r.frame();
        // A range rather than an equality, as image_index need not land on a whole number.
        // Breaking straight after the frame leaves its commands in frame_draws().
        if (boss->sprite_index == swing && boss->image_index >= 6 && boss->image_index < 8) break;   // the blade down ahead
    }
    ASSERT_LT(f, 3000) << "Gurmathen swings at the hero; he plays " << sprites().get(boss->sprite_index)->name << " in state "
                       << boss->my_state << ", x " << boss->x << ", the hero at " << hero->x;
    const double facing = boss->image_xscale < 0 ? -1 : 1;
    // What the game drew at his depth, against the same frame without it.
    const draw_list frame = frame_draws();
    // Without him, every command of the listed kinds is dropped; with him, those at his depth on
    // the application surface stay. All other commands go into both pictures, so the camera is the
    // same and they cancel out in the comparison.
    auto picture = [&](bool with_him) {
        draw_list only;
        for (const draw_command& c : frame.commands) {
            const bool drawing = c.what == draw_command::kind::sprite || c.what == draw_command::kind::rectangle ||
                                 c.what == draw_command::kind::tiles || c.what == draw_command::kind::particles ||
                                 c.what == draw_command::kind::text || c.what == draw_command::kind::surface;
            if (drawing && (c.target != application_surface || !with_him || c.depth != boss->depth)) continue;
            only.commands.push_back(c);
        }
        platform_->present(only, window());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(sdl_read_surface(*platform_, application_surface, px, w, h));
        width_ = w;
        return px;
    };
    const std::vector<std::uint8_t> empty = picture(false), drawn = picture(true);
    ASSERT_EQ(empty.size(), drawn.size());
    // Where the frame's front edge (the side he faces) falls across the picture.
    double edge = -2;
    // Searches from the end, so the last set_view with a nonzero a is tried first.
    for (auto it = frame.commands.rbegin(); it != frame.commands.rend() && edge < -1; ++it)
        if (it->what == draw_command::kind::set_view && it->a != 0) {
            const double front = facing < 0 ? boss->x - (s->width - s->origin_x) : boss->x + (s->width - s->origin_x);
            const std::array<float, 4> v = matrix_transform_vertex(matrix_multiply(it->view, it->projection), front, boss->y, 0);
            // Dividing by the fourth component applies the perspective and gives -1 at the left
            // edge of the picture, 1 at the right.
            edge = v[0] / v[3];
        }
    ASSERT_GT(edge, -1) << "his frame's front edge is in view";
    // Maps -1 to 1 onto the picture's width: at width 320, an edge of 0.5 becomes column 240.
    const int column = static_cast<int>((edge + 1) / 2 * width_);
    // Steel-grey pixels of his, ahead of that edge: the blade.
    int blade = 0;
    for (std::size_t i = 0; 4 * i + 3 < drawn.size(); ++i) {
        const int x = static_cast<int>(i) % width_;
        const std::uint8_t* d = &drawn[4 * i];
        const std::uint8_t* e = &empty[4 * i];
        // The bytes widen to int before subtraction, so a darker pixel gives a negative difference
        // and abs works as meant.
        const int change = std::abs(d[0] - e[0]) + std::abs(d[1] - e[1]) + std::abs(d[2] - e[2]);
        const int lo = std::min({d[0], d[1], d[2]}), hi = std::max({d[0], d[1], d[2]});
        // Leaves a column's margin beside the edge, so rounding cannot count the frame's own
        // pixels.
        const bool ahead = facing < 0 ? x < column - 1 : x > column + 1;
        // Bright and nearly grey: (180, 190, 200) over black changes by 570, has a low of 180 and
        // a spread of 20, so it counts; (220, 120, 60) fails on its low of 60.
        blade += ahead && change > 60 && lo > 140 && hi - lo < 60;   // not the swish's faint trail
    }
    EXPECT_GT(blade, 30) << "his greatsword past his frame's front edge at column " << column;
    // This test filled the global room list, so it empties it again for whatever runs next.
    rooms().clear();
}

}  // namespace
