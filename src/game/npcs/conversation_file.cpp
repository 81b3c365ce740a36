#include "game/npcs/conversation_file.hpp"

#include <nlohmann/json.hpp>

namespace game {

bool read_conversation_lines(const nlohmann::json& entry, std::string_view speakers, const std::string& conv,
                             std::size_t line_max, std::vector<std::string>& out, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (!entry.contains("lines") || !entry["lines"].is_array()) return fail(conv + " needs an array \"lines\"");
    const nlohmann::json& lines = entry["lines"];
    if (lines.size() != speakers.size())
        return fail(conv + " has " + std::to_string(lines.size()) + " lines, the game has " +
                    std::to_string(speakers.size()));
    out.clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const nlohmann::json& l = lines[k];
        const std::string line_at = conv + " line " + std::to_string(k);
        if (!l.is_object() || !l.contains("speaker") || !l["speaker"].is_string() || !l.contains("text") ||
            !l["text"].is_string())
            return fail(line_at + " needs a text \"speaker\" and a text \"text\"");
        const std::string said_by = l["speaker"].get<std::string>();
        const std::string wanted(1, speakers[k]);
        if (said_by != wanted) return fail(line_at + ": \"speaker\" is \"" + said_by + "\", the game has \"" + wanted + "\"");
        std::string text = l["text"].get<std::string>();
        // A silent beat is a single blank, never an empty text.
        if (text.empty()) return fail(line_at + " is empty");
        if (text.size() > line_max)
            return fail(line_at + " has " + std::to_string(text.size()) + " characters, at most " +
                        std::to_string(line_max) + " fit");
        out.push_back(std::move(text));
    }
    return true;
}

}  // namespace game
