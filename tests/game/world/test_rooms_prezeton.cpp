// Prezeton, Elarisad and Osterdune as committed, entered in the headless runtime: the village
// street's doors and Eli's phase follow the brothers' story at each entry, the columns by day
// and night, the two farm rooms without an area, the rest points, the one-way links and the
// doors.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/ambience.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "gates_fixture.hpp"
#include "example_rooms.hpp"

namespace {

namespace room = game::room;
using game::global;

// This list and the two after it are statics inside functions: built on first use and returned by
// reference, so a loop can hold on to them safely and the column test can lay its expected looks
// over them area by area.
const std::vector<int>& prezeton_rooms() {
    static const std::vector<int> r{room::prezeton_0, room::prezeton_1, room::prezeton_2,  room::prezeton_3,
                                    room::prezeton_4, room::prezeton_5, room::prezeton_6,  room::prezeton_7,
                                    room::prezeton_8, room::prezeton_9, room::prezeton_10, room::prezeton_11,
                                    room::prezeton_12};
    return r;
}
const std::vector<int>& elarisad_rooms() {
    static const std::vector<int> r{room::elarisad_0, room::elarisad_1, room::elarisad_2, room::elarisad_3,
                                    room::elarisad_4, room::elarisad_5, room::elarisad_6, room::elarisad_7,
                                    room::elarisad_8, room::elarisad_9, room::elarisad_10};
    return r;
}
const std::vector<int>& farm_rooms() {
    static const std::vector<int> r{room::farm_0, room::farm_1, room::farm_2, room::farm_3, room::farm_4,
                                    room::farm_5, room::farm_6, room::farm_7, room::farm_8, room::farm_9};
    return r;
}
// Joins the three lists into one sorted set of 13 + 11 + 10 = 34 rooms. Taking their addresses
// works because the functions return references to statics, not temporaries.
std::set<int> our_rooms() {
    std::set<int> all;
    for (const auto* area : {&prezeton_rooms(), &elarisad_rooms(), &farm_rooms()}) all.insert(area->begin(), area->end());
    return all;
}

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. After a failed
// load the caller still gets a room, perhaps an empty one, and its later checks may fail as well.
engine::room_data room_file(int id) {
    engine::room_data r;
    std::string error;
    EXPECT_TRUE(engine::load_tiled_room_file(
        std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(room::name_of(id)) + ".tmj", r, error))
        << error;
    return r;
}

class rooms_prezeton : public gates_test::env {
protected:
    // Enters a committed room with the hero carried to (x, y); (0, 0) is the default spawn.
    void enter_room(int id, double x = 0, double y = 0) {
        // The position has to be in place before enter, which uses it to put the hero down.
        global.player_x = x;
        global.player_y = y;
        enter(room_file(id));
        // Needed by use_door, which answers with this same flag: one left set by the entry would
        // read as a door that opened.
        global.room_transition = false;
    }
    // Stands the hero beside a door's left edge and presses interact; whether the room changed.
    bool use_door(engine::instance* door) {
        // A missing door or hero gives false, the same answer as a closed door. Tests that expect
        // false therefore first make sure that the door exists, and mostly have a matching case
        // that opens.
        const engine::handle<engine::instance> d(door);
        if (!d || !hero()) return false;
        // Puts him at the door's edge and near its foot: a door whose box has left 400 and bottom
        // 700 puts him at (395, 679).
        hero()->x = d->bbox().left - 5;
        hero()->y = d->bbox().bottom - 21;
        // One step with the hero in place comes before the key goes down, so the door has met him
        // by the time he presses.
        step();
        hero()->key_interact = 1;
        step();
        // The hero is fetched again because he may be gone after the step. The key is let go so
        // that a later step or a second call does not start with it held down.
        if (hero()) hero()->key_interact = 0;
        // True only for a change of room. A door within the room moves the hero and still gives
        // false.
        return global.room_transition;
    }
};

// ---- the village street ----

struct street_case {
    // The two phases are those of the brothers, whose progress decides which doors the street
    // offers.
    const char* name;
    int kapendice, voolts;
    bool door_7, door_8;   // offered: the mayor's, Eli's
};

class street_doors : public rooms_prezeton, public ::testing::WithParamInterface<street_case> {};

// Two stages are checked: the gate rows directly after entry, then the doors' visibility after
// three steps. A failure in the second stage alone points at the doors, not at the rule that sets
// the rows.
TEST_P(street_doors, FollowThePhasesAtEntryWhateverTheRowsHeld) {
    const street_case& c = GetParam();
    global.npc_grid[game::npc_id_kapendice].phase = c.kapendice;
    global.npc_grid[game::npc_id_voolts].phase = c.voolts;
    // The rows start the other way round, as a loaded save might hold them.
    global.gates_grid[game::gate_prezeton_door_7].open = !c.door_7;
    // Starting from the opposite value means that a rule which only ever opens, or only ever
    // closes, a door cannot pass: each case needs the row to be written.
    global.gates_grid[game::gate_prezeton_door_8].open = !c.door_8;
    enter_room(room::prezeton_5);
    EXPECT_EQ(global.gates_grid[game::gate_prezeton_door_7].open, c.door_7);
    EXPECT_EQ(global.gates_grid[game::gate_prezeton_door_8].open, c.door_8);
    step(3);
    // Both door objects must exist even when they are not offered; a closed door is hidden, not
    // removed.
    const engine::handle<game::mc_pr_5_7> mayor(engine::instance_find<game::mc_pr_5_7>());
    const engine::handle<game::mc_pr_5_8> eli(engine::instance_find<game::mc_pr_5_8>());
    ASSERT_TRUE(mayor);
    ASSERT_TRUE(eli);
    EXPECT_EQ(mayor->is_visible, c.door_7);
    EXPECT_EQ(eli->is_visible, c.door_8);
    // The hunter's door is always there.
    EXPECT_NE(game::first_of_class("trigger_door"), nullptr);
}

// The mayor's door does not follow a simple threshold: it is offered at phase 3, withdrawn at 4
// and offered again from 5 to 7. Eli's door is closed at Voolts's phase 0 and open at the others
// tried, 1 to 4 and 7. The pairs mix the brothers, as in 4 and 3, which gives a closed mayor's
// door beside an open one for Eli.
INSTANTIATE_TEST_SUITE_P(
    phases, street_doors,
    ::testing::Values(street_case{"kapendice_0_voolts_0", 0, 0, false, false},
                      street_case{"kapendice_1_voolts_1", 1, 1, false, true},
                      street_case{"kapendice_2_voolts_2", 2, 2, false, true},
                      street_case{"kapendice_3_voolts_0", 3, 0, true, false},
                      street_case{"kapendice_4_voolts_3", 4, 3, false, true},
                      street_case{"kapendice_5_voolts_4", 5, 4, true, true},
                      street_case{"kapendice_6_voolts_7", 6, 7, true, true},
                      street_case{"kapendice_7_voolts_0", 7, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last number is Eli's phase wanted after entry and three steps; Voolts's own phase must come
// out as it went in.
struct eli_case {
    const char* name;
    int room, voolts, eli, eli_after;
};

class eli_rule : public rooms_prezeton, public ::testing::WithParamInterface<eli_case> {};

TEST_P(eli_rule, MovesOnlyOnTheStreetWhileTheMayorWaitsAndSavesNothing) {
    const eli_case& c = GetParam();
    // Removed first, so that a save found at the end could only have been written by this entry.
    game::delete_save();
    global.npc_grid[game::npc_id_voolts].phase = c.voolts;
    global.npc_grid[game::npc_id_eli].phase = c.eli;
    enter_room(c.room);
    step(3);
    EXPECT_EQ(global.npc_grid[game::npc_id_eli].phase, c.eli_after);
    EXPECT_EQ(global.npc_grid[game::npc_id_voolts].phase, c.voolts);
    EXPECT_FALSE(saved());
}

// Eli goes to 5 only in the street room, only with Voolts at exactly 4, and only from a phase
// below 5. The neighbours 3 and 5 fix that one value, and the case at 6 shows that he is not
// pulled back. Starting from 0 works as well as from 2, so the phases between may be skipped.
INSTANTIATE_TEST_SUITE_P(cases, eli_rule,
                         ::testing::Values(eli_case{"voolts_4_eli_2_becomes_5", room::prezeton_5, 4, 2, 5},
                                           eli_case{"voolts_4_eli_0_becomes_5", room::prezeton_5, 4, 0, 5},
                                           eli_case{"eli_at_5_stays", room::prezeton_5, 4, 5, 5},
                                           eli_case{"eli_at_6_stays", room::prezeton_5, 4, 6, 6},
                                           eli_case{"voolts_5_leaves_eli", room::prezeton_5, 5, 2, 2},
                                           eli_case{"voolts_3_leaves_eli", room::prezeton_5, 3, 2, 2},
                                           eli_case{"another_room_leaves_eli", room::prezeton_4, 4, 2, 2},
                                           eli_case{"a_house_leaves_eli", room::prezeton_8, 4, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The doors are settled once per entry, and this test pins that down: a check made at each step
// would show the door in the middle of the visit and fail here.
TEST_F(rooms_prezeton, APhaseChangedDuringAVisitShowsAtTheNextEntry) {
    enter_room(room::prezeton_5);
    step(3);
    const engine::handle<game::mc_pr_5_7> door(engine::instance_find<game::mc_pr_5_7>());
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->is_visible);
    global.npc_grid[game::npc_id_kapendice].phase = 3;   // the hunter sends the hero to the mayor
    // Thirty steps give a late update ample time to show itself.
    step(30);
    EXPECT_FALSE(door->is_visible);
    EXPECT_FALSE(global.gates_grid[game::gate_prezeton_door_7].open);
    // A hidden door must also refuse to work and show no prompt, even with the hero beside it and
    // the key pressed.
    EXPECT_FALSE(use_door(door.get()));
    EXPECT_FALSE(door->show_prompt);

    // Only the second of these entries matters for the rule, as the street is the room that
    // settles the doors.
    enter_room(room::prezeton_6);   // into the hunter's house and out again
    enter_room(room::prezeton_5);
    step(3);
    // Looked up afresh, because the first handle belongs to the door of the earlier visit.
    const engine::handle<game::mc_pr_5_7> again(engine::instance_find<game::mc_pr_5_7>());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->is_visible);
    EXPECT_TRUE(use_door(again.get()));
    EXPECT_EQ(global.goto_room, room::prezeton_7);
}

// ---- the set-up columns ----

struct look {
    // Pairs by day and night, labels first and weather constants last. A look whose two numbers
    // are equal does not change with the hour.
    int backdrop_day, backdrop_night, ambience_day, ambience_night, weather_day, weather_night;
};

// Works on the setup rows alone, without entering a room, so it covers each room cheaply.
// TheStreetByNightAndTheHousesAlike checks on two of them that the picked values really take
// effect.
TEST(RoomsPrezetonColumns, EveryRoomLooksAndSoundsAsItsAreaSaysByDayAndNight) {
    using game::weather_fireflies;
    using game::weather_mosquitoes;
    using game::weather_none;
    const look village{16, 15, 2, 4, weather_none, weather_fireflies};
    const look wood{17, 17, 6, 6, weather_fireflies, weather_fireflies};
    const look house{15, 15, 1, 1, weather_none, weather_none};
    const look elarisad{6, 7, 14, 14, weather_mosquitoes, weather_mosquitoes};
    const look farm{4, 5, 2, 4, weather_none, weather_fireflies};
    const look farmhouse{5, 5, 1, 1, weather_none, weather_none};
    std::map<int, std::pair<look, int>> want;   // the look and the area
    // Each area is filled in whole and the exceptions are laid over it afterwards; the other order
    // would wipe them out. The exceptions change only the look, so the houses and the woods keep
    // the area of their village.
    for (int r : prezeton_rooms()) want[r] = {village, game::area_prezeton};
    for (int r : {room::prezeton_3, room::prezeton_11, room::prezeton_12}) want[r].first = wood;
    for (int r : {room::prezeton_6, room::prezeton_7, room::prezeton_8}) want[r].first = house;
    for (int r : elarisad_rooms()) want[r] = {elarisad, game::area_elarisad};
    // Looks like the woods of Prezeton but still belongs to Elarisad, as only the first half of
    // the pair is replaced.
    want[room::elarisad_10].first = wood;
    for (int r : farm_rooms()) want[r] = {farm, game::area_osterdune};
    want[room::farm_5].first = farmhouse;
    // These two rooms look like the rest of the farm but name no area, which is what lets the
    // hero's old area last through them.
    want[room::farm_0].second = want[room::farm_1].second = game::area_none;

    for (const auto& [id, w] : want) {
        const game::setup_row* r = game::find_setup_row(id);
        ASSERT_NE(r, nullptr) << room::name_of(id);
        const look& l = w.first;
        for (bool night : {false, true}) {
            const std::string at = std::string(room::name_of(id)) + (night ? " by night" : " by day");
            // The second argument is the change of Pedlar's Pass, held at false here. For
            // prezeton_0, day must give backdrop 16 and night 15.
            EXPECT_EQ(r->backdrop.pick(night, false), night ? l.backdrop_night : l.backdrop_day) << at;
            EXPECT_EQ(r->ambience.pick(night, false), night ? l.ambience_night : l.ambience_day) << at;
            EXPECT_EQ(r->weather.pick(night, false), night ? l.weather_night : l.weather_day) << at;
            // No room of these areas changes with the Pedlar's Pass.
            EXPECT_EQ(r->backdrop.pick(night, true), r->backdrop.pick(night, false)) << at;
        }
        EXPECT_EQ(r->area, w.second) << room::name_of(id);
        // The street is the one room of the 34 with an action at creation. Its doors and Eli's
        // phase are settled on entry to this room, so losing the pointer would freeze both.
        EXPECT_EQ(r->at_creation != nullptr, id == room::prezeton_5) << room::name_of(id);
        // Rooms with backdrop 17 must have no offsets at all. For the other rooms the offsets are
        // not looked at here.
        if (l.backdrop_day == 17) {
            for (double o : r->bg_offsets) EXPECT_EQ(o, 0) << room::name_of(id);
        }
    }
    // Catches an id listed twice or a room missing from the lists, either of which would make the
    // map smaller.
    EXPECT_EQ(want.size(), 34u);
}

TEST(RoomsPrezetonColumns, TheExampleRoomsHoldTheirValues) {
    using world_test::example_room;
    using world_test::fixed_arrival;
    // One room of each area, with its values written out in full, so that a slip in copying a
    // whole block of rows shows up.
    world_test::expect_example_rooms(
        {example_room{room::prezeton_0, {50, 980, 350, 800}, game::spawn_kind::camp, 0, 0, {350, 200, 180, 180}},
         example_room{room::elarisad_0, {80, 1800, 250, 1000}, game::spawn_kind::fixed, 180, 747, {250, 200, 190, 150}},
         example_room{room::farm_0, {80, 1835, 350, 900}, game::spawn_kind::fixed, 1760, 747, {340, 340, 340, 340}}});
    // Two of these arrivals match a fixed spawn above: mc_pr_12_el_0 at (180, 747) and
    // mc_sw_17_f_0 at (1760, 747). The hero thus stands on the same spot whether he walks in or
    // spawns there, and the numbers should be changed together.
    world_test::expect_arrivals({fixed_arrival{"mc_pr_1_0", 140, 587}, fixed_arrival{"mc_sw_15_pr_0", 880, 651},
                                 fixed_arrival{"mc_el_1_0", 1750, 619}, fixed_arrival{"mc_pr_12_el_0", 180, 747},
                                 fixed_arrival{"mc_f_1_0", 150, 587}, fixed_arrival{"mc_sw_17_f_0", 1760, 747},
                                 fixed_arrival{"mc_pr_10_am_0_down", 1780, 715}});
}

TEST_F(rooms_prezeton, TheStreetByNightAndTheHousesAlike) {
    // Set before the first entry, since the look is picked on entry.
    global.world_night = true;
    enter_room(room::prezeton_5);
    EXPECT_TRUE(engine::audio_is_playing(game::ambience_sound(4)));
    step(3);
    EXPECT_EQ(global.weather, game::weather_fireflies);
    // Entered straight from the street with its fireflies, so this also shows that a house clears
    // the weather it inherits. Its sound is label 1 despite the night.
    enter_room(room::prezeton_7);
    EXPECT_TRUE(engine::audio_is_playing(game::ambience_sound(1)));
    step(3);
    EXPECT_EQ(global.weather, game::weather_none);
}

// ---- areas and rest points ----

TEST_F(rooms_prezeton, TheWayFromSwallowersRetreatJoinsOsterduneOnlyInItsThirdRoom) {
    // The walk starts as if the hero came from the retreat, with that area current and already
    // discovered, so that it does not count as new.
    global.current_area = game::area_swallowers_retreat;
    global.discovered[game::area_swallowers_retreat].discovered = true;
    // Counts the flags over the whole list, each adding 0 or 1. The total also catches a wrong
    // area being discovered, which a look at Osterdune's flag alone would miss.
    const auto discovered = [] {
        int n = 0;
        for (const auto& d : global.discovered) n += d.discovered;
        return n;
    };
    const int before = discovered();
    // The first two farm rooms have no area, so they leave the current one as it was and discover
    // nothing.
    enter_room(room::farm_0, 1760, 747);
    step(5);
    EXPECT_EQ(global.current_area, game::area_swallowers_retreat);
    enter_room(room::farm_1, 1784, 731);
    step(5);
    EXPECT_EQ(global.current_area, game::area_swallowers_retreat);
    EXPECT_EQ(discovered(), before);

    enter_room(room::farm_2, 1784, 731);
    step(5);
    EXPECT_EQ(global.current_area, game::area_osterdune);
    EXPECT_TRUE(global.discovered[game::area_osterdune].discovered);
    // The way back runs through the same two rooms, and now they keep Osterdune. The area thus
    // depends on where the hero comes from, not on the room.
    for (int back : {room::farm_1, room::farm_0}) {
        enter_room(back);
        step(5);
        EXPECT_EQ(global.current_area, game::area_osterdune) << room::name_of(back);
    }
    // One more than at the start, after five entries: the rooms without an area have added nothing
    // in either direction.
    EXPECT_EQ(discovered(), before + 1);
}

struct rest_case {
    // The flag says which kind of rest point the room holds, and so where the hero's height is
    // measured from.
    const char* name;
    int room;
    bool camp;
};

class prezeton_rest_spawn : public rooms_prezeton, public ::testing::WithParamInterface<rest_case> {};

// No position is passed, so enter_room carries (0, 0) and the rest point decides where he stands.
TEST_P(prezeton_rest_spawn, ArrivingWithoutAPointStandsAtTheRestPoint) {
    const rest_case& c = GetParam();
    enter_room(c.room);
    // The cast gives both branches a common type; pointers to two different classes could not
    // stand in one conditional. Only the class wanted is searched, so a camp in place of a
    // checkpoint fails on the null check.
    const engine::instance* rest = c.camp ? static_cast<const engine::instance*>(engine::instance_find<game::camp>())
                                          : engine::instance_find<game::checkpoint>();
    ASSERT_NE(rest, nullptr);
    // Copied before the step, so that the comparison does not depend on the object afterwards.
    const double rx = rest->x, ry = rest->y;
    step();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, rx);
    // At a camp he stands camp_rise higher than the object, and y grows downward, hence the minus.
    EXPECT_EQ(hero()->y, c.camp ? ry - game::camp_rise : ry);
}

INSTANTIATE_TEST_SUITE_P(rooms, prezeton_rest_spawn,
                         ::testing::Values(rest_case{"prezeton_9", room::prezeton_9, false},
                                           rest_case{"farm_8", room::farm_8, false},
                                           rest_case{"prezeton_0", room::prezeton_0, true},
                                           rest_case{"elarisad_4", room::elarisad_4, true},
                                           rest_case{"elarisad_8", room::elarisad_8, true},
                                           rest_case{"farm_3", room::farm_3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the ways ----

TEST(RoomsPrezetonLinks, EveryWayHasItsWayBackButTheTwoOneWayLinks) {
    const std::set<int> ours = our_rooms();
    // Holds the rows of the whole world, since a way back may start in a room outside these areas;
    // only the counts by kind are limited to the 34 rooms.
    std::multimap<int, int> ways;
    std::map<game::trigger_kind, int> kinds;
    for (const game::trigger_row* t : game::trigger_rows()) {
        ways.insert({t->room, t->target});
        if (ours.count(t->room)) ++kinds[t->kind];
    }
    // Direct ways only: it asks whether a single trigger leads there, not whether a longer walk
    // would.
    const auto leads = [&](int from, int to) {
        auto [a, b] = ways.equal_range(from);
        for (auto it = a; it != b; ++it)
            if (it->second == to) return true;
        return false;
    };
    // Together 59 + 12 + 2 = 73 rows. Doors and specials are added up, so a door that gains code
    // of its own and changes kind does not upset the test.
    EXPECT_EQ(kinds[game::trigger_kind::touch], 59);
    EXPECT_EQ(kinds[game::trigger_kind::door] + kinds[game::trigger_kind::special], 12);
    EXPECT_EQ(kinds[game::trigger_kind::inroom_door], 2);

    // Each one-way link is checked twice, that it leads there and that nothing leads back, so
    // neither a lost trigger nor a new return way slips through.
    EXPECT_TRUE(leads(room::elarisad_9, room::sponger_bluff_10));
    EXPECT_FALSE(leads(room::sponger_bluff_10, room::elarisad_9));
    EXPECT_TRUE(leads(room::farm_9, room::farm_4));
    EXPECT_FALSE(leads(room::farm_4, room::farm_9));
    for (const game::trigger_row* t : game::trigger_rows()) {
        // Ways out of the three areas are not asked for a return, which is why the link to Sponger
        // Bluff needs no exception below. A trigger that stays in its own room is skipped too.
        if (!ours.count(t->room) || !ours.count(t->target) || t->room == t->target) continue;
        // The one way inside these areas that has no return, as checked above.
        if (t->name == "mc_f_9_4") continue;
        EXPECT_TRUE(leads(t->target, t->room)) << t->name << " has no way back";
    }
    // The two ways from the fourth room of Elarisad into the fifth arrive apart.
    const game::trigger_row* low = game::find_trigger("mc_el_4_5");
    const game::trigger_row* up = game::find_trigger("mc_el_4_5_up");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(low->target, room::elarisad_5);
    EXPECT_EQ(up->target, room::elarisad_5);
    // The distance is zero only if both coordinates agree, so it is enough for the two arrivals to
    // differ in one of them.
    EXPECT_NE(std::hypot(low->arrival.x - up->arrival.x, low->arrival.y - up->arrival.y), 0);
}

// Plays the links through the committed rooms, so the box placed in the file has to lie where the
// row says, which the test of the rows alone cannot show.
TEST_F(rooms_prezeton, TheOneWayLinksTakeTheHeroWhereTheySay) {
    for (const char* name : {"mc_f_9_4", "mc_el_9_sb_10", "mc_el_4_5_up"}) {
        const game::trigger_row* t = game::find_trigger(name);
        ASSERT_NE(t, nullptr) << name;
        enter_room(t->room);
        // The hero is there to be moved only after a first step; the null check guards the two
        // writes below.
        step();
        ASSERT_NE(hero(), nullptr) << name;
        // The middle of the row's box. Being there for a step is enough, with no key pressed.
        hero()->x = t->box.x + t->box.w / 2;
        hero()->y = t->box.y + t->box.h / 2;
        step();
        EXPECT_TRUE(global.room_transition) << name;
        EXPECT_EQ(global.goto_room, t->target) << name;
        EXPECT_EQ(global.player_x, t->arrival.x) << name;
        EXPECT_EQ(global.player_y, t->arrival.y) << name;
    }
}

// The flag is raised after the room is already running, so the door has to look at it when used;
// one read at entry would let him through. The same door then opens with the same steps, which
// shows that the refusal came from the fight.
TEST_F(rooms_prezeton, TheFarmhouseDoorIsClosedWhileABossFightRuns) {
    enter_room(room::farm_4);
    step(3);
    const engine::handle<game::mc_f_4_5> door(engine::instance_find<game::mc_f_4_5>());
    ASSERT_TRUE(door);
    global.boss = true;
    EXPECT_FALSE(use_door(door.get()));
    EXPECT_FALSE(door->show_prompt);
    global.boss = false;
    EXPECT_TRUE(use_door(door.get()));
    EXPECT_EQ(global.goto_room, room::farm_5);
}

// The room must not change, so a false from use_door is the right outcome here and proves little
// by itself; the hero's new position is the proof that the door worked.
TEST_F(rooms_prezeton, TheInRoomDoorsMoveTheHeroWithinHisRoom) {
    for (const char* name : {"mc_f_5_to_basement", "mc_f_8_to_ground"}) {
        const game::trigger_row* t = game::find_trigger(name);
        ASSERT_NE(t, nullptr) << name;
        enter_room(t->room);
        step(3);
        // Takes whichever in-room door is found first. That is enough while the room holds one,
        // and the link test counts two of them in these areas, one for each room named here.
        engine::instance* door = engine::instance_find<game::trigger_inroom_door>();
        ASSERT_NE(door, nullptr) << name;
        EXPECT_FALSE(use_door(door)) << name;
        EXPECT_EQ(hero()->x, t->arrival.x) << name;
        EXPECT_EQ(hero()->y, t->arrival.y) << name;
    }
}

// ---- what stands in the rooms ----

TEST_F(rooms_prezeton, TheTowerHumIsHeardFarther) {
    enter_room(room::elarisad_3);
    // Finds the first emitter in the room, so a second one placed there would make this check
    // depend on their order.
    const auto* hum = engine::instance_find<game::sound_emitter>();
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->max_distance, 600);
}

TEST_F(rooms_prezeton, TheTransmuterWaitsOnlyForKoltedazsContract) {
    // The phases on either side of 5 are tried as well, so a rule of "from 5 on" or "up to 5"
    // fails. The room is entered anew each time, as the phase is set before entry.
    for (int phase : {4, 5, 6}) {
        global.npc_grid[game::npc_id_koltedaz].phase = phase;
        enter_room(room::elarisad_10);
        step();
        EXPECT_EQ(engine::instance_find<game::mage_black_elarisad>() != nullptr, phase == 5) << phase;
    }
}

// Foes keep clear of where the hero arrives, spawns and rests, and the rooms are not crowded.
TEST(RoomsPrezetonFoes, StandClearOfArrivalsAndRestPoints) {
    // Reads the files and the rows without running the game, so it measures where the foes are
    // placed, not where they might walk.
    for (int id : our_rooms()) {
        const engine::room_data r = room_file(id);
        const game::setup_row* row = game::find_setup_row(id);
        ASSERT_NE(row, nullptr);
        // Only x positions are gathered, so the distance is measured along the ground: a foe on a
        // ledge right above an arrival counts as too near.
        std::vector<double> keep_clear;
        if (row->spawn.kind == game::spawn_kind::fixed) keep_clear.push_back(row->spawn.x);
        // Looks through the triggers of the whole world, because the hero may arrive from any
        // area. An arrival of (0, 0) stands for the default spawn, which the row or the rest point
        // already covers.
        for (const game::trigger_row* t : game::trigger_rows())
            if (t->target == id && (t->arrival.x != 0 || t->arrival.y != 0)) keep_clear.push_back(t->arrival.x);
        int foes = 0;
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) {
                // Rest points join the list while the foes are counted. The distances wait for a
                // second pass, since a camp may stand in a layer that comes after the foes.
                if (o.class_name == "camp" || o.class_name == "checkpoint") keep_clear.push_back(o.x);
                if (l.name == "Instances_Enemies") ++foes;
            }
        EXPECT_LE(foes, 4) << r.name;
        // Each foe is held against each point: with an arrival at x 1000, a foe at 1250 or at 750
        // just passes and one at 1200 fails.
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (l.name == "Instances_Enemies")
                    for (double x : keep_clear) EXPECT_GE(std::fabs(o.x - x), 250) << o.class_name << " in " << r.name;
    }
}

}  // namespace
