// The boss fights placed in the committed room files, entered in the headless runtime: each boss
// stands in its room when the story calls for it and only then, the walls its fight raises stand
// on the room's floor on either side of it, and the hero never appears inside the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/bosses/magus_pituthax.hpp"
#include "game/bosses/puppeteer.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "world_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

struct arena_case {
    const char* name;
    int room;
    game::boss_id boss;                 // the one whose row raises the walls
    std::vector<const char*> classes;   // every boss of the fight, the first the one above
    void (*present)();
    void (*absent)();
};

struct box {
    double l, t, r, b;
};
box box_of(const engine::instance& i) { return {i.bbox_left(), i.bbox_top(), i.bbox_right(), i.bbox_bottom()}; }

constexpr double hero_pace = 4;   // his running speed, px a frame

// A talking boss holds its fight until its greeting ends; once it has greeted him, it fights at
// once, so the hero's walk up to it raises the walls.
void talked_with(game::unique_id boss, int npc) {
    global.uniques_grid[boss].present = true;
    global.npc_grid[npc].phase = game::boss_talk_fighting;
}

// The floor the fight holds him on: between its two walls, or between its one wall and the room's
// bound on the boss's side of it.
struct span {
    double left, right;
};
span arena_of(const std::vector<box>& walls, double boss_x, const game::camera_bounds& bounds) {
    span a{bounds.x1, bounds.x2};
    for (const box& w : walls) {
        if (w.r < boss_x) a.left = std::max(a.left, w.r);
        else a.right = std::min(a.right, w.l);
    }
    return a;
}
// Where a way in or out must not lie: the whole arena of a two-wall fight; for a fight with one
// wall, only between that wall and the boss, since the side behind him is left open and a way
// the hero came in by there stays his way out.
span closed_part(const span& a, std::size_t walls, double boss_x, const game::camera_bounds& bounds) {
    if (walls != 1) return a;
    return a.left > bounds.x1 ? span{a.left, boss_x} : span{boss_x, a.right};
}

class arenas_fights : public world_test::env, public ::testing::WithParamInterface<arena_case> {
protected:
    arenas_fights() {
        // The game's own sprites: the bosses' and their walls' sizes decide where they stand.
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(9100, "test_hero_mask", 20, 38, 10, 6);   // the stand-in hero's, as the fixture's
    }
    void enter_file(int id) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(
            std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(room::name_of(id)) + ".tmj", r, error))
            << error;
        global.player_x = global.player_y = 0;
        enter(r);
        global.room_transition = false;
        step(2);   // the controller makes the hero
    }
    // Where the hero appears in the room: each way in and the default spawn.
    static std::vector<game::point> arrivals(int id) {
        std::vector<game::point> out;
        for (const game::trigger_row* t : game::trigger_rows())
            if (t->target == id && t->room != id && (t->arrival.x != 0 || t->arrival.y != 0)) out.push_back(t->arrival);
        for (const game::arrival_row* a : game::object_arrival_rows())
            if (a->room == id) out.push_back({a->x, a->y});
        const game::setup_row* s = game::find_setup_row(id);
        if (s->spawn.kind == game::spawn_kind::fixed) out.push_back({s->spawn.x, s->spawn.y});
        return out;
    }
    static std::vector<engine::instance*> arena_walls() {
        std::vector<engine::instance*> out;
        engine::for_each<game::wall>([&](game::wall& w) {
            if (w.is<game::arena_wall>() || w.is<game::gankwall>()) out.push_back(&w);
        });
        return out;
    }
    // A piece of the room's terrain whose top is the wall's bottom, under all of the wall's width.
    static bool stands_on_terrain(const engine::instance& wall) {
        const box w = box_of(wall);
        bool found = false;
        engine::for_each<game::wall>([&](game::wall& t) {
            if (t.is<game::arena_wall>() || t.is<game::gankwall>()) return;
            const box b = box_of(t);
            if (b.t > w.b - 0.5 && b.t < w.b + 0.5 && b.l <= w.l && w.r <= b.r) found = true;
        });
        return found;
    }
};

TEST_P(arenas_fights, TheBossWaitsOnlyWhenTheStoryCallsForIt) {
    const arena_case& c = GetParam();
    c.absent();
    enter_file(c.room);
    for (const char* cls : c.classes) EXPECT_EQ(game::first_of_class(cls), nullptr) << cls;

    c.present();
    enter_file(c.room);
    for (const char* cls : c.classes) EXPECT_NE(game::first_of_class(cls), nullptr) << cls;
    // An arena holds its fight alone.
    int foes = 0;
    engine::for_each<game::enemy_record>([&](game::enemy_record&) { ++foes; });
    EXPECT_EQ(foes, static_cast<int>(c.classes.size()));
}

