// The damage foes take: the sword handler's steps as a table of cases, the other sources'
// rows, the hazards, the worm's parent, the sparks by kind, the end step and leaving the room.
// The world is paused throughout, so the hero stands still; the handlers ignore the pause.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/player/charges.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "foe_fixture.hpp"

namespace {

using foe_test::floor_top;
using foe_test::test_foe;
using game::global;

struct damage_world : foe_test::foe_world {
    damage_world() { global.game_paused = true; }
    // A blow of `T` over the foe, seen by it at `life` on the next frame.
    template <class T>
    T* blow(const engine::instance& at, int life, double damage = 0, double dx = -5) {
        // By default the blow lies 5 px to the left of the foe, so its knockback goes right. A
        // positive `dx` turns that round.
        T* h = make<T>(at.x + dx, at.y - 20, "Instances_Player");
        h->life = life + 1;   // its step counts down once before the contact
        h->my_damage = damage;
        return h;
    }
    template <class T>
    int count() {
        return engine::instance_number<T>();
    }
};

// Any of the three hit sounds will do, so the tests do not depend on which one was played.
bool hit_sound_playing() {
    for (const char* s : {"hit_0", "hit_1", "hit_2"})
        if (engine::audio_is_playing(engine::sounds().find(s))) return true;
    return false;
}

// ---- the sword ----

struct sword_case {
    // Each case changes one thing about a plain hit through `setup`; the fields after `dx` are
    // what the foe, the camera and the blow must show one frame later.
    const char* name;
    friend void PrintTo(const sword_case& c, std::ostream* os) { *os << c.name; }
    std::function<void(test_foe&, game::player&)> setup;
    int life;              // the blow's `life` at contact
    double damage;
    double dx;             // the blow's x from the foe's
    double health_lost;
    int poise, parry_health;
    bool hit;
    double knockback;
    double shake;
    bool blow_left;
    int iframes;
};

struct sword_hits : ::testing::TestWithParam<sword_case> {};

// The case's setup runs after the common values, so it can replace them, and the starting health
// is read after that. The second foe stands far off and is made peaceful, which shows that a hit
// on one foe rouses the others.
TEST_P(sword_hits, follow_the_ten_steps) {
    const sword_case& c = GetParam();
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);   // health 9
    f->poise = 3;
    f->parry_health = 3;
    f->my_health = 20;
    test_foe* other = w.foe(game::kind_cultist_green, 1500);
    other->aggressive = false;
    c.setup(*f, *w.p);
    const double before = f->my_health;
    engine::handle<game::hitbox_sword_1> h = w.blow<game::hitbox_sword_1>(*f, c.life, c.damage, c.dx);
    w.step();
    // Worked sums for a blow of 2: a plain hit costs 2; a parried foe loses 10 + level 2 + 2 = 14;
    // an undead foe facing the crown loses 2 x 2 + 3 = 7. The crown changes nothing for a living
    // foe.
    EXPECT_DOUBLE_EQ(before - f->my_health, c.health_lost);
    // A damaging blow takes one point of poise, 3 to 2, and the foe staggers when the last one
    // goes, 1 to 0. A plunge staggers it with poise still left.
    EXPECT_EQ(f->poise, c.poise);
    // The parry meter loses the hero's rage multiplier and is not held at zero: 1 - 2 = -1. A
    // meter that is already at 0 is left as it is.
    EXPECT_EQ(f->parry_health, c.parry_health);
    EXPECT_EQ(f->hit, c.hit);
    // Positive pushes right. The foe goes right only if the blow's x is strictly less than its
    // own, so a blow at the same x pushes it left. There is no knockback without a stagger.
    EXPECT_DOUBLE_EQ(f->knockback, c.knockback);
    // The shake is 3 for a damaging blow and 10 for one on a parried foe. It is 5 when the health
    // lands on exactly 0, as 2 - 2 does, but 1 - 2 = -1 gives the ordinary 3.
    EXPECT_DOUBLE_EQ(global.cam_shake_life, c.shake);
    // A foe that withstands the blow uses it up. A staggering blow stays, as does one that dealt
    // no damage, so these can meet the foe again on the next frame.
    EXPECT_EQ(bool(h), c.blow_left);
    // Only the plunge grants frames here, 80 of them. After the other staggering blows it is the
    // `hit` flag that keeps the same blow from hurting again.
    EXPECT_EQ(f->iframes, c.iframes);
    // Whatever the damage: aggression everywhere, the hit-stop, the sound and the spark.
    EXPECT_TRUE(other->aggressive);
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_TRUE(hit_sound_playing());
    EXPECT_EQ(w.count<game::effect_hit_red>(), 1);
}

