// The rooms of the Lost Tower, the Ancient Temple, the Faded Tower, World's Edge and Goblin
// Mountain as committed: the past set by every mountain room however the hero comes in, the
// first room of World's Edge saving before it marks its area, the pages on entry, the two snow
// emitters, the two closed areas and the one-way links.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/ambience.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/tables.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/rooms_outside.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "world_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

std::string stem_of(int id) {
    const std::string name(room::name_of(id));
    return name.substr(0, name.rfind('_'));
}

// The committed room files, entered in the headless runtime with the game's pictures.
struct edge_rooms : world_test::env {
    edge_rooms() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(9100, "test_hero_mask", 20, 38, 10, 6);
        global.room_transition = false;
    }
    // Makes the file known to the runtime, so that room changes can reach it.
    void know(const char* name) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r,
                                                 error))
            << error;
        engine::rooms().add(r);
    }
    // Enters the room file with the carried arrival point; (0, 0) is the default spawn.
    void enter_file(const char* name, double x = 0, double y = 0) {
        know(name);
        global.player_x = x;
        global.player_y = y;
        enter(*engine::rooms().by_name(name));
    }
    // The runtime's own room change to the room, carrying (x, y).
    void go_to(int id, double x = 0, double y = 0) {
        know(std::string(room::name_of(id)).c_str());
        global.player_x = x;
        global.player_y = y;
        engine::room_goto(id);
        step();
    }
    static bool holds_page(int page) {
        const std::string& text = global.narrative_reference_array[page];
        return std::find(global.narrative_array.begin(), global.narrative_array.end(), text) !=
               global.narrative_array.end();
    }
};

TEST_F(edge_rooms, EveryMountainRoomSetsThePastAtOnceAndTheNextRoomOutsideClearsIt) {
    int mountain = 0;
    for (const game::setup_row* s : game::setup_tables_rows()) {
        const std::string stem = stem_of(s->room);
        if (stem == "gomount") {
            ++mountain;
            global.in_past = false;
            enter_file(std::string(room::name_of(s->room)).c_str(), 1780, 491);
            EXPECT_TRUE(global.in_past) << room::name_of(s->room);
        } else if (stem == "mistower" || stem == "church" || stem == "faded" || stem == "edge") {
            EXPECT_FALSE(s->past) << room::name_of(s->room);
        }
    }
    EXPECT_EQ(mountain, 12);
    // Out of the mountain by the first present room set up afterwards.
    enter_file("faded_7", 980, 331);
    EXPECT_FALSE(global.in_past);
}

struct restart_case {
    const char* name;
    int checkpoint_room;
    bool past;
};

class restart : public edge_rooms, public ::testing::WithParamInterface<restart_case> {};

// A death in the mountain restarts in the restart room with the carried point (0, 0); a saved
// game continues there the same way.
TEST_P(restart, TheRestartRoomDecidesThePast) {
    const restart_case& c = GetParam();
    enter_file("gomount_8", 136, 923);
    ASSERT_TRUE(global.in_past);
    global.checkpoint_room = c.checkpoint_room;
    go_to(c.checkpoint_room);
    EXPECT_EQ(engine::rt().room(), c.checkpoint_room);
    EXPECT_EQ(global.in_past, c.past);
    // The hero stands at the room's rest point.
    step();
    const auto* h = hero();
    ASSERT_NE(h, nullptr);
    const engine::instance* rest = c.checkpoint_room == room::faded_3
                                       ? static_cast<engine::instance*>(engine::instance_find<game::checkpoint>())
                                       : static_cast<engine::instance*>(engine::instance_find<game::camp>());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(h->x, rest->x);
    EXPECT_EQ(h->y, rest->y - (c.checkpoint_room == room::faded_3 ? 0 : game::camp_rise));
}

