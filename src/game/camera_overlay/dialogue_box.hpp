#pragma once
// The dialogue box: every conversation of the game runs through it. The character that starts
// one calls `dialogue_start`; the camera's alarm 2 then freezes the hero, the box shows the
// lines one by one, follows and zooms on whoever speaks, and after the last line hands the
// result (phase advance, hostility) back to the character and frees the hero.
#include "engine/instance.hpp"

namespace game {

class camera;
struct camera_record;

// The starter's side: the conversation of `actor`'s current `npc_phase` from its
// `npc_dialogue` (the table's columns: npcs/npc_dialogue.hpp). A starter offers its prompt
// only while `in_dialogue` is false.
void dialogue_start(engine::instance& actor);

// Alarm 2: while a conversation runs it holds the hero; after one it advances the actor's
// phase where the table said so, saves, and frees the hero.
void dialogue_alarm(camera_record& c);
// Every frame while `in_dialogue` is true, also while paused.
void draw_dialogue_box(camera& c);

// The hint shown under a complete line (the narration box shows it too): the face 1 glyph
// is drawn at `glyph_scale`.
void draw_continue_hint(double glyph_scale);
// Any keyboard key or gamepad face 1 pressed in this frame.
bool dialogue_confirm_pressed();


inline constexpr double dialogue_speed = 0.15;
inline constexpr int dialogue_pause = 10;
inline constexpr int dialogue_lock_frames = 5;      // starter -> the lock
inline constexpr int dialogue_next_line_lock = 60;  // repeats the lock
inline constexpr int dialogue_release_frames = 10;  // last line -> the hero is free
inline constexpr int dialogue_hero_iframes = 200;
inline constexpr int spr_dialogue_bg = 3500;

}  // namespace game
