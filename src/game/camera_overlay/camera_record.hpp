#pragma once
// The camera's record: every field of the `camera`, which other subsystems read and write
// typed through engine::instance_find<camera_record>(). The handlers are in camera.hpp.
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {

struct camera_record : engine::instance, post_process_fields {
    REDCAPE_RECORD(engine::instance)

    // Follow and framing.
    engine::target following;        // the hero unless another object points it at itself
    double scroll_tween = 0.1;
    double xx = 0, yy = 0;           // the view's top-left corner after clamping and shake
    int view_handle = 0;
    double orig_x_size = 0, orig_y_size = 0;
    double zoom = 0.6;
    double target_zoom = 0.6;
    double zoom_factor = 0.005;
    double zoom_x = 0, zoom_y = 0;
    double camDist = -200;           // eye distance: negative, in front of the room plane
    double target_camDist = -200;
    double camFov = 75;
    double camAsp = 0;
    double shake_x = 0, shake_y = 0;
    double angle_x = 0, angle_y = 0;
    double border_x1 = 16, border_x2 = -16, border_y1 = 16, border_y2 = -16;

    // Fades.
    double blackscreen_alpha = 1;
    double whitescreen_alpha = 0;
    double thunder_alpha = 0;

    // Keys handled outside the hero's controls.
    int input_pause = 0, input_pause_gp = 0;
    int pause_steps = 0;             // input guard of the pause book and warp menu
    int console_trigger = 0;         // frames the console's hold key has been held
    int console_steps = 10;

    // Start values of the fields the other overlay pieces own.
    // Death screen.
    int death_steps = 0;
    double deathscreen_alpha = 0;
    std::string death_text;
    // Blindness screen and status warnings.
    int blindness_steps = 0;
    double blindness_alpha = 0;
    int status_steps_confusion = 0, status_steps_blindness = 0, status_steps_paralyzed = 0;
    // Experience counter, recall icon, area-name reveal and banner.
    int xp_life = 0;
    double xp_alpha = 0;
    int recall_sprite = -1;
    bool need_luma = false;
    int image_luma = 0;              // the area whose name is revealed
    bool need_announcement = false;
    int image_announcement = 0;      // the banner frame
    // HUD and banners: the reveal sequence the area name and the banner share.
    int luma_sequence = 0;           // stage 0 to 3
    double luma_time = 0;            // reveal amount 0 to 1, always luma_steps / 250
    int luma_steps = 0;              // frames risen: the amount counts whole frames, so 0.32 is met exactly
    int luma_wait_steps = 100;
    int ramp_tex = 0;                // frame of the ramp: 0 glow, 1 fire
    int luma_mask_tex = 0;           // frame of the mask, 0 to 2
    int shader_luma = -1;
    // Dialogue runner: the line's typewriter cursor and whether the line is complete.
    bool can_skip = false;
    text_cursor typewriter;
    // Sign box.
    int sign_sprite_0 = -1, sign_sprite_1 = -1, sign_sprite_2 = -1, sign_sprite_3 = -1;
    double sign_sprite_scale = 1;
    // Warp menu.
    int warp_cursor = 0;
    // Debug console.
    int console_position = 0, console_command = 0, console_ability = 0, console_spawn = 0, console_graphics = 0;
    int load_spawn = -1;
    // Debug console (debug_console.cpp): the values of the foe under the mouse on the inspect
    // page, gathered and shown within one frame.
    double inspect_health = 0, inspect_parry_health = 0, inspect_steps_until_attack = 0, inspect_h_speed = 0;
    // Pause book.
    int pause_screen = 0, cursor = 0, left_cursor_position = 0, right_cursor_position = 0;
    double map_zoom = 1, map_target_zoom = 1;
    double book_x_max = 0, book_x = 0;
    bool book_inside = false;
    double book_subimage = 0;
    int steps_till_open_max = 20, steps_till_open = 20;
    // Options pages.
    double mus_to_load = 1, vol_to_load = 1;
    bool waiting_input = false;
    int input_to_change = -1, sprite_to_change = -1;
    // Pause book pages and rebinding (pause_book.cpp, pause_pages.cpp, options_pages.cpp):
    // the open page, at most one, and the code a rebinding page just took.
    bool show_experience = false, show_map = false, show_inventory = false, show_recalls = false;
    bool show_abilities = false, show_narrative = false, show_options = false, show_keyboard = false;
    bool show_gamepad = false;
    int key_to_bind = 0;

    REDCAPE_FIELDS(scroll_tween, xx, yy, view_handle, orig_x_size, orig_y_size, zoom, target_zoom, zoom_factor,
                   zoom_x, zoom_y, camDist, target_camDist, camFov, camAsp, shake_x, shake_y, angle_x, angle_y,
                   border_x1, border_x2, border_y1, border_y2, blackscreen_alpha, whitescreen_alpha, thunder_alpha,
                   input_pause, input_pause_gp, pause_steps, console_trigger, console_steps, death_steps,
                   deathscreen_alpha, death_text, blindness_steps, blindness_alpha, status_steps_confusion,
                   status_steps_blindness, status_steps_paralyzed, xp_life, xp_alpha, recall_sprite, need_luma,
                   image_luma, need_announcement, image_announcement, can_skip, typewriter, sign_sprite_0, sign_sprite_1,
                   sign_sprite_2, sign_sprite_3, sign_sprite_scale, warp_cursor, console_position, console_command, console_ability,
                   console_spawn, console_graphics, load_spawn, inspect_health, inspect_parry_health,
                   inspect_steps_until_attack, inspect_h_speed, pause_screen, cursor, left_cursor_position,
                   right_cursor_position, map_zoom, map_target_zoom, book_x_max, book_x, book_inside,
                   book_subimage, steps_till_open_max, steps_till_open, mus_to_load, vol_to_load, waiting_input,
                   input_to_change, sprite_to_change, bloom_threshold, bloom_range, blur_steps, sigma,
                   bloom_intensity, bloom_darken, bloom_saturation, shader_bloom_lum, shader_blur,
                   shader_bloom_blend, srf_ping, srf_pong, bloom_texture, texel_w, texel_h, width_factor,
                   height_factor, final_width, final_height, luma_sequence, luma_time, luma_steps,
                   luma_wait_steps, ramp_tex, luma_mask_tex, shader_luma, show_experience, show_map,
                   show_inventory, show_recalls, show_abilities, show_narrative, show_options, show_keyboard,
                   show_gamepad, key_to_bind)
};

}  // namespace game
