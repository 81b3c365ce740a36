#pragma once
// A foe of a real kind playing its own schedule against a hero who stands still: the hero set
// at a given box gap, the blows each frame makes, and the animations the attack goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/world/terrain/walls.hpp"

namespace attack_test {

struct blow {
    long frame;
    double x, y;
};

struct attack_world : draw_test::draw_world {
    game::enemy* e = nullptr;        // the foe, as a schedule sees it
    std::vector<int> animations;   // each animation the attack entered, in order

    explicit attack_world(game::enemy_kind kind, double foe_x = 500) {
        place_hero(foe_x - 100);
        e = place_foe(kind, foe_x);
        e->my_direction = "right";
        step();
    }

    // Moves the hero along x, on the foe's left or right, until the boxes are `gap` apart.
    void hero_at_gap(double gap, bool left = true) {
        hero->x = left ? e->x - 500 : e->x + 500;
        const double now = engine::distance_to_object<game::player_record>(*e);
        hero->x += left ? now - gap : gap - now;
        ASSERT_EQ(engine::distance_to_object<game::player_record>(*e), gap);
    }
    // The hero's box bottom `dy` below the foe's.
    void hero_bottom_off(double dy) { hero->y += e->bbox_bottom() + dy - hero->bbox_bottom(); }

    void start(int pattern, bool roll_catch = false) { start_attack(pattern, 0, roll_catch); }
    // One frame, noting the animation the attack shows now.
    void frame() {
        step();
        if (animations.empty() || animations.back() != e->my_animation) animations.push_back(e->my_animation);
    }
    // Frames while the attack lasts; `each` looks after every one.
    int run(const std::function<void()>& each = {}, int limit = 400) {
        int frames = 0;
        while (e->attack && frames < limit) {
            frame();
            if (each) each();
            ++frames;
        }
        return frames;
    }
};

inline bool playing(engine::sound_id s) { return engine::audio_is_playing(s); }
inline bool playing(const char* name) { return playing(engine::sounds().find(name)); }

// A wall of the given box, on the walls' layer.
inline game::wall* wall_at(attack_world& w, double left, double top, double width, double height) {
    auto* wall = w.make<game::wall>(left, top, "Instances_Walls");
    wall->image_xscale = width / 32;
    wall->image_yscale = height / 32;
    return wall;
}

// The blows of class H made so far, each once, with the frame it was first seen on.
template <class H>
struct blows_of {
    std::set<std::int64_t> seen;
    std::vector<blow> made;
    void collect(const draw_test::draw_world& w) {
        engine::for_each<H>([&](H& h) {
            if (seen.insert(h.id()).second) made.push_back({w.now(), h.x, h.y});
        });
    }
};

}  // namespace attack_test
