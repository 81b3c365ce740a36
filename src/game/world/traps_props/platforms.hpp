#pragma once
// The horizontal moving platform and the rail it runs along.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

inline constexpr int spr_platform_horizontal = 1002;
inline constexpr int spr_rail_horizontal = 1003;

// An invisible marker laid along a horizontal platform's track.
class rail_horizontal : public engine::instance {
public:
    REDCAPE_OBJECT(rail_horizontal, engine::instance)
    static constexpr bool is_indexed_class = true;
    rail_horizontal() {
        sprite_index = spr_rail_horizontal;
        visible = false;
    }
};

// Solid ground that shuttles 1 px per frame between the ends of its rail. It waits 10 frames,
// sets out toward the hero and turns wherever no rail lies 30 px ahead. Characters standing on
// it (or the hero hanging from its side) add `my_speed` to their own x every frame.
class platform_horizontal : public wall {
public:
    REDCAPE_OBJECT(platform_horizontal, wall)
    double my_speed = 0;   // px per frame, +1 or -1 once moving
    REDCAPE_FIELDS(my_speed)

    platform_horizontal() { sprite_index = spr_platform_horizontal; }
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
};

}  // namespace game
