#pragma once
// What each sprite of the manifest is drawn as: the one place that sorts names into kinds.
#include <string>
#include <vector>

#include "canvas.hpp"
#include "effects.hpp"
#include "families.hpp"
#include "overlay.hpp"

namespace engine {
struct sprite_info;
}

namespace art {

enum class source {
    game,      // the game draws it itself (walls, floors, triggers)
    painted,   // the manifest names a picture file of its own
    figure,
    effect,
    thing,
    backdrop,  // a parallax layer's picture, laid side by side (or both ways) by the game
    unknown,   // nothing here draws it: a plain stand-in is made and reported
};

struct sprite_plan {
    source what = source::unknown;
    const figure_kind* figure = nullptr;
    const effect_kind* fx = nullptr;
    thing_drawer thing = nullptr;
};

sprite_plan plan_for(const engine::sprite_info& sprite);
const char* source_name(source s);

// Every frame side by side, left to right: the strip the renderer reads. A figure's cells may
// be larger than its frame by a margin on every side (see draw_figure_strip).
canvas draw_strip(const engine::sprite_info& sprite, const sprite_plan& plan);

}  // namespace art