// For the cases that test the plain hit, with nothing changed on the foe or the hero.
auto no_setup = [](test_foe&, game::player&) {};

INSTANTIATE_TEST_SUITE_P(
    cases, sword_hits,
    ::testing::Values(
        sword_case{"first_frame_has_effects_but_no_damage", no_setup, 2, 2, -5, 0, 3, 3, false, 0, 0, true, 0},
        sword_case{"withstood_blow_is_spent", no_setup, 1, 2, -5, 2, 2, 2, false, 0, 3, false, 0},
        sword_case{"parried_loses_ten_plus_level_plus_damage",
                   [](test_foe& f, game::player&) { f.parried = true; global.player_level = 2; }, 1, 2, -5, 14, 2, 2,
                   false, 0, 10, false, 0},
        sword_case{"crown_on_undead_doubles_plus_three",
                   [](test_foe& f, game::player&) { f.undead = true; global.have_crown = true; }, 1, 2, -5, 7, 2, 2,
                   false, 0, 3, false, 0},
        sword_case{"crown_spares_the_living", [](test_foe&, game::player&) { global.have_crown = true; }, 1, 2, -5, 2,
                   2, 2, false, 0, 3, false, 0},
        sword_case{"last_poise_staggers_away_from_the_blow", [](test_foe& f, game::player&) { f.poise = 1; }, 1, 2,
                   -5, 2, 0, 2, true, 2, 3, true, 0},
        sword_case{"blow_from_the_right_knocks_left", [](test_foe& f, game::player&) { f.poise = 1; }, 1, 2, 5, 2, 0,
                   2, true, -2, 3, true, 0},
        sword_case{"equal_x_knocks_left", [](test_foe& f, game::player&) { f.poise = 1; }, 1, 2, 0, 2, 0, 2, true, -2,
                   3, true, 0},
        sword_case{"rage_multiplier_two_takes_parry_meter_below_zero",
                   [](test_foe& f, game::player& p) { f.parry_health = 1; p.rage_multiplier = 2; }, 1, 2, -5, 2, 2,
                   -1, false, 0, 3, false, 0},
        sword_case{"suppressed_meter_stays", [](test_foe& f, game::player&) { f.parry_health = 0; }, 1, 2, -5, 2, 2, 0,
                   false, 0, 3, false, 0},
        sword_case{"health_exactly_zero_shakes_more", [](test_foe& f, game::player&) { f.my_health = 2; }, 1, 2, -5, 2,
                   2, 2, false, 0, 5, false, 0},
        sword_case{"health_below_zero_does_not", [](test_foe& f, game::player&) { f.my_health = 1; }, 1, 2, -5, 2, 2,
                   2, false, 0, 3, false, 0},
        sword_case{"plunge_staggers_and_guards_the_rest_of_it",
                   [](test_foe&, game::player& p) { p.my_state = game::player_plunge; }, 1, 11, -5, 11, 2, 2, true, 2,
                   3, true, 80},
        sword_case{"already_staggered_takes_nothing", [](test_foe& f, game::player&) { f.hit = true; }, 1, 2, -5, 0, 3,
                   3, true, 0, 0, true, 0}),
    [](const ::testing::TestParamInfo<sword_case>& i) { return std::string(i.param.name); });

struct refused_case {
    const char* name;
    friend void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }
    std::function<void(test_foe&)> setup;
    bool aware;
    double health_lost;
};

