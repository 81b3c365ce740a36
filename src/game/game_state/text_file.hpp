#pragma once
// The word files under <data>/text/ that hold one array under a key: read, parsed and the array
// found, so each reader checks only its own entries.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Reads `path` into `doc` and returns its array `key`. On failure returns null and sets `what`
// to what is wrong; the caller names the file.
const nlohmann::json* read_text_array(const std::filesystem::path& path, std::string_view key, nlohmann::json& doc,
                                      std::string& what);

// Reads the array `key` of entries {"<name_key>": <name>, "text": <words>} into `out`, each name
// once and each text non-empty. On failure returns false, leaves `out` empty and sets `what`.
bool read_named_texts(const std::filesystem::path& path, std::string_view key, std::string_view name_key,
                      std::map<std::string, std::string>& out, std::string& what);

}  // namespace game
