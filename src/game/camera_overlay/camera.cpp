/*
 * Runs the per-frame cycle of the room's camera: the step moves the view, draw begin projects it,
 * and the GUI events composite the picture and stack the overlay on top. Creation resets the
 * shared `global` state, so entering a room ends pauses, boxes and cutscene locks left from the
 * one before. Window size, GUI size and aspect all come from the ideal size, through
 * camera_apply_window. The view's corner and size live in the engine's view and pass from one
 * frame to the next, so the order of calls in a step matters.
 */
#include "game/camera_overlay/camera.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/player.hpp"

namespace game {

REDCAPE_RECORD_OF(camera_record, camera)

namespace {

// The sounds whose gain follows the music and effects volumes while they play, set without
// the per-sound factor some of them were started with.
constexpr std::array<std::string_view, 21> music_tracks{
    "music_pressure", "music_home",     "music_reflexes", "music_slow_burn", "music_hatred",
    "music_gurmathen", "music_pigman",  "music_flereghan", "music_magus",    "music_necro",
    "music_durz",     "music_hunter",   "music_deathblade", "music_captain", "music_golems",
    "music_puppeteer", "music_dragon",  "music_king",     "music_reaper",    "music_res",
    "music_title",
};
constexpr std::array<std::string_view, 24> ambience_tracks{
    "amb_astray_caverns", "amb_country_night_0", "amb_elarisad_0",   "amb_glutton_field", "amb_graves_giants",
    "amb_horror_0",       "amb_house_dark_0",    "amb_mountains_0",  "amb_nv_0",          "amb_palace_0",
    "amb_pedlar_pass_0",  "amb_pedlar_pass_1",   "amb_rain",         "amb_sponger",       "amb_swallower_0",
    "amb_swallower_1",    "amb_thunder",         "amb_mergont_day",  "amb_mergont_night", "amb_castle",
    "amb_edge_day",       "amb_edge_night",      "amb_gm_day",       "amb_gm_night",
};

// Held to at least 1, so the aspect division never meets a zero height and no surface or window is
// asked for with an empty size.
int ideal_w() { return std::max(1, global.ideal_width); }
int ideal_h() { return std::max(1, global.ideal_height); }

}  // namespace

void camera_play_sound(std::string_view name, int priority, double gain) {
    const engine::sound_id s = engine::sounds().find(name);
    if (s == engine::no_sound) return;
    const std::int64_t v = engine::audio_play_sound(s, priority, false);
    // The gain goes to this one voice, so it has to wait until the sound has started; a negative
    // voice means nothing started.
    if (v >= 0) engine::audio_sound_gain(v, gain, 0);
}

// Scales a pair of base margins by the ideal size relative to 960 by 540, then offsets them by 16.
// For 1920 by 1080 the pair is 150 and 100, so wx = 300 and hy = 200, giving x from -284 to 284
// and y from -184 to 184. Width 960 keeps the struct's plain 16 and -16; an unlisted width uses
// the pair of 1280.
camera_margins margins_for(int ideal_width, int ideal_height) {
    double a = 60, b = 80;
    switch (ideal_width) {
        case 960: return {};
        case 1280: a = 60, b = 80; break;
        case 1366: a = 80, b = 60; break;
        case 1600: a = 100, b = 80; break;
        case 1920: a = 150, b = 100; break;
        default: break;
    }
    const double wx = ideal_width / 960.0 * a, hy = ideal_height / 540.0 * b;
    return {16 - wx, -16 + wx, 16 - hy, -16 + hy};
}

void camera_apply_window(camera& c) {
    const int w = ideal_w(), h = ideal_h();
    if (global.fullscreen) {
        engine::window_set_fullscreen(true);
    } else {
        // Fullscreen is left before the size is set, since the size is meant for the window; in
        // fullscreen no window size is set at all.
        engine::window_set_fullscreen(false);
        engine::window_set_size(w, h);
    }
    engine::surface_resize(engine::application_surface, w, h);
    c.orig_x_size = w;
    c.orig_y_size = h;
    // Only the size changes; the corner stays, so reapplying the window does not make the view
    // jump.
    engine::view_set(engine::view().x, engine::view().y, w, h);
    // The cast keeps the fraction: 1280 by 720 gives about 1.78, where integer division would give
    // 1.
    c.camAsp = static_cast<double>(w) / h;
    engine::display_set_gui_size(w, h);
}

void camera_apply_volumes() {
    auto apply = [](std::string_view name, double gain) {
        const engine::sound_id s = engine::sounds().find(name);
        // Sounds that are not playing are skipped; they take their gain when they are started.
        if (s != engine::no_sound && engine::audio_is_playing(s)) engine::audio_sound_gain(s, gain, 0);
    };
    for (std::string_view m : music_tracks) apply(m, global.volume_music);
    // Ambience follows the effects volume, not the music volume.
    for (std::string_view a : ambience_tracks) apply(a, global.volume_effects);
}

void camera::on_create() {
    following = engine::target::of_class<player_record>();
    orig_x_size = ideal_w();
    orig_y_size = ideal_h();
    camAsp = orig_x_size / orig_y_size;
    const camera_margins m = margins_for(global.ideal_width, global.ideal_height);
    border_x1 = m.x1;
    border_x2 = m.x2;
    border_y1 = m.y1;
    border_y2 = m.y2;

    camera_start_fades(*this);
    input_pause = global.controls_grid[control_pause].key;
    input_pause_gp = global.controls_grid[control_pause].pad;

    // It reseeds the generator: every room entry draws afresh.
    death_text = generate_death_text();
    // A save may name a recall that does not exist: show the first one's icon then.
    const int recall = global.player_recall >= 0 && global.player_recall < recall_count ? global.player_recall : 0;
    recall_sprite = engine::sprites().find(global.recall_grid[static_cast<std::size_t>(recall)].icon);
    mus_to_load = global.volume_music;
    vol_to_load = global.volume_effects;

    // Every room entry gives the hero control back and clears every pause and box.
    global.camera_focus = 2;
    global.room_transition = false;
    global.player_pause = false;
    global.game_paused = false;
    global.warp_menu = false;
    global.sign_message = false;
    global.in_dialogue = false;
    global.boss = false;
    global.mirror_fight = false;
    global.control = true;
    // The room may have no hero yet, so the flags are set only when one is found.
    if (player_record* hero = camera_hero()) hero->can_jump = hero->can_move = hero->can_cancel = true;
    global.xp_claimed = 0;
    global.xp_current = global.xp_bank;
    vibration_end();

    camera_apply_window(*this);
    engine::draw_set_colour(engine::colours::white);
    // Read after camera_apply_window, which sets the GUI width used here. At 1280 wide the book
    // starts at 1433, beyond the right edge.
    book_x_max = engine::display_get_gui_width() + 153;
    book_x = book_x_max;
    post_process_init(*this);
}

void camera::on_alarm(int n) {
    switch (n) {
        case 0: camera_apply_window(*this); break;
        case 1: sign_box_alarm(*this); break;
        case 2: dialogue_alarm(*this); break;
        case 3: camera_apply_volumes(); break;
        default: break;
    }
}

// The view is framed first, then the keys are handled. Each countdown drops after its own key
// handler, which therefore sees the value before the drop, and stops at zero.
void camera::on_step() {
    camera_frame_view(*this);
    camera_pause_key(*this);
    if (pause_steps > 0) --pause_steps;
    camera_console_chord(*this);
    if (console_steps > 0) --console_steps;
    camera_fullscreen_key(*this);
    camera_hit_stop(*this);
}

void camera::on_end_step() {
    if (!global.godmode) return;
    // Set at the end of the step, so health lost earlier in the frame is restored before the next
    // one; a higher value is brought down to 3 too.
    if (player_record* hero = camera_hero()) hero->my_health = 3;
}

void camera_frame_view(camera_record& c) {
    // The size the previous step gave the view (the ideal size in the first frame).
    const double cw = engine::view().w, ch = engine::view().h;
    camera_follow(c);
    camera_shake_tilt(c);
    camera_smooth(c);
    // Clamping follows both pulls, so neither can leave the corner outside the bounds, and it uses
    // the size measured at the top. Zoom comes after it, so a new view size reaches the clamp one
    // frame later.
    camera_clamp(c, cw, ch);
    camera_zoom(c);
    vibration_step();
}

void camera_project(const camera_record& c) {
    // The eye stands in front of the view's centre, moved sideways by the tilt; the shake is
    // already in the view's corner.
    const engine::view_state& v = engine::view();
    const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    // The tilt moves the eye but not the point looked at, so the view's centre stays in place on
    // the screen while the rest leans.
    engine::camera_set_view_mat(engine::matrix_build_lookat(cx + c.angle_x, cy + c.angle_y, c.camDist, cx, cy, 0, 0, 1, 0));
    // Anything nearer to the eye than 3 or farther than 40000 is cut off, which limits how deep a
    // layer can lie.
    engine::camera_set_proj_mat(engine::matrix_build_projection_perspective_fov(c.camFov, c.camAsp, 3, 40000));
}

void camera_start_fades(camera_record& c) {
    c.blackscreen_alpha = global.continue_narration ? 0 : 1;
    if (global.white_transition) {
        c.whitescreen_alpha = 1;
        // The request is used up here; left set, it would whiten the next room's opening as well.
        // The thunder request below works the same way.
        global.white_transition = false;
    }
    if (global.thunder) {
        c.thunder_alpha = 0.7;
        global.thunder = false;
    }
}

void camera::on_draw_begin() { camera_project(*this); }

void camera::on_gui_begin() { post_process_composite(*this); }

void camera::on_gui() {
    // The console tunes the bloom by hand: nothing eases it back while it is open.
    if (!global.debug) post_process_ease(*this);
    // Calls run from back to front: each one paints over those before it. Several also advance
    // their own countdowns, so skipping a call would freeze its timer as well as hide it.
    draw_night_veil(*this);
    if (global.debug) draw_debug_console(*this);
    draw_blindness_screen(*this);
    draw_hud(*this);
    draw_status_warnings(*this);
    draw_xp_counter(*this);
    draw_dialogue_box(*this);
    draw_narration_box(*this);
    draw_boss_bar(*this);
    draw_area_reveal(*this);
    draw_announcement(*this);
    draw_sign_box(*this);
    draw_world_message(*this);
    draw_notification(*this);
    draw_death_screen(*this);
    draw_warp_menu(*this);
    draw_pause_book(*this);
    // Last, so that a fade covers the whole overlay, the pause book included, while the room
    // changes.
    camera_fades(*this);
}

void camera::on_cleanup() { post_process_cleanup(*this); }

}  // namespace game
