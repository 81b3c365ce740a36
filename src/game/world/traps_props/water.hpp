#pragma once
// Water and the characters that stir it.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/world/traps_props/actor.hpp"

namespace game {

inline constexpr int spr_water = 1006;

// A placed body of water. It does not block anyone; the hero splashes when he falls into it
// and his footsteps and blows test whether they meet it. While any actor wades in it its
// surface waves build up, and they calm down after he leaves.
class water : public engine::instance {
public:
    REDCAPE_OBJECT(water, engine::instance)
    static constexpr bool is_indexed_class = true;
    double time_factor_max = 0.000002;
    double time_factor = 0.000002;
    double wfactor_max = 0.6;
    double hfactor_max = 0.4;
    double wfactor = 0;
    double hfactor = 0;
    REDCAPE_FIELDS(time_factor_max, time_factor, wfactor_max, hfactor_max, wfactor, hfactor)

    water() {
        sprite_index = spr_water;
        image_index = 1;   // its picture is held on the second frame
        image_speed = 0;
    }
    void on_step() override;
    void on_draw() override;
};

}  // namespace game