INSTANTIATE_TEST_SUITE_P(cases, restart,
                         ::testing::Values(restart_case{"after_a_mountain_camp", room::gomount_9, true},
                                           restart_case{"after_the_first_mountain_camp", room::gomount_0, true},
                                           restart_case{"after_a_present_checkpoint", room::faded_3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(edge_rooms, TheFirstRoomOfWorldsEdgeSavesBeforeItMarksItsArea) {
    global.checkpoint_room = room::faded_3;
    const game::portal_row& portal = game::portal_rows[game::portal_ancient];
    enter_file("edge_0", portal.arrival_x, portal.arrival_y);
    // The page comes before anything else of the row; the save and the area wait for the later pass.
    EXPECT_TRUE(holds_page(84));
    EXPECT_EQ(global.checkpoint_room, room::faded_3);
    EXPECT_FALSE(game::save_exists());
    step(3);
    EXPECT_EQ(global.checkpoint_room, room::edge_0);
    EXPECT_TRUE(global.discovered[game::area_worlds_edge].discovered);
    EXPECT_EQ(global.current_area, game::area_worlds_edge);
    ASSERT_TRUE(game::save_exists());

    // The save holds the page and the restart room, and World's Edge still undiscovered.
    global.narrative_array.clear();
    global.checkpoint_room = room::none;
    game::loadgame();
    EXPECT_TRUE(holds_page(84));
    EXPECT_EQ(global.checkpoint_room, room::edge_0);
    EXPECT_FALSE(global.discovered[game::area_worlds_edge].discovered);

    // A rest at the camp further on, then the walk back: the room saves and takes the restart
    // again, now with the area discovered by the rooms between.
    go_to(room::edge_4);
    step(3);
    EXPECT_TRUE(global.discovered[game::area_worlds_edge].discovered);
    global.checkpoint_room = room::edge_4;
    go_to(room::edge_0, 140, 875);
    step(3);
    EXPECT_EQ(global.checkpoint_room, room::edge_0);
    global.discovered[game::area_worlds_edge].discovered = false;
    game::loadgame();
    EXPECT_TRUE(global.discovered[game::area_worlds_edge].discovered);

    // A death after that restarts there, at the point where the portal puts the hero.
    go_to(global.checkpoint_room);
    step();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, portal.arrival_x);
    EXPECT_EQ(hero()->y, portal.arrival_y);
}

// Rooms without an area entry keep the area of the room before, and mark nothing.
TEST_F(edge_rooms, AWalkThroughRoomsWithoutAnAreaKeepsTheAreaBefore) {
    struct walk {
        int area_before;
        std::vector<std::pair<const char*, int>> rooms;   // and the current area after each
    };
    const std::vector<walk> walks = {
        {game::area_kings_castle, {{"mistower_0", game::area_kings_castle}, {"mistower_1", game::area_lost_tower}}},
        {game::area_faded_tower,
         {{"faded_5", game::area_faded_tower},
          {"faded_6", game::area_faded_tower},
          {"faded_7", game::area_faded_tower}}},
        {game::area_ancient_temple,
         {{"church_8", game::area_ancient_temple},
          {"faded_0", game::area_ancient_temple},
          {"faded_1", game::area_ancient_temple},
          {"faded_2", game::area_faded_tower}}},
    };
    for (const walk& w : walks) {
        global.current_area = w.area_before;
        for (auto& d : global.discovered) d.discovered = false;
        for (const auto& [name, area] : w.rooms) {
            enter_file(name);
            step(3);
            EXPECT_EQ(global.current_area, area) << name;
            int marked = 0;
            for (const auto& d : global.discovered) marked += d.discovered;
            EXPECT_EQ(marked, area == w.area_before ? 0 : 1) << name;
        }
    }
}

struct page_case {
    const char* room;
    int page;
};

class page_on_entry : public edge_rooms, public ::testing::WithParamInterface<page_case> {};

TEST_P(page_on_entry, ComesOnceAtTheControllersCreation) {
    const page_case& c = GetParam();
    ASSERT_FALSE(holds_page(c.page));
    enter_file(c.room);
    EXPECT_TRUE(holds_page(c.page));
    EXPECT_EQ(global.notification_text, game::narrative_page_notice);
    const std::size_t held = global.narrative_array.size();
    global.notification_text.clear();
    enter_file(c.room);
    EXPECT_EQ(global.narrative_array.size(), held);
    EXPECT_TRUE(global.notification_text.empty()) << "no notice for a page already held";
}

INSTANTIATE_TEST_SUITE_P(cases, page_on_entry,
                         ::testing::Values(page_case{"edge_5", 85}, page_case{"edge_12", 87},
                                           page_case{"gomount_3", 74}),
                         [](const auto& info) { return std::string(info.param.room); });

TEST_F(edge_rooms, OnlyTheTwoEmittersSnowInTheEighthRoom) {
    enter_file("edge_8");
    std::vector<double> densities;
    engine::for_each<game::snow_emit>([&](game::snow_emit& e) { densities.push_back(e.density); });
    std::sort(densities.begin(), densities.end());
    EXPECT_EQ(densities, (std::vector<double>{1, 5}));
    step(3);
    EXPECT_EQ(global.weather, game::weather_none);
    // Their streams began at those rates: six new flakes a frame between them.
    const int before = engine::part_particles_count(game::particles.part_sys_weather);
    step(4);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_weather), before + 4 * 6);
}

