#include "game/bosses/gurmathen_durz_reaper.hpp"

#include "game/game_state/journal.hpp"

namespace game {
namespace {

constexpr int ability_page_aggression = 12;

}  // namespace

// The page that tells the hero how foes turn on him; only the forced greeting gives it.
void gurmathen::boss_forced_start() { add_ability_page(ability_page_aggression); }

}  // namespace game
