/*
 * Draws a string as a shadowed label through the engine's shared draw state, which later drawing
 * inherits.
 */
#include "game/world/items_portals/world_text.hpp"

#include "engine/draw.hpp"

namespace game {

void draw_world_text(double x, double y, std::string_view text) {
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_colour(engine::colours::navy);
    // Drawn first, so the white copy covers it where they overlap.
    engine::draw_text(x + 1, y + 1, text);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(x, y, text);
    // Colour stays white on return.
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_font(engine::font_find("basic"));
}

}  // namespace game
