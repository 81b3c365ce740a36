// The rooms of Pedlar's Pass, the Graves of Giants, Glutton's Field and Swallower's Retreat: the
// look that follows the pass's change or the night, the entry actions, the rest points and
// links of the rows, and what the committed room files place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/enemies/uniques/talking_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/room_controller/room_controller.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "gates_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

// A room without a setup row counts as outside the four areas, so the link tests can pass in the
// far end of a trigger row without first checking that it has a row.
bool in_these_areas(int room_id) {
    const game::setup_row* r = game::find_setup_row(room_id);
    return r && (r->area == game::area_pedlars_pass || r->area == game::area_graves_of_giants ||
                 r->area == game::area_gluttons_field || r->area == game::area_swallowers_retreat);
}

// Room 555 is left out on purpose: it stands for room 5 before the pass has changed, with the
// Pigman present, while these three stand for rooms 3, 4 and 5 after the change.
// ThePassTriggersArriveWhereTheirRowsSay sets the pass's state from this answer.
bool is_rain_version(int room_id) {
    return room_id == room::pedlar_pass_33 || room_id == room::pedlar_pass_44 || room_id == room::pedlar_pass_55;
}

// Shared by the parameterized suites and the plain tests here. Two ways in: enter_room builds a
// bare room whose look and entry actions come from its setup row, and enter_file loads the
// committed file when the placed objects themselves matter.
struct rooms_env : gates_test::env {
    rooms_env() {
        // Registers one sound per ambience label, label 3 as "amb_3", so that room_look can ask by
        // label which one is playing. A row that uses a label above 26 needs this bound raised.
        for (int label = 1; label <= 26; ++label)
            world_test::add_sound(game::ambience_sound(label), "amb_" + std::to_string(label),
                                  engine::sound_kind::ambience);
    }
    // A room built in code with the room's id, its controller and the rest point its row needs.
    void enter_room(int id) {
        // The id must have a setup row, since the next line reads the row's spawn kind without a
        // null check. The rest point goes in only when that kind asks for one, because such a row
        // names no fixed point of its own and the hero has to be stood on the placed object.
        engine::room_data r = room_with(id, std::string(room::name_of(id)), 2400, 1800);
        const game::spawn_kind kind = game::find_setup_row(id)->spawn.kind;
        if (kind == game::spawn_kind::checkpoint) place(r, "Instances_Walls", "checkpoint", 900, 700);
        if (kind == game::spawn_kind::camp) place(r, "Instances_Walls", "camp", 900, 700);
        place(r, "Instances_Controllers", "room_controller", 0, 0);
        enter(r);
    }
    // The committed room file, entered at its default spawn.
    void enter_file(int id) {
        engine::room_data r;
        std::string error;
        const std::string name(room::name_of(id));
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks run on in whatever room was current before.
        ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/" + name + ".tmj", r, error)) << error;
        // A carried position of (0, 0) means that no arrival was given, which sends the hero to
        // the row's spawn or rest point. Values left from an earlier room would put him there
        // instead.
        global.player_x = global.player_y = 0;
        enter(r);
        // Cleared after entry so that a transition seen later comes from what the test did in the
        // room.
        global.room_transition = false;
    }
    // Reads the backdrop from the live layer objects, not from the table, so it shows what the
    // controller really built. Sorted because the order of the instances need not be the order of
    // the table; a number that appears twice stays twice and would show up as a difference.
    static std::vector<int> backdrop_now() {
        std::vector<int> objects;
        engine::for_each<game::backdrop_layer>([&](game::backdrop_layer& b) { objects.push_back(b.object_number); });
        std::sort(objects.begin(), objects.end());
        return objects;
    }
    // The expected side of the comparison, sorted in the same way as backdrop_now. The label must
    // have a backdrop, as the result is dereferenced directly, and the two calls must give views
    // of the same list, since one supplies the beginning and the other the end.
    static std::vector<int> backdrop_of(int label) {
        std::vector<int> objects((*game::backdrop_objects(label)).begin(), (*game::backdrop_objects(label)).end());
        std::sort(objects.begin(), objects.end());
        return objects;
    }
};

