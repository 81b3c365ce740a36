#pragma once
// The word files under <data>/text/ that hold one array under a key: read, parsed and the array
// found, so each reader checks only its own entries.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Reads `path` into `doc` and returns its array `key`. On failure returns null and sets `what`
// to what is wrong; the caller names the file.
const nlohmann::json* read_text_array(const std::filesystem::path& path, std::string_view key, nlohmann::json& doc,
                                      std::string& what);

}  // namespace game
