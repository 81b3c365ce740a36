// The recall cast: the hero holds still through the cast picture, the ground shakes while his
// hands rise, and at its sixth frame the equipped recall takes effect and empties his mana.
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_draw_rules.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/recall_cast.hpp"

namespace game {

bool player_draw_recall_cast(player& p) {
    if (player_enter(p, anim_cast)) {
        p.iframes += 60;
        return false;
    }
    p.h_speed = 0;
    player_lock_all(p);
    if (p.image_index > 3 && p.image_index < 7) {
        vibration_start();
        global.cam_shake_life += 0.3;
    }
    if (p.image_index == 6) {
        player_recall_take_effect(p);
        // A full 100 is tested to start the cast; it always ends empty.
        p.my_mana = 0;
        global.player_mana = 0;
    }
    if (p.image_index > 13) {
        player_free_all(p);
        p.recall = false;   // the step's state choice then leaves the cast
    }
    return false;
}

}  // namespace game
