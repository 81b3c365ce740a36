#pragma once
// Shared by the files of the hero's draw step: starting an animation, the control switches
// and the frame rules of each action state. A rule returns true when it ends the draw step at
// once (the sprite and facing then follow on the next frame).
#include "game/player/player.hpp"
#include "game/player/player_math.hpp"

namespace game {

// Starts `anim` from frame 0 unless it already plays; true on that entry frame.
inline bool player_enter(player& p, hero_animation anim) {
    if (p.my_animation == anim) return false;
    p.my_animation = anim;
    p.image_index = 0;
    return true;
}

inline void player_free_all(player& p) { p.can_move = p.can_jump = p.can_cancel = true; }
inline void player_lock_all(player& p) { p.can_move = p.can_jump = p.can_cancel = false; }

// +1 when the hero looks "right", -1 "left": where "ahead" lies for hitboxes and effects.
inline double player_ahead(const player& p) { return facing_sign(p.my_direction); }

// The swings (player_actions_draw.cpp).
bool player_draw_attack(player& p);
bool player_draw_attack_up(player& p);
bool player_draw_jump_attack(player& p, bool& flag, hero_animation anim, bool upward);
bool player_draw_sword_dash(player& p);
bool player_draw_plunge(player& p);
// The guard and the parry it turns into (player_guard_draw.cpp).
bool player_draw_guard(player& p);
bool player_draw_parry(player& p);
// The recall cast (player_cast.cpp).
bool player_draw_recall_cast(player& p);

}  // namespace game
