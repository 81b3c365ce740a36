#pragma once
// Which schedule each kind attacks with: one `kind_attacks` per kind that attacks, defined in
// the file of its group of kinds and named in the table of `attack_schedules.cpp`.
#include "game/enemy_animation/schedule.hpp"

namespace game::sched {

// The kinds' schedules (add each beside the others).
extern const kind_attacks rogue_red_attacks, rogue_purple_attacks, stalker_attacks;
extern const kind_attacks mage_blue_attacks, mage_red_attacks;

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

}  // namespace game::sched