// From every way in: the boss does not see him arrive, and once he walks up to it at the hero's
// pace, the walls its fight raises stand on the floor on either side, with him and the bosses
// between them and clear of them.
TEST_P(arenas_fights, TheHeroComesInUnseenAndTheArenaClosesAroundHimAsHeWalksUp) {
    const arena_case& c = GetParam();
    c.present();
    const game::boss_row& row = game::boss_row_of(c.boss);
    const game::camera_bounds& bounds = game::find_setup_row(c.room)->bounds;
    const std::vector<game::point> ways_in = arrivals(c.room);
    ASSERT_FALSE(ways_in.empty());
    for (const game::point& p : ways_in) {
        SCOPED_TRACE(testing::Message() << "arriving at " << p.x << ", " << p.y);
        enter_file(c.room);
        engine::instance* first = game::first_of_class(c.classes[0]);
        ASSERT_NE(first, nullptr);
        engine::handle<game::enemy_record> boss = first->as<game::enemy_record>();
        engine::handle<world_test::test_hero> h = hero();
        ASSERT_TRUE(boss && h);
        h->x = p.x;
        h->y = p.y;
        step(60);
        EXPECT_FALSE(boss->aware);

        // He comes down to the boss's floor and walks toward it until it notices him.
        h->y = boss->y;
        const double pace = p.x < boss->x ? hero_pace : -hero_pace;
        ASSERT_TRUE(step_until(2000, [&] {
            if (boss->aware) return true;
            h->x += pace;
            return false;
        }));
        step(2);
        const std::vector<engine::instance*> walls = arena_walls();
        ASSERT_EQ(static_cast<int>(walls.size()), row.wall_count);
        if (walls.empty()) continue;
        for (const engine::instance* w : walls) {
            EXPECT_TRUE(stands_on_terrain(*w)) << "the wall at " << w->x << " stands on no floor";
            EXPECT_DOUBLE_EQ(w->bbox_bottom() - w->bbox_top(), 128 * row.wall_yscale);
            EXPECT_GE(w->bbox_left(), bounds.x1);
            EXPECT_LE(w->bbox_right(), bounds.x2);
            EXPECT_GE(w->bbox_top(), 0);
        }
        std::vector<box> sides;
        for (const engine::instance* w : walls) sides.push_back(box_of(*w));
        const span a = arena_of(sides, first->x, bounds);
        for (const char* cls : c.classes) {
            const engine::instance* b = game::first_of_class(cls);
            ASSERT_NE(b, nullptr) << cls;
            EXPECT_GT(b->x, a.left) << cls;
            EXPECT_LT(b->x, a.right) << cls;
        }
        const span closed = closed_part(a, walls.size(), first->x, bounds);
        EXPECT_TRUE(p.x < closed.left || p.x > closed.right) << "he arrives inside the arena";
        EXPECT_GE(h->bbox_left(), a.left) << "the wall rose on him";
        EXPECT_LE(h->bbox_right(), a.right) << "the wall rose on him";
    }
}

// Once the walls stand he leaves only by winning: no way out of the room lies inside the arena
// (a one-wall fight keeps the side behind the boss open).
TEST_P(arenas_fights, NoWayOutLiesInsideTheArena) {
    const arena_case& c = GetParam();
    const game::boss_row& row = game::boss_row_of(c.boss);
    if (row.wall_count == 0) GTEST_SKIP() << "this fight raises no walls";
    c.present();
    enter_file(c.room);
    engine::instance* boss = game::first_of_class(c.classes[0]);
    ASSERT_NE(boss, nullptr);
    // The walls' middle lines, which a way out must not cross.
    std::vector<box> walls;
    for (int k = 0; k < row.wall_count; ++k) walls.push_back({row.wall_at[k].x, 0, row.wall_at[k].x, 0});
    const game::camera_bounds& bounds = game::find_setup_row(c.room)->bounds;
    const span a = closed_part(arena_of(walls, boss->x, bounds), walls.size(), boss->x, bounds);
    for (const game::trigger_row* t : game::trigger_rows())
        if (t->room == c.room)
            EXPECT_TRUE(t->box.x + t->box.w <= a.left || t->box.x >= a.right) << t->name << " lies inside";
}

