// The golems. The Vanguard: a double blow, a single blow, the two run together with its
// caught-roll blow between them while the hero stays close, and a crying lunge that only the
// arena's own barrier stops. The Defender: a single blow, and a counter stance (its object
// turns blows in the wind-up) with a second blow that goes on into the single one while the
// hero stays close. Each answers a caught roll with a blow of its own that keeps turning to the hero.
#include "engine/queries.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"

namespace game::sched {
namespace {

inline constexpr int vanguard_double = 8, vanguard_single = 5, vanguard_lunge = 838;
inline constexpr int defender_blow = 1158, defender_stance = 744, defender_second = 277;
inline constexpr double lunge_step = 10, lunge_probe = 20;

constexpr action skeleton_blow(double ahead_by, double down = 0) { return hitbox<hitbox_skeleton>(ahead_by, down, 1); }
constexpr action cultist_blow(double ahead_by) { return hitbox<hitbox_cultist>(ahead_by, 0, 1); }

// A combination goes on to its next stage (entered in the same call) while the hero stays in
// reach; otherwise it ends there.
template <int next>
void go_on_or_end(enemy& e) {
    if (hero_within_range(e)) e.combo_step = next;
    else enemy_end_attack(e, true);
}
// The stance's second blow goes on into the single blow, from the next call.
void into_single_blow_or_end(enemy& e) {
    if (!hero_within_range(e)) {
        enemy_end_attack(e, true);
        return;
    }
    e.combo_step = 2;
    e.pattern = 1;
}

// The lunge slides through everything but the arena's barrier.
void slide_unless_gankwall(enemy& e) {
    const double s = facing_sign(e);
    if (!engine::place_meeting<gankwall>(e, e.x + s * lunge_probe, e.y)) e.x += s * lunge_step;
}

// ---- the Vanguard ----

constexpr action_list double_blow = {strike_sound(), skeleton_blow(50), cultist_blow(50)};
constexpr action_list rising_blow = {strike_sound(), skeleton_blow(60, 10)};

constexpr window_row vanguard_catch_rows[] = {
    {.when = between(1.5, 3.5), .does = {face_hero()}},
    {.when = between(4, 4.5), .does = rising_blow},
    {.when = above(6), .does = {end_combo_reset()}},
};
constexpr window_row double_blow_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = double_blow},
    {.when = above(7), .does = {end_combo_reset()}},
};
constexpr window_row single_blow_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), cultist_blow(60)}},
    {.when = above(8), .does = {end_combo_reset()}},
};
constexpr window_row combo_opening_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = double_blow},
    {.when = above(7), .does = {hook(&go_on_or_end<1>)}},
};
constexpr window_row combo_rising_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(4, 4.5), .does = rising_blow},
    {.when = above(6), .does = {hook(&go_on_or_end<2>)}},
};
// The blow is placed from where the frame's slide starts.
constexpr window_row lunge_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(4, 7), .does = {strike_sound(), skeleton_blow(60, 10), hook(&slide_unless_gankwall)}},
    {.when = above(7), .does = {end_combo_reset()}},
};

constexpr attack_stage vanguard_catch[] = {
    {.animation = vanguard_lunge, .start_frame = 2, .rows = vanguard_catch_rows},
};
constexpr attack_stage vanguard_stages[] = {
    {.pattern = 1, .animation = vanguard_double, .rows = double_blow_rows},
    {.pattern = 2, .animation = vanguard_single, .rows = single_blow_rows},
    {.pattern = 3, .combo_step = 0, .animation = vanguard_double, .rows = combo_opening_rows},
    {.pattern = 3, .combo_step = 1, .animation = vanguard_lunge, .rows = combo_rising_rows},
    {.pattern = 3, .combo_step = 2, .animation = vanguard_single, .rows = single_blow_rows},
    {.pattern = 4, .animation = vanguard_lunge, .on_entry = {sound_even_if_playing(203, 7, 1)}, .rows = lunge_rows},
};

// ---- the Defender ----

constexpr window_row defender_blow_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), skeleton_blow(60)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
constexpr window_row stance_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(12, 12.5), .does = {strike_sound(), cultist_blow(60)}},
    {.when = above(14), .does = {hook(&go_on_or_end<1>)}},
};
constexpr window_row second_blow_rows[] = {
    {.when = between(6, 6.5), .does = {strike_sound(), skeleton_blow(70)}},
    {.when = above(9), .does = {hook(&into_single_blow_or_end)}},
};

constexpr attack_stage defender_catch[] = {
    {.animation = defender_blow, .start_frame = 4, .rows = defender_blow_rows},
};
constexpr attack_stage defender_stages[] = {
    {.pattern = 1, .animation = defender_blow, .rows = defender_blow_rows},
    {.pattern = 2, .combo_step = 0, .animation = defender_stance, .rows = stance_rows},
    {.pattern = 2, .combo_step = 1, .animation = defender_second, .rows = second_blow_rows},
};

}  // namespace

constexpr kind_attacks golem_vanguard_attacks{
    .kind = kind_golem_vanguard, .stages = vanguard_stages, .roll_catch_stages = vanguard_catch};
constexpr kind_attacks golem_defender_attacks{
    .kind = kind_golem_defender, .stages = defender_stages, .roll_catch_stages = defender_catch};

}  // namespace game::sched
