// Rest points: the checkpoint's heal, save and warp list, the camp's rest, the camp without a
// picture and the tower.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "world_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

struct rest : world_test::env {
    void enter_with(int id, const char* cls, double x, double y) {
        engine::room_data r = room_with(id, std::string(room::name_of(id)));
        place(r, "Instances_Walls", cls, x, y);
        enter(r);
    }
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
};

TEST_F(rest, CheckpointHealsAndSavesOnTheFirstTouchWithoutAKey) {
    enter_with(room::hollows_0, "checkpoint", 600, 1051);
    auto* h = make_hero(600, 1051);
    h->my_health = 1;
    h->my_mana = 0;
    step();
    EXPECT_EQ(h->my_health, 3);
    EXPECT_EQ(h->my_mana, 100);
    EXPECT_EQ(global.player_mana, 100);
    EXPECT_EQ(global.checkpoint_room, room::hollows_0);
    EXPECT_TRUE(global.checkpoint_grid[game::cp_hollow_mountains].active);
    EXPECT_TRUE(saved());
    EXPECT_FALSE(global.warp_menu);

    // Once per visit: leaving and coming back heals no more.
    h->my_health = 1;
    h->x = 1000;
    step();
    h->x = 600;
    step();
    EXPECT_EQ(h->my_health, 1);
}

TEST_F(rest, CheckpointOpensTheWarpListOnlyOnTouchAndShowsTheGlyphWithin32Px) {
    enter_with(room::sponger_bluff_0, "checkpoint", 1000, 1035);
    auto* cp = engine::instance_find<game::checkpoint>();
    // The checkpoint's box reaches 24 px right of it, the hero's 10 px left of him.
    auto* h = make_hero(1000 + 24 + 10 + 32, 1035);
    h->key_interact = 1;
    step();
    EXPECT_TRUE(cp->draw_interact);
    EXPECT_FALSE(global.warp_menu);
    EXPECT_FALSE(cp->has_saved);
    h->x += 1;
    step();
    EXPECT_FALSE(cp->draw_interact);

    // Interact in the first step of the touch: the list opens and the first save is made.
    h->x = 1000;
    step();
    EXPECT_TRUE(global.warp_menu);
    EXPECT_TRUE(cp->has_saved);
    EXPECT_TRUE(global.checkpoint_grid[game::cp_spongers_bluff].active);
}

TEST_F(rest, CheckpointAnimationOpensLoopsAndCloses) {
    enter_with(room::hollows_0, "checkpoint", 600, 1051);
    auto* cp = engine::instance_find<game::checkpoint>();
    step(29);   // untouched: it plays once to its last frame and rests on frame 0
    EXPECT_EQ(cp->image_index, 0);
    EXPECT_EQ(cp->image_speed, 0);
    make_hero(600, 1051);
    for (int k = 0; k < 60; ++k) {
        step();
        EXPECT_LE(cp->image_index, 20);
    }
    EXPECT_GE(cp->image_index, 9);
}

TEST_F(rest, CampRestTurnsNightIntoDayAndBack) {
    global.world_night = true;
    global.control = true;
    enter_with(room::northern_valley_6, "camp", 900, 720);
    auto* h = make_hero(900, 699);
    h->my_health = 1;
    h->key_interact = 1;
    step();
    EXPECT_FALSE(global.world_night);
    EXPECT_FALSE(global.control);
    EXPECT_EQ(global.player_health, 3);
    EXPECT_EQ(h->my_mana, 100);
    EXPECT_EQ(global.goto_room, room::northern_valley_6);
    EXPECT_EQ(global.player_x, 900);
    EXPECT_EQ(global.player_y, 699);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_6);
    ASSERT_TRUE(saved());
    game::global.world_night = true;
    game::loadgame();
    EXPECT_FALSE(global.world_night);   // the save holds the new time of day

    // Without control (the fade under way) the camp neither prompts nor rests.
    step();
    EXPECT_FALSE(global.world_night);
    global.control = true;
    h->iframes = 0;
    h->my_health = 3;
    step();
    EXPECT_TRUE(global.world_night);
}

TEST_F(rest, InvisibleCampIsUnarmedForItsFirst20Frames) {
    global.control = true;
    enter_with(room::northern_valley_6, "camp_invisible", 900, 720);
    auto* h = make_hero(900 + 24 + 10 + 60, 699);   // 60 px away: inside its 64
    h->key_interact = 1;
    step(19);
    EXPECT_FALSE(global.world_night);
    step(2);
    EXPECT_TRUE(global.world_night);
}

TEST_F(rest, TowerHealsOnceWithin40Px) {
    enter_with(room::northern_valley_2, "tower", 900, 720);
    // The tower's box reaches 16 px right of it.
    auto* h = make_hero(900 + 16 + 10 + 41, 699);
    h->my_health = 1;
    step();
    EXPECT_EQ(h->my_health, 1);
    h->x -= 1;
    step();
    EXPECT_EQ(h->my_health, 3);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_2);
    h->my_health = 1;
    step();
    EXPECT_EQ(h->my_health, 1);
}

}  // namespace
