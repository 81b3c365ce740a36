#pragma once
// The settings file "options.ini": what belongs to the machine rather than to a playthrough.
// Every access opens the file, reads or writes, and closes it again at once. A value that is
// missing, not a number, or outside its key's range reads as that key's default.
#include <array>
#include <string>
#include <string_view>

namespace game {

struct game_state;

inline constexpr std::string_view settings_file_name = "options.ini";

// What a numeric key may hold.
enum class setting_kind {
    whole,      // a whole number from lo to hi
    real,       // any number from lo to hi
    key_code,   // a code some keyboard key has
    pad_code,   // a button of gamepad 0
    glyph_id,   // a glyph picture that exists
};

struct setting {
    std::string_view section;
    std::string_view key;
    double fallback;
    setting_kind kind = setting_kind::real;
    double lo = 0;
    double hi = 0;
};

bool setting_valid(const setting& s, double value);

namespace settings {
inline constexpr setting i_s{"FUNCTIONS", "i_s", 0, setting_kind::whole, 0, 16};
inline constexpr setting volume{"SOUND", "volume", 1, setting_kind::real, 0, 1};
inline constexpr setting music{"SOUND", "music", 1, setting_kind::real, 0, 1};
inline constexpr setting res{"RESOLUTION", "res", 1, setting_kind::whole, 0, 9};
// Larger than any display: a surface that size would only fail to be made.
inline constexpr setting width{"RESOLUTION", "width", 960, setting_kind::whole, 1, 16384};
inline constexpr setting height{"RESOLUTION", "height", 540, setting_kind::whole, 1, 16384};
// Written, never read: every run starts full screen.
inline constexpr setting fullscreen{"WINDOW", "fullscreen", 1, setting_kind::whole, 0, 1};
inline constexpr std::string_view version_section = "FUNCTIONS";
inline constexpr std::string_view version_key = "version";
inline constexpr std::string_view version_fallback = "0";
}  // namespace settings

// A binding that the file holds: its CONTROLS key (the code) and its PROMPTS key (the glyph),
// which share one name.
struct binding_setting {
    std::string_view name;
    int row;             // control_row
    int code;            // default key_code or pad_code
    int glyph;           // default glyph_id
};

// The ten keyboard bindings and the six gamepad bindings, in the file's order.
extern const std::array<binding_setting, 10> keyboard_binding_settings;
extern const std::array<binding_setting, 6> gamepad_binding_settings;

// Inside an open file (between engine::ini_open and engine::ini_close): a checked read.
double read_setting(const setting& s);

// Open-read-close.
double settings_read(const setting& s);
std::string settings_read_version();

// Open-write-close. Numbers are written so that they read back the same.
void settings_write_intro_step(int intro_step);
void settings_write_version(std::string_view version);
void settings_write_sound(double volume_effects, double volume_music);
void settings_write_window(bool fullscreen);
// RESOLUTION res, and width and height from `res_grid` at row `res_to_load`.
void settings_write_resolution(const game_state& gs);
// The ten keyboard CONTROLS keys with their PROMPTS, from `controls_grid`.
void settings_write_keyboard_bindings(const game_state& gs);
// The six gamepad CONTROLS keys with their PROMPTS, from `controls_grid`.
void settings_write_gamepad_bindings(const game_state& gs);
// All sixteen bindings and prompts at their defaults (the old-save repair).
void settings_write_default_bindings();

}  // namespace game
