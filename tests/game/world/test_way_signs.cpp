// The boards that show a way on the room does not show by itself, in the committed rooms with
// the real hero: coming as the road brings him, he reaches each board's prompt before the way
// it names, and reads its own words. The words file is checked, and a missing entry shows as
// a marked stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/queries.hpp"
#include "game/camera_overlay/signs.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/texts.hpp"
#include "game/world/traps_props/way_signs.hpp"
#include "support/committed_rooms.hpp"

namespace {

namespace room = game::room;
using game::global;

struct way_case {
    const char* name;
    const char* room_name;
    int room;
    double x, y;    // where the road brings him in
    bool right;     // the way he walks on
    const char* way;
};

class way_signs : public test::committed_rooms, public ::testing::WithParamInterface<way_case> {
protected:
    way_signs() : committed_rooms({GetParam().room_name}) {}
};

TEST_P(way_signs, the_hero_reaches_the_board_before_the_way_and_reads_its_words) {
    const way_case& c = GetParam();
    global.uniques_grid[game::unique_bounty_hunter].present = false;   // his fight walls the way
    global.npc_grid[game::npc_id_pirkle].phase = 1;                    // met, no greeting forced
    arrive(c.room, c.x, c.y);
    const auto p = hero();
    ASSERT_TRUE(p);
    game::sign_way* board = nullptr;
    engine::for_each<game::sign_way>([&](game::sign_way& s) {
        if (s.way == c.way) board = &s;
    });
    ASSERT_NE(board, nullptr) << "no board for " << c.way;
    const engine::handle<game::sign_way> sign(board);
    ASSERT_TRUE(step_until(200, [&] { return p->grounded; })) << "a drop lands him first";
    const int walk = key(c.right ? game::control_right : game::control_left);
    press(walk, now());
    const bool reached = step_until(900, [&] {
        p->iframes = 100;   // the room's foes do not stop him
        return runtime.room() != c.room || (sign && sign->show_prompt);
    });
    release(walk, now());
    ASSERT_TRUE(reached && runtime.room() == c.room) << c.way << ": the way went first; the hero at x " << p->x;
    step_until(30, [&] { return p->h_speed == 0; });
    ASSERT_TRUE(sign->show_prompt);
    tap(key(game::control_interact));
    ASSERT_TRUE(step_until(30, [] { return global.sign_message; }));
    EXPECT_EQ(global.sign_string, game::way_sign_text(c.way));
    EXPECT_EQ(global.sign_string.find("text missing"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    road, way_signs,
    ::testing::Values(
        // Back from the deepest hall, west to the shaft of its antechamber.
        way_case{"hollows_4_shaft", "hollows_4", room::hollows_4, 1784, 731, false, "hollows_4_shaft"},
        // Landed from that shaft, east to the deeper one.
        way_case{"hollows_2_shaft", "hollows_2", room::hollows_2, 1152, 763, true, "hollows_2_shaft"},
        way_case{"hollows_9_drop", "hollows_9", room::hollows_9, 136, 731, true, "hollows_9_drop"},
        // Fallen to the bluff beside Pirkle, who points east: the board west of him.
        way_case{"sponger_bluff_0_west", "sponger_bluff_0", room::sponger_bluff_0, 820, 500, false,
                 "sponger_bluff_0_west"},
        way_case{"astray_caverns_1_pit", "astray_caverns_1", room::astray_caverns_1, 2744, 923, false,
                 "astray_caverns_1_pit"},
        way_case{"glutton_field_4_lair", "glutton_field_4", room::glutton_field_4, 2744, 923, false,
                 "glutton_field_4_lair"}),
    [](const ::testing::TestParamInfo<way_case>& i) { return std::string(i.param.name); });

TEST(way_sign_words, the_file_reads_whole_and_a_missing_way_shows_a_marked_stand_in) {
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    EXPECT_NE(game::way_sign_text("hollows_4_shaft").find("shaft"), std::string::npos);
    EXPECT_EQ(game::way_sign_texts_error(), "");
    EXPECT_EQ(game::way_sign_text("no_such_way"), "(no_such_way: text missing)");

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "redcape_way_signs_test";
    std::filesystem::create_directories(dir / "text");
    std::ofstream(dir / "text" / "way_signs.json") << R"({"signs": [{"way": "a", "text": "x"}, {"way": "a", "text": "y"}]})";
    game::set_data_dir(dir);
    EXPECT_NE(game::way_sign_texts_error().find("\"a\" appears twice"), std::string::npos)
        << game::way_sign_texts_error();
    EXPECT_NE(game::way_sign_texts_error().find("way_signs.json"), std::string::npos);
    EXPECT_EQ(game::way_sign_text("a"), "(a: text missing)");
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::filesystem::remove_all(dir);
}

}  // namespace
