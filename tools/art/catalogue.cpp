/*
 * Decides how each sprite gets its picture and draws those made by code. plan_for tries the kinds
 * in a fixed order and stores the matching drawer or table row in the plan. draw_strip then
 * follows the plan, using the pointer that belongs to its source, so the two must stay in step. A
 * name that nothing claims keeps the default plan and ends as a grey diamond.
 */
#include "catalogue.hpp"

#include <algorithm>
#include <string_view>

#include "backgrounds.hpp"
#include "logo.hpp"
#include "engine/sprites.hpp"

namespace art {
namespace {

// The terrain is drawn by the game per area, the triggers only as a faint guide: pictures of
// ours would hide that.
bool drawn_by_game(std::string_view n) {
    static constexpr std::string_view exact[] = {"spr_wall", "spr_wall_thin", "spr_platform_horizontal", "spr_rail_horizontal",
                                                 "spr_realwall", "spr_trigger"};
    return std::find(std::begin(exact), std::end(exact), n) != std::end(exact);
}

void stand_in(canvas& c) {
    // Says what it is: a grey diamond, not a picture.
    const double w = c.width(), h = c.height();
    c.polygon({{w / 2, 1}, {w - 1, h / 2}, {w / 2, h - 1}, {1, h / 2}}, rgb(128, 128, 128, 0.5f));
}

}  // namespace

const char* source_name(source s) {
    switch (s) {
        case source::game: return "drawn by the game";
        case source::painted: return "painted";
        case source::figure: return "figure";
        case source::effect: return "effect";
        case source::thing: return "thing";
        case source::backdrop: return "backdrop";
        case source::unknown: return "stand-in";
    }
    return "?";
}

sprite_plan plan_for(const engine::sprite_info& s) {
    sprite_plan p;
    // A picture file wins over any drawing that the name would match.
    if (!s.image.empty()) {
        p.what = source::painted;
    } else if (drawn_by_game(s.name)) {
        p.what = source::game;
    } else if ((p.thing = backdrop_of(s.name))) {
        p.what = source::backdrop;
    } else if ((p.thing = logo_of(s.name)) || (p.thing = thing_of(s.name))) {
        p.what = source::thing;
    } else if (effect_first(s.name) && (p.fx = effect_of(s.name))) {
        // Names with an effect's prefix or suffix are claimed before figures are asked; other
        // names reach the effect table only once figure_of has failed.
        p.what = source::effect;
    } else if ((p.figure = figure_of(s.name))) {
        p.what = source::figure;
    } else if ((p.fx = effect_of(s.name))) {
        p.what = source::effect;
    }
    return p;
}

canvas draw_strip(const engine::sprite_info& s, const sprite_plan& plan) {
    if (plan.what == source::figure) return draw_figure_strip(s, *plan.figure);   // may stand out beyond its frames
    const int w = std::max(1, s.width), h = std::max(1, s.height), frames = std::max(1, s.frames);
    canvas strip(w * frames, h);
    for (int f = 0; f < frames; ++f) {
        // A fresh canvas per frame clips drawings at the frame's edge, so they cannot spill into
        // the next cell.
        canvas c(w, h);
        switch (plan.what) {
            case source::effect: draw_effect(c, s, *plan.fx, f); break;
            case source::thing:
            case source::backdrop: plan.thing(c, s, f); break;
            case source::unknown: stand_in(c); break;
            case source::figure:
            case source::game:
            // Sprites drawn by the game or painted elsewhere leave their frames transparent here.
            case source::painted: break;
        }
        strip.draw(c, f * w, 0);
    }
    return strip;
}

}  // namespace art
