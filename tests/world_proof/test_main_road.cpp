// The story's main road over the committed rooms: the table is sound, and every leg is within
// reach of a hero holding what the story has granted by then, proved by his own step.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <cstdio>
#include <string>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "support/game_world.hpp"
#include "support/scratch_rooms.hpp"
#include "world_proof/committed_world.hpp"

namespace {

struct main_road : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(test::load_game_manifests(error)) << error;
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

// The walk itself is the shared world's, made once for every proof of the program.
TEST(main_road_walked, every_leg_is_within_reach_with_what_the_story_has_granted) {
    const proof_test::committed& world = proof_test::committed_world();
    ASSERT_TRUE(world.error.empty()) << world.error;
    const game::road_report& rep = world.road;
    const double ms = world.millis;
    const auto road = game::main_road();
    for (std::size_t i = 0; i < rep.legs.size(); ++i) {
        std::string path;
        for (int r : rep.legs[i].rooms) {
            path += ' ';
            path += game::room::name_of(r);
        }
        std::printf("  %-36s %s %7.1f ms:%s\n", std::string(road[i].name).c_str(), rep.legs[i].reached ? "ok " : "OUT",
                    rep.legs[i].millis, path.c_str());
    }
    std::printf("  the whole road: %.0f ms\n", ms);
    EXPECT_EQ(rep.first_out_of_reach, -1) << rep.message;
}

// A room laid out a few pixels wrong cuts the road: a wall raised across the valley's first
// room stops a hero without the cling, and the report names the leg, the room, the way out he
// cannot reach and the place nearest it; with the cling he climbs it.
TEST_F(main_road, a_wall_raised_across_the_way_is_reported_where_it_cuts_the_road) {
    const std::filesystem::path dir = test::scratch_rooms("main_road_cut");
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(dir / "northern_valley_0.tmj", r, error)) << error;
    for (auto& l : r.layers)
        if (l.name == "Instances_Walls") l.objects.push_back(test::terrain_piece(1400, 463, 40, 300));
    ASSERT_TRUE(engine::write_file_atomic((dir / "northern_valley_0.tmj").string(), engine::write_tiled_room(r)));

    const auto road = game::main_road().first(3);
    ASSERT_EQ(road[2].from, game::room::northern_valley_0);
    const game::road_report cut = game::prove_road(road, dir.string());
    EXPECT_EQ(cut.first_out_of_reach, 2);
    EXPECT_NE(cut.message.find(std::string(road[2].name)), std::string::npos) << cut.message;
    EXPECT_NE(cut.message.find("northern_valley_0: from ("), std::string::npos) << cut.message;
    EXPECT_NE(cut.message.find("\"mc_nv_0_1\" is out of reach"), std::string::npos) << cut.message;
    EXPECT_NE(cut.message.find("nearest stood on: the top 40-1400 at y 763"), std::string::npos) << cut.message;

    std::vector<game::road_leg> with_cling(road.begin(), road.end());
    for (game::road_leg& l : with_cling) l.holds |= game::holds_cling;
    EXPECT_EQ(game::prove_road(with_cling, dir.string()).first_out_of_reach, -1);
    std::filesystem::remove_all(dir);
}

// A way out behind a shut gate door is reported as shut, with its gate row.
TEST_F(main_road, a_leg_behind_a_shut_gate_door_names_the_door_and_its_row) {
    const game::road_leg leg{.name = "the_hall_gate_unopened", .from = game::room::castle_5, .to = game::room::castle_7,
                             .holds = 0, .opened_by = game::way_opener::walk, .story = "no lever pulled"};
    const game::road_report rep = game::prove_road(std::span(&leg, 1), REDCAPE_SOURCE_DIR "/data/rooms");
    EXPECT_EQ(rep.first_out_of_reach, 0);
    EXPECT_NE(rep.message.find("castle_5: the way on by gate_castle_5_7 is shut (gate row 14)"), std::string::npos)
        << rep.message;
}

}  // namespace
