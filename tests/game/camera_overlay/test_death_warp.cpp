// The death screen (darkening, sentence and restart prompt) and the warp menu (the list with its
// gaps, wrap-around, travel and the guarded cancel).
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/terrain/walls.hpp"

namespace {

using camera_test::env;
using engine::draw_command;
using game::global;

struct overlay_env : env {
    overlay_env() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    }
    std::vector<draw_command> overlay(draw_command::kind k) const {
        std::vector<draw_command> out;
        for (const draw_command& c : drawn().commands)
            if (c.target == engine::screen_target && c.what == k) out.push_back(c);
        return out;
    }
    std::vector<draw_command> sprites_numbered(int id) const {
        std::vector<draw_command> out;
        for (const draw_command& c : overlay(draw_command::kind::sprite))
            if (c.a == id) out.push_back(c);
        return out;
    }
    std::vector<draw_command> texts(std::string_view s) const {
        std::vector<draw_command> out;
        for (const draw_command& c : overlay(draw_command::kind::text))
            if (c.text == s) out.push_back(c);
        return out;
    }
    long index_of(std::function<bool(const draw_command&)> pred) const {
        const auto& cs = drawn().commands;
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (cs[i].target == engine::screen_target && pred(cs[i])) return static_cast<long>(i);
        return -1;
    }
    bool playing(std::string_view sound) const { return engine::audio().is_playing(engine::sounds().find(sound)); }
    // The hero standing on a floor, so the long tests do not see him fall out of the room.
    game::player& grounded_hero() {
        game::wall* floor = make<game::wall>(0, 600, "Instances_Walls");
        floor->image_xscale = 2000.0 / 32;
        return hero(500, 560);
    }
};

// ---- death screen ----

TEST(death_screen, darkens_from_the_first_frame_and_shows_the_sentence_and_prompt_from_the_121st) {
    overlay_env w;
    game::player& p = w.grounded_hero();
    game::camera& c = *w.cam();
    w.step();
    p.my_health = 0;
    w.step(120);
    EXPECT_EQ(c.death_steps, 120);
    EXPECT_NEAR(c.deathscreen_alpha, 0.24, 1e-9);
    EXPECT_TRUE(w.texts(c.death_text).empty());
    EXPECT_TRUE(w.sprites_numbered(1097).empty());
    w.step();
    const auto t = w.texts(c.death_text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].x1, 481);
    EXPECT_DOUBLE_EQ(t[0].y1, 171);
    EXPECT_EQ(t[0].col, game::shadow_orange);
    EXPECT_EQ(t[1].col, engine::colours::white);
    EXPECT_EQ(t[1].h, engine::halign::center);
    // The pause control's keyboard glyph, four times its size, at the centre.
    const auto glyph = w.sprites_numbered(1097);
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_DOUBLE_EQ(glyph[0].x1, 480);
    EXPECT_DOUBLE_EQ(glyph[0].y1, 270);
    EXPECT_DOUBLE_EQ(glyph[0].xscale, 4);
    // Under it, the bound key named in words; a rebound key is named as it is bound.
    ASSERT_EQ(w.texts("Press Escape to wake at your last rest").size(), 2u);
    EXPECT_GT(w.texts("Press Escape to wake at your last rest")[1].y1, 270 + 20) << "under the glyph";
    global.controls_grid[game::control_pause].key = 'P';
    w.step();
    EXPECT_EQ(w.texts("Press P to wake at your last rest").size(), 2u);
    // The darkening covers the heads-up display.
    const int bar = engine::sprites().find(game::sprite_swordbar);
    const long hud = w.index_of([&](const draw_command& d) { return d.what == draw_command::kind::sprite && d.a == bar; });
    const long black = w.index_of([](const draw_command& d) {
        return d.what == draw_command::kind::rectangle && d.col == engine::colours::black && d.alpha > 0.2;
    });
    ASSERT_GE(hud, 0);
    EXPECT_GT(black, hud);
    // With a gamepad the prompt is the pause control's button.
    engine::input().pad_connect(true);
    w.step();
    EXPECT_EQ(w.sprites_numbered(game::glyph_start).size(), 1u);
    EXPECT_TRUE(w.sprites_numbered(1097).empty());
    EXPECT_EQ(w.texts(game::death_prompt_words(true)).size(), 2u);
    EXPECT_EQ(game::death_prompt_words(true).find("Press Start"), 0u) << game::death_prompt_words(true);
    // Full black after 500 frames, and deeper still; the frame count stops at 150.
    w.step(500 - 123);   // one frame fewer: the rebound key's frame above
    EXPECT_NEAR(c.deathscreen_alpha, 1, 1e-9);
    w.step(100);
    EXPECT_GT(c.deathscreen_alpha, 1.1);
    EXPECT_EQ(c.death_steps, 150);
}

