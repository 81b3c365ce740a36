/*
 * Runs the two states in which a foe cannot act, the stagger after a hit and the parry. Both hold
 * its actions, wear down its knockback, take their animation from the kind's hit row and return it
 * to idle. The stagger ends by animation position, the parry by a count of calls. A kind without a
 * row therefore gets no exit from its stagger here, though its parry still runs out.
 */
#include "engine/queries.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr double knockback_decay = 0.5;
constexpr double mirror_slide_distance = 80;
constexpr int dragon_pass_steps = 200;

// Multiples of 0.5 land exactly on zero: a knockback of 3 is gone after six calls.
void decay_knockback(enemy& e) {
    if (e.knockback > 0) e.knockback -= knockback_decay;
    else if (e.knockback < 0) e.knockback += knockback_decay;
}

void hold_still(enemy& e) {
    e.can_move = false;
    e.can_jump = false;
    e.can_cancel = false;
    e.attack = false;
}

void recover(enemy& e, const hit_row& r) {
    e.can_move = true;
    e.can_cancel = true;
    e.can_jump = true;
    e.hit = false;
    e.my_state = enemy_idle;
    e.h_speed = 0;
    if (r.combo == combo_reset_at_recovery) e.combo_step = 0;
    switch (r.special) {
        case hit_special_none: break;
        case hit_special_dragon: e.charge_steps = dragon_pass_steps; break;
        case hit_special_mirror_slide:
            // Close to the hero it slides away at once rather than wait for its timer.
            if (engine::distance_to_object<player_record>(e) < mirror_slide_distance) {
                e.slide_ability = 0;
                e.steps_until_attack = 0;
                e.pattern = 2;
                // Undoes the false that `hold_still` wrote earlier in the same call.
                e.attack = true;
            }
            break;
    }
}

}  // namespace

void enemy_hit_state(enemy& e) {
    e.parried_duration = 0;
    e.poise = e.poise_max;
    e.h_speed = 0;   // the stagger holds the foe still; only a parried foe slides
    decay_knockback(e);
    hold_still(e);
    // A plunging hero keeps the wait at its full length, so it starts over from there.
    if (const player_record* h = room_hero(); h && h->my_state == player_plunge)
        e.steps_until_attack = e.steps_until_attack_max;

    const hit_row* r = hit_row_of(e.my_index);
    if (!r) return;
    if (r->combo == combo_reset_always) e.combo_step = 0;
    // The transforming king's object plays his change and ends the stagger itself.
    if (r->form == form_king_phase && e.transforming) return;
    const int animation = uses_alternate_form(r->form, e) ? r->hit_alt : r->hit;
    // True only on entry, so a further hit during the same animation does not restart it here.
    if (e.my_animation != animation) {
        e.image_index = 0;
        e.my_animation = animation;
        if (r->entry_sound >= 0) enemy_sound({.number = r->entry_sound}, 5, 1);
        return;
    }
    // Strictly past: with a recovery of 5, position 5 still staggers and 5.2 recovers.
    if (e.image_index > r->recovery) recover(e, *r);
}

void enemy_parried_state(enemy& e) {
    e.poise = 0;   // the next sword blow staggers it once the parry is over
    // Read before the decay, so a knockback of 3 slides at 3 in this call and 2.5 in the next.
    e.h_speed = e.knockback;
    decay_knockback(e);
    hold_still(e);
    e.steps_until_attack = e.steps_until_attack_max;
    if (e.parried_duration > 0 && e.parried_duration < 10) activate_radial_blur(0.05);

    if (const hit_row* r = hit_row_of(e.my_index)) {
        // A kind with no alternate parry picture falls back to its ordinary one.
        const bool alt = uses_alternate_form(r->form, e) && r->parried_alt != no_animation;
        const int animation = alt ? r->parried_alt : r->parried;
        if (animation != no_animation && e.my_animation != animation) {
            e.image_index = 0;
            e.my_animation = animation;
        }
    }
    // Counting from 0 with a maximum of 30, thirty calls count up and the thirty-first releases
    // the foe.
    if (e.parried_duration < e.parried_duration_max) {
        ++e.parried_duration;
    } else {
        e.parried = false;
        e.my_state = enemy_idle;
        e.parried_duration = 0;
    }
}

}  // namespace game
