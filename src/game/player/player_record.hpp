#pragma once
// The hero's record: every field of the hero, which other subsystems read and write typed
// through engine::instance_find<player_record>(). The handlers are in player.hpp.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/player/movement_constants.hpp"
#include "game/world/traps_props/actor.hpp"

namespace game {

class wall;

// `my_state`. Value 12 is not a state; 11 is never chosen.
enum player_state : int {
    player_idle = 0,
    player_move = 1,
    player_attack = 2,
    player_hit = 3,
    player_dead = 4,
    player_dodge = 5,
    player_guard = 6,
    player_parry = 7,
    player_jump = 8,
    player_fall = 9,
    player_ledge_grab = 10,
    player_ledge_climb = 11,
    player_crouch = 13,
    player_plunge = 14,
    player_throw = 15,
    player_stop = 16,
    player_attack_up = 17,
    player_jump_attack = 18,
    player_jump_attack_up = 19,
    player_parried = 20,
    player_clip = 21,
    player_aerial_dodge = 22,
    player_aerial_jump = 23,
    player_parry_dodge = 24,
    player_cheer = 25,
    player_recall_cast = 26,
    player_sword_dash = 27,
    player_final_pose = 28,
};

// `my_animation`: each value is also the number of the animation's sprite in
// data/sprites.json, so the draw step shows an animation by setting it as the sprite. Other
// subsystems (the mirror foe) compare `my_animation` with these numbers.
enum hero_animation : int {
    anim_idle = 100,
    anim_run = 101,
    anim_rise = 103,
    anim_fall = 159,
    anim_skid = 104,
    anim_roll = 1261,
    anim_guard = 1163,
    anim_parry = 1464,
    anim_crouch = 874,
    anim_wall_slide = 105,
    anim_ledge_hang = 107,
    anim_ledge_climb = 108,
    anim_swing_a = 398,
    anim_swing_b = 695,
    anim_swing_up = 601,
    anim_air_swing = 5110,
    anim_air_swing_up = 111,
    anim_plunge = 1162,
    anim_sword_dash = 873,
    anim_cast = 1486,
    anim_hurt = 112,
    anim_stunned = 361,
    anim_air_dash = 113,
    anim_air_jump = 994,
    anim_collapse = 5114,
    anim_final_pose = 5115,
};

// A colour of the sword recolour, with channels 0 to 255.
struct color {
    int red = 0, green = 0, blue = 0;
    static double ratio(double channel) { return channel / 255.0; }
    REDCAPE_ROW_FIELDS(red, green, blue)
};

struct player_record : actor {
    REDCAPE_RECORD(actor)

    // Health, mana and identity.
    int max_health = 3;
    double my_health = 3;            // 0 to 3; at 0 or less he dies
    int max_mana = 100;
    double my_mana = 0;              // every writer keeps it equal to `player_mana`
    int my_recall = 0;               // the equipped recall as the pause book shows it
    std::string my_direction = "right";
    player_state my_state = player_idle;
    hero_animation my_animation = anim_idle;

    // Movement.
    double h_speed = 0;              // + to the right
    double v_speed = 0;              // + downward, capped at 7
    double grv = motion::gravity;
    double max_speed = motion::run_speed;
    double acceleration = 0;         // ground run-up, 0 to 7 in steps of 0.2; 7 while airborne
    double drift = 0;                // momentum kept when the move input stops, 0 to 2
    int jump_assist = 10;            // coyote steps left
    bool grounded = true;
    bool can_move = true;
    bool can_jump = true;
    bool can_cancel = true;
    bool grab = false;
    int grab_type = 0;               // 0 wall slide, 1 ledge hang, 2 ledge climb
    double grab_speed = 0;
    int steps_till_grab = 0;
    bool clip = false;               // passing through a thin floor
    std::string clip_direction = "down";
    engine::handle<wall> clippable;  // the piece being jumped through

    // Action flags; each requests a state.
    bool attack = false, attack_up = false, jump_attack = false, jump_attack_up = false, plunge = false;
    bool guard = false, parry = false, dodge = false, crouch = false, recall = false, sword_dash = false;
    bool aerial_dodge = false, aerial_jump = false, parry_dodge = false, hit = false, parried = false;
    bool action_throw = false;

