// The world's rooms as committed: every trigger stands in its room and leads to a room that
// exists, every arrival point lies inside its room, clear of walls and off every touch
// trigger (else the hero would bounce between rooms), every room can be reached from the
// family house and reach a rest point, and no foe waits where the hero appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <regex>
#include <set>
#include <string>

#include "engine/instance.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/rooms/standing.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "game/world/travel/rooms_outside.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "gate_door_classes.hpp"

namespace room = game::room;

namespace {

struct box {
    double l, t, r, b;
    bool overlaps(const box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// The world as the room files hold it.
class world_graph : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        int refused = -1;
        ASSERT_TRUE(lib().load_folder(REDCAPE_SOURCE_DIR "/data/rooms", error, &refused)) << error;
        EXPECT_EQ(refused, 0) << "a room file is refused (its message is above)";
        engine::sprite_manifest& m = manifest();
        if (m.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error))
            if (const engine::sprite_info* s = m.get(m.find("spr_player_mask")))
                hero() = {s->bbox_left - s->origin_x, s->bbox_top - s->origin_y, s->bbox_right - s->origin_x,
                          s->bbox_bottom - s->origin_y};
    }
    static engine::room_library& lib() {
        static engine::room_library l;
        return l;
    }
    // The hero's box around his origin.
    static box& hero() {
        static box b{-10, -6, 10, 32};
        return b;
    }
    static box hero_at(double x, double y) { return {x + hero().l, y + hero().t, x + hero().r, y + hero().b}; }
    static engine::sprite_manifest& manifest() {
        static engine::sprite_manifest m;
        return m;
    }
    // A placed figure's box at (x, y) in the picture it stands in; empty for a class without one.
    static std::optional<box> figure_at(const std::string& cls, double x, double y) {
        const std::optional<game::standing_picture> pic = game::standing_picture_of(cls);
        const engine::sprite_info* s = pic ? manifest().get(pic->sprite) : nullptr;
        if (!s) return std::nullopt;
        return box{x + s->bbox_left - s->origin_x, y + s->bbox_top - s->origin_y, x + s->bbox_right - s->origin_x,
                   y + s->bbox_bottom - s->origin_y};
    }

    static bool is_touch_class(const std::string& cls) {
        const engine::class_info* c = engine::class_registry::get().find(cls);
        return c && (c->is_a(game::trigger_touch::static_class()) || c->is_a(game::special_touch::static_class()));
    }
    static bool is_class(const std::string& cls, const engine::class_info& base) {
        const engine::class_info* c = engine::class_registry::get().find(cls);
        return c && c->is_a(base);
    }
    static box object_box(const engine::placed_object& o) { return {o.x, o.y, o.x + o.width, o.y + o.height}; }
    // Whether the hero standing at (x, y) has a floor right under his feet.
    static bool on_floor(const engine::room_data& r, double x, double y) { return on_floor(r, hero_at(x, y)); }
    static bool on_floor(const engine::room_data& r, const box& h) {
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (o.class_name == "wall" && o.y == h.b && o.x < h.r && h.l < o.x + o.width) return true;
        return false;
    }

    // What is wrong with the hero standing at (x, y) of a room, or "".
    static std::string check_stand(const engine::room_data& r, double x, double y) {
        if (x < 0 || y < 0 || x >= r.width || y >= r.height) return "outside the room";
        return check_box(r, hero_at(x, y));
    }
    static std::string check_box(const engine::room_data& r, const box& h) {
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) {
                // Gates, barriers and illusions are walls too, and a flame kills on arrival.
                if (is_class(o.class_name, game::wall::static_class()) && object_box(o).overlaps(h))
                    return "inside a " + o.class_name;
                if (is_class(o.class_name, game::fire_static::static_class()) && object_box(o).overlaps(h))
                    return "in a flame";
                if (is_touch_class(o.class_name) && object_box(o).overlaps(h))
                    return "on the touch trigger " + o.class_name;
            }
        return "";
    }
    static const engine::placed_object* placed_trigger(const engine::room_data& r, std::string_view name) {
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) {
                auto f = o.fields.find("trigger_name");
                const bool named = f != o.fields.end() && std::get_if<std::string>(&f->second) &&
                                   *std::get_if<std::string>(&f->second) == name;
                if (named || o.class_name == name) return &o;
            }
        return nullptr;
    }
};

