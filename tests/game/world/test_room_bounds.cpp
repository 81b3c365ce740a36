// No room lets the hero out over its side walls: with every ability, from where he arrives in
// it, he stands nowhere beyond the room's side bounds or over its top. (The headless climb up
// the deepest hall's east wall is in test_road_hard_places.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "support/game_world.hpp"

namespace {

game::ability_set every_ability() {
    game::ability_set a;
    a.wall_cling = a.plunge = a.aerial_dash = a.aerial_jump = a.sword_dash = true;
    return a;
}

struct room_bounds : ::testing::TestWithParam<int> {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(test::load_game_manifests(error)) << error;
    }
    static game::room_layout committed(int room) {
        engine::room_data r;
        std::string error;
        EXPECT_TRUE(engine::load_tiled_room_file(
            std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(game::room::name_of(room)) + ".tmj", r, error))
            << error;
        return game::layout_of(r);
    }
    // The places reached from the first arrival into the room (or its fixed spawn) that lie
    // beyond its side bounds or over its top.
    static std::vector<std::string> outside(const game::setup_row& s, double x, double y) {
        std::vector<std::string> out;
        const game::room_layout l = committed(s.room);
        const game::room_reach& r = game::explore_room(l, x, y, every_ability());
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            const game::standing_place& p = r.places[i];
            if (r.place_reached[i] && (p.right <= s.bounds.x1 || p.left >= s.bounds.x2 || p.y <= 0))
                out.push_back(l.name + ": stands on " + std::to_string(p.left) + ".." + std::to_string(p.right) +
                              " at y " + std::to_string(p.y));
        }
        return out;
    }
};

TEST_P(room_bounds, the_hero_stands_nowhere_beyond_its_sides_or_top) {
    const game::setup_row* s = game::find_setup_row(GetParam());
    ASSERT_TRUE(s);
    const game::trigger_row* into = nullptr;
    for (const game::trigger_row* t : game::trigger_rows())
        if (!into && t->target == s->room && t->room != s->room && (t->arrival.x != 0 || t->arrival.y != 0)) into = t;
    if (into) {
        for (const std::string& m : outside(*s, into->arrival.x, into->arrival.y)) ADD_FAILURE() << m;
    } else if (s->spawn.kind == game::spawn_kind::fixed) {
        for (const std::string& m : outside(*s, s->spawn.x, s->spawn.y)) ADD_FAILURE() << m;
    } else {
        GTEST_SKIP() << "no way into the room sets the hero down at a point";
    }
}

// Every room the hero walks in; one case each, so that they run side by side.
std::vector<int> hero_rooms() {
    std::vector<int> out;
    for (const game::setup_row* s : game::setup_tables_rows())
        if (s->hero) out.push_back(s->room);
    return out;
}

INSTANTIATE_TEST_SUITE_P(rooms, room_bounds, ::testing::ValuesIn(hero_rooms()),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(game::room::name_of(i.param)); });

}  // namespace
