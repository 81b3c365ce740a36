/*
 * Fixes the shape of the stories in two compile-time tables and fits the words of a JSON file to
 * them. The first request for lines or for the error message loads the file into one static store;
 * a changed data directory makes the next request load again. Both lists of the file must pass, or
 * both maps end up empty and the lines become placeholders. The number of speaker letters is the
 * number of lines, and later indexing relies on it.
 */
#include "game/story_front_end/narration_stories.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/files.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/conversation_file.hpp"

namespace game {
namespace {

using end = story_end;

// The self-drawn table copies rows from here by index, so a row inserted or moved among the first
// thirteen changes what that teller holds. "HLH" means three lines: hero, listener, hero.
constexpr std::array box_table{
    story_shape{story_pit_fall, "HHLLHLHLHLHLH", end::fixed, room::sponger_bluff_0, 820, 500},
    story_shape{story_rain, "HLH", end::carried, room::pedlar_pass_55},
    story_shape{story_cultists, "LHLHLHLH"},
    story_shape{story_pigman, "LHLHLH"},
    story_shape{story_magus, "HLHLHHHHL"},
    story_shape{story_gurmathen, "HLHHHH"},
    story_shape{story_flereghan, "HLHHLHHLH"},
    story_shape{story_eyesor_glutton, "LLHLHLHLHHLHH"},
    story_shape{story_eyesor_graves, "LLHLHLHLHHLHLH"},
    story_shape{story_mage_blue, "HLHHLHLHL", end::fixed, room::astray_caverns_1, 1183, 560},
    story_shape{story_mage_black, "HLHLHHLHHLHLH"},
    story_shape{story_old_oak, "HHLHHHHHHHHHHLHLHHLH"},
    story_shape{story_fathers_sword, "HLHHLHHHLHH"},
    story_shape{story_assassin, "HLHLHHLHHLHH"},
    story_shape{story_crimson_capes, "HHHHHHH"},
    story_shape{story_exile, "LHHH"},
    story_shape{story_forsaken_cultist, "HHLHHHLLHHLHH"},
    story_shape{story_hunter_boss, "LHHHHHLHH"},
    story_shape{story_puppeteer, "HLHHLH"},
    story_shape{story_king, "HHLHLHHH"},
    story_shape{story_father_missing, "HHHHH"},
};

// Stories 0-12 as the box tells them, but story 9 keeps the hero where he stood, and two
// stories of the box's table are not here at all.
constexpr std::array self_drawn_table{
    box_table[0], box_table[1], box_table[2], box_table[3], box_table[4], box_table[5], box_table[6],
    box_table[7], box_table[8],
    story_shape{story_mage_blue, "HLHHLHLHL", end::carried, room::astray_caverns_1},
    box_table[10], box_table[11], box_table[12],
    story_shape{story_young_world, "LLLLLLHHLH", end::fixed, young_world_room, 364, 747},
    story_shape{story_ending, "LLLLLLL", end::carried, story_ending_room},
};

// The self-drawn stories with words of their own in the file; the rest share the box's.
constexpr std::array self_drawn_own_words{story_pit_fall, story_young_world, story_ending};

const char* const file_name = "narration.json";

// `attempted` and `loaded_from` together decide whether a load is due. `self_drawn` holds just the
// stories with words of their own.
struct store {
    std::filesystem::path loaded_from;
    bool attempted = false;
    bool good = false;
    std::string error;
    std::map<int, std::vector<std::string>> box, self_drawn;
};

store& words() {
    static store s;
    return s;
}

// Used both when reading the file and when choosing a map for the lines, so the two agree on where
// a story's words are kept.
bool own_words(int story) {
    return std::find(self_drawn_own_words.begin(), self_drawn_own_words.end(), story) != self_drawn_own_words.end();
}

// One list of the file: each entry an object with a whole "id" that the teller holds (each
// once), and "lines", an array of objects with the line's "speaker" and "text".
bool read_list(const nlohmann::json& doc, const char* key, story_teller teller, bool only_own,
               std::map<int, std::vector<std::string>>& out, const std::string& where, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = where + ": " + what;
        return false;
    };
    // The key is tested first because indexing a const JSON object with an absent key is
    // undefined.
    if (!doc.contains(key) || !doc[key].is_array()) return fail(std::string("needs an array \"") + key + "\"");
    // The ids this list must hold. For the self-drawn list that is the three stories in
    // `self_drawn_own_words`.
    std::set<int> wanted;
    for (const story_shape& s : narration_table(teller))
        if (!only_own || own_words(s.story)) wanted.insert(s.story);
    const nlohmann::json& list = doc[key];
    for (std::size_t n = 0; n < list.size(); ++n) {
        const nlohmann::json& e = list[n];
        const std::string at = std::string(key) + " entry " + std::to_string(n);
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer())
            return fail(at + " needs a whole number \"id\"");
        const auto id = e["id"].get<long long>();
        // The range is tested before the cast: 4294967296 would otherwise wrap to 0 and pass as
        // story 0.
        if (id < -1000000 || id > 1000000 || !wanted.count(static_cast<int>(id)))
            return fail(at + ": story " + std::to_string(id) + " does not belong in \"" + key + "\"");
        const int story = static_cast<int>(id);
        if (out.count(story)) return fail(at + ": story " + std::to_string(story) + " appears twice");
        // No null test is needed, since `wanted` was built from the same teller's table.
        const std::string_view speakers = find_story(teller, story)->speakers;
        std::vector<std::string> texts;
        std::string what;
        if (!read_conversation_lines(e, speakers, "story " + std::to_string(story), narration_line_max, texts, what))
            return fail(what);
        out[story] = std::move(texts);
    }
    // Strangers and duplicates were refused above, so once this passes the ids in `out` are
    // exactly the wanted ones.
    for (int story : wanted)
        if (!out.count(story)) return fail(std::string("\"") + key + "\" lacks story " + std::to_string(story));
    return true;
}