TEST(death_screen, a_living_hero_shows_nothing) {
    overlay_env w;
    w.grounded_hero();
    game::camera& c = *w.cam();
    w.step(200);
    EXPECT_EQ(c.death_steps, 0);
    EXPECT_DOUBLE_EQ(c.deathscreen_alpha, 0);
    EXPECT_TRUE(w.texts(c.death_text).empty());
}

// ---- warp menu ----

struct warp_env : overlay_env {
    game::camera* c = nullptr;
    warp_env() {
        c = &camera_following(1000, 500);
        // Rest points 1, 4 and 9 active; 4 leads to the other room, 1 and 9 back here.
        for (const int row : {1, 4, 9}) {
            game::checkpoint_row& r = global.checkpoint_grid[static_cast<std::size_t>(row)];
            r.active = true;
            r.name = "Rest " + std::to_string(row);
            r.room_id = row == 4 ? other_room_id : room_id;
        }
        step();
    }
    void open() {
        // As a rest point opens it.
        global.warp_menu = true;
        c->pause_screen = 4;
        step();
    }
    // The row whose name is highlighted this frame, or -1.
    int highlighted() const {
        for (const int row : {1, 4, 9}) {
            const auto t = texts("Rest " + std::to_string(row));
            if (t.size() == 1 && t[0].col == game::highlight_yellow) return row;
        }
        return -1;
    }
    // Down in one frame, up in the next.
    void tap_and_step(int code) {
        tap(code);
        step(2);
    }
};

TEST(warp_menu, lists_the_active_rest_points_on_their_own_rows_lines_and_holds_the_world) {
    warp_env w;
    w.open();
    EXPECT_TRUE(global.game_paused);
    EXPECT_FALSE(global.control);
    const auto title = w.texts("WARP");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_DOUBLE_EQ(title[0].y1, 110);
    for (const int row : {1, 4, 9}) {
        const auto t = w.texts("Rest " + std::to_string(row));
        ASSERT_EQ(t.size(), 1u) << row;
        EXPECT_DOUBLE_EQ(t[0].x1, 480);
        EXPECT_DOUBLE_EQ(t[0].y1, 270 - 150 + 20 * (row + 1));
    }
    EXPECT_EQ(w.highlighted(), 1);
    // Keyboard hints without a gamepad: arrows, Enter and Escape at twice their size.
    for (const int glyph : {417, 981, game::glyph_enter, 1097}) {
        const auto g = w.sprites_numbered(glyph);
        ASSERT_EQ(g.size(), 1u) << glyph;
        EXPECT_DOUBLE_EQ(g[0].xscale, 2);
    }
    // Inside the panel (400 px tall, centred), clear of its lower border, each with its word.
    EXPECT_EQ(w.sprites_numbered(417)[0].y1, 435);
    EXPECT_EQ(w.sprites_numbered(981)[0].y1, 415);
    for (const int glyph : {417, 981, game::glyph_enter, 1097})
        EXPECT_LE(w.sprites_numbered(glyph)[0].y1 + 10, 470) << glyph;
    for (const char* word : {"CHOOSE", "TRAVEL", "BACK"}) EXPECT_EQ(w.texts(word).size(), 1u) << word;
}

// The area's title dissolving in after arrival goes on under the list, but is not drawn there.
TEST(warp_menu, an_area_title_still_dissolving_is_not_drawn_under_the_list) {
    warp_env w;
    const int titles = engine::sprites().find(game::sprite_area_names);
    ASSERT_GE(titles, 0);
    w.c->need_luma = true;
    w.step(10);
    ASSERT_FALSE(w.sprites_numbered(titles).empty()) << "the title shows after arrival";
    w.open();
    EXPECT_TRUE(w.c->need_luma);
    EXPECT_TRUE(w.sprites_numbered(titles).empty());
}

