#pragma once
// The save area and the file operations the game uses. Every name is a plain file name
// inside the save area: the game writes nowhere else.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/redcape, else ~/.local/share/redcape; --save-dir replaces it.
void set_save_dir(const std::filesystem::path& dir);
const std::filesystem::path& save_dir();

// Where the pictures and sounds generated at build time live (art/<sprite>.png,
// sound/<sound>.wav); empty when none were made, and the backends then draw and play
// without them.
void set_generated_dir(const std::filesystem::path& dir);
const std::filesystem::path& generated_dir();

// The file an asset is shown or played from: its manifest row's own file (relative to
// `data_dir`), else `generated_dir()/<kind>/<generated_name>` when the build made it; empty
// when there is neither.
std::filesystem::path asset_file(const std::string& own_file, const std::filesystem::path& data_dir,
                                 std::string_view kind, const std::string& generated_name);
// The full path of a save-area file, or empty when `name` is not a plain file name
// (empty, absolute, with a separator, "." or "..").
std::filesystem::path save_path(std::string_view name);

bool file_exists(std::string_view name);
bool file_delete(std::string_view name);                     // true when it is gone
bool file_copy(std::string_view from, std::string_view to);  // atomic on the target

// A buffer saved as text followed by one zero byte; reading stops at the first zero.
std::optional<std::string> read_text_zero(std::string_view name);
bool write_text_zero(std::string_view name, std::string_view text);

// Whole-file helpers on real paths (data files, scripts).
std::optional<std::string> read_file(const std::filesystem::path& path);
// Writes a temporary file beside `path`, flushes it, then renames it over `path`:
// a failed or cut-short write leaves the old file as it was.
bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// Test hook: when set, the next atomic writes fail after writing this many bytes.
void debug_fail_writes_after(std::optional<std::size_t> bytes);

}  // namespace engine
