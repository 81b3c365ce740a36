// Every animation the draw step's tables and the attack schedules name is in the sprite
// manifest, and every frame a rule or a window names is reached before the animation wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sprites.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/enemy_death.hpp"

namespace {

struct FoeSprites : ::testing::Test {
    FoeSprites() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    }
    // The sprite, checked for a name and an exact speed; null (and a failure) when missing.
    static const engine::sprite_info* sprite(int number, int kind) {
        const engine::sprite_info* s = engine::sprites().get(number);
        EXPECT_NE(s, nullptr) << "kind " << kind << " animation " << number;
        if (!s) return nullptr;
        EXPECT_EQ(s->name.rfind("spr_", 0), 0u) << s->name;
        EXPECT_TRUE(engine::is_dyadic_speed(s->speed)) << s->name;
        EXPECT_GT(s->speed, 0) << s->name;
        return s;
    }
    // The first position above `a` that a run from frame 0 lands on, before the wrap.
    static void passes(int number, int kind, double a) {
        const engine::sprite_info* s = sprite(number, kind);
        if (!s) return;
        const double next = (std::floor(a / s->speed) + 1) * s->speed;
        EXPECT_LT(next, s->frames) << s->name << " wraps before it passes " << a;
    }
    // Some position strictly inside (a, b) before the wrap.
    static void lands_inside(int number, int kind, double a, double b) {
        const engine::sprite_info* s = sprite(number, kind);
        if (!s) return;
        const double next = (std::floor(a / s->speed) + 1) * s->speed;
        EXPECT_TRUE(next < b && next < s->frames) << s->name << " skips (" << a << ", " << b << ")";
    }
};

TEST_F(FoeSprites, MovementAnimationsExistAndFallLoopsArePassed) {
    for (const game::movement_row& r : game::movement_table()) {
        for (int a : {r.idle, r.walk, r.rising, r.idle_alt, r.walk_alt})
            if (a != game::no_animation) sprite(a, r.kind);
        if (r.falling == game::no_animation) continue;
        if (r.loop_above >= 0) passes(r.falling, r.kind, r.loop_above);
        else sprite(r.falling, r.kind);
    }
}

TEST_F(FoeSprites, HitAnimationsPassTheirRecoveryAndParriedAnimationsExist) {
    for (const game::hit_row& r : game::hit_table()) {
        passes(r.hit, r.kind, r.recovery);
        if (r.hit_alt != game::no_animation) passes(r.hit_alt, r.kind, r.recovery);
        for (int a : {r.parried, r.parried_alt})
            if (a != game::no_animation) sprite(a, r.kind);
    }
}

TEST_F(FoeSprites, ShieldStrikesLandInsideTheirWindow) {
    for (const game::blocking_row& r : game::blocking_table()) {
        if (r.rule != game::block_shield) continue;
        lands_inside(r.strike_animation, r.kind, r.strike.first.value, r.strike.second.value);
        sprite(r.parried_animation, r.kind);
    }
}

// Some position a run from one of the stage's starts lands on, before the wrap, holds each
// row's window. The starts: the entry frame, the roll-catch frame, and every frame a row of
// the stage jumps to.
void stage_windows_reached(int kind, const game::sched::attack_stage& stage) {
    using namespace game::sched;
    const engine::sprite_info* s = FoeSprites::sprite(stage.animation, kind);
    if (!s) return;
    std::vector<double> starts{stage.start_frame};
    if (stage.roll_catch == roll_catch_form::at_entry) starts.push_back(stage.roll_catch_frame);
    for (const window_row& r : stage.rows)
        for (const action& a : r.does)
            if (a.what == act::jump_to_frame) starts.push_back(a.value);
    for (std::size_t i = 0; i < stage.rows.size(); ++i) {
        bool reached = false;
        for (double from : starts)
            for (double p = from; p < s->frames && !reached; p += s->speed) reached = stage.rows[i].when.holds(p);
        EXPECT_TRUE(reached) << s->name << " (kind " << kind << ") never reaches the window of row " << i;
    }
}

TEST_F(FoeSprites, AttackAnimationsReachEveryWindowOfTheirSchedules) {
    const auto all = game::sched::all_attack_schedules();
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (!all[k]) continue;
        for (const auto& stage : all[k]->stages) stage_windows_reached(static_cast<int>(k), stage);
        for (const auto& stage : all[k]->roll_catch_stages) stage_windows_reached(static_cast<int>(k), stage);
    }
}

TEST_F(FoeSprites, BossDeathAnimationsPassTheirEndBeforeTheyWrap) {
    for (const game::boss_death_row& r : game::boss_death_rows()) passes(r.animation, r.kind, r.end);
    for (const game::talking_death_row& r : game::talking_death_rows()) {
        if (r.hold == game::talk_hold::counter) sprite(r.animation, r.kind);
        else passes(r.animation, r.kind, r.end);
    }
}

}  // namespace
