/*
 * Joins two tests for a fresh press, so a held key confirms just once.
 */
#include "game/story_front_end/story_confirm.hpp"

#include "engine/input.hpp"

namespace game {

bool story_confirm_pressed() {
    return engine::keyboard_check_pressed(engine::vk::anykey) || engine::gamepad_button_check_pressed(0, engine::gp::face1);
}

}  // namespace game
