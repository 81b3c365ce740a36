#pragma once
// A room for the enemies' effects: the game's sprites and sounds, a floor, the hero on it and
// a foe to act as caster or boss; helpers to count what effects make over their lives.
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/hero_fixture.hpp"

namespace spell_test {

constexpr double floor_top = 600;
constexpr int spr_test_foe = 9800;

struct effects_world : hero_test::hero_world {
    game::player* p = nullptr;
    game::enemy* foe = nullptr;

    effects_world() {
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        block(0, floor_top, 4000, 64);
        p = hero(500, floor_top);
        test::add_box_sprite(spr_test_foe, "spr_test_foe", 32, 64, 16, 32);
        foe = make<game::enemy>(900, floor_top - 32);
        foe->sprite_index = spr_test_foe;
        step();
    }
    ~effects_world() { game::global.game_paused = false; }

    template <class T>
    T* effect(double x, double y) {
        return make<T>(x, y, game::effects_layer);
    }
    void paused(bool on) { game::global.game_paused = on; }
};

// Every instance of T seen at the end of any frame since the tracker was made.
template <class T>
struct seen {
    std::set<std::int64_t> ids;
    void look() {
        engine::for_each<T>([&](T& i) { ids.insert(i.id()); });
    }
    std::size_t count() const { return ids.size(); }
};

}  // namespace spell_test
