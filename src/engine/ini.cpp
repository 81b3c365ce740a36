/*
 * Parses INI text into ordered sections of key and value text, answers typed lookups on it and
 * writes it back. Values stay as raw file text: quotes come off and numbers are parsed only when
 * read, while both write calls format their value and go through write_raw, which tracks whether
 * anything changed. The free functions at the end wrap one process-wide ini_file. ini_open loads
 * it, reads and writes act on the copy in memory, and ini_close saves it if changed and then
 * empties it; outside such a pair, reads return their fallback and writes do nothing.
 */
#include "engine/ini.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/files.hpp"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(space);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(space) - b + 1);
}

// Entries keep their text as it stands in the file; quotes come off on read.
std::string_view unquote(std::string_view v) {
    // The size check keeps a lone quote character from serving as both the opening and the closing
    // one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Inner quotes are not escaped. They need not be, because unquote strips just the outermost pair:
// a"b is stored as "a"b" and reads back as a"b.
std::string quote(std::string_view v) {
    std::string out;
    out.reserve(v.size() + 2);
    out.push_back('"');
    // A line break would end the entry and turn the rest into garbage lines.
    for (const char c : v) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    out.push_back('"');
    return out;
}

std::optional<double> parse_number(std::string_view text) {
    // Trimmed on both sides of the unquoting, so that " 12 " in quotes still reads as 12.
    std::string_view s = trim(unquote(trim(text)));
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);   // from_chars takes no sign of its own
    if (s.empty() || s.front() == '+') return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be a finite number: 12px stops early, 1e999 is out of range and inf is
    // not finite, so each gives no value.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string format_number(double v) {
    char buf[64];
    // Without a precision argument to_chars gives the shortest text that reads back exactly, which
    // fits easily in 64 characters.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

void ini_file::parse(std::string_view text) {
    sections_.clear();
    // Freshly loaded text counts as unchanged, so opening and closing a file without edits does
    // not rewrite it.
    changed_ = false;
    // Points into sections_, whose growth can move the elements; it stays valid because it is set
    // anew in the same step that adds a section.
    section_data* current = nullptr;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            current = nullptr;   // keys under a broken header belong to no section
            if (close == std::string_view::npos) continue;
            // Anything after the closing bracket is dropped: "[video] x" opens the section
            // "video".
            const std::string_view name = trim(line.substr(1, close - 1));
            for (auto& s : sections_)
                if (s.name == name) current = &s;
            // A header seen before reopens its section, so repeated sections merge into one and
            // names stay unique.
            if (!current) current = &sections_.emplace_back(section_data{std::string(name), {}});
            continue;
        }
        // The first equals sign splits the line: "a=b=c" gives key "a" and value "b=c". A
        // semicolon or hash after it is part of the value, since comments are recognised only at
        // the start of a line.
        const auto eq = line.find('=');
        // Keys outside any section, and lines that are neither, are ignored.
        if (!current || eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        const std::string_view value = trim(line.substr(eq + 1));
        bool found = false;
        for (auto& [k, v] : current->entries)
            if (k == key) {
                v = value;   // a repeated key: the later line wins
                found = true;
            }
        if (!found) current->entries.emplace_back(std::string(key), std::string(value));
    }
}

// Works from the parsed entries alone, so comments, blank lines and ignored lines of the loaded
// text do not come back.
std::string ini_file::serialise() const {
    std::string out;
    for (const auto& s : sections_) {
        out += '[';
        out += s.name;
        out += "]\n";
        for (const auto& [k, v] : s.entries) {
            out += k;
            out += '=';
            out += v;
            out += '\n';
        }
    }
    return out;
}

// The returned pointer refers to the stored entry and holds only until the file is next modified
// or parsed.
const std::string* ini_file::find(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& [k, v] : s.entries)
            if (k == key) return &v;
    }
    return nullptr;
}

bool ini_file::has(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }

double ini_file::read_real(std::string_view section, std::string_view key, double fallback) const {
    const std::string* v = find(section, key);
    if (!v) return fallback;
    return parse_number(*v).value_or(fallback);
}

std::string ini_file::read_string(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::string* v = find(section, key);
    // The fallback is returned as given; quotes come off stored text only.
    return std::string(v ? unquote(*v) : fallback);
}

void ini_file::write_real(std::string_view section, std::string_view key, double value) {
    write_raw(section, key, format_number(value));
}

void ini_file::write_string(std::string_view section, std::string_view key, std::string_view value) {
    write_raw(section, key, quote(value));
}

// Finds or creates the section, then replaces or appends the entry. The comparison is on text, not
// on meaning: writing the number 5 over a stored "5.0" counts as a change.
void ini_file::write_raw(std::string_view section, std::string_view key, std::string text) {
    section_data* target = nullptr;
    for (auto& s : sections_)
        if (s.name == section) target = &s;
    if (!target) target = &sections_.emplace_back(section_data{std::string(section), {}});
    for (auto& [k, v] : target->entries)
        if (k == key) {
            if (v != text) {
                v = std::move(text);
                changed_ = true;
            }
            return;
        }
    target->entries.emplace_back(std::string(key), std::move(text));
    changed_ = true;
}

void ini_file::remove_key(std::string_view section, std::string_view key) {
    for (auto& s : sections_) {
        if (s.name != section) continue;
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
            if (it->first == key) {
                // Erasing invalidates the iterator, so the function has to return at once. One
                // erase is enough because keys are unique within a section, and the section itself
                // stays even when empty.
                s.entries.erase(it);
                changed_ = true;
                return;
            }
    }
}

namespace {

struct open_ini {
    bool open = false;
    std::string name;
    ini_file file;
};

open_ini& current_ini() {
    static open_ini state;
    return state;
}

}  // namespace

void ini_open(std::string_view name) {
    auto& st = current_ini();
    // Closing first saves pending changes of the previous file, which the new name and contents
    // would otherwise replace.
    if (st.open) ini_close();
    st.open = true;
    st.name = name;
    // Both a bad name and a missing file give no text here, and parsing an empty view also clears
    // what was held before.
    const auto text = read_file(save_path(name));
    st.file.parse(text ? std::string_view(*text) : std::string_view{});
}

double ini_read_real(std::string_view section, std::string_view key, double fallback) {
    const auto& st = current_ini();
    return st.open ? st.file.read_real(section, key, fallback) : fallback;
}

std::string ini_read_string(std::string_view section, std::string_view key, std::string_view fallback) {
    const auto& st = current_ini();
    return st.open ? st.file.read_string(section, key, fallback) : std::string(fallback);
}

void ini_write_real(std::string_view section, std::string_view key, double value) {
    auto& st = current_ini();
    if (st.open) st.file.write_real(section, key, value);
}

void ini_write_string(std::string_view section, std::string_view key, std::string_view value) {
    auto& st = current_ini();
    if (st.open) st.file.write_string(section, key, value);
}

bool ini_key_exists(std::string_view section, std::string_view key) {
    const auto& st = current_ini();
    return st.open && st.file.has(section, key);
}

void ini_close() {
    auto& st = current_ini();
    if (!st.open) return;
    // A bad name has no path and so writes nothing: the game writes only in its save area.
    if (st.file.changed()) write_file_atomic(save_path(st.name), st.file.serialise());
    st.open = false;
    st.name.clear();
    // Drops the entries and resets the changed flag; this has to follow the save above, which
    // needs both, as well as the name.
    st.file.parse({});
}

}  // namespace engine
