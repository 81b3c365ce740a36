// The Necromancer and Tanasvos, the same foe in his two fights: a red slaughter on the hero, a
// cut, a charged double cut with aftershocks, green skulls, and a fifth and sixth pattern of
// each fight's own (the vanish-and-strike or the green laser; lightning or green flame). A caught
// roll is met with a lunge while the hero stays close.
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

inline constexpr int anim_lunge = 1372, anim_cast = 1286, anim_cut = 260, anim_double_cut = 1268, anim_vanish = 30;
inline constexpr double catch_reach = 100;   // a caught roll farther off is let go
inline constexpr double vanish_stop = 40;
inline constexpr double vanish_step = 10;
inline constexpr int pattern_double_cut = 3;
inline constexpr int last_phase = 3;
inline constexpr int after_pattern_6 = 30;

constexpr action blow(const char* layer = nullptr) { return hitbox<hitbox_skeleton>(25, -10, 1, layer); }
constexpr action cut_sound() { return sound_one_of({123, 91, 147, 211, 14, 84}, 4, 0.8); }

// The aftershock at his feet, of the type that matches his facing, after the rows of a window.
constexpr window_row aftershock_right(window w) {
    return {.when = w,
            .does = {own_particles(&particle_globals::part_sys_local, &enemy_record::part_aftershock_right, 1,
                                   ahead(0, 10))},
            .also = &facing_right};
}
constexpr window_row aftershock_left(window w) {
    return {.when = w,
            .does = {own_particles(&particle_globals::part_sys_local, &enemy_record::part_aftershock_left, 1,
                                   ahead(0, 10))},
            .also = &facing_left};
}

// A hero who has got away lets the catch go: the chosen pattern starts from the next call.
bool let_go_when_far(enemy& e) {
    if (!e.roll_catch || engine::distance_to_object<player_record>(e) <= catch_reach) return true;
    e.roll_catch = false;
    return false;
}
// Tested before the entry, so the entering call sees the animation it leaves.
void face_while_early(enemy& e) {
    if (e.image_index <= 2) enemy_face_hero(e);
}

constexpr window_row lunge_rows[] = {
    {.when = between(2, 6), .does = {move_ahead_unless_wall(15, 20), strike_sound(), blow()}},
    {.when = above(9), .does = {end_combo_reset()}},
    aftershock_right(between(2, 8)),
    aftershock_left(between(2, 8)),
};
constexpr attack_stage lunge_stages[] = {
    {.animation = anim_lunge, .every_call = {hook(&face_while_early)}, .rows = lunge_rows},
};

constexpr window_row slaughter_rows[] = {
    {.when = exactly(10), .does = {effect<effect_red_slaughter>(at_hero(0, -15))}},
    {.when = above(12), .does = {end_combo_reset()}},
};

constexpr window_row cut_rows[] = {
    {.when = between(1, 6), .does = {face_hero()}},
    {.when = exactly(7), .does = {cut_sound(), blow(effects_layer)}},
    {.when = above(14), .does = {end_combo_reset()}},
};

constexpr action static_on_self = effect<effect_static_enemy, [](effect_static_enemy& s, enemy& e) {
    s.my_parent = &e;
}>(ahead(0, 0));
constexpr action double_cut_step() { return move_ahead_unless_wall(25, 30); }

// The two cuts share frames 12 to 18: the first jumps back to 12 for the second.
constexpr window_row first_cut_rows[] = {
    {.when = between(2, 10), .does = {face_hero()}},
    {.when = between(13.5, 15.5), .does = {double_cut_step(), strike_sound(), blow()}},
    {.when = above(18), .does = {set_combo_step(1), jump_to_frame(12)}},
    aftershock_right(above(13)),
    aftershock_left(above(13)),
};
constexpr window_row second_cut_rows[] = {
    {.when = below(13), .does = {face_hero()}},
    {.when = between(13.5, 15.5), .does = {double_cut_step(), strike_sound(), blow()}},
    {.when = above(20), .does = {end_combo_reset()}},
    aftershock_right(above(13)),
    aftershock_left(above(13)),
};

void green_skulls(enemy& e) {
    engine::instance_create_layer<effect_skull_diag_green>(e.x, e.y - engine::irandom_range(50, 200), effects_layer);
    engine::instance_create_layer<effect_skull_diag_green>(e.x - 100, e.y - engine::irandom_range(50, 200),
                                                           effects_layer);
    engine::instance_create_layer<effect_skull_diag_green>(e.x + 100, e.y - engine::irandom_range(50, 200),
                                                           effects_layer);
}
constexpr window_row skull_rows[] = {
    {.when = exactly(10), .does = {hook(&green_skulls)}},
    {.when = above(12), .does = {end_combo_reset()}},
};

