// The rooms of Amvrossos, Pointer's Wood, Mergont Peak and the King's Castle: what their rows
// derive beyond the columns. Koltedaz moves to the palace once, the castle's hall adds its page
// once, the area-less rooms carry the area of the room before, the peak's pit drops the hero
// into a ring walked one way, and the castle's inner rooms are reached only through gate doors
// that stand where the hero lands coming back.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/player/hero_fixture.hpp"
#include "gates_fixture.hpp"
#include "example_rooms.hpp"

namespace {

namespace room = game::room;
using game::global;

// Gives the tests two ways into a room: enter_file loads the committed room file with its walls,
// doors and rest points, while enter_bare builds a room that holds nothing but the controller, so
// that just its set-up row acts. enter_file runs no frame of its own; a test that needs the hero
// or the later pass has to call step itself.
class far_rooms : public gates_test::env {
protected:
    // Enters a committed room file with the hero carried to (x, y); (0, 0) is the default spawn.
    void enter_file(int id, double x = 0, double y = 0) {
        engine::room_data r;
        std::string error;
        const std::string name(room::name_of(id));
        // A fatal assertion in a helper returns from the helper alone. If the file does not load,
        // the failure is recorded and the calling test goes on in whatever room was entered
        // before.
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r, error))
            << error;
        global.player_x = x;
        global.player_y = y;
        enter(r);
        // Cleared after the entry, so that a transition seen later in a test comes from the frames
        // played since then. gate_arrival relies on this when it checks that the interact key
        // started one.
        global.room_transition = false;
    }
    // Enters a room built here that holds only the room controller, and runs its set-up.
    void enter_bare(int id) {
        engine::room_data r = room_with(id, std::string(room::name_of(id)));
        place(r, "Instances_Controllers", "room_controller", 0, 0);
        // A point other than (0, 0) counts as carried, so the set-up does not fall back on the
        // default spawn. A bare room has no rest point that such a spawn could use.
        global.player_x = 500;
        global.player_y = 500;
        enter(r);
        // The area and its discovery mark are not there after the first frame; they come with the
        // later pass, which has run by frame 3. Fewer frames would leave current_area as it was
        // before the room.
        step(3);
    }
    // Compares the exact class name and returns the first match in the engine's order, or null
    // when the room has none. The loop cannot be left early, so the test on found keeps later
    // matches from replacing the first. The pointer is borrowed from the running room and must not
    // be kept across another entry.
    static engine::instance* find_class(const std::string& cls) {
        engine::instance* found = nullptr;
        engine::for_each<engine::instance>([&](engine::instance& i) {
            if (!found && i.get_class().name == cls) found = &i;
        });
        return found;
    }
};

// ---- entry actions ----

struct koltedaz_case {
    const char* name;
    // Phase on the way in, and the phase expected after the first entry as well as after the
    // second.
    int before, after;
};

class koltedaz : public far_rooms, public ::testing::WithParamInterface<koltedaz_case> {};

// The phase is read straight after enter_file with no step between, so the move has to happen
// during the entry itself. Entering twice tells a fixed move from a count: phase 3 becomes 4 and
// must still be 4 the second time, where adding one at each entry would give 5.
TEST_P(koltedaz, EnteringTheMainHallMovesHimFromTheRetreatToThePalaceOnly) {
    global.npc_grid[game::npc_id_koltedaz].phase = GetParam().before;
    enter_file(room::amvrossos_6);
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, GetParam().after);
    enter_file(room::amvrossos_6);   // a later entry changes nothing
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, GetParam().after);
}

