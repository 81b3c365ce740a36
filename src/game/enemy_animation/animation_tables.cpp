/*
 * Holds constant tables of animation numbers and blocking rules per enemy kind and finds a kind's
 * row in them. There are three row arrays: movement, stagger and parry, and blocking. While
 * compiling, `index_by_kind` turns each into a byte array that gives a row's position by kind; at
 * run time `row_of` checks the range and reads that array, so no lookup searches the rows. Callers
 * get either a whole table as a span or one row as a pointer, null when the kind has none. Nothing
 * here changes at run time, so calls need no order.
 */
#include "game/enemy_animation/animation_tables.hpp"

#include <array>
#include <cstdint>

namespace game {
namespace {

using sched::between;

// The four movement states' animations; a kind without a column has no case in that state.
constexpr movement_row movement_rows[] = {
    {.kind = kind_skeleton, .idle = 792, .walk = 303},
    {.kind = kind_cultist_green, .idle = 347, .walk = 181, .rising = 1066, .falling = 33, .loop_above = 5, .loop_back = 3},
    {.kind = kind_mage_black, .idle = 1123, .walk = 1083, .rising = 971, .falling = 668, .loop_above = 5, .loop_back = 3},
    {.kind = kind_gurmathen, .idle = 525, .walk = 1067},
    {.kind = kind_croc, .idle = 29, .walk = 1235},
    {.kind = kind_cultist_green_x, .idle = 484},
    {.kind = kind_rogue_red, .idle = 1312, .walk = 947, .rising = 466, .falling = 84, .loop_above = 5, .loop_back = 3},
    {.kind = kind_ogre, .idle = 929, .walk = 748},
    {.kind = kind_kobold, .idle = 1567, .walk = 1271, .rising = 930, .falling = 882},
    {.kind = kind_skullworm, .idle = 1303, .walk = 351},
    {.kind = kind_minotaur, .idle = 758, .walk = 1259, .rising = 1179, .falling = 704},
    {.kind = kind_mage_blue, .idle = 1557, .walk = 1525, .rising = 1321, .falling = 1060, .loop_above = 5, .loop_back = 3},
    {.kind = kind_flereghan_slime, .idle = 461, .walk = 456},
    {.kind = kind_flereghan, .idle = 481, .walk = 169},
    {.kind = kind_wisp_earth, .idle = 12, .walk = 617},
    {.kind = kind_pigman, .idle = 1172, .walk = 1467},
    {.kind = kind_eyesor, .idle = 446, .walk = 1281},
    {.kind = kind_stalker, .idle = 1042, .walk = 1288},
    {.kind = kind_magus, .idle = 1333, .walk = 832, .rising = 1523, .falling = 1473, .loop_above = 5, .loop_back = 3},
    {.kind = kind_wraith, .idle = 1151, .walk = 852},
    {.kind = kind_chandelier, .idle = 1535, .walk = 252},
    {.kind = kind_necro, .idle = 254, .walk = 14, .rising = 1285, .falling = 411, .loop_above = 5, .loop_back = 3},
    {.kind = kind_foogler, .idle = 1094, .walk = 393},
    {.kind = kind_wisp_water, .idle = 688, .walk = 73},
    {.kind = kind_rogue_purple, .idle = 1273, .walk = 1249, .rising = 752, .falling = 1389, .loop_above = 5, .loop_back = 3},
    {.kind = kind_cultist_grey, .idle = 793, .walk = 1526, .rising = 1152, .falling = 323, .loop_above = 5, .loop_back = 3},
    {.kind = kind_durz, .idle = 3, .walk = 1528},
    {.kind = kind_wolf_brown, .idle = 421, .walk = 1366, .rising = 1345, .falling = 44, .loop_above = 5, .loop_back = 3},
    {.kind = kind_bounty_hunter, .idle = 1357, .walk = 422, .rising = 1485, .falling = 240, .loop_above = 5, .loop_back = 3},
    {.kind = kind_wolf_black, .idle = 480, .walk = 856, .rising = 482, .falling = 1302, .loop_above = 5, .loop_back = 3},
    {.kind = kind_imp, .idle = 364, .walk = 920},
    {.kind = kind_ghoul, .idle = 1110, .walk = 667, .rising = 983, .falling = 180},
    {.kind = kind_puppeteer, .idle = 1438, .walk = 271, .rising = 951, .falling = 1555},
    {.kind = kind_slug, .idle = 1470, .walk = 154},
    {.kind = kind_zombie_green, .idle = 404, .walk = 1108, .rising = 1085, .falling = 809, .loop_above = 3, .loop_back = 2},
    {.kind = kind_deathblade, .idle = 284, .walk = 1461, .rising = 578, .falling = 805, .loop_above = 3, .loop_back = 0},
    {.kind = kind_militia_blue, .idle = 193, .walk = 501, .rising = 962, .falling = 1129, .loop_above = 3, .loop_back = 2},
    {.kind = kind_crossbow_blue, .idle = 83, .walk = 210, .rising = 594, .falling = 1052, .loop_above = 3, .loop_back = 3},
    {.kind = kind_captain, .idle = 75, .walk = 521},
    {.kind = kind_golem_vanguard, .idle = 818, .walk = 1053},
    {.kind = kind_golem_defender, .idle = 1251, .walk = 650},
    {.kind = kind_satyr, .idle = 1044, .walk = 1317},
    {.kind = kind_wisp_air, .idle = 1347, .walk = 1243},
    {.kind = kind_wolfman, .idle = 369, .walk = 435},
    {.kind = kind_knight_red, .idle = 1051, .walk = 333, .rising = 228, .falling = 1226, .loop_above = 3, .loop_back = 3},
    {.kind = kind_beatler, .idle = 66, .walk = 604},
    {.kind = kind_dragon, .idle = 772, .walk = 1290, .idle_alt = 36, .walk_alt = 680, .form = form_dragon_flying},
    {.kind = kind_kings_shadow, .idle = 974, .walk = 1410, .rising = 732, .falling = 1300, .loop_above = 2, .loop_back = 2},
    {.kind = kind_king, .idle = 769, .walk = 1016, .idle_alt = 185, .walk_alt = 1511, .form = form_king_phase},
    {.kind = kind_tanasvos, .idle = 254, .walk = 14, .rising = 1285, .falling = 411, .loop_above = 5, .loop_back = 3},
    {.kind = kind_reaper, .idle = 1402, .walk = 1337},
    {.kind = kind_hunter, .idle = 1357, .walk = 422, .rising = 1485, .falling = 240, .loop_above = 5, .loop_back = 3},
    {.kind = kind_pituthax, .idle = 1333, .walk = 832, .rising = 1523, .falling = 1473, .loop_above = 5, .loop_back = 3},
    {.kind = kind_mirror, .idle = 1250, .walk = 552, .rising = 994, .falling = 159, .loop_above = 6, .loop_back = 3},
    {.kind = kind_froster, .idle = 857, .walk = 1484},
    {.kind = kind_mage_red, .idle = 138, .walk = 546, .rising = 115, .falling = 186, .loop_above = 5, .loop_back = 3},
    {.kind = kind_mother, .idle = 771, .walk = 1116, .rising = 1164, .falling = 1319, .loop_above = 5, .loop_back = 3},
    {.kind = kind_goblinaxe, .idle = 699, .walk = 1072, .rising = 1024, .falling = 555, .loop_above = 4, .loop_back = 2},
    {.kind = kind_goblinspear, .idle = 625, .walk = 413, .rising = 468, .falling = 1395, .loop_above = 3, .loop_back = 2},
    {.kind = kind_goblinassassin, .idle = 1130, .walk = 384, .rising = 495, .falling = 77, .loop_above = 4, .loop_back = 2},
    {.kind = kind_goblinshield, .idle = 1558, .walk = 1211, .rising = 267, .falling = 808, .loop_above = 2, .loop_back = 2},
};
// A row added or removed without changing `animated_kind_count` stops the build. The size alone
// would let a kind listed twice hide one left out; the order check in `index_by_kind` rules out
// the repeat. Neither check can tell that a row carries the wrong kind if the order still holds.
static_assert(std::size(movement_rows) == animated_kind_count);

// The stagger and the parried reel.
constexpr hit_row hit_rows[] = {
    {.kind = kind_skeleton, .hit = 801, .recovery = 3, .parried = 1048},
    {.kind = kind_cultist_green, .hit = 1330, .recovery = 2, .parried = 1488},
    {.kind = kind_mage_black, .hit = 1457, .recovery = 2},
    {.kind = kind_gurmathen, .hit = 1279, .recovery = 3, .parried = 1491, .combo = combo_reset_always},
    {.kind = kind_croc, .hit = 992, .recovery = 2, .parried = 129, .combo = combo_reset_at_recovery, .entry_sound = 162},
    {.kind = kind_cultist_green_x, .hit = 1564, .recovery = 2},
    {.kind = kind_rogue_red, .hit = 934, .recovery = 2, .parried = 560},
    {.kind = kind_ogre, .hit = 842, .recovery = 2, .parried = 279, .combo = combo_reset_at_recovery, .entry_sound = 95},
    {.kind = kind_kobold, .hit = 1548, .recovery = 2, .parried = 1297, .combo = combo_reset_at_recovery},
    {.kind = kind_skullworm, .hit = 1222, .recovery = 3, .parried = 223, .combo = combo_reset_at_recovery},
    {.kind = kind_minotaur, .hit = 1078, .recovery = 2, .parried = 1159, .combo = combo_reset_at_recovery},
    {.kind = kind_mage_blue, .hit = 566, .recovery = 2},
    {.kind = kind_flereghan_slime, .hit = 1359, .recovery = 5},
    {.kind = kind_flereghan, .hit = 524, .recovery = 5, .parried = 307, .combo = combo_reset_at_recovery},
    {.kind = kind_wisp_earth, .hit = 93, .recovery = 2, .parried = 635, .combo = combo_reset_at_recovery},
    {.kind = kind_pigman, .hit = 1237, .recovery = 4, .parried = 1225},
    {.kind = kind_eyesor, .hit = 1192, .recovery = 1, .parried = 1199},
    {.kind = kind_stalker, .hit = 766, .recovery = 2, .parried = 803},
    {.kind = kind_magus, .hit = 1218, .recovery = 2, .parried = 606},
    {.kind = kind_wraith, .hit = 1510, .recovery = 3, .parried = 1144},
    {.kind = kind_chandelier, .hit = 187, .recovery = 3},
    {.kind = kind_necro, .hit = 673, .recovery = 3, .parried = 434},
    {.kind = kind_foogler, .hit = 1173, .recovery = 3, .parried = 356},
    {.kind = kind_wisp_water, .hit = 1074, .recovery = 2, .parried = 1210, .combo = combo_reset_at_recovery},
    {.kind = kind_rogue_purple, .hit = 1432, .recovery = 2, .parried = 450},
    {.kind = kind_cultist_grey, .hit = 1552, .recovery = 2, .parried = 910},
    {.kind = kind_durz, .hit = 1578, .recovery = 4, .parried = 1311},
    {.kind = kind_wolf_brown, .hit = 526, .recovery = 3, .parried = 1361},
    {.kind = kind_bounty_hunter, .hit = 977, .recovery = 2, .parried = 905},
    {.kind = kind_wolf_black, .hit = 1301, .recovery = 3, .parried = 1012},
    {.kind = kind_imp, .hit = 1360, .recovery = 2, .parried = 788},
    {.kind = kind_ghoul, .hit = 1045, .recovery = 2, .parried = 231, .combo = combo_reset_at_recovery},
    {.kind = kind_puppeteer, .hit = 542, .recovery = 2, .parried = 1046, .combo = combo_reset_at_recovery},
    {.kind = kind_slug, .hit = 62, .recovery = 3, .parried = 1322},
    {.kind = kind_zombie_green, .hit = 963, .recovery = 3, .parried = 1433},
    {.kind = kind_deathblade, .hit = 827, .recovery = 2, .parried = 975, .combo = combo_reset_at_recovery},
    {.kind = kind_militia_blue, .hit = 789, .recovery = 2, .parried = 751},
    {.kind = kind_crossbow_blue, .hit = 750, .recovery = 2},
    {.kind = kind_captain, .hit = 715, .recovery = 2, .parried = 401, .combo = combo_reset_always},
    {.kind = kind_golem_vanguard, .hit = 203, .recovery = 2, .parried = 1394, .combo = combo_reset_always},
    {.kind = kind_golem_defender, .hit = 52, .recovery = 2, .parried = 657, .combo = combo_reset_always},
    {.kind = kind_satyr, .hit = 675, .recovery = 2, .parried = 1459, .combo = combo_reset_always},
    {.kind = kind_wisp_air, .hit = 664, .recovery = 2, .parried = 394, .combo = combo_reset_at_recovery},
    {.kind = kind_wolfman, .hit = 242, .recovery = 3, .parried = 576, .combo = combo_reset_at_recovery},
    {.kind = kind_knight_red, .hit = 357, .recovery = 3, .parried = 265, .combo = combo_reset_at_recovery},
    {.kind = kind_beatler, .hit = 1476, .recovery = 3, .parried = 227, .combo = combo_reset_at_recovery},
    {.kind = kind_dragon, .hit = 1086, .recovery = 4, .hit_alt = 949, .combo = combo_reset_at_recovery, .form = form_dragon_flying, .special = hit_special_dragon},
    {.kind = kind_kings_shadow, .hit = 114, .recovery = 5, .parried = 1401, .combo = combo_reset_at_recovery},
    {.kind = kind_king, .hit = 488, .recovery = 5, .hit_alt = 360, .parried = 1331, .parried_alt = 932, .combo = combo_reset_at_recovery, .form = form_king_phase},
    {.kind = kind_tanasvos, .hit = 673, .recovery = 3, .parried = 434},
    {.kind = kind_reaper, .hit = 1493, .recovery = 3, .parried = 110},
    {.kind = kind_hunter, .hit = 977, .recovery = 2, .parried = 905},
    {.kind = kind_pituthax, .hit = 1218, .recovery = 2, .parried = 606},
    {.kind = kind_mirror, .hit = 677, .recovery = 2, .parried = 361, .special = hit_special_mirror_slide},
    {.kind = kind_froster, .hit = 458, .recovery = 2, .parried = 627},
    {.kind = kind_mage_red, .hit = 365, .recovery = 2},
    {.kind = kind_mother, .hit = 626, .recovery = 2, .parried = 907},
    {.kind = kind_goblinaxe, .hit = 1146, .recovery = 2, .parried = 986},
    {.kind = kind_goblinspear, .hit = 134, .recovery = 2, .parried = 1563},
    {.kind = kind_goblinassassin, .hit = 683, .recovery = 2, .parried = 512},
    {.kind = kind_goblinshield, .hit = 511, .recovery = 3, .parried = 922},
};
// Columns a row leaves out take the defaults of `hit_row`, not the values of the row above:
// kind_mage_black names no `.parried`, for one. Designators must follow the order in which the
// struct declares its members, so a new column goes in at its declared place, as `.hit_alt` does
// between `.recovery` and `.parried`.
static_assert(std::size(hit_rows) == animated_kind_count);

// Kinds whose `can_block` the draw step recomputes in every call.
constexpr blocking_row blocking_rows[] = {
    {.kind = kind_cultist_green, .rule = block_shield, .strike_animation = 545, .strike = between(7, 15), .parried_animation = 1488},
    {.kind = kind_mage_blue, .rule = block_shield_spell},
    {.kind = kind_magus, .rule = block_shield_spell},
    {.kind = kind_cultist_grey, .rule = block_shield, .strike_animation = 831, .strike = between(7, 15), .parried_animation = 910},
    // 28, cultist_grey_npc: the kinds table has no row and no object uses it.
    {.kind = enemy_kind(28), .rule = block_shield, .strike_animation = 831, .strike = between(7, 15), .parried_animation = 910},
    {.kind = kind_puppeteer, .rule = block_shield_spell},
    {.kind = kind_militia_blue, .rule = block_shield, .strike_animation = 796, .strike = between(6, 11), .parried_animation = 751},
    {.kind = kind_knight_red, .rule = block_shield, .strike_animation = 797, .strike = between(6, 11), .parried_animation = 265},
    {.kind = kind_pituthax, .rule = block_shield_spell},
    {.kind = kind_mage_red, .rule = block_shield_spell},
    {.kind = kind_mother, .rule = block_shield_spell},
};
// Only some kinds block, so the size is a literal to be changed together with the rows; the row
// for 28 counts too. Rows with `block_shield` also carry a strike animation, its window and a
// parried animation, while `block_shield_spell` rows name the rule alone. The parried numbers of
// the four named shield kinds repeat those in `hit_rows` (1488 for kind_cultist_green in both), so
// a change to one table belongs in the other as well.
static_assert(std::size(blocking_rows) == 11);

// Row position by kind, 0 for none (position + 1 otherwise).
template <class Row, std::size_t N>
constexpr std::array<std::uint8_t, enemy_kind_count> index_by_kind(const Row (&rows)[N]) {
    // The braces zero the array, which is what makes a kind without a row read as none.
    std::array<std::uint8_t, enemy_kind_count> at{};
    // Starts below 0 so that a first row of kind 0 passes the order check while a negative kind
    // fails it.
    int last = -1;
    for (std::size_t i = 0; i < N; ++i) {
        // Reaching a throw during constant evaluation is a compile error, so a misplaced row never
        // gets into a build. Equal kinds fail as well; otherwise the later row would silently
        // replace the earlier one in the index. The row for 28 passes because kind_cultist_grey is
        // below 28 and kind_puppeteer above it; swapped with the latter, it would be compared with
        // a larger `last` and stop the build.
        if (rows[i].kind <= last) throw "rows must be in kind order, one per kind";
        last = rows[i].kind;
        // The first row stores 1 and the last of the 61 movement rows stores 61. A byte holds
        // positions up to 255; a 256th row would wrap to 0 and read as none. A kind of
        // `enemy_kind_count` or more would write outside the array, which constant evaluation also
        // rejects.
        at[rows[i].kind] = static_cast<std::uint8_t>(i + 1);
    }
    return at;
}
// `constexpr` forces the index to be built by the compiler; that is what turns the throw above
// into a build error.
constexpr auto movement_at = index_by_kind(movement_rows);
// The hit rows list the same kinds in the same order as the movement rows, so both indexes hold
// equal values. Each lookup still uses its own, so it does not depend on that.
constexpr auto hit_at = index_by_kind(hit_rows);
// Mostly zeros: kind_mage_blue, the second row, stores 2, while kind_skeleton has no row and stays
// 0.
constexpr auto blocking_at = index_by_kind(blocking_rows);

// `at` must be the index built from these same `rows`. The compiler cannot catch a mix-up, because
// the index type does not depend on the number of rows: `movement_at` with `blocking_rows` would
// compile and could read position 61 of an array of 11.
template <class Row, std::size_t N>
const Row* row_of(const Row (&rows)[N], const std::array<std::uint8_t, enemy_kind_count>& at, int kind) {
    // The range tests come first because `kind` is a plain int and indexes the array in the third;
    // -1 and `enemy_kind_count` both give null here.
    if (kind < 0 || kind >= enemy_kind_count || at[kind] == 0) return nullptr;
    // Takes off the 1 added in the index: kind_cultist_green stores 1 in `blocking_at` and gets
    // `rows[0]`. The pointer leads into a static array, so it stays valid for the whole run and is
    // not to be freed.
    return &rows[at[kind] - 1];
}

}  // namespace

// A span is in kind order but not indexed by kind: kind_mage_blue is at index 11 here and at index
// 1 of the blocking table. To go from a kind to its row, use the lookups below.
std::span<const movement_row> movement_table() { return movement_rows; }
std::span<const hit_row> hit_table() { return hit_rows; }
std::span<const blocking_row> blocking_table() { return blocking_rows; }
// The row does not depend on the foe's current form. For kind_king it holds both `.idle` 769 and
// `.idle_alt` 185 along with `form_king_phase`, and the choice between them is left to the caller.
const movement_row* movement_row_of(int kind) { return row_of(movement_rows, movement_at, kind); }
const hit_row* hit_row_of(int kind) { return row_of(hit_rows, hit_at, kind); }
// Null is an ordinary answer here, given for every kind outside the eleven rows, so a caller must
// test the pointer before reading the rule.
const blocking_row* blocking_row_of(int kind) { return row_of(blocking_rows, blocking_at, kind); }

}  // namespace game
