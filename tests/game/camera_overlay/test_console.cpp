// The debug console's pages: the command list and its guard, abilities, spawning and
// inspecting under the mouse, bloom tuning and travel by room name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/input.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/debug_console.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"

namespace {

using game::global;

// The number the fixture registers under "spr_console_test_foe_idle", the test class's name
// between "spr_" and "_idle". The foe and the spawn page's image must share it, since the spawn
// test finds the image by this number.
constexpr int foe_sprite = 3795;

// A foe with the fields the inspect page reads.
class console_test_foe : public game::enemy {
public:
    // The registered class name has to equal the label the spawn test puts in the commands grid,
    // because the foe is made from that label alone.
    REDCAPE_OBJECT(console_test_foe, game::enemy)
    console_test_foe() {
        // These values come back as text on the inspect page, so the expected strings there must
        // change with them.
        sprite_index = foe_sprite;
        my_health = 5;
        parry_health_max = 3;
        steps_until_attack = 40;
    }
    // Draws nothing, so a placed foe adds no sprite or text of its own to the commands the tests
    // search.
    void on_draw() override {}
};

struct console : ::testing::Test, camera_test::env {
    console() {
        test::add_box_sprite(foe_sprite, "spr_console_test_foe_idle", 40, 40);
        // The grid is built before any test body runs; tests that need their own spawn label
        // overwrite single entries afterwards.
        game::build_commands_grid(global);
    }

