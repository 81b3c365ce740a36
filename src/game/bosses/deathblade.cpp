#include "game/bosses/deathblade.hpp"

#include <algorithm>

#include "game/enemies/enemy_step.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

// A wall beside him in the air pushes him off by his speed; he never bumps a ceiling, and he
// stays inside the stretch of the arena his teleports assume.
void deathblade::on_end_step() {
    enemy_end_step(*this, max_speed, false);
    x = std::clamp(x, arena_left, arena_right);
    enemy_leave_room(*this);
}

void deathblade::boss_step() {
    if (global.game_paused) return;
    if (invisibility_steps > 0) --invisibility_steps;
    // The phase-2 scene stops a vanish where it stands; once his attack has stopped he shows
    // himself again, rather than fighting on unseen until a later vanish brings him back.
    if (phase_change && !cut_seen) {
        cut_seen = true;
        cut_pending = true;
    }
    if (cut_pending && my_state != enemy_attack) {
        cut_pending = false;
        image_alpha = 1;
        invisibility_steps = 0;
    }
}

}  // namespace game
