#pragma once
// A headless room for the foes' damage, blows and drops: the game's sprites and sounds, a floor,
// the hero standing well away from the foes, and foes of a real kind made as the roster makes
// them (kind first, then `enemy_create`).
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/game_state.hpp"
#include "../player/hero_fixture.hpp"

namespace foe_test {

constexpr double floor_top = 600;
constexpr int spr_test_foe = 9300;

class test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(test_foe, game::enemy)
    static inline game::enemy_kind next_kind = game::kind_skeleton;
    static inline int destroyed = 0;
    static inline double health_when_destroyed = 0;
    test_foe() { sprite_index = spr_test_foe; }
    void on_create() override {
        my_index = next_kind;
        game::enemy_create(*this);
        sprite_index = spr_test_foe;
    }
    void on_destroy() override {
        ++destroyed;
        health_when_destroyed = my_health;
    }
};

struct foe_world : hero_test::hero_world {
    game::player* p;
    foe_world() {
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(spr_test_foe, "spr_test_foe", 20, 40, 10, 40);   // origin at the feet
        test_foe::destroyed = 0;
        block(0, floor_top, 4000, 64);
        p = hero(100, floor_top);
        step();
    }
    ~foe_world() { game::global = game::game_state{}; }

    // Confirms every line of the running conversation; returns with the frame that ends it
    // just stepped.
    void finish_conversation() {
        for (int line = 0; game::global.in_dialogue && line < 400; ++line) {
            const game::camera* cam = engine::instance_find<game::camera>();
            for (int k = 0; k < 400 && cam && !cam->can_skip; ++k) step();
            tap(guard);   // the confirm key
            step();
        }
        ASSERT_FALSE(game::global.in_dialogue);
    }

    // An aware foe of `kind` with its feet on the floor, not blocking.
    test_foe* foe(game::enemy_kind kind, double x = 800, double feet = floor_top) {
        test_foe::next_kind = kind;
        test_foe* f = make<test_foe>(x, feet);
        f->aware = true;
        f->grounded = true;
        f->can_block = false;
        return f;
    }
};

}  // namespace foe_test