    // The console as the chord leaves it, once its guard has run out.
    game::camera& open(game::camera& c) {
        global.debug = true;
        global.game_paused = true;
        global.control = false;
        step(10);
        return c;
    }
    game::camera& open() { return open(camera_following(1000, 500)); }
    // Each press takes two frames, one for the key down and one for its release, so repeats count
    // as separate presses. Two Enters sent this way are therefore two frames apart, well inside
    // the ten-frame guard.
    void key(int code, int times = 1) {
        for (int k = 0; k < times; ++k) {
            tap(code);
            step(2);
        }
    }
    // Finds the first text command that matches the whole string, passing over those drawn in
    // 0x800000. The pointer leads into the drawn frame's list, so look it up again after a step
    // instead of keeping it.
    const engine::draw_command* text(const std::string& s) const {
        for (const auto& c : drawn().commands)
            if (c.what == engine::draw_command::kind::text && c.text == s && c.col != 0x800000) return &c;
        return nullptr;
    }
    bool shows(const std::string& s) const { return text(s) != nullptr; }
};

// Colours hold red in the lowest byte and blue in the highest, so full red and green with no blue
// is 0x00FFFF.
constexpr engine::colour yellow = 0x00FFFF;

TEST_F(console, the_command_list_highlights_and_stops_at_its_ends) {
    game::camera& c = open();
    step();
    const char* labels[] = {"godmode", "ability", "spawn", "inspect", "graphics", "Map Change"};
    for (int n = 0; n < 6; ++n) {
        const auto* t = text(labels[n]);
        ASSERT_NE(t, nullptr) << labels[n];
        EXPECT_EQ(t->x1, 20);
        EXPECT_EQ(t->y1, 40 + 16 * (n + 1));
        EXPECT_EQ(t->col, n == 0 ? yellow : engine::colours::white);
    }
    ASSERT_TRUE(shows("OFF"));
    EXPECT_EQ(text("OFF")->x1, 120);
    // Eight presses are more than the five steps to the last row, so the cursor must stop at 5; a
    // wrapping list would land on 2. The way back up likewise ends at 0, not 3.
    key(engine::vk::down, 8);
    EXPECT_EQ(c.console_command, 5);
    key(engine::vk::up, 8);
    EXPECT_EQ(c.console_command, 0);
}

TEST_F(console, godmode_toggles_once_for_two_enters_within_ten_frames) {
    game::camera& c = open();
    key(engine::vk::enter);
    EXPECT_TRUE(global.godmode);
    key(engine::vk::enter);   // two frames later: the guard holds it
    EXPECT_TRUE(global.godmode);
    EXPECT_TRUE(shows("ON"));
    step(10);
    key(engine::vk::enter);
    EXPECT_FALSE(global.godmode);
    // Godmode flips on the list itself and opens no page.
    EXPECT_EQ(c.console_position, game::console_page_commands);
}

TEST_F(console, escape_returns_to_the_list_with_the_same_command_highlighted) {
    game::camera& c = open();
    key(engine::vk::down, 2);
    key(engine::vk::enter);
    EXPECT_EQ(c.console_position, game::console_page_spawn);
    key(engine::vk::up);   // moves the page's list, not the commands
    EXPECT_EQ(c.console_command, game::cmd_spawn);
    key(engine::vk::escape);
    EXPECT_EQ(c.console_position, game::console_page_commands);
    EXPECT_EQ(c.console_command, game::cmd_spawn);
    EXPECT_EQ(text("spawn")->col, yellow);
}

TEST_F(console, the_ability_page_opens_without_a_flip_and_flips_at_every_enter) {
    game::player& h = hero();
    h.have_plunge = true;
    // The hero is made first and his ability set, so the console opens on the camera already there
    // instead of on a new one.
    game::camera& c = open(*cam());
    key(engine::vk::down);
    key(engine::vk::enter);
    ASSERT_EQ(c.console_position, game::console_page_ability);
    // The Enter that opens the page must not also act on its highlighted first row, which shows
    // this flag as "climb".
    EXPECT_FALSE(h.have_wallslide);
    EXPECT_TRUE(shows("climb: 0"));
    EXPECT_TRUE(shows("plunge: 1"));
    EXPECT_EQ(text("climb: 0")->col, yellow);
    EXPECT_EQ(text("plunge: 1")->y1, 88 + 16);

    key(engine::vk::down);
    // The flag starts true, so three presses give false, true, false. Unlike the godmode switch,
    // no press is swallowed.
    for (bool want : {false, true, false}) {   // a press every other frame, inside the guard
        key(engine::vk::enter);
        EXPECT_EQ(h.have_plunge, want);
        EXPECT_EQ(global.commands_grid.ability_flags[1], want);
    }
    EXPECT_TRUE(shows("plunge: 0"));
    EXPECT_FALSE(global.abilities_grid[1].owned) << "only the hero's own flag changes";
    // From row 1, six presses stop at the last row, 4; wrapping over five rows would give 2.
    key(engine::vk::down, 6);
    EXPECT_EQ(c.console_ability, 4);
}

TEST_F(console, the_spawn_page_places_the_highlighted_foe_under_the_mouse_in_the_frozen_room) {
    global.commands_grid.spawn_labels[1] = "console_test_foe";
    game::camera& c = open();
    key(engine::vk::down, 2);
    key(engine::vk::enter);
    key(engine::vk::down);
    // Mouse positions are in screen units: the image is drawn at them directly, while the placed
    // foe needs them scaled by the zoom and added to the view's corner. At a zoom of 0.5, 300
    // across would be 150 room units from the view's left edge.
    engine::input().mouse_move(300, 200);
    step();
    bool image = false;
    for (const auto& d : drawn().commands)
        if (d.what == engine::draw_command::kind::sprite && d.a == foe_sprite)
            image = d.x1 == 300 && d.y1 == 200 && d.xscale == 2 && d.yscale == 2 && d.alpha == 0.7;
    EXPECT_TRUE(image) << "the standing image at twice its size, 0.7 opaque";

    game::console_report_mouse_press();
    step();
    auto* foe = engine::instance_find<console_test_foe>();
    ASSERT_NE(foe, nullptr);
    EXPECT_DOUBLE_EQ(foe->x, engine::view().x + 300 * c.zoom);
    EXPECT_DOUBLE_EQ(foe->y, engine::view().y + 200 * c.zoom);
    EXPECT_EQ(engine::rt().layer_get(foe->layer)->name, "Instances_Enemies");
    EXPECT_TRUE(global.game_paused);
    step();
    EXPECT_EQ(engine::instance_number<console_test_foe>(), 1) << "a press counts for its own frame only";

    // A foe whose class does not exist is not placed.
    global.commands_grid.spawn_labels[0] = "console_missing_foe";
    key(engine::vk::up);
    // Counted after the cursor has moved, so only the press can change it. With no class to search
    // for, the total of live instances shows that nothing was made.
    const std::size_t before = engine::rt().live_count();
    game::console_report_mouse_press();
    step();
    EXPECT_EQ(engine::rt().live_count(), before);
}

TEST_F(console, the_inspect_page_shows_the_last_foe_under_the_mouse_and_zeros_elsewhere) {
    game::camera& c = open();
    key(engine::vk::down, 3);
    key(engine::vk::enter);
    ASSERT_EQ(c.console_position, game::console_page_inspect);
    const engine::view_state v = engine::view();
    const double rx = v.x + 100 * c.zoom, ry = v.y + 100 * c.zoom;
    // Both foes are set up and left of the mouse's room point so that their 40 by 40 boxes cover
    // it. The later one gets different values, so health 2.5 instead of 5 proves which was read.
    make<console_test_foe>(rx - 10, ry - 10);
    auto* last = make<console_test_foe>(rx - 20, ry - 20);
    last->my_health = 2.5;
    last->h_speed = -1;
    engine::input().mouse_move(100, 100);
    step();
    EXPECT_TRUE(shows("Hover the mouse over an enemy to see their current variables."));
    EXPECT_TRUE(shows("Health: 2.5"));
    EXPECT_TRUE(shows("Hits needed to suppress: 3"));
    EXPECT_TRUE(shows("Frames till attack: 40"));
    EXPECT_TRUE(shows("Horizontal speed: -1"));
    EXPECT_EQ(text("Frames till attack: 40")->y1, 136);
    // The frame showed 2.5, yet the field is back at 0 once the step ends, so a reading does not
    // linger when the mouse moves off.
    EXPECT_EQ(c.inspect_health, 0);

    engine::input().mouse_move(900, 500);
    step();
    EXPECT_TRUE(shows("Health: 0"));
    EXPECT_TRUE(shows("Horizontal speed: 0"));
}

TEST_F(console, the_graphics_page_tunes_the_held_value_and_nothing_eases_it_back) {
    game::camera& c = open();
    key(engine::vk::down, 4);
    key(engine::vk::enter);
    key(engine::vk::down, 2);   // Blur Steps
    const double start = c.blur_steps;
    // A held key changes the value by 0.001 a frame: 30 frames right add 0.030, then 10 frames
    // left take off 0.010, leaving 0.020.
    hold(engine::vk::right, now(), now() + 30);
    step(30);
    EXPECT_NEAR(c.blur_steps, start + 0.030, 1e-9);
    hold(engine::vk::left, now(), now() + 10);
    step(10);
    // Twenty frames with no key held; any easing towards a rest value would show as a drift from
    // 0.020.
    step(20);
    EXPECT_NEAR(c.blur_steps, start + 0.020, 1e-9);
    EXPECT_TRUE(shows("Blur Steps: "));
    EXPECT_EQ(text("Blur Steps: ")->col, yellow);
    EXPECT_EQ(text("Blur Steps: ")->x1, 260);
    // Only the highlighted value is tuned; the threshold keeps its rest value.
    EXPECT_EQ(c.bloom_threshold, game::post_process_fields::rest_threshold);
}

TEST_F(console, map_change_travels_by_room_name_after_the_guard) {
    engine::rooms().add(room(game::room::hollows_0, "hollows_0", 2000, 1000));
    hero();
    game::camera& c = open(*cam());
    key(engine::vk::down, 5);
    key(engine::vk::enter);
    ASSERT_EQ(c.console_position, game::console_page_map_change);
    // A marker: a failed lookup must leave the hero's stored position alone, while a successful
    // one resets it to 0.
    global.player_x = 700;
    engine::input().text_input("nowhere");
    key(engine::vk::enter);   // inside the guard: the name is not even looked up
    step(10);
    key(engine::vk::enter);   // looked up: no such room
    EXPECT_FALSE(global.room_transition);
    EXPECT_EQ(global.player_x, 700);

    // Typed text gathers until cleared, so "nowhere" would otherwise stand in front of the next
    // name.
    engine::input().typed_text().clear();
    // The extra x is there for Backspace to remove, which leaves the exact room name.
    engine::input().text_input("hollows_0x");
    key(engine::vk::backspace);
    EXPECT_TRUE(shows("hollows_0"));
    EXPECT_EQ(text("hollows_0")->y1, 152);
    step(10);
    key(engine::vk::enter);
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, game::room::hollows_0);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_y, 0);
    // The fade goes there; the console stays open in the new room.
    EXPECT_TRUE(step_until(40, [] { return engine::rt().room() == game::room::hollows_0; }));
    EXPECT_TRUE(global.debug);
}