// These cases cover the states in which a foe turns a sword blow away: blocking, invulnerable,
// hidden or already dying.
struct refused_sword_hits : ::testing::TestWithParam<refused_case> {};

// A refused blow does nothing, except that an unaware foe pays the sneak bonus, even a blocking one.
TEST_P(refused_sword_hits, only_the_sneak_bonus_remains) {
    const refused_case& c = GetParam();
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 20;
    f->aware = c.aware;
    // The 15 is a marker: an aware foe must keep it, while waking an unaware one clears it to 0.
    f->steps_until_aware = 15;
    c.setup(*f);
    const double before = f->my_health;
    engine::handle<game::hitbox_sword_1> h = w.blow<game::hitbox_sword_1>(*f, 1, 2);
    w.step();
    // An unaware foe loses 10 and not 12, because the bonus is paid while the blow's own 2 is
    // refused. The blow is not used up, and there is no hit-stop or spark.
    EXPECT_DOUBLE_EQ(before - f->my_health, c.health_lost);
    EXPECT_TRUE(f->aware);
    EXPECT_EQ(f->steps_until_aware, c.aware ? 15 : 0);
    EXPECT_EQ(global.hit_pause, 0);
    EXPECT_TRUE(h);
    EXPECT_EQ(w.count<game::effect_hit_red>(), 0);
}

// The invulnerable case shows that the sneak bonus does not respect invulnerability frames: it is
// paid with 5 of them left.
INSTANTIATE_TEST_SUITE_P(
    cases, refused_sword_hits,
    ::testing::Values(refused_case{"blocking", [](test_foe& f) { f.can_block = true; }, true, 0},
                      refused_case{"blocking_unaware", [](test_foe& f) { f.can_block = true; }, false, 10},
                      refused_case{"invulnerable_unaware", [](test_foe& f) { f.iframes = 5; }, false, 10},
                      refused_case{"hidden", [](test_foe& f) { f.hidden = true; }, true, 0},
                      refused_case{"dying", [](test_foe& f) { f.my_health = 0; }, true, 0}),
    [](const ::testing::TestParamInfo<refused_case>& i) { return std::string(i.param.name); });

// When the blow is accepted, its damage and the bonus add up: 30 - 2 - 10 = 18. The hero is put in
// the air because that is where the hit earns him his 30 aerial steps. His fury build goes from 4
// to 7 and its additive from 2 to 3.
TEST(sword_hits_extra, unaware_foe_takes_blow_and_bonus_and_hero_gains_fury_and_air) {
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 30;
    f->poise = 3;
    f->aware = false;
    w.p->have_rage = true;
    w.p->rage_build = 4;
    w.p->rage_additive = 2;
    w.p->grounded = false;
    w.blow<game::hitbox_sword_1>(*f, 1, 2);
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 18);
    EXPECT_TRUE(f->aware);
    EXPECT_DOUBLE_EQ(w.p->rage_build, 7);
    EXPECT_DOUBLE_EQ(w.p->rage_additive, 3);
    EXPECT_EQ(w.p->aerial_capability_steps, 30);
}

TEST(sword_hits_extra, staggering_blow_met_again_deals_nothing_more) {
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 30;
    // With one point of poise the foe staggers, so the blow is left alive to meet it a second
    // time.
    f->poise = 1;
    engine::handle<game::hitbox_sword_1> h = w.blow<game::hitbox_sword_1>(*f, 1, 2);
    w.step();
    ASSERT_TRUE(h);
    // The hit-stop is cleared so that the 9 read after the next step must come from the second
    // contact. That contact brings the effects again, with a second spark, but the health stays at
    // 28.
    global.hit_pause = 0;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 28);
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_EQ(w.count<game::effect_hit_red>(), 2);
}

// ---- the other sources ----

