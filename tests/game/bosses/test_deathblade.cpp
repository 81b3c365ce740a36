// Deathblade, the Captain of the Knights and the hero's double: presence, the flat blow of the
// last phase, Deathblade's clamp and his return from a broken-off vanish, the captain's storm
// with its thunder grace and its teardown, and the double's answers, guard, dash rule and save.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/bosses/captain.hpp"
#include "game/bosses/deathblade.hpp"
#include "game/bosses/mirror.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/room_controller/particles.hpp"
#include "boss_fixture.hpp"

namespace {

using boss_test::boss_world;
using game::global;

// The talks of these tests are held already: each boss fights at once.
struct duel_world : boss_world {
    // Sets the night and the three story phases before any boss is made, since creation reads
    // them. A test that needs other conditions overwrites them between this constructor and its
    // call to `boss` or `ready`.
    duel_world() {
        global.world_night = true;
        for (int row : {game::npc_id_deathblade, game::npc_id_captain, game::npc_id_mirror})
            global.npc_grid[row].phase = game::boss_talk_fighting;
    }
    template <class B>
    engine::handle<B> ready(double x = 800) {
        B* b = boss<B>(x);
        // A boss that left during its creation gives an empty handle, so nothing is written
        // through a null pointer. Handles are used here because many of these tests step the world
        // or destroy the boss, and a handle tells when its instance is gone.
        if (!b) return {};
        b->aware = true;
        b->poise = 10;
        return engine::handle<B>(b);
    }
};

// ---- Deathblade ----

struct presence_case {
    const char* name;
    bool night, row, present;
};
struct deathblade_presence : ::testing::TestWithParam<presence_case> {};

TEST_P(deathblade_presence, needs_the_night_and_his_row) {
    const presence_case& c = GetParam();
    duel_world w;
    // Replaces the night set by the constructor. Creation needs both the night and the row in the
    // grid, and two of the cases take away one of them each.
    global.world_night = c.night;
    global.uniques_grid[game::unique_deathblade].present = c.row;
    EXPECT_EQ(w.boss<game::deathblade>() != nullptr, c.present);
    w.step();
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0) << "no walls before a fight";
}

INSTANTIATE_TEST_SUITE_P(cases, deathblade_presence,
                         ::testing::Values(presence_case{"night_and_row", true, true, true},
                                           presence_case{"day", false, true, false},
                                           presence_case{"beaten", true, false, false}),
                         [](const ::testing::TestParamInfo<presence_case>& i) { return std::string(i.param.name); });

// Both bosses lose a flat 1 a blow in their second phase, whatever the cycle; a parry adds
// 10 + level on top. The world is paused, so only the blow acts.
struct blow_case {
    const char* name;
    bool captain;
    double health;
    int cycle;
    bool parried;
    double lost;
};
// GoogleTest finds this function through the type of its argument and names the case in failure
// messages instead of printing the bytes of the struct.
void PrintTo(const blow_case& c, std::ostream* os) { *os << c.name; }
struct deathblade_blows : ::testing::TestWithParam<blow_case> {};

TEST_P(deathblade_blows, second_phase_costs_one_and_parry_adds_its_bonus) {
    const blow_case& c = GetParam();
    duel_world w;
    global.game_paused = true;
    global.ng_cycle = c.cycle;
    global.player_level = 3;
    // Both branches must have one type, so the captain's pointer is cast to the shared base and
    // Deathblade's converts to it. The rest of the test then works on either boss.
    engine::handle<game::boss_frame> b = c.captain ? static_cast<game::boss_frame*>(w.ready<game::captain>().get())
                                                   : w.ready<game::deathblade>().get();
    ASSERT_TRUE(b);
    // The health alone decides which phase's rule the blow meets, so it is set after creation and
    // before the blow is struck.
    b->my_health = c.health;
    b->parried = c.parried;
    w.blow(*b.get(), 20);
    w.step();
    EXPECT_DOUBLE_EQ(c.health - b->my_health, c.lost);
}

