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
    return &doc[k];
}

}  // namespace game
