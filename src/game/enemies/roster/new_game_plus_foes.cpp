/*
 * Swaps some foes for another class as they are created, and adds journal pages as others are
 * destroyed. A creation event that can be replaced asks for that first and takes its own kind only
 * when the answer is false. The marker is always swapped, without a draw.
 */
#include "game/enemies/roster/new_game_plus_foes.hpp"

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/game_state/journal.hpp"

namespace game {
namespace {

constexpr int page_skeleton = 2;
constexpr int page_croc = 9;
constexpr int page_ogre = 11;

// The draw's upper bound: the odds of a replacement are (cycle + 1) / (n + 1).
constexpr int replace_n_common = 30;
// In cycle 2 this replaces 3 foes in 36, against 3 in 31 for the common bound.
constexpr int replace_n_rare = 35;
constexpr double skullworm_rise = 64;

}  // namespace

void skeleton::on_destroy() { add_narrative_page(page_skeleton); }

void skeleton_replace::on_create() {
    engine::rt().create<cultist_green>(x, y, layer);
    engine::instance_destroy(*this);
}

void croc::on_create() {
    if (replaced_in_new_game_plus(*this, replace_n_common, mage_black::static_class())) return;
    take_kind(*this, kind_croc);
}
void croc::on_destroy() { add_narrative_page(page_croc); }

void rogue_red::on_create() {
    if (replaced_in_new_game_plus(*this, replace_n_common, rogue_purple::static_class())) return;
    take_kind(*this, kind_rogue_red);
}

void ogre::on_create() {
    if (replaced_in_new_game_plus(*this, replace_n_common, mage_blue::static_class())) return;
    take_kind(*this, kind_ogre);
}
void ogre::on_destroy() { add_narrative_page(page_ogre); }

void ghoul::on_create() {
    // The rise is subtracted from y: a ghoul at y 200 gives a skullworm at y 136.
    if (replaced_in_new_game_plus(*this, replace_n_common, skullworm::static_class(), skullworm_rise)) return;
    take_kind(*this, kind_ghoul);
    // A random first wait keeps ghouls created together from changing heart in step.
    coward_ticker = engine::irandom(100);
}
void ghoul::on_step() {
    roster_step(*this, foe_motion::walks);
    // False lets a drawn flight stand however far away the hero is.
    coward_ticker_step(*this, coward_ticker, false);
}

void foogler::on_create() {
    if (replaced_in_new_game_plus(*this, replace_n_rare, mage_red::static_class())) return;
    take_kind(*this, kind_foogler);
}

}  // namespace game
