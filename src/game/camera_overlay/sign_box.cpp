/*
 * Shows one modal message at a time, with the same short delay before it opens and before it
 * closes. The text lives in `global.sign_string`, the glyphs and their scale on the camera, and
 * `global.sign_message` tells whether the box is up. Opening only stores these and starts alarm 1;
 * the alarm handler is a toggle that pauses the game and holds the hero, or undoes both. While the
 * box is up, its draw code also polls the interact control and starts that alarm again to close
 * it.
 */
#include "game/camera_overlay/sign_box.hpp"

#include <array>
#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/narration_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// Wrap and line gap serve both drawing and measuring the message; if the two differed, the glyph
// row would no longer sit right under the last line.
constexpr double sign_wrap = 600;
constexpr double sign_line_gap = 20;
constexpr double glyph_row_gap = 16;      // between the message's last line and the glyphs
constexpr double glyph_spacing = 40;      // centre to centre, at scale 1

bool interact_pressed() {
    const control_binding& b = global.controls_grid[control_interact];
    // A key code of 1 or less and a pad code of 0 or less are not polled, so such a binding cannot
    // close the box.
    return (b.key > 1 && engine::keyboard_check_pressed(b.key)) ||
           (b.pad > 0 && engine::gamepad_button_check_pressed(0, b.pad));
}

}  // namespace

int interact_prompt_glyph() {
    if (hero_fallen()) return no_glyph;
    const control_binding& b = global.controls_grid[control_interact];
    return engine::gamepad_is_connected(0) ? b.pad_glyph : b.key_glyph;
}

void sign_box_open(std::string_view text, int glyph_0, int glyph_1, int glyph_2, int glyph_3, double scale) {
    global.sign_string = std::string(text);
    camera* c = engine::instance_find<camera>();
    if (!c) return;
    c->sign_sprite_0 = glyph_0;
    c->sign_sprite_1 = glyph_1;
    c->sign_sprite_2 = glyph_2;
    c->sign_sprite_3 = glyph_3;
    c->sign_sprite_scale = scale;
    // The alarm toggles, so open only while `sign_message` is false: with a box up, this call
    // would swap its text and then close it. A second call before the alarm fires just restarts
    // the count.
    c->alarm[1] = sign_box_delay;
}

void sign_box_alarm(camera& c) {
    player_record* hero = camera_hero();
    if (!global.sign_message) {
        global.control = false;
        global.sign_message = true;
        if (hero) {
            hero->can_jump = hero->can_move = hero->can_cancel = false;
            hero->h_speed = 0;
            hero->my_state = player_idle;
        }
        global.game_paused = true;
        return;
    }
    c.sign_sprite_0 = c.sign_sprite_1 = c.sign_sprite_2 = c.sign_sprite_3 = no_glyph;
    c.sign_sprite_scale = 1;
    global.sign_message = false;
    // The three flags are set to true whatever they were before the box opened; nothing remembers
    // their earlier values.
    if (hero) hero->can_jump = hero->can_move = hero->can_cancel = true;
    global.control = true;
    global.game_paused = false;
}

void draw_sign_sprites(double scale, int glyph_0, int glyph_1, int glyph_2, int glyph_3) {
    std::array<int, 4> shown{};
    int count = 0;
    for (int g : {glyph_0, glyph_1, glyph_2, glyph_3})
        if (g >= 0) shown[static_cast<std::size_t>(count++)] = g;
    if (count == 0) return;
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_set_font(engine::font_find("basic"));
    // The message starts at h / 2, so its measured height gives the row's place. The font must be
    // set before measuring.
    const double below = h / 2 + engine::string_height_ext(global.sign_string, sign_line_gap, sign_wrap) + glyph_row_gap;
    const double gap = glyph_spacing * scale;
    // Centres the row on the glyphs really shown. Two at scale 2 have a gap of 80 and stand at w /
    // 2 - 40 and w / 2 + 40.
    const double first = w / 2 - gap * (count - 1) / 2;
    for (int k = 0; k < count; ++k)
        engine::draw_sprite_ext(shown[static_cast<std::size_t>(k)], 0, first + gap * k, below, scale, scale, 0,
                                engine::colours::white, 1);
}

void draw_sign_box(camera& c) {
    if (!global.sign_message) return;
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_sprite(spr_narration_bg, 0, w / 2, h * 6 / 10);

    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    engine::draw_set_colour(engine::colours::navy);
    engine::draw_text_ext(w / 2 + 1, h / 2 + 1, global.sign_string, sign_line_gap, sign_wrap);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text_ext(w / 2, h / 2, global.sign_string, sign_line_gap, sign_wrap);
    // Alignment outlasts the call that set it; "RETURN" below is placed by its left edge.
    engine::draw_set_halign(engine::halign::left);

    draw_sign_sprites(c.sign_sprite_scale, c.sign_sprite_0, c.sign_sprite_1, c.sign_sprite_2, c.sign_sprite_3);

    engine::draw_set_colour(engine::colours::navy);
    engine::draw_text(w - 100 + 1, h - 100 + 1, "RETURN");
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(w - 100, h - 100, "RETURN");
    engine::draw_sprite_ext(interact_prompt_glyph(), 0, w - 150, h - 90, 2, 2, 0, engine::colours::white, 1);

    // Each press within the closing frames starts them again.
    if (interact_pressed()) c.alarm[1] = sign_box_delay;
}

}  // namespace game
