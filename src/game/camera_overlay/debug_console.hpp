#pragma once
// The hidden developer's console, drawn first over the post-processed picture while `debug` is
// true (the camera's step opens and closes it). Its words are `commands_grid`'s; its keys are
// fixed and read on the keyboard only. draw_debug_console itself is declared with the other
// overlay pieces (overlay_hooks.hpp).
#include <string_view>

namespace game {

class camera;

// Pages by `console_position` (1 is never used).
inline constexpr int console_page_commands = 0;
inline constexpr int console_page_ability = 2;
inline constexpr int console_page_spawn = 3;
inline constexpr int console_page_inspect = 4;
inline constexpr int console_page_graphics = 5;
inline constexpr int console_page_map_change = 6;

inline constexpr int console_guard_frames = 10;   // `console_steps` after an accepted Enter
inline constexpr double console_graphics_step = 0.001;

// The room a typed name stands for: a room of play by its `room_id` name that the game has
// loaded; room::none for any other text.
int console_room_named(std::string_view name);

// The left mouse button went down this frame; a test may also report a press here, and it
// counts for the frame being run.
void console_report_mouse_press();
bool console_mouse_pressed();


}  // namespace game
