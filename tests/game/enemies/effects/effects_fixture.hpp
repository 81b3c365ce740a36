#pragma once
// A room for the foes' effects: the game's sprites and the hero standing on a floor.
#include <string>

#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/player/hero_fixture.hpp"

namespace effects_test {

// Test sprites.
inline constexpr int spr_test_box = 9850;

// A plain box: a thrower, a carrying target, a caster.
class test_box : public engine::instance {
public:
    REDCAPE_OBJECT(test_box, engine::instance)
    test_box() { sprite_index = spr_test_box; }
};

struct effects_world : hero_test::hero_world {
    effects_world() {
        test::add_box_sprite(spr_test_box, "spr_test_box", 32, 32, 16, 16);
    }
    ~effects_world() { game::global = game::game_state{}; }

    // The hero on a floor whose top is at `feet`.
    game::player* hero_on_floor(double x = 1000, double feet = 800) {
        block(0, feet, 4096, 64);
        return hero(x, feet);
    }

    template <class T>
    T* effect(double x, double y) {
        return make<T>(x, y, "Instances_Effects");
    }

    // Steps until `i` is gone; returns the frames it took, or -1 past `limit`.
    int frames_to_end(const engine::instance& i, int limit = 1000) {
        const auto id = i.id();
        for (int k = 1; k <= limit; ++k) {
            step();
            if (!engine::find_by_id(id)) return k;
        }
        return -1;
    }
};

}  // namespace effects_test
