#pragma once
// The lightning that strikes a boss entering its last phase: for its animation the hero stands
// idle without control and unhurt, the boss neither moves nor attacks, and the camera watches.
#include <iterator>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

inline constexpr int spr_effect_phase_lightning = 7216;

class effect_phase_lightning : public effect_parent {
public:
    REDCAPE_OBJECT(effect_phase_lightning, effect_parent)
    engine::handle<engine::instance> my_parent;   // the boss
    REDCAPE_FIELDS(my_parent)
    effect_phase_lightning() { sprite_index = spr_effect_phase_lightning; }
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The health at or below which each boss that has one calls its phase-change lightning.
struct phase_lightning_row {
    enemy_kind kind;
    double health;
};
inline constexpr phase_lightning_row phase_lightning_bosses[] = {
    {.kind = kind_bounty_hunter, .health = 70},
    {.kind = kind_magus, .health = 50},
    {.kind = kind_pigman, .health = 40},
    {.kind = kind_deathblade, .health = 55},
    {.kind = kind_gurmathen, .health = 60},
    {.kind = kind_reaper, .health = 60},
    {.kind = kind_puppeteer, .health = 60},
    {.kind = kind_necro, .health = 60},
};
static_assert(std::size(phase_lightning_bosses) == 8);

// The threshold of the boss's kind, or a negative number for a kind that has none.
double phase_lightning_health(enemy_kind kind);

// What a boss does on first entering its last phase: the lightning at its x and its bottom
// edge, its attack held off for 200 steps, and the hero held.
effect_phase_lightning* phase_lightning_strike(enemy_record& boss);

}  // namespace game