TEST_F(world_graph, EveryTriggerStandsInItsRoomAndLeadsToARoomThatExists) {
    ASSERT_FALSE(game::trigger_rows().empty());
    for (const game::trigger_row* t : game::trigger_rows()) {
        const engine::room_data* here = lib().by_id(t->room);
        ASSERT_NE(here, nullptr) << t->name << ": no room file for room " << t->room;
        const engine::placed_object* o = placed_trigger(*here, t->name);
        ASSERT_NE(o, nullptr) << t->name << " is not placed in " << here->name;
        EXPECT_EQ(o->x, t->box.x) << t->name;
        EXPECT_EQ(o->width, t->box.w) << t->name;
        EXPECT_NE(lib().by_id(t->target), nullptr) << t->name << " leads to room " << t->target << ", which has no file";
        if (t->kind != game::trigger_kind::inroom_door) {
            EXPECT_NE(t->target, t->room) << t->name;
        }
    }
}

TEST_F(world_graph, ArrivalPointsAreInsideTheirRoomClearOfWallsAndTouchTriggers) {
    for (const game::trigger_row* t : game::trigger_rows()) {
        const engine::room_data* there = lib().by_id(t->target);
        if (!there || (t->arrival.x == 0 && t->arrival.y == 0)) continue;
        EXPECT_EQ(check_stand(*there, t->arrival.x, t->arrival.y), "")
            << t->name << " arrives at (" << t->arrival.x << ", " << t->arrival.y << ") in " << there->name;
    }
}

TEST_F(world_graph, DefaultSpawnsAreClearOfWallsAndTouchTriggers) {
    for (const game::setup_row* s : game::setup_tables_rows()) {
        const engine::room_data* r = lib().by_id(s->room);
        if (!s->hero || !r) continue;
        double x = s->spawn.x, y = s->spawn.y;
        if (s->spawn.kind != game::spawn_kind::fixed) {
            const char* cls = s->spawn.kind == game::spawn_kind::checkpoint ? "checkpoint" : "camp";
            const engine::placed_object* rest = nullptr;
            for (const auto& l : r->layers)
                for (const auto& o : l.objects)
                    if (o.class_name == cls) rest = &o;
            ASSERT_NE(rest, nullptr) << r->name << " needs its " << cls;
            x = rest->x;
            y = rest->y - (s->spawn.kind == game::spawn_kind::camp ? game::camp_rise : 0);
        }
        EXPECT_EQ(check_stand(*r, x, y), "") << r->name << " spawns at (" << x << ", " << y << ")";
    }
}

// astray_caverns_10 has no trigger: the rope, made where the slime fell, is its only way out.
TEST_F(world_graph, TheRopeFreesTheFlereghanRoom) {
    const engine::room_data* fight = lib().by_id(room::astray_caverns_10);
    const engine::room_data* above = lib().by_id(room::astray_caverns_1);
    ASSERT_NE(fight, nullptr);
    ASSERT_NE(above, nullptr);
    // The hero standing on the floor under the rope is within its reach.
    double floor_y = -1;
    for (const auto& l : fight->layers)
        for (const auto& o : l.objects)
            if (o.class_name == "wall" && o.x <= game::rope_x && game::rope_x < o.x + o.width &&
                o.y >= game::rope_y && (floor_y < 0 || o.y < floor_y))
                floor_y = o.y;
    ASSERT_GT(floor_y, 0) << "no floor under the rope";
    const double stand_y = floor_y - hero().b;
    EXPECT_EQ(check_stand(*fight, game::rope_x, stand_y), "");
    const box rope{game::rope_x - 16, game::rope_y - 32, game::rope_x + 16, game::rope_y + 32};
    const box h = hero_at(game::rope_x, stand_y);
    EXPECT_LT(std::max({0.0, rope.t - h.b, h.t - rope.b}), game::rope_reach) << "the rope hangs out of reach";
    EXPECT_EQ(check_stand(*above, game::rope_arrive_x, game::rope_arrive_y), "");
    EXPECT_TRUE(on_floor(*above, game::rope_arrive_x, game::rope_arrive_y)) << "the rope's top is not on a floor";
}