// ---- the look of a room by the pass's change and the time of day ----

struct look_case {
    // The name becomes the suffix of the test's name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char* name;
    int room;
    bool changed, night;
    // Ambience and backdrop are table labels, turned into a sound and a list of objects by the
    // test; weather is one of the game::weather_ constants and is compared as it stands.
    int ambience, backdrop, weather;
};

class room_look : public rooms_env, public ::testing::WithParamInterface<look_case> {};

// Change and night are set before the room is entered, because the look is picked on entry. The
// sound is expected at once, while backdrop and weather are read after three steps.
TEST_P(room_look, FollowsTheChangeOrTheNightAsTheAreaSays) {
    const look_case& c = GetParam();
    global.pedlar_change = c.changed;
    global.world_night = c.night;
    enter_room(c.room);
    EXPECT_TRUE(engine::audio_is_playing(game::ambience_sound(c.ambience)));
    step(3);
    EXPECT_EQ(backdrop_now(), backdrop_of(c.backdrop));
    EXPECT_EQ(global.weather, c.weather);
    // Thunder is checked only beside rain; for the other weathers this test says nothing about the
    // flag.
    if (c.weather == game::weather_rain) EXPECT_TRUE(global.thunder);
    // The expected area comes from the row and also indexes the discovered list, so this part
    // checks that the controller applies the row, not that the row names the right area.
    const int area = game::find_setup_row(c.room)->area;
    EXPECT_EQ(global.current_area, area);
    EXPECT_TRUE(global.discovered[area].discovered);
}

using game::weather_dust;
using game::weather_dustfly;
using game::weather_fireflies;
using game::weather_none;
using game::weather_rain;

// After the room come changed, night, ambience, backdrop and weather. Pass room 2 goes from 8, 9
// and no weather to 3, 10 and rain with the change. Graves room 11 is tried unchanged by night and
// changed by day, so its rain can only come from the change. In field room 4 night moves the
// backdrop alone, from 13 to 12.
INSTANTIATE_TEST_SUITE_P(
    cases, room_look,
    ::testing::Values(
        look_case{"pass_2_before", room::pedlar_pass_2, false, false, 8, 9, weather_none},
        look_case{"pass_2_after", room::pedlar_pass_2, true, false, 3, 10, weather_rain},
        look_case{"pass_0_after_dry_under_the_rain_backdrop", room::pedlar_pass_0, true, false, 8, 10, weather_none},
        look_case{"pass_1_after_dry_under_the_rain_backdrop", room::pedlar_pass_1, true, false, 9, 10, weather_none},
        look_case{"pass_8_before", room::pedlar_pass_8, false, false, 9, 11, weather_none},
        look_case{"pass_8_after", room::pedlar_pass_8, true, false, 9, 11, weather_none},
        look_case{"pass_7_after_at_night", room::pedlar_pass_7, true, true, 3, 10, weather_rain},
        look_case{"pass_5_before", room::pedlar_pass_5, false, false, 8, 9, weather_none},
        look_case{"pass_555_before", room::pedlar_pass_555, false, false, 8, 9, weather_none},
        look_case{"pass_44_rains", room::pedlar_pass_44, true, false, 3, 10, weather_rain},
        look_case{"pass_55_rains", room::pedlar_pass_55, true, false, 3, 10, weather_rain},
        look_case{"graves_11_before", room::graves_giants_11, false, true, 8, 9, weather_none},
        look_case{"graves_11_after_rains", room::graves_giants_11, true, false, 3, 10, weather_rain},
        look_case{"graves_3_after_by_day", room::graves_giants_3, true, false, 10, 11, weather_fireflies},
        look_case{"graves_0_by_night", room::graves_giants_0, false, true, 10, 11, weather_fireflies},
        look_case{"field_4_by_day", room::glutton_field_4, false, false, 11, 13, weather_dust},
        look_case{"field_4_by_night", room::glutton_field_4, false, true, 11, 12, weather_dust},
        look_case{"retreat_8_by_night", room::swallower_8, false, true, 13, 14, weather_dustfly},
        look_case{"retreat_10", room::swallower_10, true, false, 12, 14, weather_dustfly},
        look_case{"retreat_15_by_day", room::swallower_15, false, false, 2, 16, weather_none},
        look_case{"retreat_15_by_night", room::swallower_15, false, true, 4, 15, weather_fireflies},
        look_case{"retreat_17_by_day", room::swallower_17, false, false, 2, 4, weather_none},
        look_case{"retreat_17_by_night", room::swallower_17, false, true, 4, 5, weather_fireflies}),
    [](const auto& info) { return std::string(info.param.name); });

