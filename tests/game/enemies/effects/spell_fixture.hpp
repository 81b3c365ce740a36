#pragma once
// A room for the enemies' effects: the game's sprites and sounds, a floor, the hero on it and
// a foe to act as caster or boss; helpers to count what effects make over their lives.
#include <cmath>
#include <set>
#include <span>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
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
    // Steps until `i` is gone; returns the frames it took, or -1 past `limit`.
    int frames_to_end_of(const engine::instance& i, int limit = 1000) {
        const auto id = i.id();
        for (int k = 1; k <= limit; ++k) {
            step();
            if (!engine::find_by_id(id)) return k;
        }
        return -1;
    }
};

// Every instance of T seen at the end of any frame since the tracker was made.
template <class T>
struct seen {
    std::set<std::int64_t> ids;
    void look() {
        engine::for_each<T>([&](T& i) { ids.insert(i.id()); });
    }
    // The same, calling `on_new` with each instance the first time it is seen.
    template <class F>
    void look(F&& on_new) {
        engine::for_each<T>([&](T& i) {
            if (ids.insert(i.id()).second) on_new(i);
        });
    }
    std::size_t count() const { return ids.size(); }
};

// A spell of class T cast by the world's foe.
template <class T>
T* cast(effects_world& w, double x, double y = floor_top - 1) {
    T* s = w.effect<T>(x, y);
    s->my_parent = w.foe;
    return s;
}

// Steps until no instance of T is left; returns every T and every hitbox H seen meanwhile.
template <class T, class H>
struct run_out {
    seen<T> spells;
    seen<H> blows;
    run_out(effects_world& w, int limit = 2000) {
        for (int k = 0; k < limit && engine::instance_exists<T>(); ++k) {
            w.step();
            spells.look();
            blows.look();
        }
    }
};

// What a spell's sprite must allow for its frame rules.
struct sprite_rule {
    int number;
    double last;       // the frame the spell must pass to end
    double tightest;   // the narrowest open window's width it must step inside, 0 none
};

// Whole frames are met exactly (= n tests), every open window has a step inside it, and the
// last frame is passed before the animation wraps.
inline void expect_sprite_rules(std::span<const sprite_rule> rules) {
    for (const sprite_rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        ASSERT_NE(s, nullptr) << r.number;
        EXPECT_EQ(std::fmod(1.0, s->speed), 0) << s->name;
        if (r.tightest > 0) EXPECT_LT(s->speed, r.tightest) << s->name << " steps over its narrowest window";
        EXPECT_LT(r.last + s->speed, s->frames) << s->name << " wraps before passing " << r.last;
    }
}

}  // namespace spell_test
