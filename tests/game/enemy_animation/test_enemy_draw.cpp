// The frame of the foe's draw step: the pause, the movement animations and their entries, the
// shield and spell blocking, the illusion copies and the flash overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "draw_fixture.hpp"
#include "engine/draw.hpp"

namespace {

using draw_test::draw_world;
using engine::draw_command;

// Steps a foe through its whole draw and checks the animation it picks, the image it stands on and
// the draw commands the frame recorded. Each test builds its own world, places foes and sometimes
// a hero, sets their fields by hand and steps. Most animations here advance a quarter image after
// the draw, so a test takes 0.25 off the index to get the image a foe entered at. Pausing also
// serves as a tool: it freezes the choice of animation while the closing steps still run.
TEST(EnemyDraw, PausedFoeOnlyDrawsAtFullAlphaWithItsClosingStepsCurrent) {
    draw_world w;
    w.place_hero(200);
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    e->my_state = game::enemy_hit;   // would enter 801 if anything ran
    e->hit = true;
    e->image_alpha = 0;
    e->my_direction = "left";
    e->flash_alpha = 0.5;
    // Taken after one running frame, so the paused frames are compared with a foe that has already
    // entered its idle.
    const int shown = e->my_animation;
    const double at = e->image_index;
    game::global.game_paused = true;
    w.step(3);
    EXPECT_EQ(e->my_animation, shown);
    EXPECT_EQ(e->image_index, at);
    EXPECT_EQ(e->image_speed, 0);
    EXPECT_EQ(e->image_alpha, 1);
    EXPECT_TRUE(e->hit);
    EXPECT_EQ(e->image_xscale, -1);
    // Three paused steps have run and the count is still 2, because the list holds the draws of
    // the latest frame only.
    EXPECT_EQ(w.sprite_draws(shown), 2) << "the foe and its flash";
    game::global.game_paused = false;
    w.step();
    EXPECT_EQ(e->my_animation, 801);
}

TEST(EnemyDraw, IdleRunsOnAndARevisitRestartsAtAWholeFrameUpToThree) {
    draw_world w;
    auto* e = w.place_foe(game::kind_skeleton);
    w.step();
    ASSERT_EQ(e->my_animation, 792);
    const double first = e->image_index - 0.25;   // the entry frame, before one advance
    EXPECT_EQ(first, std::floor(first));
    EXPECT_LE(first, 3);
    w.step(4);
    // Five advances since the entry, one from the first step and four from these: an entry at 2
    // gives 3.25.
    EXPECT_EQ(e->image_index, first + 5 * 0.25) << "staying idle never restarts";
    e->my_state = game::enemy_walk;
    w.step();
    EXPECT_EQ(e->my_animation, 303);
    EXPECT_EQ(e->image_index, 0.25);
    // The start image can differ from one entry to the next, so many revisits check the range and
    // not a single value. The walk in between makes each idle a fresh entry.
    for (int k = 0; k < 20; ++k) {
        e->my_state = game::enemy_idle;
        w.step();
        const double entered = e->image_index - 0.25;
        EXPECT_EQ(entered, std::floor(entered));
        EXPECT_GE(entered, 0);
        EXPECT_LE(entered, 3);
        e->my_state = game::enemy_walk;
        w.step();
    }
}

TEST(EnemyDraw, FallLoopsBackInTheSameCallAndAFallWithoutALoopWraps) {
    draw_world w;
    auto* cultist = w.place_foe(game::kind_cultist_green, 300);
    auto* kobold = w.place_foe(game::kind_kobold, 700);
    cultist->my_state = kobold->my_state = game::enemy_falling;
    double highest = 0;
    bool kobold_wrapped = false;
    double kobold_before = 0;
    for (int k = 0; k < 80; ++k) {
        w.step();
        highest = std::max(highest, cultist->image_index);
        // The index only grows while an animation runs on, so a drop means that it went back to
        // its start.
        if (kobold->image_index < kobold_before) kobold_wrapped = true;
        kobold_before = kobold->image_index;
    }
    EXPECT_EQ(cultist->my_animation, 33);
    // A call that finds exactly 5 leaves it, and the advance makes 5.25. The next call finds that
    // past 5, sets 3 and ends at 3.25.
    EXPECT_LE(highest, 5.25) << "a call that finds it past 5 sets it back to 3";
    EXPECT_GE(cultist->image_index, 3);
    EXPECT_EQ(kobold->my_animation, 882);
    EXPECT_TRUE(kobold_wrapped);
}

TEST(EnemyDraw, DyingFoeKeepsItsScaleAndADragonTakingOffSwitchesAtOnce) {
    draw_world w;
    auto* e = w.place_foe(game::kind_skeleton, 300);
    auto* dragon = w.place_foe(game::kind_dragon, 800);
    e->my_direction = "right";
    w.step();
    e->my_state = game::enemy_dying;
    e->my_direction = "left";
    w.step();
    // The foe last faced right while alive. The turn to the left came with the dying state and
    // must not mirror it.
    EXPECT_EQ(e->image_xscale, 1);
    EXPECT_EQ(dragon->my_animation, 772);
    dragon->flying = true;
    w.step();
    // The change comes in the very next draw, without waiting for animation 772 to end. The new
    // one starts at a whole image up to 3, as idle does.
    EXPECT_EQ(dragon->my_animation, 36);
    const double entered = dragon->image_index - 0.25;
    EXPECT_EQ(entered, std::floor(entered));
    EXPECT_LE(entered, 3);
}

// ---- blocking ----

struct block_case {
    const char* name;
    double hero_dx;                  // hero x minus the foe's
    game::player_state hero_state;
    int animation;                   // the foe's animation; -1 leaves its idle
    double position;
    bool blocks;
};

class ShieldBlocking : public ::testing::TestWithParam<block_case> {};

TEST_P(ShieldBlocking, FollowsTheHeroSideTheStrikeAndTheParry) {
    const block_case& c = GetParam();
    draw_world w;
    auto* e = w.place_foe(game::kind_cultist_green, 500);
    e->my_direction = "right";
    w.place_hero(500 + c.hero_dx)->my_state = c.hero_state;
    // One running frame lets the foe settle in its idle, which the cases with animation -1 keep.
    w.step();
    // Paused, only the closing steps run: the animation and position stay as set.
    game::global.game_paused = true;
    if (c.animation >= 0) e->my_animation = c.animation;
    e->image_index = c.position;
    w.step();
    EXPECT_EQ(e->can_block, c.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    cultist_green, ShieldBlocking,
    ::testing::Values(block_case{"hero_one_px_behind", -1, game::player_idle, -1, 0, false},
                      block_case{"hero_at_the_same_x", 0, game::player_idle, -1, 0, true},
                      block_case{"hero_in_front", 40, game::player_idle, -1, 0, true},
                      block_case{"hero_plunging_in_front", 40, game::player_plunge, -1, 0, false},
                      block_case{"strike_at_7", 40, game::player_idle, 545, 7, true},
                      block_case{"strike_inside", 40, game::player_idle, 545, 7.25, false},
                      block_case{"strike_at_15", 40, game::player_idle, 545, 15, true},
                      block_case{"parried", 40, game::player_idle, 1488, 0, false}),
    [](const ::testing::TestParamInfo<block_case>& i) { return std::string(i.param.name); });

TEST(EnemyDraw, CasterBlocksWhileItsShieldLastsAndStopsInTheCallItRunsOut) {
    draw_world w;
    auto* e = w.place_foe(game::kind_mage_blue);
    e->shield_duration = 2;
    w.step();
    EXPECT_TRUE(e->can_block);
    // Ended by hand, so the result does not depend on how the duration counts down. No hero is
    // placed, so the block rests on the shield alone.
    e->shield_duration = 0;
    w.step();
    EXPECT_FALSE(e->can_block);
}

// ---- copies and flash ----

TEST(EnemyDraw, IllusionCopiesDrawFiveAtFullAlphaAcrossTheMage) {
    draw_world w;
    auto* e = w.place_foe(game::kind_mage_blue, 500);
    w.step();
    e->illusion_duration = 10;
    e->image_alpha = 0.3;
    w.step();
    int copies = 0;
    for (const auto& c : engine::frame_draws().commands) {
        // The mage's own alpha is 0.3, so asking for full alpha leaves out anything drawn with it.
        if (c.what != draw_command::kind::sprite || c.a != 1557 || c.alpha != 1) continue;
        // Multiples of 64 no further than 128 away leave just five places: -128, -64, 0, 64 and
        // 128 from the mage.
        EXPECT_EQ(std::fmod(c.x1 - 500, 64), 0);
        EXPECT_LE(std::abs(c.x1 - 500), 128);
        ++copies;
    }
    EXPECT_EQ(copies, 5);
}

// The flash colour uniform of this frame's overlay, or -1 components when none was drawn.
std::array<float, 4> flash_uniform() {
    const int shader = engine::shader_find("spriteflash");
    for (const auto& c : engine::frame_draws().commands)
        if (c.what == draw_command::kind::uniform_f && c.text == "flash_colour" && c.shader == shader) return c.values;
    // Colour components run from 0 to 1, so -1 cannot be mistaken for a drawn colour.
    return {-1, -1, -1, -1};
}

TEST(EnemyDraw, FlashOverlayDrawsThroughItsShaderAndItsColourLastsOneFrame) {
    draw_world w;
    auto* e = w.place_foe(game::kind_skeleton);
    e->flash_alpha = 1;
    e->flash_color = 255;   // red, as a death sequence sets it
    w.step();
    // Red sits in the lowest byte, so 255 gives a full first component and an empty third one.
    EXPECT_EQ(flash_uniform()[0], 1);
    EXPECT_EQ(flash_uniform()[2], 0);
    // The draw itself puts white back, all three bytes at 255, so a colour must be set again for
    // each frame that needs it.
    EXPECT_EQ(e->flash_color, 16777215u);
    int through_shader = 0;
    for (const auto& c : engine::frame_draws().commands)
        if (c.what == draw_command::kind::sprite && c.shader == engine::shader_find("spriteflash")) ++through_shader;
    // Only the overlay goes through the shader. A second hit would mean that the foe's plain draw
    // had been caught by it too.
    EXPECT_EQ(through_shader, 1);
    w.step();
    EXPECT_EQ(flash_uniform()[2], 1) << "white again in the next frame";
    e->flash_alpha = 0;
    w.step();
    EXPECT_EQ(flash_uniform()[0], -1) << "no overlay without flash";
}

}  // namespace
