#pragma once
// What the conversation files of the talking bosses and of the story characters share: the file
// in <data>/text read once per data folder into lines by talker and phase, and one entry's
// "lines" array (each an object with the line's "speaker" letter and its "text") held to the
// speaker letters the game fixes for that conversation.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <utility>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class conversation_texts {
public:
    struct key {
        int who;
        int phase;
        auto operator<=>(const key&) const = default;
    };
    using table = std::map<key, std::vector<std::string>>;
    // Checks the parsed document and fills the table; false with `error` on a fault.
    using reader = std::function<bool(const nlohmann::json& doc, table& out, std::string& error)>;

    conversation_texts(std::string_view file_name, reader read) : file_name_(file_name), read_(std::move(read)) {}
    // Loads the file now. On failure holds no lines and sets `error` to "<file>: <what is wrong>".
    bool load(std::string& error);
    // The message of the last failed load, "" after a good one; loads first if needed.
    const std::string& error();
    // The lines the file holds for the conversation; null when it holds none. Loads first if needed.
    const std::vector<std::string>* lines(int who, int phase);

private:
    void ensure_loaded();
    std::string_view file_name_;
    reader read_;
    std::filesystem::path loaded_from_;
    bool attempted_ = false;
    std::string error_;
    table lines_;
};

// One conversation the game holds, as a file names it: the talker's name and the phase, and the
// speaker letters its lines must carry.
struct conversation_ref {
    int who = 0;
    std::string_view name;
    int phase = 0;
    std::string speakers;
};
// A conversation file's shape: an object whose "conversations" array holds one entry for each
// of `conversations`, with the talker's name under `talker_key`, a whole "phase" and "lines".
struct conversation_schema {
    std::string_view talker_key;    // "boss", "npc"
    std::string_view talker_kind;   // said of a name no conversation has: "talking boss"
    std::size_t line_max = 0;
    std::vector<conversation_ref> conversations;
};
// Reads `doc` into `out` by `schema`; false with `error` at the first fault.
bool read_conversation_file(const nlohmann::json& doc, const conversation_schema& schema,
                            conversation_texts::table& out, std::string& error);

// Speaker letters as the tables write them, in groups of ten or five, without the blanks.
std::string speaker_letters(std::string_view grouped);

// Numbered lines of the right count, "(<name> <phase>, line <n>)", where a file's words are missing.
std::vector<std::string> placeholder_lines(std::string_view name, int phase, std::size_t count);

// The texts of `entry`'s lines, one per letter of `speakers`. On a fault: false, and `error` says
// what is wrong, naming the conversation `conv`.
bool read_conversation_lines(const nlohmann::json& entry, std::string_view speakers, const std::string& conv,
                             std::size_t line_max, std::vector<std::string>& out, std::string& error);

}  // namespace game
