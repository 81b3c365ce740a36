/*
 * Builds a compile-time table with one stat row per enemy kind and hands out read-only pointers
 * into it. Row helpers take the figures written for a kind, fill in the fields that follow from
 * others, and mark bosses and empty slots. A kind's number is its index in the table, so lookup is
 * a bounds check and one array access, with no search. That only works while the rows stand in
 * numeric order with a placeholder for every unused number, which the static assertions check at
 * build time. Nothing changes the table afterwards, so callers share the same rows.
 */
#include "game/enemies/enemy_kinds.hpp"

#include <array>

namespace game {
namespace {

// What a row leaves out: one health or suppression value serves both experience settings,
// a `pattern_sum` means a uniform draw, and a talking kind starts passive.
constexpr enemy_kind_row finish(enemy_kind_row r) {
    // Zero means the row did not give a value, so a row cannot ask for an experience-setting
    // health of exactly zero. kind_skeleton gives only health 5 and ends with 5 in both fields,
    // while kind_ogre gives 10 and 20 and keeps both.
    if (r.health_xp == 0) r.health_xp = r.health;
    // Filled independently of the health pair, since a row may give one and not the other:
    // kind_kobold sets health 2 and 4 but a single parry value of 1, so it ends with 1 in both
    // parry fields.
    if (r.parry_health_max_xp == 0) r.parry_health_max_xp = r.parry_health_max;
    // The patterns_none test lets a mode named in the row win over the uniform default, even if
    // the row also gives a sum. kind_golem_vanguard gives only a sum of 4 and becomes
    // patterns_uniform; kind_gurmathen names patterns_by_phase and has no sum, so it passes
    // through unchanged.
    if (r.pattern_sum > 0 && r.patterns == patterns_none) r.patterns = patterns_uniform;
    // Must come after the uniform default has been applied. kind_mage_black gives just a sum of 2,
    // so its mode is settled by the line above; taken earlier, this flag would be false for it. It
    // is also true for patterns_own_step, as with kind_dragon, because anything other than
    // patterns_none counts.
    r.has_pattern = r.patterns != patterns_none;
    // Derived here without a test, so a value for aggressive written in a row would be
    // overwritten. To change how a kind starts, change its talking field: kind_gurmathen talks and
    // comes out false, while kind_golem_defender is a boss that does not talk and comes out true.
    r.aggressive = !r.talking;
    // The parameter is a copy, so the edits above touch only this row and the finished copy goes
    // back to be stored in the table.
    return r;
}

// Adds nothing to the shared defaults, but it is still needed around each non-boss row. A bare row
// would compile and could even pass the order and count checks, yet its omitted experience values
// would stay at zero and its pattern and aggression flags would not be derived.
constexpr enemy_kind_row ordinary(enemy_kind_row r) { return finish(r); }

// Stamps the values that bosses have in common before applying the shared defaults. finish()
// neither reads nor writes these three fields, so the order between the two does not matter. The
// talking and pattern rules therefore work for bosses just as they do for ordinary kinds.
constexpr enemy_kind_row boss(enemy_kind_row r) {
    // Also decides which total the row is counted under, so moving a kind between ordinary() and
    // boss() changes two of the asserted counts at once.
    r.is_boss = true;
    // Replaces whatever the row says, which is why the boss rows leave manadrops out. A boss that
    // needs another amount cannot get it from its row alone; this assignment would have to give
    // way first.
    r.manadrops = 20;
    // Overwrites the row's value in the same way, so every boss shares the one figure of 400.
    r.death_sequence = 400;
    return finish(r);
}

// Fills the slot of a number that has no enemy, keeping later kinds at their own index. Without
// the placeholder for 17, kind_eyesor would slide from index 18 to 17 and every row after it would
// be one place off.
constexpr enemy_kind_row no_row(enemy_kind k) {
    // The stats keep the row type's own defaults and do not go through finish(). They are not
    // meant to be used, and enemy_kind_row_of() never returns such a row.
    enemy_kind_row r;
    // The number is stored even though the slot is empty, because the order check compares every
    // row with its index and makes no exception for placeholders.
    r.kind = k;
    // This flag is what separates a placeholder from a real row, both in the lookup and in the
    // counts.
    r.present = false;
    return r;
}

// clang-format off
constexpr std::array<enemy_kind_row, enemy_kind_count> kinds{{
    ordinary({.kind = kind_skeleton, .health = 5, .poise_max = 5, .parry_health_max = 2, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 10, .manadrops = 1, .max_speed = 1, .my_range = 25, .awareness_range = 200, .steps_until_aware_max = 20, .undead = true}),
    no_row(kind_worm),
    ordinary({.kind = kind_cultist_green, .health = 2, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 20, .manadrops = 2, .max_speed = 1, .my_range = 25, .awareness_range = 200, .steps_until_aware_max = 20, .has_jump = true, .can_block = true}),
    ordinary({.kind = kind_mage_black, .health = 10, .poise_max = 5, .parry_health_max = 100, .damage_reduction = 1, .steps_until_attack_max = 40, .xp = 50, .manadrops = 3, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 2, .has_jump = true}),
    boss({.kind = kind_gurmathen, .health = 100, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 1, .steps_until_attack_max = 40, .xp = 500, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 30, .patterns = patterns_by_phase, .undead = true, .sixth_sense = true, .facing = kind_faces_left, .talking = true}),
    ordinary({.kind = kind_croc, .health = 10, .poise_max = 4, .parry_health_max = 4, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 30, .manadrops = 3, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3}),
    ordinary({.kind = kind_cultist_green_x, .health = 1, .poise_max = 2, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 100, .xp = 10, .manadrops = 1, .max_speed = 1, .my_range = 250, .awareness_range = 400, .steps_until_aware_max = 20, .stationary = true}),
    ordinary({.kind = kind_rogue_red, .health = 12, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 50, .manadrops = 4, .max_speed = 3, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 4, .has_jump = true, .can_teleport = true}),
    ordinary({.kind = kind_ogre, .health = 10, .health_xp = 20, .poise_max = 10, .parry_health_max = 5, .parry_health_max_xp = 6, .damage_reduction = 1, .steps_until_attack_max = 50, .xp = 75, .manadrops = 3, .max_speed = 1, .my_range = 40, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3}),
    ordinary({.kind = kind_kobold, .health = 2, .health_xp = 4, .poise_max = 1, .parry_health_max = 1, .damage_reduction = 1, .steps_until_attack_max = 20, .xp = 23, .manadrops = 1, .max_speed = 3, .my_range = 20, .awareness_range = 200, .steps_until_aware_max = 20, .has_jump = true}),
    ordinary({.kind = kind_skullworm, .health = 1, .poise_max = 1, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 60, .xp = 17, .manadrops = 1, .step = kind_step_floating, .max_speed = 2, .my_range = 5, .awareness_range = 200, .steps_until_aware_max = 20}),
    ordinary({.kind = kind_minotaur, .health = 10, .health_xp = 20, .poise_max = 10, .parry_health_max = 5, .parry_health_max_xp = 6, .damage_reduction = 1, .steps_until_attack_max = 20, .xp = 42, .manadrops = 3, .max_speed = 3, .my_range = 30, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 3, .has_jump = true}),
    ordinary({.kind = kind_mage_blue, .health = 10, .health_xp = 20, .poise_max = 5, .parry_health_max = 100, .damage_reduction = 1, .steps_until_attack_max = 20, .xp = 66, .manadrops = 4, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 4, .has_jump = true}),
    ordinary({.kind = kind_flereghan_slime, .health = 2, .poise_max = 5, .parry_health_max = 20, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = xp_none, .manadrops = 0, .max_speed = 1, .my_range = 50, .awareness_range = 200, .steps_until_aware_max = 20, .sixth_sense = true, .coward = true}),
    boss({.kind = kind_flereghan, .health = 100, .poise_max = 90, .parry_health_max = 90, .damage_reduction = 1, .steps_until_attack_max = 40, .xp = 666, .max_speed = 1, .range_by_pattern = true, .awareness_range = 1000, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_random}),
    ordinary({.kind = kind_wisp_earth, .health = 1, .poise_max = 1, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 60, .xp = 24, .manadrops = 1, .step = kind_step_floating, .max_speed = 1, .my_range = 150, .awareness_range = 200, .steps_until_aware_max = 20}),
    boss({.kind = kind_pigman, .health = 100, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 1, .steps_until_attack_max = 40, .xp = 750, .max_speed = 2, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_random}),
    no_row(enemy_kind{17}),
    ordinary({.kind = kind_eyesor, .health = 10, .health_xp = 30, .poise_max = 50, .parry_health_max = 50, .damage_reduction = 1, .steps_until_attack_max = 15, .xp = 500, .manadrops = 8, .max_speed = 1, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 20, .pattern_sum = 2, .sixth_sense = true}),
    ordinary({.kind = kind_stalker, .health = 15, .health_xp = 35, .poise_max = 7, .parry_health_max = 6, .parry_health_max_xp = 7, .damage_reduction = 1, .steps_until_attack_max = 20, .xp = 126, .manadrops = 6, .max_speed = 2, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 1, .pattern_sum = 3, .undead = true, .can_teleport = true, .iframes = 30}),
    boss({.kind = kind_magus, .health = 100, .poise_max = 10, .parry_health_max = 20, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 1000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .has_jump = true, .sixth_sense = true, .facing = kind_faces_left, .talking = true}),
    ordinary({.kind = kind_wraith, .health = 15, .health_xp = 30, .poise_max = 8, .parry_health_max = 6, .parry_health_max_xp = 8, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 114, .manadrops = 5, .step = kind_step_floating, .max_speed = 2, .my_range = 30, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3, .undead = true}),
    ordinary({.kind = kind_chandelier, .health = 1, .poise_max = 7, .parry_health_max = 7, .damage_reduction = 1, .steps_until_attack_max = 50, .xp = 32, .manadrops = 2, .step = kind_step_floating, .max_speed = 2, .my_range = 150, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 2, .undead = true}),
    boss({.kind = kind_necro, .health = 100, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 2, .steps_until_attack_max = 60, .xp = 1000, .max_speed = 3, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .has_jump = true, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    ordinary({.kind = kind_foogler, .health = 15, .health_xp = 25, .poise_max = 9, .parry_health_max = 6, .parry_health_max_xp = 10, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 125, .manadrops = 5, .max_speed = 2, .my_range = 30, .awareness_range = 300, .steps_until_aware_max = 40, .pattern_sum = 3}),
    ordinary({.kind = kind_wisp_water, .health = 1, .poise_max = 1, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 60, .xp = 28, .manadrops = 1, .step = kind_step_floating, .max_speed = 1, .my_range = 150, .awareness_range = 200, .steps_until_aware_max = 20}),
    ordinary({.kind = kind_rogue_purple, .health = 20, .health_xp = 40, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 164, .manadrops = 4, .max_speed = 3, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 4, .has_jump = true, .can_teleport = true}),
    ordinary({.kind = kind_cultist_grey, .health = 10, .poise_max = 100, .parry_health_max = 100, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 150, .manadrops = 5, .max_speed = 1, .my_range = 25, .awareness_range = 200, .steps_until_aware_max = 30, .has_jump = true, .can_block = true}),
    no_row(enemy_kind{28}),
    no_row(enemy_kind{29}),
    boss({.kind = kind_durz, .health = 100, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 2, .steps_until_attack_max = 40, .xp = 2000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 30, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_right, .talking = true, .charge_steps = 40}),
    ordinary({.kind = kind_wolf_brown, .health = 8, .health_xp = 14, .poise_max = 4, .parry_health_max = 4, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 56, .manadrops = 3, .max_speed = 4, .my_range = 15, .awareness_range = 300, .steps_until_aware_max = 50, .pattern_sum = 3, .has_jump = true, .sixth_sense = true}),
    boss({.kind = kind_bounty_hunter, .health = 100, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 2500, .max_speed = 2, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_right}),
    ordinary({.kind = kind_wolf_black, .health = 15, .health_xp = 22, .poise_max = 6, .parry_health_max = 6, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 126, .manadrops = 4, .max_speed = 4, .my_range = 15, .awareness_range = 300, .steps_until_aware_max = 30, .pattern_sum = 3, .has_jump = true, .sixth_sense = true}),
    ordinary({.kind = kind_imp, .health = 2, .health_xp = 5, .poise_max = 1, .parry_health_max = 20, .damage_reduction = 1, .steps_until_attack_max = 60, .xp = 32, .manadrops = 1, .step = kind_step_floating, .max_speed = 1, .my_range = 120, .awareness_range = 200, .steps_until_aware_max = 30}),
    ordinary({.kind = kind_ghoul, .health = 5, .health_xp = 14, .poise_max = 3, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 35, .xp = 52, .manadrops = 1, .max_speed = 3, .my_range = 15, .awareness_range = 200, .steps_until_aware_max = 20, .has_jump = true}),
    boss({.kind = kind_puppeteer, .health = 100, .poise_max = 10, .parry_health_max = 50, .damage_reduction = 4, .steps_until_attack_max = 80, .xp = 5000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 30, .patterns = patterns_by_phase, .undead = true, .has_jump = true, .stationary = true, .sixth_sense = true, .facing = kind_faces_left, .talking = true}),
    ordinary({.kind = kind_slug, .health = 3, .health_xp = 10, .poise_max = 5, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 50, .xp = 33, .manadrops = 1, .max_speed = 1, .my_range = 15, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 2}),
    ordinary({.kind = kind_zombie_green, .health = 8, .health_xp = 15, .poise_max = 1, .parry_health_max = 1, .damage_reduction = 1, .steps_until_attack_max = 20, .xp = 33, .manadrops = 2, .max_speed = 1, .my_range = 20, .awareness_range = 200, .steps_until_aware_max = 20, .undead = true, .has_jump = true}),
    boss({.kind = kind_deathblade, .health = 100, .poise_max = 50, .parry_health_max = 50, .damage_reduction = 2, .steps_until_attack_max = 40, .xp = 3000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .has_jump = true, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    ordinary({.kind = kind_militia_blue, .health = 5, .health_xp = 10, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 52, .manadrops = 2, .max_speed = 3, .my_range = 25, .awareness_range = 200, .steps_until_aware_max = 60, .has_jump = true, .can_block = true}),
    ordinary({.kind = kind_crossbow_blue, .health = 1, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 1, .steps_until_attack_max = 100, .xp = 47, .manadrops = 2, .max_speed = 2, .my_range = 250, .awareness_range = 400, .steps_until_aware_max = 60, .has_jump = true}),
    boss({.kind = kind_captain, .health = 100, .poise_max = 10, .parry_health_max = 60, .damage_reduction = 3, .steps_until_attack_max = 50, .xp = 4000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 30, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    boss({.kind = kind_golem_vanguard, .health = 100, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 2, .steps_until_attack_max = 40, .xp = 6000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 100, .steps_until_aware_max = 10, .pattern_sum = 4, .sixth_sense = true, .facing = kind_faces_left}),
    boss({.kind = kind_golem_defender, .health = 100, .poise_max = 30, .parry_health_max = 30, .damage_reduction = 2, .steps_until_attack_max = 40, .xp = 4000, .max_speed = 1, .my_range = 60, .awareness_range = 1000, .steps_until_aware_max = 10, .pattern_sum = 2, .sixth_sense = true, .facing = kind_faces_left}),
    ordinary({.kind = kind_satyr, .health = 10, .health_xp = 20, .poise_max = 4, .parry_health_max = 4, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 107, .manadrops = 3, .max_speed = 2, .my_range = 50, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3}),
    ordinary({.kind = kind_wisp_air, .health = 1, .poise_max = 1, .parry_health_max = 3, .damage_reduction = 1, .steps_until_attack_max = 100, .xp = 38, .manadrops = 1, .step = kind_step_floating, .max_speed = 2, .my_range = 150, .awareness_range = 200, .steps_until_aware_max = 20, .sixth_sense = true}),
    boss({.kind = kind_wolfman, .health = 100, .poise_max = 50, .parry_health_max = 15, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 5000, .max_speed = 3, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 20, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_random, .charge_steps = 0, .can_charge = true}),
    ordinary({.kind = kind_knight_red, .health = 15, .health_xp = 25, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 165, .manadrops = 4, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 30, .pattern_sum = 3, .has_jump = true, .can_block = true}),
    ordinary({.kind = kind_beatler, .health = 15, .health_xp = 25, .poise_max = 6, .parry_health_max = 6, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 83, .manadrops = 3, .max_speed = 3, .my_range = 50, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3}),
    boss({.kind = kind_dragon, .health = 80, .poise_max = 30, .parry_health_max = 1000, .damage_reduction = 3, .steps_until_attack_max = 40, .xp = 10000, .step = kind_step_dragon, .max_speed = 2, .range_by_pattern = true, .awareness_range = 400, .steps_until_aware_max = 30, .patterns = patterns_own_step, .undead = true, .sixth_sense = true, .facing = kind_faces_left, .charge_steps = 200}),
    boss({.kind = kind_kings_shadow, .health = 100, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 2, .steps_until_attack_max = 40, .xp = 6000, .max_speed = 3, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .has_jump = true, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    boss({.kind = kind_king, .health = 100, .poise_max = 50, .parry_health_max = 50, .damage_reduction = 4, .steps_until_attack_max = 40, .xp = 10000, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    boss({.kind = kind_tanasvos, .health = 100, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 4, .steps_until_attack_max = 60, .xp = xp_none, .max_speed = 3, .my_range = 60, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .has_jump = true, .sixth_sense = true, .facing = kind_faces_right, .talking = true}),
    boss({.kind = kind_reaper, .health = 100, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 4, .steps_until_attack_max = 60, .xp = 10000, .max_speed = 3, .range_by_pattern = true, .awareness_range = 300, .steps_until_aware_max = 10, .patterns = patterns_by_phase, .sixth_sense = true, .facing = kind_faces_left, .talking = true}),
    ordinary({.kind = kind_hunter, .health = 15, .health_xp = 50, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 187, .manadrops = 4, .max_speed = 3, .my_range = 40, .awareness_range = 300, .steps_until_aware_max = 10, .pattern_sum = 3, .has_jump = true}),
    boss({.kind = kind_pituthax, .health = 100, .poise_max = 10, .parry_health_max = 20, .damage_reduction = 4, .steps_until_attack_max = 80, .xp = 8500, .max_speed = 2, .my_range = 200, .awareness_range = 300, .steps_until_aware_max = 10, .pattern_sum = 7, .has_jump = true, .sixth_sense = true, .facing = kind_faces_left, .talking = true}),
    boss({.kind = kind_mirror, .health = 3, .poise_max = 1, .parry_health_max = 100000000, .damage_reduction = 5, .steps_until_attack_max = 5, .xp = 10000, .step = kind_step_mirror, .max_speed = 3, .my_range = 50, .awareness_range = 200, .steps_until_aware_max = 30, .patterns = patterns_own_step, .undead = true, .has_jump = true, .sixth_sense = true, .facing = kind_faces_left, .talking = true, .dashes = 5, .random_jump_min = 800, .random_jump_max = 1000, .random_coward = 300, .random_crouch = 100}),
    ordinary({.kind = kind_froster, .health = 20, .health_xp = 70, .poise_max = 10, .parry_health_max = 10, .damage_reduction = 4, .steps_until_attack_max = 30, .xp = 220, .manadrops = 3, .step = kind_step_floating, .max_speed = 3, .my_range = 60, .awareness_range = 200, .steps_until_aware_max = 40, .pattern_sum = 3}),
    ordinary({.kind = kind_mage_red, .health = 10, .health_xp = 35, .poise_max = 5, .parry_health_max = 100, .damage_reduction = 2, .steps_until_attack_max = 20, .xp = 283, .manadrops = 10, .max_speed = 2, .range_by_pattern = true, .awareness_range = 200, .steps_until_aware_max = 10, .pattern_sum = 4, .has_jump = true}),
    boss({.kind = kind_mother, .health = 100, .poise_max = 10, .parry_health_max = 20, .damage_reduction = 4, .steps_until_attack_max = 10, .xp = 20000, .max_speed = 2, .my_range = 100, .awareness_range = 300, .steps_until_aware_max = 10, .pattern_sum = 7, .has_jump = true, .sixth_sense = true, .facing = kind_faces_random, .talking = true}),
    ordinary({.kind = kind_goblinaxe, .health = 6, .health_xp = 30, .poise_max = 3, .parry_health_max = 3, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 52, .manadrops = 1, .max_speed = 3, .my_range = 20, .awareness_range = 200, .steps_until_aware_max = 20, .has_jump = true}),
    ordinary({.kind = kind_goblinspear, .health = 10, .poise_max = 20, .parry_health_max = 20, .damage_reduction = 1, .steps_until_attack_max = 100, .xp = 94, .manadrops = 2, .max_speed = 2, .my_range = 250, .awareness_range = 300, .steps_until_aware_max = 60, .has_jump = true}),
    ordinary({.kind = kind_goblinassassin, .health = 45, .poise_max = 5, .parry_health_max = 5, .damage_reduction = 1, .steps_until_attack_max = 30, .xp = 192, .manadrops = 3, .max_speed = 2, .range_by_pattern = true, .awareness_range = 250, .steps_until_aware_max = 40, .pattern_sum = 2, .has_jump = true}),
    ordinary({.kind = kind_goblinshield, .health = 8, .health_xp = 30, .poise_max = 3, .parry_health_max = 3, .damage_reduction = 2, .steps_until_attack_max = 30, .xp = 167, .manadrops = 3, .max_speed = 3, .my_range = 25, .awareness_range = 200, .steps_until_aware_max = 60, .pattern_sum = 2, .has_jump = true}),
}};
// clang-format on

// Each row sits at its kind's index, and the table holds the 40 ordinary and 21 boss kinds.
constexpr bool rows_in_kind_order() {
    // Walks the whole array, placeholders included, and stops at the first row whose kind differs
    // from its index. If kind_ogre and kind_kobold were swapped, index 8 would hold kind 9 and the
    // result would be false. The check matters because the lookup trusts the index and never
    // compares the kind it finds. Too many rows are a compile error by themselves, but too few are
    // not: the language fills the remaining elements from the row type's defaults.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (static_cast<std::size_t>(kinds[i].kind) != i) return false;
    return true;
}
// Counts the rows in one of three groups: ordinary, boss or placeholder. The second argument has
// meaning only when the first is true, since a placeholder is neither ordinary nor a boss.
constexpr int rows_where(bool present, bool is_boss) {
    int n = 0;
    // Each comparison yields a bool that adds 0 or 1. For present rows the boss flag must match
    // too; for placeholders the left side of the inner "or" is already true, so the flag is
    // skipped and rows_where(false, true) would give the same 4 as rows_where(false, false).
    for (const auto& r : kinds) n += r.present == present && (!present || r.is_boss == is_boss);
    return n;
}
// Evaluated by the compiler, so a misplaced row stops the build instead of giving one enemy
// another's stats at run time. A new kind has to be inserted at the position of its enum value,
// not simply appended.
static_assert(rows_in_kind_order(), "a kinds row is out of place");
// The three totals cover every slot once: 40 + 21 + 4 = 65, which is therefore the value of
// enemy_kind_count. They catch what the order check cannot see, such as a real row replaced by a
// placeholder with the same kind.
static_assert(rows_where(true, false) == 40, "ordinary kinds");
// Turning one ordinary row into a boss row would make this 22 and the ordinary total 39, so both
// numbers have to be edited together when a kind changes group.
static_assert(rows_where(true, true) == 21, "boss kinds");
// The four are kind_worm and the numbers 17, 28 and 29. Giving one of them real stats lowers this
// to 3 and raises one of the other two totals by one.
static_assert(rows_where(false, false) == 4, "kinds without a row");

}  // namespace

// Takes a plain int, so numbers that match no kind are accepted and answered with a null pointer;
// callers must test for it before reading a field. A non-null result points into the constant
// table, stays valid for the whole run and must not be freed. Asking twice for the same kind gives
// the same address.
const enemy_kind_row* enemy_kind_row_of(int kind) {
    // Has to run before the cast below: -1 converted to std::size_t becomes a huge index, and the
    // array's operator[] does no bounds check of its own. With 65 slots, 0 to 64 pass while -1 and
    // 65 return null.
    if (kind < 0 || kind >= enemy_kind_count) return nullptr;
    // Bound by reference, not copied, because the address of this row is what the function
    // returns; the address of a local copy would dangle once the call ended.
    const enemy_kind_row& r = kinds[static_cast<std::size_t>(kind)];
    // An unused number inside the range gives the same answer as one outside it: 17 passes the
    // bounds check, finds a placeholder and still returns null, so callers have a single case to
    // handle.
    return r.present ? &r : nullptr;
}

}  // namespace game
