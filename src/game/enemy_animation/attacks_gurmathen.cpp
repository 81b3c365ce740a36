// Gurmathen: four moves (the short swing, the lunging swing, the dodge, the grabbing hands)
// make its seven patterns. Phase 1 plays 1 to 3, phase 2 plays 3 to 7; a caught roll is
// answered with the short swing.
#include "engine/random.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"

namespace game::sched {
namespace {

inline constexpr int gurmathen_swing = 109, gurmathen_lunge = 993, gurmathen_dodge = 810, gurmathen_cast = 1127;

// The blow of every swing: the strike sound's choice, but loud enough to carry over the fight.
constexpr action swing_sound = sound_one_of({123, 91, 147}, 20, 0.8);
constexpr action swing_blow = hitbox<hitbox_skeleton>(30, 0, 1);

void draw_dodge_side(enemy& e) { e.dodge_dir = engine::irandom(1) == 0 ? "right" : "left"; }
// The dodge runs to the side drawn at its entry, whatever the facing.
void dodge_run(enemy& e) { e.h_speed = e.dodge_dir == "right" ? 5 : -5; }

// One set of hands at a time; the cry goes with the hands.
void grab(enemy& e) {
    if (cast_hands(e)) enemy_sound(sound_ref{.name = "skeleton_cry"}, 60, 1);
}

constexpr window_row short_swing_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {swing_sound, swing_blow}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// The short swing as the first blow of a combination.
constexpr window_row opening_swing_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {swing_sound, swing_blow}},
    {.when = above(9), .does = {set_combo_step(1)}},
};

// The lunging swing: the step comes before the blow, so the blow is made from where it lands.
constexpr window_row lunge_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 7), .does = {move_ahead_unless_wall(30, 80), swing_sound, swing_blow}},
    {.when = between(8, 13), .does = {jump_to_frame(13)}},
    {.when = above(15), .does = {end_combo_reset()}},
};
constexpr window_row short_lunge_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 7), .does = {move_ahead_unless_wall(20, 60), swing_sound, swing_blow}},
    {.when = between(8, 13), .does = {jump_to_frame(13)}},
    {.when = above(15), .does = {end_combo_reset()}},
};
// The long lunge plays its recovery frames in full.
constexpr window_row long_lunge_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 7), .does = {move_ahead_unless_wall(40, 100), swing_sound, swing_blow}},
    {.when = above(15), .does = {end_combo_reset()}},
};

constexpr window_row dodge_rows[] = {
    {.when = at_least(0), .does = {hook(&dodge_run)}},
    {.when = above(5), .does = {end_combo_reset()}},
};

constexpr window_row hands_rows[] = {
    {.when = between(6.5, 7.5), .does = {hook(&grab)}},
    {.when = above(8), .does = {end_combo_reset()}},
};

constexpr attack_stage gurmathen_stages[] = {
    {.pattern = 1, .animation = gurmathen_swing, .rows = short_swing_rows},
    {.pattern = 2, .animation = gurmathen_lunge, .rows = lunge_rows},
    {.pattern = 3, .animation = gurmathen_dodge, .on_entry = {hook(&draw_dodge_side), iframes(60)}, .rows = dodge_rows},
    {.pattern = 4, .combo_step = 0, .animation = gurmathen_swing, .rows = opening_swing_rows},
    {.pattern = 4, .combo_step = 1, .animation = gurmathen_lunge, .rows = short_lunge_rows},
    {.pattern = 5, .combo_step = 0, .animation = gurmathen_swing, .windows_on_entry = true, .rows = opening_swing_rows},
    {.pattern = 5, .combo_step = 1, .animation = gurmathen_lunge, .rows = long_lunge_rows},
    {.pattern = 6, .animation = gurmathen_lunge, .rows = long_lunge_rows},
    {.pattern = 7, .animation = gurmathen_cast, .rows = hands_rows},
};

}  // namespace

constexpr kind_attacks gurmathen_attacks{.kind = kind_gurmathen,
                                         .stages = gurmathen_stages,
                                         .catch_first = true,
                                         .catch_first_does = {face_hero(), set_pattern(1)}};

}  // namespace game::sched
