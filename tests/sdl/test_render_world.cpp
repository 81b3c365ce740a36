// The game's own rooms through the desktop renderer on the offscreen driver: under the camera's
// perspective what collides is drawn where it collides, so the hero's feet meet the floor he
// stands on in the middle of the view and at its edges alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/boot.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"
#include "support/offscreen_platform.hpp"

namespace {

using namespace engine;

const std::string data_dir = std::string(REDCAPE_SOURCE_DIR) + "/data";

class render_world : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window() = window_state{};
        window().fullscreen = false;
        if (!test_support::load_game_data(data_dir, why_)) return;
        platform_ = test_support::make_offscreen_platform(data_dir, why_);
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
        rooms().clear();
    }
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << why_;
    }

    // The recorded frame drawn again with only what drew at `depth` on the room's picture (every
    // state change kept), read back from the application surface.
    static std::vector<std::uint8_t> picture_of(const draw_list& frame, int depth, int& w, int& h) {
        draw_list only;
        for (const draw_command& c : frame.commands) {
            switch (c.what) {
                case draw_command::kind::sprite: case draw_command::kind::rectangle: case draw_command::kind::line:
                case draw_command::kind::circle: case draw_command::kind::triangle: case draw_command::kind::text:
                case draw_command::kind::surface: case draw_command::kind::tiles: case draw_command::kind::particles:
                    if (c.target != application_surface || c.depth != depth) continue;
                    break;
                default: break;
            }
            only.commands.push_back(c);
        }
        platform_->present(only, window());
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(sdl_read_surface(*platform_, application_surface, px, w, h));
        return px;
    }

    // Which pixels of `drawn` differ from `empty`.
    static std::vector<bool> mask(const std::vector<std::uint8_t>& drawn, const std::vector<std::uint8_t>& empty) {
        std::vector<bool> m(drawn.size() / 4);
        for (std::size_t i = 0; i < m.size() && 4 * i + 3 < empty.size(); ++i) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(int(drawn[4 * i + k]) - int(empty[4 * i + k]));
            m[i] = d > 24;
        }
        return m;
    }

    static platform* platform_;
    static std::string why_;
};

platform* render_world::platform_ = nullptr;
std::string render_world::why_;

// The eye moved `dx` room px sideways: the picture as the camera would show it from there.
void shift_views(draw_list& frame, double dx) {
    mat4 move = matrix_identity();
    move[12] = static_cast<float>(-dx);
    for (draw_command& c : frame.commands)
        if (c.what == draw_command::kind::set_view && c.a != 0) c.view = matrix_multiply(move, c.view);
}

// Where a room point falls across the picture, -1 (left edge) to 1 (right edge).
double across(const draw_list& frame, double x, double y) {
    for (auto it = frame.commands.rbegin(); it != frame.commands.rend(); ++it)
        if (it->what == draw_command::kind::set_view && it->a != 0) {
            const std::array<float, 4> v = matrix_transform_vertex(matrix_multiply(it->view, it->projection), x, y, 0);
            return v[0] / v[3];
        }
    return 0;
}

struct view_case {
    const char* name;
    double hero_at;   // where the hero should show across the picture
};

TEST_F(render_world, the_hero_stands_on_the_floor_he_collides_with_in_the_middle_and_at_the_edges_of_the_view) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "redcape-tests" / "render_world";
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
    std::string error;
    ASSERT_TRUE(game::boot(r, bo, error)) << error;
    // He lands, the camera settles and the backdrops are made.
    for (int f = 0; f < 150; ++f) r.frame();
    const game::player_record* hero = instance_find<game::player_record>();
    ASSERT_NE(hero, nullptr);
    const game::wall* floor = collision_point<game::wall>(hero->x, hero->bbox_bottom());
    ASSERT_NE(floor, nullptr) << "the hero stands on a wall";
    ASSERT_EQ(hero->bbox_bottom(), floor->bbox_top()) << "the hero stands on its top";
    ASSERT_NE(hero->depth, floor->depth) << "the check means something only between layers of different depths";
    const draw_list recorded = frame_draws();

    for (const view_case& v : {view_case{"middle", 0.0}, view_case{"left edge", -0.85}, view_case{"right edge", 0.85}}) {
        SCOPED_TRACE(v.name);
        draw_list frame = recorded;
        const double now = across(frame, hero->x, hero->bbox_bottom());
        shift_views(frame, 1);
        const double per_px = now - across(frame, hero->x, hero->bbox_bottom());
        shift_views(frame, (now - v.hero_at) / per_px - 1);
        ASSERT_NEAR(across(frame, hero->x, hero->bbox_bottom()), v.hero_at, 0.01);

        int w = 0, h = 0;
        const std::vector<std::uint8_t> empty = picture_of(frame, std::numeric_limits<int>::min(), w, h);
        const std::vector<bool> him = mask(picture_of(frame, hero->depth, w, h), empty);
        const std::vector<bool> ground = mask(picture_of(frame, floor->depth, w, h), empty);
        ASSERT_GT(w, 0);
        // His highest and lowest drawn rows, and the columns he covers at the lowest.
        int head = -1, feet = -1, left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (him[static_cast<std::size_t>(y) * w + x]) {
                    if (head < 0) head = y;
                    feet = y;
                }
        ASSERT_GE(feet, 0) << "the hero is drawn";
        for (int x = 0; x < w; ++x)
            if (him[static_cast<std::size_t>(feet) * w + x]) left = std::min(left, x), right = std::max(right, x);
        const int column = (left + right) / 2;
        const double seen_at = (column + 0.5) / w * 2 - 1;
        EXPECT_NEAR(seen_at, v.hero_at, 0.1) << "the hero shows where the view puts him";
        // The floor's top row under him: the first row from his head down where ground is drawn.
        int top = -1;
        for (int y = head; y < h && top < 0; ++y)
            if (ground[static_cast<std::size_t>(y) * w + column]) top = y;
        EXPECT_EQ(top, feet + 1) << "his feet at row " << feet << ", the floor's top at row " << top;
    }
}

}  // namespace
