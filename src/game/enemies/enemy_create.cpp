#include <cstdio>
#include <set>

#include "engine/random.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// Kinds that New Game+ leaves at their table health: the one-hit shooters and wisps.
bool keeps_health_in_new_game_plus(enemy_kind k) {
    switch (k) {
        case kind_cultist_green_x:
        case kind_skullworm:
        case kind_wisp_earth:
        case kind_wisp_water:
        case kind_crossbow_blue:
        case kind_wisp_air:
        case kind_goblinspear: return true;
        default: return false;
    }
}

// No object uses a kind without a row; one that does is told once per kind, not every spawn.
void report_kind_without_row(int kind) {
    static std::set<int> reported;
    if (!reported.insert(kind).second) return;
    std::fprintf(stderr, "enemy_create: kind %d has no row in the kinds table; the enemy keeps its defaults\n",
                 kind);
}

void copy_row(enemy& e, const enemy_kind_row& r, bool xp_on) {
    // Identity and kind.
    e.is_boss = r.is_boss;
    e.aggressive = r.aggressive;
    e.my_state = enemy_idle;
    switch (r.facing) {
        case kind_faces_left: e.my_direction = "left"; break;
        case kind_faces_right: e.my_direction = "right"; break;
        case kind_faces_random: e.my_direction = engine::irandom(1) == 0 ? "left" : "right"; break;
    }
    // Health and defence; the experience system picks the higher values, once, here.
    e.my_health = xp_on ? r.health_xp : r.health;
    e.damage_reduction = r.damage_reduction;
    e.undead = r.undead;
    e.iframes = r.iframes;
    e.hidden = false;
    e.can_block = r.can_block;
    // Stagger, suppression and parry.
    e.poise_max = r.poise_max;
    e.poise = r.poise_max;
    e.parry_health_max = xp_on ? r.parry_health_max_xp : r.parry_health_max;
    e.parry_health = e.parry_health_max;
    e.parried = false;
    e.parried_duration = 0;
    e.parried_duration_max = 80;
    e.knockback = 0;
    e.flash_alpha = 0;
    e.flash_color = 16777215;
    e.flash_alarm = 1;
    // Movement and physics.
    e.h_speed = 0;
    e.v_speed = 0;
    e.grv = 0.15;
    e.max_speed = r.max_speed;
    e.grounded = true;
    e.can_move = true;
    e.can_cancel = true;
    e.can_jump = false;
    e.has_jump = r.has_jump;
    e.just_jumped = false;
    e.stationary = r.stationary;
    e.coward = r.coward;
    e.can_teleport = r.can_teleport;
    e.origin_x = e.x;
    e.origin_y = e.y;
    e.my_behavior = behavior_hold;
    e.my_default = behavior_hold;
    e.return_to_default = true;
    // Awareness.
    e.aware = false;
    e.awareness_range = r.awareness_range;
    e.steps_until_aware_max = r.steps_until_aware_max;
    e.steps_until_aware = r.steps_until_aware_max;
    e.sixth_sense = r.sixth_sense;
    // Attack timing and patterns.
    e.my_range = r.my_range;
    e.steps_until_attack_max = r.steps_until_attack_max;
    e.steps_until_attack = r.steps_until_attack_max;
    e.attack = false;
    e.hit = false;
    e.roll_catch = false;
    e.has_pattern = r.has_pattern;
    e.pattern_sum = r.pattern_sum;
    e.pattern = 0;
    e.steps_till_pattern = 0;
    e.combo_step = 0;
    // Rewards.
    e.xp = r.xp;
    e.manadrops = r.manadrops;
    // Boss and kind-specific.
    e.death_sequence = r.death_sequence;
    e.shield_duration = 0;
    e.shield_instance = &e;
    e.illusion_duration = 0;
    e.invisibility_steps = 0;
    e.charge_steps = r.charge_steps;
    e.can_charge = r.can_charge;
    e.flying = false;
    e.is_final = false;
    e.death_step = 0;
    e.transforming = false;
    e.dashes = r.dashes;
    e.slide_ability = 0;
    e.random_jump = r.random_jump_max > 0 ? engine::irandom_range(r.random_jump_min, r.random_jump_max) : 0;
    e.random_coward = r.random_coward;
    e.random_crouch = r.random_crouch;
    e.is_npc = false;
}

// Ordinary foes get tougher and quicker; bosses instead shrug off more of each blow. The
// delay has no floor: a late cycle may leave it below 0, so such a foe attacks at once.
void adjust_for_new_game_plus(enemy& e, int cycle) {
    if (cycle <= 1) return;
    if (e.is_boss) {
        e.damage_reduction += cycle / 2.0;
        return;
    }
    if (!keeps_health_in_new_game_plus(e.my_index)) e.my_health += 2 * cycle;
    e.steps_until_attack_max -= 2 * cycle;
}

}  // namespace

void enemy_create(enemy& e) {
    const enemy_kind_row* row = enemy_kind_row_of(e.my_index);
    if (!row) {
        report_kind_without_row(e.my_index);
        return;
    }
    copy_row(e, *row, global.xp_system);
    if (row->talking) enemy_build_conversation(e);
    adjust_for_new_game_plus(e, global.ng_cycle);
    e.my_health_max = e.my_health;
    e.debug_timer = 200;
    // Its first step falls by its standing picture's box, as the room stood it: with no picture
    // until the first draw, that step found no floor under its origin and sank it into the floor
    // by a frame of gravity, where every step to the side met a wall and it never walked.
    if (e.sprite_index < 0)
        if (const movement_row* m = movement_row_of(e.my_index); m && m->idle != no_animation) e.sprite_index = m->idle;
}

}  // namespace game