    // Timers, counted down by one per unpaused step while above 0 (`attack_steps` counts up).
    int iframes = 0;
    int blink_frames = 0;
    int aerial_capability_steps = 0;
    int aerial_steps = 0;
    int aerial_jump_particles = 0;
    int parry_capability_steps = 0;
    int maneuver_steps = 0;
    int can_dodge_steps = 0;
    int attack_steps = 0;
    int parried_duration = 0;
    int parried_duration_max = 100;
    int electric_charge_steps = 0, fire_charge_steps = 0, mist_charge_steps = 0, magic_charge_steps = 0;
    int recall_lightning_steps = 0, recall_fire_steps = 0, recall_vortex_steps = 0, recall_clone_steps = 0,
        recall_swords_steps = 0;
    int shield_duration = 0;
    int status_steps_confusion = 0, status_steps_blindness = 0, status_steps_paralyzed = 0;

    // Fury.
    bool rage_status = false;
    double rage_build = 0;           // 0 to 40
    double rage_additive = 0;
    int rage_multiplier = 1;

    // Abilities, copied from `abilities_grid`; a granter sets both.
    bool have_wallslide = false, have_plunge = false, have_aerial_dodge = false, have_aerial_jump = false,
         have_rage = false, have_sword_dash = false;

    // Bindings, copied from `controls_grid` (key, then gamepad button).
    int input_left = 0, input_left_gp = 0, input_right = 0, input_right_gp = 0;
    int input_up = 0, input_up_gp = 0, input_down = 0, input_down_gp = 0;
    int input_jump = 0, input_jump_gp = 0, input_parry = 0, input_parry_gp = 0;
    int input_attack = 0, input_attack_gp = 0, input_dodge = 0, input_dodge_gp = 0;
    int input_recall = 0, input_recall_gp = 0, input_interact = 0, input_interact_gp = 0;

    // Input of this step: held counts (each source counts 1) or presses. Above 0 is true.
    int key_left = 0, key_right = 0, key_up = 0, key_down = 0;
    int key_jump = 0, key_dodge = 0, key_attack = 0, key_guard = 0, key_recall = 0, key_interact = 0;
    int key_attack_down = 0;

    // Dialogue voice.
    engine::colour text_color = 0x800000;   // navy
    std::vector<int> text_sound;             // sound numbers; -1 where the manifest has none
    int sound_sum = 1;

    // Sword recolour while the Magic Sword lasts.
    color colorMatch_sword{248, 248, 248};
    color colorReplace_sword{100, 200, 255};
    int color_replace = -1;                  // the shader
    std::string u_range = "range", u_colorMatch = "colorMatch", u_colorReplace = "colorReplace";

    REDCAPE_FIELDS(max_health, my_health, max_mana, my_mana, my_recall, my_direction, my_state, my_animation,
                   h_speed, v_speed, grv, max_speed, acceleration, drift, jump_assist, grounded, can_move,
                   can_jump, can_cancel, grab, grab_type, grab_speed, steps_till_grab, clip, clip_direction,
                   clippable, attack, attack_up, jump_attack, jump_attack_up, plunge, guard, parry, dodge, crouch,
                   recall, sword_dash, aerial_dodge, aerial_jump, parry_dodge, hit, parried, action_throw,
                   iframes, blink_frames, aerial_capability_steps, aerial_steps, aerial_jump_particles,
                   parry_capability_steps, maneuver_steps, can_dodge_steps, attack_steps, parried_duration,
                   parried_duration_max, electric_charge_steps, fire_charge_steps, mist_charge_steps,
                   magic_charge_steps, recall_lightning_steps, recall_fire_steps, recall_vortex_steps,
                   recall_clone_steps, recall_swords_steps, shield_duration, status_steps_confusion,
                   status_steps_blindness, status_steps_paralyzed, rage_status, rage_build, rage_additive,
                   rage_multiplier, have_wallslide, have_plunge, have_aerial_dodge, have_aerial_jump, have_rage,
                   have_sword_dash, input_left, input_left_gp, input_right, input_right_gp, input_up, input_up_gp,
                   input_down, input_down_gp, input_jump, input_jump_gp, input_parry, input_parry_gp,
                   input_attack, input_attack_gp, input_dodge, input_dodge_gp, input_recall, input_recall_gp,
                   input_interact, input_interact_gp, key_left, key_right, key_up, key_down, key_jump, key_dodge,
                   key_attack, key_guard, key_recall, key_interact, key_attack_down, text_color, text_sound,
                   sound_sum, colorMatch_sword, colorReplace_sword, move)

    // `key_right` - `key_left` of the current step (-3 to 3); the state choice reads it too.
    int move = 0;
};

}  // namespace game
