// The Puppeteer's departure (the walk under his shield, the two marks, the pause, a wall in his
// way, the path in his own room) and the Prezeton props: where each is present, what a
// reading writes, and that every reading saves and opens the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/npcs/prezeton_props.hpp"
#include "game/npcs/puppeteer.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;
using npc_test::floor_top;

int& row(game::npc_id id) { return global.npc_grid[static_cast<std::size_t>(id)].phase; }

// ---- The departure ----

struct walk_world : npc_test::npc_test_world {
    engine::handle<game::npc_puppeteer> pup;
    explicit walk_world(int room_id = room::northern_valley_0) : npc_test_world(room_id) {}
    // Stands him on the floor at `x` with his row at `phase`.
    void puppeteer_at(double x, int phase, double floor = floor_top) {
        row(game::npc_id_puppeteer) = phase;
        auto* n = make<game::npc_puppeteer>(x, floor - 48);
        n->y += floor - n->bbox_bottom();
        pup = engine::handle<game::npc_puppeteer>(n);
    }
    const game::camera_record* cam() const { return engine::instance_find<game::camera_record>(); }
    bool camera_on_him() const { return cam()->following.resolve() == pup.get(); }
    bool hero_held() const { return !global.control && !p->can_move; }
    int shields() const { return static_cast<int>(engine::instance_number<game::effect_magic_shield>()); }
};

// Row 21 at 1 without `showed_puppeteer` is also what a save taken mid-walk holds: in room 10
// he starts the walk at once. A 2 px rise on the way does not stop him.
TEST(puppet_departure, holds_the_hero_up_to_840_and_is_gone_only_past_900) {
    walk_world w;
    w.block(870, floor_top - 2, 400, 2);
    w.puppeteer_at(830, 1);
    w.step();
    ASSERT_TRUE(w.pup);
    EXPECT_TRUE(w.pup->started && w.pup->active);
    ASSERT_EQ(w.shields(), 1);
    const auto* shield = engine::instance_find<game::effect_magic_shield>();
    EXPECT_EQ(shield->my_parent.get(), w.pup.get());
    EXPECT_GT(shield->life, 490);
    EXPECT_TRUE(w.hero_held());
    EXPECT_TRUE(w.camera_on_him());

    ASSERT_TRUE(w.step_until(20, [&] { return w.pup->x >= 840; }));
    EXPECT_EQ(w.pup->x, 840);
    EXPECT_EQ(w.pup->my_state, game::enemy_walk);
    EXPECT_EQ(w.pup->my_direction, "right");
    EXPECT_TRUE(w.hero_held()) << "at 840 the hero still waits";
    w.step();
    EXPECT_EQ(w.pup->x, 842);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move);
    EXPECT_FALSE(w.camera_on_him());

    ASSERT_TRUE(w.step_until(40, [&] { return w.pup->x >= 900; }));
    EXPECT_EQ(w.pup->x, 900) << "the rise did not hold him";
    EXPECT_FALSE(global.showed_puppeteer);
    EXPECT_FALSE(w.saved());
    w.step();
    EXPECT_FALSE(w.pup);
    EXPECT_EQ(w.shields(), 0);
    EXPECT_TRUE(global.showed_puppeteer);
    EXPECT_TRUE(w.saved());
    EXPECT_TRUE(global.control);

    // Never again, in either of his rooms.
    for (int phase : {0, 1}) {
        w.puppeteer_at(600, phase);
        EXPECT_FALSE(w.pup) << phase;
    }
}

TEST(puppet_departure, a_pause_stops_his_feet_but_not_the_hold) {
    walk_world w;
    w.puppeteer_at(600, 1);
    w.step(5);
    const double x = w.pup->x;
    global.game_paused = true;
    // What another object hands back during the pause is taken again.
    global.control = true;
    w.p->can_move = true;
    w.step(10);
    EXPECT_EQ(w.pup->x, x);
    EXPECT_TRUE(w.hero_held());
    EXPECT_TRUE(w.camera_on_him());
    EXPECT_EQ(w.pup->h_speed, game::puppeteer_walk_speed);
    global.game_paused = false;
    w.step();
    EXPECT_EQ(w.pup->x, x + 2);
}

// A wall he cannot climb would leave the hero held for good: the departure ends where he stops.
TEST(puppet_departure, a_wall_in_his_way_ends_the_walk_and_frees_the_hero) {
    walk_world w;
    w.block(700, floor_top - 200, 64, 200);
    w.puppeteer_at(600, 1);
    ASSERT_TRUE(w.step_until(200, [&] { return !w.pup; }));
    EXPECT_LT(w.now(), 100) << "he left as soon as he was stopped";
    EXPECT_TRUE(global.showed_puppeteer);
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(w.shields(), 0);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move);
    EXPECT_EQ(w.cam()->following.resolve(), w.p);
}