// Both rooms report weather_rain, so the weather number cannot tell the streams apart and the
// particles have to be counted. The two counts are taken after the same three steps; otherwise
// they could not be compared.
TEST_F(rooms_env, RainInTheSixthRoomOfThePassIsTheLightStream) {
    global.pedlar_change = true;
    enter_room(room::pedlar_pass_6);
    step(3);
    EXPECT_EQ(global.weather, game::weather_rain);
    const int light = engine::part_particles_count(game::particles.part_sys_weather);
    // A range leaves room for a small shift in the count. The upper bound is the one that matters:
    // the full stream of the next room gives at least 1500 in the same time, so it could not pass
    // for the light one.
    EXPECT_GE(light, 500);
    EXPECT_LT(light, 600);
    enter_room(room::pedlar_pass_7);
    step(3);
    EXPECT_GE(engine::part_particles_count(game::particles.part_sys_weather), 1500);
}

TEST_F(rooms_env, EveryRoomOfTheFourAreasSetsItsOwnArea) {
    int rows = 0;
    // Counts the rooms really entered, for the check after the loop.
    for (const game::setup_row* r : game::setup_tables_rows()) {
        if (!in_these_areas(r->room)) continue;
        ++rows;
        // Set again for each room, so that a controller that leaves the area alone fails here
        // instead of passing on the value of the room before.
        global.current_area = game::area_astray_caverns;   // the room before
        // A non-zero position makes this an ordinary arrival and keeps the rest point or fixed
        // spawn out of it.
        global.player_x = 300;
        global.player_y = 300;
        enter_room(r->room);
        step(3);
        EXPECT_EQ(global.current_area, r->area) << room::name_of(r->room);
    }
    // Guards the filter above. A row moved to some other area would just be skipped, and the loop
    // would pass with 52 rooms; the total makes that visible. Change it when a room is added or
    // removed.
    EXPECT_EQ(rows, 53);
}

// ---- entry actions ----

struct pirkle_case {
    // The phase he holds on entry and the phase wanted once the room has been entered.
    const char* name;
    bool changed;
    int phase, want;
};

class pirkle_phase : public rooms_env, public ::testing::WithParamInterface<pirkle_case> {};

// Entry moves the phase but does not write a save, so the last check relies on the test starting
// with none.
TEST_P(pirkle_phase, MovesFromHisReminderToHisTalkOnlyAfterTheChange) {
    const pirkle_case& c = GetParam();
    global.pedlar_change = c.changed;
    global.npc_grid[game::npc_id_pirkle].phase = c.phase;
    enter_room(room::pedlar_pass_2);
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, c.want);
    EXPECT_FALSE(game::save_exists());
}

