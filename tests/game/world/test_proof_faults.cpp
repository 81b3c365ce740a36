// The shut half of the proof tested by its faults: each fault is made on a scratch copy of the
// committed rooms (or through the world's seams), and the proof must fail, naming its cause.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/reachability/stages.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "support/game_world.hpp"
#include "support/scratch_rooms.hpp"

namespace {

namespace fs = std::filesystem;

struct proof_faults : ::testing::Test {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(test::load_game_manifests(error)) << error;
    }
};

// Loads a room of the scratch copy, changes it and writes it back.
void edit_room(const fs::path& dir, std::string_view name, const std::function<void(engine::room_data&)>& change) {
    const fs::path path = dir / (std::string(name) + ".tmj");
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(path, r, error)) << error;
    change(r);
    ASSERT_TRUE(engine::write_file_atomic(path.string(), engine::write_tiled_room(r)));
}

// Where a way into the room sets the hero down: a spot he surely stands on.
game::point arrival_into(int room) {
    for (const game::trigger_row* t : game::trigger_rows())
        if (t->target == room && (t->arrival.x != 0 || t->arrival.y != 0)) return t->arrival;
    return {0, 0};
}

void place_at_arrival(engine::room_data& r, int room, const std::string& cls) {
    const game::point a = arrival_into(room);
    engine::placed_object o;
    o.class_name = cls;
    o.x = a.x;
    o.y = a.y + 32;   // on the floor under his origin
    for (auto& l : r.layers)
        if (l.name == "Instances_Walls") l.objects.push_back(o);
}

// Every fault the proof reports over a world, as the room generator runs it: what makes its run
// fail. No case touches what the abilities' locks ask, which are left out for the time they take.
std::string faults_of(game::world& w) {
    std::string out;
    for (const std::string& f : game::prove_all(game::main_road(), w, false).faults) out += f + "\n";
    return out;
}

struct fault_case {
    const char* name;
    std::function<void(const fs::path& dir, game::world& w)> make;
    std::vector<std::string> named;   // what the faults must name: the cause and what it opens
};

const fault_case fault_cases[] = {
    // The palace lever in the mountains' first room: pulled long before the Puppeteer.
    {"a_lever_placed_before_its_stage",
     [](const fs::path& dir, game::world&) {
         edit_room(dir, "hollows_0", [](engine::room_data& r) { place_at_arrival(r, game::room::hollows_0, "lever_amvrossos_13"); });
     },
     {"lever_amvrossos_13 in hollows_0", "before the lock of leg the_palace_lever"}},
    // The palace hall as it was laid out before: its way on toward the lever east of the
    // Puppeteer's arena, where the hero comes in, so that he never meets him on the way.
    {"the_palace_halls_old_layout",
     [](const fs::path& dir, game::world&) {
         edit_room(dir, "amvrossos_10", [](engine::room_data& r) {
             for (auto& l : r.layers)
                 for (engine::placed_object& o : l.objects)
                     if (o.fields.count("trigger_name") && o.fields.at("trigger_name") == engine::property_value(std::string("mc_am_10_12")))
                         o.x = 1650;
         });
     },
     {"amvrossos_12 (the road's from leg the_palace_lever) is within reach", "by mc_am_10_12 to amvrossos_12",
      "fail by the ways told above: the death of puppeteer"}},
    {"the_rubbles_bypass",
     [](const fs::path&, game::world& w) { w.way_target_override["mc_sw_7_11"] = game::room::swallower_12; },
     {"by mc_sw_7_11 to swallower_12"}},
    {"the_ancient_gates_bypass",
     [](const fs::path&, game::world& w) { w.way_target_override["mc_nv_2_3"] = game::room::northern_valley_6; },
     {"by mc_nv_2_3 to northern_valley_6"}},
    {"the_fathers_barrier_deleted",
     [](const fs::path& dir, game::world&) {
         edit_room(dir, "northern_valley_4", [](engine::room_data& r) {
             for (auto& l : r.layers)
                 std::erase_if(l.objects, [](const engine::placed_object& o) { return o.class_name == "gate_valley_4"; });
         });
     },
     {"stage house_to_the_training_ground: northern_valley_0", "by mc_nv_4_0"}},
    // The rubble of the retreat gone and its passage left as a step 100 px high: a plain jump
    // falls short of its top, a jump slashing in the air reaches it.
    {"a_step_only_the_air_slash_climbs",
     [](const fs::path& dir, game::world&) {
         edit_room(dir, "swallower_11", [](engine::room_data& r) {
             for (auto& l : r.layers) {
                 if (l.name != "Instances_Walls") continue;
                 std::erase_if(l.objects, [](const engine::placed_object& o) {
                     return o.class_name == "gate_swallower_11" || (o.class_name == "wall" && o.x == 1600 && o.y < 0);
                 });
                 engine::placed_object step;
                 step.class_name = "wall";
                 step.x = 1600;
                 step.y = 663;
                 step.width = 96;
                 step.height = 100;
                 l.objects.push_back(step);
             }
         });
     },
     {"swallower_12", "by mc_sw_11_12 to swallower_12"}},
    {"a_second_resin_sign_in_the_mountains_first_room",
     [](const fs::path& dir, game::world&) {
         edit_room(dir, "hollows_0", [](engine::room_data& r) { place_at_arrival(r, game::room::hollows_0, "sign_resin"); });
     },
     {"sign_resin stands in hollows_0"}},
};

// One test for every case: the hero's moves through rooms no case changed are run once and
// kept for the rest, so each case costs little past the first.
TEST_F(proof_faults, each_fault_fails_the_proof_naming_its_cause) {
    for (const fault_case& c : fault_cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test::scratch_rooms(std::string("proof_fault_") + c.name);
        game::world w(dir.string());
        c.make(dir, w);
        const std::string faults = faults_of(w);
        std::printf("  %s:\n%s", c.name, faults.c_str());
        EXPECT_FALSE(faults.empty()) << c.name << " passes the proof";
        for (const std::string& n : c.named)
            EXPECT_NE(faults.find(n), std::string::npos) << "no fault names \"" << n << "\":\n" << faults;
        fs::remove_all(dir);
    }
}

// The road reads a boss's rows from the boss table: a leg that says he opens another row is a
// fault of the road's table.
TEST_F(proof_faults, a_boss_leg_opening_another_row_than_the_boss_tables_is_a_fault) {
    std::vector<game::road_leg> road(game::main_road().begin(), game::main_road().end());
    for (game::road_leg& l : road)
        if (l.via == "necro") l.gate = game::gate_swallower_rubble;
    bool named = false;
    for (const std::string& f : game::road_table_faults(road)) named = named || f.find("necro opens gate row") != std::string::npos;
    EXPECT_TRUE(named) << "the necromancer's leg opens the rubble's row unremarked";
}

}  // namespace
