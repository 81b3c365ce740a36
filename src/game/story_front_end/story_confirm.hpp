#pragma once
// The confirm press that the story screens share.

namespace game {

// Any keyboard key or gamepad face 1, pressed in this frame.
bool story_confirm_pressed();

}  // namespace game