// The step from 1 to 2 needs both the change and exactly phase 1. The case at 0 rules out a test
// for "below 2", which would skip his first phase, and the case at 3 shows that a later phase is
// not set back.
INSTANTIATE_TEST_SUITE_P(cases, pirkle_phase,
                         ::testing::Values(pirkle_case{"before_at_1", false, 1, 1}, pirkle_case{"after_at_1", true, 1, 2},
                                           pirkle_case{"after_at_0", true, 0, 0}, pirkle_case{"after_at_3", true, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pages are counted from what the journal held at the start, so pages that a fresh game already
// has do not matter.
TEST_F(rooms_env, TheRoadIntoThePassIsToldOnTheFirstEntryOnly) {
    const std::size_t pages = global.narrative_array.size();
    enter_room(room::pedlar_pass_2);
    EXPECT_EQ(global.narrative_array.size(), pages + 1);
    EXPECT_EQ(global.notification_text, game::narrative_page_notice);
    // Emptied by hand, otherwise the notice of the first entry would still stand and the second
    // entry could not be seen to stay silent.
    global.notification_text.clear();
    enter_room(room::pedlar_pass_2);
    EXPECT_EQ(global.narrative_array.size(), pages + 1);
    EXPECT_TRUE(global.notification_text.empty());

    // Another room with a page of its own. The total of two shows that the page told in the pass
    // does not keep this one from being told.
    enter_room(room::swallower_7);
    EXPECT_EQ(global.narrative_array.size(), pages + 2);
}

// Three entries into one room: phase 2 moves to 3 and is saved, phase 3 stays, and phase 1 stays.
// Unlike Pirkle's step, this one writes a save on entry.
TEST_F(rooms_env, EatsTheRatsMovesOnAndIsSavedOnce) {
    global.npc_grid[game::npc_id_eatstherats].phase = 2;
    enter_room(room::glutton_field_2);
    EXPECT_EQ(global.npc_grid[game::npc_id_eatstherats].phase, 3);
    ASSERT_TRUE(game::save_exists());

    // The save of the first entry is removed so that a second one would be noticed.
    game::delete_save();
    enter_room(room::glutton_field_2);
    EXPECT_EQ(global.npc_grid[game::npc_id_eatstherats].phase, 3);
    EXPECT_FALSE(game::save_exists());

    // The save is still absent from the entry before, so this also shows that an earlier phase
    // neither moves nor saves.
    global.npc_grid[game::npc_id_eatstherats].phase = 1;
    enter_room(room::glutton_field_2);
    EXPECT_EQ(global.npc_grid[game::npc_id_eatstherats].phase, 1);
    EXPECT_FALSE(game::save_exists());
}

// ---- spawns and rest points ----

TEST_F(rooms_env, RoomFiveSpawnsAtItsLeftEndAndItsRainVersionAtTheRight) {
    // Positions are compared exactly, since the hero should stand on the row's numbers after a
    // single step, before he has moved or dropped.
    struct spawn_case {
        int room;
        double x, y;
    };
    for (const spawn_case& c : {spawn_case{room::pedlar_pass_5, 200, 875}, spawn_case{room::pedlar_pass_555, 200, 875},
                                spawn_case{room::pedlar_pass_55, 2250, 747}}) {
        global.player_x = global.player_y = 0;   // a respawn after a death
        enter_room(c.room);
        step();
        const engine::handle<world_test::test_hero> h(hero());
        ASSERT_TRUE(h);
        EXPECT_EQ(h->x, c.x) << room::name_of(c.room);
        EXPECT_EQ(h->y, c.y) << room::name_of(c.room);
    }
}

TEST_F(rooms_env, RestPointRoomsHoldOneRestPointAndSpawnOnIt) {
    // The complete list of rest point rooms in the four areas. The first loop holds each other
    // room there to a fixed spawn, so a new camp or checkpoint must be entered here as well as in
    // its row.
    const std::vector<std::pair<int, game::spawn_kind>> want = {
        {room::pedlar_pass_2, game::spawn_kind::checkpoint}, {room::glutton_field_2, game::spawn_kind::checkpoint},
        {room::graves_giants_0, game::spawn_kind::checkpoint}, {room::swallower_6, game::spawn_kind::checkpoint},
        {room::graves_giants_8, game::spawn_kind::camp},       {room::glutton_field_6, game::spawn_kind::camp},
        {room::swallower_4, game::spawn_kind::camp},           {room::swallower_11, game::spawn_kind::camp}};
    // First half: the rows alone. The second half opens the files, so that a row and its file
    // cannot disagree about where the rest point is.
    for (const game::setup_row* r : game::setup_tables_rows()) {
        if (!in_these_areas(r->room)) continue;
        const auto it = std::find_if(want.begin(), want.end(), [&](const auto& w) { return w.first == r->room; });
        EXPECT_EQ(r->spawn.kind, it == want.end() ? game::spawn_kind::fixed : it->second) << room::name_of(r->room);
    }
    for (const auto& [id, kind] : want) {
        enter_file(id);
        const bool camp = kind == game::spawn_kind::camp;
        std::vector<std::pair<double, double>> rests;
        // The hero stands camp_rise above a camp's own y, so the rise is taken off here and both
        // kinds can be compared with his position in the same way. A checkpoint's y is used as it
        // is.
        if (camp) engine::for_each<game::camp>([&](game::camp& c) { rests.push_back({c.x, c.y - game::camp_rise}); });
        else engine::for_each<game::checkpoint>([&](game::checkpoint& c) { rests.push_back({c.x, c.y}); });
        // An ASSERT because rests[0] is read below. Two rest points would also leave it open which
        // of them the hero should spawn on.
        ASSERT_EQ(rests.size(), 1u) << room::name_of(id);
        step();
        const engine::handle<world_test::test_hero> h(hero());
        ASSERT_TRUE(h) << room::name_of(id);
        EXPECT_EQ(h->x, rests[0].first) << room::name_of(id);
        EXPECT_EQ(h->y, rests[0].second) << room::name_of(id);
    }
}

// ---- links ----

TEST(RoomsOfThePassAndBeyond, EveryLinkGoesBothWaysButTheThreeOneWayOnes) {
    // The versions of a room of the pass stand for it: a way back may lead into either.
    auto base = [](int id) {
        // The casts make each return an int, since a lambda with a deduced return type cannot mix
        // the room constants with the plain id at the end.
        if (id == room::pedlar_pass_33) return int(room::pedlar_pass_3);
        if (id == room::pedlar_pass_44) return int(room::pedlar_pass_4);
        if (id == room::pedlar_pass_55 || id == room::pedlar_pass_555) return int(room::pedlar_pass_5);
        return id;
    };
    // A set of pairs, so several triggers between the same two rooms make one way.
    std::set<std::pair<int, int>> ways;
    std::set<std::string> names;
    for (const game::trigger_row* t : game::trigger_rows()) {
        // Names are gathered once each. The versions of a room share the names of its triggers, so
        // mc_pp_5_4 counts once though rooms 5, 55 and 555 carry it; 109 is therefore fewer than
        // the rows.
        if (in_these_areas(t->room)) names.insert(std::string(t->name));
        // Rows that lead from one version of a room to another, such as 5 to 555, turn into 5 to 5
        // and are dropped, as they are not links between places.
        if (base(t->room) != base(t->target)) ways.insert({base(t->room), base(t->target)});
    }
    EXPECT_EQ(names.size(), 109u);
    // Each pair reads from, to. The directions matter: the reverse pair is the one that must not
    // exist.
    const std::set<std::pair<int, int>> one_way = {{room::swallower_3, room::swallower_6},
                                                   {room::swallower_13, room::swallower_7},
                                                   {room::pedlar_pass_8, room::pedlar_pass_6}};
    int links = 0;
    for (const auto& [from, to] : ways) {
        if (!in_these_areas(from) && !in_these_areas(to)) continue;
        ++links;
        // Checks both directions of the rule: a normal link without a way back fails, and so does
        // a listed one-way link that has gained one.
        EXPECT_EQ(ways.count({to, from}) > 0, !one_way.count({from, to}))
            << room::name_of(from) << " and " << room::name_of(to);
    }
    // The loop above visits only links that exist, so a listed one-way link whose trigger has been
    // removed would go unnoticed without this.
    for (const auto& w : one_way) EXPECT_TRUE(ways.count(w)) << room::name_of(w.first);
    EXPECT_GT(links, 100);
}

TEST(RoomsOfThePassAndBeyond, EveryRoomCanBeReachedFromTheBluff) {
    // Ids are kept as they are here, not folded by version as in the test above, so each rain
    // version has to be reached in its own right.
    std::multimap<int, int> ways;
    for (const game::trigger_row* t : game::trigger_rows()) ways.insert({t->room, t->target});
    ways.insert({room::pedlar_pass_4, room::pedlar_pass_555});   // while the Pigman lives
    // A plain flood fill. A room goes on the stack only when its insertion into reached is new, so
    // circles in the map end and no room is expanded twice.
    std::set<int> reached{room::sponger_bluff_5};
    std::vector<int> next{room::sponger_bluff_5};
    while (!next.empty()) {
        const int at = next.back();
        next.pop_back();
        auto [a, b] = ways.equal_range(at);
        for (auto it = a; it != b; ++it)
            if (reached.insert(it->second).second) next.push_back(it->second);
    }
    // Rooms outside the four areas may serve as stages on the way, but only the rooms of these
    // areas are required to be reached.
    for (const game::setup_row* r : game::setup_tables_rows())
        if (in_these_areas(r->room)) EXPECT_TRUE(reached.count(r->room)) << room::name_of(r->room) << " cannot be reached";
}

TEST(RoomsOfThePassAndBeyond, RainVersionsCarryTheirRoomsTriggersAndTheResetsOnlyStandBefore) {
    // Returns a set, so the comparisons below ignore the order of the rows and look at names only;
    // targets and arrivals may differ between versions.
    auto names_in = [](int id) {
        std::set<std::string> out;
        for (const game::trigger_row* t : game::trigger_rows())
            if (t->room == id) out.insert(std::string(t->name));
        return out;
    };
    EXPECT_EQ(names_in(room::pedlar_pass_33), names_in(room::pedlar_pass_3));
    EXPECT_EQ(names_in(room::pedlar_pass_44), names_in(room::pedlar_pass_4));
    EXPECT_EQ(names_in(room::pedlar_pass_555), names_in(room::pedlar_pass_5));
    // Room 55 keeps a single way out and so has neither reset. Rooms 5 and 555 were found equal
    // above, so the two checks that follow hold for both.
    EXPECT_EQ(names_in(room::pedlar_pass_55), (std::set<std::string>{"mc_pp_5_4"}));
    EXPECT_TRUE(names_in(room::pedlar_pass_5).count("mc_pp_5_reset_up"));
    EXPECT_TRUE(names_in(room::pedlar_pass_5).count("mc_pp_5_reset_down"));
}

// The pass's own triggers send the hero where their rows say, in the state of the pass their
// room stands in, so the floors the rows shape carry him.
TEST_F(rooms_env, ThePassTriggersArriveWhereTheirRowsSay) {
    int fired = 0;
    for (const game::trigger_row* t : game::trigger_rows()) {
        // Only triggers of the special kind carry their own code for where they send the hero, so
        // each one is fired in turn.
        if (t->kind != game::trigger_kind::special || !in_these_areas(t->room)) continue;
        // Everything the previous trigger left behind is put back first, since all of them share
        // the same globals.
        global.room_transition = false;
        global.checkpoint_room = 0;
        // The state is matched to the room: changed only in the three rain versions, and the
        // Pigman present only in room 555. A trigger fired in the wrong state could send the hero
        // elsewhere than its row says.
        global.pedlar_change = is_rain_version(t->room);
        global.uniques_grid[game::unique_pigman].present = t->room == room::pedlar_pass_555;
        engine::room_data r = room_with(t->room, std::string(room::name_of(t->room)), 2400, 1200);
        place(r, "Instances_Walls", std::string(t->name), t->box.x, t->box.y, t->box.w, t->box.h);
        enter(r);
        // The middle of the box, so the hero overlaps the trigger whatever its size: a box at x
        // 100 and 40 wide puts him at 120.
        make_hero(t->box.x + t->box.w / 2, t->box.y + t->box.h / 2);
        step();
        ++fired;
        EXPECT_EQ(global.goto_room, t->target) << t->name << " in " << room::name_of(t->room);
        EXPECT_EQ(global.player_x, t->arrival.x) << t->name;
        EXPECT_EQ(global.player_y, t->arrival.y) << t->name;
    }
    // Keeps the loop from passing on too few triggers, for instance when a row has changed its
    // kind.
    EXPECT_EQ(fired, 18);
}

// ---- what the room files place ----

TEST_F(rooms_env, TheKoboldsHomeHoldsTwoFoesThatAreNotThePacksAlpha) {
    enter_file(room::swallower_10);
    // The pack is counted apart from its leaders, and the total of enemy records below must be 2 +
    // 1 + 1 = 4, which leaves no place for a foe of another class.
    int pack = 0;
    engine::for_each<game::kobold>([&](game::kobold& e) {
        ++pack;
        EXPECT_FALSE(e.is_alpha);
    });
    EXPECT_EQ(pack, 2);
    // Beside the pack stand its leaders: the lookout, its alpha, and the ogre.
    EXPECT_EQ(engine::instance_number<game::kobold_lookout>(), 1);
    EXPECT_EQ(engine::instance_number<game::ogre_kobolder>(), 1);
    int foes = 0;
    engine::for_each<game::enemy_record>([&](game::enemy_record&) { ++foes; });
    EXPECT_EQ(foes, 4);
    // The room file types the field, so a placed value reaches the object's flag.
    engine::room_data r;
    // The raw file is read again without entering the room, because the built object holds a plain
    // bool and no longer shows how the file stored it. A field kept as text or as a number adds 0
    // to the count.
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/swallower_10.tmj", r, error)) << error;
    int typed = 0;
    for (const auto& l : r.layers)
        for (const auto& o : l.objects)
            if (auto f = o.fields.find("is_alpha"); f != o.fields.end()) typed += std::holds_alternative<bool>(f->second);
    EXPECT_EQ(typed, 2);
}

// The list must hold exactly two lights, so an added or missing one fails too. Sorting frees the
// test from the order in which they were placed.
TEST_F(rooms_env, OneLightOfTheSecondCaveFlickersBrighter) {
    enter_file(room::swallower_2);
    std::vector<double> brightest;
    engine::for_each<game::effect_light>([&](game::effect_light& l) { brightest.push_back(l.brightest); });
    std::sort(brightest.begin(), brightest.end());
    EXPECT_EQ(brightest, (std::vector<double>{0.4, 0.5}));
}

TEST_F(rooms_env, TheSealAndTheRubbleStandUntilTheirRowsOpen) {
    enter_file(room::glutton_field_0);
    EXPECT_EQ(engine::instance_number<game::gate_glutton_0>(), 1);
    enter_file(room::swallower_11);
    EXPECT_EQ(engine::instance_number<game::gate_swallower_11>(), 1);

    // The rows are opened between visits and both rooms are entered anew, so this covers how a
    // room is built from its row, not a gate that opens while the hero watches. In the field's
    // room one gate_front still stands after the seal is gone.
    global.gates_grid[game::gate_glutton_seal].open = true;
    global.gates_grid[game::gate_swallower_rubble].open = true;
    enter_file(room::glutton_field_0);
    EXPECT_EQ(engine::instance_number<game::gate_glutton_0>(), 0);
    EXPECT_EQ(engine::instance_number<game::gate_front>(), 1);
    enter_file(room::swallower_11);
    EXPECT_EQ(engine::instance_number<game::gate_swallower_11>(), 0);
}

}  // namespace
