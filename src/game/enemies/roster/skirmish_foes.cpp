/*
 * Adds one rule of its own to each of five foes, after the shared creation or step has run: a
 * retreat, a flee ticker, a coward flag or an ambience. That order keeps the shared part from
 * overwriting what the rule sets.
 */
#include "game/enemies/roster/skirmish_foes.hpp"

#include "engine/random.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// Kapendice's phase once the big bad wolf is dead.
constexpr int kapendice_after_wolf = 7;

}  // namespace

void crossbow_blue::on_step() {
    roster_step(*this, foe_motion::walks);
    close_range_retreat(*this);
}

void goblinspear::on_step() {
    roster_step(*this, foe_motion::walks);
    close_range_retreat(*this);
}

void goblinassassin::on_create() {
    take_kind(*this, kind_goblinassassin);
    // Random, so assassins created together seldom redraw `coward` on the same frame.
    coward_ticker = engine::irandom(100);
}
void goblinassassin::on_step() {
    roster_step(*this, foe_motion::walks);
    coward_ticker_step(*this, coward_ticker, true);
}

void wolf_brown::on_create() {
    take_kind(*this, kind_wolf_brown);
    if (global.npc_grid[npc_id_kapendice].phase == kapendice_after_wolf) coward = true;
}

void eyesor::on_step() {
    roster_step(*this, foe_motion::walks);
    eyesor_ambience(*this);
}
void eyesor::on_destroy() { eyesor_ambience_stop(); }

}  // namespace game
