// The proof's other half over the committed rooms: at each leg's start the rooms within the
// hero's reach are only the road so far and the areas left open on purpose, and each lock of
// the road holds while shut and gives way once open.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/reachability/stages.hpp"
#include "support/game_world.hpp"
#include "support/scratch_rooms.hpp"
#include "world_proof/committed_world.hpp"

namespace {

// Over the program's shared world, whose road is walked once for every proof.
struct road_stages : proof_test::over_committed_world {};

// The tests that walk the road themselves, or not at all, need only the game's data.
struct road_stage_tables : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(test::load_game_manifests(error)) << error;
    }
};

TEST_F(road_stage_tables, the_stage_table_names_legs_that_exist_and_gives_its_reasons) {
    for (const std::string& f : game::stage_table_faults(game::main_road())) ADD_FAILURE() << f;
}

TEST_F(road_stages, no_room_is_within_reach_before_its_stage) {
    const auto t0 = std::chrono::steady_clock::now();
    const game::stage_report rep = game::prove_stages(game::main_road(), road(), world());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (const game::stage_result& s : rep.stages)
        std::printf("  %-36s %3zu rooms %6.1f ms  %s\n", s.leg.c_str(), s.reached.size(), s.millis,
                    game::describe(s.state).c_str());
    std::printf("  every stage: %.0f ms\n", ms);
    for (const std::string& k : rep.known) std::printf("  known room case: %s\n", k.c_str());
    for (const std::string& f : rep.faults) ADD_FAILURE() << f;
    ASSERT_EQ(rep.stages.size(), game::main_road().size());
}

// The walk raises a fight's arena walls only about a boss who always stands where he is placed:
// one whom the story keeps away at times (by day, before the pass changes, before Pierre's errand)
// may be passed while he is away.
TEST_F(road_stages, only_a_boss_who_always_stands_raises_his_arena_walls_in_the_walk) {
    const game::hero_state fresh = game::new_game_state();
    int kept_away = 0;
    for (const game::boss_row& b : game::boss_rows()) {
        if (b.walls == game::arena_wall_kind::none || b.wall_count <= 0) continue;
        for (int room : world().rooms_with(b.object)) {
            bool fight = false;
            (void)world().as_it_stands(room, fresh, &fight);
            const bool always = b.always_stands();
            kept_away += always ? 0 : 1;
            EXPECT_EQ(fight, always) << b.object << " in " << game::room::name_of(room);
        }
    }
    EXPECT_GE(kept_away, 2) << "no boss the story keeps away at times stands in a room";
}

// Prints the locks and fails each that does not hold both ways, save where its far side is left
// open on purpose (and the known room cases).
void hold_both_ways(const std::vector<game::lock_result>& locks, double ms) {
    for (const game::lock_result& l : locks) {
        std::printf("  %-48s %-34s %-20s shut %s open %s%s%s\n", l.lock.c_str(), l.leg.c_str(), l.far_side.c_str(),
                    l.shut_holds ? "holds" : (l.left_open.empty() ? "FAILS" : "left open"),
                    l.open_reaches ? "reaches" : "FAILS", l.known ? " (known)" : "",
                    l.shut_holds || l.left_open.empty() ? "" : (": " + l.left_open).c_str());
        if (!l.known) EXPECT_TRUE(l.as_meant()) << l.lock << " on " << l.leg << ": " << l.why;
    }
    std::printf("  every lock: %.0f ms\n", ms);
}

TEST_F(road_stages, every_lock_of_the_roads_ways_holds_shut_and_gives_way_open) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto locks = game::prove_locks(game::main_road(), road(), world(), game::lock_kind::ways);
    hold_both_ways(locks, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // Every lever of the road is among them, its row read from the lever table.
    for (const char* lever : {"lever_castle_6", "lever_castle_7", "lever_castle_9", "lever_castle_10", "lever_amvrossos_13"}) {
        bool found = false;
        for (const game::lock_result& l : locks) found = found || l.lock.find(lever) != std::string::npos;
        EXPECT_TRUE(found) << lever << " is not among the road's locks";
    }
}

