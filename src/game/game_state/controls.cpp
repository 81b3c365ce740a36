/*
 * Turns the keyboard and gamepad binding lists into the table of controls, one row per action. One
 * fill routine serves two sources: the settings file, and the fallback each setting carries. Both
 * tables therefore share their shape and fixed entries and differ only where the file gives
 * another value.
 */
#include "game/game_state/controls.hpp"

#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/settings.hpp"

namespace game {
namespace {

constexpr control_binding pause_binding{engine::vk::escape, engine::gp::start, 1097, 736};

setting key_setting(const binding_setting& b) { return {"CONTROLS", b.name, double(b.code), setting_kind::key_code}; }
setting pad_setting(const binding_setting& b) { return {"CONTROLS", b.name, double(b.code), setting_kind::pad_code}; }
setting glyph_setting(const binding_setting& b) { return {"PROMPTS", b.name, double(b.glyph), setting_kind::glyph_id}; }

// Fills the table from `read`, which answers one key at a time.
template <class Read>
std::array<control_binding, control_row_count> make_grid(Read read) {
    std::array<control_binding, control_row_count> grid{};
    for (const binding_setting& b : keyboard_binding_settings) {
        // The row number indexes the array unchecked, so each listed row must lie below
        // `control_row_count`.
        control_binding& row = grid[static_cast<std::size_t>(b.row)];
        row.key = static_cast<int>(read(key_setting(b)));
        row.key_glyph = static_cast<int>(read(glyph_setting(b)));
        // The direction rows have no gamepad glyph.
        if (b.row <= control_down) row.pad = direction_pad_buttons[static_cast<std::size_t>(b.row)];
    }
    // This pass writes only the pad columns, so a row named in both lists keeps its key from the
    // first pass.
    for (const binding_setting& b : gamepad_binding_settings) {
        control_binding& row = grid[static_cast<std::size_t>(b.row)];
        row.pad = static_cast<int>(read(pad_setting(b)));
        row.pad_glyph = static_cast<int>(read(glyph_setting(b)));
    }
    // Assigned last, so the constants win over anything a list put in this row.
    grid[control_pause] = pause_binding;
    return grid;
}

}  // namespace

void build_controls_grid(game_state& gs) {
    // The reader passed below names no file, so the open must come first; `make_grid` has finished
    // reading before the close.
    engine::ini_open(settings_file_name);
    gs.controls_grid = make_grid([](const setting& s) { return read_setting(s); });
    engine::ini_close();
}

std::array<control_binding, control_row_count> default_controls_grid() {
    return make_grid([](const setting& s) { return s.fallback; });
}

}  // namespace game
