#pragma once
// The pieces of the screen overlay that the camera's GUI handler draws, in its order, and the
// camera alarms that belong to them. Each piece is written beside its own part of the overlay.
#include <string>

namespace game {

class camera;
struct camera_record;

void draw_night_veil(camera& c);         // over the world by night
void draw_debug_console(camera& c);      // while `debug` is true
void draw_blindness_screen(camera& c);
void draw_hud(camera& c);
void draw_status_warnings(camera& c);
void draw_xp_counter(camera& c);
void draw_dialogue_box(camera& c);
void draw_narration_box(camera& c);
void draw_boss_bar(camera& c);
void draw_area_reveal(camera& c);
void draw_announcement(camera& c);
void draw_sign_box(camera& c);
void draw_world_message(camera& c);
void draw_notification(camera& c);
void draw_death_screen(camera& c);
// The death screen's words under its glyph, naming the pause control's bound key or button.
std::string death_prompt_words(bool pad);
void draw_warp_menu(camera& c);
void draw_pause_book(camera& c);         // with its options and rebinding pages

// Alarm 1: opens or closes the sign box. Alarm 2: the dialogue's lock and release.
void sign_box_alarm(camera& c);
void dialogue_alarm(camera_record& c);

}  // namespace game
