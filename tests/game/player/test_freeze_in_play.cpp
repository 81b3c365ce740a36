// A hold from outside in the committed rooms with the real hero: what the story forced on him
// before it took control starts nothing when it gives control back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/queries.hpp"
#include "game/bosses/hunter_boss.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "support/committed_rooms.hpp"

namespace {

namespace room = game::room;
using game::global;

struct freeze_in_play : test::committed_rooms {
    freeze_in_play() : committed_rooms({"hollows_9"}) {}
};

// The Bounty Hunter's trick raises the sword dash as he bleeds out; his death sequence and his
// story take the hero over before the dash has run. Given back his controls, the hero stands:
// no dash by itself, no mana spent.
TEST_F(freeze_in_play, the_bounty_hunters_trick_starts_no_dash_after_his_death_and_story) {
    global.uniques_grid[game::unique_bounty_hunter].present = true;
    arrive(room::hollows_9, 136, 731);
    const auto p = hero();
    ASSERT_TRUE(p);
    const engine::handle<game::hunter_boss> boss(engine::instance_find<game::hunter_boss>());
    ASSERT_TRUE(boss);
    press(key(game::control_right), now());
    ASSERT_TRUE(step_until(900, [] { return global.boss; })) << "the fight never began; the hero at x " << p->x;
    release(key(game::control_right), now());
    step_until(60, [&] { return p->grounded && p->h_speed == 0; });
    global.player_mana = p->my_mana = 100;

    // The trick, as the hunter's lesson writes it, on the frame his bleeding ends him.
    p->sword_dash = true;
    p->my_state = game::player_sword_dash;
    boss->my_health = 0;
    int frames = 0;
    for (; frames < 8000 && !(global.control && !boss); ++frames) {
        if (frames % 8 == 0) tap(key(game::control_guard));   // each line of his story confirmed
        step();
    }
    ASSERT_TRUE(global.control && !boss) << "never let go after the fight";
    for (int k = 0; k < 120; ++k) {
        step();
        ASSERT_NE(p->my_state, game::player_sword_dash) << k << " frames after control came back";
    }
    EXPECT_FALSE(p->sword_dash);
    EXPECT_EQ(global.player_mana, 100) << "a dash ran by itself";
}

}  // namespace
