// In play: a foe beats the hero, the death screen comes, and the pause key starts him again at
// his rest point's room with that room's foes back where the room places them.
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/roster/new_game_plus_foes.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/player/player.hpp"
#include "../world/world_fixture.hpp"

namespace {

using game::global;
namespace room = game::room;

constexpr double floor_top = 620;   // the room's default spawn stands the hero on it
constexpr double foe_x = 1800;

struct defeat : world_test::env {
    defeat() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        game::set_hero_class(&game::player::static_class());
        engine::room_data r = room_with(room::northern_valley_4, "northern_valley_4", 2880, 1100);
        place(r, "Instances_Walls", "wall", 0, floor_top, 2880, 64);
        place(r, "Instances_Enemies", "skeleton", foe_x, floor_top - 24);
        place(r, "Instances_Controllers", "room_controller", 0, 0);
        engine::rooms().add(r);
        global.checkpoint_room = room::northern_valley_4;
        global.player_x = global.player_y = 0;
        engine::room_goto(room::northern_valley_4);
        step();
    }
    game::player* hero() { return engine::instance_find<game::player>(); }
    void tap(int code) { hold(code, now(), now() + 1); }
};

TEST_F(defeat, a_hero_beaten_by_a_foe_starts_again_at_his_rest_point_with_its_foes_back) {
    ASSERT_TRUE(step_until(10, [&] { return hero() != nullptr; }));
    ASSERT_NE(engine::instance_find<game::skeleton>(), nullptr);
    const auto first_skeleton = engine::instance_find<game::skeleton>()->id();
    hero()->my_health = 1;
    // He stands still; the skeleton notices him, closes in and strikes.
    const long start = now();
    ASSERT_TRUE(step_until(1500, [&] { return hero()->my_health <= 0; })) << "the skeleton never struck";
    EXPECT_GT(now() - start, 20) << "it had to notice him and close in first";
    step(2);
    EXPECT_EQ(hero()->my_state, game::player_dead);
    auto* c = engine::instance_find<game::camera>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(step_until(200, [&] { return c->death_steps > 120; }));

    // The skeleton is worn down meanwhile, so its coming back shows.
    engine::instance_find<game::skeleton>()->my_health = 1;
    const long pressed_at = now();
    tap(global.controls_grid[game::control_pause].key);
    ASSERT_TRUE(step_until(120, [&] { return hero() && hero()->my_health == 3 && engine::rt().room() == room::northern_valley_4 && now() > pressed_at + 2; }));
    EXPECT_EQ(engine::rt().room(), room::northern_valley_4);
    ASSERT_EQ(engine::instance_number<game::skeleton>(), 1);
    const game::skeleton* s = engine::instance_find<game::skeleton>();
    EXPECT_NE(s->id(), first_skeleton) << "made anew by the room";
    EXPECT_EQ(s->x, foe_x);
    EXPECT_EQ(s->my_health, s->my_health_max);
}

}  // namespace
