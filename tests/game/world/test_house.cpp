// The family house as a new game finds it: along the ground floor the door out and the bed's
// rest point never prompt together, the door's prompt shows where he walks up to the door, and
// the interact press there takes him out to the training ground rather than to bed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "../player/hero_fixture.hpp"

namespace {

using game::global;

TEST(house, the_door_and_the_bed_prompt_one_at_a_time_and_the_press_at_the_door_goes_out) {
    hero_test::hero_world w;
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    game::initialize();
    global.controls_grid = game::default_controls_grid();
    engine::room_data house;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/northern_valley_5.tmj", house, error));
    w.enter(house);
    w.step(30);   // the bed's rest point arms itself 20 frames into the visit
    const engine::handle<game::mc_nv_5_4> door = engine::instance_find<game::mc_nv_5_4>();
    const engine::handle<game::camp_invisible> bed = engine::instance_find<game::camp_invisible>();
    engine::handle<game::player_record> hero = engine::instance_find<game::player_record>();
    ASSERT_TRUE(door && bed && hero);
    const double door_middle = door->x + 16;

    bool door_prompted = false, bed_prompted = false;
    for (double x = 560; x <= 1220; x += 2) {
        hero->x = x;
        w.step();
        ASSERT_FALSE(door->show_prompt && bed->show_prompt) << "both prompt with the hero at x " << x;
        door_prompted = door_prompted || door->show_prompt;
        bed_prompted = bed_prompted || bed->show_prompt;
        if (std::abs(x - door_middle) < 2) EXPECT_TRUE(door->show_prompt) << "at the door, x " << x;
    }
    EXPECT_TRUE(door_prompted);
    EXPECT_TRUE(bed_prompted);

    hero->x = door_middle;
    w.step();
    ASSERT_TRUE(door->show_prompt);
    w.tap(w.interact);
    w.step(2);
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, game::room::northern_valley_4) << "out of the door, not to bed";
}

}  // namespace
