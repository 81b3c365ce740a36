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
    // A second way from the bluff into the pass, which is left open only by the door of
    // sponger_bluff_5: the blue mage's lock is got round by another way than that.
    {"a_second_way_into_the_pass",
     [](const fs::path&, game::world& w) { w.way_target_override["mc_sb_2_6"] = game::room::pedlar_pass_4; },
     {"lock the death of mage_blue_caverns (leg to_pedlars_pass, far side pedlar_pass_2) fails: shut",
      "by mc_sb_2_6 to pedlar_pass_4"}},
    // A way from the peaks' side path into the church, which is open before the King only over
    // mergont_9: the church's rooms may be reached then, but not by that way.
    {"a_second_way_into_the_church",
     [](const fs::path&, game::world& w) { w.way_target_override["mc_po_6_7"] = game::room::church_3; },
     {"church_3 (in church_*, left open only by mc_me_9_ch_0) is entered by mc_po_6_7 from pointer_6"}},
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
                 l.objects.push_back(test::terrain_piece(1600, 663, 96, 100));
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

// One test for every case, in the program that proves the committed world: the hero's moves
// through rooms no case changed are those the committed world's proofs have run, kept for these.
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

// What a leg says its opener opens or gives is held to the game's own tables: the boss table's
// latches, and the story openers (the deaths, talks and signs whose code opens and gives); and
// the boss it fights is one who always stands where he is placed.
struct restated_opener {
    const char* name;
    const char* via;
    void (*bend)(game::road_leg&);
    const char* named;   // what the fault must say
};
void PrintTo(const restated_opener& c, std::ostream* os) { *os << c.name; }

struct restated_openers : proof_faults, ::testing::WithParamInterface<restated_opener> {};

TEST_P(restated_openers, a_leg_that_restates_its_opener_wrongly_is_a_fault) {
    const restated_opener& c = GetParam();
    EXPECT_TRUE(game::road_table_faults(game::main_road()).empty());
    std::vector<game::road_leg> road(game::main_road().begin(), game::main_road().end());
    int bent = 0;
    for (game::road_leg& l : road)
        if (l.via == c.via) {
            c.bend(l);
            ++bent;
        }
    ASSERT_EQ(bent, 1) << c.via << " is the opener of no leg";
    bool named = false;
    for (const std::string& f : game::road_table_faults(road)) named = named || f.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << c.name << " passes unremarked";
}

INSTANTIATE_TEST_SUITE_P(
    proof_faults, restated_openers,
    ::testing::Values(
        restated_opener{"the_necromancer_opening_the_rubble", "necro", [](game::road_leg& l) { l.gate = game::gate_swallower_rubble; }, "necro opens gate row"},
        restated_opener{"the_ogre_opening_the_castle_gate", "ogre_kobolder", [](game::road_leg& l) { l.gate = game::gate_castle_hall_7; }, "ogre_kobolder opens gate rows 7"},
        restated_opener{"the_blue_mage_giving_the_plunge", "mage_blue_caverns", [](game::road_leg& l) { l.grants = game::holds_plunge; }, "mage_blue_caverns gives ability bits 0"},
        restated_opener{"the_resin_giving_the_aerial_jump", "sign_resin", [](game::road_leg& l) { l.grants = game::holds_aerial_jump; }, "sign_resin gives ability bits 1"},
        restated_opener{"pirkle_teaching_without_the_map", "npc_pirkle", [](game::road_leg& l) { l.key_item = -1; }, "npc_pirkle waits for item"},
        restated_opener{"eats_the_rats_teaching_before_the_eyesor", "npc_eatstherats", [](game::road_leg& l) { l.after = ""; }, "npc_eatstherats waits for the death of"},
        restated_opener{"a_fight_with_a_boss_only_the_night_brings", "gurmathen", [](game::road_leg& l) { l.via = "deathblade"; }, "the road fights deathblade, whom the story keeps away at times"},
        restated_opener{"the_slime_dropping_only_the_rope", "flereghan_slime", [](game::road_leg& l) { l.gate_too = -1; }, "flereghan_slime opens gate rows 4, 3"}),
    [](const ::testing::TestParamInfo<restated_opener>& i) { return std::string(i.param.name); });

}  // namespace