TEST(other_sources, sword_dash_hurts_blocking_foe_and_staggers_during_the_dash) {
    // The dash goes through a block, but the foe's damage reduction still applies: the 2.5 lost
    // fits 10 divided by 4. The foe staggers with two points of poise left because the hero is in
    // his dash state. Unlike a sword hit, the dash brings no hit-stop or shake and is not used up.
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 30;
    f->poise = 3;
    f->can_block = true;
    f->damage_reduction = 4;
    w.p->my_state = game::player_sword_dash;
    engine::handle<game::hitbox_swordash> h = w.make<game::hitbox_swordash>(f->x - 5, f->y - 20, "Instances_Player");
    h->life = 2;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 27.5);
    EXPECT_TRUE(f->hit);
    EXPECT_EQ(f->poise, 2);
    EXPECT_EQ(f->parry_health, f->parry_health_max);   // the dash leaves the meter
    EXPECT_EQ(global.hit_pause, 0);
    EXPECT_DOUBLE_EQ(global.cam_shake_life, 0);
    EXPECT_TRUE(h);
}

TEST(other_sources, sword_dash_refused_still_wakes_the_foe_without_bonus) {
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    // Invulnerability refuses the dash, yet the foe still wakes. The health must not move at all,
    // whereas a refused sword blow would have cost an unaware foe 10.
    f->iframes = 10;
    f->aware = false;
    const double before = f->my_health;
    w.make<game::hitbox_swordash>(f->x, f->y - 20, "Instances_Player")->life = 2;
    w.step();
    EXPECT_TRUE(f->aware);
    EXPECT_DOUBLE_EQ(f->my_health, before);
}

// The parried extra and the burst's own damage fall in one contact, 40 - 20 - 10 = 10, and the
// parry meter loses one point.
TEST(other_sources, bursts_hit_once_then_sixty_frames_of_invulnerability) {
    damage_world w;
    // The electric burst keeps 20 px ahead of the hero, so the foe stands there.
    test_foe* f = w.foe(game::kind_ogre, w.p->x + 30);
    f->my_health = 40;
    f->poise = 3;
    f->parried = true;
    w.make<game::effect_lightning_player>(f->x, f->y - 20, "Instances_Effects");
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 10);   // 20 parried extra, then 10
    EXPECT_EQ(f->iframes, 60);
    EXPECT_DOUBLE_EQ(global.cam_shake_life, 10);
    EXPECT_EQ(f->parry_health, f->parry_health_max - 1);
    // A lower count set by hand stands for a later frame of the same invulnerability. The burst
    // still lies over the foe, and it must not take another 10.
    f->iframes = 59;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 10);
}

TEST(other_sources, mist_bolt_does_nothing_until_active) {
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 20;
    auto* bolt = w.make<game::effect_mistbolt>(f->x, f->y - 20, "Instances_Effects");
    // An inactive bolt that overlaps the foe brings neither damage nor hit-stop. Once active, the
    // same bolt takes 3 and leaves 60 frames of invulnerability.
    bolt->active = false;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 20);
    EXPECT_EQ(global.hit_pause, 0);
    bolt->active = true;
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 17);
    EXPECT_EQ(f->iframes, 60);
}

TEST(other_sources, explosion_hurts_below_life_two_and_is_spent_on_a_withstanding_foe) {
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 20;
    f->poise = 3;
    // At life 2 the contact gives the hit-stop without damage. One frame later, at life 1, it
    // takes 4, and because the foe has poise to spare the explosion is used up.
    engine::handle<game::hitbox_explosion> early = w.blow<game::hitbox_explosion>(*f, 2, 4);
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, 20);
    EXPECT_EQ(global.hit_pause, 9);
    w.step();   // at life 1 now
    EXPECT_DOUBLE_EQ(f->my_health, 16);
    EXPECT_FALSE(early);
}

