// The Pigman: a heavy swing alone or up to four times, each sooner than the last; a quick
// swing, alone or lunging with static and aftershock; a ground pound that starts the rockfall;
// and a charged blow between two lightnings. A hero who gets away from the swings, or a pound
// while rocks still fall, is met with the lunge. A caught roll is answered with a swing that
// keeps turning to the hero.
#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/traps_props/spawners.hpp"

namespace game::sched {
namespace {

inline constexpr int pig_heavy = 697, pig_quick = 659, pig_pound = 1277, pig_charged = 335;
inline constexpr int pattern_pound = 4, pattern_lunge = 5;
inline constexpr int strike_sounds[] = {123, 91, 147};

constexpr action blow(double ahead_by = 40, double damage = 1) {
    return hitbox<hitbox_skeleton>(ahead_by, 0, damage);
}

// After each of the first three heavy swings of the chain: the lunge when the hero has left
// reach (from the next call, with its entry), else the next swing from its start frame.
inline constexpr double chain_start[] = {0, 3, 4, 5};
template <int stage>
void next_swing_or_lunge(enemy& e) {
    if (engine::distance_to_object<player_record>(e) > e.my_range) {
        e.combo_step = 0;
        e.pattern = pattern_lunge;
        return;
    }
    e.combo_step = stage + 1;
    e.image_index = chain_start[stage + 1];
}

// One rockfall at a time: a pound while one runs becomes the lunge, from the next call.
bool pound_or_lunge(enemy& e) {
    if (e.roll_catch || e.pattern != pattern_pound || e.my_animation == pig_pound) return true;
    if (!engine::instance_exists<rock_spawner_pigman>()) return true;
    e.pattern = pattern_lunge;
    return false;
}
void rockfall(enemy& e) { start_pigman_rockfall(e.layer); }

void bolt_v(enemy& e) { cast_pigman_bolt_v(e); }
// The horizontal lightning goes with a strike sound newly started.
void charged_strike(enemy& e) {
    const int pick = strike_sounds[engine::irandom(2)];
    const bool was_playing = engine::sounds().get(pick) && engine::audio_is_playing(pick);
    enemy_sound(sound_ref{pick}, 4, 0.8);
    if (!was_playing && engine::sounds().get(pick)) cast_pigman_bolt_h(e);
}
bool before_ten(const enemy& e) { return e.image_index < 10; }

constexpr window_row catch_swing_rows[] = {
    {.when = between(9.5, 10.5), .does = {strike_sound(), blow(50)}},
    {.when = above(12), .does = {end_combo_reset()}},
};
constexpr attack_stage catch_stages[] = {
    {.animation = pig_heavy, .start_frame = 8, .every_call = {set_pattern(0)}, .rows = catch_swing_rows},
};

constexpr window_row heavy_rows[] = {
    {.when = between(4, 6), .does = {face_hero(), sound(137, 8, 1)}},
    {.when = between(9.5, 10.5), .does = {strike_sound(), blow()}},
    {.when = above(12), .does = {end_combo_reset()}},
};
constexpr window_row quick_rows[] = {
    {.when = between(1.5, 2.5), .does = {face_hero(), sound(137, 8, 1)}},
    {.when = between(5.5, 6.5), .does = {strike_sound(), blow()}},
    {.when = above(8), .does = {end_combo_reset()}},
};

template <int stage>
constexpr std::array<window_row, 3> chain_swing() {
    return {{
        {.when = between(4, 6),
         .does = stage == 0 ? action_list{face_hero(), sound(157, 8, 1)} : action_list{face_hero()}},
        {.when = between(9.5, 10.5), .does = {strike_sound(), blow()}},
        stage < 3 ? window_row{.when = above(11), .does = {hook(&next_swing_or_lunge<stage < 3 ? stage : 0>)}}
                  : window_row{.when = above(12), .does = {end_combo_reset()}},
    }};
}
constexpr auto chain_0 = chain_swing<0>();
constexpr auto chain_1 = chain_swing<1>();
constexpr auto chain_2 = chain_swing<2>();
constexpr auto chain_3 = chain_swing<3>();

constexpr window_row pound_rows[] = {
    {.when = exactly(8), .does = {sound(48, 8, 1), hook(&rockfall)}},
    {.when = above(10), .does = {end_combo_reset()}},
};

// The particle rows come after the end, so the ending call still emits one.
constexpr window_row lunge_rows[] = {
    {.when = between(2.5, 3.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {move_ahead_unless_wall(25, 30), strike_sound(), blow()}},
    {.when = above(8), .does = {end_combo_reset()}},
    {.when = above(5),
     .does = {own_particles(&particle_globals::part_sys_local, &enemy_record::part_aftershock_right, 1, ahead(20, 0))},
     .also = &facing_right},
    {.when = above(5),
     .does = {own_particles(&particle_globals::part_sys_local, &enemy_record::part_aftershock_left, 1, ahead(20, 0))},
     .also = &facing_left},
};
constexpr action static_on_self = effect<effect_static_enemy, [](effect_static_enemy& s, enemy& e) {
    s.my_parent = &e;
}>(ahead(0, 0));

constexpr window_row charged_rows[] = {
    {.when = between(9.5, 10.5), .does = {hook(&bolt_v)}, .also = &before_ten},
    {.when = between(14, 17), .does = {face_hero(), sound(137, 8, 1)}},
    {.when = between(19.5, 20.5), .does = {hook(&charged_strike), blow(40, 3)}},
    {.when = above(23), .does = {end_combo_reset()}},
};

constexpr attack_stage pig_stages[] = {
    {.pattern = 1, .animation = pig_heavy, .rows = heavy_rows},
    {.pattern = 2, .animation = pig_quick, .rows = quick_rows},
    {.pattern = 3, .combo_step = 0, .animation = pig_heavy, .start_frame = chain_start[0], .rows = chain_0},
    {.pattern = 3, .combo_step = 1, .animation = pig_heavy, .start_frame = chain_start[1], .rows = chain_1},
    {.pattern = 3, .combo_step = 2, .animation = pig_heavy, .start_frame = chain_start[2], .rows = chain_2},
    {.pattern = 3, .combo_step = 3, .animation = pig_heavy, .start_frame = chain_start[3], .rows = chain_3},
    {.pattern = 4, .animation = pig_pound, .rows = pound_rows},
    {.pattern = 5, .animation = pig_quick, .on_entry = {static_on_self}, .rows = lunge_rows},
    {.pattern = 6, .animation = pig_charged, .rows = charged_rows},
};

}  // namespace

constexpr kind_attacks pigman_attacks{.kind = kind_pigman,
                                      .stages = pig_stages,
                                      .roll_catch_stages = catch_stages,
                                      .before = &pound_or_lunge};

}  // namespace game::sched
