/*
 * Turns a hand-written list of kinds and their schedules into an array indexed by kind number, so
 * a lookup is one bounds check and one read. The list is checked at compile time and copied into
 * the array once. The lookup, the full span and the scoped override all share that array, so an
 * override shows through both ways of reading until it is destroyed.
 */
#include "game/enemy_animation/attack_schedules.hpp"

namespace game::sched {
namespace {

struct schedule_entry {
    enemy_kind kind;
    // Points at a schedule defined elsewhere; the table owns nothing.
    const kind_attacks* attacks;
};

// One row per kind that attacks, in kind order. A kind without a row that starts an attack
// ends it at once, and says so.
constexpr schedule_entry schedule_table[] = {
    {kind_skeleton, &skeleton_attacks},
    {kind_cultist_green, &cultist_green_attacks},
    {kind_mage_black, &mage_black_attacks},
    {kind_gurmathen, &gurmathen_attacks},
    {kind_croc, &croc_attacks},
    {kind_cultist_green_x, &cultist_green_x_attacks},
    {kind_rogue_red, &rogue_red_attacks},
    {kind_ogre, &ogre_attacks},
    {kind_kobold, &kobold_attacks},
    {kind_skullworm, &skullworm_attacks},
    {kind_minotaur, &minotaur_attacks},
    {kind_mage_blue, &mage_blue_attacks},
    {kind_flereghan, &flereghan_attacks},
    {kind_wisp_earth, &wisp_earth_attacks},
    {kind_pigman, &pigman_attacks},
    {kind_eyesor, &eyesor_attacks},
    {kind_stalker, &stalker_attacks},
    {kind_magus, &magus_attacks},
    {kind_wraith, &wraith_attacks},
    {kind_chandelier, &chandelier_attacks},
    {kind_necro, &necro_attacks},
    {kind_foogler, &foogler_attacks},
    {kind_wisp_water, &wisp_water_attacks},
    {kind_rogue_purple, &rogue_purple_attacks},
    {kind_cultist_grey, &cultist_grey_attacks},
    {kind_durz, &durz_attacks},
    {kind_wolf_brown, &wolf_brown_attacks},
    {kind_bounty_hunter, &bounty_hunter_attacks},
    {kind_wolf_black, &wolf_black_attacks},
    {kind_imp, &imp_attacks},
    {kind_ghoul, &ghoul_attacks},
    {kind_puppeteer, &puppeteer_attacks},
    {kind_slug, &slug_attacks},
    {kind_zombie_green, &zombie_green_attacks},
    {kind_deathblade, &deathblade_attacks},
    {kind_militia_blue, &militia_blue_attacks},
    {kind_crossbow_blue, &crossbow_blue_attacks},
    {kind_captain, &captain_attacks},
    {kind_golem_vanguard, &golem_vanguard_attacks},
    {kind_golem_defender, &golem_defender_attacks},
    {kind_satyr, &satyr_attacks},
    {kind_wisp_air, &wisp_air_attacks},
    {kind_wolfman, &wolfman_attacks},
    {kind_knight_red, &knight_red_attacks},
    {kind_beatler, &beatler_attacks},
    {kind_dragon, &dragon_attacks},
    {kind_kings_shadow, &kings_shadow_attacks},
    {kind_king, &king_attacks},
    {kind_tanasvos, &tanasvos_attacks},
    {kind_reaper, &reaper_attacks},
    {kind_hunter, &hunter_attacks},
    {kind_pituthax, &pituthax_attacks},
    {kind_mirror, &mirror_attacks},
    {kind_froster, &froster_attacks},
    {kind_mage_red, &mage_red_attacks},
    {kind_mother, &mother_attacks},
    {kind_goblinaxe, &goblinaxe_attacks},
    {kind_goblinspear, &goblinspear_attacks},
    {kind_goblinassassin, &goblinassassin_attacks},
    {kind_goblinshield, &goblinshield_attacks},
};

constexpr bool table_in_order() {
    // Starts at 1 because each row is compared with the one before. Equal kinds fail too: rows of
    // kinds 4, 7, 7 return false at i = 2.
    for (std::size_t i = 1; i < std::size(schedule_table); ++i)
        if (schedule_table[i].kind <= schedule_table[i - 1].kind) return false;
    return true;
}
// Without this, a second row for a kind would silently replace the first when `by_kind` is filled.
static_assert(table_in_order(), "one row per kind, in kind order");

// Not const, because `scoped_attack_schedule` swaps entries in place.
std::array<const kind_attacks*, enemy_kind_count> by_kind = [] {
    // The empty braces set every slot to null, which is what a kind without a row keeps.
    std::array<const kind_attacks*, enemy_kind_count> a{};
    for (const schedule_entry& s : schedule_table) a[s.kind] = s.attacks;
    return a;
}();

}  // namespace

std::span<const kind_attacks* const> all_attack_schedules() { return by_kind; }

const kind_attacks* attack_schedule_of(int kind) {
    // The parameter is a plain int, so -1 or `enemy_kind_count` itself gives null instead of
    // reading outside the array.
    if (kind < 0 || kind >= enemy_kind_count) return nullptr;
    return by_kind[kind];
}

// `kind` must be a valid index here. The old entry, possibly null, is saved before the body
// overwrites it.
scoped_attack_schedule::scoped_attack_schedule(enemy_kind kind, const kind_attacks& attacks)
    : kind_(kind), before_(by_kind[kind]) {
    // Only the address is kept, so `attacks` must outlive this object.
    by_kind[kind] = &attacks;
}

// Overrides of the same kind must end in reverse order, or an older schedule is put back too
// early.
scoped_attack_schedule::~scoped_attack_schedule() { by_kind[kind_] = before_; }

}  // namespace game::sched
