#pragma once
// A headless room for the foes' steps: the hero's world (terrain in code, the hero by his
// feet) with a test foe of a real kind whose step runs the walking or the floating step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/player/hero_fixture.hpp"

namespace step_test {

// A 16 by 32 box with its origin in the middle, like the foes' own sprites.
constexpr int spr_test_foe = 9200;
constexpr double foe_half_height = 16;

// A foe as an enemy object builds one: the kind, then `enemy_create`. `before` runs in its
// step ahead of the foe's own step (so after the hero's), to pin what a test holds still.
template <void (*Step)(game::enemy&)>
class basic_foe : public game::enemy {
public:
    static inline game::enemy_kind next_kind = game::kind_skeleton;
    std::function<void(game::enemy&)> before;
    void on_create() override {
        sprite_index = spr_test_foe;
        my_index = next_kind;
        game::enemy_create(*this);
    }
    void on_step() override {
        if (before) before(*this);
        Step(*this);
    }
    // The draw step is not under test: the placeholder box stands in for it.
    void on_draw() override {}
};

inline void floating_step_then_airborne(game::enemy& e) {
    game::enemy_floating_step(e);
    e.grounded = false;   // as every floating object does after its step
}

class walking_foe : public basic_foe<&game::enemy_step> {
public:
    REDCAPE_OBJECT(walking_foe, game::enemy)
};
class floating_foe : public basic_foe<&floating_step_then_airborne> {
public:
    REDCAPE_OBJECT(floating_foe, game::enemy)
};

struct step_world : hero_test::hero_world {
    step_world() {
        test::add_box_sprite(spr_test_foe, "spr_test_foe", 16, 32, 8, foe_half_height);
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    }
    ~step_world() { game::global = game::game_state{}; }

    // A foe standing with its feet at `feet`.
    template <class Foe = walking_foe>
    Foe* foe(game::enemy_kind k, double x, double feet) {
        Foe::next_kind = k;
        return make<Foe>(x, feet - foe_half_height);
    }
    // Pins the hero after his own step: standing still at (x, feet).
    static void pin(game::player& p, double x, double feet) {
        p.x = x;
        p.y = feet - hero_test::feet_below_origin;
        p.h_speed = p.v_speed = 0;
    }
    // Frames stepped since the room was entered.
    int frames = 0;
    void frame() {
        step();
        ++frames;
    }
};

// Readable names for tables of cases: each case's `name`.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// Makes a foe already aware of the hero and free to act on him.
inline void make_aware(game::enemy& e, game::enemy_behavior b = game::behavior_hold) {
    e.aware = true;
    e.steps_until_aware = 0;
    e.return_to_default = false;
    e.my_behavior = b;
}

}  // namespace step_test
