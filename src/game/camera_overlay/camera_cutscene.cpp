#include "game/camera_overlay/camera_cutscene.hpp"

#include <cmath>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/narration_box.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/settings.hpp"
#include "game/player/player.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/traps_props/actor.hpp"

namespace game {

REDCAPE_RECORD_OF(camera_cutscene_record, camera_cutscene)

namespace {

constexpr int overlay_w = 960, overlay_h = 540;
constexpr double cheer_fade_ms = 3000;
constexpr double thunder_peak = 0.7;
constexpr double thunder_fall = 0.05;

bool in_first_room() { return engine::rt().room() == room::intro_0; }

void tell_story(const engine::instance& cam, int story) {
    camera_play_sound("music_home", 1, global.volume_music);
    global.narration_story = story;
    engine::rt().create<narration>(cam.x, cam.y, cam.layer);
}

// Every frame of the way out: the progress is stored until the fade changes the room.
void record_prologue_left() {
    global.intro_step = prologue_progress;
    settings_write_intro_step(prologue_progress);
}

}  // namespace

int cutscene_ideal_width(int w, int h) {
    const double aspect = h > 0 ? static_cast<double>(w) / h : 16.0 / 9.0;
    int ideal = static_cast<int>(std::lround(aspect * overlay_h));
    if (ideal % 2 != 0) ++ideal;
    return ideal;
}

void camera_cutscene::on_create() {
    // It draws nothing in the room (its draw is empty) but stays visible: the engine skips the
    // overlay handlers of invisible instances, and its overlay holds the story box and fades.
    x = in_first_room() ? 550 : 450;
    y = 650;
    following = engine::target::of(this);
    phase = 0;
    global.zoom_speed = 0;
    global.control = false;

    global.ideal_height = overlay_h;
    global.ideal_width = cutscene_ideal_width(engine::display_get_width(), engine::display_get_height());
    engine::surface_resize(engine::application_surface, global.ideal_width, global.ideal_height);
    orig_x_size = global.ideal_width;
    orig_y_size = global.ideal_height;
    engine::display_set_gui_size(overlay_w, overlay_h);
    // The room's own view shape, kept for the whole scene.
    const engine::view_state& v = engine::view();
    if (v.h > 0) camAsp = v.w / v.h;
    // The post-process surfaces are always the overlay's size: the picture is stretched over it.
    width_factor = static_cast<double>(overlay_w) / global.ideal_width;
    height_factor = static_cast<double>(overlay_h) / global.ideal_height;
    const camera_margins m = margins_for(global.ideal_width, global.ideal_height);
    border_x1 = m.x1;
    border_x2 = m.x2;
    border_y1 = m.y1;
    border_y2 = m.y2;

    global.room_transition = false;
    global.warp_menu = false;
    global.sign_message = false;
    global.in_dialogue = false;
    global.boss = false;
    global.game_paused = false;
    global.camera_focus = 2;
    vibration_end();

    camera_start_fades(*this);
    post_process_init(*this);
    death_text = generate_death_text();
}

// Only the conversation lock: the scene has no hero to hold or free.
void camera_cutscene::on_alarm(int n) {
    if (n == 2) dialogue_alarm(*this);
}

void camera_cutscene::first_room_script() {
    switch (phase) {
        case 0:
            global.camera_focus = 2;
            if (x < 650) x += 0.5;
            phase = 1;
            break;
        case 1:
            if (x < 1300) x += 1;
            if (y < 730) y += 0.1;
            if (x >= 1300) phase = 2;
            break;
        case cutscene_story_phase:
            global.camera_focus = 0;
            if (!engine::instance_exists<narration_record>()) tell_story(*this, story_crimson_capes);
            break;
        case cutscene_after_story_phase: {
            global.camera_focus = 2;
            if (x < 2200) {
                x += 2;
            } else {
                global.room_transition = true;
                global.goto_room = room::intro_1;
                phase = 4;
            }
            if (y > 600) y -= 0.5;
            const engine::sound_id cheer = engine::sounds().find("cheer");
            if (x > 1400 && x < 2000 && cheer != engine::no_sound && !engine::audio_is_playing(cheer)) {
                cheer_voice = engine::audio_play_sound(cheer, 20, true);
                if (cheer_voice >= 0) {
                    engine::audio_sound_gain(cheer_voice, 0, 0);
                    engine::audio_sound_gain(cheer_voice, global.volume_effects, cheer_fade_ms);
                }
            }
            // The crowd fades out but keeps looping, silent, until the room changes.
            if (x > 2000 && x < 2010 && cheer_voice >= 0 && engine::audio_is_playing(cheer_voice))
                engine::audio_sound_gain(cheer_voice, 0, cheer_fade_ms);
            break;
        }
        case 4: record_prologue_left(); break;
        default: break;
    }
}

void camera_cutscene::second_room_script() {
    switch (phase) {
        case 0:
            global.camera_focus = 2;
            if (x < 700) x += 2;
            else phase = 1;
            if (y < 700) y += 1;
            break;
        case 1:
            if (!engine::instance_exists<narration_record>()) {
                tell_story(*this, story_exile);
                phase = cutscene_story_phase;
            }
            break;
        case cutscene_story_phase:
            global.camera_focus = 1;
            if (x < 2000) x += 2.5;
            if (y < 800) y += 0.5;
            // The procession sets off at the start of the pan.
            if (x > 700 && x < 710) engine::for_each<actor>([](actor& a) { a.active = true; });
            break;
        case cutscene_after_story_phase:
            global.room_transition = true;
            global.player_x = 0;
            global.player_y = 0;
            global.goto_room = room::northern_valley_0;
            record_prologue_left();
            break;
        default: break;
    }
}

void camera_cutscene::on_step() {
    // The script runs whether the world is paused or not.
    if (in_first_room()) first_room_script();
    else second_room_script();
    camera_frame_view(*this);
    camera_hit_stop(*this);
}

void camera_cutscene::on_draw_begin() { camera_project(*this); }

void camera_cutscene::on_gui_begin() { post_process_composite(*this); }

// The rain's flash: brighter and shorter than the camera's, at the full effects volume.
void camera_cutscene::thunder_flash() {
    if (!global.thunder) {
        if (thunder_alpha > 0) thunder_alpha = std::max(0.0, fade_snap(thunder_alpha - thunder_fall));
        return;
    }
    if (thunder_alpha >= thunder_peak) return;
    global.cam_angle_life = 5;
    thunder_alpha = thunder_peak;
    global.thunder = false;
    const engine::sound_id s = engine::sounds().find("amb_thunder");
    if (s != engine::no_sound && !engine::audio_is_playing(s)) camera_play_sound("amb_thunder", 8, global.volume_effects);
}

void camera_cutscene::on_gui() {
    post_process_ease(*this);
    draw_narration_box_with_hint(1);
    camera_black_white_fades(*this);
    thunder_flash();
    if (thunder_alpha > 0) draw_full_screen(engine::colours::white, thunder_alpha);
}

void camera_cutscene::on_cleanup() { post_process_cleanup(*this); }

}  // namespace game