// The rooms of a stem, and the ways between rooms as the trigger table gives them.
std::set<int> rooms_of(const std::string& stem) {
    std::set<int> out;
    for (const game::setup_row* s : game::setup_tables_rows())
        if (stem_of(s->room) == stem) out.insert(s->room);
    return out;
}
std::set<int> reached_from(const std::vector<int>& starts, const std::multimap<int, int>& ways) {
    std::set<int> reached(starts.begin(), starts.end());
    std::queue<int> next;
    for (int s : starts) next.push(s);
    while (!next.empty()) {
        auto [a, b] = ways.equal_range(next.front());
        next.pop();
        for (auto it = a; it != b; ++it)
            if (reached.insert(it->second).second) next.push(it->second);
    }
    return reached;
}

// The rift stays open where it set him down in the mountain: standing there he is offered the
// way back, and taking it brings him out of the past beside the rift in the valley.
TEST_F(edge_rooms, TheRiftLeadsBackFromWhereItSetHimDown) {
    const game::portal_row& in = game::portal_rows[game::portal_rift];
    enter_file("gomount_0", in.arrival_x, in.arrival_y);
    step(2);
    ASSERT_TRUE(global.in_past);
    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->x, in.arrival_x);
    EXPECT_EQ(h->y, in.arrival_y);
    const auto* back = engine::instance_find<game::rift_return>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->prompt, 1) << "it is open from the first visit";
    h->grounded = true;
    global.control = true;
    step();
    EXPECT_TRUE(back->show_prompt) << "he is set down within its reach";
    h->key_interact = 1;
    step();
    h->key_interact = 0;
    step(100);
    const game::portal_row& out = game::portal_rows[game::portal_rift_return];
    EXPECT_EQ(global.goto_room, room::northern_valley_2);
    EXPECT_EQ(global.player_x, out.arrival_x);
    EXPECT_EQ(global.player_y, out.arrival_y);
    go_to(room::northern_valley_2, out.arrival_x, out.arrival_y);
    EXPECT_FALSE(global.in_past);
    // He comes out at the rift he first went through.
    const auto* rift = engine::instance_find<game::rift>();
    ASSERT_NE(rift, nullptr);
    EXPECT_EQ(rift->x, out.arrival_x);
}

// Once the double has fallen and its walls are gone, the passage's far end is where the memory
// breaks off: walking on to it he comes to the closing text at once.
TEST_F(edge_rooms, PastTheFallenDoubleThePassageEndsInTheClosingText) {
    global.uniques_grid[game::unique_mirror].present = false;
    know("outro_room");
    enter_file("gomount_10");
    step(2);
    EXPECT_EQ(engine::instance_find<game::enemy_record>(), nullptr) << "the double is beaten";
    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(step_until(1000, [&] {
        if (engine::rt().room() != room::gomount_10) return true;
        h->x -= 4;
        return false;
    })) << "the passage ends at x " << h->x << " with no way on";
    EXPECT_EQ(engine::rt().room(), room::outro_room);
}

