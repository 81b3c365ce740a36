// The shield kinds and goblins: the knight's roll-catch reach, its frame-counted charge with
// its three ends and the close strike it needs first, the assassin's bomb throw, and the
// shield goblin's stance giving way to its strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemy_animation/attacks_shields.hpp"
#include "engine/particles.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/terrain/walls.hpp"

namespace {

using attack_test::attack_world;
using attack_test::blows_of;
using game::sched::knight_rush_end;
using game::sched::knight_windup_end;

// A knight on the hero's ground, the hero on its right.
struct knight_world : attack_world {
    // The feet are lined up exactly because the charge refuses to start when the two bottoms
    // differ, even by 1 px; a test that needs the refusal calls hero_bottom_off again after
    // construction.
    explicit knight_world(double gap) : attack_world(game::kind_knight_red) {
        hero_at_gap(gap, false);
        hero_bottom_off(0);
    }
};

// One distance at which a roll catch is tried, and whether it should hold. The two rows lie 1 px
// apart, so together they pin the limit as inclusive: 50 is caught and 51 is not.
struct knight_catch_case {
    const char* name;
    double gap;
    bool caught;
};

class KnightRollCatch : public ::testing::TestWithParam<knight_catch_case> {};

// A caught strike enters animation 797 at image 4 and advances a quarter in the same call, hence
// 4.25. A dropped one spends its first call only clearing roll_catch; the second call enters the
// same animation at 0 and shows 0.25.
TEST_P(KnightRollCatch, WithinFiftyStrikesFromFourElseDropsTheCatchForOneCall) {
    const knight_catch_case& c = GetParam();
    knight_world w(c.gap);
    // Taken before the start, so the dropped case can show that its first call left the animation
    // alone.
    const int shown = w.e->my_animation;
    w.start(1, true);
    w.frame();
    EXPECT_EQ(w.e->roll_catch, c.caught) << "a caught roll holds until its own end";
    if (c.caught) {
        EXPECT_EQ(w.e->my_animation, 797);
        EXPECT_EQ(w.e->image_index, 4.25);
    } else {
        EXPECT_EQ(w.e->my_animation, shown) << "nothing else in the call that drops it";
        w.frame();
        EXPECT_EQ(w.e->my_animation, 797);
        EXPECT_EQ(w.e->image_index, 0.25) << "pattern 1 from its own start";
    }
    // Both cases play to the end here, because the flag is released and the charge earned only
    // when the strike finishes, whichever way it was entered.
    w.run();
    EXPECT_FALSE(w.e->roll_catch);
    EXPECT_TRUE(w.e->can_charge) << "a close strike earns the charge";
}

INSTANTIATE_TEST_SUITE_P(reach, KnightRollCatch,
                         ::testing::Values(knight_catch_case{"at_50_caught", 50, true},
                                           knight_catch_case{"at_51_dropped", 51, false}),
                         [](const ::testing::TestParamInfo<knight_catch_case>& i) { return std::string(i.param.name); });

// What one charge should amount to. At 5 px per rushing step, a moved of 245 means 49 moves and 15
// means 3.
struct charge_case {
    const char* name;
    double wall_gap;   // from the knight's box to a wall ahead; 0: none
    double moved;
    std::size_t blows;
    int frames;        // the attack's calls, the entry's included
};

class KnightCharge : public ::testing::TestWithParam<charge_case> {};

// Checks each call of the charge by its own step count: still and at full poise during the
// wind-up, then a fixed 5 px per step, with blows only on counts divisible by 3. The checks after
// the run cover what the end must put back, whether the rush ran out or met a wall.
TEST_P(KnightCharge, WindsUpAtFullPoiseThenRushesFivePerFrameWithAShortBlowEveryThirdFrame) {
    const charge_case& c = GetParam();
    knight_world w(400);   // beyond the rush, which would strike him
    // With 17 px to the wall, three steps of 5 fit and the fourth would reach 20. The knight stops
    // at 15 and the last 2 px stay open.
    if (c.wall_gap > 0) w.make<game::wall>(w.e->bbox().right + c.wall_gap, w.e->y - 16, "Instances_Walls");
    // Granted by hand, since a knight that has not landed a close strike would have its charge
    // turned into something else or called off.
    w.e->can_charge = true;
    // Starts at 0 so that the reset to steps_until_attack_max at the end can be seen.
    w.e->steps_until_attack = 0;
    const double x0 = w.e->x;
    w.start(3);
    blows_of<game::hitbox_mage> blows;
    int last_steps = 0;
    const int frames = w.run([&] {
        const int n = w.e->charge_steps;
        // Zero is left out because the entry call has not begun counting and the end of the attack
        // clears the count again.
        if (n > 0 && n < knight_windup_end) {
            EXPECT_EQ(w.e->poise, 100);
            EXPECT_EQ(w.e->x, x0);
            EXPECT_EQ(w.e->my_direction, "right");
        }
        // The position is worked out from the count and not from the previous frame: three steps
        // past the wind-up must give x0 + 15, so a skipped or doubled move shows at once.
        if (n > knight_windup_end) EXPECT_EQ(w.e->x, x0 + 5 * (n - knight_windup_end)) << n;
        // The list grows only in a frame that made a new blow, so comparing its size before and
        // after the collect ties that blow to the present step count.
        const std::size_t had = blows.made.size();
        blows.collect(w);
        if (blows.made.size() > had) {
            EXPECT_EQ(n % 3, 0) << n;
            EXPECT_EQ(blows.made.back().x, w.e->x) << "at the new position";
        }
        // Noted only while the attack is on, because charge_steps is back at 0 once it has ended.
        if (w.e->attack) last_steps = n;
    });
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(w.e->x - x0, c.moved);
    EXPECT_EQ(blows.made.size(), c.blows);
    // Looks at the blows still in the room after the charge; none may have more than 2 frames of
    // life left.
    engine::for_each<game::hitbox_mage>([](game::hitbox_mage& h) { EXPECT_LE(h.life, 2); });
    EXPECT_FALSE(w.e->can_charge);
    EXPECT_EQ(w.e->charge_steps, 0);
    EXPECT_EQ(w.e->poise, 0);
    EXPECT_EQ(w.e->steps_until_attack, w.e->steps_until_attack_max);
    // The camera shakes and tilts only for the crash; a rush that runs its full length leaves both
    // counters at 0.
    EXPECT_EQ(game::global.cam_shake_life, c.wall_gap > 0 ? 3 : 0);
    EXPECT_EQ(game::global.cam_angle_life, c.wall_gap > 0 ? 3 : 0);
    EXPECT_LT(last_steps, knight_rush_end);
}

// The entry call adds one to the number of steps. The crash comes on the fourth rushing step, so
// its calls are the wind-up plus 4 plus 1. That fourth step falls on a third frame, yet the total
// stays at the one blow made earlier, since the crash makes none.
INSTANTIATE_TEST_SUITE_P(
    ends, KnightCharge,
    ::testing::Values(charge_case{"full_rush", 0, 245, 17, knight_rush_end + 1},
                      charge_case{"crash_on_a_third_frame_without_a_blow", 17, 15, 1, knight_windup_end + 5}),
    [](const ::testing::TestParamInfo<charge_case>& i) { return std::string(i.param.name); });

// The charge is already earned here, so the foot line alone refuses it. The refusal still spends
// can_charge and gives back movement, but the timer stays at 7, unlike a finished charge, which
// resets it to the maximum.
TEST(KnightChargeEntry, BottomOnePixelOffTheHerosCallsTheChargeOffAndKeepsTheTimer) {
    knight_world w(100);
    w.hero_bottom_off(1);
    w.e->can_charge = true;
    w.e->steps_until_attack = 7;
    w.e->combo_step = 0;
    w.start(3);
    w.frame();
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
    EXPECT_EQ(w.e->steps_until_attack, 7);
    EXPECT_FALSE(w.e->can_charge);
    EXPECT_EQ(w.e->charge_steps, 0);
    EXPECT_TRUE(w.e->can_move && w.e->can_jump && w.e->can_cancel);
}

// At 40 px the unearned charge changes its pattern to 2 without ending the attack, which is why
// the run lists the charge's animation 331 before the strike's 797. The strike sets can_charge,
// and the second start then keeps pattern 3.
TEST(KnightChargeGate, FirstChargeNearTheHeroBecomesTheFireStrikeAndEarnsTheNextCharge) {
    knight_world w(40);
    w.start(3);
    w.frame();
    EXPECT_EQ(w.e->pattern, 2);
    EXPECT_TRUE(w.e->attack) << "the fire strike follows in the same attack";
    blows_of<game::hitbox_cultist> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(w.animations, (std::vector<int>{331, 797}));
    EXPECT_EQ(blows.made.size(), 1u);
    ASSERT_TRUE(w.e->can_charge);
    w.start(3);
    // Ten calls give nine steps, as the entry call does not count.
    w.step(10);
    EXPECT_TRUE(w.e->attack);
    EXPECT_EQ(w.e->pattern, 3);
    EXPECT_EQ(w.e->charge_steps, 9) << "this one charges";
}

// At 100 px there is no close strike to fall back on, so the attack ends within its first call.
// Each restart gets exactly one wind-up step: the count stands at 1 every time instead of adding
// up to a rush, while the poise stays at 100.
TEST(KnightChargeGate, FirstChargeBeyondFiftyIsCalledOffAndARestartHoldsTheWindUp) {
    knight_world w(100);
    w.e->steps_until_attack = 0;
    w.start(3);
    w.frame();
    EXPECT_FALSE(w.e->attack);
    EXPECT_EQ(w.e->steps_until_attack, 0);
    EXPECT_EQ(w.e->my_animation, 331) << "the later steps of the call still enter";
    // The step starts it again at once, its timer still 0.
    for (int k = 0; k < 3; ++k) {
        w.start(3);
        w.frame();
        EXPECT_FALSE(w.e->attack);
        EXPECT_EQ(w.e->charge_steps, 1);
        EXPECT_EQ(w.e->poise, 100);
        EXPECT_EQ(w.e->my_direction, "right");
    }
}

// The fire strike: one spark a frame while it turns, each at its own whole offset of up to
// 10 px in x and y, and one fire column 40 ahead at its foot.
TEST(KnightFireStrike, SparksScatteredAboutTheKnightAndOneColumnAhead) {
    knight_world w(40);
    // The particle handles are shared by the whole program, so the test keeps a copy and puts it
    // back at the end.
    const game::particle_globals kept = game::particles;
    game::particles.part_sys_fade = engine::part_system_create_layer("Instances_Effects");
    game::particles.part_fire = engine::part_type_create();
    // A life of 500 frames outlasts the strike, so every spark is still there to be counted after
    // the run.
    engine::part_type_life(game::particles.part_fire, 500, 500);
    w.start(2);
    w.run();
    std::vector<engine::particle_quad> sparks;
    engine::particles_collect(game::particles.part_sys_fade, sparks);
    // Quarter steps strictly between 0 and 5 run from 0.25 to 4.75, which makes 19.
    EXPECT_EQ(sparks.size(), 19u) << "(0-5) at quarter steps";
    std::set<std::pair<float, float>> places;
    for (const auto& p : sparks) {
        EXPECT_LE(std::abs(p.x - w.e->x), 10);
        EXPECT_LE(std::abs(p.y - w.e->y), 10);
        EXPECT_EQ(p.x, std::floor(p.x));
        places.insert({p.x, p.y});
    }
    // More than one distinct place shows that the offset is drawn anew and not fixed once for the
    // whole strike.
    EXPECT_GT(places.size(), 1u);
    ASSERT_EQ(engine::instance_number<game::effect_fire_column>(), 1);
    const auto* column = engine::instance_find<game::effect_fire_column>();
    EXPECT_EQ(column->x, w.e->x + 40);
    EXPECT_EQ(column->y, w.e->bbox_bottom());
    engine::particles_reset();
    game::particles = kept;
}

struct bomb_case {
    const char* name;
    double gap;
    double speed;
};

class GoblinBombThrow : public ::testing::TestWithParam<bomb_case> {};

// The bomb is read in the first frame it exists, and later calls return early, so its own movement
// cannot alter the noted speed and position. The hero stands on the left here, which puts the bomb
// 20 px to the left of the goblin and 10 px above its origin.
TEST_P(GoblinBombThrow, LeavesAheadAndUpFasterTheFartherTheHero) {
    const bomb_case& c = GetParam();
    attack_world w(game::kind_goblinassassin);
    w.hero_at_gap(c.gap);
    w.start(2);
    const game::effect_goblinbomb* thrown = nullptr;
    double speed = 0, x = 0, y = 0;
    w.run([&] {
        if (thrown) return;
        thrown = engine::instance_find<game::effect_goblinbomb>();
        if (!thrown) return;
        speed = thrown->my_speed;   // before its own steps slow it
        x = thrown->x;
        y = thrown->y;
        EXPECT_EQ(thrown->bomb_dir, "left");
        EXPECT_EQ(thrown->my_parent.id, w.e->id());
        EXPECT_EQ(thrown->my_damage, 1);
    });
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(engine::instance_number<game::effect_goblinbomb>(), 1);
    EXPECT_EQ(speed, c.speed);
    EXPECT_EQ(x, w.e->x - 20);
    EXPECT_EQ(y, w.e->y - 10);
    EXPECT_EQ(w.animations, (std::vector<int>{221}));
}

INSTANTIATE_TEST_SUITE_P(gaps, GoblinBombThrow,
                         ::testing::Values(bomb_case{"at_30", 30, 1}, bomb_case{"at_150", 150, 2},
                                           bomb_case{"at_500", 500, 10}),
                         [](const ::testing::TestParamInfo<bomb_case>& i) { return std::string(i.param.name); });

// Stands in for the shield goblin's own step, which holds `pattern` at 1 while the hero is
// stunned by a parry.
class shield_goblin_stand_in : public draw_test::draw_test_foe {
public:
    REDCAPE_OBJECT(shield_goblin_stand_in, draw_test::draw_test_foe)
    void on_step() override {
        // The search may find no hero, in which case the pattern is left as it was.
        if (const auto* h = engine::instance_find<game::player_record>(); h && h->my_state == game::player_parried) pattern = 1;
    }
};

TEST(ShieldGoblinStance, ParriedHeroTurnsTheStanceIntoTheStrikeWithinTheAttack) {
    attack_world w(game::kind_goblinshield);
    draw_test::draw_test_foe::next_kind = game::kind_goblinshield;
    w.e = w.foe = w.make<shield_goblin_stand_in>(w.e->x + 200, w.e->y);
    w.step();
    w.start(2);
    w.frame();
    w.frame();
    EXPECT_EQ(w.e->my_animation, 292);
    // Set two frames into the stance, so the change to animation 195 has to happen inside a
    // running attack and not at its entry.
    w.hero->my_state = game::player_parried;
    w.frame();
    EXPECT_EQ(w.e->my_animation, 195);
    EXPECT_EQ(w.e->image_index, 0.25) << "the strike from frame 0";
    blows_of<game::hitbox_cultist> blows;
    w.run([&] { blows.collect(w); });
    EXPECT_EQ(w.animations, (std::vector<int>{292, 195}));
    // At quarter steps [5, 5.5) holds at 5 and 5.25; the roll catch, entered at 5, needs them.
    ASSERT_EQ(blows.made.size(), 2u);
    // Both blows come out at the same offset, 20 px to the left of the goblin and 20 px below its
    // origin.
    for (const auto& b : blows.made) {
        EXPECT_EQ(b.x, w.e->x - 20);
        EXPECT_EQ(b.y, w.e->y + 20);
    }
}

// With no parry the pattern stays 2, so 292 is the only animation shown and the attack ends by
// itself once the image has passed 4.
TEST(ShieldGoblinStance, StanceThatParriesNothingEndsPastFour) {
    attack_world w(game::kind_goblinshield);
    w.start(2);
    w.run();
    EXPECT_EQ(w.animations, (std::vector<int>{292}));
    EXPECT_GT(w.e->image_index, 4);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}

}  // namespace
