// The committed room files of the caverns with their placed objects, entered in the headless
// runtime: what stands, what is gone and which pictures show follow the story's rows.
#include <gtest/gtest.h>

#include <string>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "gates_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

// Enters rooms from their committed files instead of building them in the test. The tests set the
// story's rows first and then enter, as the placed objects are checked against those rows right
// after entry.
class placed_rooms : public gates_test::env {
protected:
    // Takes the bare room name; the folder and the .tmj ending are added here.
    void enter_file(const char* name) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r,
                                                 error))
            << error;
        global.player_x = global.player_y = 0;   // arrive at the room's default spawn
        enter(r);
        // Cleared after entry, so a transition seen later in a test was started by something the
        // hero did in the room.
        global.room_transition = false;
    }
};

// Two visits to the same room, with the unique's row cleared between them: first the slime without
// the rope, then the rope without the slime.
TEST_F(placed_rooms, TheFlereghanRoomHoldsTheSlimeUntilFlereghanIsBeatenThenTheRopeLeadsOut) {
    enter_file("astray_caverns_10");
    EXPECT_NE(engine::instance_find<game::flereghan_slime>(), nullptr);
    EXPECT_EQ(engine::instance_find<game::rope_ac>(), nullptr);
    EXPECT_FALSE(layer_shown("Tiles_Front_0"));

    global.uniques_grid[game::unique_flereghan].present = false;
    enter_file("astray_caverns_10");
    EXPECT_EQ(engine::instance_find<game::flereghan_slime>(), nullptr);
    auto* rope = engine::instance_find<game::rope_ac>();
    ASSERT_NE(rope, nullptr);
    // The objects are checked straight after entry, but the front layer only after a few steps
    // have run.
    step(3);
    EXPECT_TRUE(layer_shown("Tiles_Front_0"));
    // Standing on the room's floor under the rope, the hero takes it up to the caverns above.
    auto* h = hero();
    ASSERT_NE(h, nullptr);
    h->x = game::rope_x;
    h->y = game::rope_y;
    // The first step runs without the press, so the prompt can be seen before the next step takes
    // the hero out of the room.
    step();
    EXPECT_TRUE(rope->show_prompt);
    h->key_interact = 1;
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::astray_caverns_1);
}

TEST_F(placed_rooms, TheIllusionAndTheFlamesOfTheCavernsStandUntilTheirRowsOpen) {
    enter_file("astray_caverns_1");
    EXPECT_NE(engine::instance_find<game::illusory_wall_ac_1>(), nullptr);
    EXPECT_TRUE(layer_shown("Tiles_Illusion"));
    // An exact count of the flames placed in the room file, so adding or removing one there means
    // changing this number too.
    EXPECT_EQ(engine::instance_number<game::fire_static>(), 5);

    // Both rows open before the second entry; the wall, its tile layer and all the flames must
    // then be missing at once, with no step run.
    global.gates_grid[game::gate_caverns_illusion].open = true;
    global.gates_grid[game::gate_magic_flames].open = true;
    enter_file("astray_caverns_1");
    EXPECT_EQ(engine::instance_find<game::illusory_wall_ac_1>(), nullptr);
    EXPECT_FALSE(layer_shown("Tiles_Illusion"));
    EXPECT_EQ(engine::instance_number<game::fire_static>(), 0);
}

// No row is touched here, so the gates stand on the state the fixture starts with. Each gate is
// looked up by its class name in its own room, and a missing one is reported without stopping the
// rest.
TEST_F(placed_rooms, TheValleyAndMountainGatesStandClosedInANewGame) {
    struct gate_case {
        const char* room;
        const char* gate;
    };
    for (const gate_case& c : {gate_case{"northern_valley_3", "gate_valley_3"},
                               gate_case{"northern_valley_4", "gate_valley_4"}, gate_case{"hollows_0", "gate_hollows_0"}}) {
        enter_file(c.room);
        EXPECT_NE(game::first_of_class(c.gate), nullptr) << c.gate << " in " << c.room;
    }
}

}  // namespace
