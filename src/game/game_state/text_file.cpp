/*
 * Turns a JSON word file into a map from name to text. read_named_texts owns the parsed document
 * and lends it to read_text_array, which fills it and returns a pointer into it. Failure messages
 * say only what is wrong, without the path.
 */
#include "game/game_state/text_file.hpp"

#include "engine/files.hpp"

namespace game {

const nlohmann::json* read_text_array(const std::filesystem::path& path, std::string_view key, nlohmann::json& doc,
                                      std::string& what) {
    const auto text = engine::read_file(path);
    if (!text) {
        what = "cannot be read";
        return nullptr;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which the next check
    // turns into a message.
    doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        what = "is not valid JSON";
        return nullptr;
    }
    const std::string k(key);
    if (!doc.is_object() || !doc.contains(k) || !doc[k].is_array()) {
        what = "needs an object with the array \"" + k + "\"";
        return nullptr;
    }
    // Points into `doc`, so it is good only while the caller keeps `doc` alive and unchanged.
    return &doc[k];
}

bool read_named_texts(const std::filesystem::path& path, std::string_view key, std::string_view name_key,
                      std::map<std::string, std::string>& out, std::string& what) {
    out.clear();
    nlohmann::json doc;
    const nlohmann::json* entries = read_text_array(path, key, doc, what);
    if (!entries) return false;
    const std::string n(name_key);
    for (const nlohmann::json& e : *entries) {
        if (!e.is_object() || !e.contains(n) || !e[n].is_string() || !e.contains("text") || !e["text"].is_string() ||
            e["text"].get<std::string>().empty()) {
            what = "each entry needs a text \"" + n + "\" and a non-empty text \"text\"";
            out.clear();
            return false;
        }
        // emplace keeps the first entry and reports false for a repeated name.
        if (!out.emplace(e[n].get<std::string>(), e["text"].get<std::string>()).second) {
            what = "\"" + e[n].get<std::string>() + "\" appears twice";
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace game