// A failed load counts as an attempt too, so a bad file is reported once and not read again for
// each story.
void ensure_loaded() {
    store& s = words();
    if (s.attempted && s.loaded_from == data_dir()) return;
    std::string error;
    // The stories still run on numbered placeholders; say once why.
    if (!load_narration_texts(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

std::string placeholder(int story, std::size_t line) {
    return "(story " + std::to_string(story) + ", line " + std::to_string(line + 1) + ")";
}

}  // namespace

// The tables differ in length, 21 and 15 rows; the span hides that and stays valid for the whole
// run.
std::span<const story_shape> narration_table(story_teller teller) {
    if (teller == story_teller::box) return box_table;
    return self_drawn_table;
}

// The result points into a static table, so callers may keep it and do not own it.
const story_shape* find_story(story_teller teller, int story) {
    for (const story_shape& s : narration_table(teller))
        if (s.story == story) return &s;
    return nullptr;
}

bool load_narration_texts(std::string& error) {
    store& s = words();
    // Marked before anything can fail, so ensure_loaded does not retry after an error.
    s.attempted = true;
    s.loaded_from = data_dir();
    s.good = false;
    s.box.clear();
    s.self_drawn.clear();
    const std::filesystem::path path = data_dir() / "text" / file_name;
    const std::string where = path.string();
    auto fail = [&](const std::string& what) {
        s.error = what;
        error = what;
        // Drops the box stories as well when the self-drawn list is the one that fails, so no
        // half-loaded set is told.
        s.box.clear();
        s.self_drawn.clear();
        return false;
    };
    const auto text = engine::read_file(path);
    if (!text) return fail(where + ": cannot be read");
    // The last argument but one is the callback, and false turns exceptions off: bad JSON comes
    // back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail(where + ": is not valid JSON");
    if (!doc.is_object()) return fail(where + ": needs an object with \"stories\" and \"self_drawn\"");
    std::string what;
    if (!read_list(doc, "stories", story_teller::box, false, s.box, where, what)) return fail(what);
    if (!read_list(doc, "self_drawn", story_teller::self_drawn, true, s.self_drawn, where, what)) return fail(what);
    s.good = true;
    s.error.clear();
    return true;
}

// Loads first if needed, so an empty message means a good load and not one that has yet to happen.
const std::string& narration_texts_error() {
    ensure_loaded();
    return words().error;
}

// The shape is looked up before the load, so an unknown story returns empty without touching the
// file.
std::vector<narration_line> narration_story_lines(story_teller teller, int story) {
    const story_shape* shape = find_story(teller, story);
    if (!shape) return {};
    ensure_loaded();
    const store& s = words();
    // A self-drawn story without words of its own reads the box's texts. `story_mage_blue` has a
    // row in both tables, so its two speaker strings must stay equally long, or the index below
    // would run past the texts.
    const auto& source = teller == story_teller::self_drawn && own_words(story) ? s.self_drawn : s.box;
    const auto found = source.find(story);
    std::vector<narration_line> out;
    for (std::size_t k = 0; k < shape->speakers.size(); ++k) {
        narration_line l;
        l.text = found != source.end() ? found->second[k] : placeholder(story, k);
        l.colour = shape->speakers[k] == 'L' ? listener_text_color : hero_text_color;
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace game
