#pragma once
// `controls_grid`: the in-memory image of the bindings in the settings file. Everything that
// reads input or shows a button prompt looks the action up there.
#include <array>

#include "game/game_state/game_state.hpp"

namespace game {

// The d-pad buttons of the direction rows and the whole pause row are constants: the file
// never holds them.
inline constexpr std::array<int, 4> direction_pad_buttons{32783, 32784, 32781, 32782};   // left, right, up, down

// Reads the sixteen CONTROLS and sixteen PROMPTS keys (open-read-close) and builds the table
// anew: rows 0 to 3 take key and glyph from the file and the fixed d-pad button, rows 4 to 7,
// 9 and 10 all four columns, row 11 is fixed, the other rows stay 0.
void build_controls_grid(game_state& gs);

// The table as a missing file gives it.
std::array<control_binding, control_row_count> default_controls_grid();

}  // namespace game
