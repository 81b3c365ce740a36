// The story's last road through the committed rooms with the real hero: Tanasvos beaten at the
// world's edge, the staged death and the fox who raises him, the Crimson Witch beside him, her
// death, and the way home through the last room's portal to the house door, where the
// lay-to-rest spot waits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/bosses/bosses3_necro.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/fox_resurrection.hpp"
#include "game/player/player.hpp"
#include "game/story_front_end/ending.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "game/world/travel/triggers.hpp"
#include "support/game_world.hpp"

namespace {

namespace room = game::room;
using game::global;

struct road29_ending_road : test::game_world {
    road29_ending_road() {
        std::string error;
        // By the story's end the hero owns every ability; the arena's rungs need his aerial jump.
        for (auto& a : global.abilities_grid) a.owned = true;
        for (const char* name : {"edge_11", "edge_12", "northern_valley_5"}) {
            engine::room_data r;
            EXPECT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj",
                                                     r, error))
                << error;
            engine::rooms().add(r);
        }
    }
    static int confirm() { return key(game::control_guard); }
    static int interact() { return key(game::control_interact); }
    static int left() { return key(game::control_left); }
    static int right() { return key(game::control_right); }

    engine::handle<game::player> hero() const {
        return engine::handle<game::player>(engine::instance_find<game::player>());
    }
    void tap(int code) {
        press(code, now());
        release(code, now() + 1);
    }
    // Enters the committed room as a room change from elsewhere leaves the game: the hero at the
    // carried point, the fade over.
    void arrive(int id, double x, double y) {
        global.player_x = x;
        global.player_y = y;
        enter(*engine::rooms().by_id(id));
        global.room_transition = false;
        step(2);
    }
    // Frames until a room change the game asked for has happened; the rooms passed are noted.
    bool reach(int id, int limit = 200) {
        const bool ok = step_until(limit, [&] { return runtime.room() == id; });
        if (ok) rooms.push_back(id);
        step(2);
        return ok;
    }
    // Plays every line of the running conversation, each confirmed as soon as the camera lets
    // it pass; returns the lines confirmed.
    int finish_conversation() {
        int lines = 0;
        for (; global.in_dialogue && lines < 100; ++lines) {
            const game::camera* c = engine::instance_find<game::camera>();
            for (int k = 0; k < 600 && c && !c->can_skip && global.in_dialogue; ++k) step();
            tap(confirm());
            step();
        }
        return lines;
    }
    // A jump from standing and, near its top, the aerial one, with no drift of his run left;
    // then, when asked, frames until he lands.
    void jump_up(bool land = false) {
        step(drift_out);
        for (const int hold_for : {jump_hold, 2 * jump_hold}) {
            press(key(game::control_jump), now());
            step(hold_for);
            release(key(game::control_jump), now());
            step();
        }
        if (!land) return;
        const auto p = hero();
        step_until(60, [&] { return !p || p->grounded; });
    }
    // Holds the key until `done`, jumping whenever a wall has stopped him for a few frames:
    // the rungs beside the arena's west pier take him over it so. Returns whether it held.
    bool walk(int code, const std::function<bool()>& done, int limit = 1500) {
        press(code, now());
        double last_x = -1;
        int stuck = 0;
        bool ok = false;
        for (int k = 0; k < limit && !(ok = done()); ++k) {
            const auto p = hero();
            stuck = p && p->grounded && std::abs(p->x - last_x) < 0.5 ? stuck + 1 : 0;
            if (p) last_x = p->x;
            if (stuck >= 4) {
                // Straight up: leaning on the wall, his head would meet the rungs.
                release(code, now());
                jump_up();
                press(code, now());
                stuck = 0;
            }
            step();
        }
        release(code, now());
        step();
        return ok;
    }
    static constexpr int jump_hold = 8;
    static constexpr int drift_out = 25;   // standing, his run's drift dies away
    // What the save holds, read without disturbing the running game.
    static game::game_state saved() {
        const game::game_state kept = global;
        global = game::game_state{};
        game::loadgame();
        game::game_state out = global;
        global = kept;
        return out;
    }
    // The hero is his own again: control, moves and jumps.
    static bool free(const game::player& p) { return global.control && p.can_move && p.can_jump; }

    std::vector<int> rooms;
};

