#include "game/world/traps_props/water.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace game {

void water::on_step() {
    // Paused or not: the waves are scenery, not play.
    image_speed = 0;
    if (engine::place_meeting<actor>(*this, x, y)) {
        time_factor = time_factor_max;
        if (wfactor < wfactor_max) wfactor += 0.002;
        if (hfactor < hfactor_max) hfactor += 0.002;
    } else {
        // Each settles at exactly 0, not a rounding error below it.
        if (time_factor > 0) time_factor = std::max(0.0, time_factor - 0.00000001);
        if (wfactor > 0) wfactor = std::max(0.0, wfactor - 0.001);
        if (hfactor > 0) hfactor = std::max(0.0, hfactor - 0.001);
    }
}

void water::on_draw() {
    static const int waterwave = engine::shader_find("waterwave");
    const engine::sprite_info* s = engine::sprites().get(sprite_index);
    const double w = s ? s->width : 1, h = s ? s->height : 1;
    // The wave clock: microseconds since the run began, counted in frames so that a replay
    // draws the same waves.
    const double micros = static_cast<double>(engine::rt().frame_count()) * 1e6 / 60.0;
    engine::shader_set(waterwave);
    engine::shader_set_uniform_f("pixelW", static_cast<float>(1.0 / w));
    engine::shader_set_uniform_f("pixelH", static_cast<float>(1.0 / h));
    engine::shader_set_uniform_f("factor_W", static_cast<float>(wfactor));
    engine::shader_set_uniform_f("factor_H", static_cast<float>(hfactor));
    engine::shader_set_uniform_f("time", static_cast<float>(micros * time_factor));
    engine::draw_self(*this);
    engine::shader_reset();
}

}  // namespace game
