// Catching hold of a wall or a ledge while falling, and the controls of a hanging hero. What a
// grab turns out to be (a wall slide, a hang, a climb) is the draw step's to decide.
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

// The line across the top of his box, reaching 4 px beyond each side.
bool head_line_touches(const player& p) {
    const engine::rect b = p.bbox();
    return engine::collision_line<wall>(b.left - 4, b.top, b.right + 4, b.top) != nullptr;
}

}  // namespace

void player_ledge_rules(player& p) {
    if (p.my_state == player_fall && !p.grounded && !p.grab && p.steps_till_grab == 0 && head_line_touches(p) &&
        !engine::collision_line<wall>(p.x, p.y, p.x, p.y - 32))
        p.grab = true;
    if (p.grab) {
        const bool facing_right = p.my_direction == "right";
        if (!head_line_touches(p) || (p.move < 0 && facing_right) || (p.move > 0 && !facing_right)) p.grab = false;
    }

    if (p.my_state == player_ledge_grab && p.my_animation == anim_ledge_hang) {
        if (p.key_up || (p.key_jump && global.control)) p.grab_type = 2;
        const bool away = p.my_direction == "right" ? p.key_left > 0 : p.key_right > 0;
        if ((p.key_down && global.control) || (away && global.control)) {
            p.steps_till_grab = 30;
            p.grab = false;
            p.can_move = p.can_cancel = p.can_jump = true;
            p.my_state = player_idle;
        }
    }
}

}  // namespace game
