// Creation from the game state, the bound controls, confusion, the stick and the reload of
// the bindings when the pause book closes.
#include <gtest/gtest.h>

#include <string>

#include "engine/queries.hpp"
#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

// Builds a hero on a flat floor and checks how device input turns into the key fields his step
// works from. Several tests press a key or push an axis, call player_read_directions and then
// player_read_buttons by hand, and look at those fields, so no timer or movement code runs in
// between. Others step the world, where a reading shows as motion or a reloaded binding. Creation
// reads game::global, so carried values are set before the hero is made, while a test that needs
// control off clears it afterwards, because creation turns it on.
constexpr double floor_top = 600;

// The second argument of hero() is the height of his feet, so passing floor_top stands him on the
// block made just before. He starts at x 500, far from both ends of the floor.
struct input_world : hero_world {
    player* p;
    input_world() {
        block(0, floor_top, 2000, 64);
        p = hero(500, floor_top);
    }
};

// Every carried value differs from its neighbours, so a field filled from the wrong global would
// show. The globals have to be written before hero() is called, since creation copies them into
// the player.
TEST(Creation, CarriedValuesAbilitiesAndBindings) {
    hero_world w;
    auto& g = game::global;
    g.player_health = 2;
    g.player_mana = 55;
    g.player_recall = game::magic_shield;
    g.player_direction = "left";
    g.rage_active = true;
    g.rage_modifier = 30;
    g.abilities_grid[game::ability_plunge].owned = true;
    g.abilities_grid[game::ability_sword_dash].owned = true;
    // Cleared first so that the check after creation proves the hero's creation itself turns
    // control on.
    g.control = false;
    player* p = w.hero(100, 300);
    EXPECT_TRUE(g.control);
    EXPECT_EQ(p->my_health, 2);
    EXPECT_EQ(p->my_mana, 55);
    EXPECT_EQ(p->my_recall, game::magic_shield);
    EXPECT_EQ(p->my_direction, "left");
    EXPECT_TRUE(p->rage_status);
    EXPECT_EQ(p->rage_build, 30);
    // Wall slide was not granted in the grid above, unlike the plunge and the sword dash, so this
    // shows that the abilities are looked up one by one.
    EXPECT_FALSE(p->have_wallslide);
    EXPECT_TRUE(p->have_plunge);
    EXPECT_TRUE(p->have_sword_dash);
    EXPECT_EQ(p->input_jump, engine::vk::space);
    EXPECT_EQ(p->input_jump_gp, engine::gp::face1);
    EXPECT_EQ(p->input_left_gp, engine::gp::padl);
    EXPECT_EQ(p->my_state, game::player_idle);
    EXPECT_TRUE(p->grounded);
    EXPECT_EQ(p->text_sound.size(), 2u);
}

// Makes two heroes and lets two steps pass, then counts cameras; the second hero must not bring a
// second one with him.
TEST(Creation, NeverASecondCamera) {
    hero_world w;
    w.hero(100, 300);
    w.hero(200, 300);
    w.step(2);
    // The camera is another subsystem's class; where the game has it, exactly one exists.
    const engine::class_info* cam = engine::class_registry::get().find("camera");
    int cameras = 0;
    if (cam) engine::rt().each(*cam, [&](engine::instance&) { ++cameras; return true; });
    // With no camera class registered the lookup gives null, nothing is counted and zero is
    // expected, so the test holds in both builds.
    EXPECT_EQ(cameras, cam ? 1 : 0);
}

// ---- confusion ----

struct confusion_case {
    const char* name;
    int code;
    int player::*field;   // the value the press or hold feeds
};

// Covers the bindings that confusion must not touch: up, down, interact and recall.
class ConfusionLeaves : public ::testing::TestWithParam<confusion_case> {};

