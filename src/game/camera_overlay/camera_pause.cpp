// The hit-stop, the pause key (pause book, or the restart after death), the debug console's
// chord and F4.
#include "engine/input.hpp"
#include "engine/particles.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {
namespace {

// Codes 0 and 1 are the engine's "no key" and "any key", never a binding.
bool key_pressed(int code) { return code > 1 && engine::keyboard_check_pressed(code); }

void open_pause_book(camera& c) {
    c.cursor = 0;
    c.left_cursor_position = 0;
    global.player_pause = true;
    c.steps_till_open = c.steps_till_open_max;
    c.book_subimage = 0;
    c.book_inside = true;
    c.book_x = c.book_x_max;
    c.pause_steps = 10;
    global.game_paused = true;
    camera_play_sound("select", 12, global.volume_effects);
}

void restart_after_death() {
    global.rage_active = false;
    global.rage_modifier = 0;
    // Marked gone, so that the room controller's clean-up does not free it a second time.
    engine::part_system_destroy(particles.part_sys_fade);
    particles.part_sys_fade = -1;
    global.player_x = 0;
    global.player_y = 0;
    global.player_health = 3;
    engine::room_goto(global.checkpoint_room);
}

}  // namespace

bool pause_held_by_overlay() {
    return global.player_pause || global.warp_menu || global.sign_message || global.debug;
}

void camera_pause_key(camera& c) {
    const bool pressed = key_pressed(c.input_pause) ||
                         (c.input_pause_gp > 0 && engine::gamepad_button_check_pressed(0, c.input_pause_gp));
    if (!pressed) return;
    const player_record* hero = camera_hero();
    if (!hero || hero->my_health > 0) {
        // Dialogues, signs, cutscenes and the warp menu hold `control` off, and with it the book.
        if (global.control) open_pause_book(c);
    } else if (!global.game_paused) {
        // Dead: the first unpaused press restarts at once, without a fade-out.
        restart_after_death();
    }
}

void camera_console_chord(camera& c) {
    if (engine::keyboard_check(engine::vk::alt)) {
        if (c.console_trigger < console_hold_frames) ++c.console_trigger;
    } else {
        c.console_trigger = 0;
    }
    if (c.console_trigger < console_hold_frames && !global.debug) return;
    if (!engine::keyboard_check_pressed(engine::vk::f3)) return;
    if (global.player_pause || global.in_dialogue || global.warp_menu) return;
    global.debug = !global.debug;
    // The console holds the world while open; closed, the world stays still only if something
    // else holds it (inverting the flag could leave it paused with nothing holding it).
    global.game_paused = pause_held_by_overlay() || global.hit_pause > 1;
    c.console_position = 0;
    c.console_command = 0;
    global.control = !global.debug;
}

void camera_fullscreen_key(camera& c) {
    // Works at any time; the settings file is not written.
    if (!engine::keyboard_check_pressed(engine::vk::f4)) return;
    global.fullscreen = !global.fullscreen;
    c.alarm[0] = 1;
}

void camera_hit_stop(camera_record&) {
    if (global.hit_pause > 0) --global.hit_pause;
    if (global.hit_pause > 1) {
        global.game_paused = true;
    } else if (global.hit_pause == 1) {
        // The release gives the world back only if no box or menu holds it: a blow landing
        // under the sign box, the book, the warp menu or the console leaves it paused.
        global.game_paused = pause_held_by_overlay();
    }
}

}  // namespace game
