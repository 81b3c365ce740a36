// Room travel: change_map and the triggers, plain and special.
#include <gtest/gtest.h>

#include "game/game_state/game_state.hpp"
#include "game/story_front_end/ending.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/rooms_outside.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/triggers.hpp"
#include "world_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

// Checks how the hero is handed from room to room, mostly by reading what the triggers write into
// game::global. A test places triggers in a room's data, enters it, puts the hero on or near one
// and steps. The usual hand-over only requests a fade: it sets room_transition, goto_room and the
// arrival position, and the room itself stays. The exceptions are a door within one room and the
// outro trigger, which act at once. The constructor clears room_transition, so a set flag comes
// from the test's own steps.
struct travel : world_test::env {
    travel() { global.room_transition = false; }
    // A room without a controller: the hero is placed by hand.
    void enter_plain(engine::room_data& r) { enter(r); }
};

TEST_F(travel, ChangeMapFreezesCarriesAndRequestsTheFade) {
    engine::room_data r = room_with(room::northern_valley_0, "northern_valley_0");
    enter_plain(r);
    auto* h = make_hero(100, 100);
    game::change_map(2780, 683, room::northern_valley_4);
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::northern_valley_4);
    EXPECT_EQ(global.player_x, 2780);
    EXPECT_EQ(global.player_y, 683);
    EXPECT_EQ(h->iframes, 60);
    // Any one of the three still true would fail this, so he can neither move, jump nor cancel
    // while the fade runs.
    EXPECT_FALSE(h->can_move || h->can_jump || h->can_cancel);
    EXPECT_EQ(h->h_speed, 0);
    EXPECT_EQ(global.player_direction, "left");
    EXPECT_TRUE(global.rage_active);
    EXPECT_EQ(global.rage_modifier, 7);
}

TEST_F(travel, ChangeMapDoesNothingForADeadOrMissingHero) {
    engine::room_data r = room_with(room::northern_valley_0, "northern_valley_0");
    enter_plain(r);
    // Called with no instance of the hero in the room, then again with a dead one: both must
    // return before anything is written, his iframes included.
    game::change_map(1, 2, room::northern_valley_1);   // no hero yet
    EXPECT_FALSE(global.room_transition);
    auto* h = make_hero(100, 100);
    h->my_health = 0;
    game::change_map(1, 2, room::northern_valley_1);
    EXPECT_FALSE(global.room_transition);
    EXPECT_EQ(h->iframes, 0);
}

TEST_F(travel, TouchTriggerFiresEveryFrameAndTheLastWriteWins) {
    engine::room_data r = room_with(room::northern_valley_4, "northern_valley_4");
    place_trigger(r, "trigger_touch", "mc_nv_4_0", 2808, 576, 32, 128);
    place_trigger(r, "trigger_touch", "mc_nv_4_fa_7", 40, 256, 16, 128);
    enter_plain(r);
    auto* h = make_hero(2820, 683);
    step();
    EXPECT_EQ(global.goto_room, room::northern_valley_0);
    EXPECT_EQ(global.player_x, 136);
    // During the fade the hero, frozen, is carried onto the other trigger: it writes over.
    h->x = 48;
    h->y = 363;
    step();
    // The fade was already requested, and the trigger still writes: a running transition does not
    // block a second one, it only gets a new target.
    EXPECT_EQ(global.goto_room, room::faded_7);
    EXPECT_EQ(global.player_x, 980);
    EXPECT_TRUE(global.room_transition);
}

TEST_F(travel, TriggerWithoutRowDoesNothing) {
    engine::room_data r = room_with(room::northern_valley_4, "northern_valley_4");
    place_trigger(r, "trigger_touch", "mc_no_such", 0, 0, 64, 64);
    enter_plain(r);
    make_hero(32, 32);
    // The hero stands inside the trigger's box, so it is the unknown name that keeps it quiet and
    // not a lack of contact.
    step(2);
    EXPECT_FALSE(global.room_transition);
}

TEST_F(travel, SpecialDoorFindsTheRowNamedAsItsClass) {
    engine::room_data r = room_with(room::northern_valley_5, "northern_valley_5");
    place(r, "Instances_Walls", "mc_nv_5_4", 884, 448, 32, 64);   // placed without a trigger_name
    enter_plain(r);
    // Found through the plain door's type, so the special door counts as one. This needs the witch
    // present, as she is by default here: without her the door is replaced on entry.
    auto* door = engine::instance_find<game::trigger_door>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->row(), nullptr);
    EXPECT_EQ(door->row()->target, room::northern_valley_4);
}

TEST_F(travel, DoorPromptsBelow16PxOnlyWithAHeroAndActsOnThePress) {
    engine::room_data r = room_with(room::northern_valley_4, "northern_valley_4");
    place_trigger(r, "trigger_door", "mc_nv_4_5", 1624, 544, 32, 64);
    enter_plain(r);
    step(2);   // no hero in the room's first frames: out of reach, no crash
    auto* door = engine::instance_find<game::trigger_door>();
    EXPECT_FALSE(door->show_prompt);

    // The hero's box starts 10 px left of his x: a gap of exactly 16 px shows nothing.
    auto* h = make_hero(1624 - 16 - 10, 587);
    step();
    EXPECT_FALSE(door->show_prompt);
    // One px is the whole difference: x goes from 1598 to 1599 and the gap from 16 to 15. The
    // prompt alone does not start the travel; that waits for the key below.
    h->x += 1;
    step();
    EXPECT_TRUE(door->show_prompt);
    EXPECT_FALSE(global.room_transition);
    h->key_interact = 1;
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::northern_valley_5);
}

