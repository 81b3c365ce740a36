// Timers, the suppression flash, the attack pattern draws and the attack range by pattern.
#include <array>
#include <cstdint>

#include "engine/random.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"

namespace game {
namespace {

// A pattern is drawn when the count reaches 0, then the count restarts here: one draw every
// 31 frames without an attack.
constexpr int pattern_hold_frames = 30;

// Whole numbers from `lo` to `hi` in steps of `step`; the empty pool (0 to 0) draws nothing.
struct pool {
    // Both ends are drawable, so {1, 3} gives 1, 2 or 3, while {1, 3, 2} gives only 1 or 3.
    int lo = 0, hi = 0, step = 1;
    // A default pool counts as empty, so a pool holding nothing but pattern 0 cannot be expressed.
    // The wolfman's {0, 3} still counts as filled because its `hi` is not 0.
    constexpr bool empty() const { return lo == 0 && hi == 0; }
};

// Picks a number of steps above `lo` rather than a pattern, so the result always fits the step:
// for {1, 3, 2} the argument is (3 - 1) / 2 = 1, and a result of 0 or 1 gives pattern 1 or 3.
// `step` must not be 0.
int draw(const pool& p) { return p.lo + p.step * engine::irandom((p.hi - p.lo) / p.step); }

// Bosses with one pool for phase 1 and another for every other phase.
struct two_pool_row {
    enemy_kind kind;
    // `other` serves every phase value except 1, so no phase leaves these bosses without a pool.
    pool first, other;
};
// clang-format off
constexpr auto two_pool_bosses = std::to_array<two_pool_row>({
    {.kind = kind_gurmathen,     .first = {1, 3},    .other = {3, 7}},
    {.kind = kind_durz,          .first = {1, 4},    .other = {1, 6}},
    {.kind = kind_bounty_hunter, .first = {1, 3, 2}, .other = {1, 4}},
    {.kind = kind_puppeteer,     .first = {1, 3},    .other = {3, 7}},
    {.kind = kind_deathblade,    .first = {1, 3},    .other = {3, 6}},
    {.kind = kind_captain,       .first = {1, 2},    .other = {1, 6}},
    {.kind = kind_wolfman,       .first = {0, 3},    .other = {3, 5}},
    {.kind = kind_kings_shadow,  .first = {1, 4},    .other = {1, 7}},
    {.kind = kind_king,          .first = {1, 4},    .other = {5, 6}},
    {.kind = kind_reaper,        .first = {1, 4},    .other = {2, 7}},
});
static_assert(two_pool_bosses.size() == 10, "the bosses with two pools");

// Bosses with a pool per phase 1 to 4; a phase without one keeps the pattern.
struct phase_pool_row {
    enemy_kind kind;
    // Indexed by phase - 1. An empty slot is a deliberate "no draw", not a pool of pattern 0.
    std::array<pool, 4> by_phase;
};
constexpr auto phase_pool_bosses = std::to_array<phase_pool_row>({
    {.kind = kind_flereghan, .by_phase = {{{1, 4}, {4, 8}, {4, 10}, {}}}},
    {.kind = kind_pigman,    .by_phase = {{{1, 2}, {2, 4}, {3, 5}, {3, 6}}}},
    {.kind = kind_magus,     .by_phase = {{{1, 3}, {2, 6}, {3, 7}, {}}}},
    {.kind = kind_necro,     .by_phase = {{{1, 3}, {2, 5}, {2, 6}, {}}}},
    {.kind = kind_tanasvos,  .by_phase = {{{1, 4}, {2, 6}, {}, {}}}},
});
static_assert(phase_pool_bosses.size() == 5, "the bosses with a pool per phase");
// clang-format on

// The range of patterns `lo` to `hi`.
struct range_entry {
    // Both bounds are inclusive, and an entry with all three fields 0 ends its row's list.
    int lo = 0, hi = 0;
    double range = 0;
};
// Compared exactly and never stored in `my_range`, so it must stay a value that no row uses as a
// real range.
constexpr double keep_range = -1;   // a pattern the row does not list keeps `my_range`
struct range_row {
    enemy_kind kind;
    // Slots a row leaves out are zeroed, which is what stops the scan in `range_from_pattern`. The
    // longest rows fill all seven, so an eighth entry needs a larger array.
    std::array<range_entry, 7> entries;
    double other;
};
// clang-format off
constexpr auto ranges = std::to_array<range_row>({
    {.kind = kind_mage_black,      .entries = {{{1, 1, 28}}}, .other = 300},
    {.kind = kind_gurmathen,       .entries = {{{2, 2, 120}, {6, 6, 200}, {7, 7, 300}}}, .other = 50},
    {.kind = kind_croc,            .entries = {{{3, 3, 45}, {5, 5, 45}}}, .other = 30},
    {.kind = kind_rogue_red,       .entries = {{{1, 1, 25}, {2, 3, 400}, {4, 4, 250}}}, .other = keep_range},
    {.kind = kind_mage_blue,       .entries = {{{1, 1, 28}}}, .other = 300},
    {.kind = kind_flereghan,       .entries = {{{1, 1, 50}, {2, 4, 70}, {6, 6, 70}, {8, 8, 70}, {5, 5, 150}, {7, 7, 60}, {9, 10, 200}}}, .other = keep_range},
    {.kind = kind_pigman,          .entries = {{{4, 4, 300}, {5, 5, 150}, {6, 6, 200}}}, .other = 60},
    {.kind = kind_eyesor,          .entries = {{{1, 1, 60}, {2, 2, 100}}}, .other = 90},
    {.kind = kind_stalker,         .entries = {{{3, 3, 300}}}, .other = 60},
    {.kind = kind_magus,           .entries = {{{1, 1, 200}, {5, 5, 200}, {7, 7, 200}, {2, 2, 50}, {4, 4, 50}, {3, 3, 100}, {6, 6, 100}}}, .other = keep_range},
    {.kind = kind_necro,           .entries = {{{1, 1, 50}, {2, 7, 200}}}, .other = keep_range},
    {.kind = kind_rogue_purple,    .entries = {{{1, 1, 25}, {2, 2, 400}, {3, 3, 300}, {4, 4, 250}}}, .other = keep_range},
    {.kind = kind_durz,            .entries = {{{6, 6, 300}}}, .other = 50},
    {.kind = kind_bounty_hunter,   .entries = {{{4, 5, 250}}}, .other = 40},
    {.kind = kind_puppeteer,       .entries = {{{3, 3, 40}, {1, 2, 200}, {4, 7, 200}}}, .other = keep_range},
    {.kind = kind_deathblade,      .entries = {{{1, 1, 35}, {5, 5, 35}, {2, 2, 150}, {3, 4, 200}, {6, 6, 100}}}, .other = keep_range},
    {.kind = kind_captain,         .entries = {{{1, 1, 60}, {5, 5, 60}, {2, 4, 200}, {6, 6, 90}}}, .other = keep_range},
    {.kind = kind_golem_vanguard,  .entries = {{{4, 4, 150}}}, .other = 60},
    {.kind = kind_wolfman,         .entries = {{{0, 0, 200}, {1, 4, 50}, {5, 5, 300}}}, .other = keep_range},
    {.kind = kind_knight_red,      .entries = {{{1, 1, 40}, {2, 2, 50}, {3, 3, 150}}}, .other = keep_range},
    {.kind = kind_kings_shadow,    .entries = {{{1, 2, 40}, {3, 3, 100}, {6, 6, 100}, {4, 4, 200}, {5, 5, 50}, {7, 7, 60}}}, .other = keep_range},
    {.kind = kind_king,            .entries = {{{1, 1, 40}, {2, 2, 80}, {3, 3, 50}, {4, 4, 200}, {6, 6, 200}, {5, 5, 100}}}, .other = keep_range},
    {.kind = kind_reaper,          .entries = {{{1, 2, 40}, {3, 7, 200}}}, .other = keep_range},
    {.kind = kind_mage_red,        .entries = {{{1, 1, 28}}}, .other = 300},
    {.kind = kind_goblinassassin,  .entries = {{{1, 1, 30}}}, .other = 300},
});
static_assert(ranges.size() == 25, "the kinds whose range follows the pattern");
// clang-format on

// Row of each kind in a table, -1 for none; built once at compile time so a lookup is a load.
template <class Rows>
constexpr bool one_row_per_kind(const Rows& rows) {
    // Compares each pair once. A second row for a kind would silently replace the first in
    // `index_of`, so the assertion below turns a duplicate into a build error.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].kind == rows[j].kind) return false;
    return true;
}
static_assert(one_row_per_kind(two_pool_bosses) && one_row_per_kind(phase_pool_bosses) &&
              one_row_per_kind(ranges));

template <class Rows>
constexpr std::array<std::int8_t, enemy_kind_count> index_of(const Rows& rows) {
    std::array<std::int8_t, enemy_kind_count> out{};
    // Zero is a valid row number, so kinds without a row need -1 rather than the array's zero
    // fill.
    for (auto& v : out) v = -1;
    // Row numbers are narrowed to 8 bits, which holds tables of up to 128 rows.
    for (std::size_t i = 0; i < rows.size(); ++i) out[rows[i].kind] = static_cast<std::int8_t>(i);
    return out;
}
constexpr auto two_pool_index = index_of(two_pool_bosses);
constexpr auto phase_pool_index = index_of(phase_pool_bosses);
constexpr auto range_index = index_of(ranges);

int row_in(const std::array<std::int8_t, enemy_kind_count>& index, enemy_kind k) {
    // The bounds are checked before indexing, so a kind value outside the table reads as "no row"
    // instead of reading past the array.
    return k >= 0 && k < enemy_kind_count ? index[k] : -1;
}

}  // namespace

void count_down_iframes(enemy& e) { body::count_down_iframes(e); }
void suppression_flash(enemy& e) { body::suppression_flash(e); }

void choose_pattern(enemy& e) {
    // An attack freezes both the pattern and its count, so a blow under way keeps the pattern it
    // began with and the count resumes afterwards.
    if (!e.has_pattern || e.attack) return;
    if (e.steps_till_pattern > 0) {
        --e.steps_till_pattern;
        return;
    }
    // The king, for example, draws 1 to 4 in phase 1 and 5 or 6 in any other phase.
    if (const int r = row_in(two_pool_index, e.my_index); r >= 0) {
        const two_pool_row& row = two_pool_bosses[r];
        e.pattern = draw(e.phase == 1 ? row.first : row.other);
    } else if (const int r = row_in(phase_pool_index, e.my_index); r >= 0) {
        // Guards the index below: a phase outside 1 to 4 keeps the current pattern.
        if (e.phase >= 1 && e.phase <= 4) {
            const pool& p = phase_pool_bosses[r].by_phase[e.phase - 1];
            if (!p.empty()) e.pattern = draw(p);
        }
    } else {
        // Kinds in neither pool table draw from 1 to their own `pattern_sum`, whatever their
        // phase.
        e.pattern = engine::irandom_range(1, e.pattern_sum);
    }
    // Restarts even when an empty pool or an unlisted phase drew nothing, so the next try also
    // waits out the full count.
    e.steps_till_pattern = pattern_hold_frames;
}

// Reads the current `pattern`, so it has to run after `choose_pattern` for a new draw to set the
// range in the same frame. The first entry that matches wins.
void range_from_pattern(enemy& e) {
    if (!e.has_pattern) return;
    const int r = row_in(range_index, e.my_index);
    if (r < 0) return;
    const range_row& row = ranges[r];
    for (const range_entry& en : row.entries) {
        // The range is tested too because the wolfman's {0, 0, 200} is a real entry for pattern 0;
        // testing the bounds alone would end his list at once.
        if (en.lo == 0 && en.hi == 0 && en.range == 0) break;
        if (e.pattern >= en.lo && e.pattern <= en.hi) {
            e.my_range = en.range;
            return;
        }
    }
    // The croc on pattern 4 matches no entry and gets 30, while a row marked `keep_range` leaves
    // the previous range standing.
    if (row.other != keep_range) e.my_range = row.other;
}

bool has_pool_by_phase(enemy_kind k) { return row_in(two_pool_index, k) >= 0 || row_in(phase_pool_index, k) >= 0; }
int first_phase_drawing(enemy_kind k, int pattern) {
    const auto holds = [pattern](const pool& p) {
        // The remainder test skips values the step jumps over: the bounty hunter's first pool {1,
        // 3, 2} does not hold 2, since (2 - 1) % 2 is 1.
        return !p.empty() && pattern >= p.lo && pattern <= p.hi && (pattern - p.lo) % p.step == 0;
    };
    if (const int r = row_in(two_pool_index, k); r >= 0) {
        if (holds(two_pool_bosses[r].first)) return 1;
        // Phase 2 stands for all later phases here, as they share one pool. For gurmathen, pattern
        // 3 is in both pools and gives 1, 5 gives 2, and 8 gives 0.
        return holds(two_pool_bosses[r].other) ? 2 : 0;
    }
    // Phases are tried in ascending order, so overlapping pools report the earliest: flereghan's
    // pattern 4 gives 1 and 9 gives 3.
    if (const int r = row_in(phase_pool_index, k); r >= 0)
        for (int phase = 1; phase <= 4; ++phase)
            if (holds(phase_pool_bosses[r].by_phase[phase - 1])) return phase;
    return 0;
}
bool has_range_by_pattern(enemy_kind k) { return row_in(range_index, k) >= 0; }

// The numbers must agree with `ranges`, where these patterns carry the long reaches: 400 for both
// rogues and 300 for the stalker. The chase writes the result straight into `pattern` without
// restarting the count, so a later draw can replace it early.
int teleport_pattern(enemy_kind k) {
    switch (k) {
        case kind_rogue_red:
        case kind_rogue_purple: return 2;
        case kind_stalker: return 3;
        default: return 0;
    }
}

}  // namespace game
