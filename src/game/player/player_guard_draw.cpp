// The frame rules of the guard and of the parry a guarded blow turns it into. The guard's
// first three pictures (0 to 2) are the window in which a blow is parried; the damage model
// reads the frame index for that.
#include "engine/runtime.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_draw_rules.hpp"
#include "game/player/player_fx.hpp"

namespace game {
namespace {
constexpr const char* snd_parry = "parry_sound";
}

bool player_draw_guard(player& p) {
    if (player_enter(p, anim_guard)) {
        // Both held: left wins.
        if (p.key_right) p.my_direction = "right";
        if (p.key_left) p.my_direction = "left";
    }
    p.h_speed = 0;
    if (p.image_index > 5) {
        p.guard = false;
        p.can_move = p.can_cancel = true;
    }
    return false;
}

bool player_draw_parry(player& p) {
    if (player_enter(p, anim_parry)) {
        activate_radial_blur(0.03);
        player_sound(snd_parry, 12, 1, false);
        engine::instance_create_layer<effect_parry>(p.x + 12 * player_ahead(p), p.y - 12, effects_layer);
    }
    global.cam_angle_life = 3;
    p.h_speed = 0;
    player_lock_all(p);
    if (p.image_index > 3) {
        p.guard = p.parry = false;
        player_free_all(p);
        p.my_state = player_idle;
    }
    return false;
}

}  // namespace game
