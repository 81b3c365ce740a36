#pragma once
// The committed rooms as one world shared by every proof of this program: loaded, and the main
// road walked over it, once, on first use. The rooms' walks are kept (the reach cache), so each
// proof after it reuses what the road and the others have explored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/world/reachability/road.hpp"
#include "game/world/reachability/world_walk.hpp"

namespace proof_test {

struct committed {
    std::string error;          // the game's manifests failing to load
    std::unique_ptr<game::world> world;
    game::road_report road;     // the open half, over `world`
    double millis = 0;          // the road's walk
};
committed& committed_world();

// A suite over the committed world: each case starts with the game's data loaded and the road
// within reach, or fails there with the road's own message.
struct over_committed_world : ::testing::Test {
    static game::world& world() { return *committed_world().world; }
    static const game::road_report& road() { return committed_world().road; }
    void SetUp() override {
        const committed& c = committed_world();
        ASSERT_TRUE(c.error.empty()) << c.error;
        ASSERT_EQ(c.road.first_out_of_reach, -1) << c.road.message;
    }
};

}  // namespace proof_test
