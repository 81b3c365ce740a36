#pragma once
// A headless room for the foe's draw step: the game's sprites, a floor, a hero who stands
// where a test puts him, a camera that only records pulses, and one foe of a real kind whose
// draw handler is the draw step. The foe's own step is not run: a test sets its state.
#include <string>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/enemy_draw.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "support/world.hpp"

namespace draw_test {

class draw_test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(draw_test_foe, game::enemy)
    static inline game::enemy_kind next_kind = game::kind_skeleton;
    void on_create() override {
        my_index = next_kind;
        game::enemy_create(*this);
    }
    void on_draw() override { game::enemy_draw(*this); }
};

// The hero as a test places him: no input, no physics, no drawing.
class still_hero : public game::player {
public:
    REDCAPE_OBJECT(still_hero, game::player)
    void on_alarm(int) override {}
    void on_step() override {}
    void on_end_step() override {}
    void on_draw() override {}
};

// The camera's pulse fields without its easing, so each pulse stays visible.
class pulse_camera : public game::camera {
public:
    REDCAPE_OBJECT(pulse_camera, game::camera)
    void on_create() override {}
    void on_alarm(int) override {}
    void on_step() override {}
    void on_end_step() override {}
    void on_draw_begin() override {}
    void on_gui_begin() override {}
    void on_gui() override {}
    void on_cleanup() override {}
};

// What a schedule creates for the tests: a hitbox's two fields and nothing else.
class test_hitbox : public engine::instance {
public:
    REDCAPE_OBJECT(test_hitbox, engine::instance)
    engine::handle<engine::instance> my_parent;
    double my_damage = 0;
    int fields_set = 0;
    REDCAPE_FIELDS(my_parent, my_damage, fields_set)
};

// Test sprites and sounds: 9500 to 9599.
inline constexpr int spr_test_swing = 9500;    // 20 frames at 1/2
inline constexpr int spr_test_stage_a = 9501;  // 8 frames at 1/2
inline constexpr int spr_test_stage_b = 9502;
inline constexpr int snd_test_a = 9501, snd_test_b = 9502, snd_test_c = 9503, snd_test_long = 9504;

struct draw_world : test::world {
    still_hero* hero = nullptr;
    draw_test_foe* foe = nullptr;

    draw_world() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(spr_test_swing, "spr_test_swing", 48, 48, 24, 24, 20, 0.5);
        test::add_box_sprite(spr_test_stage_a, "spr_test_stage_a", 48, 48, 24, 24, 8, 0.5);
        test::add_box_sprite(spr_test_stage_b, "spr_test_stage_b", 48, 48, 24, 24, 8, 0.5);
        for (int n : {snd_test_a, snd_test_b, snd_test_c, snd_test_long}) {
            engine::sound_info s;
            s.name = "snd_test_" + std::to_string(n);
            s.number = n;
            s.length = 600;
            engine::sounds().add(s);
        }
        game::global = game::game_state{};
        enter(room(900, "draw_room", 2048, 1024));
    }
    ~draw_world() { game::global = game::game_state{}; }

    still_hero* place_hero(double x, double y = 400) {
        hero = make<still_hero>(x, y, "Instances_Player");
        return hero;
    }
    // A projectile that reaches the hero is destroyed and his hit pauses the world; a test of
    // the attack alone keeps him out of harm with iframes the still hero never counts down.
    void hero_out_of_harm() { hero->iframes = 1000; }
    draw_test_foe* place_foe(game::enemy_kind k, double x = 500, double y = 400) {
        draw_test_foe::next_kind = k;
        foe = make<draw_test_foe>(x, y);
        return foe;
    }
    // Starts an attack as the foe step would; the draw step plays it from the next frame.
    void start_attack(int pattern, int combo_step = 0, bool roll_catch = false) {
        foe->pattern = pattern;
        foe->combo_step = combo_step;
        foe->roll_catch = roll_catch;
        foe->attack = true;
        foe->my_state = game::enemy_attack;
    }
    // Steps while the attack lasts, at most `limit` frames; returns the frames stepped. With
    // no foe step, the state stays as the draw step sets it.
    int run_attack(int limit = 200) {
        int frames = 0;
        while (foe->attack && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
    // The draw step's own draws of this frame: sprites at the foe's picture.
    int sprite_draws(int sprite) const {
        int n = 0;
        for (const auto& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == sprite) ++n;
        return n;
    }
};

}  // namespace draw_test