TEST(other_sources, later_sources_follow_their_rows) {
    // The handlers are called directly, so their results show without a step. One foe goes through
    // all of them and its health carries over, 40 to 35 to 30 to 24, so the order of the calls
    // matters to the numbers.
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 40;
    f->poise = 5;
    f->aware = false;
    // A plain instance stands for each source class that the world does not have yet.
    auto* arrow = w.make<game::effect_none>(f->x - 5, f->y, "Instances_Effects");
    game::enemy_take_trap_arrow(*f, *arrow);
    // The arrow costs 5 and wakes the foe, with no sneak bonus on top.
    EXPECT_DOUBLE_EQ(f->my_health, 35);
    EXPECT_FALSE(arrow->alive());
    EXPECT_TRUE(f->aware);
    EXPECT_EQ(global.hit_pause, 0);

    auto* burst = w.make<game::effect_none>(f->x - 5, f->y, "Instances_Effects");
    // The inactive burst leaves the health alone and is not used up, which is why the same
    // instance can be passed again as active.
    game::enemy_take_goblinboom(*f, *burst, false);
    EXPECT_DOUBLE_EQ(f->my_health, 35);
    EXPECT_EQ(global.hit_pause, 0);   // the hit-stop waits for the burst to be active
    game::enemy_take_goblinboom(*f, *burst, true);
    EXPECT_DOUBLE_EQ(f->my_health, 30);
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_FALSE(burst->alive());

    // Recalled swords pass through a block, while the damage reduction still counts: the 6 lost
    // fits 12 divided by 2.
    f->can_block = true;
    f->damage_reduction = 2;
    auto* sword = w.make<game::effect_none>(f->x - 5, f->y, "Instances_Effects");
    game::enemy_take_recall_swords(*f, *sword);
    EXPECT_DOUBLE_EQ(f->my_health, 24);
    EXPECT_FALSE(sword->alive());

    // The block is lifted so that only the bolt's freshness can be the reason for the missing
    // damage.
    f->can_block = false;
    auto* bolt = w.make<game::effect_none>(f->x - 5, f->y, "Instances_Effects");
    game::enemy_take_lightning_bolt(*f, *bolt, 119);
    EXPECT_DOUBLE_EQ(f->my_health, 24);   // too fresh to hurt, yet spent on the foe
    EXPECT_FALSE(bolt->alive());
}

// ---- hazards ----

struct hazard_case {
    const char* name;
    friend void PrintTo(const hazard_case& c, std::ostream* os) { *os << c.name; }
    int poise;
    bool spinner;
    double health_after;
    bool hit;
};

struct hazards : ::testing::TestWithParam<hazard_case> {};

// The foe is both blocking and hidden, two states that turn a sword away, and the hazard must hurt
// it all the same. The spinner's handler is called directly, while the spikes are placed on the
// foe and work through the step.
TEST_P(hazards, ignore_guards_and_stagger_unless_poise_is_exactly_ten) {
    const hazard_case& c = GetParam();
    damage_world w;
    test_foe* f = w.foe(game::kind_cultist_green);
    f->my_health = 150;
    f->poise = c.poise;
    f->can_block = true;
    f->hidden = true;
    if (c.spinner) game::enemy_take_spinner(*f);
    else w.make<game::hitbox_spikes>(f->x, f->y - 10, "Instances_Walls");
    w.step();
    EXPECT_DOUBLE_EQ(f->my_health, c.health_after);
    // Only a poise of exactly 10 prevents the stagger. It is not a lower limit, since 11 staggers
    // just as 3 does.
    EXPECT_EQ(f->hit, c.hit);
    // The spinner sets its 60 before the step and they must still stand after it, so a paused
    // frame does not use them up.
    EXPECT_EQ(f->iframes, 60);
    EXPECT_TRUE(hit_sound_playing());
}

// Spikes take 100 of the 150 health, and the spinner brings all 150 down to 0.
INSTANTIATE_TEST_SUITE_P(cases, hazards,
                         ::testing::Values(hazard_case{"spikes", 3, false, 50, true},
                                           hazard_case{"spikes_poise_ten", 10, false, 50, false},
                                           hazard_case{"spikes_poise_eleven", 11, false, 50, true},
                                           hazard_case{"spinner", 3, true, 0, true},
                                           hazard_case{"spinner_poise_ten", 10, true, 0, false}),
                         [](const ::testing::TestParamInfo<hazard_case>& i) { return std::string(i.param.name); });

// ---- the aerial parent ----

