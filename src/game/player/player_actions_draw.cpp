// The frame rules of the hero's swings: the two-swing ground combo, the upward swing, the air
// swings, the sword dash and the plunge. Every blow, lunge and release of a sword charge is
// bound to a frame of the swing's animation, so an action ends exactly when its picture does.
#include <array>

#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/charges.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/movement_constants.hpp"
#include "game/player/player_draw_rules.hpp"
#include "game/player/player_fx.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {
namespace {

constexpr std::array<const char*, 3> magic_swing_sounds{"magic_swing_0", "magic_swing_1", "magic_swing_2"};
constexpr const char* snd_sword_dash = "sword_dash_sound";
constexpr const char* snd_plunge = "plunge_sound";

// The ground combo's magic swings ring at full gain; every other swing at 0.8.
void swing_sound(const player& p, double magic_factor) {
    if (p.magic_charge_steps > 0)
        player_sound(magic_swing_sounds[std::size_t(engine::irandom(2))], 2, magic_factor, false);
    else
        player_sound(random_sword_swing(), 2, 0.8, false);
}

double sword_damage() { return 1 + global.player_level; }

// The blade's point, `ahead` px before the hero and `dy` below his origin.
struct blade {
    double x, y;
};
blade blade_at(const player& p, double ahead, double dy) { return {p.x + ahead * player_ahead(p), p.y + dy}; }

void fury_aura(const player& p) {
    if (p.rage_status) engine::instance_create_layer<effect_player_furybuff>(p.x, p.y, effects_layer);
}

// Any keyboard key (not a gamepad button) ends a swing once it may be cancelled.
bool any_key_pressed() { return engine::keyboard_check_pressed(engine::vk::anykey); }

void end_swing(player& p, bool& flag) {
    p.can_move = p.can_cancel = true;
    flag = false;
    p.my_state = player_idle;
}

void end_sword_dash(player& p) {
    p.can_move = p.can_cancel = true;
    p.attack = false;
    p.attack_steps = 0;
    p.sword_dash = false;
    p.my_state = player_idle;
}

}  // namespace

bool player_draw_attack(player& p) {
    p.h_speed = 0;
    if (p.my_animation != anim_swing_a && p.my_animation != anim_swing_b) {
        p.my_animation = engine::choose({anim_swing_a, anim_swing_b});
        p.image_index = 0;
    }
    if (p.image_index == 3) {
        swing_sound(p, 1);
        p.h_speed = 2 * sign_of(p.image_xscale);
        const blade b = blade_at(p, 24, 0);
        player_make_hitbox_sword_1(p, b.x, b.y, sword_damage());
        player_fire_charges(p, charge_release::all_ground, b.x, b.y);
        fury_aura(p);
    }
    // The chain comes before the cancel, so an attack press late in the swing still chains.
    if (p.image_index > 3 && p.key_attack) {
        if (p.key_right) p.my_direction = "right";
        if (p.key_left) p.my_direction = "left";
        p.my_animation = p.my_animation == anim_swing_a ? anim_swing_b : anim_swing_a;
        p.image_index = 1;
        p.attack_steps = 0;
        return true;
    }
    if (p.image_index >= 6) {
        p.can_cancel = true;
        if (any_key_pressed()) end_swing(p, p.attack);
    }
    if (p.image_index > 8) end_swing(p, p.attack);
    return false;
}

bool player_draw_attack_up(player& p) {
    p.h_speed = 0;
    player_enter(p, anim_swing_up);
    if (p.image_index == 3) {
        swing_sound(p, 0.8);
        const blade b = blade_at(p, 12, -25);
        player_make_hitbox_sword_up(p, b.x, b.y, sword_damage());
        player_fire_charges(p, charge_release::electric_up, b.x, b.y);
    }
    if (p.image_index >= 7) {
        p.can_cancel = true;
        if (any_key_pressed()) end_swing(p, p.attack_up);
    }
    if (p.image_index > 9) end_swing(p, p.attack_up);
    return false;
}

bool player_draw_jump_attack(player& p, bool& flag, hero_animation anim, bool upward) {
    // The air swings keep their steering: the step's speed stands while they play.
    if (player_enter(p, anim)) return false;
    if (p.image_index == 2) {
        swing_sound(p, 0.8);
        if (upward) {
            const blade b = blade_at(p, 5, -25);
            player_make_hitbox_sword_up(p, b.x, b.y, sword_damage());
            player_fire_charges(p, charge_release::electric_up, b.x, b.y);
        } else {
            const blade b = blade_at(p, 15, -5);
            player_make_hitbox_sword_1(p, b.x, b.y, sword_damage());
            player_fire_charges(p, charge_release::all, b.x, b.y);
            fury_aura(p);
        }
    }
    if (p.image_index > 4 || p.grounded) {
        p.h_speed = 0;
        end_swing(p, flag);
    }
    return false;
}

bool player_draw_sword_dash(player& p) {
    p.h_speed = 0;
    global.cam_shake_life = 2;
    if (player_enter(p, anim_sword_dash)) {
        auto* fx = engine::instance_create_layer<effect_static_enemy>(p.x, p.y, effects_layer);
        fx->my_parent = &p;
    }
    if (p.image_index == 4) {
        global.player_mana -= 20;
        p.my_mana = global.player_mana;
        swing_sound(p, 0.8);
        player_sound(snd_sword_dash, 6, 0.8, false);
    }
    if (p.image_index > 4 && p.image_index < 6) {
        // The step moves him by this speed: 12 px a frame, and safe until 10 frames after.
        p.iframes = 10;
        p.h_speed = motion::sword_dash_pace * player_ahead(p);
        const blade b = blade_at(p, 24, 0);
        player_make_hitbox_swordash(p, b.x, b.y);
        const particle_globals& parts = particles;
        const blade slash = blade_at(p, 20, 0);
        player_emit(parts.part_sys_local, slash.x, slash.y,
                    p.my_direction == "left" ? parts.part_swordash_left : parts.part_swordash_right, 1);
        player_fire_charges(p, charge_release::all, b.x, b.y);
        fury_aura(p);
    }
    if (p.image_index >= 8) {
        p.can_cancel = true;
        if (any_key_pressed()) end_sword_dash(p);
    }
    if (p.image_index > 11) end_sword_dash(p);
    return false;
}

bool player_draw_plunge(player& p) {
    p.h_speed = 0;   // straight down
    activate_simple_blur(0.02);
    if (player_enter(p, anim_plunge)) return false;
    const double damage = 10 + global.player_level;
    // Where the feet will be after the next step's fall.
    if (p.image_index > 3 && p.image_index < 7)
        player_make_hitbox_sword_plunge(p, p.x, p.bbox_bottom() + p.v_speed, damage);
    if (p.image_index == 7) {
        engine::instance_create_layer<effect_player_plunge>(p.x, p.y, effects_layer);
        player_sound(snd_plunge, 2, 1, false);
        global.cam_angle_life = 5;
        global.cam_shake_life = 6;
        player_make_hitbox_sword_plunge(p, p.x, p.y + 21, damage);
    }
    if (!p.grounded) {
        p.grab = false;
        if (p.image_index > 5) p.image_index = 2;   // the fall loops frames 2 to 5
        return false;
    }
    // Landed: the landing plays from frame 6 on; the step ends the plunge after frame 13.
    if (p.image_index < 6) p.image_index = 6;
    return true;
}

}  // namespace game