// Each ability the road grants gates a later leg: out of reach without it. The aerial moves open
// only on a strike at a foe in the air, and are held to it all the same. The plunge, which walks
// the whole road, is proved in a process of its own beside the others.
struct ability_group {
    const char* name;
    unsigned abilities;
    std::vector<const char*> locks;
};
void PrintTo(const ability_group& g, std::ostream* os) { *os << g.name; }

const ability_group ability_groups[] = {
    {"the_plunge", game::holds_plunge, {"ability plunge"}},
    {"the_cling_and_the_aerial_moves", game::holds_cling | game::holds_aerial_dash | game::holds_aerial_jump,
     {"ability cling", "ability aerial dash", "ability aerial jump"}},
};

struct each_ability : road_stages, ::testing::WithParamInterface<ability_group> {};

TEST_P(each_ability, the_road_grants_gates_a_later_leg) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto locks = game::prove_locks(game::main_road(), road(), world(), game::lock_kind::abilities, GetParam().abilities);
    hold_both_ways(locks, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    EXPECT_EQ(locks.size(), GetParam().locks.size());
    for (const char* a : GetParam().locks) {
        bool found = false;
        for (const game::lock_result& l : locks) found = found || l.lock == a;
        EXPECT_TRUE(found) << a << " is not among the road's grants";
    }
}

INSTANTIATE_TEST_SUITE_P(road_stages, each_ability, ::testing::ValuesIn(ability_groups),
                         [](const ::testing::TestParamInfo<ability_group>& i) { return std::string(i.param.name); });

// Every ability the road grants but the fury (which no way waits for) is in a group.
TEST_F(road_stage_tables, every_ability_the_road_grants_is_proved_in_a_group) {
    unsigned granted = 0, grouped = 0;
    for (const game::road_leg& l : game::main_road()) granted |= l.grants;
    for (const ability_group& g : ability_groups) grouped |= g.abilities;
    EXPECT_EQ(granted & ~static_cast<unsigned>(game::holds_rage), grouped);
}

// The road reads each lever's row from the game's lever table: pointed at another row, the
// portcullis stays down and the King's hall is out of reach.
TEST_F(road_stage_tables, a_lever_pointed_at_a_wrong_row_cuts_the_road) {
    game::world other(REDCAPE_SOURCE_DIR "/data/rooms");
    other.lever_row_override["lever_castle_10"] = game::gate_castle_dungeon;
    const game::road_report cut = game::prove_road(game::main_road(), other);
    ASSERT_GE(cut.first_out_of_reach, 0) << "the road holds with the portcullis never raised";
    EXPECT_EQ(game::main_road()[cut.first_out_of_reach].name, "the_kings_hall") << cut.message;
}

// A room file that does not load is reported as such, not as a room that is not there.
TEST_F(road_stage_tables, a_room_file_that_fails_to_load_is_named_as_one) {
    const std::filesystem::path dir = test::scratch_rooms("stages_broken");
    ASSERT_TRUE(engine::write_file_atomic((dir / "northern_valley_4.tmj").string(), "{ not a room"));
    std::filesystem::remove(dir / "northern_valley_0.tmj");
    game::world broken(dir.string());
    EXPECT_EQ(broken.layout(game::room::northern_valley_4), nullptr);
    EXPECT_NE(broken.load_error(game::room::northern_valley_4).find("the room file of northern_valley_4 fails to load"),
              std::string::npos)
        << broken.load_error(game::room::northern_valley_4);
    EXPECT_EQ(broken.layout(game::room::northern_valley_0), nullptr);
    EXPECT_EQ(broken.load_error(game::room::northern_valley_0), "no room file for northern_valley_0");
    const game::road_report rep = game::prove_road(game::main_road().first(3), broken);
    EXPECT_NE(rep.message.find("fails to load"), std::string::npos) << rep.message;
    std::filesystem::remove_all(dir);
}

}  // namespace
