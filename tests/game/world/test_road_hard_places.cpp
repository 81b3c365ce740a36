// The main road's hard places run headless with the real hero in the committed rooms: a wall
// climbed only with the cling, a castle gate opened by its lever, and a boss arena that seals
// around the hero, holds him while the fight lasts and opens when the boss falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/levers.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "support/committed_rooms.hpp"

namespace {

namespace room = game::room;
using game::global;

struct road_hard_places : test::committed_rooms {
    road_hard_places() : committed_rooms({"hollows_4", "hollows_6", "castle_5", "castle_6", "castle_7"}) {}

    // Holds the keys a checker's move holds, frame by frame, until he lands as the checker's
    // run ends, at most `frames`.
    void play_move(game::move_kind kind, bool right, int frames) {
        bool airborne = false;
        const int codes[] = {key(game::control_left), key(game::control_right), key(game::control_up),
                             key(game::control_jump)};
        bool down[4] = {};
        for (int f = 0; f < frames; ++f) {
            const game::held_keys k = game::move_keys(kind, {.frame = f, .aloft = airborne}, right);
            const bool want[4] = {k.left, k.right, k.up, k.jump};
            for (int i = 0; i < 4; ++i)
                if (want[i] != down[i]) {
                    if (want[i]) press(codes[i], now());
                    else release(codes[i], now());
                    down[i] = want[i];
                }
            step();
            const auto p = hero();
            if (!p) break;
            if (!p->grounded) airborne = true;
            else if (airborne && f > 2) break;
        }
        for (int i = 0; i < 4; ++i)
            if (down[i]) release(codes[i], now());
        step();
    }
    // Walks toward `right` until `done`, at most `limit` frames.
    bool walk(bool right, const std::function<bool()>& done, int limit = 900) {
        const int code = key(right ? game::control_right : game::control_left);
        press(code, now());
        const bool ok = step_until(limit, done);
        release(code, now());
        step();
        return ok;
    }
    // Confirms every line of a running conversation.
    void finish_conversations(int limit) {
        for (int k = 0; k < limit; ++k) {
            if (global.in_dialogue) tap(key(game::control_guard));
            step();
        }
    }
};

// The deepest hall's east wall rises past the room's top to a ceiling: his own jumps, pressed as
// the checker's climb presses them, take him up it with the oak's resin and leave him at its
// foot without, but never over it, and the checker finds no top of it to stand on.
TEST_F(road_hard_places, the_hall_wall_is_climbed_with_the_cling_and_not_without) {
    global.uniques_grid[game::unique_gurmathen].present = false;
    const game::room_layout hall = game::layout_of(*engine::rooms().by_id(room::hollows_6));
    for (const bool cling : {false, true}) {
        game::ability_set held;
        held.wall_cling = cling;
        const game::room_reach& r = game::explore_room(hall, 136, 656, held);
        bool top = false;
        for (std::size_t i = 0; i < r.places.size(); ++i)
            top = top || (r.place_reached[i] && r.places[i].y < 100 && r.places[i].left >= 1800);
        EXPECT_FALSE(top) << "the checker on the east wall's top, " << (cling ? "with" : "without") << " the cling";
    }
    for (const bool cling : {false, true}) {
        SCOPED_TRACE(cling ? "with the cling" : "without it");
        global.abilities_grid[game::ability_wallslide].owned = cling;
        arrive(room::hollows_6, 136, 656);
        const auto p = hero();
        ASSERT_TRUE(p);
        ASSERT_TRUE(step_until(120, [&] { return p->grounded; }));
        ASSERT_TRUE(walk(true, [&] { return p && p->x > 1868; }, 900)) << "stopped at x " << p->x;
        const double floor_y = p->y;
        play_move(game::move_kind::cling_climb, true, 900);
        ASSERT_TRUE(p);
        if (cling) EXPECT_LT(p->y, floor_y - 300) << "he climbs the wall";
        else EXPECT_GT(p->y, floor_y - 60) << "a plain jump is all he has";
        step(240);
        ASSERT_TRUE(p) << "he is still in the hall";
        EXPECT_EQ(runtime.room(), room::hollows_6);
        EXPECT_LT(p->x, 1880) << "he stays on the hall's side of the wall";
        EXPECT_LT(p->y, engine::rt().room_height()) << "he has not fallen out below the room";
    }
}

// The east wing's lever opens the main hall's gate door: shut before, and once pulled the door
// in the hall takes him through to the seventh room.
TEST_F(road_hard_places, the_east_wing_lever_opens_the_main_hall_gate_door) {
    arrive(room::castle_5, 368 + 40, 587 - 32);
    auto p = hero();
    ASSERT_TRUE(p);
    ASSERT_TRUE(step_until(120, [&] { return p->grounded; }));
    engine::handle<game::row_door> door(engine::instance_find<game::gate_castle_5_7>());
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->open);
    ASSERT_TRUE(walk(false, [&] { return p && door && std::abs(p->x - door->x) < 8; }, 200));
    tap(key(game::control_interact));
    step(30);
    EXPECT_EQ(runtime.room(), room::castle_5) << "the shut door leads nowhere";

