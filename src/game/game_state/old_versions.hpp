#pragma once
// The versions before this one whose saves start-up deals with, read from the settings file:
// the first cannot be repaired and is deleted, the later ones are rewritten in the current form.
#include <algorithm>
#include <array>
#include <string_view>

namespace game {

inline constexpr std::string_view version_save_deleted = "0.5.2.0";
inline constexpr std::array<std::string_view, 6> versions_to_rewrite{
    "1.0.0.0", "1.0.1.0", "1.0.2.0", "1.0.2.1", "1.1.0.0", "1.1.0.1",
};

constexpr bool is_version_to_rewrite(std::string_view v) {
    return std::find(versions_to_rewrite.begin(), versions_to_rewrite.end(), v) != versions_to_rewrite.end();
}
constexpr bool is_old_version(std::string_view v) { return v == version_save_deleted || is_version_to_rewrite(v); }

}  // namespace game
