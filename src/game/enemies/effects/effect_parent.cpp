#include "game/enemies/effects/effect_parent.hpp"

#include "game/game_state/game_state.hpp"

namespace game {

void effect_parent::on_begin_step() { image_speed = global.game_paused ? 0 : 1; }

}  // namespace game
