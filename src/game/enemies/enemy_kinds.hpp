#pragma once
// The kinds table: the balance of every enemy kind, one row per `enemy_kind`, copied into the
// record by `enemy_create`. Kinds 1 (the worm, which has its own code), 17, 28 and 29 have no row.
#include "game/enemies/enemy_record.hpp"

namespace game {

// Which step moves the kind.
enum enemy_step_kind : int {
    kind_step_ground = 0,     // enemy_step
    kind_step_floating = 1,   // enemy_floating_step
    kind_step_dragon = 2,     // dragon_step
    kind_step_mirror = 3,     // mirror_step
};

// Where the kind's facing at creation comes from.
enum enemy_kind_facing : int {
    kind_faces_random = 0,    // "left" or "right" with equal chance, drawn per instance
    kind_faces_left = 1,
    kind_faces_right = 2,
};

// How the step chooses the kind's attack pattern.
enum enemy_kind_patterns : int {
    patterns_none = 0,        // one fixed attack (`has_pattern` false)
    patterns_uniform = 1,     // drawn from 1 to `pattern_sum`
    patterns_by_phase = 2,    // drawn from a pool that depends on the boss's `phase`
    patterns_own_step = 3,    // the dragon's and the mirror's own steps choose
};

struct enemy_kind_row {
    enemy_kind kind = kind_skeleton;
    bool present = true;                 // false: the kind has no row
    // Combat. The `_xp` columns are the values while the experience system is on; a row that
    // gives one value has it in both (filled in by the row builders).
    double health = 0;
    double health_xp = 0;
    int poise_max = 1;
    int parry_health_max = 1;
    int parry_health_max_xp = 0;
    double damage_reduction = 1;
    int steps_until_attack_max = 30;
    int xp = xp_none;
    int manadrops = 0;
    // Movement and senses.
    enemy_step_kind step = kind_step_ground;
    double max_speed = 1;
    double my_range = 0;
    bool range_by_pattern = false;       // the step sets `my_range` every frame from the pattern
    double awareness_range = 200;
    int steps_until_aware_max = 20;
    int pattern_sum = 0;
    enemy_kind_patterns patterns = patterns_none;
    // The flags of the record that are true for the kind.
    bool undead = false;
    bool has_jump = false;
    bool can_block = false;
    bool stationary = false;
    bool sixth_sense = false;
    bool coward = false;
    bool can_teleport = false;
    enemy_kind_facing facing = kind_faces_random;
    bool talking = false;                // starts passive and carries a conversation
    // Kind-specific starting values.
    int iframes = 0;
    int charge_steps = 0;
    bool can_charge = false;
    int dashes = 0;
    int random_jump_min = 0, random_jump_max = 0;   // `random_jump` drawn from this range
    int random_coward = 0;
    int random_crouch = 0;
    // Filled in by the row builders: the same for every ordinary kind and for every boss.
    bool is_boss = false;
    bool has_pattern = false;
    bool aggressive = true;
    int death_sequence = 0;
};

// The row of a kind, or null when the kind has no row or lies outside 0..64.
const enemy_kind_row* enemy_kind_row_of(int kind);

}  // namespace game
