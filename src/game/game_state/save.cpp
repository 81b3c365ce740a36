#include "game/game_state/save.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"

namespace game {
namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Cells that no code ever sets false: a new game leaves them unset, and an unset cell is
// written as the number 0 (which reads back as false).
constexpr int area_never_set = area_none;
constexpr int unique_never_set = unique_unused_6;

// ---- writing ----

ordered_json flag_or_unset(bool value, bool never_set) {
    if (!value && never_set) return 0;
    return value;
}

ordered_json number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
    return v;
}

template <class Rows, class Get>
ordered_json rows_array(const Rows& rows, const char* member, Get get, int never_set = -1) {
    ordered_json a = ordered_json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ordered_json o = ordered_json::object();
        o[member] = get(rows[i], static_cast<int>(i) == never_set);
        a.push_back(std::move(o));
    }
    return a;
}

ordered_json texts_array(const std::vector<std::string>& list, int count) {
    ordered_json a = ordered_json::array();
    const std::size_t n = std::min(list.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i) a.push_back(list[i]);
    return a;
}

// ---- reading: each helper answers only for a value of the right form and range ----

const json* member(const json& doc, const char* name) {
    const auto it = doc.find(name);
    return it == doc.end() ? nullptr : &*it;
}

std::optional<bool> as_flag(const json* v) {
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    // The number 0 is how an unset cell is written; 1 is the same flag's other number.
    if (v->is_number()) {
        const double d = v->get<double>();
        if (d == 0) return false;
        if (d == 1) return true;
    }
    return std::nullopt;
}

std::optional<double> as_number(const json* v, double lo, double hi) {
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return d;
}

std::optional<int> as_whole(const json* v, int lo, int hi) {
    const auto d = as_number(v, lo, hi);
    if (!d || *d != std::floor(*d)) return std::nullopt;
    return static_cast<int>(*d);
}

void take_flag(bool& dst, const json& doc, const char* name) {
    if (const auto f = as_flag(member(doc, name))) dst = *f;
}

