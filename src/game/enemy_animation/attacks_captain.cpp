// The Captain of the Knights: a single thrust; a charged thrust series and up to three runs at
// the hero, the later ones turning to him first and stopping once a run ends beside him; the
// same runs with a divine spear under the hero after each of the first three stages; a spear
// alone; a thrust and a spear leading into the runs; and the storm call, a lightning cast. A
// caught roll is answered with a longer thrust.
#include <cmath>

#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

inline constexpr int cap_thrust = 92, cap_charge = 1305, cap_cast = 514;
inline constexpr double run_from = 8, run_until = 30;
inline constexpr double run_fast_from = 16, run_fast_until = 26;
inline constexpr double run_fast = 6, run_slow = 3, run_wall_probe = 10;
inline constexpr double stop_beside = 50;   // a run that ends this close ends the charge
inline constexpr int spark_spread = 20;
inline constexpr int after_spear = 20, after_storm = 120;

constexpr action thrust(double ahead_by) { return hitbox<hitbox_skeleton>(ahead_by, 10, 1); }
constexpr action run_sound() { return sound_one_of({93, 36, 193, 132}, 7, 1); }

void charge_spark(enemy& e) {
    engine::part_particles_create(game::particles.part_sys_fade, e.x + engine::irandom_range(-spark_spread, spark_spread),
                                  e.bbox_bottom(), e.part_charge, 1);
}

bool even_whole(const enemy& e) { return e.image_index == std::floor(e.image_index) && std::fmod(e.image_index, 2) == 0; }
bool first_half_of_two(const enemy& e) { return std::fmod(e.image_index, 2) < 1; }

void run(enemy& e) {
    const double s = e.my_direction == "right" ? 1 : -1;
    if (collision(e, e.x + s * run_wall_probe, e.y)) return;
    const bool fast = e.image_index > run_fast_from && e.image_index < run_fast_until;
    e.x += s * (fast ? run_fast : run_slow);
}

// The end of a run: beside the hero the charge stops; otherwise he turns and runs again.
template <int next>
void run_again_or_stop(enemy& e) {
    if (engine::distance_to_object<player_record>(e) < stop_beside) {
        enemy_end_attack(e, true);
        return;
    }
    enemy_face_hero(e);
    e.image_index = run_from;
    e.combo_step = next;
}

template <int pause>
void end_with_pause(enemy& e) {
    enemy_end_attack(e, true);
    e.steps_until_attack = pause;
}

constexpr action spear = effect<effect_divspear>(at_hero_feet());

constexpr window_row catch_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = at_least(8) && below(8.5), .does = {strike_sound(), thrust(60)}},
    {.when = above(14), .does = {end_combo_reset()}},
};
constexpr attack_stage catch_stages[] = {
    {.animation = cap_thrust, .start_frame = 4, .rows = catch_rows},
};

constexpr window_row thrust_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = at_least(8) && below(8.5), .does = {strike_sound(), thrust(50)}},
    {.when = above(14), .does = {end_combo_reset()}},
};

// Stage 0 of the runs: the charged series; `spears` adds one at its end.
template <bool spears>
constexpr std::array<window_row, 4> charged_series() {
    return {{
        {.when = between(0, 4), .does = {face_hero()}},
        {.when = below(12), .does = {hook(&charge_spark)}, .also = &even_whole},
        {.when = above(7), .does = {run_sound(), hook(&charge_spark), thrust(50)}, .also = &even_whole},
        {.when = above(12), .does = spears ? action_list{spear, set_combo_step(1)} : action_list{set_combo_step(1)}},
    }};
}
// A run; `next` 0 ends the charge whatever the distance.
template <int next, bool spear_at_end>
constexpr std::array<window_row, 3> run_stage() {
    constexpr action finish = next == 0 ? end_combo_reset() : hook(&run_again_or_stop<next == 0 ? 1 : next>);
    return {{
        {.when = at_least(run_from) && below(run_until), .does = {hook(&run)}},
        {.when = at_least(run_from) && below(run_until), .does = {run_sound(), hook(&charge_spark), thrust(40)},
         .also = &first_half_of_two},
        {.when = above(run_until), .does = spear_at_end ? action_list{spear, finish} : action_list{finish}},
    }};
}
constexpr auto series_plain = charged_series<false>();
constexpr auto series_spear = charged_series<true>();
constexpr auto run_1 = run_stage<2, false>();
constexpr auto run_2 = run_stage<3, false>();
constexpr auto run_3 = run_stage<0, false>();
constexpr auto run_1_spear = run_stage<2, true>();
constexpr auto run_2_spear = run_stage<3, true>();

constexpr window_row spear_rows[] = {
    {.when = exactly(6), .does = {spear}},
    {.when = above(12), .does = {hook(&end_with_pause<after_spear>)}},
};

constexpr window_row thrust_then_runs[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = at_least(8) && below(8.5), .does = {strike_sound(), thrust(50)}},
    {.when = above(14), .does = {spear, set_pattern(2), set_combo_step(0)}},
};

constexpr window_row storm_rows[] = {
    {.when = exactly(6), .does = {effect<effect_lightning_captain_cast>(ahead(9, -80))}},
    {.when = above(12), .does = {hook(&end_with_pause<after_storm>)}},
};

constexpr attack_stage cap_stages[] = {
    {.pattern = 1, .animation = cap_thrust, .rows = thrust_rows},
    {.pattern = 2, .combo_step = 0, .animation = cap_charge, .rows = series_plain},
    {.pattern = 2, .combo_step = 1, .animation = cap_charge, .keeps_position = true, .rows = run_1},
    {.pattern = 2, .combo_step = 2, .animation = cap_charge, .keeps_position = true, .rows = run_2},
    {.pattern = 2, .combo_step = 3, .animation = cap_charge, .keeps_position = true, .rows = run_3},
    {.pattern = 3, .animation = cap_cast, .rows = spear_rows},
    {.pattern = 4, .combo_step = 0, .animation = cap_charge, .rows = series_spear},
    {.pattern = 4, .combo_step = 1, .animation = cap_charge, .keeps_position = true, .rows = run_1_spear},
    {.pattern = 4, .combo_step = 2, .animation = cap_charge, .keeps_position = true, .rows = run_2_spear},
    {.pattern = 4, .combo_step = 3, .animation = cap_charge, .keeps_position = true, .rows = run_3},
    {.pattern = 5, .animation = cap_thrust, .rows = thrust_then_runs},
    {.pattern = 6, .animation = cap_cast, .rows = storm_rows},
};

}  // namespace

constexpr kind_attacks captain_attacks{.kind = kind_captain, .stages = cap_stages, .roll_catch_stages = catch_stages};

}  // namespace game::sched
