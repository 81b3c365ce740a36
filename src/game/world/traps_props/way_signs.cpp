/*
 * Looks up the words of a sign by its key and hands them to the board when it is created. The file
 * is read on the first request and kept in one shared map, which later lookups use and to which
 * missing keys are added.
 */
#include "game/world/traps_props/way_signs.hpp"

#include <cstdio>
#include <filesystem>
#include <map>

#include "game/game_state/text_file.hpp"
#include "game/game_state/texts.hpp"

namespace game {
namespace {

struct way_words {
    std::filesystem::path loaded_from;
    bool attempted = false;
    std::string error;
    std::map<std::string, std::string> text;
};

// {"signs": [{"way": <key>, "text": <words>}, ...]}, each key once.
bool read_words(way_words& w) {
    const std::filesystem::path path = data_dir() / "text" / "way_signs.json";
    std::string what;
    if (!read_named_texts(path, "signs", "way", w.text, what)) {
        w.error = path.string() + ": " + what;
        return false;
    }
    w.error.clear();
    return true;
}

way_words& loaded_words() {
    static way_words w;
    // A failed read counts as attempted too, so a bad file is reported once and not reread at each
    // lookup; a changed data directory starts a new read.
    if (w.attempted && w.loaded_from == data_dir()) return w;
    w.attempted = true;
    w.loaded_from = data_dir();
    if (!read_words(w)) std::fprintf(stderr, "%s\n", w.error.c_str());
    return w;
}

}  // namespace

const std::string& way_sign_text(const std::string& way) {
    way_words& w = loaded_words();
    if (auto it = w.text.find(way); it != w.text.end()) return it->second;
    // With a file error already printed, naming each missing key would only repeat it.
    if (w.error.empty())
        std::fprintf(stderr, "%s: no words for the sign way \"%s\"\n",
                     (data_dir() / "text" / "way_signs.json").string().c_str(), way.c_str());
    // A marked stand-in, so a missing text shows on the board rather than an empty box.
    return w.text.emplace(way, "(" + way + ": text missing)").first->second;
}

const std::string& way_sign_texts_error() { return loaded_words().error; }

void sign_way::on_create() {
    sign_parent::on_create();
    // `way` must hold its key before this runs.
    set_text(way_sign_text(way));
}

}  // namespace game
