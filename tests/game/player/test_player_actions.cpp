// The hero's frame-driven actions: the swings with their blows and charges, the combo's chain
// and cancel, the sword dash, the plunge, the guard and parry, the recall cast and the victory
// pose. Frames are told by the index the next frame's step and draw will see.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/player/charges.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/recall_cast.hpp"
#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

constexpr double floor_top = 600;

// The world of these tests: one hero over a wide floor, with helpers that stop just before a
// chosen animation frame. A test can then look at the state before that frame, run it with one
// step and look again.
struct actions_world : hero_world {
    player* p;
    // Standing on the floor, or floating with his feet at `feet` above it.
    explicit actions_world(double feet = floor_top) {
        block(0, floor_top, 4000, 64);
        p = hero(500, feet);
        // Set by hand so that the first step already treats him rightly as standing or falling.
        // Comparing doubles with == works because the default argument is the same constant.
        p->grounded = feet == floor_top;
        step();
    }
    // A ground attack may begin with either of two pictures, so tests ask for both.
    bool swinging() const { return p->my_animation == game::anim_swing_a || p->my_animation == game::anim_swing_b; }
    // Steps until the next frame will see `anim` at `index`.
    bool run_to(const std::function<bool()>& in_anim, double index, int limit = 200) {
        // The index is compared exactly. That holds because the values used, such as 2.875 or
        // 8.125, are multiples of an eighth and exact in binary; an index that the animation steps
        // over would run into the limit and return false.
        return step_until(limit, [&] { return in_anim() && p->image_index == index; });
    }
    bool run_to(game::hero_animation anim, double index, int limit = 200) {
        return run_to([this, anim] { return p->my_animation == anim; }, index, limit);
    }
    bool run_to_swing(double index) { return run_to([this] { return swinging(); }, index); }
    // A press that the next frame sees.
    void press_now(int code) { tap(code); }
};

template <class T>
int count() {
    return engine::instance_number<T>();
}

// Ids of every instance of T seen at the end of each frame of a run.
template <class T>
struct seen {
    // Ids are kept, not pointers, because blows die during the run. The set makes one instance
    // seen on several frames count once.
    std::set<std::int64_t> ids;
    // Must be called after each step of interest: an instance that comes and goes between two
    // looks is missed.
    void look() {
        engine::for_each<T>([&](T& t) { ids.insert(t.id()); });
    }
};

// ---- which blows and charges each swing makes on its hit frame ----

struct swing_case {
    const char* name;
    bool airborne;
    bool up;
    game::hero_animation anim;   // anim_swing_a stands for either ground swing
    // The index the hero's next step must see for the blow to be made.
    double hit_frame;
    int sword_1, sword_up, swordash, lightning, fire, mist;
    const char* bolt_dir;
    // True for the upward swings, which spend the electric charge but leave fire and mist running.
    bool fire_and_mist_kept;
};

class SwingCharges : public ::testing::TestWithParam<swing_case> {};