// Unseen, he closes on the hero with no wall to stop him.
void close_in(enemy& e) {
    const player_record* h = room_hero();
    if (!h || engine::distance_to_object<player_record>(e) <= vanish_stop) return;
    if (h->x < e.x) {
        e.x -= vanish_step;
        e.my_direction = "left";
    } else {
        e.x += vanish_step;
        e.my_direction = "right";
    }
}
void striker(enemy& e) { cast_necro_stand(e); }
// In his last phase the vanish runs straight into the double cut.
void chain_in_last_phase(enemy& e) {
    if (e.phase != last_phase) return;
    e.pattern = pattern_double_cut;
    e.steps_until_attack = 0;
}
constexpr window_row vanish_rows[] = {
    {.when = between(3, 12), .does = {alpha(0), hook(&close_in)}},
    {.when = at_least(12) && at_most(13), .does = {effect<effect_explosion_green>(ahead(0, -20)), alpha(1)}},
    {.when = between(20.5, 21.5), .does = {cut_sound(), blow(effects_layer)}},
    {.when = above(27), .does = {end_combo_reset(), hook(&striker), hook(&chain_in_last_phase)}},
};

void laser_under_hero(enemy& e) {
    if (const player_record* h = room_hero())
        engine::instance_create_layer<effect_laser_green>(h->x, e.bbox_bottom(), effects_layer);
}
constexpr window_row laser_rows[] = {
    {.when = exactly(10), .does = {hook(&laser_under_hero)}},
    {.when = above(12), .does = {end_combo_reset(), hook(&striker)}},   // the striker only while the Reaper lives
};

void lightning_at_hero_feet(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    if (auto* a = engine::instance_create_layer<effect_lightning_arrow>(h->x, h->bbox_bottom(), effects_layer))
        a->my_parent = &e;
}
constexpr action green_flame = effect<effect_fireshield_green, [](effect_fireshield_green& f, enemy& e) {
    f.my_parent = &e;
}>(at_hero_feet());
void short_pause(enemy& e) { e.steps_until_attack = after_pattern_6; }
constexpr window_row lightning_rows[] = {
    {.when = exactly(10), .does = {hook(&lightning_at_hero_feet)}},
    {.when = above(12), .does = {end_combo_reset(), hook(&short_pause)}},
};
constexpr window_row green_flame_rows[] = {
    {.when = exactly(10), .does = {green_flame}},
    {.when = above(12), .does = {end_combo_reset(), hook(&short_pause)}},
};

// An interrupted double cut may leave `combo_step` at 1: the next one then gives the second cut alone.
constexpr attack_stage necro_stages[] = {
    {.pattern = 1, .animation = anim_cast, .rows = slaughter_rows},
    {.pattern = 2, .animation = anim_cut, .rows = cut_rows},
    {.pattern = 3, .combo_step = 0, .animation = anim_double_cut, .on_entry = {static_on_self}, .rows = first_cut_rows},
    {.pattern = 3, .combo_step = 1, .animation = anim_double_cut, .start_frame = 12, .rows = second_cut_rows},
    {.pattern = 4, .animation = anim_cast, .rows = skull_rows},
    {.pattern = 5, .animation = anim_vanish, .on_entry = {effect<effect_tornado_green>(ahead(0, -20)), iframes(100)},
     .rows = vanish_rows},
    {.pattern = 6, .animation = anim_cast, .rows = lightning_rows},
};
constexpr attack_stage tanasvos_stages[] = {
    {.pattern = 1, .animation = anim_cast, .rows = slaughter_rows},
    {.pattern = 2, .animation = anim_cut, .rows = cut_rows},
    {.pattern = 3, .combo_step = 0, .animation = anim_double_cut, .on_entry = {static_on_self}, .rows = first_cut_rows},
    {.pattern = 3, .combo_step = 1, .animation = anim_double_cut, .start_frame = 12, .rows = second_cut_rows},
    {.pattern = 4, .animation = anim_cast, .rows = skull_rows},
    {.pattern = 5, .animation = anim_cast, .rows = laser_rows},
    {.pattern = 6, .animation = anim_cast, .rows = green_flame_rows},
};

}  // namespace

constexpr kind_attacks necro_attacks{.kind = kind_necro,
                                     .stages = necro_stages,
                                     .roll_catch_stages = lunge_stages,
                                     .roll_catch_faces_hero = false,
                                     .before = &let_go_when_far};
constexpr kind_attacks tanasvos_attacks{.kind = kind_tanasvos,
                                        .stages = tanasvos_stages,
                                        .roll_catch_stages = lunge_stages,
                                        .roll_catch_faces_hero = false,
                                        .before = &let_go_when_far};

}  // namespace game::sched