// The placed objects are classes the game knows, in the rooms the table names, and the foes
// and arrivals among them stand clear of walls.
TEST_F(world_graph, PlacedObjectsAreRegisteredAndStandInTheirRooms) {
    for (const game::placement_row* row : game::placement_rows()) {
        const game::placement_row& p = *row;
        const std::string cls(p.class_name);
        EXPECT_NE(engine::class_registry::get().find(cls), nullptr) << cls << " is not a registered class";
        const engine::room_data* r = lib().by_id(p.room);
        ASSERT_NE(r, nullptr) << cls;
        bool found = false;
        // A figure stands by the picture it stands in, so its y need not be its row's.
        const bool figure = p.layer == "Instances_Enemies" && p.w == 0 && p.h == 0;
        for (const auto& l : r->layers)
            for (const auto& o : l.objects)
                if (l.name == p.layer && o.class_name == cls && o.x == p.x &&
                    (o.y == p.y || p.y == game::on_floor || figure) && o.width == p.w && o.height == p.h) {
                    found = true;
                    if (!figure) continue;
                    const std::optional<box> b = figure_at(cls, o.x, o.y);
                    ASSERT_TRUE(b) << cls << " has no picture to stand in";
                    EXPECT_EQ(check_box(*r, *b), "") << cls << " in " << r->name;
                    const bool floats = game::standing_picture_of(cls)->floats;
                    if (p.y == game::on_floor && !floats) EXPECT_TRUE(on_floor(*r, *b)) << cls << " in " << r->name;
                }
        EXPECT_TRUE(found) << cls << " is not in " << r->name << " on " << p.layer << ": regenerate the rooms";
    }
    for (const game::arrival_row* a : game::object_arrival_rows()) {
        const engine::room_data* r = lib().by_id(a->room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(check_stand(*r, a->x, a->y), "") << r->name;
    }
}

// The ways out of a room as its files and tables hold them: every trigger row by its row's
// target (doors, in-room doors and the special classes too), the gate doors (a door class
// missing from their list fails GateDoorClassesAreKnown), the dungeon gate,
// the vortex, the portals and the rope by their own data, and the warp list from a checkpoint.
class world_ways : public world_graph {
protected:
    static bool holds(const engine::room_data& r, const engine::class_info& base) {
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (is_class(o.class_name, base)) return true;
        return false;
    }
    static bool is_rest_point(const std::string& cls) {
        for (const engine::class_info* c : {&game::checkpoint::static_class(), &game::camp::static_class(),
                                            &game::tower::static_class()})
            if (is_class(cls, *c)) return true;
        return false;
    }
    static bool has_rest_point(const engine::room_data& r) {
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (is_rest_point(o.class_name)) return true;
        return false;
    }
    // The dungeon gate leads to the Lost Tower's first room (its door's own hand-over).
    static constexpr int dungeon_gate_target = room::mistower_0;

    static std::multimap<int, int> ways() {
        std::multimap<int, int> out;
        for (const game::trigger_row* t : game::trigger_rows()) out.insert({t->room, t->target});
        out.insert({room::astray_caverns_10, room::astray_caverns_1});   // the rope, once Flereghan is beaten
        out.insert({room::pedlar_pass_4, room::pedlar_pass_555});   // the way into room 5 while the Pigman lives
        for (const engine::room_data& r : lib().all())
            for (const auto& l : r.layers)
                for (const auto& o : l.objects) {
                    for (const world_test::door_case& d : world_test::door_cases)
                        if (o.class_name == d.cls) out.insert({r.id, game::gate_doors[d.id].target});
                    if (o.class_name == "gate_castle_13") out.insert({r.id, dungeon_gate_target});
                    if (is_class(o.class_name, game::gate_vortex::static_class()))
                        for (const game::vortex_destination& v : game::vortex_destinations) out.insert({r.id, v.room});
                    for (const game::portal_row& p : game::portal_rows)
                        if (o.class_name == p.object) out.insert({r.id, p.target});
                }
        // The warp list, opened at a checkpoint, offers what a new game offers (the Hollow
        // Mountains') and every checkpoint touched since, which the walk reaches anyway.
        for (const engine::room_data& r : lib().all())
            if (holds(r, game::checkpoint::static_class()))
                for (const game::checkpoint_fixed& to : game::checkpoint_table)
                    if (to.active_at_start) out.insert({r.id, to.room_id});
        return out;
    }
    static std::set<int> reached_from(int start, const std::multimap<int, int>& w) {
        std::set<int> reached{start};
        std::queue<int> next;
        next.push(start);
        while (!next.empty()) {
            const int at = next.front();
            next.pop();
            auto [a, b] = w.equal_range(at);
            for (auto it = a; it != b; ++it)
                if (reached.insert(it->second).second) next.push(it->second);
        }
        return reached;
    }
    // The rooms a player can stand in: every set-up row but those where nobody arrives.
    static std::vector<int> playable_rooms() {
        std::vector<int> out;
        for (const game::setup_row* s : game::setup_tables_rows())
            if (s->hero && s->spawn.kind != game::spawn_kind::none) out.push_back(s->room);
        return out;
    }
};

TEST_F(world_ways, GateDoorClassesAreKnown) {
    for (const engine::class_info* c : engine::class_registry::get().all()) {
        if (!c->make || !c->is_a(game::row_door::static_class())) continue;
        bool listed = false;
        for (const world_test::door_case& d : world_test::door_cases) listed = listed || c->name == d.cls;
        EXPECT_TRUE(listed) << c->name << " is a gate door the world's ways do not know";
    }
}

TEST_F(world_ways, EveryRoomIsReachableFromTheHouse) {
    const std::set<int> reached = reached_from(room::northern_valley_5, ways());
    const std::vector<int> rooms = playable_rooms();
    EXPECT_EQ(rooms.size(), 232u) << "the twenty areas hold 232 rooms";
    for (int id : rooms) {
        EXPECT_NE(lib().by_id(id), nullptr) << room::name_of(id) << " has a set-up row and no room file";
        EXPECT_TRUE(reached.count(id)) << room::name_of(id) << " cannot be reached from northern_valley_5";
    }
}

// No room is a dead end: from each, a checkpoint can be reached. A camp or a tower is not
// enough: a rest there makes it the restart room, and an area whose only rest points they are,
// with no way out, would hold the hero for good.
TEST_F(world_ways, FromEveryRoomACheckpointCanBeReached) {
    const std::multimap<int, int> w = ways();
    for (int id : playable_rooms()) {
        bool found = false;
        for (int at : reached_from(id, w))
            if (const engine::room_data* r = lib().by_id(at); r && holds(*r, game::checkpoint::static_class()))
                found = true;
        EXPECT_TRUE(found) << room::name_of(id) << " leads to no checkpoint";
    }
}

// An ending trigger is for the hero who seeks it: walking the room's floor from any of its ways
// to any other (stepping up its stairs, passing under its thin floors, falling into its pits),
// he never touches one.
TEST_F(world_ways, NoEndingTriggerLiesOnTheFloorAHeroWalks) {
    int endings = 0;
    for (const game::trigger_row* t : game::trigger_rows()) {
        if (t->target != game::ending_room) continue;
        ++endings;
        const engine::room_data* r = lib().by_id(t->room);
        ASSERT_NE(r, nullptr) << t->name;
        const box ending{t->box.x, t->box.y, t->box.x + t->box.w, t->box.y + t->box.h};
        // The span between the room's ways: its exits and every point the hero appears at.
        double from = r->width, to = 0;
        auto way = [&](double x) { from = std::min(from, x), to = std::max(to, x); };
        for (const game::trigger_row* o : game::trigger_rows()) {
            if (o->room == t->room && o->target != game::ending_room) way(o->box.x), way(o->box.x + o->box.w);
            if (o->target == t->room && o->room != t->room && (o->arrival.x != 0 || o->arrival.y != 0)) way(o->arrival.x);
        }
        for (const game::arrival_row* a : game::object_arrival_rows())
            if (a->room == t->room) way(a->x);
        for (const game::portal_row& p : game::portal_rows)
            if (p.target == t->room) way(p.arrival_x);
        for (const game::vortex_destination& v : game::vortex_destinations)
            if (v.room == t->room) way(v.x);
        if (const game::setup_row* s = game::find_setup_row(t->room); s && s->spawn.kind == game::spawn_kind::fixed)
            way(s->spawn.x);
        ASSERT_LT(from, to) << t->name << ": its room has no ways";
        double edge = r->height;   // the floor he last walked on
        for (double x = from; x <= to; x += 4) {
            // The highest solid floor under him; with none he falls to the room's bottom.
            double floor_y = r->height;
            for (const auto& l : r->layers)
                for (const auto& o : l.objects)
                    if (o.class_name == "wall" && o.x <= x && x < o.x + o.width) floor_y = std::min(floor_y, o.y);
            box walker = hero_at(x, floor_y - hero().b);
            if (floor_y < r->height) edge = floor_y;
            else walker.t = std::min(edge, floor_y) - (hero().b - hero().t);   // his fall from the pit's edge
            EXPECT_FALSE(walker.overlaps(ending)) << t->name << " in " << r->name << " meets a hero walking at x " << x;
        }
    }
    EXPECT_EQ(endings, 2);
}

// A foe must not stand where the hero appears: not within 250 px, across, of any arrival
// point, default spawn or rest point of its room.
TEST_F(world_ways, NoFoeStandsBesideAnArrivalASpawnOrARestPoint) {
    constexpr double clearance = 250;
    std::multimap<int, std::pair<double, std::string>> points;   // room, x and what stands there
    auto arrive = [&](int room_id, double x, double y, std::string what) {
        if (x != 0 || y != 0) points.insert({room_id, {x, std::move(what)}});
    };
    for (const game::trigger_row* t : game::trigger_rows())
        arrive(t->target, t->arrival.x, t->arrival.y, std::string("the arrival of ") + std::string(t->name));
    for (const game::door_row& d : game::gate_doors) arrive(d.target, d.arrive_x, d.arrive_y, "a gate door's arrival");
    for (const game::portal_row& p : game::portal_rows)
        arrive(p.target, p.arrival_x, p.arrival_y, std::string("the arrival of ") + std::string(p.object));
    for (const game::vortex_destination& v : game::vortex_destinations) arrive(v.room, v.x, v.y, "the vortex's arrival");
    arrive(room::astray_caverns_1, game::rope_arrive_x, game::rope_arrive_y, "the rope's top");
    for (const game::arrival_row* a : game::object_arrival_rows()) arrive(a->room, a->x, a->y, "an arrival row");
    for (const game::setup_row* s : game::setup_tables_rows())
        if (s->spawn.kind == game::spawn_kind::fixed) arrive(s->room, s->spawn.x, s->spawn.y, "the default spawn");
    for (const engine::room_data& r : lib().all())
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                if (is_rest_point(o.class_name)) points.insert({r.id, {o.x + o.width / 2, "the " + o.class_name}});

    for (const engine::room_data& r : lib().all())
        for (const auto& l : r.layers) {
            if (l.name != "Instances_Enemies") continue;
            for (const auto& o : l.objects) {
                if (!is_class(o.class_name, game::enemy::static_class())) continue;
                auto [a, b] = points.equal_range(r.id);
                for (auto it = a; it != b; ++it)
                    EXPECT_GE(std::fabs(o.x - it->second.first), clearance)
                        << o.class_name << " at x " << o.x << " in " << r.name << " stands beside "
                        << it->second.second << " at x " << it->second.first;
            }
        }
}

}  // namespace