// In phase 1 a blow of 20 is divided: by 2 in cycle 1, by 4 in cycle 4. From 55 down for
// Deathblade and from 60 down for the captain it costs a flat 1. A parry at level 3 brings that to
// 1 + 10 + 3 = 14.
INSTANTIATE_TEST_SUITE_P(
    cases, deathblade_blows,
    ::testing::Values(blow_case{"deathblade_phase_1_halves", false, 100, 1, false, 10},
                      blow_case{"deathblade_phase_1_cycle_4", false, 100, 4, false, 5},
                      blow_case{"deathblade_at_55_one", false, 55, 1, false, 1},
                      blow_case{"deathblade_phase_2_cycle_3_one", false, 40, 3, false, 1},
                      blow_case{"deathblade_phase_2_parried", false, 40, 1, true, 1 + 10 + 3},
                      blow_case{"captain_phase_1_halves", true, 100, 1, false, 10},
                      blow_case{"captain_at_60_one", true, 60, 2, false, 1},
                      blow_case{"captain_phase_2_parried", true, 40, 1, true, 1 + 10 + 3}),
    [](const ::testing::TestParamInfo<blow_case>& i) { return std::string(i.param.name); });

TEST(deathblade_arena, his_x_stays_between_416_and_1060) {
    duel_world w;
    // Starts beyond the right edge, so one step has to pull him back to 1060. Below he is put
    // beyond the left edge and comes back to 416; both limits work in a single step.
    engine::handle<game::deathblade> db = w.ready<game::deathblade>(1200);
    w.step();
    EXPECT_DOUBLE_EQ(db->x, 1060);
    db->x = 300;
    w.step();
    EXPECT_DOUBLE_EQ(db->x, 416);
}

// The phase-2 scene breaks off a vanish: once his attack has stopped he shows himself again.
TEST(deathblade_arena, a_vanish_cut_by_the_phase_change_ends_visible) {
    duel_world w;
    engine::handle<game::deathblade> db = w.ready<game::deathblade>();
    // Puts him in the middle of a vanish by hand: fully transparent, with 50 steps of invisibility
    // and as many invulnerable frames left.
    db->pattern = 2;
    db->my_animation = 578;
    db->image_index = 1;
    db->image_alpha = 0;
    db->invisibility_steps = 50;
    db->iframes = 50;
    db->attack = true;
    db->my_state = game::enemy_attack;
    // Exactly the threshold, so the next step starts the scene and stops the attack. The vanish
    // can then no longer finish by itself, and unless he were restored he would stay invisible for
    // the rest of the fight.
    db->my_health = 55;
    w.step();
    ASSERT_TRUE(db->phase_change);
    EXPECT_FALSE(db->attack);
    // The step of the phase change itself does not yet bring him back, so the test allows two more
    // before it expects full opacity and an empty invisibility count.
    w.step(2);
    EXPECT_NE(db->my_state, game::enemy_attack);
    EXPECT_DOUBLE_EQ(db->image_alpha, 1);
    EXPECT_EQ(db->invisibility_steps, 0);
}

// ---- the captain ----

struct storm_world : duel_world {
    // The storm builds its rain on the room's particle systems, so they must exist before the
    // captain acts. The destructor of this struct runs before those of its bases, which frees them
    // while the world still stands.
    storm_world() { game::make_room_particles(); }
    ~storm_world() { game::free_room_particles(); }

    // The captain at 60 health with his cast at `frame`, as the draw step left it.
    engine::handle<game::captain> at_cast(double frame) {
        engine::handle<game::captain> c = ready<game::captain>();
        // The storm needs this health, and its scene follows the frame of the cast. Setting
        // health, animation and frame together lets a test enter the scene at whatever moment it
        // wants.
        c->my_health = game::captain::storm_health;
        c->my_animation = game::captain::storm_animation;
        c->image_index = frame;
        return c;
    }
    // A storm bolt ending now: whether it struck the hero.
    bool bolt_strikes() {
        auto* cast = make<game::effect_lightning_captain_cast>(p->x, p->y - 80, "Instances_Effects");
        // Compares the number of strikes before and after the call instead of asking whether one
        // exists, because a strike from an earlier call may still be in the world.
        const int before = engine::instance_number<game::effect_lightning_captain_actual>();
        cast->strike_unless_saved();
        return engine::instance_number<game::effect_lightning_captain_actual>() > before;
    }
};

