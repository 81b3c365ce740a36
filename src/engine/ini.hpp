#pragma once
// INI settings files in the save area, used open-use-close: open reads the file (a missing
// or unreadable file reads as empty), reads and writes act on the open copy, close writes
// it back atomically when anything changed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ini_file {
public:
    void parse(std::string_view text);
    std::string serialise() const;

    bool has(std::string_view section, std::string_view key) const;
    // A key that is missing, or whose text is not a number, reads as `fallback`.
    double read_real(std::string_view section, std::string_view key, double fallback) const;
    std::string read_string(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Numbers are written in the shortest form that reads back to the same double.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void remove_key(std::string_view section, std::string_view key);
    bool changed() const { return changed_; }

private:
    // Sections and keys keep their first-seen order so a rewritten file diffs cleanly.
    struct section_data {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    std::vector<section_data> sections_;
    bool changed_ = false;
    const std::string* find(std::string_view section, std::string_view key) const;
    // Stores `text` as the entry's file text; marks the file changed only when it differs.
    void write_raw(std::string_view section, std::string_view key, std::string text);
};

// The process-wide open file, as the game uses it.
void ini_open(std::string_view name);
double ini_read_real(std::string_view section, std::string_view key, double fallback);
std::string ini_read_string(std::string_view section, std::string_view key, std::string_view fallback);
void ini_write_real(std::string_view section, std::string_view key, double value);
void ini_write_string(std::string_view section, std::string_view key, std::string_view value);
bool ini_key_exists(std::string_view section, std::string_view key);
void ini_close();

}  // namespace engine
