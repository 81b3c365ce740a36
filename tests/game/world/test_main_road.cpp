// The story's main road over the committed rooms: the table is sound, and every leg is within
// reach of a hero holding what the story has granted by then, proved by his own step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/reachability/room_reach.hpp"

namespace {

struct main_road : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    }
};

TEST_F(main_road, the_table_names_rooms_objects_and_gates_that_exist_and_never_takes_an_ability_back) {
    for (const std::string& f : game::road_table_faults(game::main_road())) ADD_FAILURE() << f;
    // Each leg starts where the one before it ended.
    const auto road = game::main_road();
    for (std::size_t i = 1; i < road.size(); ++i)
        EXPECT_EQ(road[i].from, road[i - 1].to) << road[i].name << " starts elsewhere than " << road[i - 1].name << " ends";
    EXPECT_EQ(road.front().from, game::room::northern_valley_5) << "New Narration starts in the house";
    EXPECT_EQ(road.back().to, game::room::northern_valley_5) << "the last portal leads home";
}

TEST_F(main_road, every_leg_is_within_reach_with_what_the_story_has_granted) {
    const auto t0 = std::chrono::steady_clock::now();
    const game::road_report rep = game::prove_road(game::main_road(), REDCAPE_SOURCE_DIR "/data/rooms");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const auto road = game::main_road();
    for (std::size_t i = 0; i < rep.legs.size(); ++i) {
        std::string path;
        for (int r : rep.legs[i].rooms) path += " " + std::string(game::room::name_of(r));
        std::printf("  %-36s %s %7.1f ms:%s\n", std::string(road[i].name).c_str(), rep.legs[i].reached ? "ok " : "OUT",
                    rep.legs[i].millis, path.c_str());
    }
    std::printf("  the whole road: %.0f ms\n", ms);
    EXPECT_EQ(rep.first_out_of_reach, -1) << rep.message;
}

}  // namespace
