#pragma once
// Which schedule each kind attacks with: one `kind_attacks` per kind that attacks, defined in
// the file of its group of kinds and named in the table of `attack_schedules.cpp`.
#include <functional>

#include "game/enemy_animation/schedule.hpp"

namespace game::sched {

// The kinds' schedules (add each beside the others).
extern const kind_attacks skeleton_attacks, cultist_green_attacks, mage_black_attacks, croc_attacks,
    cultist_green_x_attacks, crossbow_blue_attacks, goblinspear_attacks;
extern const kind_attacks wolf_brown_attacks, wolf_black_attacks, kobold_attacks, ghoul_attacks,
    zombie_green_attacks;
extern const kind_attacks ogre_attacks, minotaur_attacks, satyr_attacks, beatler_attacks;
extern const kind_attacks cultist_grey_attacks, militia_blue_attacks, knight_red_attacks, goblinaxe_attacks,
    goblinassassin_attacks, goblinshield_attacks;
extern const kind_attacks rogue_red_attacks, rogue_purple_attacks, stalker_attacks;
extern const kind_attacks mage_blue_attacks, mage_red_attacks;
extern const kind_attacks skullworm_attacks, wisp_earth_attacks, wisp_water_attacks, wisp_air_attacks, imp_attacks,
    wraith_attacks, chandelier_attacks, froster_attacks;
extern const kind_attacks eyesor_attacks, foogler_attacks, slug_attacks;
extern const kind_attacks gurmathen_attacks, durz_attacks, reaper_attacks, flereghan_attacks, pigman_attacks,
    wolfman_attacks;
extern const kind_attacks dragon_attacks;
extern const kind_attacks golem_vanguard_attacks, golem_defender_attacks;
extern const kind_attacks magus_attacks, pituthax_attacks, puppeteer_attacks;
extern const kind_attacks king_attacks, kings_shadow_attacks, bounty_hunter_attacks, hunter_attacks;
extern const kind_attacks deathblade_attacks, captain_attacks, mirror_attacks;
extern const kind_attacks necro_attacks, tanasvos_attacks, mother_attacks;

// The schedule of a kind, or null for a kind that has none.
const kind_attacks* attack_schedule_of(int kind);
// Every kind's schedule by kind number, null where there is none.
std::span<const kind_attacks* const> all_attack_schedules();

// Tests play a schedule of their own under a real kind while this lives.
class scoped_attack_schedule {
public:
    scoped_attack_schedule(enemy_kind kind, const kind_attacks& attacks);
    ~scoped_attack_schedule();
    scoped_attack_schedule(const scoped_attack_schedule&) = delete;
    scoped_attack_schedule& operator=(const scoped_attack_schedule&) = delete;

private:
    enemy_kind kind_;
    const kind_attacks* before_;
};

// Tests see each row whose window holds (its further condition aside), before its actions,
// while this lives.
using row_watcher = std::function<void(const enemy& e, const attack_stage& stage, std::size_t row)>;
class scoped_row_watcher {
public:
    explicit scoped_row_watcher(row_watcher w);
    ~scoped_row_watcher();
    scoped_row_watcher(const scoped_row_watcher&) = delete;
    scoped_row_watcher& operator=(const scoped_row_watcher&) = delete;

private:
    row_watcher before_;
};

}  // namespace game::sched
