#pragma once
// A small room for playing real kinds' attacks: a floor, the hero standing a given box gap
// away on the foe's left, and the foe facing away from him, so every turn shows.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "draw_fixture.hpp"
#include "engine/queries.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/world/terrain/walls.hpp"

namespace sweep_test {

struct attack_room : draw_test::draw_world {
    game::enemy* e = nullptr;
    // Which rows' windows held: (stage, row).
    std::set<std::pair<const game::sched::attack_stage*, std::size_t>> fired;
    game::sched::scoped_row_watcher watcher{
        [this](const game::enemy&, const game::sched::attack_stage& s, std::size_t row) { fired.insert({&s, row}); }};

    static constexpr double foe_x = 500, foe_y = 400;

    explicit attack_room(game::enemy_kind kind, double gap = 5) {
        game::wall* floor = make<game::wall>(0, foe_y + 24, "Instances_Walls");
        floor->image_xscale = 2048.0 / engine::sprites().get(floor->sprite_index)->width;
        place_hero(foe_x - 100, foe_y);
        e = place_foe(kind, foe_x, foe_y);
        step();   // the foe settles into its idle
        hero_at_gap(gap);
        e->my_direction = "right";
        e->image_index = 0;
    }
    double gap() const { return engine::box_gap(e->bbox(), hero->bbox()); }
    // Moves the hero along x until his box lies `g` px left of the foe's.
    void hero_at_gap(double g) {
        hero->x += e->bbox().left - g - hero->bbox().right;
        EXPECT_EQ(gap(), g);
    }
    bool row_fired(const game::sched::attack_stage& s, std::size_t row) const { return fired.count({&s, row}) > 0; }
};

}  // namespace sweep_test