TEST(warp_menu, the_cursor_wraps_both_ways_and_keeps_its_place_within_the_room) {
    warp_env w;
    w.open();
    w.tap_and_step(engine::vk::down);
    w.tap_and_step(engine::vk::down);
    EXPECT_EQ(w.c->warp_cursor, 2);
    EXPECT_EQ(w.highlighted(), 9);
    EXPECT_TRUE(w.playing("cursor_sound"));
    w.tap_and_step(engine::vk::down);
    EXPECT_EQ(w.highlighted(), 1);
    w.tap_and_step(engine::vk::up);
    EXPECT_EQ(w.highlighted(), 9);
    // The gamepad's d-pad moves it too.
    engine::input().pad_connect(true);
    w.tap_and_step(engine::gp::padu);
    EXPECT_EQ(w.highlighted(), 4);
    w.tap_and_step(engine::gp::face2);
    EXPECT_FALSE(global.warp_menu);
    w.open();
    EXPECT_EQ(w.highlighted(), 4);
}

TEST(warp_menu, cancel_waits_for_the_guard_then_closes_and_gives_control_back) {
    warp_env w;
    w.c->pause_steps = 10;   // the pause book just closed
    w.open();
    w.tap_and_step(engine::vk::escape);
    EXPECT_TRUE(global.warp_menu);
    ASSERT_GE(w.frames_until(20, [&] { return w.c->pause_steps == 0; }), 0);
    w.tap_and_step(engine::vk::escape);
    EXPECT_FALSE(global.warp_menu);
    EXPECT_EQ(w.c->pause_screen, 0);
    EXPECT_TRUE(global.control);
    EXPECT_FALSE(global.game_paused);
    EXPECT_TRUE(w.playing("select"));
    EXPECT_EQ(w.runtime.room(), env::room_id);
    EXPECT_FALSE(global.player_pause);   // the pause key did not open the book as well
}

TEST(warp_menu, confirm_travels_at_once_to_the_highlighted_rest_points_room) {
    warp_env w;
    w.open();
    global.player_x = 300;
    w.tap_and_step(engine::vk::down);
    w.tap_and_step(engine::vk::enter);
    EXPECT_EQ(w.runtime.room(), env::other_room_id);
    EXPECT_FALSE(global.warp_menu);
    EXPECT_TRUE(global.control);
    EXPECT_FALSE(global.game_paused);
    EXPECT_DOUBLE_EQ(global.player_x, 0);
    EXPECT_TRUE(w.playing("select"));
}

TEST(warp_menu, a_warp_to_its_own_room_reloads_it) {
    warp_env w;
    w.open();
    w.tap_and_step(engine::vk::enter);
    EXPECT_EQ(w.runtime.room(), env::room_id);
    EXPECT_EQ(w.cam(), nullptr);   // the room began again
    EXPECT_FALSE(global.warp_menu);
}

TEST(warp_menu, closed_or_on_another_page_it_lists_nothing) {
    warp_env w;
    EXPECT_TRUE(w.texts("WARP").empty());
    global.warp_menu = true;
    w.c->pause_screen = 1;
    w.step();
    EXPECT_TRUE(global.game_paused);
    EXPECT_TRUE(w.texts("WARP").empty());
    w.tap_and_step(engine::vk::enter);
    EXPECT_EQ(w.runtime.room(), env::room_id);
    EXPECT_NE(w.cam(), nullptr);
}

TEST(warp_menu, the_press_that_opens_it_at_a_rest_point_chooses_nothing) {
    overlay_env w;
    game::checkpoint_row& r = global.checkpoint_grid[1];
    r.name = "Rest 1";
    r.room_id = env::other_room_id;
    game::player& hero = w.grounded_hero();
    w.make<game::checkpoint>(hero.x, hero.y, "Instances_Walls");
    w.step(5);
    r.active = true;
    // Interact and confirm in one frame, as when both are one button.
    w.press('F', w.now());
    w.press(engine::vk::enter, w.now());
    w.step();
    ASSERT_TRUE(global.warp_menu);
    EXPECT_EQ(w.runtime.room(), env::room_id);
    w.release('F', w.now());
    w.release(engine::vk::enter, w.now());
    ASSERT_GE(w.frames_until(20, [&] { return w.cam()->pause_steps == 0; }), 9);
    EXPECT_TRUE(global.warp_menu);
    w.tap(engine::vk::enter);
    w.step();
    EXPECT_EQ(w.runtime.room(), env::other_room_id);
}

}  // namespace