TEST(captain_storm, the_scene_holds_the_hero_and_rains_from_frame_6) {
    storm_world w;
    engine::handle<game::captain> c = w.at_cast(5);
    // The first step opens the scene at frame 5: the hero loses control and movement and gets 100
    // invulnerable frames, while the weather is still clear.
    w.step();
    EXPECT_EQ(c->pattern, game::captain::storm_pattern);
    EXPECT_FALSE(global.control);
    EXPECT_FALSE(w.p->can_move);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_EQ(global.weather, game::weather_none) << "not before frame 6";
    EXPECT_FALSE(c->called_rain);
    // Animation and frame are written again before each step, so the moment tested does not depend
    // on how the world moved them in between.
    c->my_animation = game::captain::storm_animation;
    c->image_index = game::captain::rain_frame;
    w.step();
    EXPECT_EQ(global.weather, game::weather_rain);
    EXPECT_GE(game::particles.emitter_weather, 0);
    EXPECT_FALSE(c->called_rain) << "the scene lasts until the cast passes 12";
    c->my_animation = game::captain::storm_animation;
    c->image_index = 12;
    w.step();
    EXPECT_FALSE(c->called_rain) << "12 is not past 12";
    c->my_animation = game::captain::storm_animation;
    // The scene ends on the first frame past 12, and only then are control and movement given
    // back. Rain started at frame 6 already, but its sound is expected here.
    c->image_index = 12.5;
    w.step();
    EXPECT_TRUE(c->called_rain);
    EXPECT_TRUE(c->talked);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("amb_rain")));
    EXPECT_EQ(c->npc_phase, game::boss_talk_defeated) << "the storm talk is next";
}

// Counted from the frame the scene ends, 59 frames leave the grace at 1; 61 run it out.
struct grace_case {
    const char* name;
    int frames;
    bool strikes;
};
struct captain_grace : ::testing::TestWithParam<grace_case> {};

TEST_P(captain_grace, bolts_strike_once_60_unpaused_frames_have_run) {
    const grace_case& c = GetParam();
    storm_world w;
    engine::handle<game::captain> cap = w.at_cast(12.5);
    cap->iframes = 10000;   // nothing the hero does moves the count
    // Entering at 12.5 lets one step both open and end the scene, so the grace starts in this very
    // step.
    w.step();
    ASSERT_TRUE(cap->phase_change);
    EXPECT_FALSE(w.bolt_strikes()) << "the scene's own cast never strikes";
    // Five paused steps in the middle must not use up any grace. If they did, the case of 59
    // frames would already be struck.
    global.game_paused = true;
    w.step(5);
    global.game_paused = false;
    // One less than the case says, because the step that ended the scene counts as the first
    // frame: 59 means 58 more steps, 61 means 60 more.
    w.step(c.frames - 1);
    EXPECT_EQ(w.bolt_strikes(), c.strikes) << "grace left " << cap->save_from_thunder;
}

INSTANTIATE_TEST_SUITE_P(cases, captain_grace,
                         ::testing::Values(grace_case{"frame_59_spared", 59, false},
                                           grace_case{"frame_61_struck", 61, true}),
                         [](const ::testing::TestParamInfo<grace_case>& i) { return std::string(i.param.name); });

TEST(captain_storm, his_removal_ends_the_rain_the_thunder_and_its_sound) {
    storm_world w;
    engine::handle<game::captain> c = w.at_cast(6);
    w.step();
    c->my_animation = game::captain::storm_animation;
    // Past the end of the scene, so that rain, thunder and sound are all running. A removal before
    // this point would leave part of the clean-up untested.
    c->image_index = 13;
    w.step();
    ASSERT_TRUE(c->talked);
    // Copied now because it is needed after the captain is destroyed, to check that his removal
    // freed this particle type as well.
    const int charge = c->part_charge;
    ASSERT_TRUE(engine::part_type_exists(charge));
    engine::instance_destroy(*c.get());
    w.step();
    EXPECT_EQ(global.weather, game::weather_none);
    EXPECT_EQ(game::particles.part_sys_weather, -1);
    EXPECT_EQ(game::particles.emitter_weather, -1);
    EXPECT_FALSE(engine::audio_is_playing(engine::sounds().find("amb_rain")));
    EXPECT_FALSE(engine::part_type_exists(charge));
    EXPECT_EQ(engine::instance_number<game::forcewall>(), 0);
    game::free_room_particles();   // the room's own clean-up after it does nothing more
}