TEST_F(travel, InRoomDoorMovesTheHeroAtOnce) {
    // The room is made 1000 px high because the basement lies in the same room, with the hero's
    // arrival at y 875.
    engine::room_data r = room_with(room::northern_valley_5, "northern_valley_5", 1300, 1000);
    place_trigger(r, "trigger_inroom_door", "mc_nv_5_to_basement", 450, 448, 32, 64);
    enter_plain(r);
    auto* h = make_hero(466, 491);
    h->key_interact = 1;
    step();
    EXPECT_EQ(h->x, 462);
    EXPECT_EQ(h->y, 875);
    EXPECT_FALSE(global.room_transition);
    EXPECT_TRUE(h->can_move);
    // Still at its starting value: a move inside the room leaves no arrival position behind for a
    // later room.
    EXPECT_EQ(global.player_x, 0);
}

TEST_F(travel, HouseDoorBecomesTheFinalRestOnceTheWitchIsGone) {
    // Has to be set before the room is entered. No frame is stepped in this test, so the exchange
    // of the door happens during entry.
    global.uniques_grid[game::unique_mother].present = false;
    engine::room_data r = room_with(room::northern_valley_5, "northern_valley_5", 1300, 1000);
    engine::layer_data door_tiles;
    door_tiles.name = "Tiles_Door";
    door_tiles.kind = engine::layer_kind::tiles;
    // Hidden to begin with, so that the check at the end proves the exchange showed the layer.
    door_tiles.visible = false;
    r.layers.push_back(door_tiles);
    place_trigger(r, "mc_nv_5_4", "", 884, 448, 32, 64);
    enter_plain(r);
    EXPECT_EQ(engine::instance_number<game::mc_nv_5_4>(), 0);
    const game::final_rest* rest = engine::instance_find<game::final_rest>();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->x, 736);
    EXPECT_EQ(rest->y, 296);
    EXPECT_TRUE(engine::rt().layer_get(engine::layer_get_id("Tiles_Door"))->visible);
}

TEST_F(travel, FallFromTheMountainsGoesThroughTheNarrationRoomOnce) {
    engine::room_data r = room_with(room::hollows_9, "hollows_9");
    place_trigger(r, "mc_hollows_9_sb_0", "", 1280, 850, 96, 64);
    enter_plain(r);
    auto* h = make_hero(1320, 870);
    step();
    EXPECT_EQ(global.goto_room, room::narration_room);
    EXPECT_EQ(global.narration_story, game::story_pit_fall);
    // The landing place is stored already while the narration room is the next stop, so it is at
    // hand for the room after it.
    EXPECT_EQ(global.player_x, 820);
    EXPECT_EQ(global.player_y, 500);
    EXPECT_EQ(h->iframes, 0);   // the inline hand-over gives none

    // Set by hand to stand for a fall already told. The hero is still on the trigger, which fires
    // again and now names the landing room directly.
    global.hollows_fall = true;
    step();
    EXPECT_EQ(global.goto_room, room::sponger_bluff_0);
}

TEST_F(travel, InlineHandOverCarriesNoDeadHero) {
    engine::room_data r = room_with(room::hollows_9, "hollows_9");
    place_trigger(r, "mc_hollows_9_sb_0", "", 1280, 850, 96, 64);
    place_trigger(r, "mc_ac_5_outro", "", 0, 850, 96, 64);
    enter_plain(r);
    auto* h = make_hero(1320, 870);
    h->my_health = 0;
    // A value unlike the dead hero's 0, so a hand-over that copied his health would show.
    global.player_health = 3;
    step();
    EXPECT_FALSE(global.room_transition);
    EXPECT_EQ(global.player_health, 3);
    // Onto the second trigger, whose box spans x 0 to 96; the first one spans 1280 to 1376. Both
    // have to refuse him.
    h->x = 40;
    step();
    EXPECT_FALSE(global.room_transition);

    h->my_health = 2;
    step();
    EXPECT_EQ(global.goto_room, game::ending_room);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_health, 2);
}

struct pass_case {
    // Outranks the pigman: once true, the room is pedlar_pass_55 with or without him.
    bool changed;
    bool pigman;
    int want;
};

TEST(PedlarPass, RoomFiveByTheChangeAndThePigman) {
    for (const pass_case& c : {pass_case{false, true, room::pedlar_pass_555}, pass_case{false, false, room::pedlar_pass_5},
                               pass_case{true, true, room::pedlar_pass_55}, pass_case{true, false, room::pedlar_pass_55}}) {
        // Starts each case from a fresh state, so that nothing set for the previous one carries
        // over.
        game::global = game::game_state{};
        global.pedlar_change = c.changed;
        global.uniques_grid[game::unique_pigman].present = c.pigman;
        EXPECT_EQ(game::mc_pp_4_5::target(), c.want) << c.changed << c.pigman;
    }
}

TEST_F(travel, OutroTriggerChangesTheRoomAtOnceWithoutAFade) {
    // The ending room must be known to the engine beforehand, because the trigger enters it within
    // the one step below.
    engine::rooms().add(room_with(game::ending_room, "outro_room", 960, 540));
    engine::room_data r = room_with(room::astray_caverns_5, "astray_caverns_5");
    place_trigger(r, "mc_outro", "", 0, 0, 64, 64);
    enter_plain(r);
    make_hero(20, 20);
    // A marker the trigger must leave alone: it goes straight to the room and does not use the
    // fade's target.
    global.goto_room = room::hollows_0;
    step();
    EXPECT_EQ(engine::rt().room(), game::ending_room);
    EXPECT_FALSE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::hollows_0);
}

}  // namespace