TEST(console_rooms, a_name_is_a_room_only_when_the_game_has_it) {
    camera_test::env w;
    engine::rooms().add(w.room(game::room::hollows_1, "hollows_1", 2000, 1000));
    EXPECT_EQ(game::console_room_named("hollows_1"), game::room::hollows_1);
    EXPECT_EQ(game::console_room_named("camera_test_room"), game::room::none);   // no room of play
    EXPECT_EQ(game::console_room_named(""), game::room::none);
}

TEST_F(console, the_map_page_opens_with_an_empty_name) {
    game::camera& c = open();
    // Text typed while the command list is open is still collected, so opening the page has to
    // empty it or the room name would begin with these words.
    engine::input().text_input("typed before");
    key(engine::vk::down, 5);
    key(engine::vk::enter);
    ASSERT_EQ(c.console_position, game::console_page_map_change);
    EXPECT_TRUE(engine::input().typed_text().empty());
}

}  // namespace

namespace {

// Every foe the spawn page offers is a foe class of the game with a picture to follow the
// mouse.
TEST(console_spawns, every_label_is_a_foe_class_with_an_idle_picture) {
    std::string error;
    ASSERT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    engine::class_registry::get().finalise();
    for (std::string_view label : game::console_spawn_labels) {
        const engine::class_info* c = engine::class_registry::get().find(label);
        ASSERT_NE(c, nullptr) << label;
        EXPECT_TRUE(c->is_a(game::enemy::static_class())) << label;
        EXPECT_NE(engine::sprites().find("spr_" + std::string(label) + "_idle"), engine::no_sprite) << label;
    }
}

}  // namespace
