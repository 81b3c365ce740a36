// Every lock in the committed rooms stands where it shuts its passage: a standing lock (a gate,
// a barrier, a seal, the rubble, an arena wall) has solid terrain over it up to the room's
// ceiling and under it, so no climb, wall jump or aerial move passes above or below it while it
// is shut; a plug holds the way out it shuts inside it; a lid (the temple's illusory floor)
// meets the ground at both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/rooms/locks.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "support/game_world.hpp"

namespace {

struct solid {
    double x1, y1, x2, y2;
};

// The terrain of a room: walls and slopes, and with `thin` the thin floors, which carry him
// but are jumped up through from below, so they close nothing above a lock.
std::vector<solid> solids_of(const engine::room_data& r, bool thin) {
    std::vector<solid> out;
    for (const engine::layer_data& l : r.layers)
        for (const engine::placed_object& o : l.objects)
            if ((o.class_name == "wall" || o.class_name == "wall_thin" || o.class_name == "slope") && o.width > 0 &&
                o.height > 0 && (thin || o.height >= 10))
                out.push_back({o.x, o.y, o.x + o.width, o.y + o.height});
    return out;
}

// The ways out of a room, by their boxes.
std::vector<solid> triggers_of(const engine::room_data& r) {
    std::vector<solid> out;
    for (const engine::layer_data& l : r.layers)
        for (const engine::placed_object& o : l.objects)
            if (o.fields.count("trigger_name")) out.push_back({o.x, o.y, o.x + o.width, o.y + o.height});
    return out;
}

// The lowest y down to which the column at x is solid without a break, from y0 (y0 when the
// point at y0 is open).
double solid_down(const std::vector<solid>& s, double x, double y0) {
    double y = y0;
    for (bool grew = true; grew;) {
        grew = false;
        for (const solid& p : s)
            if (x > p.x1 && x < p.x2 && p.y1 <= y + 0.5 && p.y2 > y + 0.5) y = p.y2, grew = true;
    }
    return y;
}
// The highest y up to which the column at x is solid without a break, from y0.
double solid_up(const std::vector<solid>& s, double x, double y0) {
    double y = y0;
    for (bool grew = true; grew;) {
        grew = false;
        for (const solid& p : s)
            if (x > p.x1 && x < p.x2 && p.y2 >= y - 0.5 && p.y1 < y - 0.5) y = p.y1, grew = true;
    }
    return y;
}
bool solid_at(const std::vector<solid>& s, double x, double y) {
    return std::any_of(s.begin(), s.end(), [&](const solid& p) { return x > p.x1 && x < p.x2 && y > p.y1 && y < p.y2; });
}

TEST(locks_hold, EveryLockInTheCommittedRoomsIsClosedAboveAndBelow) {
    std::string error;
    ASSERT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    std::vector<std::string> faults, open;
    int standing = 0, lids = 0;
    for (const auto& e : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (e.path().extension() != ".tmj") continue;
        engine::room_data r;
        ASSERT_TRUE(engine::load_tiled_room_file(e.path(), r, error)) << error;
        const std::vector<solid> s = solids_of(r, false), floors = solids_of(r, true), ways = triggers_of(r);
        double ceiling = 0;
        for (const solid& p : s) ceiling = std::min(ceiling, p.y1);
        for (const game::lock_box& b : game::locks_of(r, faults)) {
            const std::string where = r.name + " " + b.cls + " at x " + std::to_string(int(b.x1)) + "-" +
                                      std::to_string(int(b.x2)) + ", y " + std::to_string(int(b.y1)) + "-" +
                                      std::to_string(int(b.y2));
            if (!b.standing()) {
                // A lid over a chamber: the ground on either side meets its underside.
                ++lids;
                if (!solid_at(floors, b.x1 - 1, b.y2 + 1) || !solid_at(floors, b.x2 + 1, b.y2 + 1))
                    open.push_back(where + ": a lid with an open end");
                continue;
            }
            ++standing;
            // A plug over a way out (the caverns' illusion over the way up) holds it inside.
            const bool plug = std::any_of(ways.begin(), ways.end(), [&](const solid& w) {
                return w.x1 >= b.x1 && w.x2 <= b.x2 && w.y1 >= b.y1 && w.y2 <= b.y2;
            });
            for (double x = b.x1 + 1; x < b.x2; x += 4) {
                const double top = solid_up(s, x, b.y1);
                if (top > ceiling + 0.5) {
                    open.push_back(where + ": open above at x " + std::to_string(int(x)) + " from y " +
                                   std::to_string(int(top)));
                    break;
                }
                if (!plug && b.y2 < r.height - 0.5 && solid_down(floors, x, b.y2) <= b.y2 + 0.5) {
                    open.push_back(where + ": open below at x " + std::to_string(int(x)));
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GT(standing, 20);   // the seals, the barrier, the portcullis, the rubble and the arenas
    EXPECT_GE(lids, 1);
    std::string all;
    for (const std::string& o : open) all += o + "\n";
    EXPECT_TRUE(open.empty()) << all;
}

// The Faded Tower's way into the training ground is the story's late shortcut, a way down: from
// the tower's arrival high on the room's west side the hero drops to the ground and the house
// door, and from the ground, with every ability and a foe assumed struck at every jump's top,
// he never climbs back to it.
TEST(locks_hold, TheTowersWayIntoTheTrainingGroundIsAWayDownNeverClimbedBack) {
    std::string error;
    ASSERT_TRUE(test::load_game_manifests(error)) << error;
    engine::room_data r;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/northern_valley_4.tmj", r, error)) << error;
    const game::room_layout l = game::layout_of(r);
    game::ability_set every;
    every.wall_cling = every.plunge = every.aerial_dash = every.aerial_jump = every.sword_dash = true;
    const auto arrival = [](const char* way) {
        const game::trigger_row* t = game::find_trigger(way);
        EXPECT_TRUE(t) << way;
        return t ? t->arrival : game::point{};
    };
    const game::point from_tower = arrival("mc_fa_7_nv_4");
    const game::room_reach& down = game::explore_room(l, from_tower.x, from_tower.y, every);
    EXPECT_TRUE(game::reaches(l, down, "mc_nv_4_5"));
    EXPECT_TRUE(game::reaches(l, down, "mc_nv_4_fa_7"));
    for (const char* way : {"mc_nv_5_4", "mc_nv_0_4"}) {
        const game::point a = arrival(way);
        const game::room_reach& up = game::explore_room(l, a.x, a.y, every);
        EXPECT_TRUE(game::reaches(l, up, "mc_nv_4_5")) << way;
        EXPECT_FALSE(game::reaches(l, up, "mc_nv_4_fa_7")) << "arrived by " << way << "\n"
                                                          << game::describe_miss(l, up, a.x, a.y, "mc_nv_4_fa_7");
    }
}

}  // namespace
