// The worm: noticing the hero, the bite and its timer, ducking away when struck, the boss
// rule, spikes, and its bite guarded by the air rule.
#include <gtest/gtest.h>

#include <string>

#include "roster_fixture.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemies/uniques/worm.hpp"
#include "game/player/player_damage.hpp"
#include "game/world/traps_props/spawners.hpp"

namespace {

using game::global;
using roster_test::foe_world;

// The worm sits on the floor (top at y 500): its box is 32 px tall below its origin.
constexpr double worm_x = 300, worm_y = 468;

struct worm_world : ::testing::Test, foe_world {
    engine::handle<game::worm> w;
    game::player* h = nullptr;
    worm_world() {
        w = make<game::worm>(worm_x, worm_y);
        w->my_direction = "right";
        h = hero(worm_x + 400, 480);
        step(10);   // the hero lands
    }
    // The hero `gap` px right of the worm's box (the square holds him within 100 px of its origin).
    void hero_at_gap(double gap) { h->x += w->bbox_right() + gap - h->bbox_left(); }
    void hero_far() { h->x = worm_x + 400; }
    void strike() {
        auto* b = make<game::hitbox_sword_1>(w->x, w->y + 10, "Instances_Player");
        b->sprite_index = roster_test::spr_blow_box;
    }
    int bites() {
        int n = 0;
        engine::rt().each(game::hitbox_worm::static_class(), [&](engine::instance&) { return ++n, true; });
        return n;
    }
};

TEST_F(worm_world, worm_notices_after_30_frames_in_its_square_in_all_and_turns_to_the_hero) {
    w->my_direction = "left";
    hero_at_gap(40);
    step(20);
    EXPECT_FALSE(w->aware);
    hero_far();
    step(50);
    EXPECT_EQ(w->steps_until_aware, 10) << "the count waits while he is away";
    hero_at_gap(40);
    step(10);
    EXPECT_TRUE(w->aware);
    EXPECT_EQ(w->my_direction, "right");
    // Leaving the square forgets him at once, with both timers reset.
    w->steps_until_attack = 12;
    hero_far();
    step();
    EXPECT_FALSE(w->aware);
    EXPECT_EQ(w->steps_until_aware, 30);
    EXPECT_EQ(w->steps_until_attack, 60);
}

TEST_F(worm_world, worm_bites_after_60_frames_within_reach_with_one_blow_ahead) {
    w->aware = true;
    w->steps_until_aware = 0;
    hero_at_gap(10);
    step(30);
    hero_at_gap(60 - (h->bbox_left() - w->bbox_right()));   // away, still in the square
    step(40);
    EXPECT_EQ(w->steps_until_attack, 30) << "the timer stands while he is out of reach";
    EXPECT_FALSE(w->attack);
    hero_at_gap(10 - (h->bbox_left() - w->bbox_right()));
    step(30);
    EXPECT_TRUE(w->attack);
    EXPECT_EQ(w->my_state, game::enemy_attack);
    ASSERT_TRUE(step_until(40, [&] { return bites() > 0; }));
    const auto* b = engine::instance_find<game::hitbox_worm>();
    EXPECT_DOUBLE_EQ(b->x, worm_x + 20);
    EXPECT_DOUBLE_EQ(b->y, worm_y + 30);
    EXPECT_EQ(b->my_parent.get(), w.get());
    EXPECT_DOUBLE_EQ(b->my_damage, 1);
    ASSERT_TRUE(step_until(40, [&] { return !w->attack; }));
    EXPECT_EQ(w->my_state, game::enemy_idle);
    EXPECT_EQ(w->steps_until_attack, 60);
}

TEST_F(worm_world, worm_a_blow_sends_it_underground_for_200_frames_and_never_harms_it) {
    w->aware = true;
    w->attack = true;   // mid-bite: the blow wins
    step();
    strike();
    step();
    EXPECT_TRUE(w->hit);
    EXPECT_EQ(w->iframes, 60);
    // It drops the bite on its first frame after the hit-stop.
    ASSERT_TRUE(step_until(30, [&] { return !w->attack; }));
    EXPECT_FALSE(global.game_paused);
    EXPECT_DOUBLE_EQ(w->my_health, 1);
    EXPECT_EQ(w->my_animation, game::spr_worm_burrow);
    ASSERT_TRUE(step_until(60, [&] { return w->hidden; }));
    EXPECT_EQ(w->hidden_steps, 200);
    EXPECT_EQ(w->my_animation, game::spr_worm_emerge);
    // Underground nothing reaches it, and it stays on its first frame.
    w->iframes = 0;
    strike();
    step(150);
    EXPECT_EQ(w->hidden_steps, 50);
    EXPECT_DOUBLE_EQ(w->image_index, 0);
    EXPECT_EQ(bites(), 0);
    ASSERT_TRUE(step_until(100, [&] { return !w->hit; }));
    EXPECT_FALSE(w->hidden);
    EXPECT_EQ(w->hidden_steps, 0);
    EXPECT_DOUBLE_EQ(w->my_health, 1);
}

TEST_F(worm_world, worm_stays_underground_through_a_boss_fight_even_paused_but_not_a_rockfall) {
    global.boss = true;
    global.game_paused = true;
    step();
    EXPECT_TRUE(w->hidden);
    EXPECT_TRUE(w->hit);
    EXPECT_EQ(w->hidden_steps, 2);
    global.game_paused = false;
    step(100);
    EXPECT_TRUE(w->hidden);
    make<game::rock_spawner_pigman>(0, 0, "Instances_Controllers");
    ASSERT_TRUE(step_until(60, [&] { return !w->hidden; }));
    EXPECT_FALSE(w->hit);
}

TEST_F(worm_world, worm_the_golem_and_mirror_fights_leave_it_up) {
    global.mirror_fight = true;   // the golems set neither flag
    step(5);
    EXPECT_FALSE(w->hidden);
    EXPECT_FALSE(w->hit);
}

TEST_F(worm_world, worm_spikes_leave_it_below_zero_out_of_the_swords_reach_but_still_biting) {
    auto* s = make<game::hitbox_spikes>(w->x, w->y + 10, "Instances_Walls");
    s->sprite_index = roster_test::spr_blow_box;
    step();
    engine::instance_destroy(*s);
    EXPECT_DOUBLE_EQ(w->my_health, 1 - 10);
    EXPECT_TRUE(w->hit);
    ASSERT_TRUE(step_until(400, [&] { return !w->hit; }));
    strike();
    step();
    EXPECT_FALSE(w->hit) << "the sword needs health above 0";
    EXPECT_EQ(global.hit_pause, 0);
    w->aware = true;
    w->steps_until_attack = 1;
    hero_at_gap(10);
    ASSERT_TRUE(step_until(60, [&] { return bites() > 0; }));
}

TEST_F(worm_world, worm_a_guarded_bite_is_a_melee_blow_that_heals_and_ends_but_never_stuns_the_worm) {
    EXPECT_TRUE(game::hitbox_worm::static_class().is_a(game::hitbox_enemy_melee::static_class()));
    EXPECT_FALSE(game::hitbox_worm::static_class().is_a(game::hitbox_enemy_air::static_class()));
    global.game_paused = true;   // the hero holds his guard
    h->my_state = game::player_guard;
    h->image_index = 1;
    h->my_health = h->max_health - 1;
    engine::handle<game::hitbox_worm> b = game::make_enemy_hitbox<game::hitbox_worm>(*w.get(), h->x, h->y, w.get(), 1);
    step();
    EXPECT_TRUE(h->parry);
    EXPECT_EQ(h->iframes, 30);
    EXPECT_DOUBLE_EQ(h->my_health, h->max_health) << "the deflect heals";
    EXPECT_FALSE(b) << "the deflect ends the bite";
    EXPECT_FALSE(w->hit);
    EXPECT_FALSE(w->hidden);
    EXPECT_EQ(h->parry_capability_steps, 30);
}

}  // namespace