namespace {

// The links with the neighbouring areas, whose arrival points and example rooms those areas
// fix: the hero crossing over lands where they say, on both sides of each link.
TEST(CrossAreaLinks, ArriveWhereTheNeighbouringAreasSay) {
    struct arrival {
        const char* trigger;
        double x, y;
    };
    for (const arrival& a : {arrival{"mc_sb_5_pp_0", 160, 635}, arrival{"mc_pp_0_sb_5", 1700, 587},
                             arrival{"mc_ac_5_gf_0", 1680, 539}, arrival{"mc_gf_0_ac_5", 290, 715},
                             arrival{"mc_nv_4_fa_7", 980, 331}, arrival{"mc_fa_7_nv_4", 140, 363}}) {
        const game::trigger_row* t = game::find_trigger(a.trigger);
        ASSERT_NE(t, nullptr) << a.trigger;
        EXPECT_EQ(t->arrival.x, a.x) << a.trigger;
        EXPECT_EQ(t->arrival.y, a.y) << a.trigger;
    }
    struct example {
        int room;
        game::camera_bounds bounds;
        double spawn_x, spawn_y, offset;
    };
    for (const example& e : {example{room::pedlar_pass_0, {40, 1850, 100, 900}, 160, 635, 0},
                             example{room::glutton_field_0, {120, 1750, 200, 850}, 1680, 539, 100}}) {
        const game::setup_row* r = game::find_setup_row(e.room);
        ASSERT_NE(r, nullptr) << e.room;
        EXPECT_EQ(r->bounds.x1, e.bounds.x1) << e.room;
        EXPECT_EQ(r->bounds.x2, e.bounds.x2) << e.room;
        EXPECT_EQ(r->bounds.y1, e.bounds.y1) << e.room;
        EXPECT_EQ(r->bounds.y2, e.bounds.y2) << e.room;
        EXPECT_EQ(r->spawn.kind, game::spawn_kind::fixed) << e.room;
        EXPECT_EQ(r->spawn.x, e.spawn_x) << e.room;
        EXPECT_EQ(r->spawn.y, e.spawn_y) << e.room;
        for (double o : r->bg_offsets) EXPECT_EQ(o, e.offset) << e.room;
    }
}

}  // namespace

