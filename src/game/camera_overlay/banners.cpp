// The area-name reveal and the announcement banner (one reveal sequence shared by both), the
// one-line world message and the corner notification. All their countdowns run in the overlay
// draw, so they go on while the world is paused.
#include "game/camera_overlay/banners.hpp"

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/random.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {


bool sound_playing(std::string_view name) {
    const engine::sound_id s = engine::sounds().find(name);
    return s != engine::no_sound && engine::audio_is_playing(s);
}

void play_unless_playing(std::string_view name) {
    if (!sound_playing(name)) camera_play_sound(name, 12, global.volume_effects);
}

void set_time(camera& c, int steps) {
    c.luma_steps = steps;
    c.luma_time = static_cast<double>(steps) / luma_full_steps;
}

void draw_revealed(camera& c, std::string_view sprite, int frame) {
    const int spr = overlay_sprite(sprite);
    if (spr == engine::no_sprite) return;
    if (c.shader_luma < 0) c.shader_luma = engine::shader_find(luma_shader_name);
    const double x = engine::gui_width() / 2, y = engine::gui_height() * 2 / 7;
    const engine::sprite_info* info = engine::sprites().get(spr);
    const double w = info ? info->width : 1, h = info ? info->height : 1;
    const double left = x - (info ? info->origin_x : 0), top = y - (info ? info->origin_y : 0);
    engine::shader_set(c.shader_luma);
    engine::texture_set_stage_sprite("mask_texture", overlay_sprite(sprite_luma_mask), c.luma_mask_tex);
    engine::texture_set_stage_sprite("ramp_texture", overlay_sprite(sprite_luma_ramp), c.ramp_tex);
    engine::shader_set_uniform_f("time", static_cast<float>(c.luma_time));
    engine::shader_set_uniform_f("rim_size", static_cast<float>(luma_rim_size));
    engine::shader_set_uniform_f("inverse", static_cast<float>(luma_inverse));
    engine::shader_set_uniform_f("no_blend_ratio", static_cast<float>(luma_no_blend_ratio));
    // Where the picture lies, so the mask is read over the picture and not over its atlas.
    engine::shader_set_uniform_f("image_rect", static_cast<float>(left), static_cast<float>(top),
                                 static_cast<float>(w), static_cast<float>(h));
    engine::draw_sprite(spr, frame, x, y);
    engine::shader_reset();
}

}  // namespace

void luma_sequence_step(camera& c, bool& request) {
    switch (c.luma_sequence) {
        case 0:
            c.luma_wait_steps = luma_hold_frames;
            set_time(c, 0);
            c.ramp_tex = luma_ramp_glow;
            c.luma_sequence = 1;
            break;
        case 1:
            if (c.luma_steps < luma_full_steps) {
                set_time(c, c.luma_steps + 1);
                if (c.luma_steps == luma_fadein_step) play_unless_playing("fadein");
            } else {
                c.luma_sequence = 2;
            }
            break;
        case 2:
            c.ramp_tex = luma_ramp_fire;
            // A new mask every frame: the held name flickers.
            c.luma_mask_tex = engine::irandom(luma_mask_frames - 1);
            if (c.luma_wait_steps > 0) {
                --c.luma_wait_steps;
            } else {
                c.luma_sequence = 3;
            }
            break;
        default:
            if (c.luma_steps > 0) {
                set_time(c, c.luma_steps - 1);
                if (c.luma_time > luma_fadeout_above) play_unless_playing("fadeout");
            } else {
                request = false;
                c.luma_sequence = 0;
            }
            break;
    }
}

void draw_area_reveal(camera& c) {
    if (!c.need_luma) return;
    global.last_area = global.current_area;
    luma_sequence_step(c, c.need_luma);
    // The warp list opens over the middle of the screen, where the title dissolves: the title
    // keeps its time but is not drawn under the list.
    if (!global.warp_menu) draw_revealed(c, sprite_area_names, c.image_luma);
}

void draw_announcement(camera& c) {
    if (!c.need_announcement) return;
    // A second announcement during the banner only changes the picture for the rest of it.
    c.image_announcement = global.current_announcement;
    luma_sequence_step(c, c.need_announcement);
    draw_revealed(c, sprite_announcements, c.image_announcement);
}

void draw_world_message(camera&) {
    if (global.message_steps <= 0) return;
    --global.message_steps;
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    draw_shadowed_text(engine::gui_width() / 2, engine::gui_height() / 2, global.global_message, shadow_navy, 20, 600);
    engine::draw_set_halign(engine::halign::left);
}

void draw_notification(camera&) {
    if (global.notification_life <= 0) return;
    --global.notification_life;
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::right);
    engine::draw_set_valign(engine::valign::top);
    draw_shadowed_text(engine::gui_width() - 10, 10, global.notification_text, shadow_navy, 16, 200);
    engine::draw_set_halign(engine::halign::left);
}

}  // namespace game