TEST_F(road29_ending_road, tanasvos_beaten_to_the_fox_and_the_witch_beside_the_hero) {
    global.npc_grid[game::npc_id_tanasvos].phase = game::boss_talk_fighting;
    arrive(room::edge_11, 1784, 731);
    ASSERT_EQ(runtime.room(), room::edge_11);
    const auto p = hero();
    ASSERT_TRUE(p);
    const engine::handle<game::tanasvos> t(engine::instance_find<game::tanasvos>());
    ASSERT_TRUE(t);
    // The hero walks in; the fight starts when Tanasvos sees him.
    ASSERT_TRUE(walk(left(), [] { return global.boss; }, 600));
    t->my_health = 0;
    ASSERT_TRUE(step_until(1200, [] { return global.in_dialogue; })) << "the forced defeat talk";
    EXPECT_GT(finish_conversation(), 40);
    ASSERT_TRUE(step_until(20, [&] { return !t; }));
    EXPECT_EQ(global.npc_grid[game::npc_id_tanasvos].phase, game::tanasvos_rematch);
    const engine::handle<game::fakedeath> scene(engine::instance_find<game::fakedeath>());
    ASSERT_TRUE(scene);
    EXPECT_FALSE(engine::instance_exists<game::mother>());

    // The staged death: he lies still for 600 frames, then the fox lands at his side.
    const double lying_x = p->x;
    ASSERT_TRUE(step_until(game::fakedeath_frames + 5, [] { return engine::instance_exists<game::npc_fox_res>(); }));
    EXPECT_FALSE(global.control);
    const engine::handle<game::npc_fox_res> fox(engine::instance_find<game::npc_fox_res>());
    const double side = lying_x < game::fox_arrival_turn_x ? 1 : -1;
    EXPECT_EQ(fox->xstart, lying_x + side * game::fox_arrival_gap);
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, game::fox_resurrection);

    // Her talk is forced; 26 lines, and then she is gone and the Witch comes down.
    ASSERT_TRUE(step_until(200, [] { return global.in_dialogue; })) << "the fox's forced talk";
    EXPECT_EQ(global.dialogue_line_sum, 26);
    EXPECT_EQ(finish_conversation(), 26);
    ASSERT_TRUE(step_until(30, [] { return engine::instance_exists<game::mother>(); }));
    EXPECT_FALSE(fox);
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, game::fox_reminder_farewell);
    const engine::handle<game::mother> m(engine::instance_find<game::mother>());
    const double witch_side = p->x < 700 ? 1 : p->x > 1100 ? -1 : 0;
    if (witch_side != 0) EXPECT_EQ(m->xstart, p->x + witch_side * 100);
    else EXPECT_EQ(std::abs(m->xstart - p->x), 100);
    EXPECT_EQ(m->ystart, 300);
    const engine::sound_id res = engine::sounds().find("music_res");
    EXPECT_TRUE(engine::audio_is_playing(res)) << "her last pause started the resurrection music";

    // The pillar raises him and ends the staged death; her arrival holds him a while, her
    // greeting is forced, and then he is free to fight.
    ASSERT_TRUE(step_until(60, [&] { return !scene; })) << "the fire pillar ends the staged death";
    ASSERT_TRUE(game::save_exists());
    const game::game_state raised = saved();
    EXPECT_EQ(raised.npc_grid[game::npc_id_fox].phase, game::fox_reminder_farewell);
    EXPECT_EQ(raised.npc_grid[game::npc_id_tanasvos].phase, game::tanasvos_rematch);
    EXPECT_TRUE(raised.uniques_grid[game::unique_mother].present);
    const auto greeted = [&] { return global.npc_grid[game::npc_id_mother].phase == game::boss_talk_fighting; };
    int greeting_lines = 0;
    for (int k = 0; k < 1000 && !(greeted() && free(*p.get())); ++k) {
        if (global.in_dialogue) greeting_lines += finish_conversation();
        else step();
    }
    EXPECT_GT(greeting_lines, 0);
    EXPECT_TRUE(free(*p.get()));
    EXPECT_TRUE(m);
    EXPECT_EQ(p->my_state, game::player_idle);
    EXPECT_TRUE(m->aggressive);
    EXPECT_FALSE(engine::audio_is_playing(res)) << "her greeting silences it";
}