TEST(ClosedAreas, NoTriggerLeadsInOrOutAndTheirWaysInReachEveryRoom) {
    struct area {
        const char* stem;
        std::vector<int> ways_in;
    };
    std::vector<int> vortex;
    for (const game::vortex_destination& d : game::vortex_destinations) vortex.push_back(d.room);
    EXPECT_EQ(game::portal_rows[game::portal_ancient].target, room::edge_0);
    EXPECT_EQ(game::portal_rows[game::portal_rift].target, room::gomount_0);
    EXPECT_EQ(game::portal_rows[game::portal_rift_return].target, room::northern_valley_2);
    std::multimap<int, int> ways;
    for (const game::trigger_row* t : game::trigger_rows()) ways.insert({t->room, t->target});
    // The Tempest's trigger leads on to the sixth room once he has spoken.
    ways.insert({room::gomount_4, room::gomount_6});
    for (const area& a : {area{"edge", {room::edge_0}}, area{"gomount", vortex}}) {
        const std::set<int> inside = rooms_of(a.stem);
        for (const game::trigger_row* t : game::trigger_rows()) {
            if (t->target == game::ending_room) continue;   // the closing text is no area
            EXPECT_EQ(inside.count(t->room), inside.count(t->target)) << t->name << " crosses the border";
        }
        const std::set<int> reached = reached_from(a.ways_in, ways);
        for (int r : inside) EXPECT_TRUE(reached.count(r)) << room::name_of(r) << " cannot be reached";
    }
    for (const game::trigger_row* t : game::trigger_rows()) EXPECT_NE(t->room, room::edge_12) << t->name;
    // The portal to World's Edge stands in the Faded Tower, whose shrine is on the warp list.
    bool portal = false;
    for (const game::placement_row* p : game::placement_rows())
        portal = portal || (p->class_name == "ancient_portal" && stem_of(p->room) == "faded");
    EXPECT_TRUE(portal);
    EXPECT_TRUE(std::any_of(game::checkpoint_table.begin(), game::checkpoint_table.end(),
                            [](const game::checkpoint_fixed& c) { return c.room_id == room::faded_3; }));
}

TEST(OneWayLinks, LeadOnOnlyOneWay) {
    const auto links = [](int from, int to) {
        int n = 0;
        for (const game::trigger_row* t : game::trigger_rows()) n += t->room == from && t->target == to;
        return n;
    };
    struct link {
        int from, to;
    };
    for (const link& l : {link{room::mistower_6, room::mistower_2}, link{room::edge_11, room::edge_12},
                          link{room::gomount_4, room::gomount_5}, link{room::gomount_5, room::gomount_6}}) {
        EXPECT_EQ(links(l.from, l.to), 1) << room::name_of(l.from) << " to " << room::name_of(l.to);
        EXPECT_EQ(links(l.to, l.from), 0) << room::name_of(l.to) << " back to " << room::name_of(l.from);
    }
    // The fifth room is left only toward the sixth.
    for (const game::trigger_row* t : game::trigger_rows())
        if (t->room == room::gomount_5) EXPECT_EQ(t->target, room::gomount_6) << t->name;
}

struct tempest_case {
    const char* name;
    int phase;
    int room;
    double x, y;
};

class tempest_passage : public edge_rooms, public ::testing::WithParamInterface<tempest_case> {};

TEST_P(tempest_passage, TheFourthRoomsWayWestFollowsTheTempest) {
    const tempest_case& c = GetParam();
    global.npc_grid[game::npc_id_tempest].phase = c.phase;
    enter_file("gomount_4");
    step(3);
    const game::trigger_row* row = game::find_trigger("mc_gm_4_5_6");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(engine::instance_find<game::mc_gm_4_5_6>(), nullptr) << "the room holds the Tempest's trigger";
    hero()->x = row->box.x + row->box.w / 2;
    hero()->y = row->box.y + row->box.h / 2;
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, c.room);
    EXPECT_EQ(global.player_x, c.x);
    EXPECT_EQ(global.player_y, c.y);
    // The hero arrives there clear of every trigger, and that room leads on only west.
    go_to(c.room, c.x, c.y);
    step(3);
    EXPECT_EQ(engine::rt().room(), c.room);
    global.room_transition = false;
    step(3);
    EXPECT_FALSE(global.room_transition) << "arrived on a trigger";
}

INSTANTIATE_TEST_SUITE_P(cases, tempest_passage,
                         ::testing::Values(tempest_case{"before_the_meeting", 0, room::gomount_5, 1780, 747},
                                           tempest_case{"after_the_meeting", 1, room::gomount_6, 1780, 491}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
