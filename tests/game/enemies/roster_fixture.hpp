#pragma once
// A headless world for the roster and story foes: the game's sprites and sounds, a fresh game
// state, a room wide enough for the wolf's stretch, foes made by class name with a box of
// their own, the hero and sword blows placed by hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/walls.hpp"
#include "support/world.hpp"

namespace roster_test {

// Test sprites: a foe's box (32 by 32, origin at its feet) and a blow's box.
constexpr int spr_foe_box = 9600;
constexpr int spr_blow_box = 9601;

struct foe_world : test::world {
    foe_world() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        test::add_box_sprite(spr_foe_box, "test_foe_box", 32, 32, 16, 32);
        test::add_box_sprite(spr_blow_box, "test_blow_box", 24, 24, 12, 24);
        game::global = game::game_state{};
        game::global.controls_grid = game::default_controls_grid();
        enter(room(900, "foe_room", 3000, 1024));
        floor();
    }
    // Ground along the whole room with its top at y 500, where the foes stand.
    void floor() {
        auto* w = make<game::wall>(0, 500, "Instances_Walls");
        w->image_xscale = 3000.0 / 32;
    }
    ~foe_world() { game::global = game::game_state{}; }

    // A foe by its class name, as a room places one; null when it removed itself at creation.
    game::enemy* foe(const std::string& cls, double x = 300, double y = 500) {
        const engine::class_info* c = engine::class_registry::get().find(cls);
        EXPECT_NE(c, nullptr) << cls;
        if (!c) return nullptr;
        engine::instance* i = runtime.create(*c, x, y, runtime.layer_for("Instances_Enemies"));
        if (!i || !i->alive()) return nullptr;
        i->sprite_index = spr_foe_box;
        return i->as<game::enemy>();
    }
    template <class T>
    T* foe_of(double x = 300, double y = 500) {
        engine::instance* i = foe(T::static_class().name, x, y);
        return i ? static_cast<T*>(i) : nullptr;
    }
    game::player* hero(double x, double y) { return make<game::player>(x, y, "Instances_Player"); }
    // Moves the hero so that the gap between his box and the foe's right edge is `gap`, his
    // origin `rise` px above the foe's.
    static void put_beside(game::player& h, const game::enemy& e, double gap, double rise) {
        h.y = e.y - rise;
        h.x += e.bbox_right() + gap - h.bbox_left();
    }
    // A sword blow overlapping the foe, as the hero's swing makes one.
    game::hitbox_sword_1* blow_on(const game::enemy& e) {
        auto* h = make<game::hitbox_sword_1>(e.x, e.y - 4, "Instances_Player");
        h->sprite_index = spr_blow_box;
        return h;
    }
    static bool playing(const char* sound) { return engine::audio_is_playing(engine::sounds().find(sound)); }
};

}  // namespace roster_test