// The meeting in his room: the forced talk, then the walk on the first frame after its end, along
// the walls of the committed room from where it places him.
TEST(puppet_departure, in_his_room_the_walk_follows_the_talk_and_reaches_900_unhindered) {
    walk_world w(room::elarisad_4);
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/elarisad_4.tmj", r, error)) << error;
    double place_x = -1, place_y = 0;
    // The room's walls as they stand; this world's own floor lies far above them.
    for (const auto& l : r.layers)
        for (const auto& o : l.objects) {
            if (o.class_name == "wall") w.block(o.x, o.y, o.width, o.height);
            if (o.class_name == "npc_puppeteer") place_x = o.x, place_y = o.y;
        }
    ASSERT_GE(place_x, 0);
    ASSERT_LT(place_x, game::puppeteer_free_hero_x) << "placed where the walk would be over at once";
    w.p->x = place_x - 200;
    w.p->y = place_y;
    w.puppeteer_at(place_x, 0, w.p->bbox_bottom());
    ASSERT_TRUE(w.step_until(10, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.dialogue_line_sum, 19);
    EXPECT_TRUE(w.holds_page(55));
    EXPECT_FALSE(w.pup->started) << "not while they talk";
    w.finish_conversation();
    ASSERT_TRUE(w.step_until(15, [&] { return w.pup->started; }));
    EXPECT_EQ(row(game::npc_id_puppeteer), 1);
    double last_x = 0;
    ASSERT_TRUE(w.step_until(400, [&] {
        if (!w.pup) return true;
        last_x = w.pup->x;
        return false;
    }));
    EXPECT_EQ(last_x, game::puppeteer_gone_x) << "stopped on the way";
    EXPECT_TRUE(global.showed_puppeteer);
}

// ---- The props ----

struct prop_world : npc_test::npc_test_world {
    prop_world() : npc_test_world(room::prezeton_3) {}
    template <class T>
    engine::handle<T> prop_at_gap(double gap) {
        T* t = make<T>(400, floor_top, "Instances_Walls");
        if (!t->alive()) return {};
        t->x += gap - engine::box_gap(t->bbox(), p->bbox());
        return engine::handle<T>(t);
    }
    int pages() const { return static_cast<int>(global.narrative_array.size()); }
    // A reading: the press, then the box five frames later with the prop's words.
    void read(const std::string& text) {
        std::filesystem::remove(save_dir / "save");
        tap(interact);
        step(2);
        EXPECT_TRUE(saved()) << "every reading saves";
        EXPECT_EQ(global.sign_string, text);
        step(game::sign_box_delay);
        EXPECT_TRUE(global.sign_message);
        tap(interact);
        ASSERT_TRUE(step_until(20, [] { return !global.sign_message; }));
        step();
    }
};

struct body_case {
    std::string name;
    int kapendice;   // her row before the visit
    bool present;
    int after;       // after a reading
    bool page;       // page 50 added
};

class puppet_props_body : public ::testing::TestWithParam<body_case> {};

TEST_P(puppet_props_body, is_present_by_kapendice_s_row_and_a_reading_moves_it_once) {
    const body_case& c = GetParam();
    prop_world w;
    row(game::npc_id_kapendice) = c.kapendice;
    const auto body = w.prop_at_gap<game::merchant_prezeton>(20);
    ASSERT_EQ(static_cast<bool>(body), c.present);
    if (!c.present) return;
    EXPECT_EQ(body->image_index, game::merchant_prezeton_frame);
    EXPECT_EQ(body->image_speed, 0);
    EXPECT_EQ(game::prezeton_prop_texts_error(), "");
    const int pages = w.pages();
    w.step();
    EXPECT_TRUE(body->show_prompt);
    w.read(body->my_string);
    EXPECT_EQ(row(game::npc_id_kapendice), c.after);
    EXPECT_EQ(w.pages(), pages + (c.page ? 1 : 0));
    if (c.page) EXPECT_TRUE(w.holds_page(50));
    // Again in the same visit: the text and a save, nothing else.
    w.read(body->my_string);
    EXPECT_EQ(row(game::npc_id_kapendice), c.after);
    EXPECT_EQ(w.pages(), pages + (c.page ? 1 : 0));
    EXPECT_TRUE(body) << "it stays until the hero leaves";
}

INSTANTIATE_TEST_SUITE_P(
    puppet_props_, puppet_props_body,
    ::testing::Values(body_case{"found_before_meeting_her", 0, true, 2, true},
                      body_case{"found_once_she_sent_him", 1, true, 4, true},
                      body_case{"reported_already", 2, false, 2, false},
                      body_case{"after_the_report_only_its_words", 3, true, 3, false},
                      body_case{"report_taken", 4, false, 4, false},
                      body_case{"on_the_hunt", 6, false, 6, false}),
    [](const ::testing::TestParamInfo<body_case>& i) { return i.param.name; });

TEST(puppet_props_cart, stands_only_at_eli_1_and_its_reading_starts_the_hunt_once) {
    for (int eli : {0, 2, 3}) {
        prop_world w;
        row(game::npc_id_eli) = eli;
        EXPECT_FALSE(w.prop_at_gap<game::cart_prezeton>(5)) << eli;
    }
    prop_world w;
    row(game::npc_id_eli) = 1;
    row(game::npc_id_voolts) = 1;
    row(game::npc_id_kapendice) = 5;
    global.uniques_grid[game::unique_big_bad_wolf].present = false;
    auto cart = w.prop_at_gap<game::cart_prezeton>(16);
    ASSERT_TRUE(cart);
    w.step();
    EXPECT_FALSE(cart->show_prompt) << "16 px is out of reach";
    cart->x -= 2;
    w.step();
    EXPECT_TRUE(cart->show_prompt);
    const int pages = w.pages();
    w.read(cart->my_string);
    EXPECT_EQ(row(game::npc_id_eli), 2);
    EXPECT_EQ(row(game::npc_id_voolts), 2);
    EXPECT_EQ(row(game::npc_id_kapendice), 6);
    EXPECT_TRUE(global.uniques_grid[game::unique_big_bad_wolf].present);
    EXPECT_TRUE(w.holds_page(52));
    EXPECT_EQ(w.pages(), pages + 1);
    // A second reading: nothing moves, even what changed since.
    row(game::npc_id_kapendice) = 7;
    w.read(cart->my_string);
    EXPECT_EQ(row(game::npc_id_eli), 2);
    EXPECT_EQ(row(game::npc_id_kapendice), 7);
    EXPECT_EQ(w.pages(), pages + 1);
}

}  // namespace
