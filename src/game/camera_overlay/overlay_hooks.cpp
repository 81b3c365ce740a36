// Stand-ins for the overlay pieces not written yet: each draws nothing. A piece that is
// written moves its function out of this file into its own.
#include "game/camera_overlay/overlay_hooks.hpp"

namespace game {

void draw_debug_console(camera&) {}
void draw_blindness_screen(camera&) {}
void draw_hud(camera&) {}
void draw_status_warnings(camera&) {}
void draw_xp_counter(camera&) {}
void draw_dialogue_box(camera&) {}
void draw_narration_box(camera&) {}
void draw_boss_bar(camera&) {}
void draw_area_reveal(camera&) {}
void draw_announcement(camera&) {}
void draw_sign_box(camera&) {}
void draw_world_message(camera&) {}
void draw_notification(camera&) {}
void draw_death_screen(camera&) {}
void draw_warp_menu(camera&) {}
void draw_pause_book(camera&) {}

void sign_box_alarm(camera&) {}
void dialogue_alarm(camera&) {}

}  // namespace game