TEST(captain_storm, a_captain_leaving_before_the_storm_leaves_the_weather_alone) {
    storm_world w;
    // Weather that is not the captain's own. His removal may clear just what his storm brought,
    // and here he leaves without having cast it, so the snow and the room's particle system have
    // to stay.
    global.weather = game::weather_snow;
    engine::handle<game::captain> c = w.ready<game::captain>();
    const int weather_system = game::particles.part_sys_weather;
    engine::instance_destroy(*c.get());
    w.step();
    EXPECT_EQ(global.weather, game::weather_snow);
    EXPECT_EQ(game::particles.part_sys_weather, weather_system);
}

TEST(captain_storm, a_saved_storm_talk_returns_him_hostile_at_full_health) {
    storm_world w;
    // The phase a save holds once the storm talk is over. Creation turns it back into the fighting
    // phase, so he starts the whole fight again at 100 health, with the storm still to come.
    global.npc_grid[game::npc_id_captain].phase = game::boss_talk_departed;
    game::captain* c = w.boss<game::captain>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->npc_phase, game::boss_talk_fighting);
    EXPECT_TRUE(c->aggressive);
    EXPECT_DOUBLE_EQ(c->my_health, 100);
    EXPECT_FALSE(c->called_rain);
}

// ---- the double ----

struct answer_case {
    const char* name;
    int hero_animation;
    bool near;
    double health;
    bool charged;
    std::set<int> patterns;   // what may follow; the start is 5
};
void PrintTo(const answer_case& c, std::ostream* os) { *os << c.name; }
struct mirror_answers : ::testing::TestWithParam<answer_case> {};

TEST_P(mirror_answers, the_heros_move_picks_the_pattern) {
    const answer_case& c = GetParam();
    duel_world w;
    // "Near" is 60 from the hero and "far" is 300. Some answers need the hero close, others come
    // at either distance.
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + (c.near ? 60 : 300));
    m->my_health = c.health;
    // The starting pattern is none of the direct answers, so a 5 afterwards means that no answer
    // was given. Standing still is the exception, as 5 is also among its possible choices.
    m->pattern = 5;
    m->steps_until_attack = 100;   // no attack starts and changes it
    w.p->my_animation = static_cast<game::hero_animation>(c.hero_animation);
    w.p->magic_charge_steps = c.charged ? 50 : 0;
    w.step();
    // The answer may be drawn at random, so the result has to lie within a set and need not be one
    // fixed pattern.
    EXPECT_TRUE(c.patterns.count(m->pattern)) << "pattern " << m->pattern;
}

// Pattern 1 is the guard, 2 the roll, 3 the four swings and 4 the single swing. A swing nearby may
// be guarded at 3 health, but at 2, or when charged, it is rolled from; an upward swing may still
// be guarded at 2.
INSTANTIATE_TEST_SUITE_P(
    cases, mirror_answers,
    ::testing::Values(answer_case{"swing_near_guard_or_roll", game::anim_swing_a, true, 3, false, {1, 2}},
                      answer_case{"swing_near_at_2_rolls", game::anim_swing_b, true, 2, false, {2}},
                      answer_case{"charged_swing_rolls", game::anim_swing_a, true, 3, true, {2}},
                      answer_case{"swing_far_keeps", game::anim_swing_a, false, 3, false, {5}},
                      answer_case{"upward_near_guard_or_roll", game::anim_swing_up, true, 2, false, {1, 2}},
                      answer_case{"dash_near_rolls", game::anim_sword_dash, true, 3, false, {2}},
                      answer_case{"dash_far_at_full_keeps", game::anim_sword_dash, false, 3, false, {5}},
                      answer_case{"dash_far_when_wounded_rolls", game::anim_sword_dash, false, 1, false, {2}},
                      answer_case{"plunge_near_rolls", game::anim_plunge, true, 3, false, {2}},
                      answer_case{"air_jump_one_swing", game::anim_air_jump, false, 3, false, {4}},
                      answer_case{"fall_four_swings", game::anim_fall, false, 3, false, {3}},
                      answer_case{"stunned_near_four_swings", game::anim_stunned, true, 3, false, {3}},
                      answer_case{"stunned_far_keeps", game::anim_stunned, false, 3, false, {5}},
                      answer_case{"cast_rolls", game::anim_cast, false, 3, false, {2}},
                      answer_case{"standing_any_of_2_to_5", game::anim_idle, false, 3, false, {2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<answer_case>& i) { return std::string(i.param.name); });

TEST(mirror_answers_rules, a_wounded_double_rolls_from_a_dash_even_unaware) {
    duel_world w;
    // Out of reach at 600 and unaware as well, so no ordinary answer could explain the roll. The
    // wounded double also spends its `slide_ability`, which falls from 20 to 0.
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 600);
    m->aware = false;
    m->my_health = 2;
    m->slide_ability = 20;
    w.p->my_animation = game::anim_sword_dash;
    w.step();
    EXPECT_EQ(m->pattern, 2);
    EXPECT_TRUE(m->attack);
    EXPECT_EQ(m->slide_ability, 0);
}

TEST(mirror_timers, the_frame_its_flight_switches_does_nothing_else) {
    duel_world w;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 300);
    // The timer runs out in this step: the flight switches, the timer is set to 100 and the step
    // ends there. The falling hero would call for pattern 3, which therefore comes one step later.
    m->random_coward = 1;
    m->pattern = 5;
    w.p->my_animation = game::anim_fall;
    w.step();
    EXPECT_TRUE(m->coward);
    EXPECT_EQ(m->random_coward, 100);
    EXPECT_EQ(m->pattern, 5) << "no answer on the switch frame";
    w.step();
    EXPECT_EQ(m->pattern, 3);
}

