// The camera in committed rooms, with the real hero: what a fight there must keep in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "engine/window.hpp"
#include "game/bosses/necro_tanasvos_mother.hpp"
#include "game/bosses/puppeteer.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "../world/world_fixture.hpp"

namespace {

using game::global;

struct camera_rooms : world_test::env {
    camera_rooms() {
        load_game_assets();
        game::set_hero_class(nullptr);   // the real hero, who makes the real camera
        global.godmode = true;           // the fight goes on as long as the test looks
    }
    void enter_file(const std::string& name) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r, error))
            << error;
        global.player_x = global.player_y = 0;
        enter(r);
        global.room_transition = false;
        step(2);
    }
};

// The Puppeteer rises over his summoned students; his hat stays in the view with the hero's feet,
// even at the closer framing of his blows.
TEST_F(camera_rooms, the_levitating_puppeteer_keeps_his_head_in_the_view) {
    global.uniques_grid[game::unique_puppeteer].present = true;
    global.npc_grid[game::npc_id_puppeteer].phase = 2;
    enter_file("amvrossos_10");
    engine::handle<game::puppeteer> boss = engine::instance_find<game::puppeteer>();
    engine::handle<game::player> hero = engine::instance_find<game::player>();
    ASSERT_TRUE(boss && hero && engine::instance_find<game::camera>());
    hero->x = boss->x + 200;
    boss->aware = true;
    // The closer framing of a fight's blows (a view of 480 x 270), held here by the picture size
    // the zoom scales, since his moves would change the zoom level itself from frame to frame.
    game::camera* cam = engine::instance_find<game::camera>();
    cam->orig_x_size = 800;
    cam->orig_y_size = 450;
    auto close_fight = [&] { boss->steps_until_attack = 1000; };
    ASSERT_TRUE(step_until(600, [&] {
        close_fight();
        return boss->levitated && boss->y <= 500;
    }));
    step_until(400, [&] {
        close_fight();
        return false;
    });
    ASSERT_NEAR(engine::view().h, 270, 1);
    const engine::sprite_info* s = engine::sprites().get(boss->sprite_index);
    ASSERT_NE(s, nullptr);
    const double head = boss->y - s->origin_y * std::fabs(boss->image_yscale);
    const engine::view_state& v = engine::view();
    const double seen = game::camera_seen_height(*cam);
    EXPECT_LE(v.y + v.h / 2 - seen / 2, head) << "his head leaves the top of what shows";
    EXPECT_GE(v.y + v.h / 2 + seen / 2, hero->bbox_bottom()) << "the hero's feet leave the bottom";
}

}  // namespace

namespace {

// At the world's edge the floor lies low in the bounds: in the fight with Tanasvos the hero
// stands clear of the boss bar and the name over it, and is drawn in front of the necromancer's robe.
TEST_F(camera_rooms, at_the_edge_the_hero_stays_in_front_of_tanasvos_and_above_the_bar) {
    global.uniques_grid[game::unique_tanasvos].present = true;
    global.npc_grid[game::npc_id_tanasvos].phase = 2;
    enter_file("edge_11");
    engine::handle<game::tanasvos> boss = engine::instance_find<game::tanasvos>();
    engine::handle<game::player> hero = engine::instance_find<game::player>();
    ASSERT_TRUE(boss && hero);
    hero->x = boss->x + 10;
    step_until(120, [&] {
        global.boss = true;
        global.boss_instance = boss.get();
        return false;
    });
    const engine::view_state& v = engine::view();
    const double seen = game::camera_seen_height(*engine::instance_find<game::camera>());
    const double bottom = v.y + v.h / 2 + seen / 2;
    EXPECT_LE(hero->bbox_bottom(), bottom - seen * 108 / engine::window().gui_h + 0.5) << "his feet are behind the boss bar";
    EXPECT_LE(bottom, engine::rt().room_height() + 1e-9);
    int drawn = 0, hero_at = -1, boss_at = -1;
    for (const engine::draw_command& d : platform.last_frame.commands) {
        if (d.what != engine::draw_command::kind::sprite) continue;
        if (d.a == hero->sprite_index && d.x1 == hero->x) hero_at = drawn;
        if (d.a == boss->sprite_index && d.x1 == boss->x) boss_at = drawn;
        ++drawn;
    }
    ASSERT_GE(hero_at, 0);
    ASSERT_GE(boss_at, 0);
    EXPECT_GT(hero_at, boss_at) << "the hero is drawn behind him";
}

}  // namespace
