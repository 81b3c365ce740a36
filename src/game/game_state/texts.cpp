#include "game/game_state/texts.hpp"

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>
#include <vector>

#include "engine/files.hpp"
#include "game/game_state/tables.hpp"

namespace game {
namespace {

struct text_store {
    std::filesystem::path dir = "data";
    game_texts texts;
    // Says that a load was tried, not that it worked; `texts.from_files` tells the two apart.
    bool attempted = false;
    std::string error;
};

// The static is built on the first call, so it is ready however early a caller asks for it.
text_store& store() {
    static text_store s;
    return s;
}

// Leaves `from_files` false. Pages are numbered from 0, so narrative[3] becomes "Narrative page
// 3."; the other arrays take their row's name or title from the table at the same index.
game_texts stand_ins() {
    game_texts t;
    for (std::size_t i = 0; i < t.narrative.size(); ++i) t.narrative[i] = "Narrative page " + std::to_string(i) + ".";
    for (std::size_t i = 0; i < t.ability.size(); ++i) t.ability[i] = "Ability page " + std::to_string(i) + ".";
    for (std::size_t i = 0; i < t.recall_descriptions.size(); ++i)
        t.recall_descriptions[i] = std::string(recall_table[i].name) + ".";
    for (std::size_t i = 0; i < t.item_descriptions.size(); ++i)
        t.item_descriptions[i] = std::string(item_table[i].name) + ".";
    for (std::size_t i = 0; i < t.rank_descriptions.size(); ++i)
        t.rank_descriptions[i] = std::string(rank_table[i].title) + ".";
    return t;
}

// One file: an object whose `list` member is an array of exactly `out.size()` entries, each
// with a whole `id_key` from 0 up (each once) and a non-empty `text_key`. When `names` is
// given, each entry's "name" must equal the name the game shows.
struct text_file {
    std::string_view file_name;
    std::string_view list;
    std::string_view id_key;
    std::string_view text_key;
    // A view into the caller's array: load_file writes through it, so that array must outlive this
    // row.
    std::span<std::string> out;
    // Indexed by id, not by the order of entries in the file; empty skips the name check.
    std::vector<std::string_view> names;
};

bool load_file(const std::filesystem::path& folder, const text_file& file, std::string& error) {
    const std::filesystem::path path = folder / file.file_name;
    const std::string where = path.string();
    auto fail = [&](const std::string& what) {
        error = where + ": " + what;
        return false;
    };
    const auto text = engine::read_file(path);
    if (!text) return fail("cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("is not valid JSON");
    const std::string list(file.list);
    if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array())
        return fail("needs an object with the array \"" + list + "\"");
    const nlohmann::json& entries = doc[list];
    // An equal count, with the range and duplicate checks below, proves that no slot stays empty:
    // three entries with distinct ids from 0 to 2 must fill all three.
    if (entries.size() != file.out.size())
        return fail("holds " + std::to_string(entries.size()) + " entries in \"" + list + "\", the game has " +
                    std::to_string(file.out.size()));
    std::vector<bool> seen(file.out.size(), false);
    std::vector<std::string> got(file.out.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const nlohmann::json& e = entries[n];
        const std::string at = "entry " + std::to_string(n);
        const std::string id_key(file.id_key), text_key(file.text_key);
        if (!e.is_object()) return fail(at + " is not an object");
        if (!e.contains(id_key) || !e[id_key].is_number_integer())
            return fail(at + " needs a whole number \"" + id_key + "\"");
        // Read as a signed number so that an id of -1 is refused here; cast straight to
        // std::size_t it would become a huge index.
        const auto id = e[id_key].get<long long>();
        if (id < 0 || id >= static_cast<long long>(file.out.size()))
            return fail(at + ": \"" + id_key + "\" " + std::to_string(id) + " is outside 0 to " +
                        std::to_string(file.out.size() - 1));
        const auto slot = static_cast<std::size_t>(id);
        if (seen[slot]) return fail(at + ": \"" + id_key + "\" " + std::to_string(id) + " appears twice");
        seen[slot] = true;
        if (!e.contains(text_key) || !e[text_key].is_string() || e[text_key].get<std::string>().empty())
            return fail(at + " needs a non-empty text \"" + text_key + "\"");
        if (!file.names.empty()) {
            if (!e.contains("name") || !e["name"].is_string())
                return fail(at + " needs a text \"name\"");
            if (e["name"].get<std::string>() != file.names[slot])
                return fail(at + ": \"name\" is \"" + e["name"].get<std::string>() + "\", the game shows \"" +
                            std::string(file.names[slot]) + "\"");
        }
        got[slot] = e[text_key].get<std::string>();
    }
    // `out` is first written here, after every entry has passed, so a failure above leaves it
    // untouched.
    for (std::size_t i = 0; i < got.size(); ++i) file.out[i] = std::move(got[i]);
    return true;
}

// Keeps the table's order, so element i belongs to row i and can be looked up by id.
template <std::size_t N, class Row, class Get>
std::vector<std::string_view> names_of(const std::array<Row, N>& table, Get get) {
    std::vector<std::string_view> out;
    for (const Row& r : table) out.push_back(get(r));
    return out;
}

}  // namespace

// Only marks the store for loading. The old words stay in it until the next texts() or
// load_texts() replaces them, in the same object that earlier references from texts() point to.
void set_data_dir(const std::filesystem::path& dir) {
    text_store& s = store();
    s.dir = dir;
    s.attempted = false;
    s.error.clear();
}

const std::filesystem::path& data_dir() { return store().dir; }

bool load_texts(std::string& error) {
    text_store& s = store();
    // Set before any file is read, so a missing file is not read again on every call of texts().
    s.attempted = true;
    game_texts t;
    const std::filesystem::path folder = s.dir / "text";
    // The spans point into `t`, so `t` must stay in place until the loop below is done.
    const text_file files[] = {
        {"journal_narrative.json", "pages", "id", "text", t.narrative, {}},
        {"journal_ability.json", "pages", "id", "text", t.ability, {}},
        {"recalls.json", "recalls", "id", "description", t.recall_descriptions,
         names_of(recall_table, [](const recall_fixed& r) { return r.name; })},
        {"items.json", "items", "id", "description", t.item_descriptions,
         names_of(item_table, [](const item_fixed& r) { return r.name; })},
        {"ranks.json", "ranks", "level", "description", t.rank_descriptions,
         names_of(rank_table, [](const rank_fixed& r) { return r.title; })},
    };
    for (const text_file& f : files) {
        if (!load_file(folder, f, error)) {
            s.texts = stand_ins();
            s.error = error;
            return false;
        }
    }
    t.from_files = true;
    s.texts = std::move(t);
    s.error.clear();
    return true;
}

// The local message can be dropped because load_texts also keeps it in the store for
// texts_error().
const game_texts& texts() {
    text_store& s = store();
    if (!s.attempted) {
        std::string error;
        load_texts(error);
    }
    return s.texts;
}

// Does not load by itself, so it is also empty before the first attempt and right after
// set_data_dir.
const std::string& texts_error() { return store().error; }

}  // namespace game