class test_worm : public game::enemy_aerial {
public:
    // It wears the test foe's sprite, so blows placed as they are for a test foe overlap it too.
    REDCAPE_OBJECT(test_worm, game::enemy_aerial)
    test_worm() { sprite_index = foe_test::spr_test_foe; }
};

// A blow of 3 leaves the worm's 5 health untouched. The handler still sets the hit flag, the
// frames of invulnerability, the hit-stop and the spark, so taking health off must be left to the
// worm itself.
TEST(aerial_parent, worm_is_only_marked_hit_with_sixty_frames) {
    damage_world w;
    test_worm* worm = w.make<test_worm>(800, floor_top);
    worm->my_health = 5;
    worm->poise = 1;
    w.blow<game::hitbox_sword_1>(*worm, 1, 3);
    w.step();
    EXPECT_DOUBLE_EQ(worm->my_health, 5);
    EXPECT_TRUE(worm->hit);
    EXPECT_EQ(worm->iframes, 60);
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_EQ(w.count<game::effect_hit_red>(), 1);
    w.step(2);   // the blow runs out
    // The dash and the bursts pass through it.
    worm->iframes = 0;
    // Both marks of the sword hit are wiped, so if the dash or the fire burst touched the worm,
    // the flag or the frames would show it.
    worm->hit = false;
    w.make<game::hitbox_swordash>(worm->x, worm->y - 20, "Instances_Player")->life = 2;
    w.make<game::effect_fire_player>(worm->x, worm->y - 20, "Instances_Effects");
    w.step();
    EXPECT_FALSE(worm->hit);
    EXPECT_EQ(worm->iframes, 0);
}

// Spikes do take health from the aerial parent, unlike the sword: 15 goes to 5. That is a loss of
// 10, against 100 for a foe on the ground.
TEST(aerial_parent, spikes_take_ten_times) {
    damage_world w;
    test_worm* worm = w.make<test_worm>(800, floor_top);
    worm->my_health = 15;
    w.make<game::hitbox_spikes>(worm->x, worm->y - 10, "Instances_Walls");
    w.step();
    EXPECT_DOUBLE_EQ(worm->my_health, 5);
    EXPECT_TRUE(worm->hit);
}

// ---- sparks ----

struct spark_case {
    const char* name;
    friend void PrintTo(const spark_case& c, std::ostream* os) { *os << c.name; }
    game::enemy_kind kind;
    bool dash;
    // This holds the function and not its result, so the class is looked up when the test runs and
    // not while the table of cases is being built.
    const engine::class_info& (*spark)();
    double dy;
};

struct sparks : ::testing::TestWithParam<spark_case> {};

// Health and poise are set high enough for the foe to survive the hit without running out of
// poise, so the spark depends only on its kind and on what struck it.
TEST_P(sparks, by_kind_and_source) {
    const spark_case& c = GetParam();
    damage_world w;
    test_foe* f = w.foe(c.kind);
    f->my_health = 50;
    f->poise = 5;
    if (c.dash) w.make<game::hitbox_swordash>(f->x, f->y - 20, "Instances_Player")->life = 2;
    else w.blow<game::hitbox_sword_1>(*f, 1, 1);
    w.step();
    const engine::class_info& cls = c.spark();
    // The instances are counted as well as checked, because with no spark at all the checks inside
    // the walk would not run and the test would pass.
    int n = 0;
    engine::rt().each(cls, [&](engine::instance& s) {
        ++n;
        EXPECT_DOUBLE_EQ(s.y, f->y + c.dy);
        // From the hero, who stands to the left: turned right way up.
        EXPECT_DOUBLE_EQ(s.image_yscale, 1);
        return true;
    });
    EXPECT_EQ(n, 1) << cls.name;
}

