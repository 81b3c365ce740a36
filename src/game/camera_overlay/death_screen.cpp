// The death screen: the world darkens slowly once the hero's health is gone and, from the 121st
// frame, a sentence and the pause control's prompt show. The restart itself is the pause key's
// (camera_pause.cpp), which does not wait for this screen.
#include <algorithm>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"

namespace game {
namespace {

constexpr int death_steps_cap = 150;
constexpr int death_text_after = 120;
constexpr double death_darken_rate = 0.002;   // full black after 500 frames
constexpr double prompt_scale = 4;
constexpr double prompt_word_below = 40;   // the word's top under the glyph's centre

}  // namespace

std::string death_prompt_words(bool pad) {
    const control_binding& pause = global.controls_grid[control_pause];
    return "Press " + code_word(pad ? pause.pad : pause.key) + " to wake at your last rest";
}

namespace {

}  // namespace

void draw_death_screen(camera& c) {
    if (hero_fallen()) {
        c.death_steps = std::min(c.death_steps + 1, death_steps_cap);
        // No cap: it keeps deepening until the restart.
        c.deathscreen_alpha += death_darken_rate;
        draw_black_screen(c.deathscreen_alpha);
    }
    if (c.death_steps <= death_text_after) return;
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    draw_shadowed_text(w / 2, h / 2 - 100, c.death_text, shadow_orange);
    engine::draw_set_halign(engine::halign::left);
    const control_binding& pause = global.controls_grid[control_pause];
    const bool pad = engine::gamepad_is_connected(0);
    const int glyph = pad ? pause.pad_glyph : pause.key_glyph;
    if (glyph > 0) engine::draw_sprite_ext(glyph, 0, w / 2, h / 2, prompt_scale, prompt_scale, 0, engine::colours::white, 1);
    // A key's picture alone says little at a glance: the prompt names the bound key in words.
    engine::draw_set_halign(engine::halign::center);
    draw_shadowed_text(w / 2, h / 2 + prompt_word_below, death_prompt_words(pad), shadow_orange);
    engine::draw_set_halign(engine::halign::left);
}

}  // namespace game
