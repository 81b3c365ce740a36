/*
 * Keeps the fixed values of every boss in one constant table, together with the two calculations
 * that turn them into a phase and into lost health. A boss looks its row up once, at construction,
 * and reads it through that reference from then on. The lookup is a plain index, so the order of
 * the table has to match the enum, which the build checks. No fight state lives here: health,
 * phase and cycle come in as arguments, and the same arguments give the same result. The phase
 * found from health is in turn what the damage calculation takes, so thresholds also decide when a
 * blow's worth changes.
 */
#include "game/bosses/boss_registry.hpp"

#include <iterator>

#include "game/game_state/ids.hpp"

namespace game {
namespace {

using enum arena_wall_kind;
using enum boss_presence;
using enum boss_fight_flag;
using enum boss_block;
using enum boss_hit_effect;

// Gives the bit for one talk phase, so that a row can name several: at(0) | at(2) is 1 + 4 = 5.
// `forces_at` shifts the mask back down, finding 1 for phase 2 and 0 for phase 1. The phase has to
// stay within 0 to 31, the range the two readers also test, because shifting a 32-bit value
// further is undefined; in this constant table such a shift does not build.
constexpr std::uint32_t at(int phase) { return 1u << phase; }

// One row per boss object, in `boss_id` order. Columns not given keep the defaults of `boss_row`:
// no conversation, no phases, the standard sword rule dividing by 2 and then by the cycle, the
// parried bonus 10 + level, no walls, no latch effects beyond the row.
constexpr boss_row rows[] = {
    {.id = boss_gurmathen, .object = "gurmathen", .bar_name = "Gurmathen, King of the Hollow Mountains", .kind = kind_gurmathen, .unique = unique_gurmathen, .npc = npc_id_gurmathen, .music = 94, .forced_phases = at(0), .thresholds = {60}, .phase_count = 1, .last_phase_scene = true, .latch_frame = 8, .rules = sword_rules::full, .divisor_first = 1, .divisor_cycle_factor = 1, .sneak_cost = 10, .hit_effect = white, .walls = force, .wall_at = {{{880, 688}, {1520, 688}}}, .wall_count = 2, .latch_page = 23, .latch_narration = true, .destroy_story = story_gurmathen, .destroy_removes_walls = true},
    {.id = boss_durz, .object = "durz", .bar_name = "Durz-Gak", .kind = kind_durz, .unique = unique_durz, .npc = npc_id_durz, .music = 134, .forced_phases = at(0), .thresholds = {60}, .phase_count = 1, .latch_frame = 8.5, .divisor_first = 2, .divisor_cycle_factor = 1, .latch_page = 42},
    {.id = boss_reaper, .object = "reaper", .bar_name = "Soul Reaper", .kind = kind_reaper, .unique = unique_reaper, .npc = npc_id_reaper, .music = 152, .forced_phases = at(0), .thresholds = {60}, .phase_count = 1, .last_phase_scene = true, .latch_frame = 18, .divisor_first = 4, .divisor_cycle_factor = 2, .hit_effect = sand, .walls = force, .wall_at = {{{450, 608}, {1100, 608}}}, .wall_count = 2, .latch_save = true, .latch_camera_to_hero = true, .destroy_removes_walls = true},
    {.id = boss_pigman, .object = "pigman", .bar_name = "Pigman", .kind = kind_pigman, .unique = unique_pigman, .music = 216, .present_when = row_and_pedlar_change, .thresholds = {90, 75, 40}, .phase_count = 3, .last_phase_scene = true, .latch_frame = 15, .latch_narration = true, .destroy_story = story_pigman, .has_particles = true},
    {.id = boss_wolfman, .object = "wolfman", .bar_name = "Wolfman", .kind = kind_wolfman, .unique = unique_wolfman, .music = 216, .thresholds = {60}, .phase_count = 1, .latch_frame = 7, .walls = force, .wall_at = {{{864, 544}, {1440, 544}}}, .wall_count = 2, .destroy_removes_walls = true},
    {.id = boss_flereghan, .object = "flereghan", .bar_name = "Flereghan, the Demon of Conspiracy", .kind = kind_flereghan, .unique = unique_flereghan, .music = 71, .present_when = made_by_slime, .thresholds = {80, 50}, .phase_count = 2, .latch_frame = 21, .hit_effect_dy = 40, .latch_narration = true, .destroy_story = story_flereghan},
    {.id = boss_dragon, .object = "dragon", .bar_name = "Deseral'fy-dijielat", .kind = kind_dragon, .unique = unique_dragon, .music = 140, .present_when = row_and_pierre_done, .has_phase_field = false, .first_pattern = 1, .latch_frame = 9, .guard_meter = false, .walls = force, .wall_at = {{{464, 703}, {1424, 703}}}, .wall_count = 2, .wall_yscale = 2, .destroy_removes_walls = true},
    {.id = boss_necro, .object = "necro", .bar_name = "Necromancer Tanasvos", .kind = kind_necro, .unique = unique_necro, .npc = npc_id_necro, .music = 98, .forced_phases = at(0), .forced_anywhere = at(2), .thresholds = {90, 60}, .phase_count = 2, .last_phase_scene = true, .latch_frame = 15, .latch_page = 30, .latch_save = true, .latch_title_bg = 1, .latch_gate = gate_glutton_seal, .destroy_gate = gate_glutton_seal, .has_particles = true},
    {.id = boss_tanasvos, .object = "tanasvos", .bar_name = "Necromancer Tanasvos", .kind = kind_tanasvos, .unique = unique_tanasvos, .npc = npc_id_tanasvos, .music = 98, .forced_phases = at(0), .forced_anywhere = at(2), .thresholds = {60}, .phase_count = 1, .parried_base = 5, .walls = force, .wall_at = {{{560, 480}, {1296, 832}}}, .wall_count = 2, .has_particles = true},
    {.id = boss_mother, .object = "mother", .bar_name = "Crimson Witch", .kind = kind_mother, .unique = unique_mother, .npc = npc_id_mother, .music = 118, .forced_phases = at(0), .prompt_reach = 150, .forced_reach = 150, .divisor_first = 4, .divisor_cycle_factor = 2, .blocks = while_shielded_no_hit_stop, .walls = force, .wall_at = {{{560, 480}, {1296, 832}}}, .wall_count = 2, .destroy_removes_walls = true},
    {.id = boss_magus, .object = "magus", .bar_name = "Magus Pituthax the Summoner", .kind = kind_magus, .unique = unique_magus, .npc = npc_id_magus, .music = 126, .forced_phases = at(0), .thresholds = {80, 50}, .phase_count = 2, .last_phase_scene = true, .latch_frame = 18, .blocks = while_shielded_no_hit_stop, .walls = force, .wall_at = {{{1344, 1568}}}, .wall_count = 1, .latch_page = 22, .latch_narration = true, .latch_save = true, .destroy_story = story_magus, .destroy_removes_walls = true},
    {.id = boss_pituthax, .object = "pituthax", .bar_name = "Pituthax", .kind = kind_pituthax, .unique = unique_pituthax, .npc = npc_id_pituthax, .music = 126, .forced_phases = at(0) | at(2), .thresholds = {80, 50}, .phase_count = 2, .latch_frame = 17, .divisor_first = 4, .divisor_cycle_factor = 2, .blocks = while_shielded_no_hit_stop, .walls = force, .wall_at = {{{820, 544}}}, .wall_count = 1, .latch_save = true, .destroy_removes_walls = true},
    {.id = boss_puppeteer, .object = "puppeteer", .bar_name = "The Puppeteer", .kind = kind_puppeteer, .unique = unique_puppeteer, .npc = npc_id_puppeteer, .music = 176, .forced_phases = at(1), .thresholds = {60}, .phase_count = 1, .last_phase_scene = true, .latch_frame = 8, .blocks = while_shielded, .walls = force, .wall_at = {{{288, 672}, {1120, 672}}}, .wall_count = 2, .latch_page = 57, .latch_narration = true, .destroy_story = story_puppeteer, .destroy_removes_walls = true},
    {.id = boss_king, .object = "king", .bar_name = "King Amvrysseas", .kind = kind_king, .unique = unique_king, .npc = npc_id_king, .music = 153, .forced_phases = at(0), .forced_anywhere = at(2), .thresholds = {40}, .phase_count = 1, .latch_frame = 13, .divisor_first = 3, .divisor_cycle_factor = 1.5, .walls = force, .wall_at = {{{864, 576}}}, .wall_count = 1, .latch_narration = true, .latch_save = true, .destroy_story = story_king, .destroy_removes_walls = true},
    {.id = boss_ninja, .object = "ninja", .bar_name = "King's Shadow", .kind = kind_kings_shadow, .unique = unique_kings_shadow, .npc = npc_id_ninja, .music = 19, .forced_phases = at(0) | at(2), .thresholds = {60}, .phase_count = 1, .latch_frame = 13, .divisor_first = 2.5, .divisor_cycle_factor = 1.5, .per_hit_from_phase = 2, .walls = force, .wall_at = {{{576, 640}, {1200, 640}}}, .wall_count = 2, .latch_save = true, .destroy_removes_walls = true},
    {.id = boss_deathblade, .object = "deathblade", .bar_name = "Deathblade", .kind = kind_deathblade, .unique = unique_deathblade, .npc = npc_id_deathblade, .music = 19, .present_when = row_and_night, .forced_phases = at(0), .forced_anywhere = at(2), .thresholds = {55}, .phase_count = 1, .last_phase_scene = true, .latch_frame = 10, .per_hit_from_phase = 2, .walls = force, .wall_at = {{{376, 672}, {1100, 672}}}, .wall_count = 2, .latch_save = true, .destroy_removes_walls = true},
    {.id = boss_captain, .object = "captain", .bar_name = "Captain of the Knights", .kind = kind_captain, .unique = unique_captain, .npc = npc_id_captain, .music = 10, .forced_phases = at(0) | at(2), .thresholds = {60}, .phase_count = 1, .latch_frame = 11, .per_hit_from_phase = 2, .walls = force, .wall_at = {{{448, 800}, {1420, 800}}}, .wall_count = 2, .latch_page = 63, .latch_save = true, .destroy_removes_walls = true},
    {.id = boss_hunter_boss, .object = "hunter_boss", .bar_name = "Bounty Hunter", .bar_name_last_phase = "Thunder-touched Bounty Hunter", .kind = kind_bounty_hunter, .unique = unique_bounty_hunter, .music = 215, .thresholds = {70}, .phase_count = 1, .last_phase_scene = true, .latch_frame = 8, .divisor_first = 4, .divisor_cycle_factor = 2, .latch_page = 45, .latch_narration = true, .destroy_story = story_hunter_boss},
    {.id = boss_golem1, .object = "golem1", .bar_name = "Golem Vanguard", .kind = kind_golem_vanguard, .unique = unique_golems, .music = 49, .fight_flag = own_bar, .has_phase_field = false, .latch_frame = 11, .rules = sword_rules::full, .hit_effect = sand, .walls = gank, .wall_at = {{{584, 832}, {1336, 832}}}, .wall_count = 2},
    {.id = boss_golem2, .object = "golem2", .bar_name = "Golem Defender", .kind = kind_golem_defender, .unique = unique_golems, .music = 49, .fight_flag = own_bar, .has_phase_field = false, .latch_frame = 9, .rules = sword_rules::full, .hit_effect = sand},
    {.id = boss_mirror, .object = "mirror", .kind = kind_mirror, .unique = unique_mirror, .npc = npc_id_mirror, .music = 73, .fight_flag = mirror_fight, .forced_phases = at(0), .forced_anywhere = at(2), .per_hit_from_phase = 1, .plunge_iframes = 100, .walls = mirror, .wall_at = {{{240, 768}, {848, 768}}}, .wall_count = 2},
};
// `boss_count` follows the last boss in the enum, so it equals the number of bosses. A boss added
// to the enum without a row stops the build here; otherwise the lookup for the last id would read
// past the end of the table.
static_assert(std::size(rows) == boss_count);

// Catches what the count alone cannot: two rows that changed places. If the two golems were
// swapped, the table would still have the right size, but rows[18] would carry id 19 and this
// would return false.
constexpr bool rows_in_id_order() {
    // Running to `boss_count` stays inside the table only because the assertion above has tied the
    // two sizes together.
    for (int k = 0; k < boss_count; ++k)
        if (rows[k].id != k) return false;
    return true;
}
// Evaluated while building, so the order costs nothing at run time. A swapped pair would otherwise
// run without complaint and give each boss the other's health thresholds, walls and story.
static_assert(rows_in_id_order());

}  // namespace

// There is no range check: `id` must be a real boss, and `boss_count` itself is already one past
// the end. The table lasts as long as the program, so `boss_frame` can keep a pointer to its row
// without owning or copying it.
const boss_row& boss_row_of(boss_id id) { return rows[id]; }
// A view of the same table, not a copy; a position in it is also the `boss_id` of that row.
std::span<const boss_row> boss_rows() { return rows; }

// Counts how many thresholds the health has reached, starting from 1. With 90, 75 and 40, health
// 80 gives phase 2, exactly 75 gives 3, and 35 gives 4, one more than `phase_count`. The
// thresholds must fall from left to right, since counting stops at the first one the health is
// still above. Nothing is remembered between calls, so health that rises again past a threshold
// lowers the phase.
int boss_phase_for(const boss_row& r, double health) {
    int phase = 1;
    // The count is tested before the threshold is read, which keeps k inside the array. It also
    // shuts out the unused entries, which are 0: with only 60 given, a boss at health 0 would
    // otherwise pass those too and land in phase 4 instead of 2.
    for (int k = 0; k < r.phase_count && health <= r.thresholds[k]; ++k) ++phase;
    return phase;
}

double boss_sword_damage(const boss_row& r, int phase, int cycle, double damage) {
    // Tested before any division, so the strength of the blow and the cycle no longer matter. The
    // separate test for 0 is needed because every phase from 0 up would satisfy the comparison.
    // With a value of 2 and a threshold of 60, a boss at 60 health needs 60 such blows unless a
    // parry adds its bonus, which the caller takes off separately.
    if (r.per_hit_from_phase > 0 && phase >= r.per_hit_from_phase) return 1;
    // Cycles 0 and 1 both count as the first. With 4 and 2, a blow of 20 removes 5 in the first
    // cycle, 20 / (2 * 2) = 5 in the second and 20 / (2 * 3), about 3.33, in the third. Where the
    // first divisor is 1 and the factor 1, the second cycle already halves the blow. Both values
    // must stay above 0, as the result is divided by them.
    const double divisor = cycle <= 1 ? r.divisor_first : r.divisor_cycle_factor * cycle;
    return damage / divisor;
}

}  // namespace game
