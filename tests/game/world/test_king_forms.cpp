// The King in his own hall, on the game's sprites: once he has changed, every picture he is drawn
// in is one of his second form, through his second phase's blows, his hurts, his fall and his
// death.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/sprites.hpp"
#include "game/bosses/king_ninja.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "support/committed_rooms.hpp"

namespace {

using game::global;

// A picture of his second form: named for it, or one of the animations he plays only in it.
bool second_form(std::string_view name) {
    if (name.find("_phase_2") != std::string_view::npos) return true;
    for (std::string_view late : {"spr_king_long_chain", "spr_king_fire_bolt", "spr_king_fall", "spr_king_death"})
        if (name == late) return true;
    return false;
}

struct kings_hall : test::committed_rooms {
    kings_hall() : committed_rooms({"castle_12"}) {
        global.uniques_grid[game::unique_king].present = true;
        global.npc_grid[game::npc_id_king].phase = game::boss_talk_fighting;
    }
};

TEST_F(kings_hall, AfterHisChangeEveryPictureOfTheKingIsOfHisSecondForm) {
    arrive(game::room::castle_12, 0, 0);
    ASSERT_TRUE(hero());
    engine::handle<game::king> k(engine::instance_find<game::king>());
    ASSERT_TRUE(k);
    k->aware = true;
    // Before him, within reach of his blows.
    hero()->x = k->x - 60;
    hero()->y = k->y;
    k->my_health = 40;
    int frames = 0;
    while ((k->phase != 2 || k->transforming) && frames++ < 600) step();
    ASSERT_EQ(k->phase, 2) << "he has not changed";

    std::set<std::string> drawn;
    auto watch = [&](int n) {
        for (int f = 0; f < n && k; ++f) {
            hero()->my_health = 3;   // the hero outlasts the fight
            step();
            if (!k) break;
            const engine::sprite_info* s = engine::sprites().get(k->sprite_index);
            ASSERT_NE(s, nullptr) << "sprite " << k->sprite_index;
            drawn.insert(s->name);
            EXPECT_TRUE(second_form(s->name)) << s->name << " drawn after his change, frame " << f;
            if (::testing::Test::HasFailure()) return;
        }
    };
    // His second phase's patterns, with a blow now and then to hurt him.
    for (int round = 0; round < 4; ++round) {
        watch(400);
        k->hit = true;
        k->iframes = 0;
    }
    // And his end.
    k->my_health = 0;
    watch(600);
    for (const char* must : {"spr_king_idle_phase_2", "spr_king_long_chain", "spr_king_fire_bolt", "spr_king_fall",
                             "spr_king_death"})
        EXPECT_TRUE(drawn.count(must)) << must << " was never drawn; drawn: " << ::testing::PrintToString(drawn);
}

}  // namespace