TEST_P(SwingCharges, HitFrameMakesTheBlowAndFiresItsCharges) {
    const swing_case& c = GetParam();
    // With his feet at 300 he has 300 px to fall, room enough to reach the hit frame before
    // landing.
    actions_world w(c.airborne ? 300 : floor_top);
    player& p = *w.p;
    // Level 2 without rage is what makes the expected damage 3; a change to either needs another
    // number below.
    game::global.player_level = 2;
    p.rage_status = false;
    p.electric_charge_steps = p.fire_charge_steps = 150;
    p.mist_charge_steps = 120;
    p.magic_charge_steps = 300;
    if (c.up) w.hold_from_now(hero_world::up);
    w.press_now(hero_world::attack);
    // The ground case accepts either swing picture, while the other three name one animation
    // exactly.
    const bool reached = c.anim == game::anim_swing_a ? w.run_to_swing(c.hit_frame) : w.run_to(c.anim, c.hit_frame);
    ASSERT_TRUE(reached);
    // The step that sees the hit frame has not run yet, so no blow may exist; this pins the blows
    // below to that one step.
    EXPECT_EQ(count<game::hitbox_player>() + count<game::hitbox_player_unblockable>(), 0);
    // Read just before the hit frame, since the charges also wear down by one each step. A charge
    // that is kept must then be exactly one lower, and a spent one must be 0.
    const int magic = p.magic_charge_steps;
    const int fire = p.fire_charge_steps, mist = p.mist_charge_steps;
    w.step();
    EXPECT_EQ(count<game::hitbox_sword_1>(), c.sword_1);
    EXPECT_EQ(count<game::hitbox_sword_up>(), c.sword_up);
    EXPECT_EQ(count<game::hitbox_swordash>(), c.swordash);
    EXPECT_EQ(count<game::effect_lightning_player>(), c.lightning);
    EXPECT_EQ(count<game::effect_fire_player>(), c.fire);
    EXPECT_EQ(count<game::effect_mistbolt>(), c.mist);
    // Covers the sword blows of this swing; the unblockable ones are a separate family and keep
    // their own damage.
    engine::for_each<game::hitbox_player>([](game::hitbox_player& h) { EXPECT_EQ(h.my_damage, 3); });
    if (auto* bolt = engine::instance_find<game::effect_lightning_player>()) EXPECT_EQ(bolt->dir, c.bolt_dir);
    EXPECT_EQ(p.electric_charge_steps, 0);
    EXPECT_EQ(p.magic_charge_steps, magic - 1);   // the Magic Sword is never spent by a swing
    if (c.fire_and_mist_kept) {
        EXPECT_EQ(p.fire_charge_steps, fire - 1);
        EXPECT_EQ(p.mist_charge_steps, mist - 1);
    } else {
        EXPECT_EQ(p.fire_charge_steps, 0);
        EXPECT_EQ(p.mist_charge_steps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Swings, SwingCharges,
    ::testing::Values(
        // The sword blow, the electric unblockable, the bolt, the fire, the mist and the Magic
        // Sword's unblockable: six objects on frame 3.
        swing_case{"ground", false, false, game::anim_swing_a, 3, 1, 0, 2, 1, 1, 1, "right", false},
        swing_case{"ground_up", false, true, game::anim_swing_up, 3, 0, 1, 0, 1, 0, 0, "up", true},
        swing_case{"air", true, false, game::anim_air_swing, 2, 1, 0, 1, 1, 1, 1, "right", false},
        swing_case{"air_up", true, true, game::anim_air_swing_up, 2, 0, 1, 0, 1, 0, 0, "up", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Swings, GroundSwingLungesTwoPixelsOnceAndPlacesTheBlowAhead) {
    actions_world w;
    player& p = *w.p;
    p.my_direction = "left";
    // Gives the new direction a frame to take hold before the resting x is read.
    w.step();
    const double x = p.x;
    w.press_now(hero_world::attack);
    ASSERT_TRUE(w.run_to_swing(3));
    // Nothing moves him up to the hit frame. From there the step sets the speed to -2, the next
    // one carries him to x - 2, and five more leave him there.
    EXPECT_EQ(p.x, x);
    w.step();
    const auto* h = engine::instance_find<game::hitbox_sword_1>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->x, p.x - 24);   // made before the lunge moved him
    EXPECT_EQ(h->y, p.y);
    EXPECT_EQ(p.h_speed, -2);
    w.step();
    EXPECT_EQ(p.x, x - 2);
    w.step(5);
    EXPECT_EQ(p.x, x - 2);
}

// A raging hero swings once forward and once upward. Both make a blow, but the aura appears with
// the forward swing alone.
TEST(Swings, FuryAuraOnlyWithSwingsThatFireEveryCharge) {
    for (bool up : {false, true}) {
        actions_world w;
        w.p->rage_status = true;
        w.p->rage_build = 40;
        if (up) w.hold_from_now(hero_world::up);
        w.press_now(hero_world::attack);
        // Stops on the frame in which the blow first exists, so the aura is counted in the same
        // frame.
        ASSERT_TRUE(w.step_until(200, [&] { return count<game::hitbox_player>() > 0; }));
        EXPECT_EQ(count<game::effect_player_furybuff>(), up ? 0 : 1) << up;
    }
}

// ---- the combo: a press after the hit frame chains into the other swing at frame 1 ----

struct chain_case {
    const char* name;
    double press_at;   // the index the frame with the press sees
    bool chains;
};

class Combo : public ::testing::TestWithParam<chain_case> {};

// The hit frame is index 3. A press seen at 2.875 or 3 is too early and the swing stays as it was;
// one seen at 3.125 or later, up to 8.125, starts the other swing.
TEST_P(Combo, PressAfterTheHitFrameChains) {
    const chain_case& c = GetParam();
    actions_world w;
    player& p = *w.p;
    w.press_now(hero_world::attack);
    ASSERT_TRUE(w.run_to_swing(c.press_at));
    const game::hero_animation first = p.my_animation;
    // Blows alive at the press belong to the first swing and must not be counted again. Pressed at
    // 3.125, its blow is in this set; pressed at 3, the set is empty and that blow comes with the
    // next step.
    seen<game::hitbox_sword_1> before;
    before.look();
    w.press_now(hero_world::attack);
    w.step();
    if (c.chains) {
        EXPECT_NE(p.my_animation, first);
        EXPECT_EQ(p.image_index, 1.125);   // restarted at 1, then one frame of animation
        EXPECT_EQ(p.sprite_index, first);  // the picture follows on the next frame
        EXPECT_EQ(p.my_state, game::player_attack);
        w.step();
        EXPECT_EQ(p.sprite_index, p.my_animation);
    } else {
        EXPECT_EQ(p.my_animation, first);
    }
    // One more blow either way: the first swing's own (still to come, or on the press frame)
    // or the chained swing's.
    seen<game::hitbox_sword_1> after;
    ASSERT_TRUE(w.step_until(200, [&] {
        // Looked at on each step until he is idle, because a blow lasts a few frames and would be
        // gone by the end.
        after.look();
        return p.my_state == game::player_idle;
    }));
    int fresh = 0;
    // Adds one for each id that was not there at the press. Two would mean an extra blow, none a
    // swing that never hit.
    for (std::int64_t id : after.ids) fresh += before.ids.count(id) ? 0 : 1;
    EXPECT_EQ(fresh, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Combo,
    ::testing::Values(chain_case{"before_the_hit", 2.875, false}, chain_case{"on_the_hit_frame", 3, false},
                      chain_case{"just_after_the_hit", 3.125, true}, chain_case{"in_the_cancel_window", 7, true},
                      chain_case{"on_the_last_frame", 8.125, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Combo, EverySwingOfAChainHitsAgainAndFacesTheHeldDirection) {
    actions_world w;
    player& p = *w.p;
    seen<game::hitbox_sword_1> blows;
    // Waits for a swing to reach `index` while gathering blows on the way, so that none is lost
    // between two presses.
    const auto watch = [&](double index) {
        return w.step_until(200, [&] {
            blows.look();
            return w.swinging() && p.image_index == index;
        });
    };
    w.press_now(hero_world::attack);
    for (int swing = 0; swing < 3; ++swing) {
        // Index 4 lies past the hit at 3, so the swing has struck and the press chains. The
        // opening press and the three here make four swings.
        ASSERT_TRUE(watch(4));
        // Left is held from the second swing on, so the turn has to come from a chained swing and
        // not from the opening one.
        if (swing == 1) w.hold_from_now(hero_world::left);
        w.press_now(hero_world::attack);
        w.step();
        // This step is run outside `watch`, so it needs its own look.
        blows.look();
    }
    w.let_go(hero_world::left);
    ASSERT_TRUE(w.step_until(200, [&] {
        blows.look();
        return p.my_state == game::player_idle;
    }));
    EXPECT_EQ(blows.ids.size(), 4u);   // four swings, four blows
    EXPECT_EQ(p.my_direction, "left");
}

struct cancel_case {
    const char* name;
    double press_at;
    int code;
    bool cancels;
};

class SwingCancel : public ::testing::TestWithParam<cancel_case> {};

// The window opens at index 6: a key seen at 5.875, one animation step earlier, changes nothing.
// Keyboard keys end the swing, a gamepad button in the same frame does not.
TEST_P(SwingCancel, AnyKeyboardKeyFromFrame6EndsTheSwing) {
    const cancel_case& c = GetParam();
    actions_world w;
    player& p = *w.p;
    w.press_now(hero_world::attack);
    ASSERT_TRUE(w.run_to_swing(c.press_at));
    w.press_now(c.code);
    w.step();
    if (c.cancels) {
        EXPECT_EQ(p.my_state, game::player_idle);
        // Ending the state is not enough: with `attack` still set or `can_move` still clear the
        // hero would not be free again.
        EXPECT_FALSE(p.attack);
        EXPECT_TRUE(p.can_move);
        EXPECT_TRUE(p.can_cancel);
    } else {
        EXPECT_EQ(p.my_state, game::player_attack);
        EXPECT_TRUE(p.attack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SwingCancel,
    ::testing::Values(cancel_case{"key_before_frame_6", 5.875, 'Q', false},
                      cancel_case{"key_on_frame_6", 6, 'Q', true},
                      cancel_case{"jump_key_late", 7.5, hero_world::jump, true},
                      cancel_case{"gamepad_button", 6, engine::gp::face3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- every action ends and gives the hero back ----

struct ending_case {
    const char* name;
    // Brings the hero to the point where one of his next steps enters `state`, by a key or by
    // setting his flags.
    std::function<void(actions_world&)> start;
    game::player_state state;
};

class ActionEnds : public ::testing::TestWithParam<ending_case> {};

// Each action must be entered within 10 steps and be over within 200 more. The limits turn an
// action that never starts or never ends into a failure instead of an endless loop.
TEST_P(ActionEnds, ReturnsTheHeroToIdle) {
    const ending_case& c = GetParam();
    actions_world w;
    player& p = *w.p;
    c.start(w);
    ASSERT_TRUE(w.step_until(10, [&] { return p.my_state == c.state; })) << p.my_state;
    ASSERT_TRUE(w.step_until(200, [&] { return p.my_state == game::player_idle; })) << p.my_state;
    // The state turns idle first; one more step lets the animation follow and shows that no
    // leftover flag starts the action again.
    w.step();
    EXPECT_EQ(p.my_state, game::player_idle);
    EXPECT_EQ(p.my_animation, game::anim_idle);
    EXPECT_TRUE(p.can_move);
    EXPECT_TRUE(p.can_jump);
    EXPECT_TRUE(p.can_cancel);
    EXPECT_FALSE(p.attack || p.attack_up || p.guard || p.recall || p.sword_dash);
    // And he acts again: a roll starts.
    w.press_now(hero_world::dodge);
    // Flags could look right and still leave him stuck, so a real action is tried as well.
    w.step();
    EXPECT_EQ(p.my_state, game::player_dodge);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionEnds,
    ::testing::Values(
        ending_case{"attack", [](actions_world& w) { w.press_now(hero_world::attack); }, game::player_attack},
        ending_case{"attack_up",
                    [](actions_world& w) {
                        // Up is held just long enough to be seen together with the attack and is
                        // let go well before the swing ends.
                        w.hold(hero_world::up, w.now(), w.now() + 2);
                        w.press_now(hero_world::attack);
                    },
                    game::player_attack_up},
        ending_case{"guard", [](actions_world& w) { w.press_now(hero_world::guard); }, game::player_guard},
        ending_case{"cast",
                    [](actions_world& w) {
                        // Mana is kept both globally and on the hero, so a test sets the two alike
                        // before a cast.
                        game::global.player_mana = 100;
                        w.p->my_mana = 100;
                        w.press_now(hero_world::recall);
                    },
                    game::player_recall_cast},
        ending_case{"parry",
                    [](actions_world& w) {
                        // The flags stand in for a blocked blow: with guard and parry both set,
                        // his next step enters the parry without a foe.
                        w.p->guard = w.p->parry = true;
                        w.p->can_move = w.p->can_cancel = false;
                    },
                    game::player_parry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cast, RecallTakesEffectAtFrame6AndEmptiesTheMana) {
    actions_world w;
    player& p = *w.p;
    game::global.player_mana = 100;
    p.my_mana = 100;
    game::global.player_recall = game::magic_sword;
    w.press_now(hero_world::recall);
    // Stops with the cast about to run frame 6. Mana and charge are still untouched here, and the
    // single step below changes them all together.
    ASSERT_TRUE(w.run_to(game::anim_cast, 6));
    EXPECT_EQ(p.my_mana, 100);
    EXPECT_EQ(p.magic_charge_steps, 0);
    EXPECT_GT(p.iframes, 40);   // 60 more at the entry
    w.step();
    EXPECT_EQ(p.my_mana, 0);
    EXPECT_EQ(game::global.player_mana, 0);
    EXPECT_EQ(p.magic_charge_steps, 500);
    EXPECT_GT(game::global.cam_shake_life, 0);
}

// The shield recall's bubble holds his shield time and ends it when its own life runs out.
TEST(Cast, MagicShieldPutsABubbleOnTheHero) {
    actions_world w;
    player& p = *w.p;
    game::global.player_recall = game::magic_shield;
    // Called directly, without the cast animation, so the bubble can be checked before any step
    // has worn its life down.
    game::player_recall_take_effect(p);
    auto* bubble = engine::instance_find<game::effect_magic_shield>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(engine::instance_number<game::effect_magic_shield>(), 1);
    EXPECT_EQ(bubble->life, 600);
    EXPECT_EQ(bubble->my_parent.get(), &p);
    EXPECT_EQ(p.shield_duration, 600);
    // Spares the test 600 steps: a life of 0 is what the bubble's next step finds at its natural
    // end.
    bubble->life = 0;
    w.step();
    EXPECT_EQ(p.shield_duration, 0);
    EXPECT_EQ(engine::instance_number<game::effect_magic_shield>(), 0);
}

// ---- the sword dash ----

class SwordDash : public ::testing::TestWithParam<double> {};

// The parameter is the starting mana. With 20 the dash uses up exactly what there is and leaves 0;
// with 60 it leaves 40.
TEST_P(SwordDash, HoldingAttackThroughASwingDashesAndCostsTwentyAtFrame4) {
    const double mana = GetParam();
    actions_world w;
    player& p = *w.p;
    // Without this skill flag a held attack would not turn into the dash.
    p.have_sword_dash = true;
    game::global.player_mana = mana;
    p.my_mana = mana;
    w.hold_from_now(hero_world::attack);
    ASSERT_TRUE(w.step_until(60, [&] { return p.my_state == game::player_sword_dash; }))
        << "a ground swing must last long enough to charge the dash";
    EXPECT_EQ(count<game::effect_static_enemy>(), 1);
    ASSERT_TRUE(w.run_to(game::anim_sword_dash, 4));
    const double x = p.x;
    // Entering the dash costs nothing yet; the price is taken by the step that sees frame 4.
    EXPECT_EQ(game::global.player_mana, mana);
    w.step();
    EXPECT_EQ(game::global.player_mana, mana - 20);
    EXPECT_EQ(p.my_mana, mana - 20);
    seen<game::hitbox_swordash> blows;
    // The steps run on past the window. At 12 px a frame its three frames give 36 px, so the
    // distance and the three blows also show that the dash has stopped in time.
    for (int k = 0; k < 4; ++k) {
        w.step();
        blows.look();
    }
    EXPECT_EQ(blows.ids.size(), 3u);   // one on each frame of the window
    EXPECT_EQ(p.x, x + 36);            // 12 px a frame
    EXPECT_GT(p.iframes, 0);
    // Let go before the end, so that the held key cannot begin charging another dash while he
    // returns to idle.
    w.let_go(hero_world::attack);
    ASSERT_TRUE(w.step_until(30, [&] { return p.my_state == game::player_idle; }));
    EXPECT_FALSE(p.sword_dash);
    EXPECT_FALSE(p.attack);
    EXPECT_EQ(p.attack_steps, 0);
}

INSTANTIATE_TEST_SUITE_P(Mana, SwordDash, ::testing::Values(20.0, 60.0));

// ---- the plunge ----

TEST(Plunge, FallLaysBlowsUnderTheFeetAndTheLandingResumesAtFrame6WithOneImpact) {
    // Starts 300 px above the floor, so the fall lasts long enough to repeat its looped frames and
    // lay many blows.
    actions_world w(floor_top - 300);
    player& p = *w.p;
    p.have_plunge = true;
    game::global.player_level = 1;
    w.hold_from_now(hero_world::down);
    w.press_now(hero_world::attack);
    ASSERT_TRUE(w.step_until(5, [&] { return p.my_state == game::player_plunge; }));
    // Down is needed to begin the plunge; once in the state he must fall to the end without it.
    w.let_go(hero_world::down);
    seen<game::effect_player_plunge> impacts;
    int falling_blows = 0;
    // -1 marks that he has not landed yet, so that the first grounded frame alone is recorded.
    double landing_index = -1;
    ASSERT_TRUE(w.step_until(200, [&] {
        if (p.grounded && landing_index < 0) landing_index = p.image_index;
        if (!p.grounded) {
            EXPECT_LE(p.image_index, 5.5);   // the fall loops frames 2 to 5
            EXPECT_EQ(p.h_speed, 0);
        }
        engine::for_each<game::hitbox_sword_plunge>([&](game::hitbox_sword_plunge& h) {
            EXPECT_EQ(h.my_damage, 11);
            // Life 2 is seen only in the frame that makes the blow, so an older one still lying
            // there is not counted twice.
            if (h.life == 2) ++falling_blows;
        });
        impacts.look();
        return p.my_state == game::player_idle;
    }));
    EXPECT_EQ(landing_index, 6.5);   // set to 6 on the landing frame, then one frame of animation
    // Counted by id over the whole run: a landing that made an impact on each grounded frame would
    // show more than one.
    EXPECT_EQ(impacts.ids.size(), 1u);
    EXPECT_GT(falling_blows, 10);
    EXPECT_TRUE(hero_world::stands_on(p, floor_top));
    EXPECT_FALSE(p.plunge);
}

// ---- guard and parry ----

struct guard_case {
    const char* name;
    bool left, right;
    const char* facing;
};

class GuardFacing : public ::testing::TestWithParam<guard_case> {};

TEST_P(GuardFacing, EntryFacesTheHeldDirectionLeftWinning) {
    const guard_case& c = GetParam();
    actions_world w;
    player& p = *w.p;
    // He begins facing the other way, so the expected facing can only come from a turn. With both
    // held he starts to the right and must end up left.
    p.my_direction = c.left ? "right" : "left";   // facing away from what is held
    if (c.left) w.hold_from_now(hero_world::left);
    if (c.right) w.hold_from_now(hero_world::right);
    w.press_now(hero_world::guard);
    ASSERT_TRUE(w.step_until(5, [&] { return p.my_animation == game::anim_guard; }));
    EXPECT_EQ(p.my_direction, c.facing);
    EXPECT_EQ(p.h_speed, 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, GuardFacing,
                         ::testing::Values(guard_case{"right", false, true, "right"},
                                           guard_case{"left", true, false, "left"},
                                           guard_case{"both", true, true, "left"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The spark is made on the entry frame, 12 px ahead of him and 12 px up, y being smaller above;
// the same frame takes his jump away and tilts the camera.
TEST(Parry, SparkAheadAndTheHeroHeldUntilFrame3) {
    actions_world w;
    player& p = *w.p;
    // Entered through the flags, so no foe or blow is around to disturb the camera or the spark
    // count.
    p.guard = p.parry = true;
    p.can_move = p.can_cancel = false;
    w.step();
    ASSERT_EQ(p.my_state, game::player_parry);
    const auto* spark = engine::instance_find<game::effect_parry>();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->x, p.x + 12);
    EXPECT_EQ(spark->y, p.y - 12);
    EXPECT_FALSE(p.can_jump);
    EXPECT_EQ(game::global.cam_angle_life, 3);
}

// ---- the radial pulses that the guard's outcomes send to the camera ----

// Records, around the draw phase, how far the hero's draw pulled the camera's bloom threshold
// down; the camera eases it back only later, in its overlay handler.
class pulse_probe : public engine::instance {
public:
    REDCAPE_OBJECT(pulse_probe, engine::instance)
    std::vector<double> pulses;
    // The threshold is taken before the draw and again after it, so the difference is what the
    // hero's draw did in that frame. A pull downward comes out positive.
    void on_draw_begin() override { before = threshold(); }
    // Left empty so that the probe draws nothing itself and stays a pure observer.
    void on_draw() override {}
    void on_draw_end() override { pulses.push_back(before - threshold()); }

private:
    double before = 0;
    static double threshold() {
        const auto* c = engine::instance_find<game::camera>();
        // With no camera both readings are 0 and each pulse would look like none; the test asserts
        // first that the camera is there.
        return c ? c->bloom_threshold : 0;
    }
};

struct pulse_case {
    const char* name;
    std::function<void(player&)> start;
    std::vector<double> pulses;   // per frame from the state's entry
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the bytes
// of the struct.
void PrintTo(const pulse_case& c, std::ostream* os) { *os << c.name; }

class RadialPulse : public ::testing::TestWithParam<pulse_case> {};

TEST_P(RadialPulse, SentOnTheFramesItsStateNames) {
    const pulse_case& c = GetParam();
    actions_world w;
    ASSERT_TRUE(engine::instance_exists<game::camera>());
    // Made before the state is started, so that the first value it records belongs to the entry
    // frame.
    auto* probe = w.make<pulse_probe>(0, 0, "Instances_Controllers");
    c.start(*w.p);
    // One step for each expected value. The size check that follows confirms one draw per step,
    // without which the indices would not line up with frames.
    w.step(static_cast<int>(c.pulses.size()));
    ASSERT_EQ(probe->pulses.size(), c.pulses.size());
    // The pulse is a difference of two doubles, so it is compared within a tiny margin and not
    // exactly.
    for (std::size_t k = 0; k < c.pulses.size(); ++k) EXPECT_NEAR(probe->pulses[k], c.pulses[k], 1e-9) << "frame " << k;
}

INSTANTIATE_TEST_SUITE_P(
    States, RadialPulse,
    ::testing::Values(
        pulse_case{"parry_at_entry",
                   [](player& p) {
                       // The pulse of a parry falls on its entry frame alone; the two zeros after
                       // it show that it is not sent again.
                       p.guard = p.parry = true;
                       p.can_move = p.can_cancel = false;
                   },
                   {0.03, 0, 0}},
        pulse_case{"parry_dodge_at_entry",
                   [](player& p) {
                       p.parry_dodge = true;
                       p.can_cancel = false;
                   },
                   {0.05, 0, 0}},
        // The stun counts its entry frame as 0 -> 1 and pulses while the count is 1 to 9.
        pulse_case{"stun_while_its_count_is_one_to_nine",
                   [](player& p) {
                       // Twelve frames are expected: one zero for the entry, nine pulses, then two
                       // zeros that show the end of the range.
                       p.parried = true;
                       p.parried_duration = 0;
                   },
                   {0, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the victory pose ----

// Forces the pose after the hero's step, as a boss's death sequence does.
class cheer_forcer : public engine::instance {
public:
    REDCAPE_OBJECT(cheer_forcer, engine::instance)
    bool on = true;
    // Writes the state on each step while `on` is set, so the hero cannot leave the pose; once
    // cleared, he is free to return to idle.
    void on_step() override {
        if (auto* p = engine::instance_find<player>(); p && on) p->my_state = game::player_cheer;
    }
};

TEST(Cheer, PoseHeldAtFrame4LoopsTheCheerUntilItEnds) {
    // The sound is registered before it is looked up, so that `snd` is a usable id and the playing
    // checks below mean something.
    engine::sound_info cheer;
    cheer.name = game::snd_cheer;
    cheer.number = 149;
    engine::sounds().add(cheer);
    const engine::sound_id snd = engine::sounds().find(game::snd_cheer);
    actions_world w;
    player& p = *w.p;
    auto* forcer = w.make<cheer_forcer>(0, 0, "Instances_Controllers");
    // The second round shows that a finished pose leaves nothing behind: effect and sound must
    // both start anew after having been stopped.
    for (int pose = 0; pose < 2; ++pose) {
        forcer->on = true;
        ASSERT_TRUE(w.step_until(40, [&] { return engine::instance_exists<game::effect_cheer>(); }));
        EXPECT_EQ(p.my_animation, game::anim_cast);
        w.step(60);   // longer than the sound: it loops
        EXPECT_EQ(p.image_index, 4.5);
        // The pose is forced on all of these steps, yet it must keep the one effect it has and not
        // add another per frame.
        EXPECT_EQ(count<game::effect_cheer>(), 1);
        EXPECT_TRUE(engine::audio_is_playing(snd));
        EXPECT_FALSE(p.can_move);
        // With the forcing stopped the hero leaves the pose by himself, and the cheer effect ends
        // its own sound as it goes.
        forcer->on = false;
        w.step(2);   // the hero turns idle, then the cheer sees it
        EXPECT_EQ(count<game::effect_cheer>(), 0);
        EXPECT_FALSE(engine::audio_is_playing(snd));
    }
}

}  // namespace