INSTANTIATE_TEST_SUITE_P(
    fights, arenas_fights,
    ::testing::Values(
        arena_case{"pigman_in_the_rain_of_the_pass", room::pedlar_pass_55, game::boss_pigman, {"pigman"},
                   [] { global.pedlar_change = true; }, [] { global.pedlar_change = false; }},
        arena_case{"wolfman_in_the_wood", room::pointer_4, game::boss_wolfman, {"wolfman"},
                   [] { global.uniques_grid[game::unique_wolfman].present = true; },
                   [] { global.uniques_grid[game::unique_wolfman].present = false; }},
        arena_case{"dragon_on_the_peak", room::mergont_7, game::boss_dragon, {"dragon"},
                   [] { global.npc_grid[game::npc_id_pierre].phase = 3; },
                   [] { global.npc_grid[game::npc_id_pierre].phase = 2; }},
        arena_case{"golems_atop_the_tower", room::mistower_6, game::boss_golem1, {"golem1", "golem2"},
                   [] { global.uniques_grid[game::unique_golems].present = true; },
                   [] { global.uniques_grid[game::unique_golems].present = false; }},
        arena_case{"gurmathen_in_the_deepest_hall", room::hollows_6, game::boss_gurmathen, {"gurmathen"},
                   [] { talked_with(game::unique_gurmathen, game::npc_id_gurmathen); },
                   [] { global.uniques_grid[game::unique_gurmathen].present = false; }},
        arena_case{"reaper_in_the_nave", room::church_4, game::boss_reaper, {"reaper"},
                   [] { talked_with(game::unique_reaper, game::npc_id_reaper); },
                   [] { global.uniques_grid[game::unique_reaper].present = false; }},
        arena_case{"durz_in_the_retreat", room::swallower_12, game::boss_durz, {"durz"},
                   [] { talked_with(game::unique_durz, game::npc_id_durz); },
                   [] { global.uniques_grid[game::unique_durz].present = false; }},
        arena_case{"magus_atop_the_faded_tower", room::faded_7, game::boss_magus, {"magus"},
                   [] { talked_with(game::unique_magus, game::npc_id_magus); },
                   [] { global.uniques_grid[game::unique_magus].present = false; }},
        // While the Magus lives, Pituthax keeps the talk phase stored for him.
        arena_case{"pituthax_in_his_hideout", room::gomount_11, game::boss_pituthax, {"pituthax"},
                   [] {
                       global.uniques_grid[game::unique_magus].present = true;
                       talked_with(game::unique_pituthax, game::npc_id_pituthax);
                   },
                   [] { global.uniques_grid[game::unique_pituthax].present = false; }},
        arena_case{"puppeteer_in_the_palace_hall", room::amvrossos_10, game::boss_puppeteer, {"puppeteer"},
                   [] {
                       global.uniques_grid[game::unique_puppeteer].present = true;
                       global.npc_grid[game::npc_id_puppeteer].phase = game::puppeteer::talk_fighting;
                   },
                   [] { global.uniques_grid[game::unique_puppeteer].present = false; }},
        arena_case{"king_in_his_hall", room::castle_12, game::boss_king, {"king"},
                   [] { talked_with(game::unique_king, game::npc_id_king); },
                   [] { global.uniques_grid[game::unique_king].present = false; }},
        arena_case{"kings_shadow_among_the_spoils", room::castle_11, game::boss_ninja, {"ninja"},
                   [] { talked_with(game::unique_kings_shadow, game::npc_id_ninja); },
                   [] { global.uniques_grid[game::unique_kings_shadow].present = false; }},
        arena_case{"bounty_hunter_at_the_mountains_end", room::hollows_9, game::boss_hunter_boss, {"hunter_boss"},
                   [] { global.uniques_grid[game::unique_bounty_hunter].present = true; },
                   [] { global.uniques_grid[game::unique_bounty_hunter].present = false; }},
        arena_case{"deathblade_by_night", room::swallower_13, game::boss_deathblade, {"deathblade"},
                   [] {
                       talked_with(game::unique_deathblade, game::npc_id_deathblade);
                       global.world_night = true;
                   },
                   [] {
                       talked_with(game::unique_deathblade, game::npc_id_deathblade);
                       global.world_night = false;
                   }},
        arena_case{"captain_of_the_knights", room::gomount_2, game::boss_captain, {"captain"},
                   [] { talked_with(game::unique_captain, game::npc_id_captain); },
                   [] { global.uniques_grid[game::unique_captain].present = false; }},
        arena_case{"the_double", room::gomount_10, game::boss_mirror, {"mirror"},
                   [] { talked_with(game::unique_mirror, game::npc_id_mirror); },
                   [] { global.uniques_grid[game::unique_mirror].present = false; }},
        arena_case{"tanasvos_at_the_worlds_edge", room::edge_11, game::boss_tanasvos, {"tanasvos"},
                   [] { talked_with(game::unique_tanasvos, game::npc_id_tanasvos); },
                   [] { global.uniques_grid[game::unique_tanasvos].present = false; }},
        arena_case{"necromancer_before_his_seal", room::graves_giants_11, game::boss_necro, {"necro"},
                   [] { talked_with(game::unique_necro, game::npc_id_necro); },
                   [] { global.uniques_grid[game::unique_necro].present = false; }}),
    [](const ::testing::TestParamInfo<arena_case>& i) { return std::string(i.param.name); });

}  // namespace
