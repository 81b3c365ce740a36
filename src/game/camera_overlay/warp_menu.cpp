// The warp menu a rest point opens: the activated rest points, each on its own row's line, and
// travel to the chosen one at once (no fade-out and no carrying of the hero's values). Its keys
// are fixed; the player's bindings play no part.
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"

namespace game {
namespace {

constexpr int warp_screen = 4;   // `pause_screen` of the warp list
constexpr int menu_guard = 10;   // frames an accepted confirm or cancel holds the next one off
constexpr double glyph_scale = 2;
constexpr double panel_half_height = 200;   // the pause background, 400 px tall, centred
constexpr double hints_above_border = 35;   // the lowest glyph's centre over the panel's bottom
constexpr double word_gap = 16;             // from a glyph's centre to its word

bool pad_pressed(int button) { return engine::gamepad_button_check_pressed(0, button); }

void close_menu(camera& c) {
    global.warp_menu = false;
    c.pause_screen = 0;
    global.control = true;
    global.game_paused = false;
}

void travel(camera& c, int room_id) {
    global.player_x = 0;
    global.player_y = 0;
    close_menu(c);
    c.pause_steps = menu_guard;
    engine::room_goto(room_id);
    camera_play_sound("select", 0, global.volume_effects);
}

void draw_glyph(int glyph, double x, double y) {
    engine::draw_sprite_ext(glyph, 0, x, y, glyph_scale, glyph_scale, 0, engine::colours::white, 1);
}

}  // namespace

void draw_warp_menu(camera& c) {
    if (!global.warp_menu) return;
    global.control = false;
    global.game_paused = true;
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_sprite(overlay_sprite(sprite_pause_background), 0, w / 2, h / 2);
    if (c.pause_screen != warp_screen) return;

    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(w / 2, h / 2 - 160, "WARP");

    const bool confirm = c.pause_steps == 0 && (engine::keyboard_check_pressed(engine::vk::enter) ||
                                                pad_pressed(engine::gp::face1));
    int k = 0;
    for (int i = 0; i < checkpoint_count; ++i) {
        const checkpoint_row& row = global.checkpoint_grid[static_cast<std::size_t>(i)];
        // Inactive rows keep their lines empty: every rest point has a place of its own.
        if (!row.active) continue;
        const double y = h / 2 - 150 + 20 * (i + 1);
        if (k == c.warp_cursor) {
            engine::draw_set_colour(highlight_yellow);
            engine::draw_text(w / 2, y, row.name);
            engine::draw_set_colour(engine::colours::white);
            if (confirm) {
                engine::draw_set_halign(engine::halign::left);
                travel(c, row.room_id);
                return;
            }
        } else {
            engine::draw_text(w / 2, y, row.name);
        }
        ++k;
    }
    engine::draw_set_halign(engine::halign::left);
    const int last = k - 1;

    // The key hints stand inside the panel's lower border, each with the word of what it does:
    // the arrows left of centre, confirm and cancel right of it.
    const bool pad = engine::gamepad_is_connected(0);
    const double hints = h / 2 + panel_half_height - hints_above_border;
    draw_glyph(*glyph_of_code(engine::vk::down), w / 2 - 100, hints);
    draw_glyph(*glyph_of_code(engine::vk::up), w / 2 - 100, hints - 20);
    draw_glyph(pad ? *glyph_of_code(engine::gp::face1) : glyph_enter, w / 2 + 60, hints);
    draw_glyph(pad ? *glyph_of_code(engine::gp::face2) : *glyph_of_code(engine::vk::escape), w / 2 + 150, hints);
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_valign(engine::valign::middle);
    engine::draw_text(w / 2 - 100 + word_gap, hints - 10, "CHOOSE");
    engine::draw_text(w / 2 + 60 + word_gap, hints, "TRAVEL");
    engine::draw_text(w / 2 + 150 + word_gap, hints, "BACK");
    engine::draw_set_valign(engine::valign::top);

    if (engine::keyboard_check_pressed(engine::vk::down) || pad_pressed(engine::gp::padd)) {
        ++c.warp_cursor;
        if (c.warp_cursor > last) c.warp_cursor = 0;
        camera_play_sound("cursor_sound", 12, global.volume_effects);
    }
    if (engine::keyboard_check_pressed(engine::vk::up) || pad_pressed(engine::gp::padu)) {
        --c.warp_cursor;
        if (c.warp_cursor < 0) c.warp_cursor = last < 0 ? 0 : last;
        camera_play_sound("cursor_sound", 12, global.volume_effects);
    }
    const bool cancel = engine::keyboard_check_pressed(engine::vk::escape) || pad_pressed(engine::gp::start) ||
                        pad_pressed(engine::gp::face2);
    if (cancel && c.pause_steps == 0) {
        close_menu(c);
        c.pause_steps = menu_guard;
        camera_play_sound("select", 12, global.volume_effects);
    }
}

}  // namespace game
