// The distant layers behind the game's own rooms, through the desktop renderer with the build's
// pictures: by day and by night the layers cover the whole view (no band of black where a row
// ends or a few tiles drift off the side), and nothing in the room is drawn as a placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/boot.hpp"
#include "game/game_state/game_state.hpp"
#include "support/offscreen_platform.hpp"

namespace {

using namespace engine;

// Boots the game in each listed room behind a headless platform, then hands the recorded draw
// commands to a separate offscreen renderer and checks its pixels and stderr. That renderer is
// made once for the suite and shared by all rooms; if the data or pictures are missing it stays
// null and the tests skip with the stored reason. Each test makes a day pass and a night pass,
// both with a newly booted runtime. In a pass the filtered commands must be presented before the
// surface is read back.
const std::string data_dir = std::string(REDCAPE_SOURCE_DIR) + "/data";
const std::filesystem::path generated = REDCAPE_GENERATED_DIR;

class render_backdrops : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        // Window state is global, so it is reset here before the sizes are set and the renderer is
        // made; otherwise values left by another suite would carry over.
        window() = window_state{};
        window().window_w = window().app_w = window().gui_w = 480;
        window().window_h = window().app_h = window().gui_h = 270;
        window().fullscreen = false;
        // An early return leaves platform_ null and the reason in why_, which SetUp turns into a
        // skip.
        if (!test_support::load_game_data(data_dir, why_) ||
            !test_support::generated_art_present(generated, "spr_bg_pp_1.png", why_))
            return;
        platform_ = test_support::make_offscreen_platform(data_dir, why_);
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
        rooms().clear();
    }
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << why_;
        set_generated_dir(generated);
    }
    void TearDown() override { set_generated_dir({}); }

    static platform* platform_;
    static std::string why_;
};

platform* render_backdrops::platform_ = nullptr;
std::string render_backdrops::why_;

// Both ends count: 200 and 500 are backdrop, 199 and 501 are not.
bool backdrop_depth(int depth) { return depth >= 200 && depth <= 500; }

TEST_P(render_backdrops, the_layers_cover_the_view_by_day_and_by_night_with_pictures_of_their_own) {
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "by night" : "by day");
        const std::filesystem::path save = std::filesystem::temp_directory_path() / "redcape-tests" / "render_backdrops";
        // Emptied before each boot, so the night pass cannot pick up a save from the day pass.
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        set_save_dir(save);
        // Declared before the runtime, which keeps a pointer to it, so it is destroyed after the
        // runtime.
        headless_platform quiet;
        runtime r;
        r.set_platform(&quiet);
        game::boot_options bo;
        bo.room = GetParam();
        bo.data_dir = data_dir;
        bo.windowed = true;
        std::string error;
        ASSERT_TRUE(game::boot(r, bo, error)) << error;
        // Set between boot and restart, so whatever reads the flag while the room starts again
        // sees the right value.
        game::global.world_night = night;
        r.room_restart();
        for (int f = 0; f < 120; ++f) r.frame();
        // Only the distant layers, every state change kept, over black.
        draw_list only;
        for (const draw_command& c : frame_draws().commands) {
            // Here continue drops the command and break keeps it. A sprite at depth 300 on the
            // application surface stays, one at depth 0 goes, and a set_view reaches the default
            // and stays, since later draws depend on it.
            switch (c.what) {
                case draw_command::kind::sprite: case draw_command::kind::rectangle: case draw_command::kind::line:
                case draw_command::kind::circle: case draw_command::kind::triangle: case draw_command::kind::text:
                case draw_command::kind::surface: case draw_command::kind::tiles: case draw_command::kind::particles:
                    if (c.target != application_surface || !backdrop_depth(c.depth)) continue;
                    break;
                case draw_command::kind::clear:
                    if (c.target != application_surface) continue;
                    break;
                default: break;
            }
            only.commands.push_back(c);
        }
        ::testing::internal::CaptureStderr();
        platform_->present(only, window());
        const std::string said = ::testing::internal::GetCapturedStderr();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(sdl_read_surface(*platform_, application_surface, px, w, h));
        // Also guards the division by w below.
        ASSERT_GT(w * h, 0);
        int black = 0;
        std::vector<int> black_rows(static_cast<std::size_t>(h), 0);
        // Four bytes a pixel, the fourth ignored. The row is i / w: at width 480, pixel 1000 is in
        // row 2.
        for (int i = 0; i < w * h; ++i)
            if (px[4 * i] < 3 && px[4 * i + 1] < 3 && px[4 * i + 2] < 3) {
                ++black;
                ++black_rows[static_cast<std::size_t>(i / w)];
            }
        int first_black_row = -1;
        for (int y = 0; y < h && first_black_row < 0; ++y)
            if (black_rows[static_cast<std::size_t>(y)] > 0) first_black_row = y;
        // Integer division sets the limit: 480 by 270 gives 129600 / 500 = 259, so 258 bare pixels
        // pass and 259 fail.
        EXPECT_LT(black, w * h / 500) << black << " of " << w * h << " pixels left bare, from row " << first_black_row;
        EXPECT_EQ(said.find("spr_bg_"), std::string::npos) << said;
        EXPECT_EQ(said.find("spr_room_test_bg_"), std::string::npos) << said;
        // The whole frame too: nothing the room draws stands in for a missing picture.
        ::testing::internal::CaptureStderr();
        platform_->present(frame_draws(), window());
        const std::string said_whole = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said_whole.find("placeholder"), std::string::npos) << said_whole;
    }
}

// Rooms of every backdrop set: the hills, the caverns' grids, the heights, the woods; tall rooms
// and wide ones.
INSTANTIATE_TEST_SUITE_P(rooms, render_backdrops,
                         ::testing::Values("castle_3", "church_2", "mergont_3", "sponger_bluff_3", "elarisad_5", "glutton_field_4",
                                           "prezeton_3", "gomount_5", "graves_giants_11", "northern_valley_3"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