// Phase 3 is the one value that changes. Its neighbours 2 and 4, and the far ends 0 and 9, guard
// against a condition written as "at least 3" or "below 4".
INSTANTIATE_TEST_SUITE_P(phases, koltedaz,
                         ::testing::Values(koltedaz_case{"phase_0", 0, 0}, koltedaz_case{"phase_2", 2, 2},
                                           koltedaz_case{"phase_3_moves", 3, 4}, koltedaz_case{"phase_4", 4, 4},
                                           koltedaz_case{"phase_9", 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(far_rooms, TheCastleHallAddsItsPageWithTheNoticeOnTheFirstEntryOnly) {
    // Counted before the entry and compared relatively, so the test does not depend on how many
    // pages a game starts with.
    const std::size_t pages = global.narrative_array.size();
    enter_file(room::castle_5);
    ASSERT_EQ(global.narrative_array.size(), pages + 1);
    EXPECT_EQ(global.narrative_array.back(), global.narrative_reference_array[76]);
    EXPECT_GT(global.notification_life, 0);

    // The first entry left a notice running. Both its time and its text are cleared, so that
    // anything found after the second entry would have been set by that entry.
    global.notification_life = 0;
    global.notification_text.clear();
    enter_file(room::castle_5);
    EXPECT_EQ(global.narrative_array.size(), pages + 1);
    EXPECT_EQ(global.notification_life, 0);
    EXPECT_TRUE(global.notification_text.empty());
}

// ---- the area column ----

struct area_chain {
    const char* name;
    int area_before;                     // the room walked in from
    // In walking order: the area left by one room is what the next one starts from, so the rows of
    // a chain cannot be reordered or run on their own.
    std::vector<std::pair<int, int>> rooms;   // room, current_area after its set-up
};

class area_carry : public far_rooms, public ::testing::WithParamInterface<area_chain> {};

// Sets the starting area by hand, then walks the chain through bare rooms. From Prezeton,
// amvrossos_0, 1 and 2 must leave the area at Prezeton, and amvrossos_3 is the first to change it
// to Amvrossos.
TEST_P(area_carry, RoomsWithoutAnAreaKeepTheAreaOfTheRoomBefore) {
    const area_chain& c = GetParam();
    global.current_area = c.area_before;
    for (auto [id, want] : c.rooms) {
        const int before = global.current_area;
        // Read before the entry, because the set-up may set this very flag. In an area-less room,
        // want is the carried area, and its flag must come out as it went in, whether set or not.
        const bool known = global.discovered[want].discovered;
        enter_bare(id);
        EXPECT_EQ(global.current_area, want) << room::name_of(id);
        // An area-less room marks nothing; the first room of an area marks it.
        if (want == before) EXPECT_EQ(global.discovered[want].discovered, known) << room::name_of(id);
        else EXPECT_TRUE(global.discovered[want].discovered) << room::name_of(id);
    }
}

// Some chains first need a room that has an area: from_the_castle starts in Amvrossos, castle_0
// switches to the King's Castle, and only then do amvrossos_17 and amvrossos_16 have something
// different to carry until amvrossos_15 switches back.
INSTANTIATE_TEST_SUITE_P(
    chains, area_carry,
    ::testing::Values(
        area_chain{"from_prezeton", game::area_prezeton,
                   {{room::amvrossos_0, game::area_prezeton}, {room::amvrossos_1, game::area_prezeton},
                    {room::amvrossos_2, game::area_prezeton}, {room::amvrossos_3, game::area_amvrossos}}},
        area_chain{"from_the_castle", game::area_amvrossos,
                   {{room::castle_0, game::area_kings_castle}, {room::amvrossos_17, game::area_kings_castle},
                    {room::amvrossos_16, game::area_kings_castle}, {room::amvrossos_15, game::area_amvrossos}}},
        area_chain{"from_osterdune", game::area_osterdune,
                   {{room::pointer_7, game::area_osterdune}, {room::pointer_6, game::area_pointers_wood}}},
        area_chain{"into_the_wood", game::area_amvrossos,
                   {{room::pointer_0, game::area_amvrossos}, {room::pointer_1, game::area_pointers_wood}}},
        area_chain{"up_the_peak", game::area_kings_castle,
                   {{room::mergont_0, game::area_kings_castle}, {room::mergont_1, game::area_kings_castle},
                    {room::mergont_2, game::area_kings_castle}, {room::mergont_3, game::area_mergont_peak}}},
        area_chain{"from_the_temple", game::area_ancient_temple,
                   {{room::mergont_9, game::area_ancient_temple}, {room::mergont_8, game::area_mergont_peak}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- day and night ----

struct look_case {
    int room;
    bool night;
    // Backdrop and ambience are the labels used in the set-up rows, not object or sound numbers;
    // backdrop_objects and ambience_sound translate them.
    int backdrop, ambience, weather;
};

// Reads the set-up rows directly and enters no room, so a failure here points at the table and not
// at the controller.
TEST(FarRoomsLook, DayAndNightColumnsFollowTheAreasRules) {
    using game::weather_dust, game::weather_dustfly, game::weather_fireflies, game::weather_none;
    // pointer_0 is listed for both day and night with the same three values, which pins that its
    // look does not depend on the hour.
    const look_case cases[] = {
        {room::amvrossos_3, true, 15, 4, weather_fireflies},   {room::amvrossos_4, true, 15, 4, weather_none},
        {room::amvrossos_5, true, 15, 4, weather_none},        {room::amvrossos_6, false, 16, 15, weather_dustfly},
        {room::amvrossos_13, true, 15, 15, weather_dustfly},   {room::amvrossos_14, true, 18, 4, weather_fireflies},
        {room::pointer_0, false, 17, 16, weather_dust},        {room::pointer_0, true, 17, 16, weather_dust},
        {room::pointer_3, true, 17, 18, weather_fireflies},    {room::pointer_7, false, 4, 2, weather_none},
        {room::castle_0, false, 19, 2, weather_none},          {room::castle_1, true, 18, 21, weather_fireflies},
        {room::castle_4, true, 18, 21, weather_fireflies},     {room::castle_5, true, 18, 21, weather_dustfly},
        {room::castle_13, true, 18, 22, weather_dustfly},      {room::mergont_7, false, 22, 19, weather_dustfly},
    };
    for (const look_case& c : cases) {
        const game::setup_row* r = game::find_setup_row(c.room);
        ASSERT_NE(r, nullptr) << c.room;
        const std::string at = std::string(room::name_of(c.room)) + (c.night ? " by night" : " by day");
        // The second argument stays false in each of these calls, so night is the one thing that
        // varies between cases.
        EXPECT_EQ(r->backdrop.pick(c.night, false), c.backdrop) << at;
        EXPECT_EQ(r->ambience.pick(c.night, false), c.ambience) << at;
        EXPECT_EQ(r->weather.pick(c.night, false), c.weather) << at;
    }
    // The one room of the peak with weather by day.
    for (int id : {room::mergont_0, room::mergont_1, room::mergont_2, room::mergont_3, room::mergont_4, room::mergont_5,
                   room::mergont_6, room::mergont_8, room::mergont_9})
        EXPECT_EQ(game::find_setup_row(id)->weather.pick(false, false), weather_none) << room::name_of(id);
}

// The order matters: amvrossos_4 is entered while the fireflies of amvrossos_3 are still set, so
// the test also shows that weather, unlike the area, is not carried into the next room.
TEST_F(far_rooms, ByNightTheApproachShowsFirefliesButTheRoomsBeforeThePalaceNone) {
    global.world_night = true;
    enter_bare(room::amvrossos_3);
    EXPECT_EQ(global.weather, game::weather_fireflies);
    enter_bare(room::amvrossos_4);
    EXPECT_EQ(global.weather, game::weather_none);
}

// ---- default spawns ----

struct rest_case {
    const char* name;
    int room;
    const char* rest;
};

class rest_spawn : public far_rooms, public ::testing::WithParamInterface<rest_case> {};

// The hero is carried in at (0, 0), which makes the set-up look for the rest point. The expected
// place is taken from the object in the room file, so moving a camp or checkpoint there needs no
// change here.
TEST_P(rest_spawn, ContinuingPlacesTheHeroAtTheRoomsRestPoint) {
    enter_file(GetParam().room);
    engine::instance* rest = find_class(GetParam().rest);
    ASSERT_NE(rest, nullptr);
    // A camp puts the hero higher than its own point, a checkpoint exactly on it. With the rise of
    // 21 px, a camp at y 700 gives a hero at y 679, since y grows downwards.
    const double rise = std::string(GetParam().rest) == "camp" ? game::camp_rise : 0;
    // Copied before the step that makes the hero, so nothing that happens to the rest point in
    // that frame can shift the expected place.
    const double rx = rest->x, ry = rest->y;
    step();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, rx);
    EXPECT_EQ(hero()->y, ry - rise);
}

INSTANTIATE_TEST_SUITE_P(
    rooms, rest_spawn,
    ::testing::Values(rest_case{"amvrossos_6", room::amvrossos_6, "checkpoint"},
                      rest_case{"castle_3", room::castle_3, "checkpoint"},
                      rest_case{"amvrossos_3", room::amvrossos_3, "camp"},
                      rest_case{"amvrossos_15", room::amvrossos_15, "camp"},
                      rest_case{"pointer_2", room::pointer_2, "camp"}, rest_case{"pointer_6", room::pointer_6, "camp"},
                      rest_case{"mergont_3", room::mergont_3, "camp"}, rest_case{"mergont_8", room::mergont_8, "camp"},
                      rest_case{"castle_2", room::castle_2, "camp"}),
    [](const auto& info) { return std::string(info.param.name); });

// The four example rooms and the arrivals their neighbours fix.
TEST(FarRoomsExamples, BoundsSpawnsOffsetsAndArrivalsAreTheGivenOnes) {
    using world_test::example_room;
    using world_test::fixed_arrival;
    constexpr auto fixed = game::spawn_kind::fixed;
    world_test::expect_example_rooms({example_room{room::amvrossos_0, {80, 1850, 300, 950}, fixed, 1780, 715, {510, 250, 250, 280}},
                                      example_room{room::pointer_0, {50, 1800, 200, 1000}, fixed, 256, 795, {50, 50, 50, 50}},
                                      example_room{room::mergont_0, {80, 1850, 80, 1000}, fixed, 140, 779, {200, 100, 0, -100}},
                                      example_room{room::castle_0, {80, 1850, 320, 900}, fixed, 1780, 651, {420, 300, 250, 200}}});
    // Three of these arrivals repeat a fixed spawn from the rows above: (256, 795) in pointer_0,
    // (140, 779) in mergont_0 and (1780, 651) in castle_0. A change to one of those points has to
    // be made in both lists.
    world_test::expect_arrivals({fixed_arrival{"mc_am_1_0_up", 130, 491}, fixed_arrival{"mc_am_1_0_down", 130, 619},
                                 fixed_arrival{"mc_am_16_po_0", 256, 795}, fixed_arrival{"mc_po_1_0", 1660, 779},
                                 fixed_arrival{"mc_am_17_me_0", 140, 779}, fixed_arrival{"mc_me_1_0", 1780, 395},
                                 fixed_arrival{"mc_am_17_ca_0", 1780, 651}, fixed_arrival{"mc_ca_1_0", 140, 651},
                                 fixed_arrival{"mc_me_9_ch_0", 140, 267}});
}

// ---- one-way and door-only ways ----

std::multimap<int, int> trigger_ways() {
    // Turns the trigger table into a directed graph, from a room to each room its triggers lead
    // to. Two triggers with the same ends give two equal entries, which reached_from tolerates.
    // Gate doors are not in it; CastleInnerRooms adds them to a copy.
    std::multimap<int, int> ways;
    for (const game::trigger_row* t : game::trigger_rows()) ways.insert({t->room, t->target});
    return ways;
}

// Breadth-first search over the ways. The start always belongs to the result, even when nothing
// leads out of it. The room given as avoiding is not entered, so nothing is found through it; the
// default -1 stands for no room.
std::set<int> reached_from(int start, const std::multimap<int, int>& ways, int avoiding = -1) {
    std::set<int> reached{start};
    std::queue<int> next;
    next.push(start);
    while (!next.empty()) {
        auto [a, b] = ways.equal_range(next.front());
        next.pop();
        // insert reports true just for a room not seen before, so each room is queued once and the
        // search ends even though the rooms form rings.
        for (auto it = a; it != b; ++it)
            if (it->second != avoiding && reached.insert(it->second).second) next.push(it->second);
    }
    return reached;
}

TEST(MergontDrop, ThePitDropsFromAboveTheTopBoundAndTheRingIsWalkedOneWay) {
    const game::trigger_row* drop = game::find_trigger("mc_me_6_8");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->target, room::mergont_8);
    EXPECT_EQ(drop->arrival.x, 620);
    EXPECT_EQ(drop->arrival.y, 150);
    // The arrival at y 150 lies above the top bound of mergont_8, so the hero comes into view
    // falling.
    EXPECT_LT(drop->arrival.y, game::find_setup_row(room::mergont_8)->bounds.y1);
    // A pit at the bottom of its room: the hero falls into it.
    EXPECT_GE(drop->box.y, game::find_setup_row(room::mergont_6)->bounds.y2);

    // The direct way back is ruled out first, then the detour is pinned by three searches from
    // mergont_8: mergont_6 can be reached, it cannot once mergont_3 is left out, and mergont_7
    // still can. The last one shows that leaving out mergont_3 does not simply cut the hero off at
    // the start.
    const std::multimap<int, int> ways = trigger_ways();
    for (auto [a, b] = ways.equal_range(room::mergont_8); a != b; ++a) EXPECT_NE(a->second, room::mergont_6);
    // Back from mergont_8 the hero reaches mergont_6 only through mergont_3.
    EXPECT_TRUE(reached_from(room::mergont_8, ways).count(room::mergont_6));
    EXPECT_FALSE(reached_from(room::mergont_8, ways, room::mergont_3).count(room::mergont_6));
    EXPECT_TRUE(reached_from(room::mergont_8, ways, room::mergont_3).count(room::mergont_7));
}

TEST(MergontDrop, TheHeroFallsFromAboveOntoTheFloorOfTheRoomBelow) {
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/mergont_8.tmj", r, error)) << error;
    // The first solid piece under the arrival's column is a floor within the camera's bounds.
    double below = -1;
    // Finds the highest top among the solid pieces that cover x 620 and reach below y 150. The
    // left edge counts and the right edge does not: a piece from 600 to 620 is passed over, one
    // that starts at 620 is taken. Pieces that end above the arrival cannot catch the hero and are
    // skipped.
    for (const auto& l : r.layers)
        for (const auto& o : l.objects)
            if ((o.class_name == "wall" || o.class_name == "wall_thin") && o.x <= 620 && 620 < o.x + o.width &&
                o.y + o.height > 150 && (below < 0 || o.y < below))
                below = o.y;
    // below is still -1 when no piece was found, and this check then fails too, as the top bound
    // lies below y 150.
    EXPECT_GT(below, game::find_setup_row(room::mergont_8)->bounds.y1);
    EXPECT_LT(below, game::find_setup_row(room::mergont_8)->bounds.y2);
}

// Every gate door: the room it stands in, and the door of the room it leads to that leads back.
struct gate_way {
    const char* cls;
    game::gate_door_id id;
    int room;
    const char* back;   // the way back from where the hero lands
};
// The ten castle doors form five pairs, each naming the other as its way back. The two doors of
// amvrossos_6 are answered by a trigger instead, which is why the way back is looked up by class
// name and not by door id.
const gate_way gate_ways[] = {
    {"gate_castle_5_6", game::door_castle_5_6, room::castle_5, "gate_castle_6_5"},
    {"gate_castle_5_7", game::door_castle_5_7, room::castle_5, "gate_castle_7_5"},
    {"gate_castle_5_10", game::door_castle_5_10, room::castle_5, "gate_castle_10_5"},
    {"gate_castle_6_5", game::door_castle_6_5, room::castle_6, "gate_castle_5_6"},
    {"gate_castle_6_8", game::door_castle_6_8, room::castle_6, "gate_castle_8_6"},
    {"gate_castle_7_5", game::door_castle_7_5, room::castle_7, "gate_castle_5_7"},
    {"gate_castle_8_6", game::door_castle_8_6, room::castle_8, "gate_castle_6_8"},
    {"gate_castle_8_9", game::door_castle_8_9, room::castle_8, "gate_castle_9_8"},
    {"gate_castle_9_8", game::door_castle_9_8, room::castle_9, "gate_castle_8_9"},
    {"gate_castle_10_5", game::door_castle_10_5, room::castle_10, "gate_castle_5_10"},
    {"gate_amvrossos_6_shortcut", game::door_amvrossos_6_shortcut, room::amvrossos_6, "mc_am_10_6"},
    {"gate_amvrossos_6_boss", game::door_amvrossos_6_boss, room::amvrossos_6, "trigger_door"},
};

// Compares two graphs: triggers holds the plain ways, and ways adds one edge for each gate door.
// An inner room must be out of reach of castle_0 in the first, within reach in the second, and
// must lead back to castle_5.
TEST(CastleInnerRooms, AreReachedOnlyThroughTheGateDoors) {
    const std::multimap<int, int> triggers = trigger_ways();
    std::multimap<int, int> ways = triggers;
    for (const gate_way& g : gate_ways) {
        // Stays -1 when no placement names the door, which then fails the comparison below. If
        // several rows name it, the last one decides.
        int placed_in = -1;
        for (const game::placement_row* p : game::placement_rows())
            if (p->class_name == g.cls) placed_in = p->room;
        EXPECT_EQ(placed_in, g.room) << g.cls;
        ways.insert({g.room, game::gate_doors[g.id].target});
    }
    const int inner[] = {room::castle_6, room::castle_7, room::castle_8, room::castle_9, room::castle_10};
    for (int id : inner) {
        for (const game::trigger_row* t : game::trigger_rows()) {
            EXPECT_NE(t->room, id) << t->name;
            EXPECT_NE(t->target, id) << t->name;
        }
        EXPECT_FALSE(reached_from(room::castle_0, triggers).count(id)) << room::name_of(id);
        EXPECT_TRUE(reached_from(room::castle_0, ways).count(id)) << room::name_of(id);
        EXPECT_TRUE(reached_from(id, ways).count(room::castle_5)) << room::name_of(id);
    }
    // Past the portcullis and through the King's hall to the dungeon gate.
    EXPECT_TRUE(reached_from(room::castle_0, triggers).count(room::castle_13));
}

class gate_arrival : public far_rooms, public ::testing::WithParamInterface<gate_way> {};

// Coming through a gate door, the hero lands within reach of the way back, which the interact
// key then takes.
TEST_P(gate_arrival, LandsWithinReachOfTheWayBack) {
    // Opened before the room is entered, because a door whose gate is still shut would offer no
    // way back to take.
    for (game::gate_id row : {game::gate_castle_hall_7, game::gate_castle_upstairs, game::gate_castle_hall_10,
                              game::gate_amvrossos_shortcut, game::gate_amvrossos_boss})
        global.gates_grid[row].open = true;
    const game::door_row& d = game::gate_doors[GetParam().id];
    // Enters as if the door had just been used: its target becomes the room and its arrival the
    // carried point, so the default spawn plays no part.
    enter_file(d.target, d.arrive_x, d.arrive_y);
    step(3);
    ASSERT_NE(hero(), nullptr);
    // Only x has to match exactly; y is left unchecked after the three frames.
    ASSERT_EQ(hero()->x, d.arrive_x);
    engine::instance* back = find_class(GetParam().back);
    ASSERT_NE(back, nullptr) << GetParam().back << " in " << room::name_of(d.target);
    EXPECT_TRUE(game::field_flag(*back, "show_prompt")) << GetParam().back;
    // Pressed for the one frame that follows. For gate_castle_5_6 the hero stands in castle_6, the
    // door found there is gate_castle_6_5, and using it must ask for castle_5, the room of the row
    // under test.
    hero()->key_interact = 1;
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, GetParam().room);
}

// Uses the same table as CastleInnerRooms, so a row added there is checked both as a way in the
// graph and as a door the hero can walk back through.
INSTANTIATE_TEST_SUITE_P(doors, gate_arrival, ::testing::ValuesIn(gate_ways),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_F(far_rooms, TheHallsDoorsAreShutUntilTheirLeversAndThePortcullisStandsUntilTheLast) {
    enter_file(room::castle_5);
    step(3);
    // A shut door is present in the room but invisible, so the test reads its alpha and not
    // whether it exists. The door to castle_6 shows from the start, with no gate opened.
    EXPECT_EQ(find_class("gate_castle_5_7")->image_alpha, 0);
    EXPECT_EQ(find_class("gate_castle_5_10")->image_alpha, 0);
    EXPECT_EQ(find_class("gate_castle_5_6")->image_alpha, 1);
    enter_file(room::castle_3);
    EXPECT_NE(find_class("gate_castle_3"), nullptr);
    EXPECT_EQ(find_class("gate_castle_13"), nullptr);   // the dungeon gate stands in the last room
    // The flag is set between two entries: the portcullis is missing right after the second one,
    // before any frame is run, so an open gate is already gone when the room has been entered.
    global.gates_grid[game::gate_castle_portcullis].open = true;
    enter_file(room::castle_3);
    EXPECT_EQ(find_class("gate_castle_3"), nullptr);
    for (int id : {room::castle_6, room::castle_7, room::castle_9, room::castle_10}) {
        enter_file(id);
        // The lever's class name is built from the room's name, lever_castle_6 for castle_6, so
        // renaming either side breaks the lookup.
        EXPECT_NE(find_class("lever_" + std::string(room::name_of(id))), nullptr) << room::name_of(id);
    }
    enter_file(room::amvrossos_13);
    EXPECT_NE(find_class("lever_amvrossos_13"), nullptr);
    enter_file(room::castle_13);
    EXPECT_NE(find_class("gate_castle_13"), nullptr);
}

// ---- the storeys ----

// Where one floor stands over another the rooms hold a thin storey with rungs under it: the hero
// gets up from the floor below with plain jumps.
struct storey_case {
    const char* name;
    int room;
    // y grows downwards, so above is the smaller number: in castle_5 the feet go from 875 to 587,
    // a climb of 288 px.
    double x, below, above;   // feet on the lower floor and on the storey
};

class storey : public ::testing::TestWithParam<storey_case> {};

// Copies the walls and thin walls of the room file into a bare hero world and leaves out
// everything else, so the result depends on the solid pieces alone. No direction key is pressed,
// so the rungs have to lie above the starting x.
TEST_P(storey, IsClimbedFromTheFloorBelowWithPlainJumps) {
    const storey_case& c = GetParam();
    hero_test::hero_world w;
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(
        std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(room::name_of(c.room)) + ".tmj", r, error))
        << error;
    for (const auto& l : r.layers)
        for (const auto& o : l.objects) {
            if (o.class_name == "wall") w.block(o.x, o.y, o.width, o.height);
            // A thin wall is handed over without its height; its top and width are what the climb
            // uses.
            if (o.class_name == "wall_thin") w.thin(o.x, o.y, o.width);
        }
    engine::handle<game::player> h = w.hero(c.x, c.below);
    // Checks the handle first, so a hero that no longer exists counts as not standing instead of
    // being dereferenced.
    auto stands_on = [&](double top) { return h && hero_test::hero_world::stands_on(*h.get(), top); };
    // Lets the hero settle and proves that he starts on the lower floor; a wrong x or floor height
    // in the table fails here and not as a failed climb.
    w.step(20);
    ASSERT_TRUE(stands_on(c.below));
    // Each round is a short press followed by 90 steps to rise and land, and the loop ends as soon
    // as he stands on the storey. The limit of 40 keeps a missing rung from looping for ever. The
    // highest climb, castle_6 with 1739 - 299 = 1440 px, needs an average gain of 36 px a jump to
    // fit.
    for (int jump = 0; jump < 40 && !stands_on(c.above); ++jump) {
        w.press(w.jump, w.now());
        w.release(w.jump, w.now() + 30);
        w.step(90);
    }
    ASSERT_TRUE(h);
    EXPECT_TRUE(stands_on(c.above)) << "feet at " << h->bbox_bottom();
}

INSTANTIATE_TEST_SUITE_P(rooms, storey,
                         ::testing::Values(storey_case{"castle_5_red_carpet", room::castle_5, 368, 875, 587},
                                           storey_case{"castle_5_upstairs", room::castle_5, 1136, 875, 395},
                                           storey_case{"castle_6_upstairs", room::castle_6, 912, 1739, 299},
                                           storey_case{"castle_8_upstairs", room::castle_8, 848, 971, 331},
                                           storey_case{"amvrossos_0_upper_way", room::amvrossos_0, 160, 651, 523},
                                           storey_case{"faded_7_way_to_the_valley", room::faded_7, 1034, 1568, 363}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
