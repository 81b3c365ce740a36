#pragma once
// The states of the draw step, each acting on the foe that runs it, and the helpers they share.
#include <string_view>

#include "game/enemy_animation/schedule.hpp"

namespace game {

struct player_record;

void enemy_movement_state(enemy& e);   // idle, walk, rising, falling
void enemy_hit_state(enemy& e);
void enemy_parried_state(enemy& e);
void enemy_attack_state(enemy& e);
void enemy_update_blocking(enemy& e);

// The facing sign: +1 facing "right", -1 facing "left".
double facing_sign(const enemy& e);
void enemy_face_hero(enemy& e);
// Plays the sound once unless one of it is playing (or `even_if_playing`), at volume_effects
// times `gain`.
void enemy_sound(sched::sound_ref s, int priority, double gain, bool even_if_playing = false);
// The standard end of an attack.
void enemy_end_attack(enemy& e, bool combo_reset);

namespace sched {
struct run_context {
    bool roll_catch_schedule = false;   // an end also clears `roll_catch`
};
void run_actions(enemy& e, const action_list& list, const run_context& ctx);
}  // namespace sched

}  // namespace game