TEST_P(ConfusionLeaves, TheseBindingsAsTheyAre) {
    const confusion_case& c = GetParam();
    for (bool confused : {false, true}) {
        input_world w;
        // The status is on while its step count is above zero. No step runs before the readers are
        // called, so the count is still 100 when they look at it.
        w.p->status_steps_confusion = confused ? 100 : 0;
        engine::input().key_down(c.code);
        game::player_read_directions(*w.p);
        game::player_read_buttons(*w.p);
        // The member pointer picks the field to inspect, which lets one test body serve directions
        // and buttons alike; that is also why both readers are called.
        const int fed = w.p->*c.field;
        EXPECT_EQ(fed, 1) << (confused ? "confused" : "clear");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, ConfusionLeaves,
    ::testing::Values(confusion_case{"up_unchanged", hero_world::up, &player::key_up},
                      confusion_case{"down_unchanged", hero_world::down, &player::key_down},
                      confusion_case{"interact_unchanged", hero_world::interact, &player::key_interact},
                      confusion_case{"recall_unchanged", hero_world::recall, &player::key_recall}),
    [](const auto& info) { return std::string(info.param.name); });

// One pressed code and two fields: the one it feeds with a clear head and the one it feeds under
// confusion.
struct swap_case {
    const char* name;
    int code;
    int player::*clear;
    int player::*confused;
};

// Covers the bindings that trade places under confusion.
class ConfusionSwap : public ::testing::TestWithParam<swap_case> {};

TEST_P(ConfusionSwap, TheOtherBindingAnswers) {
    const swap_case& c = GetParam();
    for (bool confused : {false, true}) {
        input_world w;
        w.p->status_steps_confusion = confused ? 100 : 0;
        engine::input().key_down(c.code);
        game::player_read_directions(*w.p);
        game::player_read_buttons(*w.p);
        // Both fields are checked in both passes. With jump pressed, a clear hero has key_jump 1
        // and key_dodge 0, and a confused one has them the other way round, so a press that fed
        // both would fail.
        EXPECT_EQ(w.p->*(confused ? c.confused : c.clear), 1) << (confused ? "confused" : "clear");
        EXPECT_EQ(w.p->*(confused ? c.clear : c.confused), 0) << (confused ? "confused" : "clear");
    }
}

// Guard appears twice because, under confusion, one held guard key feeds two fields: key_attack
// for the swing and key_attack_down for the charge.
INSTANTIATE_TEST_SUITE_P(
    Bindings, ConfusionSwap,
    ::testing::Values(swap_case{"left_and_right", hero_world::right, &player::key_right, &player::key_left},
                      swap_case{"jump_rolls", hero_world::jump, &player::key_jump, &player::key_dodge},
                      swap_case{"dodge_jumps", hero_world::dodge, &player::key_dodge, &player::key_jump},
                      swap_case{"attack_guards", hero_world::attack, &player::key_attack, &player::key_guard},
                      swap_case{"guard_swings", hero_world::guard, &player::key_guard, &player::key_attack},
                      swap_case{"guard_held_is_the_charge", hero_world::guard, &player::key_guard,
                                &player::key_attack_down}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the swap through whole steps. The 100 steps of confusion outlast the 10 that are run, so he
// moves left of his start at 500 throughout.
TEST(Input, ConfusedHeroRunsLeftOnTheRightKey) {
    input_world w;
    w.p->status_steps_confusion = 100;
    w.hold_from_now(hero_world::right);
    w.step(10);
    EXPECT_LT(w.p->x, 500);
    EXPECT_EQ(w.p->my_direction, "left");
}

TEST(Input, ParalysedHeroReadsNothingAndKeepsWhatHeHad) {
    input_world w;
    w.p->status_steps_paralyzed = 5;
    // A leftover value that a fresh reading of an unpressed key would replace with 0. Finding 2
    // afterwards shows that paralysis leaves the fields alone and does not clear them.
    w.p->key_up = 2;
    engine::input().key_down(hero_world::jump);
    game::player_read_directions(*w.p);
    game::player_read_buttons(*w.p);
    EXPECT_EQ(w.p->key_jump, 0);
    EXPECT_EQ(w.p->key_up, 2);
}

TEST(Input, WithoutControlOnlyTheDirectionsStand) {
    input_world w;
    w.p->key_left = 1;
    // Has to follow the hero's creation, which sets control to true.
    game::global.control = false;
    engine::input().key_down(hero_world::right);
    engine::input().key_down(hero_world::interact);
    game::player_read_directions(*w.p);
    game::player_read_buttons(*w.p);
    // Left is not pressed and Right is, yet the fields stay 1 and 0: without control the
    // directions are neither cleared nor read.
    EXPECT_EQ(w.p->key_left, 1);
    EXPECT_EQ(w.p->key_right, 0);
    EXPECT_EQ(w.p->key_interact, 1);   // interact is read whether or not control is on
}

struct stick_case {
    const char* name;
    // Negative h is left and negative v is up, as the left_and_up case shows.
    double h, v;
    int left, right, up, down;
};

class Stick : public ::testing::TestWithParam<stick_case> {};

TEST_P(Stick, ReadsPastTheDeadZone) {
    const stick_case& c = GetParam();
    input_world w;
    // The axes count only for a connected pad; DisconnectedPadStickReadsNothing leaves this call
    // out and gets 0 from a full push.
    engine::input().pad_connect(true);
    engine::input().pad_axis(engine::gp::axislh, c.h);
    engine::input().pad_axis(engine::gp::axislv, c.v);
    game::player_read_directions(*w.p);
    game::player_read_buttons(*w.p);
    // Pins the threshold the cases lean on: 0.45 lies inside it, while 0.7 and beyond lie outside.
    EXPECT_EQ(engine::input().deadzone(), 0.5);
    EXPECT_EQ(w.p->key_left, c.left);
    EXPECT_EQ(w.p->key_right, c.right);
    EXPECT_EQ(w.p->key_up, c.up);
    EXPECT_EQ(w.p->key_down, c.down);
}

INSTANTIATE_TEST_SUITE_P(Axes, Stick,
                         ::testing::Values(stick_case{"centre", 0, 0, 0, 0, 0, 0},
                                           stick_case{"inside_the_dead_zone", -0.45, 0.45, 0, 0, 0, 0},
                                           stick_case{"left_and_up", -0.8, -0.9, 1, 0, 1, 0},
                                           stick_case{"right_and_down", 0.7, 0.9, 0, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Input, DisconnectedPadStickReadsNothing) {
    input_world w;
    engine::input().pad_axis(engine::gp::axislh, -1);
    game::player_read_directions(*w.p);
    EXPECT_EQ(w.p->key_left, 0);
}

// ---- rebinding ----

TEST(Bindings, ReloadTakesNewKeysAndButtonsButNotTheDpad) {
    input_world w;
    auto& g = game::global.controls_grid;
    g[game::control_recall].key = 'Q';
    g[game::control_recall].pad = engine::gp::face4;
    g[game::control_left].pad = engine::gp::face2;
    // An alarm set to 1 runs out in the next step, and its handler copies the bindings from
    // controls_grid into the hero. Until then he keeps the old ones.
    w.p->alarm[0] = 1;
    w.step();
    EXPECT_EQ(w.p->input_recall, 'Q');
    EXPECT_EQ(w.p->input_recall_gp, engine::gp::face4);
    // The grid now names face2 for left, but the reload keeps the d-pad button.
    EXPECT_EQ(w.p->input_left_gp, engine::gp::padl);
}

TEST(Bindings, NewRecallKeyWorksOnTheNextStep) {
    input_world w;
    game::global.controls_grid[game::control_recall].key = 'Q';
    game::global.player_mana = 100;
    w.p->alarm[0] = 1;
    w.step();
    // Tapped after the step that reloads the bindings, so the following step reads it through the
    // new key.
    w.tap('Q');
    w.step();
    EXPECT_TRUE(w.p->recall);
}

}  // namespace
