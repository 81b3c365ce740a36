// The second half of the hero's step: the fury aura, his timers, the fury meter, the status
// effects, the lasting recalls' countdowns, the health cap and the choice of his state.
#include <algorithm>

#include "engine/particles.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"
#include "game/player/recall_powers.hpp"

namespace game {
namespace {

void fury_aura(player& p) {
    if (p.my_health <= 0 || !p.rage_status || p.my_animation == anim_ledge_climb) return;
    double dx = 0, dy = -6;
    switch (p.my_animation) {
    case anim_ledge_hang: dx = 7 * p.image_xscale; break;
    case anim_swing_a: dx = 12 * p.image_xscale; break;
    case anim_swing_b: dx = 11 * p.image_xscale; break;
    case anim_swing_up: dx = 5 * p.image_xscale; break;
    case anim_roll: dy = 18; break;
    default: break;
    }
    const particle_globals& fx = particles;
    player_emit(fx.part_sys_local, p.x + dx, p.y + dy, fx.part_rage, 5);
}

void timers(player& p) {
    count_down(p.iframes);
    count_down(p.aerial_steps);
    count_down(p.aerial_capability_steps);
    if (p.aerial_jump_particles > 0) {
        const particle_globals& fx = particles;
        if (fx.part_fade_player >= 0 && engine::part_type_exists(fx.part_fade_player))
            engine::part_type_scale(fx.part_fade_player, p.image_xscale, 1);
        player_emit(fx.part_sys_fade, p.x, p.y, fx.part_fade_player, 1);
        p.aerial_jump_particles -= 1;
    }
    count_down(p.can_dodge_steps);
    count_down(p.steps_till_grab);
    count_down(p.electric_charge_steps);
    count_down(p.fire_charge_steps);
    count_down(p.mist_charge_steps);
    count_down(p.magic_charge_steps);
    count_down(p.maneuver_steps);
    count_down(p.parry_capability_steps);
}

void fury_meter(player& p) {
    if (p.rage_build > 40) p.rage_build = 40;
    if (p.rage_build > 10) p.rage_build = snap_meter(p.rage_build - 0.02);
    // Not "else": a meter that has just fallen to 10 or below bleeds the slower rate as well.
    if (p.rage_build <= 10) p.rage_build = std::max(0.0, snap_meter(p.rage_build - 0.01));
    if (p.rage_build > 21 && !p.rage_status) p.rage_status = true;
    if (p.rage_build <= 20 && p.rage_status) p.rage_status = false;
    if (p.rage_additive > 0) p.rage_additive = std::max(0.0, snap_meter(p.rage_additive - 0.1));
    p.rage_multiplier = p.rage_status ? 2 : 1;
}

void statuses(player& p) {
    count_down(p.status_steps_confusion);
    count_down(p.status_steps_blindness);
    if (p.status_steps_paralyzed > 0) {
        p.key_left = p.key_right = 0;
        p.h_speed = 0;
        p.my_state = player_idle;
        p.attack = false;
        p.status_steps_paralyzed -= 1;
    }
}

}  // namespace

state_framing player_state_framing(player_state s) {
    switch (s) {
    case player_idle: return {1, 1};
    case player_move: return {2, 1};
    case player_attack: return {0, 1};
    case player_hit: return {0, 1};
    case player_dead: return {2, 0};
    case player_dodge: return {0, 1};
    case player_guard: return {0, 1};
    case player_parry: return {0, 2};
    case player_jump: return {2, 1};
    case player_fall: return {2, 1};
    case player_ledge_grab: return {1, 1};
    case player_crouch: return {2, 1};
    case player_plunge: return {0, 2};
    case player_throw: return {2, 1};
    case player_stop: return {1, 1};
    case player_attack_up: return {0, 1};
    case player_jump_attack: return {0, 1};
    case player_jump_attack_up: return {0, 1};
    case player_parried: return {4, 2};
    case player_clip: return {1, 1};
    case player_aerial_dodge: return {2, 2};
    case player_aerial_jump: return {2, 2};
    case player_parry_dodge: return {0, 0};
    case player_recall_cast: return {3, 2};
    case player_sword_dash: return {3, 2};
    default: return {-1, -1};   // set from outside: the framing stays as it is
    }
}

void player_choose_state(player& p) {
    if (p.h_speed > 0) p.my_direction = "right";
    else if (p.h_speed < 0) p.my_direction = "left";
    // Every rule that applies sets the state and its framing, so the last one wins.
    const auto choose = [&](player_state s) {
        p.my_state = s;
        const state_framing f = player_state_framing(s);
        if (f.focus >= 0) global.camera_focus = f.focus;
        if (f.zoom >= 0) global.zoom_speed = f.zoom;
    };
    if (p.grounded) {
        if (p.move == 0) {
            if (p.h_speed == 0) choose(player_idle);
            else if (p.drift > 0.5) choose(player_stop);
        } else {
            choose(player_move);
        }
        if (p.dodge) choose(player_dodge);
        if (p.attack) choose(player_attack);
        if (p.attack_up) choose(player_attack_up);
        if (p.guard) choose(player_guard);
        if (p.crouch) choose(player_crouch);
        if (p.action_throw) choose(player_throw);
        if (p.parry) choose(player_parry);
        if (p.parry_dodge) choose(player_parry_dodge);
        if (p.recall) choose(player_recall_cast);
        if (p.sword_dash) choose(player_sword_dash);
    } else {
        if (p.my_state == player_dodge) {   // rolling off a ledge ends the roll
            p.dodge = false;
            p.can_move = p.can_cancel = true;
            global.zoom_speed = 1;
        }
        if (p.v_speed < 0) choose(player_jump);
        else if (p.v_speed > 1 && !p.aerial_dodge) choose(player_fall);
        if (p.jump_attack) choose(player_jump_attack);
        if (p.jump_attack_up) choose(player_jump_attack_up);
        if (p.grab) {
            choose(player_ledge_grab);
            p.drift = 0;
        }
        if (p.aerial_dodge) choose(player_aerial_dodge);
        if (p.aerial_jump) choose(player_aerial_jump);
    }
    if (p.clip) choose(player_clip);
    if (p.plunge) choose(player_plunge);
    if (p.hit) {
        choose(player_hit);
        p.can_move = p.can_cancel = p.can_jump = false;
    }
    if (p.parried) {
        choose(player_parried);
        p.can_move = p.can_cancel = p.can_jump = false;
    }
}

namespace {

// While the story holds him, a move he asked for may run on to its end, but one whose state
// the hold has taken over (a death sequence's cheer, a talk's or a narration's idle) is
// dropped: left raised, its flag would start the move by itself when his controls come back.
// The crouch and the throw are left alone, as the scenes that hold him in them raise them.
void drop_moves_taken_over(player& p) {
    if (global.control) return;
    struct move {
        bool player_record::*flag;
        player_state state;
    };
    static constexpr move moves[] = {
        {&player_record::dodge, player_dodge},
        {&player_record::attack, player_attack},
        {&player_record::attack_up, player_attack_up},
        {&player_record::parry, player_parry},
        {&player_record::parry_dodge, player_parry_dodge},
        {&player_record::recall, player_recall_cast},
        {&player_record::sword_dash, player_sword_dash},
        {&player_record::jump_attack, player_jump_attack},
        {&player_record::jump_attack_up, player_jump_attack_up},
        {&player_record::aerial_dodge, player_aerial_dodge},
        {&player_record::aerial_jump, player_aerial_jump},
        {&player_record::plunge, player_plunge},
    };
    for (const move& m : moves)
        if (p.*m.flag && p.my_state != m.state) p.*m.flag = false;
    if (p.my_state != player_attack && p.my_state != player_sword_dash) p.attack_steps = 0;
}

}  // namespace

void player_states_and_resources(player& p) {
    drop_moves_taken_over(p);
    fury_aura(p);
    timers(p);
    fury_meter(p);
    statuses(p);
    player_recall_powers(p);
    if (p.my_health > p.max_health) p.my_health = p.max_health;
    if (p.my_health > 0) player_choose_state(p);
}

}  // namespace game
