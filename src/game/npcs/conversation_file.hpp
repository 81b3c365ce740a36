#pragma once
// What the conversation files of the talking bosses and of the story characters share: one
// entry's "lines" array, each an object with the line's "speaker" letter and its "text", held to
// the speaker letters the game fixes for that conversation.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The texts of `entry`'s lines, one per letter of `speakers`. On a fault: false, and `error` says
// what is wrong, naming the conversation `conv`.
bool read_conversation_lines(const nlohmann::json& entry, std::string_view speakers, const std::string& conv,
                             std::size_t line_max, std::vector<std::string>& out, std::string& error);

}  // namespace game