TEST(mirror_timers, a_hop_gives_20_iframes_only_with_100_px_clear_either_side) {
    for (bool walled : {false, true}) {
        duel_world w;
        engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 400);
        // The block's near side is 60 from the double, within the 100 that must be clear, and it
        // stands on one side only. That is enough to withhold the invulnerable frames.
        if (walled) w.block(m->x + 60, m->y - 40, 32, 80);
        m->random_jump = 1;
        w.step();
        EXPECT_EQ(m->iframes, walled ? 0 : 20) << (walled ? "walled" : "open");
        // The wait for the next hop is drawn at random, so a range is checked. It is shorter
        // beside a wall, 99 to 200 against 299 to 600.
        EXPECT_GE(m->random_jump, walled ? 99 : 299);
        EXPECT_LE(m->random_jump, walled ? 200 : 600);
    }
}

TEST(mirror_timers, a_fallen_hero_is_met_with_the_crouch_even_unaware) {
    duel_world w;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 400);
    m->aware = false;
    m->random_crouch = 1;
    // With the hero at zero health and the crouch timer about to run out, this one step starts the
    // crouch, pattern 7, and draws a new wait.
    w.p->my_health = 0;
    w.step();
    EXPECT_EQ(m->pattern, 7);
    EXPECT_TRUE(m->attack);
    EXPECT_GE(m->random_crouch, 299);
    EXPECT_LE(m->random_crouch, 500);
}

struct guard_case {
    const char* name;
    double guard_frame;
    bool plunge;
    double health;
    double health_after;
    bool parried;
};
void PrintTo(const guard_case& c, std::ostream* os) { *os << c.name; }
struct mirror_guard : ::testing::TestWithParam<guard_case> {};

// The world is paused: the blow alone acts.
TEST_P(mirror_guard, the_first_frames_of_the_guard_turn_the_blow_and_heal) {
    const guard_case& c = GetParam();
    duel_world w;
    global.game_paused = true;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 60);
    // Puts the double at a chosen frame of its guard. The result depends on that frame and on
    // whether the hero is plunging; the pattern set below only has to differ from the riposte,
    // which marks a turned blow.
    m->my_animation = game::mirror::guard_animation;
    m->image_index = c.guard_frame;
    m->my_health = c.health;
    m->pattern = 1;
    if (c.plunge) w.p->my_state = game::player_plunge;
    engine::handle<game::hitbox_sword_1> h(w.blow(*m.get(), 20));
    w.step();
    EXPECT_DOUBLE_EQ(m->my_health, c.health_after);
    EXPECT_EQ(m->pattern == game::mirror::riposte_pattern, c.parried);
    // A turned blow and a plunge both leave 100 invulnerable frames, while an ordinary blow that
    // lands leaves none. The hit stop in the next check goes the other way: it comes with every
    // blow that lands and is missing when one is turned.
    EXPECT_EQ(m->iframes, c.parried || c.plunge ? 100 : 0);
    EXPECT_EQ(global.hit_pause > 0, !c.parried);
    if (c.parried) EXPECT_FALSE(h) << "the turned blow is spent";
    EXPECT_FALSE(w.p->parried) << "only the riposte stuns the hero";
}

