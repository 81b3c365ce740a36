/*
 * Moves settings between the game and the options file. Numbers read from the file pass through
 * setting_valid, and a rejected one is replaced by the setting's fallback; the writers store what
 * they are given without that check, so a bad number is caught at the next read. Apart from
 * read_setting, which relies on its caller to have the file open, the functions that touch the
 * file open and close it themselves. Key bindings take their names and defaults from two tables,
 * which one shared template walks.
 */
#include "game/game_state/settings.hpp"

#include <cmath>

#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"

namespace game {

// Letter keys use the uppercase character as their code: 'A' is 65, well inside the 8 to 254 that
// a key_code may hold.
const std::array<binding_setting, 10> keyboard_binding_settings{{
    {"left", control_left, engine::vk::left, 1338},
    {"right", control_right, engine::vk::right, 1478},
    {"up", control_up, engine::vk::up, 981},
    {"down", control_down, engine::vk::down, 417},
    {"jump", control_jump, engine::vk::space, 773},
    {"guard", control_guard, 'A', 288},
    {"attack", control_attack, 'S', 202},
    {"dodge", control_dodge, 'D', 170},
    {"recall", control_recall, 'R', 1434},
    {"interact", control_interact, 'F', 759},
}};

// The directions have no entry here. The _gp suffix keeps these names apart from the keyboard
// ones, since both tables are written to the same two sections and a shared name would overwrite
// the other device's binding.
const std::array<binding_setting, 6> gamepad_binding_settings{{
    {"jump_gp", control_jump, engine::gp::face1, 737},
    {"guard_gp", control_guard, engine::gp::shoulderl, 854},
    {"attack_gp", control_attack, engine::gp::shoulderr, 325},
    {"dodge_gp", control_dodge, engine::gp::face2, 479},
    {"recall_gp", control_recall, engine::gp::face4, 177},
    {"interact_gp", control_interact, engine::gp::face3, 779},
}};

bool setting_valid(const setting& s, double value) {
    // Infinity equals its own floor, so without this test it would count as a whole number below.
    if (!std::isfinite(value)) return false;
    const bool whole = value == std::floor(value);
    switch (s.kind) {
    case setting_kind::whole:
        return whole && value >= s.lo && value <= s.hi;
    case setting_kind::real:
        return value >= s.lo && value <= s.hi;
    case setting_kind::key_code:
        // Codes below 8 are the mouse buttons and "cancel"; the keyboard has 8 to 254.
        return whole && value >= engine::vk::backspace && value <= 254;
    case setting_kind::pad_code:
        return whole && value >= engine::gp::first && value <= engine::gp::last;
    case setting_kind::glyph_id:
        return whole && glyph_id_known(static_cast<int>(value));
    }
    // Reached only when the kind is none of the enumerators.
    return false;
}

// A value out of range is replaced, not clamped: a res of 12 lies outside 0 to 9 and reads as 1,
// not 9. The fallback itself is returned unchecked.
double read_setting(const setting& s) {
    const double v = engine::ini_read_real(s.section, s.key, s.fallback);
    return setting_valid(s, v) ? v : s.fallback;
}

double settings_read(const setting& s) {
    engine::ini_open(settings_file_name);
    const double v = read_setting(s);
    engine::ini_close();
    return v;
}

// The version is text, so it skips setting_valid and comes back as the file has it, or as "0" when
// the key is missing.
std::string settings_read_version() {
    engine::ini_open(settings_file_name);
    std::string v = engine::ini_read_string(settings::version_section, settings::version_key,
                                            settings::version_fallback);
    engine::ini_close();
    return v;
}

void settings_write_intro_step(int intro_step) {
    engine::ini_open(settings_file_name);
    engine::ini_write_real(settings::i_s.section, settings::i_s.key, intro_step);
    engine::ini_close();
}

void settings_write_version(std::string_view version) {
    engine::ini_open(settings_file_name);
    engine::ini_write_string(settings::version_section, settings::version_key, version);
    engine::ini_close();
}

void settings_write_sound(double volume_effects, double volume_music) {
    engine::ini_open(settings_file_name);
    engine::ini_write_real(settings::volume.section, settings::volume.key, volume_effects);
    engine::ini_write_real(settings::music.section, settings::music.key, volume_music);
    engine::ini_close();
}

void settings_write_window(bool fullscreen) {
    engine::ini_open(settings_file_name);
    engine::ini_write_real(settings::fullscreen.section, settings::fullscreen.key, fullscreen ? 1 : 0);
    engine::ini_close();
}

void settings_write_resolution(const game_state& gs) {
    engine::ini_open(settings_file_name);
    engine::ini_write_real(settings::res.section, settings::res.key, gs.res_to_load);
    // Guards the array index. For a row outside the table only res is written, and the width and
    // height already in the file stay.
    if (gs.res_to_load >= 0 && gs.res_to_load < res_row_count) {
        const res_row& row = gs.res_grid[static_cast<std::size_t>(gs.res_to_load)];
        engine::ini_write_real(settings::width.section, settings::width.key, row.width);
        engine::ini_write_real(settings::height.section, settings::height.key, row.height);
    }
    engine::ini_close();
}

namespace {

constexpr std::string_view controls_section = "CONTROLS";
constexpr std::string_view prompts_section = "PROMPTS";

// A null record selects the table's defaults, and then the pad flag has no effect. Each binding
// gives two entries under one name: the default "jump" writes the space code to CONTROLS and 773
// to PROMPTS.
template <std::size_t N>
void write_bindings(const std::array<binding_setting, N>& list, const game_state* gs, bool pad) {
    engine::ini_open(settings_file_name);
    for (const binding_setting& b : list) {
        int code = b.code, glyph = b.glyph;
        if (gs) {
            // Both devices share a row: "jump" and "jump_gp" both lead to control_jump, and the
            // pad flag picks which pair of fields is read.
            const control_binding& row = gs->controls_grid[static_cast<std::size_t>(b.row)];
            code = pad ? row.pad : row.key;
            glyph = pad ? row.pad_glyph : row.key_glyph;
        }
        engine::ini_write_real(controls_section, b.name, code);
        engine::ini_write_real(prompts_section, b.name, glyph);
    }
    engine::ini_close();
}

}  // namespace

void settings_write_keyboard_bindings(const game_state& gs) { write_bindings(keyboard_binding_settings, &gs, false); }

void settings_write_gamepad_bindings(const game_state& gs) { write_bindings(gamepad_binding_settings, &gs, true); }

void settings_write_default_bindings() {
    write_bindings(keyboard_binding_settings, nullptr, false);
    write_bindings(gamepad_binding_settings, nullptr, true);
}

}  // namespace game