namespace {

// The classes the game's sources declare: each REDCAPE_OBJECT and each call of a macro that
// declares one (the plain signs, the pop-ups, the pass's triggers and the like). The registry
// also holds the tests' stand-ins, which no room places.
std::set<std::string> classes_the_game_declares() {
    const std::regex define(R"(#define\s+(\w+)\s*\()");
    const std::regex declare(R"(\b(\w+)\s*\(\s*(\w+)\s*[,)])");
    std::vector<std::string> texts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(REDCAPE_SOURCE_DIR "/src/game")) {
        if (e.path().extension() != ".hpp" && e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> makers{"REDCAPE_OBJECT"};
    for (const std::string& t : texts)
        for (auto it = std::sregex_iterator(t.begin(), t.end(), define); it != std::sregex_iterator(); ++it) {
            // A macro whose body (its continued lines) declares a class.
            std::size_t end = it->position(0);
            while ((end = t.find('\n', end)) != std::string::npos && end > 0 && t[end - 1] == '\\') ++end;
            if (t.substr(it->position(0), end - it->position(0)).find("REDCAPE_OBJECT") != std::string::npos)
                makers.insert((*it)[1]);
        }
    std::set<std::string> out;
    for (const std::string& t : texts)
        for (auto it = std::sregex_iterator(t.begin(), t.end(), declare); it != std::sregex_iterator(); ++it)
            if (makers.count((*it)[1])) out.insert((*it)[2]);
    return out;
}

// Classes no room needs to place, each with the reason.
const std::map<std::string, std::string> placed_by_none = {
    {"fox_debug", "a development aid"},
    {"title_original", "the older title menu, a room of its own kind"},
    {"player", "made by the room controller at the arrival"},
    {"camera", "made by the room controller"},
    {"camera_cutscene", "made by the room controller for a scene"},
    {"narration", "made by whoever tells a story"},
    {"c_dragon", "made by the story it appears in"},
    {"steam_controller", "made at start-up"},
    {"title_bg", "made by the title menu"},
    {"pop_parent", "the pop-ups' parent"},
    {"pop_spam", "made by the father's tutorial"},
    {"pop_deflect", "made by the father's tutorial"},
    {"pop_suppress", "made by the father's tutorial"},
    {"pop_parry", "made by the father's tutorial"},
    {"forcewall", "raised by a boss's fight"},
    {"mirrorwall", "raised by a boss's fight"},
    {"gankwall", "raised by a boss's fight"},
    {"slope", "laid by the foes that block the way"},
    {"gate_front", "made by its gate"},
    {"gate_back", "made by its gate"},
    {"platform_falling", "made by its manager, and by its growing-back form"},
    {"platform_falling_reverse", "left by a crumbled platform"},
    {"trap_arrow", "shot by its spring"},
    {"rock_spawner_pigman", "started by the Pigman's attack"},
    {"xp_giver", "dropped by a beaten foe"},
    {"xp_mote", "dropped by a beaten foe"},
    {"manadrop", "dropped by a beaten foe"},
    {"ray", "dropped by a beaten foe"},
    {"cowl", "dropped by the mage who wears it"},
    {"dungeon_key", "dropped by the foe who carries it"},
    {"flereghan", "born where the slime dies"},
    {"mage_blue_puppeteer", "summoned by the Magus"},
    {"mother", "raised by the Necromancer"},
    {"stalker_pierre", "made by Pierre's scene"},
    {"rope_ac", "let down once Flereghan is beaten"},
    {"npc_fox_res", "made by the ending's staged death"},
    {"fakedeath", "made by the ending's staged death"},
    {"final_dialogue", "made by the ending"},
    {"final_rest", "made by the house door once the story is over"},
};

// Families made by whoever uses them, never by a room: the casters' effects, the blows of the
// fighters and the backdrops that the room controller builds from the backdrop sets.
bool made_by_its_user(const engine::class_info& c) {
    const engine::class_info* root = &c;
    while (root->parent && root->parent->parent) root = root->parent;
    return c.name.starts_with("effect_") || c.name.starts_with("hitbox_") || root->name == "backdrop_layer" ||
           root->name == "effect_parent";
}

// Every world class the game declares stands in some room (itself or a class derived from it,
// for a parent), or the list above says why it need not.
TEST_F(world_graph, EveryPlaceableClassStandsInSomeRoom) {
    std::set<const engine::class_info*> standing;
    for (const engine::room_data& r : lib().all())
        for (const auto& l : r.layers)
            for (const auto& o : l.objects)
                for (const engine::class_info* c = engine::class_registry::get().find(o.class_name); c; c = c->parent)
                    standing.insert(c);
    const std::set<std::string> declared = classes_the_game_declares();
    ASSERT_GT(declared.size(), 300u) << "the scan of the game's sources found too few classes";
    for (const engine::class_info* c : engine::class_registry::get().all()) {
        if (!c->make || !declared.count(c->name) || standing.count(c) || made_by_its_user(*c)) continue;
        EXPECT_TRUE(placed_by_none.count(c->name)) << c->name << " stands in no room";
    }
    // A listed class that a room now places is listed for nothing: the list stays short and true.
    for (const auto& [name, why] : placed_by_none) {
        const engine::class_info* c = engine::class_registry::get().find(name);
        EXPECT_NE(c, nullptr) << name << " (" << why << ") is no class";
        if (c) EXPECT_FALSE(standing.count(c)) << name << " stands in a room: drop it from the list";
    }
}

}  // namespace
