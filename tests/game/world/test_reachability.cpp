// The reachability checker on rooms built here: what the hero's own step reaches from a point,
// with and without the abilities a way needs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/room_reach.hpp"

namespace {

struct reach_fixture : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    }
};

TEST_F(reach_fixture, probe_real_room) {
    for (const char* name : {"hollows_0", "castle_3", "edge_11"}) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r, error));
        const game::room_layout l = game::layout_of(r);
        const auto t0 = std::chrono::steady_clock::now();
        game::ability_set a;
        const game::room_reach& rr = game::explore_room(l, l.targets.empty() ? 100 : 200, 100, a);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        int reached = 0;
        for (bool b : rr.place_reached) reached += b;
        std::printf("%s: %zu walls %zu places %d reached, %d moves %ld frames %.1f ms\n", name, l.walls.size(),
                    rr.places.size(), reached, rr.moves, rr.frames, ms);
        for (std::size_t i = 0; i < l.targets.size(); ++i)
            std::printf("  %s %d\n", l.targets[i].name.c_str(), int(rr.target_reached[i]));
    }
}

}  // namespace
