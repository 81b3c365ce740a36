// Reading the controls: every source of an action counts once, so the keyboard key, the
// gamepad button and the stick held together count 3. Confusion swaps the controls.
#include "engine/input.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"

namespace game {
namespace {

// The stick as four directions; all false unless read this step.
struct stick_state {
    bool left = false, right = false, up = false, down = false;
};
// Read by the directions and used by the other input of the same step.
stick_state stick;

int held(int key, int button) {
    return int(engine::keyboard_check(key)) + int(engine::gamepad_button_check(0, button));
}
int pressed(int key, int button) {
    return int(engine::keyboard_check_pressed(key)) + int(engine::gamepad_button_check_pressed(0, button));
}

}  // namespace

void player_read_directions(player& p) {
    stick = {};
    if (p.my_animation == anim_ledge_climb || p.my_health <= 0 || !global.control || p.status_steps_paralyzed > 0)
        return;   // the values read before stand
    if (engine::gamepad_is_connected(0)) {
        engine::gamepad_set_axis_deadzone(0, 0.5);
        const double h = engine::gamepad_axis_value(0, engine::gp::axislh);
        const double v = engine::gamepad_axis_value(0, engine::gp::axislv);
        stick.left = h < -0.2;
        stick.right = h > 0.2;
        stick.up = v < -0.4;
        stick.down = v > 0.4;
    }
    const int left = held(p.input_left, p.input_left_gp) + int(stick.left);
    const int right = held(p.input_right, p.input_right_gp) + int(stick.right);
    const bool confused = p.status_steps_confusion > 0;
    p.key_left = confused ? right : left;
    p.key_right = confused ? left : right;
}

void player_read_buttons(player& p) {
    if (p.my_health <= 0 || p.status_steps_paralyzed > 0) return;
    const bool confused = p.status_steps_confusion > 0;
    const int jump = pressed(p.input_jump, p.input_jump_gp);
    const int dodge = pressed(p.input_dodge, p.input_dodge_gp);
    const int attack = pressed(p.input_attack, p.input_attack_gp);
    const int attack_held = held(p.input_attack, p.input_attack_gp);
    const int guard = pressed(p.input_parry, p.input_parry_gp);
    const int guard_held = held(p.input_parry, p.input_parry_gp);
    p.key_jump = confused ? dodge : jump;
    p.key_dodge = confused ? jump : dodge;
    p.key_attack = confused ? guard : attack;
    p.key_attack_down = confused ? guard_held : attack_held;
    p.key_guard = confused ? attack : guard;
    p.key_up = held(p.input_up, p.input_up_gp) + int(stick.up);
    p.key_down = held(p.input_down, p.input_down_gp) + int(stick.down);
    p.key_interact = pressed(p.input_interact, p.input_interact_gp);
    p.key_recall = pressed(p.input_recall, p.input_recall_gp);
}

}  // namespace game
