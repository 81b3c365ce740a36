// The dragon: its own step (no gravity, a pattern pool by form, the view raised while it flies
// over a grounded hero, the attack begun whatever the hero does) and its attacks (the claw, the
// two breaths, the take-off and landing that switch its form, and the three passes that end at
// a wall or after 200 frames, two of them striking at the hero every 80).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"
#include "boss_fixture.hpp"
#include "../enemy_animation/attack_fixture.hpp"

namespace {

using game::global;

// The dragon as the fight makes it, in the air: the floor is only a ledge under the hero, since
// a foe off the ground overlapping a wall is pushed out of it. Most tests call its step alone
// between frames, so no draw step starts or ends its attacks.
struct dragon_fight : ::testing::Test {
    static constexpr double hero_x = 800;
    boss_test::boss_world w;
    engine::handle<game::dragon> d;
    dragon_fight() {
        global.pedlar_change = true;
        global.npc_grid[game::npc_id_pierre].phase = 3;
        engine::for_each<game::wall>([](game::wall& f) { engine::instance_destroy(f); });
        // The hero between the arena's walls (x 464 and 1424), where the dragon fights.
        w.p->x = hero_x;
        w.block(hero_x - 150, foe_test::floor_top, 300, 64);
        d = w.boss<game::dragon>();
    }
    void step_alone(int frames = 1) {
        for (int k = 0; k < frames; ++k) game::dragon_step(*d.get());
    }
    // Aware and due, the hero within the range of `pattern`, no draw due.
    void ready_to_strike(int pattern, double hero_dx = 60) {
        d->aware = true;
        d->pattern = pattern;
        d->steps_till_pattern = 10;
        d->steps_until_attack = 0;
        d->x = w.p->x + hero_dx;
    }
};

// ---- the step ----

TEST_F(dragon_fight, dragon_step_keeps_its_height_with_nothing_under_it) {
    ASSERT_TRUE(d);
    d->y = 200;
    step_alone(30);
    EXPECT_EQ(d->y, 200);
    EXPECT_FALSE(d->grounded);
    // Only a speed already above the cap moves it, and that at 7 px.
    d->v_speed = 9;
    step_alone();
    EXPECT_EQ(d->v_speed, 7);
    EXPECT_EQ(d->y, 207);
}

TEST_F(dragon_fight, dragon_step_walks_through_a_foe_and_over_a_gap_toward_the_hero) {
    d->aware = true;
    d->pattern = 8;            // breath from the air: range 200, the hero is 700 px away
    d->steps_till_pattern = 100;
    d->steps_until_attack = 1000;
    d->x = hero_x + 700;
    d->y = 200;                // over nothing
    w.foe(game::kind_skeleton, d->x - 40, 240);
    const double x0 = d->x;
    step_alone(40);
    EXPECT_EQ(d->x, x0 - 78);   // the first frame chooses the chase after its walk
    EXPECT_EQ(d->y, 200);
    EXPECT_EQ(d->my_state, game::enemy_walk);
}

struct nudge_case {
    const char* name;
    bool flying, paused, hero_grounded;
    double health;
    double yoffset;
};
struct dragon_nudge : dragon_fight, ::testing::WithParamInterface<nudge_case> {};

TEST_P(dragon_nudge, raises_the_view_while_it_flies_alive_over_a_grounded_hero) {
    const nudge_case& c = GetParam();
    d->flying = c.flying;
    d->my_health = c.health;
    w.p->grounded = c.hero_grounded;
    global.game_paused = c.paused;
    global.cam_yoffset = 0;
    step_alone();
    EXPECT_EQ(global.cam_yoffset, c.yoffset);
    EXPECT_FALSE(d->aware);   // the nudge does not wait for the fight
}
INSTANTIATE_TEST_SUITE_P(
    dragon_step, dragon_nudge,
    ::testing::Values(nudge_case{"flying", true, false, true, 80, -100}, nudge_case{"paused", true, true, true, 80, -100},
                      nudge_case{"on_the_ground", false, false, true, 80, 0},
                      nudge_case{"hero_airborne", true, false, false, 80, 0},
                      nudge_case{"dead", true, false, true, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(dragon_fight, dragon_step_draws_before_awareness_then_every_31_frames_from_the_form_pool) {
    d->x = hero_x + 700;   // out of notice
    d->y = 200;
    w.step();
    EXPECT_FALSE(d->aware);
    EXPECT_EQ(d->steps_till_pattern, 30);
    for (bool flying : {false, true}) {
        d->flying = flying;
        std::set<int> drawn;
        for (int k = 0; k < 300; ++k) {
            d->steps_till_pattern = 0;
            step_alone();
            drawn.insert(d->pattern);
        }
        EXPECT_EQ(drawn, flying ? std::set<int>({5, 6, 7, 8, 9}) : std::set<int>({1, 2, 3, 4}));
    }
    d->steps_till_pattern = 0;
    step_alone(31);
    EXPECT_EQ(d->steps_till_pattern, 0);
    step_alone();
    EXPECT_EQ(d->steps_till_pattern, 30);
}

// During an attack the pattern and the count stand still, but the range follows the pattern.
TEST_F(dragon_fight, dragon_step_sets_the_range_by_pattern_even_while_attacking) {
    const double by_pattern[] = {50, 100, 50, 400, 2000, 2000, 2000, 200, 400};
    d->attack = true;
    d->steps_till_pattern = 0;
    for (int pattern = 1; pattern <= 9; ++pattern) {
        d->pattern = pattern;
        step_alone();
        EXPECT_EQ(d->my_range, by_pattern[pattern - 1]) << pattern;
        EXPECT_EQ(d->pattern, pattern);
        EXPECT_EQ(d->steps_till_pattern, 0);
    }
    d->my_range = 123;
    d->pattern = 10;
    step_alone();
    EXPECT_EQ(d->my_range, 123);
}

// No roll catch: a due dragon strikes a rolling or leaping hero at once.
TEST_F(dragon_fight, dragon_step_strikes_a_rolling_or_leaping_hero_at_once) {
    for (game::player_state s : {game::player_dodge, game::player_jump}) {
        ready_to_strike(1);
        d->attack = false;
        w.p->my_state = s;
        w.p->iframes = 10;
        step_alone();
        EXPECT_TRUE(d->attack) << s;
        EXPECT_FALSE(d->roll_catch) << s;
        EXPECT_EQ(d->my_state, game::enemy_attack);
    }
}

// A pass that ran its full count, begun while the flying walk shows, would skip the entry that
// refills the count and end on its first frame.
TEST_F(dragon_fight, dragon_step_refills_a_spent_pass_count_when_a_pass_begins) {
    for (int pattern : {5, 6, 7}) {
        ready_to_strike(pattern);
        d->attack = false;
        d->flying = true;
        d->charge_steps = 0;
        step_alone();
        EXPECT_TRUE(d->attack);
        EXPECT_EQ(d->charge_steps, 200) << pattern;
    }
    ready_to_strike(8);
    d->attack = false;
    d->charge_steps = 0;
    step_alone();
    EXPECT_EQ(d->charge_steps, 0);
}

// Played by its own draw step: the pass flies on instead of ending at once.
TEST_F(dragon_fight, dragon_pass_begun_during_the_flying_walk_with_a_spent_count_flies) {
    ready_to_strike(5, 300);
    d->y = 300;
    d->flying = true;
    d->my_direction = "right";
    d->charge_steps = 0;
    d->my_animation = 680;
    const double x0 = d->x;
    w.step(50);
    EXPECT_TRUE(d->attack);
    EXPECT_GT(d->x, x0 + 90);
}

// Ground to air and back by its own attacks; the next draw comes from the new form's pool.
TEST_F(dragon_fight, dragon_take_off_and_landing_switch_the_pool) {
    d->y = 675;
    struct leg {
        int pattern;
        bool flying;
        double line;
        int pool_lo, pool_hi;
    };
    for (const leg& l : {leg{4, true, 550, 5, 9}, leg{9, false, 675, 1, 4}}) {
        ready_to_strike(l.pattern, 300);
        ASSERT_TRUE(w.step_until(100, [&] { return d->attack; }));
        ASSERT_TRUE(w.step_until(100, [&] { return !d->attack; }));
        EXPECT_EQ(d->flying, l.flying);
        EXPECT_EQ(d->y, l.line);
        d->steps_till_pattern = 0;
        step_alone();
        EXPECT_GE(d->pattern, l.pool_lo);
        EXPECT_LE(d->pattern, l.pool_hi);
    }
}

// ---- the attacks ----

using attack_test::attack_world;
using attack_test::blows_of;

struct dragon_attack : ::testing::Test {
    attack_world w{game::kind_dragon};
    dragon_attack() { w.hero_out_of_harm(); }
};

struct move_case {
    const char* name;
    int pattern;
    bool flying;
    int animation;
    int claws, own_fire;   // blows ahead 90 and ahead 30
    int breaths;
    double breath_dx, breath_dy;
};
struct dragon_moves : dragon_attack, ::testing::WithParamInterface<move_case> {};

TEST_P(dragon_moves, plays_its_animation_and_leaves_its_blows) {
    const move_case& c = GetParam();
    w.e->flying = c.flying;
    w.hero_at_gap(20, false);   // on its right: it keeps facing right
    w.start(c.pattern);
    blows_of<game::hitbox_skeleton> claws;
    blows_of<game::hitbox_mage> fire;
    blows_of<game::effect_dragonbreath_small> breaths;
    w.run([&] {
        claws.collect(w);
        fire.collect(w);
        breaths.collect(w);
    });
    EXPECT_EQ(w.animations.front(), c.animation);
    ASSERT_EQ(claws.made.size(), static_cast<std::size_t>(c.claws));
    for (const auto& b : claws.made) EXPECT_EQ(b.x, w.e->x + 90);
    int own_fire = 0;
    for (const auto& b : fire.made) own_fire += b.x == w.e->x + 30;
    EXPECT_EQ(own_fire, c.own_fire);
    ASSERT_EQ(breaths.made.size(), static_cast<std::size_t>(c.breaths));
    engine::for_each<game::effect_dragonbreath_small>([&](game::effect_dragonbreath_small& b) {
        EXPECT_EQ(b.x, w.e->x + c.breath_dx);
        EXPECT_EQ(b.y, w.e->y + c.breath_dy);
        EXPECT_EQ(b.image_xscale, 1);
        EXPECT_EQ(b.my_damage, 1);
    });
    EXPECT_EQ(w.e->flying, c.flying);
    EXPECT_EQ(w.e->my_state, game::enemy_idle);
}
INSTANTIATE_TEST_SUITE_P(dragon_attacks, dragon_moves,
                         ::testing::Values(move_case{"claw", 1, false, 392, 1, 0, 0, 0, 0},
                                           move_case{"claw_again", 3, false, 392, 1, 0, 0, 0, 0},
                                           move_case{"breath", 2, false, 1091, 0, 1, 1, 80, -10},
                                           move_case{"air_breath", 8, true, 1406, 0, 0, 1, 60, -25}),
                         [](const auto& i) { return std::string(i.param.name); });

struct climb_case {
    const char* name;
    int pattern;
    double from;
    double to;
    bool flying;
};
struct dragon_climbs : dragon_attack, ::testing::WithParamInterface<climb_case> {};

// The form turns on the first frame; the height eases toward its line, or waits when already
// past it, and is set to it exactly.
TEST_P(dragon_climbs, switches_form_at_once_and_ends_on_its_line) {
    const climb_case& c = GetParam();
    w.e->flying = !c.flying;
    w.e->y = c.from;
    w.start(c.pattern);
    w.frame();
    EXPECT_EQ(w.e->flying, c.flying);
    EXPECT_EQ(w.e->iframes, 60);
    const bool moves = c.flying ? c.from > c.to : c.from < c.to;
    double last = w.e->y;
    w.run([&] {
        if (w.e->y != c.to) {
            if (moves) EXPECT_TRUE(c.flying ? w.e->y <= last : w.e->y >= last);
            else EXPECT_EQ(w.e->y, c.from);
        }
        last = w.e->y;
    });
    EXPECT_EQ(w.e->y, c.to);
    EXPECT_EQ(w.e->flying, c.flying);
}
INSTANTIATE_TEST_SUITE_P(dragon_attacks, dragon_climbs,
                         ::testing::Values(climb_case{"take_off", 4, 675, 550, true},
                                           climb_case{"take_off_from_above", 4, 500, 550, true},
                                           climb_case{"landing", 9, 550, 675, false},
                                           climb_case{"landing_from_below", 9, 700, 675, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// A pass meeting no wall: 200 flight frames of 2 px each, braced throughout, then an end that
// leaves the count spent.
TEST_F(dragon_attack, dragon_pass_flies_200_frames_braced_and_ends_spent) {
    w.e->flying = true;
    const double x0 = w.e->x;
    w.start(5);
    bool braced = true;
    const int frames = w.run([&] { braced = braced && (!w.e->attack || w.e->poise == 1000); });
    EXPECT_EQ(frames, 202);
    EXPECT_TRUE(braced);
    EXPECT_EQ(w.e->x, x0 + 400);
    EXPECT_EQ(w.e->charge_steps, 0);
    EXPECT_EQ(w.e->poise, 0);
    EXPECT_EQ(w.e->my_direction, "right");
}

TEST_F(dragon_attack, dragon_pass_turns_at_a_wall_and_ends_with_a_full_count) {
    w.e->flying = true;
    attack_test::wall_at(w, w.e->bbox_right() + 20, w.e->bbox_top() - 50, 64, 300);
    w.start(5);
    const int frames = w.run();
    EXPECT_LT(frames, 20);
    EXPECT_EQ(w.e->my_direction, "left");
    EXPECT_EQ(w.e->charge_steps, 200);
    EXPECT_FALSE(game::collision(*w.e, w.e->x, w.e->y));
}

// A pass begun while the flying walk shows keeps the count it finds.
TEST_F(dragon_attack, dragon_pass_during_the_flying_walk_keeps_its_count) {
    w.e->flying = true;
    w.e->my_animation = 680;
    w.e->charge_steps = 50;
    w.start(5);
    EXPECT_EQ(w.run(), 51);
}

struct strike_case {
    const char* name;
    int pattern;
    int rains, lightnings;
    bool whoosh_at_the_end;
};
struct dragon_strikes : dragon_attack, ::testing::WithParamInterface<strike_case> {};

// The strikes come on the 41st and 121st flight frames, under the hero on the floor line.
TEST_P(dragon_strikes, strike_at_the_hero_every_80_frames_of_the_pass) {
    const strike_case& c = GetParam();
    w.e->flying = true;
    w.start(c.pattern);
    const long first = w.now() + 1;
    blows_of<game::effect_energy_rain> rains;
    blows_of<game::effect_raijin> lightnings;
    bool whoosh = false;
    w.run([&] {
        rains.collect(w);
        lightnings.collect(w);
        whoosh = attack_test::playing(25);
    });
    ASSERT_EQ(rains.made.size(), static_cast<std::size_t>(c.rains));
    ASSERT_EQ(lightnings.made.size(), static_cast<std::size_t>(c.lightnings));
    for (const auto* made : {&rains.made, &lightnings.made}) {
        for (std::size_t k = 0; k < made->size(); ++k) {
            EXPECT_EQ((*made)[k].frame - first, k == 0 ? 41 : 121);
            EXPECT_EQ((*made)[k].x, w.hero->x);
            EXPECT_EQ((*made)[k].y, 703);
        }
    }
    EXPECT_EQ(whoosh, c.whoosh_at_the_end);
}
INSTANTIATE_TEST_SUITE_P(dragon_attacks, dragon_strikes,
                         ::testing::Values(strike_case{"plain", 5, 0, 0, false},
                                           strike_case{"energy_rain", 6, 2, 0, true},
                                           strike_case{"lightning", 7, 0, 2, false}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
