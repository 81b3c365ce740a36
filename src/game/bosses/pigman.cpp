/*
 * Ties the aftershocks to his lifetime, ignoring what the freeing call returns.
 */
#include "game/bosses/pigman.hpp"

#include "game/bosses/boss_aftershocks.hpp"

namespace game {

void pigman::boss_created() { make_aftershocks(*this); }

void pigman::boss_destroyed() { free_aftershocks(*this); }

}  // namespace game