// Frames 0 to 2 turn the blow and give back one health, at most up to 3. At frame 3 it lands and
// costs one, as does a plunge at frame 1 despite the open guard.
INSTANTIATE_TEST_SUITE_P(
    cases, mirror_guard,
    ::testing::Values(guard_case{"frame_0_heals", 0, false, 2, 3, true},
                      guard_case{"frame_2_heals", 2, false, 1, 2, true},
                      guard_case{"at_full_no_more_than_3", 1, false, 3, 3, true},
                      guard_case{"frame_3_lands", 3, false, 3, 2, false},
                      guard_case{"plunge_never_turned", 1, true, 3, 2, false}),
    [](const ::testing::TestParamInfo<guard_case>& i) { return std::string(i.param.name); });

TEST(mirror_blows, three_counted_blows_end_it_whatever_the_level_and_cycle) {
    duel_world w;
    global.game_paused = true;
    global.player_level = 40;
    global.ng_cycle = 3;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 60);
    for (int k = 0; k < 3; ++k) {
        // Stagger and invulnerable frames left by the blow before would make the double refuse the
        // next one. With both cleared, three blows of 500 cost one each and bring it from 3 to 0.
        m->hit = false;
        m->iframes = 0;
        w.blow(*m.get(), 500);
        w.step();
    }
    EXPECT_DOUBLE_EQ(m->my_health, 0);
}

TEST(mirror_blows, a_dash_costs_one_and_staggers_while_dashing_without_a_hit_stop) {
    duel_world w;
    global.game_paused = true;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 60);
    m->aware = false;
    w.p->my_state = game::player_sword_dash;
    // Made directly, because `blow` brings the sword's ordinary hitbox and the dash has a type of
    // its own. It staggers the double with 9 poise left, and wakes it without waiting for the
    // countdown.
    auto* h = w.make<game::hitbox_swordash>(m->x - 5, m->y - 20, "Instances_Player");
    h->life = 2;
    w.step();
    EXPECT_DOUBLE_EQ(m->my_health, 2);
    EXPECT_TRUE(m->hit);
    EXPECT_EQ(m->poise, 9);
    EXPECT_EQ(global.hit_pause, 0);
    EXPECT_TRUE(m->aware);
    EXPECT_EQ(m->steps_until_aware, 0);
}

TEST(mirror_end, a_beaten_double_saves_its_absence_and_takes_its_walls) {
    duel_world w;
    engine::handle<game::mirror> m = w.ready<game::mirror>(w.p->x + 300);
    w.step();
    EXPECT_TRUE(global.mirror_fight);
    EXPECT_FALSE(global.boss) << "the duel draws no boss bar";
    EXPECT_EQ(engine::instance_number<game::mirrorwall>(), 2);
    // Removal alone does not count as a defeat: the health has to be at zero when the double is
    // destroyed for its absence and the page to be recorded.
    m->my_health = 0;
    engine::instance_destroy(*m.get());
    w.step();
    EXPECT_FALSE(global.mirror_fight);
    EXPECT_EQ(engine::instance_number<game::mirrorwall>(), 0);
    EXPECT_FALSE(global.uniques_grid[game::unique_mirror].present);
    EXPECT_TRUE(boss_world::holds_page(82)) << "its track was still playing";
    ASSERT_TRUE(game::save_exists());
    // Set back to present in memory, so the absence read after loading must have come from the
    // saved file.
    global.uniques_grid[game::unique_mirror].present = true;
    game::loadgame();
    EXPECT_FALSE(global.uniques_grid[game::unique_mirror].present);
}

TEST(mirror_end, one_removed_at_creation_saves_nothing) {
    duel_world w;
    global.uniques_grid[game::unique_mirror].present = false;
    // Uses `boss` and not `ready`, since the null result is what is being tested. The double is
    // removed here as well, but without a fight, so this removal may neither save nor give the
    // page.
    EXPECT_EQ(w.boss<game::mirror>(), nullptr);
    w.step();
    EXPECT_FALSE(game::save_exists());
    EXPECT_FALSE(boss_world::holds_page(82));
}

}  // namespace
