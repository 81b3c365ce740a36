#pragma once
// A headless world for the hero's tests: the game's own sprites, a fresh game state with the
// default controls, terrain pieces built in code and the hero placed by his feet.
#include <string>

#include "engine/input.hpp"
#include "engine/sprites.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/world/terrain/surface_markers.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/platforms.hpp"
#include "game/world/traps_props/water.hpp"
#include "support/world.hpp"

namespace hero_test {

// The hero's feet lie this far below his origin (the mask in data/sprites.json).
constexpr double feet_below_origin = 32;

struct hero_world : test::world {
    hero_world() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        game::global = game::game_state{};
        game::global.controls_grid = game::default_controls_grid();
        enter(room(900, "hero_room", 4096, 1024));
    }

    // A piece of `T` covering the rectangle, as a room object of that size places it.
    template <class T>
    T* piece(double x, double y, double w, double h) {
        T* t = make<T>(x, y, "Instances_Walls");
        const engine::sprite_info* s = engine::sprites().get(t->sprite_index);
        t->image_xscale = w / s->width;
        t->image_yscale = h / s->height;
        return t;
    }
    game::wall* block(double x, double y, double w, double h) { return piece<game::wall>(x, y, w, h); }
    game::wall_thin* thin(double x, double y, double w) { return piece<game::wall_thin>(x, y, w, 8); }

    // The hero standing (or floating) with his feet at `feet`.
    game::player* hero(double x, double feet) {
        return make<game::player>(x, feet - feet_below_origin, "Instances_Player");
    }
    static double feet(const game::player& p) { return p.bbox_bottom(); }
    // Standing on a top at `top`: a landing moves him whole pixels down to it, so his feet
    // may rest a fraction of a pixel above it, never inside.
    static bool stands_on(const game::player& p, double top) { return feet(p) <= top && feet(p) > top - 1; }

    // Keys by the default bindings.
    static constexpr int left = engine::vk::left, right = engine::vk::right, up = engine::vk::up,
                         down = engine::vk::down, jump = engine::vk::space, guard = 'A', attack = 'S',
                         dodge = 'D', recall = 'R', interact = 'F';

    // Down in the next frame, up in the one after: a single press.
    void tap(int code) {
        press(code, now());
        release(code, now() + 1);
    }
    // Held from the next frame on.
    void hold_from_now(int code) { press(code, now()); }
    void let_go(int code) { release(code, now()); }
};

}  // namespace hero_test
