// The double's frame: the walking foe's physics, awareness, behaviour, watchdog and state
// choice, with the timed pattern draw replaced by an answer to the move the hero shows, and four
// timers of its own (a hop that only gives iframes, bouts of flight, the roll's cooldown and a
// crouch held while the hero is weak or down).
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

constexpr int pattern_guard = 1, pattern_roll = 2, pattern_swings = 3, pattern_swing = 4, pattern_swing_dash = 5,
              pattern_crouch = 7;
constexpr double answer_reach = 80;     // a move this close or closer (strictly below) is answered
constexpr double reroll_reach = 100;    // a swing this close turns an attack under way into guard or roll
constexpr double crouch_reach = 100;    // the weak hero must be farther than this for the crouch
constexpr double hop_clearance = 100;
constexpr int hop_iframes = 20;
constexpr int cornered_hop_wait = 500;
constexpr int full_health = 3;
constexpr int wary_health = 2;          // the double's own health at which it always rolls from a swing

int guard_or_roll() { return engine::irandom_range(pattern_guard, pattern_roll); }
bool swings(int anim) { return anim == anim_swing_a || anim == anim_swing_b; }

// Step 5: a hop that clears 100 px of wall on both sides gives 20 iframes; no room, a short wait.
void hop_timer(enemy& e) {
    if (e.random_jump > 0) --e.random_jump;
    if (e.random_jump > 0 || !e.aware) return;
    if (e.can_cancel && !engine::collision_line<wall>(e.x - hop_clearance, e.y, e.x + hop_clearance, e.y - 1)) {
        e.can_jump = e.can_move = e.can_cancel = e.grounded = true;
        e.just_jumped = false;
        enemy_jump(e);
        e.iframes = hop_iframes;
        e.random_jump = engine::irandom_range(300, 600);
    } else {
        e.random_jump = engine::irandom_range(100, 200);
    }
}

// Step 6: true on the frame of a switch, which ends the step.
bool flight_timer(enemy& e) {
    if (e.random_coward > 0) --e.random_coward;
    if (e.random_coward > 0) return false;
    e.coward = !e.coward;
    e.random_coward = e.coward ? 100 : engine::irandom_range(50, 200);
    return true;
}

void cornered(enemy& e) {
    if (!e.coward || !collision(e, e.x + e.h_speed, e.y)) return;
    e.coward = false;
    e.random_jump = cornered_hop_wait;
    e.pattern = pattern_roll;
}

void crouch_rule(enemy& e, hero_view& hero) {
    if (e.random_crouch > 0) --e.random_crouch;
    if (e.random_crouch > 0 || !hero) return;
    if (hero->my_health <= 2 && hero.distance() > crouch_reach) {
        e.pattern = pattern_crouch;
        if (e.attack) e.random_crouch = engine::irandom_range(300, 500);
    }
    if (hero->my_health == 0) {
        e.pattern = pattern_crouch;
        e.attack = true;
        e.random_crouch = engine::irandom_range(300, 500);
    }
}

// Step 9: a wounded double rolls from the hero's dash whatever it was doing.
void dash_answer(enemy& e, const player_record& p) {
    if (p.my_animation != anim_sword_dash || e.my_health >= full_health) return;
    e.combo_step = 0;
    e.poise = 0;
    e.can_jump = e.can_move = e.can_cancel = true;
    e.attack = false;
    e.my_state = enemy_idle;
    e.slide_ability = 0;
    e.steps_until_attack = 0;
    e.pattern = pattern_roll;
    e.attack = true;
}

int answer_to(enemy& e, hero_view& hero) {
    const player_record& p = *hero.get();
    const bool near = hero.distance() < answer_reach;
    const bool charged = p.magic_charge_steps > 0;
    switch (p.my_animation) {
        case anim_swing_a:
        case anim_swing_b:
            if (!near) return e.pattern;
            e.random_jump = engine::irandom_range(300, 600);
            e.random_crouch = engine::irandom_range(400, 800);
            if (charged || e.my_health == wary_health) return pattern_roll;
            return guard_or_roll();
        case anim_sword_dash:
        case anim_plunge: return near ? pattern_roll : e.pattern;
        case anim_swing_up: return !near ? e.pattern : charged ? pattern_roll : guard_or_roll();
        case anim_air_jump: return pattern_swing;
        case anim_fall: return pattern_swings;
        case anim_stunned: return near ? pattern_swings : e.pattern;
        case anim_cast: return pattern_roll;
        default: return engine::irandom_range(2, 5);
    }
}

void pattern_answer(enemy& e, hero_view& hero) {
    if (!e.has_pattern || !e.aware || !hero) return;
    if (!e.attack) {
        if (e.can_cancel) e.pattern = answer_to(e, hero);
        return;
    }
    if (!swings(hero->my_animation) || hero->image_index < 1) return;
    if ((e.pattern == pattern_swings || e.pattern == pattern_swing) && e.image_index < 2) e.pattern = pattern_guard;
    if (e.can_cancel && hero.distance() < reroll_reach) e.pattern = guard_or_roll();
}

void range_by_answer(enemy& e) {
    if (!e.has_pattern || !e.aware) return;
    switch (e.pattern) {
        case pattern_guard:
        case pattern_swings: e.my_range = 80; break;
        case pattern_roll:
        case pattern_swing:
        case pattern_swing_dash: e.my_range = 100; break;
        default: break;
    }
}

}  // namespace

void mirror_step(enemy& e) {
    if (!global.game_paused) ground_physics(e);
    if (e.my_health <= 0) {
        ground_dying(e);
        return;
    }
    if (global.game_paused) return;
    count_down_iframes(e);
    suppression_flash(e);
    if (e.slide_ability > 0) --e.slide_ability;
    hop_timer(e);
    if (flight_timer(e)) return;
    cornered(e);
    hero_view hero(e);
    crouch_rule(e, hero);
    if (hero) dash_answer(e, *hero.get());
    pattern_answer(e, hero);
    range_by_answer(e);
    update_awareness(e, hero, awareness_rules::ground);
    ground_behaviour(e, hero, behaviour_rules::mirror);
    hero.moved();
    roll_catch(e, hero);
    platform_carry(e);
    unaware_hold(e);
    boss_watchdog(e);
    choose_ground_state(e);
}

}  // namespace game
