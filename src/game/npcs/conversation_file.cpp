/*
 * Loads conversation files into lines keyed by talker and phase, and holds them to a schema of the
 * game's conversations. lines() and error() first pass through ensure_loaded, which calls load
 * when nothing was tried yet or the data folder has changed. load parses the file and hands the
 * document to the stored reader. read_conversation_file has the shape of such a reader apart from
 * its schema: it matches each entry to a schema row and leaves the entry's lines to
 * read_conversation_lines. The file's path is added to a message only in load.
 */
#include "game/npcs/conversation_file.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "engine/files.hpp"
#include "game/game_state/texts.hpp"

namespace game {

bool conversation_texts::load(std::string& error) {
    // Both are recorded before reading, so a failed load is not repeated, nor its message printed
    // again, at every request for lines.
    attempted_ = true;
    loaded_from_ = data_dir();
    lines_.clear();
    const std::filesystem::path path = data_dir() / "text" / std::string(file_name_);
    auto fail = [&](const std::string& what) {
        error_ = path.string() + ": " + what;
        error = error_;
        lines_.clear();
        return false;
    };
    const auto text = engine::read_file(path);
    if (!text) return fail("cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("is not valid JSON");
    // The reader fills a local table, so a fault halfway through leaves none of its lines behind.
    table got;
    std::string what;
    if (!read_(doc, got, what)) return fail(what);
    lines_ = std::move(got);
    error_.clear();
    return true;
}

// Comparing folders lets a change made through set_data_dir take effect at the next request,
// without this object being told. Setting the same folder again does not reload.
void conversation_texts::ensure_loaded() {
    if (attempted_ && loaded_from_ == data_dir()) return;
    std::string error;
    // The talkers still talk, in numbered placeholders; say once why.
    if (!load(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

const std::string& conversation_texts::error() {
    ensure_loaded();
    return error_;
}

// The pointer leads into `lines_`, so it must not be kept across a reload, which a later lines()
// or error() can start after a folder change.
const std::vector<std::string>* conversation_texts::lines(int who, int phase) {
    ensure_loaded();
    const auto found = lines_.find({who, phase});
    return found == lines_.end() ? nullptr : &found->second;
}

// Drops only spaces: "AAB BA" becomes "AABBA", one letter per line of talk.
std::string speaker_letters(std::string_view grouped) {
    std::string out;
    for (char c : grouped)
        if (c != ' ') out.push_back(c);
    return out;
}

std::vector<std::string> placeholder_lines(std::string_view name, int phase, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < count; ++k) {
        std::string line = "(";
        line.append(name).append(" ").append(std::to_string(phase)).append(", line ");
        line.append(std::to_string(k + 1)).append(")");
        out.push_back(std::move(line));
    }
    return out;
}

bool read_conversation_lines(const nlohmann::json& entry, std::string_view speakers, const std::string& conv,
                             std::size_t line_max, std::vector<std::string>& out, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (!entry.contains("lines") || !entry["lines"].is_array()) return fail(conv + " needs an array \"lines\"");
    const nlohmann::json& lines = entry["lines"];
    // Equal sizes are what make `speakers[k]` valid in the loop below.
    if (lines.size() != speakers.size())
        return fail(conv + " has " + std::to_string(lines.size()) + " lines, the game has " +
                    std::to_string(speakers.size()));
    out.clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const nlohmann::json& l = lines[k];
        // Messages number the lines from 0, as the array does, while placeholders start at 1.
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
        // size() counts bytes, so in UTF-8 an accented letter such as é uses two of `line_max`.
        if (text.size() > line_max)
            return fail(line_at + " has " + std::to_string(text.size()) + " characters, at most " +
                        std::to_string(line_max) + " fit");
        out.push_back(std::move(text));
    }
    return true;
}

}  // namespace game

namespace game {

// `out` is not cleared here, so it must come in empty: a key already present is reported as
// appearing twice. On failure it may hold the entries read so far.
bool read_conversation_file(const nlohmann::json& doc, const conversation_schema& schema,
                            conversation_texts::table& out, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    const std::string key_name(schema.talker_key);
    if (!doc.is_object() || !doc.contains("conversations") || !doc["conversations"].is_array())
        return fail("needs an object with the array \"conversations\"");
    const nlohmann::json& list = doc["conversations"];
    for (std::size_t n = 0; n < list.size(); ++n) {
        const nlohmann::json& e = list[n];
        const std::string at = "entry " + std::to_string(n);
        if (!e.is_object() || !e.contains(key_name) || !e[key_name].is_string() || !e.contains("phase") ||
            !e["phase"].is_number_integer())
            return fail(at + " needs a text \"" + key_name + "\" and a whole number \"phase\"");
        const std::string name = e[key_name].get<std::string>();
        // The name is checked apart from the phase, so the message can tell an unknown talker from
        // a known one with a wrong phase.
        const bool talks = std::any_of(schema.conversations.begin(), schema.conversations.end(),
                                       [&](const conversation_ref& c) { return c.name == name; });
        if (!talks) return fail(at + ": \"" + name + "\" is not a " + std::string(schema.talker_kind));
        // Kept wide for the comparison: narrowed to a 32-bit int, 4294967298 would turn into 2 and
        // could match a real phase.
        const long long phase = e["phase"].get<long long>();
        const std::string conv = name + " " + std::to_string(phase);
        const auto row = std::find_if(schema.conversations.begin(), schema.conversations.end(),
                                      [&](const conversation_ref& c) { return c.name == name && c.phase == phase; });
        if (row == schema.conversations.end()) return fail(at + ": " + conv + " is not a conversation of the game");
        const conversation_texts::key key{row->who, row->phase};
        if (out.count(key)) return fail(at + ": " + conv + " appears twice");
        std::vector<std::string> texts;
        if (!read_conversation_lines(e, row->speakers, conv, schema.line_max, texts, error)) return false;
        out[key] = std::move(texts);
    }
    // Unknown and repeated entries are refused above, so only missing ones are left to find; an
    // empty array fails here if the schema names any conversation.
    for (const conversation_ref& c : schema.conversations)
        if (!out.count({c.who, c.phase}))
            return fail("\"conversations\" lacks " + std::string(c.name) + " " + std::to_string(c.phase));
    return true;
}

}  // namespace game