TEST_F(road29_ending_road, the_witch_beaten_and_the_way_home_to_the_lay_to_rest_spot) {
    // Back in the arena after a death against the Witch: Tanasvos's rematch brings her at once.
    global.npc_grid[game::npc_id_tanasvos].phase = game::tanasvos_rematch;
    global.npc_grid[game::npc_id_fox].phase = game::fox_reminder_farewell;
    global.npc_grid[game::npc_id_mother].phase = game::boss_talk_fighting;
    arrive(room::edge_11, 1784, 731);
    const auto p = hero();
    ASSERT_TRUE(p);
    const engine::handle<game::tanasvos> t(engine::instance_find<game::tanasvos>());
    ASSERT_TRUE(t);
    EXPECT_FALSE(engine::instance_exists<game::npc_fox_res>());
    ASSERT_TRUE(walk(left(), [] { return global.boss; }, 600));
    t->my_health = 0;
    ASSERT_TRUE(step_until(1200, [] { return engine::instance_exists<game::mother>(); }));
    EXPECT_FALSE(engine::instance_exists<game::fakedeath>()) << "no second staged death";
    const engine::handle<game::mother> m(engine::instance_find<game::mother>());
    ASSERT_TRUE(step_until(400, [&] { return free(*p.get()); })) << "her arrival lets him go";

    // Her death ends the story's last fight: both rows cleared and saved.
    ASSERT_TRUE(step_until(2000, [] { return global.boss; })) << "her fight starts";
    m->my_health = 0;
    ASSERT_TRUE(step_until(1500, [&] { return !m; }));
    EXPECT_FALSE(global.uniques_grid[game::unique_tanasvos].present);
    EXPECT_FALSE(global.uniques_grid[game::unique_mother].present);
    ASSERT_TRUE(game::save_exists());
    const game::game_state after_her = saved();
    EXPECT_FALSE(after_her.uniques_grid[game::unique_mother].present) << "the save holds her defeat";
    EXPECT_FALSE(after_her.uniques_grid[game::unique_tanasvos].present);
    ASSERT_TRUE(step_until(400, [&] { return free(*p.get()); })) << "never left frozen";

    // West over the arena's pier by the rungs beside it, to the door of the last room.
    ASSERT_TRUE(walk(left(), [&] { return p && p->y < 480 && p->grounded; })) << "stopped at x " << p->x;
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0) << "the arena walls are gone";
    const engine::handle<game::trigger_door> door(engine::instance_find<game::trigger_door>());
    ASSERT_TRUE(door);
    // Off the storey he glides over the door and lands beyond it, then turns back to it.
    ASSERT_TRUE(walk(left(), [&] { return p->grounded && p->x < 400; }));
    ASSERT_TRUE(walk(right(), [&] { return door->show_prompt && p->grounded; })) << "stopped at x " << p->x;
    tap(interact());
    ASSERT_TRUE(reach(room::edge_12));
    // The portal home in the middle of the world's end.
    const auto q = hero();
    ASSERT_TRUE(q);
    const auto* portal = engine::instance_find<game::last_portal>();
    ASSERT_NE(portal, nullptr);
    const double portal_x = portal->x;
    ASSERT_TRUE(walk(left(), [&] { return q && std::abs(q->x - portal_x) < 16; }));
    tap(interact());
    ASSERT_TRUE(reach(room::northern_valley_5));

    // Home: the door has given way to the lay-to-rest spot, which the hero reaches and uses.
    const auto h = hero();
    ASSERT_TRUE(h);
    EXPECT_FALSE(engine::instance_exists<game::mc_nv_5_4>());
    const engine::handle<game::final_rest> spot(engine::instance_find<game::final_rest>());
    ASSERT_TRUE(spot);
    ASSERT_TRUE(step_until(200, [&] { return h->grounded; }));
    EXPECT_NEAR(h->bbox_bottom(), game::final_rest_hero_y + 32, 1) << "the portal sets him down on the loft";
    ASSERT_TRUE(walk(left(), [&] { return spot->show_prompt; }, 300));
    EXPECT_TRUE(free(*h.get()));
    tap(interact());
    ASSERT_TRUE(step_until(5, [&] { return spot && spot->activated; }));
    EXPECT_EQ(rooms, (std::vector<int>{room::edge_12, room::northern_valley_5}));
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_5);
}

// A reload in the house after the ending (its save records the house) starts the hero on the
// ground floor: the rungs take him up to the loft, where the spot is offered again.
TEST_F(road29_ending_road, from_the_house_ground_floor_the_rungs_lead_up_to_the_lay_to_rest_spot) {
    global.uniques_grid[game::unique_mother].present = false;
    arrive(room::northern_valley_5, 0, 0);
    const auto h = hero();
    ASSERT_TRUE(h);
    const engine::handle<game::final_rest> spot(engine::instance_find<game::final_rest>());
    ASSERT_TRUE(spot);
    ASSERT_TRUE(step_until(60, [&] { return h->grounded; }));
    EXPECT_FALSE(spot->show_prompt) << "out of reach from the ground floor";
    ASSERT_TRUE(walk(right(), [&] { return h->x >= 776; }));
    for (int k = 0; k < 6 && h->bbox_bottom() > game::final_rest_hero_y + 33; ++k) jump_up(true);
    ASSERT_NEAR(h->bbox_bottom(), game::final_rest_hero_y + 32, 1) << "on the loft";
    ASSERT_TRUE(walk(left(), [&] { return spot->show_prompt; }, 200));
    tap(interact());
    EXPECT_TRUE(step_until(5, [&] { return spot && spot->activated; }));
}

}  // namespace