    arrive(room::castle_6, 1400 - 60, 1739 - 40);
    p = hero();
    ASSERT_TRUE(p);
    ASSERT_TRUE(step_until(120, [&] { return p->grounded; }));
    ASSERT_TRUE(walk(true, [] { return engine::instance_exists<game::lever>() &&
                                       engine::instance_find<game::lever>()->show_prompt; }, 300))
        << "stopped at x " << p->x;
    tap(key(game::control_interact));
    step(5);
    ASSERT_TRUE(global.gates_grid[game::gate_castle_hall_7].open);

    arrive(room::castle_5, 368 + 40, 587 - 32);
    p = hero();
    ASSERT_TRUE(p);
    ASSERT_TRUE(step_until(120, [&] { return p->grounded; }));
    door = engine::handle<game::row_door>(engine::instance_find<game::gate_castle_5_7>());
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->open);
    ASSERT_TRUE(walk(false, [&] { return door && door->show_prompt; }, 200)) << "stopped at x " << p->x;
    tap(key(game::control_interact));
    EXPECT_TRUE(step_until(300, [&] { return runtime.room() == room::castle_7; }));
}

// Gurmathen's hall: the walls rise as he sees the hero, the way back west is shut while he
// lives, and once he falls the walls go and the way back leads on to the fourth room.
TEST_F(road_hard_places, gurmathens_arena_seals_holds_and_opens) {
    global.uniques_grid[game::unique_gurmathen].present = true;
    global.npc_grid[game::npc_id_gurmathen].phase = game::boss_talk_fighting;
    global.abilities_grid[game::ability_wallslide].owned = true;
    arrive(room::hollows_6, 136, 656);
    const auto p = hero();
    ASSERT_TRUE(p);
    const engine::handle<game::enemy_record> boss(
        engine::instance_find<game::enemy_record>());
    ASSERT_TRUE(boss);
    ASSERT_TRUE(walk(true, [] { return global.boss; }, 900)) << "stopped at x " << p->x;
    step(2);
    const int walls = engine::instance_number<game::arena_wall>();
    ASSERT_EQ(walls, game::boss_row_of(game::boss_gurmathen).wall_count);
    ASSERT_GT(walls, 0);
    double west = 0;
    engine::for_each<game::arena_wall>([&](game::arena_wall& w) {
        if (w.x < p->x) west = std::max(west, w.bbox_right());
    });
    ASSERT_GT(west, 0) << "no wall on his way back";
    // Back west with his jumps: the wall holds him in while the boss stands.
    EXPECT_FALSE(walk(false, [&] { return runtime.room() != room::hollows_6; }, 400)) << "the arena let him out";
    play_move(game::move_kind::jump, false, 240);
    EXPECT_GE(p->bbox_left(), west) << "he is beyond the wall";
    boss->my_health = 0;
    finish_conversations(1500);
    EXPECT_FALSE(boss);
    EXPECT_FALSE(global.uniques_grid[game::unique_gurmathen].present);
    EXPECT_EQ(engine::instance_number<game::arena_wall>(), 0) << "the walls go with him";
    finish_conversations(200);
    // The boss's death sequence and the story it tells hold him; every line is confirmed.
    for (int k = 0; k < 6000 && !global.control; ++k) {
        if (k % 8 == 0) tap(key(game::control_guard));
        step();
    }
    ASSERT_TRUE(global.control) << "never let go after the fight";
    EXPECT_TRUE(walk(false, [&] { return runtime.room() == room::hollows_4; }, 1500)) << "stopped at x " << p->x;
}

}  // namespace