// A page list: an array of texts no longer than the reference array's slots, or nothing.
std::optional<std::vector<std::string>> as_texts(const json* v, std::size_t limit) {
    if (!v || !v->is_array() || v->size() > limit) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const json& e : *v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Row i of a table array: the element's one member, when the element is an object.
template <class Rows, class Take>
void take_rows(Rows& rows, const json& doc, const char* name, const char* cell, Take take) {
    const json* a = member(doc, name);
    if (!a || !a->is_array()) return;
    // Rows beyond a shorter array keep their values; elements beyond the table are ignored.
    const std::size_t n = std::min(a->size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        const json& e = (*a)[i];
        if (e.is_object()) take(rows[i], member(e, cell), i);
    }
}

// The document as JSON, or nothing with the reason.
std::optional<json> parse_document(std::string_view text, std::string* problem) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        if (problem) *problem = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        if (problem) *problem = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

// The text of a save-area file, if it is small enough to be a save and reads at all.
std::optional<std::string> read_save_text(std::string_view file, std::string* problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(engine::save_path(file), ec);
    if (!ec && size > save_size_limit) {
        if (problem) *problem = "larger than any save (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    auto text = LoadString(file);
    if (!text && problem) *problem = "cannot be read";
    return text;
}

// Reads one file and applies it. False when it could not be read or parsed at all.
bool load_file(game_state& gs, std::string_view file, const load_options& options, std::string* problem) {
    std::string why;
    const auto text = read_save_text(file, &why);
    if (text && apply_save_document(gs, *text, options, &why)) return true;
    if (problem) {
        if (!problem->empty()) *problem += "; ";
        *problem += std::string(file) + ": " + why;
    }
    return false;
}

// Whether the file holds a save that loads: only such a file is worth keeping as the backup.
bool holds_readable_save(std::string_view file) {
    const auto text = read_save_text(file, nullptr);
    return text && parse_document(*text, nullptr).has_value();
}

// Keeps the save about to be replaced as "save.bak". Without a "save" there is nothing to keep,
// and a backup left over from a deleted save belongs to another game: it goes. An unreadable
// "save" is not kept, so the good backup survives it.
void keep_previous_save() {
    if (!engine::file_exists(save_file_name)) {
        engine::file_delete(save_backup_name);
        return;
    }
    if (holds_readable_save(save_file_name)) engine::file_copy(save_file_name, save_backup_name);
}

int current_room() {
    engine::runtime* r = engine::runtime::current();
    return r ? r->room() : room::none;
}

}  // namespace

bool is_play_room(int id) {
    return id != room::none && id != room::first_room && id != room::title_room && !room::name_of(id).empty();
}

std::string save_document(const game_state& gs, int room) {
    ordered_json d = ordered_json::object();
    d["HollowsFall"] = gs.hollows_fall;
    d["PedlarChange"] = gs.pedlar_change;
    d["Wallslide"] = gs.abilities_grid[ability_wallslide].owned;
    d["Plunge"] = gs.abilities_grid[ability_plunge].owned;
    d["Aerialdash"] = gs.abilities_grid[ability_aerial_dodge].owned;
    d["Aerialjump"] = gs.abilities_grid[ability_aerial_jump].owned;
    d["Swordash"] = gs.abilities_grid[ability_sword_dash].owned;
    d["Rage"] = gs.abilities_grid[ability_rage].owned;
    d["Precall"] = gs.player_recall;
    for (std::size_t r = 0; r < recall_table.size(); ++r)
        d[std::string(recall_table[r].save_key)] = gs.recall_grid[r].owned;
    d["Crown"] = gs.have_crown;
    d["Manarank"] = gs.mana_rank;
    d["Puppeteer"] = gs.showed_puppeteer;
    d["WorldNight"] = gs.world_night;
    d["Room"] = room;
    d["Areas"] = rows_array(gs.discovered, "state",
                            [](const area_row& a, bool never_set) { return flag_or_unset(a.discovered, never_set); },
                            area_never_set);
    d["Gates"] = rows_array(gs.gates_grid, "state", [](const gate_row& g, bool) { return ordered_json(g.open); });
    d["Uniques"] = rows_array(gs.uniques_grid, "state",
                              [](const unique_row& u, bool never_set) { return flag_or_unset(u.present, never_set); },
                              unique_never_set);
    d["Checkpoints"] =
        rows_array(gs.checkpoint_grid, "state", [](const checkpoint_row& c, bool) { return ordered_json(c.active); });
    d["Npcs"] = rows_array(gs.npc_grid, "phase", [](const npc_row& n, bool) { return ordered_json(n.phase); });
    d["Pages"] = texts_array(gs.narrative_array, gs.narrative_pages);
    d["APages"] = texts_array(gs.ability_array, gs.ability_pages);
    ordered_json items = ordered_json::array();
    for (int i = 0; i < item_count; ++i) items.push_back({{"have", gs.inventory_grid[static_cast<std::size_t>(i)].held}});
    d["Items"] = std::move(items);
    d["XP"] = number(gs.xp_bank);
    d["XPSystem"] = gs.xp_system;
    d["Level"] = gs.player_level;
    d["TitleBg"] = gs.title_bg_index;
    d["NgCycle"] = gs.ng_cycle;
    // A page text from a file that was not UTF-8 is written with replacement characters rather
    // than stopping the save.
    return d.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool apply_save_document(game_state& gs, std::string_view text, const load_options& options, std::string* problem) {
    const auto parsed = parse_document(text, problem);
    if (!parsed) return false;
    const json& doc = *parsed;

    take_flag(gs.abilities_grid[ability_wallslide].owned, doc, "Wallslide");
    take_flag(gs.abilities_grid[ability_plunge].owned, doc, "Plunge");
    take_flag(gs.abilities_grid[ability_aerial_dodge].owned, doc, "Aerialdash");
    take_flag(gs.abilities_grid[ability_aerial_jump].owned, doc, "Aerialjump");
    take_flag(gs.abilities_grid[ability_sword_dash].owned, doc, "Swordash");
    take_flag(gs.abilities_grid[ability_rage].owned, doc, "Rage");

    for (std::size_t r = 0; r < recall_table.size(); ++r)
        take_flag(gs.recall_grid[r].owned, doc, std::string(recall_table[r].save_key).c_str());
    // Recall 0 leads the list whatever its owned flag says.
    rebuild_recall_array(gs);

    if (const auto v = as_whole(member(doc, "Precall"), 0, recall_count - 1)) gs.player_recall = *v;
    take_flag(gs.have_crown, doc, "Crown");
    take_flag(gs.mana_rank, doc, "Manarank");
    if (const auto v = as_whole(member(doc, "Room"), 0, 1 << 20); v && is_play_room(*v)) gs.checkpoint_room = *v;
    take_flag(gs.pedlar_change, doc, "PedlarChange");
    take_flag(gs.showed_puppeteer, doc, "Puppeteer");
    take_flag(gs.hollows_fall, doc, "HollowsFall");
    take_flag(gs.world_night, doc, "WorldNight");

    if (auto pages = as_texts(member(doc, "Pages"), saved_narrative_pages_limit)) {
        gs.narrative_array = std::move(*pages);
        gs.narrative_pages = static_cast<int>(gs.narrative_array.size());
    }
    if (auto pages = as_texts(member(doc, "APages"), saved_ability_pages_limit)) {
        gs.ability_array = std::move(*pages);
        gs.ability_pages = static_cast<int>(gs.ability_array.size());
    }

    if (const auto v = as_number(member(doc, "XP"), 0, 99999)) gs.xp_bank = *v;
    take_flag(gs.xp_system, doc, "XPSystem");
    if (const auto v = as_whole(member(doc, "Level"), 0, max_player_level)) gs.player_level = *v;
    if (const auto v = as_whole(member(doc, "TitleBg"), 0, 2)) gs.title_bg_index = *v;
    if (options.read_ng_cycle)
        if (const auto v = as_whole(member(doc, "NgCycle"), 1, 8)) gs.ng_cycle = *v;

    const auto flag_cell = [](auto field) {
        return [field](auto& row, const json* v, std::size_t) {
            if (const auto f = as_flag(v)) row.*field = *f;
        };
    };
    take_rows(gs.discovered, doc, "Areas", "state", flag_cell(&area_row::discovered));
    take_rows(gs.gates_grid, doc, "Gates", "state", flag_cell(&gate_row::open));
    take_rows(gs.uniques_grid, doc, "Uniques", "state", flag_cell(&unique_row::present));
    take_rows(gs.checkpoint_grid, doc, "Checkpoints", "state", flag_cell(&checkpoint_row::active));
    take_rows(gs.npc_grid, doc, "Npcs", "phase", [](npc_row& row, const json* v, std::size_t) {
        if (const auto p = as_whole(v, 0, npc_phase_limit - 1)) row.phase = *p;
    });

    // Only items 0 to 8 are saved; row 9 of the inventory is never used.
    std::array<inventory_row, item_count> items;
    std::copy_n(gs.inventory_grid.begin(), item_count, items.begin());
    take_rows(items, doc, "Items", "have", [&gs](inventory_row& row, const json* v, std::size_t i) {
        const auto f = as_flag(v);
        if (!f) return;
        row.held = *f;
        // The list only grows: items 0 and 1 are in it from the table build, and an item no
        // longer held stays where it was first listed.
        const int id = static_cast<int>(i);
        if (id > item_crimson_cape && *f && std::find(gs.item_list.begin(), gs.item_list.end(), id) == gs.item_list.end())
            gs.item_list.push_back(id);
    });
    std::copy_n(items.begin(), item_count, gs.inventory_grid.begin());
    return true;
}

bool SaveString(std::string_view text, std::string_view file) { return engine::write_text_zero(file, text); }

std::optional<std::string> LoadString(std::string_view file) { return engine::read_text_zero(file); }

bool save_exists() { return engine::file_exists(save_file_name); }

void delete_save() {
    engine::file_delete(save_file_name);
    engine::file_delete(save_backup_name);
}

namespace {

// Whether the save-area file holds exactly the bytes a write of `text` would leave.
bool file_holds(std::string_view file, std::string_view text) {
    const std::optional<std::string> bytes = engine::read_file(engine::save_path(file));
    return bytes && bytes->size() == text.size() + 1 && bytes->back() == '\0' &&
           std::string_view(*bytes).substr(0, text.size()) == text;
}

// Several defeats save in every frame of a window, so a save whose bytes "save" already holds
// skips the write. It compares with the files themselves, not with a memory of the last write,
// so a skip can never drop a change whoever touched them since; and it leaves the backup as the
// write would have (a copy of the save it replaces, which is this same text).
bool unchanged_save_kept(std::string_view text) {
    if (!file_holds(save_file_name, text)) return false;
    if (!file_holds(save_backup_name, text)) engine::file_copy(save_file_name, save_backup_name);
    return true;
}

}  // namespace

bool savegame_in_room(int room) {
    const std::string text = save_document(global, room);
    if (unchanged_save_kept(text)) return true;
    keep_previous_save();
    if (SaveString(text, save_file_name)) return true;
    std::fprintf(stderr, "redcape: %s: could not be written; the previous save is kept\n",
                 engine::save_path(save_file_name).c_str());
    return false;
}

void savegame() {
    int room = current_room();
    if (!is_play_room(room)) room = is_play_room(global.checkpoint_room) ? global.checkpoint_room : room::northern_valley_1;
    savegame_in_room(room);
}

load_result load_save(const load_options& options, std::string* problem) {
    if (!save_exists()) {
        // A backup without its save is what a deletion of "save" alone leaves: it belongs to
        // another game and must never be fallen back on.
        engine::file_delete(save_backup_name);
        return load_result::no_save;
    }
    if (load_file(global, save_file_name, options, problem)) return load_result::loaded;
    if (engine::file_exists(save_backup_name) && load_file(global, save_backup_name, options, problem))
        return load_result::loaded_backup;
    return load_result::unreadable;
}

void loadgame() {
    std::string problem;
    const load_result r = load_save({}, &problem);
    if (r == load_result::loaded_backup)
        std::fprintf(stderr, "redcape: %s; loaded %s instead\n", problem.c_str(), std::string(save_backup_name).c_str());
    else if (r == load_result::unreadable)
        std::fprintf(stderr, "redcape: %s; starting as a new game\n", problem.c_str());
}

}  // namespace game
