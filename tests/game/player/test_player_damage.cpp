// The hero's damage model against the foes' blows and bodies: the guard window, the parry and
// its guard break, the block, the air deflect, the plain blows, vomit, the training blow, a
// striker without a parry meter, and body contact.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_damage.hpp"
#include "game/player/player_projectiles.hpp"
#include "game/world/room_controller/particles.hpp"
#include "hero_fixture.hpp"

namespace {

using game::player;
using hero_test::hero_world;

constexpr double floor_top = 600;
constexpr int spr_test_foe = 9400;          // 20 x 40, origin at the feet

struct damage_world : hero_world {
    player* p;
    damage_world() {
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(spr_test_foe, "test_damage_foe", 20, 40, 10, 40);
        block(0, floor_top, 3000, 64);
        p = hero(500, floor_top);
        step(2);
    }

    // A foe standing `dx` px from the hero, with a parry meter of `parry_health`.
    game::enemy* foe(double dx = 300, int parry_health = 1) {
        auto* e = make<game::enemy>(p->x + dx, floor_top);
        e->sprite_index = spr_test_foe;
        e->my_health = 10;
        e->parry_health = parry_health;
        e->parry_health_max = 3;
        e->attack = true;
        e->my_state = game::enemy_attack;
        return e;
    }
    // One foe for the whole test, made on first use.
    game::enemy* foe_once() {
        if (!striker_) striker_ = foe();
        return striker_;
    }
    int frame_now = 0;
    game::enemy* striker_ = nullptr;
    // A blow of class T on the hero, struck by `striker` (itself when null). A handle, as the
    // blow may be gone, and its memory freed, by the end of the next frame.
    template <class T>
    engine::handle<T> blow(const engine::instance* striker = nullptr, double damage = 1) {
        return game::make_enemy_hitbox<T>(*p, p->x, p->y, striker, damage);
    }
    // Guard held until its picture `frame` shows: a blow made now meets that picture. The first
    // frame of the guard is drawn at 0 and has advanced to 0.5 when a blow can meet it.
    void guard_until(double frame) {
        hold_from_now(guard);
        ASSERT_TRUE(step_until(60, [&] { return p->my_state == game::player_guard && p->image_index == frame; }));
    }
};

bool blow_gone(const engine::handle_base& h) { return !engine::instance_exists(h); }

// ---- the guard window: pictures 0 to 2 guard, 3 does not ----

struct window_case {
    const char* name;
    double frame;
    bool guarded;
};
class GuardWindow : public ::testing::TestWithParam<window_case> {};

TEST_P(GuardWindow, GuardsOnlyInTheFirstThreePictures) {
    const window_case& c = GetParam();
    damage_world w;
    game::enemy* e = w.foe();
    w.guard_until(c.frame);
    auto h = w.blow<game::hitbox_skeleton>(e);
    w.step();
    if (c.guarded) {
        EXPECT_TRUE(w.p->parry);
        EXPECT_EQ(w.p->my_health, 3) << "a guard heals only up to 3";
        EXPECT_EQ(w.p->iframes, 30);
        EXPECT_EQ(w.p->parry_capability_steps, 30);
        EXPECT_TRUE(blow_gone(h));
        EXPECT_TRUE(e->attack) << "a meter above 0 leaves the striker attacking";
        EXPECT_FALSE(e->parried);
    } else {
        EXPECT_EQ(w.p->my_health, 2);
        EXPECT_TRUE(w.p->hit);
        EXPECT_EQ(w.p->iframes, 100);
        EXPECT_EQ(w.p->blink_frames, 89) << "90, and his draw step has begun the blink";
        EXPECT_FALSE(blow_gone(h)) << "the blow is not ended by the hit";
        EXPECT_EQ(engine::instance_number<game::effect_hit_red>(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, GuardWindow,
                         ::testing::Values(window_case{"first_frame", 0.5, true},
                                           window_case{"last_half_of_picture_2", 2.5, true},
                                           window_case{"picture_3", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerDamage, GuardSucceedsDuringIframes) {
    damage_world w;
    w.guard_until(1);
    w.p->iframes = 50;
    w.p->my_health = 2;
    auto h = w.blow<game::hitbox_cultist>();
    w.step();
    EXPECT_TRUE(w.p->parry);
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_TRUE(blow_gone(h));
}

// ---- the block: a fresh blow, or any guardable blow under the Magic Shield ----

TEST(PlayerDamage, FreshBlowIsBlockedWhateverTheHeroDoes) {
    damage_world w;
    auto h = w.blow<game::hitbox_mage>();   // life 20
    w.step();
    EXPECT_EQ(h->life, 0);
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_FALSE(w.p->hit);
    EXPECT_EQ(w.p->iframes, 0);
    const auto* spark = engine::instance_find<game::effect_parry>();
    ASSERT_NE(spark, nullptr);
    EXPECT_GE(spark->image_index, 25);
    EXPECT_DOUBLE_EQ(spark->x, w.p->x + 20) << "facing right, the spark is ahead of him";
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("block")));
    w.step(2);
    EXPECT_TRUE(blow_gone(h)) << "a blocked blow ends on its next step";
    EXPECT_EQ(w.p->my_health, 3);
}

// One blow, one block, however many frames and fresh hitboxes it touches him with: the Soul
// Reaper's and the Necromancer's red slaughter lays a new one on every frame of its window, a
// foe's staff blow lays one on each of a few frames. Blows apart are blocks apart.
struct block_case {
    const char* name;
    std::function<void(damage_world&)> strike;   // called on each of 60 frames, with the frame
    int blocks;
};
class OneBlockABlow : public ::testing::TestWithParam<block_case> {};

TEST_P(OneBlockABlow, ShowsOneSparkAndPlaysOneSound) {
    damage_world w;
    const engine::sound_id block = engine::sounds().find("block");
    std::set<std::int64_t> voices, sparks;
    for (int f = 0; f < 60; ++f) {
        w.frame_now = f;
        GetParam().strike(w);
        w.step();
        for (const engine::voice& v : engine::audio().voices())
            if (v.sound == block) voices.insert(v.id);
        engine::for_each<game::effect_parry>([&](game::effect_parry& e) { sparks.insert(e.id()); });
    }
    EXPECT_EQ(voices.size(), std::size_t(GetParam().blocks));
    EXPECT_EQ(sparks.size(), std::size_t(GetParam().blocks));
}

INSTANTIATE_TEST_SUITE_P(
    Blows, OneBlockABlow,
    ::testing::Values(
        block_case{"red_slaughter_of_the_reaper_and_the_necromancer",
                   [](damage_world& w) {
                       if (w.frame_now == 0) engine::instance_create_layer<game::effect_red_slaughter>(w.p->x, w.p->y, "Instances_Player");
                   },
                   1},
        block_case{"a_staff_blow_laid_on_five_frames",
                   [](damage_world& w) {
                       if (w.frame_now < 5) w.blow<game::hitbox_mage>(w.foe_once());
                   },
                   1},
        block_case{"two_blows_a_second_apart",
                   [](damage_world& w) {
                       if (w.frame_now == 0 || w.frame_now == 40) w.blow<game::hitbox_mage>(w.foe_once());
                   },
                   2}),
    [](const ::testing::TestParamInfo<block_case>& i) { return std::string(i.param.name); });

TEST(PlayerDamage, GuardUnderMagicShieldIsABlock) {
    damage_world w;
    game::enemy* e = w.foe(300, 0);
    w.guard_until(1);
    w.p->shield_duration = 100;
    w.p->my_health = 2;
    auto h = w.blow<game::hitbox_skeleton>(e);
    w.step();
    EXPECT_EQ(h->life, 0);
    EXPECT_FALSE(w.p->parry);
    EXPECT_EQ(w.p->my_health, 2) << "no heal";
    EXPECT_FALSE(e->parried) << "no stun";
    EXPECT_EQ(e->parry_health, 0);
}

// ---- the parry: heal, and the guard break of a striker whose meter is spent ----

TEST(PlayerDamage, ParryHealsAndBreaksASpentGuard) {
    damage_world w;
    game::enemy* e = w.foe(300, 0);
    w.guard_until(0.5);
    w.p->my_health = 2;
    auto h = w.blow<game::hitbox_skeleton>(e);
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_TRUE(w.p->parry);
    EXPECT_TRUE(blow_gone(h));
    EXPECT_EQ(e->parry_health, 3);
    EXPECT_FALSE(e->attack);
    EXPECT_TRUE(e->parried);
    EXPECT_EQ(e->my_state, game::enemy_parried);
    EXPECT_EQ(engine::instance_number<game::effect_player_parry>(), 1);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("riposte_sound")));
}

// A striker without a meter (the blow its own striker, or a spell effect) is guarded like one
// whose meter is above 0, and nothing is written to it.
struct meterless_case {
    const char* name;
    bool effect_striker;
};
class MeterlessStriker : public ::testing::TestWithParam<meterless_case> {};

TEST_P(MeterlessStriker, GuardsWithoutTouchingTheStriker) {
    damage_world w;
    w.guard_until(1);
    engine::instance* striker = nullptr;
    if (GetParam().effect_striker) striker = w.make<game::effect_static_enemy>(100, 100, "Instances_Effects");
    w.p->my_health = 2;
    auto h = w.blow<game::hitbox_spell_small>(striker);
    EXPECT_EQ(h->my_parent.get(), striker ? striker : h.get());
    w.step();
    EXPECT_EQ(w.p->iframes, 30);
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_TRUE(w.p->parry);
    EXPECT_TRUE(blow_gone(h));
    EXPECT_EQ(engine::instance_number<game::effect_player_parry>(), 0) << "no guard break";
    if (striker) EXPECT_TRUE(engine::instance_exists(engine::handle<engine::instance>(striker)));
}

INSTANTIATE_TEST_SUITE_P(Strikers, MeterlessStriker,
                         ::testing::Values(meterless_case{"the_blow_itself", false},
                                           meterless_case{"a_spell_effect", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerDamage, StrikerMeterOfAnythingButAFoeIsAbsent) {
    damage_world w;
    EXPECT_FALSE(game::striker_meter_of(nullptr).breaks());
    EXPECT_FALSE(game::striker_meter_of(w.p).present);
    EXPECT_TRUE(game::striker_meter_of(w.foe(300, 0)).breaks());
    EXPECT_FALSE(game::striker_meter_of(w.foe(300, 1)).breaks());
}

// ---- the air blow: a deflect without reward, and the blow lives on ----

TEST(PlayerDamage, AirDeflectKeepsTheBlowAndGivesNothing) {
    damage_world w;
    game::enemy* e = w.foe(300, 0);
    w.guard_until(1);
    w.p->my_health = 2;
    auto h = w.blow<game::hitbox_enemy_air_flat>(e);
    w.step();
    EXPECT_FALSE(blow_gone(h));
    EXPECT_EQ(w.p->iframes, 30);
    EXPECT_TRUE(w.p->parry);
    EXPECT_EQ(w.p->parry_capability_steps, 30);
    EXPECT_EQ(w.p->my_health, 2) << "no heal";
    EXPECT_FALSE(e->parried) << "the striker is not touched";
    // It overlaps him until it runs out, and never hurts him through the deflect's iframes.
    w.step(3);
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_FALSE(w.p->hit);
}

TEST(PlayerDamage, TwoBlowsInOneFrameCostOneHealth) {
    damage_world w;
    w.blow<game::hitbox_skeleton>();
    w.blow<game::hitbox_cultist>();
    w.step();
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(game::global.hit_pause, 10);
    EXPECT_EQ(game::global.cam_angle_life, 7);
}

// ---- the training blow: the whole hit reaction for no health ----

TEST(PlayerDamage, TrainingBlowHurtsForNothing) {
    damage_world w;
    w.blow<game::hitbox_father>(nullptr, 0);
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_TRUE(w.p->hit);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(w.p->blink_frames, 89);
}

TEST(PlayerDamage, GuardedTrainingBlowOpensNoParryDodge) {
    damage_world w;
    w.guard_until(1);
    auto h = w.blow<game::hitbox_father>(nullptr, 0);
    w.step();
    EXPECT_TRUE(w.p->parry);
    EXPECT_EQ(w.p->iframes, 30);
    EXPECT_EQ(w.p->parry_capability_steps, 0);
    EXPECT_TRUE(blow_gone(h));
}

// ---- plain blows: no guard, no shield; a blow of life 10 or more does nothing ----

struct plain_case {
    const char* name;
    std::function<engine::instance*(damage_world&)> make;
};
class PlainBlow : public ::testing::TestWithParam<plain_case> {};

TEST_P(PlainBlow, HurtsThroughGuardAndShield) {
    damage_world w;
    w.guard_until(1);
    w.p->shield_duration = 100;
    const engine::handle<engine::instance> h = GetParam().make(w);
    w.step();
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_TRUE(w.p->hit);
    EXPECT_FALSE(w.p->parry);
    EXPECT_FALSE(blow_gone(h));
}

TEST_P(PlainBlow, DoesNothingWhileFresh) {
    damage_world w;
    const engine::handle<engine::instance> h = GetParam().make(w);
    static_cast<game::enemy_hitbox*>(h.get())->life = 20;
    w.step();
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_FALSE(w.p->hit);
    EXPECT_FALSE(blow_gone(h));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, PlainBlow,
    ::testing::Values(plain_case{"explosion", [](damage_world& w) { return w.blow<game::hitbox_explosion>().get(); }},
                      plain_case{"unblockable", [](damage_world& w) { return w.blow<game::hitbox_unblockable>().get(); }},
                      plain_case{"v_unblockable",
                                 [](damage_world& w) { return w.blow<game::hitbox_v_unblockable>().get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- vomit: the standard hit, then paralysis on the hero and the camera ----

TEST(PlayerDamage, VomitParalysesThroughTheGuardAndEnds) {
    damage_world w;
    auto* cam = engine::instance_find<game::camera_record>();
    ASSERT_NE(cam, nullptr);
    w.guard_until(1);
    auto h = w.blow<game::hitbox_vomit>();
    w.step();
    EXPECT_EQ(w.p->my_health, 2);
    EXPECT_EQ(w.p->status_steps_paralyzed, 120);
    EXPECT_EQ(cam->status_steps_paralyzed, 120);
    EXPECT_TRUE(blow_gone(h));
}

TEST(PlayerDamage, VomitActsFromLifeBelow10) {
    // Its own step lowers `life` by one before it meets him.
    for (int start : {10, 11}) {
        damage_world w;
        auto h = w.blow<game::hitbox_vomit>();
        h->life = start;
        w.step();
        const bool acts = start == 10;
        EXPECT_EQ(w.p->status_steps_paralyzed, acts ? 120 : 0) << "life " << start - 1;
        EXPECT_EQ(w.p->my_health, acts ? 2 : 3);
        EXPECT_EQ(blow_gone(h), acts);
    }
}

// ---- body contact: never costs health; stops him walking through an aggressive foe ----

TEST(PlayerDamage, StandingAgainstAFoeIsNotPushedAside) {
    damage_world w;
    game::enemy* e = w.foe(8);
    const double x0 = w.p->x;
    w.step(30);
    EXPECT_DOUBLE_EQ(w.p->x, x0);
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_EQ(e->my_health, 10);
}

TEST(PlayerDamage, WalkingIntoAnAggressiveFoeGetsNowhere) {
    damage_world w;
    game::enemy* e = w.foe(16);
    const double x0 = w.p->x;
    w.hold_from_now(hero_world::right);
    w.step(40);
    EXPECT_LE(w.p->x, x0 + 5) << "each step into the foe is undone";
    EXPECT_EQ(w.p->my_health, 3);
    (void)e;
}

TEST(PlayerDamage, PassesThroughAPassiveOrInvulnerableFoeAndWhileInvulnerable) {
    const char* cases[] = {"foe not aggressive", "foe invulnerable", "hero invulnerable"};
    for (int which = 0; which < 3; ++which) {
        damage_world w;
        game::enemy* e = w.foe(16);
        if (which == 0) e->aggressive = false;
        if (which == 1) e->iframes = 1000;
        if (which == 2) w.p->iframes = 1000;
        const double x0 = w.p->x;
        w.hold_from_now(hero_world::right);
        w.step(40);
        EXPECT_GT(w.p->x, x0 + 40) << cases[which];
    }
}

// ---- the projectile table: one case per row, met by an instance of its own class ----

using game::hero_projectile_row;
using game::projectile_id;

// A touch by the row `id`, with its further condition met (`holds`) or not. A class of the game
// is made by the row's name and placed on the hero, and the frame's collision phase picks the
// hero's rule for it. Returns the projectile as a handle, as the shot may have ended, and been
// freed, in the frame it met him.
engine::handle<engine::instance> touch(damage_world& w, projectile_id id, bool holds) {
    const hero_projectile_row& r = game::hero_projectile_row_of(id);
    const engine::class_info* c = engine::class_registry::get().find(r.cls);
    if (!c) {
        ADD_FAILURE() << "no class \"" << r.cls << "\" for the row";
        return {};
    }
    engine::instance* shot = engine::instance_create_layer(w.p->x, w.p->y, "Instances_Effects", *c);
    // Its box centred on his (the rock puts itself above him when made).
    const engine::rect his = w.p->bbox(), its = shot->bbox();
    shot->x += (his.left + his.right - its.left - its.right) / 2;
    shot->y += (his.top + his.bottom - its.top - its.bottom) / 2;
    if (auto* b = shot->as<game::effect_puppetball>()) b->active = holds;
    // Its step makes it active from its first loop on, and the burst by its frame.
    if (auto* t = shot->as<game::effect_tornado_confuse>()) t->rotations = holds ? 1 : 0;
    if (auto* b = shot->as<game::effect_goblinboom>()) b->image_index = holds ? 2 : 0;
    if (auto* l = shot->as<game::effect_levitation>()) l->my_parent = w.p;
    // Pigman's horizontal bolt kills only before its frame 5.
    if (auto* h = shot->as<game::effect_lightning_pigman_h>(); h && !holds) h->image_index = 5;
    if (auto* h = shot->as<game::hitbox_vomit>()) {
        // Its own step lowers `life` by one before it meets him.
        h->life = holds ? 10 : 11;
        h->my_damage = 1;
    }
    const engine::handle<engine::instance> kept = shot;
    w.step();
    return kept;
}

class ProjectileRow : public ::testing::TestWithParam<projectile_id> {
protected:
    const hero_projectile_row& row() const { return game::hero_projectile_row_of(GetParam()); }
    static int& charge_of(player& p, game::guard_reward r) {
        static int none = 0;
        switch (r) {
            case game::guard_reward::electric_charge: return p.electric_charge_steps;
            case game::guard_reward::fire_charge: return p.fire_charge_steps;
            case game::guard_reward::mist_charge: return p.mist_charge_steps;
            case game::guard_reward::magic_charge: return p.magic_charge_steps;
            default: return none = 0;
        }
    }
};

TEST_P(ProjectileRow, GuardInTheWindow) {
    damage_world w;
    w.guard_until(1);
    w.p->iframes = 50;   // a guard during invulnerability still earns the reward
    w.p->my_mana = game::global.player_mana = 95;
    game::make_room_particles();
    const int system = game::particles.part_sys_fade;
    const int particles_before = engine::part_particles_count(system);
    const engine::handle<engine::instance> shot = touch(w, GetParam(), true);
    const int burst = engine::part_particles_count(system) - particles_before;
    if (!row().guard) {
        // He is invulnerable, so the unguardable kinds do nothing here.
        EXPECT_FALSE(w.p->parry);
        EXPECT_TRUE(engine::instance_exists(shot));
        return;
    }
    EXPECT_TRUE(w.p->parry);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(w.p->my_health, 3);
    EXPECT_EQ(w.p->parry_capability_steps, 0) << "no parry dodge after a projectile";
    EXPECT_EQ(engine::instance_exists(shot), row().after_guard == game::afterwards::stays);
    EXPECT_EQ(engine::instance_number<game::effect_tornado_air_bolt>(), 0);
    using enum game::guard_reward;
    const int expected_charge = row().reward == electric_charge || row().reward == fire_charge ? 150
                                : row().reward == mist_charge                              ? 120
                                : row().reward == magic_charge                             ? 300
                                                                                           : 0;
    EXPECT_EQ(charge_of(*w.p, row().reward), expected_charge);
    EXPECT_EQ(burst, row().reward == magic_charge ? 20 : row().reward == sand || row().reward == water ? 100 : 0);
    // 10 more mana, capped by the end step.
    w.step();
    const int mana = row().reward == magic_charge ? 100 : 95;
    EXPECT_EQ(w.p->my_mana, mana);
    EXPECT_EQ(game::global.player_mana, mana);
}

TEST_P(ProjectileRow, UnguardedHit) {
    damage_world w;
    auto* cam = engine::instance_find<game::camera_record>();
    ASSERT_NE(cam, nullptr);
    if (!row().guard) w.guard_until(1);   // guarding does not help against these
    const engine::handle<engine::instance> shot = touch(w, GetParam(), true);
    using enum game::projectile_health;
    const double expected = row().health == all ? 0 : row().health == no_health ? 3 : 2;
    EXPECT_EQ(w.p->my_health, expected);
    EXPECT_TRUE(w.p->hit);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(engine::instance_number<game::effect_hit_red>(), 1);
    EXPECT_EQ(engine::instance_exists(shot), row().after_hit == game::afterwards::stays);
    using enum game::hit_follow_up;
    EXPECT_EQ(w.p->status_steps_confusion, row().follow_up == confusion ? 200 : 0);
    EXPECT_EQ(cam->status_steps_confusion, row().follow_up == confusion ? 200 : 0);
    EXPECT_EQ(w.p->status_steps_blindness, row().follow_up == blindness ? 120 : 0);
    EXPECT_EQ(cam->status_steps_blindness, row().follow_up == blindness ? 120 : 0);
    EXPECT_EQ(cam->blindness_steps, row().follow_up == blindness ? 120 : 0);
    EXPECT_EQ(w.p->status_steps_paralyzed, row().follow_up == paralysis ? 120 : 0);
    EXPECT_EQ(cam->status_steps_paralyzed, row().follow_up == paralysis ? 120 : 0);
    EXPECT_EQ(engine::instance_number<game::effect_tornado_air_bolt>(), row().follow_up == seized ? 1 : 0);

    // A further touch while he is hurt does nothing more.
    if (shot) {
        w.step();
        EXPECT_EQ(w.p->my_health, expected);
    }
}

std::vector<projectile_id> every_projectile() {
    std::vector<projectile_id> ids;
    for (int i = 0; i < static_cast<int>(projectile_id::count); ++i) ids.push_back(static_cast<projectile_id>(i));
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Table, ProjectileRow, ::testing::ValuesIn(every_projectile()),
                         [](const auto& info) { return std::string(game::hero_projectile_row_of(info.param).cls); });

// The rows with a further condition (the frame of the Pigman's horizontal lightning, an
// inactive spell, fresh vomit) do nothing while it is unmet.
TEST(ProjectileTable, UnmetConditionDoesNothing) {
    for (projectile_id id : every_projectile()) {
        const hero_projectile_row& r = game::hero_projectile_row_of(id);
        if (r.condition == game::hit_condition::always) continue;
        SCOPED_TRACE(r.cls);
        damage_world w;
        const engine::handle<engine::instance> shot = touch(w, id, false);
        EXPECT_EQ(w.p->my_health, 3);
        EXPECT_FALSE(w.p->hit);
        EXPECT_TRUE(engine::instance_exists(shot));
    }
}

// Two projectiles in one frame: guarded, both give their rewards; unguarded, only the first hurts
// and the second flies on through him.
TEST(ProjectileTable, TwoInOneFrame) {
    for (bool guarded : {true, false}) {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        damage_world w;
        if (guarded) w.guard_until(1);
        const engine::handle<game::effect_fire_bolt_h> fire =
            w.make<game::effect_fire_bolt_h>(w.p->x, w.p->y + 10, "Instances_Effects");
        const engine::handle<game::effect_lightning_bolt> lightning =
            w.make<game::effect_lightning_bolt>(w.p->x, w.p->y + 10, "Instances_Effects");
        w.step();
        EXPECT_EQ(w.p->fire_charge_steps, guarded ? 150 : 0);
        EXPECT_EQ(w.p->electric_charge_steps, guarded ? 150 : 0);
        EXPECT_EQ(w.p->my_health, guarded ? 3 : 2);
        EXPECT_FALSE(engine::instance_exists(fire));
        EXPECT_EQ(engine::instance_exists(lightning), !guarded);
    }
}

// The flame tornado kills on touch while it is active, not through iframes, and stays.
TEST(PlayerDamage, FlameTornadoKillsWhileActive) {
    struct tornado_case {
        double frame;
        int iframes;
        bool kills;
    };
    for (tornado_case c : {tornado_case{5, 0, true}, tornado_case{2, 0, false}, tornado_case{5, 20, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", iframes " << c.iframes);
        damage_world w;
        w.p->iframes = c.iframes;
        const engine::handle<game::effect_tornado_flame> t =
            w.make<game::effect_tornado_flame>(w.p->x, w.p->y, "Instances_Effects");
        t->image_index = c.frame;
        w.step();
        EXPECT_EQ(w.p->my_health, c.kills ? 0 : 3);
        EXPECT_EQ(w.p->hit, c.kills);
        EXPECT_EQ(engine::instance_number<game::effect_hit_red>(), 0);
        EXPECT_TRUE(engine::instance_exists(t));
    }
}

TEST(PlayerStatus, ASecondBlowRestartsAtFullLength) {
    damage_world w;
    auto* cam = engine::instance_find<game::camera_record>();
    ASSERT_NE(cam, nullptr);
    game::player_set_status(*w.p, game::status_effect::confusion);
    w.step(50);
    EXPECT_EQ(w.p->status_steps_confusion, 150);
    game::player_set_status(*w.p, game::status_effect::confusion);
    EXPECT_EQ(w.p->status_steps_confusion, 200) << "restarted, not added";
    EXPECT_EQ(cam->status_steps_confusion, 200);
}

}  // namespace
