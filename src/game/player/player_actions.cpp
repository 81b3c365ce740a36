// Turning presses into action requests: the roll and the aerial dodge, the parry dodge, the
// guard, the swings and the plunge, the sword-dash charge and the recall.
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

void dodges(player& p) {
    if (p.key_dodge && !p.dodge && p.can_move && p.can_cancel && global.control) {
        if (p.grounded && p.can_dodge_steps == 0) {
            p.h_speed = p.my_direction == "left" ? -5 : 5;
            p.dodge = true;
            p.guard = false;
            p.can_move = p.can_cancel = false;
            p.iframes = 18;
            p.can_dodge_steps = 40;
        } else if (p.aerial_capability_steps > 0 && p.have_aerial_dodge) {
            p.aerial_capability_steps = 0;
            p.aerial_dodge = true;
        }
    }
    // Right after a melee parry the dodge control answers whatever else holds the hero.
    if (p.key_dodge && p.parry_capability_steps > 0) {
        p.parry = p.guard = false;
        p.can_cancel = false;
        p.parry_capability_steps = 0;
        p.parry_dodge = true;
        engine::instance_create_layer<effect_player_dash>(p.x, p.y - 10, effects_layer);
    }
}

void guard_request(player& p) {
    if (p.key_guard && p.my_state != player_hit && global.control &&
        (p.my_state == player_attack || p.grounded)) {
        p.guard = true;
        p.attack = p.jump_attack = p.attack_up = p.plunge = false;
        p.can_move = p.can_cancel = false;
        p.dodge = false;
    }
}

// Sets `flag` and takes movement from the hero, or, when it is already set, only takes it.
void request(player& p, bool& flag, bool allowed) {
    if (flag) {
        p.can_move = p.can_cancel = false;
    } else if (allowed) {
        flag = true;
        p.can_move = p.can_cancel = false;
    }
}

void attack_requests(player& p) {
    if (p.key_attack && global.control) {
        const bool free = p.can_move && p.can_cancel;
        if (p.grounded) {
            request(p, p.key_up ? p.attack_up : p.attack, free);
        } else if (p.key_down) {
            const double feet = p.bbox_bottom();
            if (!engine::collision_line<wall>(p.x, feet, p.x, feet + 82))
                request(p, p.plunge, (free || p.my_state == player_clip) && p.have_plunge);
        } else if (p.key_up) {
            if (!p.jump_attack_up && free) p.jump_attack_up = true;   // air slashes keep the steering
        } else {
            if (!p.jump_attack && free) p.jump_attack = true;
        }
    }
    if (p.grounded) p.jump_attack = p.jump_attack_up = false;   // landing ends an air slash
    if (p.plunge && p.grounded && p.image_index > 13) {
        p.can_move = p.can_cancel = true;
        p.plunge = false;
    }
}

void sword_dash_charge(player& p) {
    if (!(p.key_attack_down && global.control && p.grounded && p.have_sword_dash)) return;
    if (p.my_state == player_attack && p.my_mana >= 20 && p.attack_steps < 45) p.attack_steps += 1;
    if (p.attack_steps == 45) p.sword_dash = true;
}

void recall_request(player& p) {
    if (p.key_recall && global.control && p.grounded && p.can_move && p.can_cancel && global.player_mana >= 100) {
        p.h_speed = 0;
        p.can_jump = p.can_move = p.can_cancel = false;
        p.recall = true;
    }
}

}  // namespace

void player_action_requests(player& p) {
    dodges(p);
    guard_request(p);
    attack_requests(p);
    sword_dash_charge(p);
    recall_request(p);
}

}  // namespace game
