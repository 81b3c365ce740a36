/*
 * Shows one placeholder line in the middle of the screen and goes to the valley room at the first
 * confirm press, which it tests in the GUI handler after drawing.
 */
#include "game/story_front_end/stand_ins.hpp"

#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// Draws the text twice, first one pixel right and down as a shadow, so the white copy lies on top.
// Horizontal alignment goes back to left afterwards; the font and vertical alignment stay as set.
void centred_line(double y, const std::string& text) {
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    const double x = engine::display_get_gui_width() / 2.0;
    engine::draw_set_colour(8388608);
    engine::draw_text(x + 1, y + 1, text);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(x, y, text);
    engine::draw_set_halign(engine::halign::left);
}

}  // namespace

bool story_confirm_pressed() {
    return engine::keyboard_check_pressed(engine::vk::anykey) || engine::gamepad_button_check_pressed(0, engine::gp::face1);
}

void prologue_stand_in::on_gui() {
    centred_line(engine::display_get_gui_height() / 2.0, "(the prologue is told here)");
    if (story_confirm_pressed()) engine::room_goto(room::northern_valley_0);
}

}  // namespace game