// The froster appears twice because its spark depends on the source: white for the sword, red for
// the dash. The slime's `effect_none` is a real instance, so it is counted as one like the others.
// The flereghan's spark sits 40 px lower than its own y.
INSTANTIATE_TEST_SUITE_P(
    cases, sparks,
    ::testing::Values(spark_case{"skeleton_white", game::kind_skeleton, false, &game::effect_hit_white::static_class, 0},
                      spark_case{"froster_white_for_the_sword", game::kind_froster, false,
                                 &game::effect_hit_white::static_class, 0},
                      spark_case{"froster_red_for_the_dash", game::kind_froster, true,
                                 &game::effect_hit_red::static_class, 0},
                      spark_case{"earth_wisp_sand", game::kind_wisp_earth, false, &game::effect_hit_sand::static_class, 0},
                      spark_case{"slime_none", game::kind_flereghan_slime, true, &game::effect_none::static_class, 0},
                      spark_case{"flereghan_lower", game::kind_flereghan, false, &game::effect_hit_red::static_class,
                                 40},
                      spark_case{"ogre_red", game::kind_ogre, false, &game::effect_hit_red::static_class, 0}),
    [](const ::testing::TestParamInfo<spark_case>& i) { return std::string(i.param.name); });

TEST(spark_effects, white_ends_after_frame_67_and_none_after_ten_steps_even_paused) {
    damage_world w;
    global.game_paused = false;
    engine::handle<game::effect_hit_white> white = w.make<game::effect_hit_white>(0, 0, "Instances_Effects");
    EXPECT_DOUBLE_EQ(white->image_alpha, 0.5);
    // The handle is tested before the index is read, since the effect may already be gone. Passing
    // frame 67 does not end it at once: it must still be there on that step and go on the
    // following one.
    EXPECT_TRUE(w.step_until(80, [&] { return !white || white->image_index > 67; }));
    EXPECT_TRUE(white);
    w.step();
    EXPECT_FALSE(white);
    global.game_paused = true;
    engine::handle<game::effect_none> none = w.make<game::effect_none>(0, 0, "Instances_Effects");
    // The world is paused again here, so the ten steps have to be counted regardless of the pause:
    // still there after nine, gone after the tenth.
    w.step(9);
    EXPECT_TRUE(none);
    w.step();
    EXPECT_FALSE(none);
}

// ---- end step and leaving the room ----

TEST(end_step, airborne_foe_is_pushed_out_of_walls_even_paused_and_parried_one_draws_the_close_up) {
    damage_world w;
    w.block(900, 400, 64, 64);
    test_foe* f = w.foe(game::kind_cultist_green, 890, 450);   // its right edge 1 px short of the wall
    f->grounded = false;
    // The parried state is what moves the camera focus to 3 and the zoom speed to 2 in the end
    // step. The airborne flag, set apart from it, is what lets the wall push the foe.
    f->my_state = game::enemy_parried;
    w.step();
    EXPECT_DOUBLE_EQ(f->x, 888);
    EXPECT_DOUBLE_EQ(global.camera_focus, 3);
    EXPECT_EQ(global.zoom_speed, 2);
    f->grounded = true;
    // The foe goes back to the same x, so being grounded is the only difference that matters to
    // the push. This time it stays at 890 and is not moved to 888.
    f->x = 890;
    w.step();
    EXPECT_DOUBLE_EQ(f->x, 890);
}

// The box has to be wholly outside the room, and one step is then enough to remove the foe.
TEST(leaving_the_room, foe_goes_at_once_without_drops) {
    damage_world w;
    const engine::handle<test_foe> f = w.foe(game::kind_ogre);
    f->x = -11;   // its box ends at x -1
    w.step();
    EXPECT_FALSE(engine::instance_exists(f));
    // The foe is gone by now, so its end is read from static members that outlive it. Its health
    // was brought to 0 before it was destroyed, yet no orb and no experience giver was made, so
    // leaving the room does not pay as a kill does.
    EXPECT_EQ(test_foe::destroyed, 1);
    EXPECT_EQ(test_foe::health_when_destroyed, 0) << "beaten before it goes";
    EXPECT_EQ(engine::instance_number<game::manadrop>(), 0);
    EXPECT_EQ(engine::instance_number<game::xp_giver>(), 0);
}

}  // namespace
