/*
 * Converts rooms between the Tiled editor's JSON format and room_data. Loading goes through load,
 * where a map_reader checks the map, its tilesets and its nested layers; helpers throw bad_map at
 * the first problem, and the caller's room is replaced only after the whole read succeeds. Writing
 * builds a JSON tree, dumps it and splices the tile rows into the text. The two directions mirror
 * each other: relative paths start at the rooms folder in the file and at the data folder in
 * room_data, and flips are high bits of the tile number in the file but flags in tile_cell.
 */
#include "engine/tiled.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// A map whose size in tiles is beyond this is a broken file, not a room.
constexpr long long max_tiles_per_side = 1'000'000;
// No room is wider or higher than this many px, and no object in it either: past it a file is
// broken, and a wall of that size would cost the collision index a cell for every 64 px.
constexpr long long max_room_side_px = 262'144;
// Group layers nest; past this the file is broken and recursion must stop.
constexpr int max_group_nesting = 64;

// The file packs a tile's flips into the top three bits of its 32-bit number. They must be masked
// off before the rest is used as a gid: 0x80000005 is gid 5 flipped in x.
constexpr std::uint32_t flip_x_bit = 0x80000000u;
constexpr std::uint32_t flip_y_bit = 0x40000000u;
constexpr std::uint32_t flip_diagonal_bit = 0x20000000u;
constexpr std::uint32_t gid_mask = ~(flip_x_bit | flip_y_bit | flip_diagonal_bit);

// Rooms live in data/rooms/, so a map's relative paths start there.
const std::filesystem::path rooms_folder = "rooms";

// Thrown inside the loader only; load_tiled_room turns it into the error text.
struct bad_map {
    // Holds the message without the source name, which load puts in front.
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw bad_map{std::move(what)}; }

// A size as the editor would show it: whole numbers without a fraction.
std::string pixels(double v) {
    // The default stream format drops trailing zeros, and 12 digits keep room-sized values out of
    // exponent form: 300000 stays "300000" where the default precision of 6 would give "300000"
    // but 1234567 would turn into "1.23457e+06".
    std::ostringstream out;
    out << std::setprecision(12) << v;
    return out.str();
}

std::string in_quotes(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '\'';
    q += s;
    q += '\'';
    return q;
}

// Gives nullopt for a missing file, a directory or a read error, so callers report them alike. An
// empty file is a success with empty text, which then fails as JSON. Binary mode keeps the bytes
// as they are on disk.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Joins a path from the file to its base folder and folds the dots away by text alone, without
// touching the disk: "../tiles/cave.png" from "rooms" becomes "tiles/cave.png". Absolute paths are
// kept, and an empty path stays empty instead of becoming the folder itself.
std::string to_data_path(const std::filesystem::path& base, std::string_view map_relative) {
    if (map_relative.empty()) return {};
    std::filesystem::path p(map_relative);
    if (p.is_absolute()) return p.generic_string();
    std::string s = (base / p).lexically_normal().generic_string();
    return s == "." ? std::string() : s;
}

// The inverse of to_data_path for the rooms folder: "tiles/cave.png" becomes "../tiles/cave.png",
// and "rooms/a.png" becomes "a.png".
std::string to_map_path(const std::string& data_relative) {
    if (data_relative.empty()) return {};
    std::filesystem::path p(data_relative);
    if (p.is_absolute()) return p.generic_string();
    return p.lexically_relative(rooms_folder).generic_string();
}

// --- typed reads: every value is checked before it is taken --------------------------------

const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// `where` is the start of the sentence and must end in a space, as in "layer #2: " or "the file ".
void require_object(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where + "is " + j.type_name() + ", expected an object");
}

// Accepts integers and whole floats that fit a long long, and gives nullopt for everything else,
// so the caller can word the error.
std::optional<long long> as_integer(const json& v) {
    // Tested first because is_number_integer is also true for unsigned values, and one above
    // LLONG_MAX would change its value when read as signed.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        // Hand-edited files sometimes write 32.0 for 32.
        double d = v.get<double>();
        // The limit lies just under 2^63, about 9.22e18, so the cast cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) return static_cast<long long>(d);
    }
    return std::nullopt;
}

// Reads an integer and holds it to `lo` to `hi`, both inclusive. A missing key gives the fallback
// without a range check, or an error when there is none. Callers narrow the result to int or
// uint32, so the limits they pass must fit the type they cast to.
long long get_integer(const json& obj, const char* key, const std::string& where,
                      std::optional<long long> fallback, long long lo, long long hi) {
    const json* v = member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        fail(where + "missing \"" + key + "\"");
    }
    auto n = as_integer(*v);
    if (!n) fail(where + "\"" + key + "\" is " + (v->is_number() ? v->dump() : v->type_name()) +
                 ", expected an integer");
    if (*n < lo || *n > hi)
        fail(where + "\"" + key + "\" is " + std::to_string(*n) + ", expected " + std::to_string(lo) +
             " to " + std::to_string(hi));
    return *n;
}

// Only an absent key gives the fallback; a value of the wrong type is an error, so a typing
// mistake in a hand-edited file is not silently replaced by a default.
double get_number(const json& obj, const char* key, const std::string& where, double fallback) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) fail(where + "\"" + key + "\" is " + v->type_name() + ", expected a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) fail(where + "\"" + key + "\" is not a finite number");
    return d;
}

bool get_bool(const json& obj, const char* key, const std::string& where, bool fallback) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where + "\"" + key + "\" is " + v->type_name() + ", expected true or false");
    return v->get<bool>();
}

std::string get_string(const json& obj, const char* key, const std::string& where,
                       std::optional<std::string> fallback) {
    const json* v = member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        fail(where + "missing \"" + key + "\"");
    }
    if (!v->is_string()) fail(where + "\"" + key + "\" is " + v->type_name() + ", expected a string");
    return v->get<std::string>();
}

// Returns a reference into `obj`, so the parsed document must stay alive while the array is
// walked.
const json& get_array(const json& obj, const char* key, const std::string& where) {
    const json* v = member(obj, key);
    if (!v) fail(where + "missing \"" + key + "\"");
    if (!v->is_array()) fail(where + "\"" + key + "\" is " + v->type_name() + ", expected an array");
    return *v;
}

// --- custom properties -------------------------------------------------------------------

using property_map = std::map<std::string, property_value>;

// Turns the "properties" list into a map from name to typed value. An absent list gives an empty
// map. When a name occurs twice, the later value wins, and since the map is sorted, the order in
// the file is not kept.
property_map read_properties(const json& owner, const std::string& where) {
    property_map out;
    const json* list = member(owner, "properties");
    if (!list) return out;
    if (!list->is_array()) fail(where + "\"properties\" is " + list->type_name() + ", expected an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        const std::string at = where + "property #" + std::to_string(i + 1) + ": ";
        require_object(p, at);
        const std::string name = get_string(p, "name", at, std::nullopt);
        const std::string here = where + "property " + in_quotes(name) + ": ";
        // A property without a "type" is read as a string.
        const std::string type = get_string(p, "type", here, "string");
        const json* v = member(p, "value");
        if (!v) fail(here + "missing \"value\"");
        // Shared check for the branches below; it throws when `ok` is false, so the read that
        // follows each call can rely on the type.
        auto expect = [&](bool ok, const char* what) {
            if (!ok) fail(here + "value is " + (v->is_number() ? v->dump() : v->type_name()) +
                          ", expected " + what + " for type " + in_quotes(type));
        };
        if (type == "bool") {
            expect(v->is_boolean(), "true or false");
            out[name] = v->get<bool>();
        } else if (type == "int" || type == "object") {
            auto n = as_integer(*v);
            expect(n.has_value(), "an integer");
            out[name] = static_cast<std::int64_t>(*n);
        } else if (type == "float") {
            expect(v->is_number(), "a number");
            double d = v->get<double>();
            expect(std::isfinite(d), "a finite number");
            out[name] = d;
        } else if (type == "string" || type == "color" || type == "file") {
            expect(v->is_string(), "a string");
            out[name] = v->get<std::string>();
        } else {
            fail(here + "type " + in_quotes(type) + " is not one rooms use (bool, int, float, string, color, file, object)");
        }
    }
    return out;
}

// Absent gives nullopt, while a value of another type is an error. The match is exact: a "float"
// property holding 5 does not pass where an "int" is asked for.
template <class T>
std::optional<T> property_as(const property_map& props, const std::string& name, const char* type_text,
                             const std::string& where) {
    auto it = props.find(name);
    if (it == props.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    fail(where + "map property " + in_quotes(name) + " must be " + type_text);
}

// The range must lie within int for the final cast to keep the value. The fallback is not checked
// against it.
int int_property(const property_map& props, const std::string& name, int fallback, long long lo,
                 long long hi, const std::string& where) {
    auto v = property_as<std::int64_t>(props, name, "an int", where);
    if (!v) return fallback;
    if (*v < lo || *v > hi)
        fail(where + "map property " + in_quotes(name) + " is " + std::to_string(*v) + ", expected " +
             std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(*v);
}

// --- tile data ---------------------------------------------------------------------------

int base64_digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Decodes the text into bytes and joins each four, lowest first, into one tile number: 05 00 00 80
// becomes 0x80000005. Whitespace is skipped, and the byte total must match exactly, so `count`
// tiles are returned or an error is thrown.
std::vector<std::uint32_t> decode_base64(const std::string& text, std::uint64_t count, const std::string& where) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text) {
        if (is_space(ch)) continue;
        if (ch == '=') {
            // Once padding has begun only more padding or whitespace may follow; a digit after it
            // is an error.
            padding = true;
            continue;
        }
        int d = base64_digit(static_cast<unsigned char>(ch));
        if (d < 0 || padding) fail(where + "tile data is not valid base64");
        // Each digit adds 6 bits and a byte is taken as soon as 8 are waiting. After two digits
        // there are 12 bits: one byte leaves and 4 wait for the next digit. Old bits drop off the
        // top of the unsigned buffer without harm, since at most 14 are needed at once.
        buffer = (buffer << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    if (bytes.size() != count * 4)
        fail(where + "tile data holds " + std::to_string(bytes.size()) + " bytes, expected " +
             std::to_string(count * 4) + " (" + std::to_string(count) + " tiles)");
    std::vector<std::uint32_t> out(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        // The step through unsigned char matters: where char is signed, a byte of 0x80 or more
        // would otherwise spread ones over the higher bytes.
        auto b = [&](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + k])); };
        out[i] = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    }
    return out;
}

// Reads decimal numbers separated by commas, with whitespace allowed around them. "1,2,\n3,4"
// gives four tiles. Two commas in a row fail, because a digit must follow each comma unless the
// text ends there.
std::vector<std::uint32_t> decode_csv(const std::string& text, std::uint64_t count, const std::string& where) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip_space = [&] {
        while (i < n && is_space(text[i])) ++i;
    };
    skip_space();
    while (i < n) {
        if (text[i] < '0' || text[i] > '9')
            fail(where + "csv tile data has " + in_quotes(std::string(1, text[i])) + " where a number should be");
        std::uint64_t v = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
            // Checked after each digit, so `v` stays far below the 64-bit limit however long the
            // run of digits is.
            if (v > 0xFFFFFFFFull) fail(where + "csv tile data has a number past 32 bits");
            ++i;
        }
        // Stops at the first surplus tile, so an overlong text cannot grow the list past `count`.
        if (out.size() == count) fail(where + "csv tile data has more than " + std::to_string(count) + " tiles");
        out.push_back(static_cast<std::uint32_t>(v));
        skip_space();
        if (i < n) {
            if (text[i] != ',') fail(where + "csv tile data has " + in_quotes(std::string(1, text[i])) + " where a comma should be");
            ++i;
            skip_space();
            // Tiled ends rows with a comma, so one before the end is fine.
        }
    }
    if (out.size() != count)
        fail(where + "csv tile data has " + std::to_string(out.size()) + " tiles, expected " + std::to_string(count));
    return out;
}

// An array is accepted whatever `encoding` says; the encoding matters only for a string. Elements
// must be unsigned integers of at most 32 bits, so -1 and 5.0 are both refused.
std::vector<std::uint32_t> decode_tiles(const json& data, const std::string& encoding, std::uint64_t count,
                                        const std::string& where) {
    if (data.is_array()) {
        if (data.size() != count)
            fail(where + "tile data has " + std::to_string(data.size()) + " tiles, expected " + std::to_string(count));
        std::vector<std::uint32_t> out;
        out.reserve(count);
        for (const json& v : data) {
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xFFFFFFFFull)
                fail(where + "tile data has " + (v.is_number() ? v.dump() : std::string(v.type_name())) +
                     ", expected a tile id (0 to 4294967295)");
            out.push_back(static_cast<std::uint32_t>(v.get<std::uint64_t>()));
        }
        return out;
    }
    if (!data.is_string()) fail(where + "tile data is " + data.type_name() + ", expected an array or a string");
    if (encoding == "base64") return decode_base64(data.get<std::string>(), count, where);
    return decode_csv(data.get<std::string>(), count, where);
}

// Turns a row-by-row grid into cells, leaving out empty ones, and appends them to `cells`. With
// left -16, top 0 and width 10, index 23 lands at x = -16 + 3 = -13 and y = 2. `width` must be
// above 0; the readers ensure this with a lower limit of 1.
void add_cells(const std::vector<std::uint32_t>& raw, long long left, long long top, long long width,
               std::vector<tile_cell>& cells) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Tested for zero after masking, so a number with only flip bits set counts as empty.
        const std::uint32_t gid = raw[i] & gid_mask;
        if (gid == 0) continue;
        tile_cell c;
        c.x = static_cast<int>(left + static_cast<long long>(i) % width);
        c.y = static_cast<int>(top + static_cast<long long>(i) / width);
        c.gid = gid;
        c.flip_x = (raw[i] & flip_x_bit) != 0;
        c.flip_y = (raw[i] & flip_y_bit) != 0;
        cells.push_back(c);
    }
}

// Chunks may come in any order and overlap; rooms want row order and one tile per cell.
void order_cells(std::vector<tile_cell>& cells) {
    // The sort has to be stable: cells at the same place keep the order of their chunks, and the
    // loop below relies on that to let the last one win.
    std::stable_sort(cells.begin(), cells.end(), [](const tile_cell& a, const tile_cell& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::vector<tile_cell> unique;
    unique.reserve(cells.size());
    for (const tile_cell& c : cells) {
        if (!unique.empty() && unique.back().x == c.x && unique.back().y == c.y)
            unique.back() = c;   // the later chunk is drawn over the earlier one
        else
            unique.push_back(c);
    }
    cells = std::move(unique);
}

// --- the map -----------------------------------------------------------------------------

struct group_state {
    bool visible = true;
    std::optional<int> depth;
    double offset_x = 0;
    double offset_y = 0;
};

// Reads one map. read must run first as it sets the map's size and the infinite flag, which
// read_tiles uses later as defaults. Errors leave as bad_map exceptions.
class map_reader {
public:
    // Without a map folder, external tileset files are not opened, and a reference to one keeps
    // only its first gid, path and a name taken from the file name.
    map_reader(std::string source, std::optional<std::filesystem::path> map_dir)
        : source_(std::move(source)), map_dir_(std::move(map_dir)) {}

    room_data read(std::string_view text) {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
            fail("not valid JSON: " + what);
        }
        require_object(root, "the file ");
        // A missing "type" is accepted, but one that names something else is refused, so a tileset
        // file is not mistaken for a map.
        if (const json* t = member(root, "type"); t && !(t->is_string() && t->get<std::string>() == "map"))
            fail("\"type\" is " + t->dump() + ", expected \"map\"");
        if (auto o = get_string(root, "orientation", "", "orthogonal"); o != "orthogonal")
            fail("orientation " + in_quotes(o) + " is not supported; rooms are orthogonal");

        room_data room;
        const long long w = get_integer(root, "width", "", std::nullopt, 1, max_tiles_per_side);
        const long long h = get_integer(root, "height", "", std::nullopt, 1, max_tiles_per_side);
        room.tile_width = static_cast<int>(get_integer(root, "tilewidth", "", std::nullopt, 1, max_tiles_per_side));
        room.tile_height = static_cast<int>(get_integer(root, "tileheight", "", std::nullopt, 1, max_tiles_per_side));
        // Each factor is at most 1,000,000, so the products fit a long long with ease. Passing
        // this test is also what makes the casts to int below exact.
        if (w * room.tile_width > max_room_side_px || h * room.tile_height > max_room_side_px)
            fail("the room is too large (" + std::to_string(w * room.tile_width) + " by " +
                 std::to_string(h * room.tile_height) + " pixels)");
        map_width_ = w;
        map_height_ = h;
        infinite_ = get_bool(root, "infinite", "", false);

        const property_map props = read_properties(root, "map ");
        // The map can only be a whole number of tiles, so a room of another size states it in a
        // property. A 100 px wide room on 16 px tiles has a 7 tile map of 112 px and a room_width
        // of 100.
        room.width = int_property(props, "room_width", static_cast<int>(w * room.tile_width), 1, max_room_side_px,
                                  "");
        room.height = int_property(props, "room_height", static_cast<int>(h * room.tile_height), 1,
                                   max_room_side_px, "");
        room.id = int_property(props, "room_id", -1, INT_MIN, INT_MAX, "");
        room.speed = int_property(props, "room_speed", 60, 1, 1000, "");
        // The optional keeps "not set" apart from an explicit false, and a value of the wrong type
        // still fails.
        room.persistent = property_as<bool>(props, "room_persistent", "a bool", "").value_or(false);
        // A room without a name takes the file's: "rooms/hall.json" gives "hall".
        room.name = property_as<std::string>(props, "room_name", "a string", "")
                        .value_or(std::filesystem::path(source_).stem().string());

        if (const json* ts = member(root, "tilesets")) {
            if (!ts->is_array()) fail(std::string("\"tilesets\" is ") + ts->type_name() + ", expected an array");
            // Two tilesets with the same first gid would leave it open which one a tile belongs
            // to. The tilesets stay in file order and are not sorted by gid.
            std::set<std::uint32_t> first_gids;
            for (std::size_t i = 0; i < ts->size(); ++i) {
                tileset_ref ref = read_tileset((*ts)[i], i);
                if (!first_gids.insert(ref.first_gid).second)
                    fail("two tilesets start at gid " + std::to_string(ref.first_gid));
                room.tilesets.push_back(std::move(ref));
            }
        }

        read_layers(get_array(root, "layers", ""), group_state{}, 0, room.layers);
        return room;
    }

private:
    tileset_ref read_tileset(const json& t, std::size_t index) {
        const std::string at = "tileset #" + std::to_string(index + 1) + ": ";
        require_object(t, at);
        tileset_ref ref;
        // The upper limit keeps the first gid clear of the flip bits.
        ref.first_gid = static_cast<std::uint32_t>(get_integer(t, "firstgid", at, std::nullopt, 1, gid_mask));
        if (member(t, "source")) {
            const std::string source = get_string(t, "source", at, std::nullopt);
            if (source.empty()) fail(at + "\"source\" is empty");
            // The path is rewritten to start at the data folder, but the unchanged `source` goes
            // to read_external_tileset, which opens it from the map's own folder.
            ref.source = to_data_path(rooms_folder, source);
            ref.name = std::filesystem::path(source).stem().string();
            const std::string ext = std::filesystem::path(source).extension().string();
            // Tilesets with another extension are not opened; for those the fields other than
            // first gid, source and name keep their defaults.
            if (map_dir_ && (ext == ".tsj" || ext == ".json")) read_external_tileset(source, ref);
            return ref;
        }
        read_tileset_fields(t, at, rooms_folder, ref);
        return ref;
    }

    // Shared by embedded and external tilesets, which differ in `base`, the folder their image
    // path starts from. A missing name leaves the one already in `ref`, such as the name taken
    // from the file. Missing sizes and counts become 0.
    void read_tileset_fields(const json& t, const std::string& at, const std::filesystem::path& base,
                             tileset_ref& ref) {
        ref.name = get_string(t, "name", at, ref.name);
        ref.image = to_data_path(base, get_string(t, "image", at, ""));
        ref.tile_width = static_cast<int>(get_integer(t, "tilewidth", at, 0, 0, max_tiles_per_side));
        ref.tile_height = static_cast<int>(get_integer(t, "tileheight", at, 0, 0, max_tiles_per_side));
        ref.columns = static_cast<int>(get_integer(t, "columns", at, 0, 0, max_tiles_per_side));
        ref.tile_count = static_cast<int>(get_integer(t, "tilecount", at, 0, 0, INT_MAX));
    }

    // Fills the fields of `ref` from the tileset's own file; its first gid and source come from
    // the map and are left alone. Once a map folder is given, an unreadable tileset fails the
    // whole load.
    void read_external_tileset(const std::string& source, tileset_ref& ref) {
        const std::string at = "tileset " + in_quotes(source) + ": ";
        auto text = read_whole_file(*map_dir_ / source);
        if (!text) fail(at + "the file cannot be read");
        json t;
        try {
            t = json::parse(*text);
        } catch (const json::parse_error&) {
            fail(at + "not valid JSON");
        }
        require_object(t, at + "the file ");
        if (const json* type = member(t, "type"); type && !(type->is_string() && type->get<std::string>() == "tileset"))
            fail(at + "\"type\" is " + type->dump() + ", expected \"tileset\"");
        // Its image is relative to the tileset file, not to the map.
        read_tileset_fields(t, at, (rooms_folder / std::filesystem::path(source)).parent_path(), ref);
    }

    // Flattens nested groups: the layers inside a group are appended to `out` where the group
    // stood, and the group itself leaves no entry. What it set is handed down through `here`, so
    // each layer comes out with its final visibility, depth and offset.
    void read_layers(const json& layers, const group_state& group, int nesting, std::vector<layer_data>& out) {
        if (nesting > max_group_nesting) fail("group layers nest deeper than " + std::to_string(max_group_nesting));
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const json& l = layers[i];
            std::string at = "layer #" + std::to_string(i + 1) + ": ";
            require_object(l, at);
            const std::string name = get_string(l, "name", at, "");
            if (!name.empty()) at = "layer " + in_quotes(name) + ": ";
            const std::string type = get_string(l, "type", at, std::nullopt);

            // Read before the type is looked at, so a bad property is reported even on a group or
            // an image layer.
            const property_map props = read_properties(l, at);
            group_state here;
            // A layer shows only if it and all the groups around it are visible. Offsets add up: a
            // group at 10 holding a layer at 5 gives 15.
            here.visible = group.visible && get_bool(l, "visible", at, true);
            here.offset_x = group.offset_x + get_number(l, "offsetx", at, 0);
            here.offset_y = group.offset_y + get_number(l, "offsety", at, 0);
            // The innermost "depth" wins: a layer's own value replaces its group's, and with none
            // anywhere the layer gets 0 below.
            here.depth = group.depth;
            if (auto it = props.find("depth"); it != props.end()) {
                const auto* d = std::get_if<std::int64_t>(&it->second);
                if (!d || *d < INT_MIN || *d > INT_MAX) fail(at + "property 'depth' must be an int");
                here.depth = static_cast<int>(*d);
            }

            if (type == "group") {
                read_layers(get_array(l, "layers", at), here, nesting + 1, out);
                continue;
            }
            if (type == "imagelayer") continue;   // pictures for the editor only
            if (type != "tilelayer" && type != "objectgroup")
                fail(at + "type " + in_quotes(type) + " is not tilelayer, objectgroup, group or imagelayer");

            layer_data layer;
            layer.name = name;
            layer.depth = here.depth.value_or(0);
            layer.visible = here.visible;
            if (type == "tilelayer") {
                layer.kind = layer_kind::tiles;
                layer.offset_x = here.offset_x;
                layer.offset_y = here.offset_y;
                read_tiles(l, at, layer.tiles);
            } else {
                // The layer's own offset stays at its default here because read_objects has
                // already added it to each position. Setting both would leave the shift recorded
                // twice.
                layer.kind = layer_kind::instances;
                read_objects(l, at, here, layer.objects);
            }
            out.push_back(std::move(layer));
        }
    }

    // Fills `cells` from either form of tile data: chunks placed anywhere, or one grid that starts
    // at 0, 0. Encoding and compression are settled first because they hold for all the chunks of
    // the layer.
    void read_tiles(const json& l, const std::string& at, std::vector<tile_cell>& cells) {
        const std::string encoding = get_string(l, "encoding", at, "csv");
        if (encoding != "csv" && encoding != "base64")
            fail(at + "encoding " + in_quotes(encoding) + " is not csv or base64");
        const std::string compression = get_string(l, "compression", at, "");
        if (compression == "zlib" || compression == "gzip" || compression == "zstd")
            fail(at + "tile data is compressed (" + compression +
                 "); save the map with CSV or uncompressed Base64 tile layers");
        if (!compression.empty()) fail(at + "compression " + in_quotes(compression) + " is unknown");

        if (const json* chunks = member(l, "chunks")) {
            if (!chunks->is_array()) fail(at + "\"chunks\" is " + chunks->type_name() + ", expected an array");
            for (std::size_t i = 0; i < chunks->size(); ++i) {
                const json& c = (*chunks)[i];
                const std::string cat = at + "chunk #" + std::to_string(i + 1) + ": ";
                require_object(c, cat);
                // Chunk positions may be negative, as an infinite map can grow to the left and
                // upwards.
                const long long x = get_integer(c, "x", cat, std::nullopt, -max_tiles_per_side, max_tiles_per_side);
                const long long y = get_integer(c, "y", cat, std::nullopt, -max_tiles_per_side, max_tiles_per_side);
                const long long w = get_integer(c, "width", cat, std::nullopt, 1, max_tiles_per_side);
                const long long h = get_integer(c, "height", cat, std::nullopt, 1, max_tiles_per_side);
                const json* data = member(c, "data");
                if (!data) fail(cat + "missing \"data\"");
                // decode_tiles has checked that there are exactly w * h numbers, so add_cells
                // stays inside the chunk's rectangle. A chunk at x 16 that is 16 wide fills
                // columns 16 to 31.
                add_cells(decode_tiles(*data, encoding, static_cast<std::uint64_t>(w * h), cat), x, y, w, cells);
            }
            order_cells(cells);
            return;
        }
        // A plain "data" grid is still accepted in an infinite map; the error is for a layer that
        // has neither form.
        if (infinite_ && !member(l, "data")) fail(at + "missing \"chunks\" in an infinite map");
        // A layer without its own size takes the map's. No sort is needed afterwards, since one
        // grid already yields row order without duplicates.
        const long long w = get_integer(l, "width", at, map_width_, 1, max_tiles_per_side);
        const long long h = get_integer(l, "height", at, map_height_, 1, max_tiles_per_side);
        const json* data = member(l, "data");
        if (!data) fail(at + "missing \"data\"");
        add_cells(decode_tiles(*data, encoding, static_cast<std::uint64_t>(w * h), at), 0, 0, w, cells);
    }

    // Appends the objects that name a class and skips the rest, so notes and guide shapes can stay
    // in the map. A layer without an "objects" list is simply empty.
    void read_objects(const json& l, const std::string& at, const group_state& here,
                      std::vector<placed_object>& objects) {
        const json* list = member(l, "objects");
        if (!list) return;
        if (!list->is_array()) fail(at + "\"objects\" is " + list->type_name() + ", expected an array");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& o = (*list)[i];
            std::string oat = at + "object #" + std::to_string(i + 1) + ": ";
            require_object(o, oat);
            placed_object obj;
            obj.id = static_cast<int>(get_integer(o, "id", oat, 0, 0, INT_MAX));
            // Messages name the object by its id once that is known, so it can be found in the
            // editor.
            if (obj.id > 0) oat = at + "object " + std::to_string(obj.id) + ": ";
            // The editor calls it "class" from 1.9 on and "type" before (and again in 1.10).
            std::string cls = get_string(o, "class", oat, "");
            const std::string type = get_string(o, "type", oat, "");
            if (cls.empty()) cls = type;
            // Skipped before position, size and properties are read, so mistakes in those do not
            // fail the load for an object no room uses.
            if (cls.empty()) continue;
            obj.class_name = std::move(cls);
            // The summed group and layer offsets go into the position, which makes it a room
            // position.
            obj.x = get_number(o, "x", oat, 0) + here.offset_x;
            obj.y = get_number(o, "y", oat, 0) + here.offset_y;
            obj.width = get_number(o, "width", oat, 0);
            obj.height = get_number(o, "height", oat, 0);
            if (obj.width < 0 || obj.height < 0) fail(oat + "negative size");
            if (obj.width > max_room_side_px || obj.height > max_room_side_px)
                fail(oat + in_quotes(obj.class_name) + " is " + pixels(obj.width) + " by " + pixels(obj.height) +
                     " px, larger than any room can be (" + std::to_string(max_room_side_px) + " px a side)");
            obj.rotation = get_number(o, "rotation", oat, 0);
            obj.fields = read_properties(o, oat);
            objects.push_back(std::move(obj));
        }
    }

    std::string source_;
    std::optional<std::filesystem::path> map_dir_;
    long long map_width_ = 0;
    long long map_height_ = 0;
    bool infinite_ = false;
};

// Common path of both public loaders. `out` is assigned only after the read has finished, so on
// failure it keeps its old contents and `error` says why.
bool load(std::string_view text, std::string_view source, std::optional<std::filesystem::path> map_dir,
          room_data& out, std::string& error) {
    const std::string prefix = std::string(source) + ": ";
    try {
        map_reader reader{std::string(source), std::move(map_dir)};
        room_data room = reader.read(text);
        room.source.path = std::string(source);
        out = std::move(room);
        return true;
    } catch (const bad_map& e) {
        error = prefix + e.what;
    } catch (const std::bad_alloc&) {
        error = prefix + "out of memory while reading the map";
    } catch (const std::exception& e) {
        error = prefix + e.what();
    }
    return false;
}

// --- writing -----------------------------------------------------------------------------

// Whole numbers are written as the editor writes them, without ".0".
json number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
    return v;
}

// The inverse of read_properties, with the type name chosen from the type the value is stored as.
// Entries come out sorted by name, which keeps the text the same from one save to the next.
json property_list(const property_map& props) {
    json list = json::array();
    for (const auto& [name, value] : props) {
        json p = {{"name", name}};
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) p["type"] = "bool";
                else if constexpr (std::is_same_v<T, std::int64_t>) p["type"] = "int";
                else p["type"] = "string";
                if constexpr (std::is_same_v<T, double>) {
                    p["type"] = "float";
                    p["value"] = number(v);
                } else {
                    p["value"] = v;
                }
            },
            value);
        list.push_back(std::move(p));
    }
    return list;
}

// `list` must already be an array; the entry has the same shape that read_properties expects.
void add_property(json& list, const std::string& name, const char* type, json value) {
    list.push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

// Rounds up, so a room that ends inside a tile still gets that tile: 100 px at 16 gives 115 / 16 =
// 7. The result is at least 1, the smallest map size the reader accepts.
long long tiles_for(long long pixels, long long tile) {
    if (tile <= 0) return 1;
    return std::max(1LL, (pixels + tile - 1) / tile);
}

// C++ division rounds toward zero, which would put -1 in the same chunk as 0. This rounds down:
// with b = 16, -1 and -16 give -1, and -17 gives -2. `b` must be above 0.
long long floor_div(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr int chunk_size = 16;

// Tile data is written one map row to a line so that diffs of a room stay readable.
std::string data_text(const std::vector<std::uint32_t>& raw, long long row, std::size_t indent) {
    // `row` is the number of tiles on a line and must not be 0. With row 3, six tiles break before
    // index 3, and that line starts `indent` spaces in.
    std::string s = "[";
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (i > 0) s += (static_cast<long long>(i) % row == 0) ? ",\n" + std::string(indent, ' ') : ", ";
        s += std::to_string(raw[i]);
    }
    return s + "]";
}

// Puts the flips back into the high bits that add_cells took them from. Masking the gid first
// keeps a stray high bit from reading as a flip.
std::uint32_t raw_gid(const tile_cell& c) {
    return (c.gid & gid_mask) | (c.flip_x ? flip_x_bit : 0u) | (c.flip_y ? flip_y_bit : 0u);
}

}  // namespace

// For text that has no folder of its own: external tilesets are then left unopened.
bool load_tiled_room(std::string_view json_text, std::string_view source, room_data& out, std::string& error) {
    return load(json_text, source, std::nullopt, out, error);
}

bool load_tiled_room_file(const std::filesystem::path& path, room_data& out, std::string& error) {
    const std::string source = path.string();
    auto text = read_whole_file(path);
    if (!text) {
        error = source + ": the file cannot be read";
        return false;
    }
    // The map's folder is passed on so that external tilesets can be found next to it.
    return load(*text, source, path.parent_path(), out, error);
}

// Builds the whole map as JSON and returns its text, ending in a newline. The room is not changed:
// missing or repeated object ids are replaced in the text only. Sizes that the reader would work
// out for itself are left out, so that most rooms carry no size properties.
std::string write_tiled_room(const room_data& room) {
    const long long tw = room.tile_width;
    const long long th = room.tile_height;
    const long long map_w = tiles_for(room.width, tw);
    const long long map_h = tiles_for(room.height, th);

    // One tile outside the map's rectangle makes the map infinite and puts all its tile layers in
    // chunks, because a plain grid has no place for it.
    bool infinite = false;
    for (const layer_data& l : room.layers)
        for (const tile_cell& c : l.tiles)
            if (c.x < 0 || c.y < 0 || c.x >= map_w || c.y >= map_h) infinite = true;

    std::set<int> used_ids;
    for (const layer_data& l : room.layers)
        for (const placed_object& o : l.objects)
            if (o.id > 0) used_ids.insert(o.id);
    // Starts above the highest id in the room, so a new id cannot match one that a later object
    // already holds. With ids 3 and 7 in use, the first new one is 8.
    int next_id = used_ids.empty() ? 1 : *used_ids.rbegin() + 1;
    std::set<int> written_ids;

    json map = json::object();
    map["compressionlevel"] = -1;
    map["width"] = map_w;
    map["height"] = map_h;
    map["infinite"] = infinite;
    map["orientation"] = "orthogonal";
    map["renderorder"] = "right-down";
    map["tiledversion"] = "1.8.2";
    map["version"] = "1.8";
    map["type"] = "map";
    map["tilewidth"] = tw;
    map["tileheight"] = th;

    json props = json::array();
    add_property(props, "room_id", "int", room.id);
    if (!room.name.empty()) add_property(props, "room_name", "string", room.name);
    add_property(props, "room_persistent", "bool", room.persistent);
    add_property(props, "room_speed", "int", room.speed);
    // Written only when the size is not a whole number of tiles; otherwise the reader gets the
    // same value from the tile counts.
    if (room.width != map_w * tw) add_property(props, "room_width", "int", room.width);
    if (room.height != map_h * th) add_property(props, "room_height", "int", room.height);
    map["properties"] = std::move(props);

    json tilesets = json::array();
    for (const tileset_ref& t : room.tilesets) {
        // A tileset with a file of its own is written as a reference, and its name, image and
        // sizes stay in that file.
        if (!t.source.empty()) {
            tilesets.push_back({{"firstgid", t.first_gid}, {"source", to_map_path(t.source)}});
            continue;
        }
        json j = {{"firstgid", t.first_gid}, {"name", t.name},           {"tilewidth", t.tile_width},
                  {"tileheight", t.tile_height}, {"columns", t.columns}, {"tilecount", t.tile_count},
                  {"margin", 0},                 {"spacing", 0}};
        if (!t.image.empty()) {
            // Rounded up for a last row that is not full: 10 tiles in 4 columns take 3 rows.
            const long long rows = t.columns > 0 ? (t.tile_count + t.columns - 1) / t.columns : 0;
            j["image"] = to_map_path(t.image);
            j["imagewidth"] = static_cast<long long>(t.columns) * t.tile_width;
            j["imageheight"] = rows * t.tile_height;
        }
        tilesets.push_back(std::move(j));
    }
    map["tilesets"] = std::move(tilesets);

    // Tile data goes in as numbered placeholders and is spliced into the text after the dump.
    // Only tile layers and chunks have a "data" key, and a quote inside a string value is
    // escaped, so the key followed by a quoted number is always a placeholder.
    std::vector<std::pair<std::vector<std::uint32_t>, long long>> data_rows;
    // Stores the numbers with their line length and returns their index as text. The index ties
    // the two together, so the order of the keys in the dumped text does not matter.
    auto data_slot = [&](std::vector<std::uint32_t> raw, long long row) {
        data_rows.emplace_back(std::move(raw), row);
        return std::to_string(data_rows.size() - 1);
    };

    json layers = json::array();
    int layer_id = 0;
    for (const layer_data& l : room.layers) {
        json j = {{"id", ++layer_id}, {"name", l.name},         {"opacity", 1}, {"visible", l.visible},
                  {"x", 0},           {"y", 0}};
        json lp = json::array();
        add_property(lp, "depth", "int", l.depth);
        j["properties"] = std::move(lp);
        if (l.kind == layer_kind::tiles) {
            j["type"] = "tilelayer";
            if (l.offset_x != 0) j["offsetx"] = number(l.offset_x);
            if (l.offset_y != 0) j["offsety"] = number(l.offset_y);
            if (!infinite) {
                std::vector<std::uint32_t> raw(static_cast<std::size_t>(map_w * map_h), 0);
                // The index is inside the grid because `infinite` is false only when every cell
                // lies within map_w by map_h. If two cells share a place, the later one stays.
                for (const tile_cell& c : l.tiles) raw[static_cast<std::size_t>(c.y * map_w + c.x)] = raw_gid(c);
                j["width"] = map_w;
                j["height"] = map_h;
                j["data"] = data_slot(std::move(raw), map_w);
            } else {
                // Sorting by y and then x writes the chunks row by row, whatever order the cells
                // came in.
                std::map<std::pair<long long, long long>, std::vector<std::uint32_t>> chunks;   // by (y, x)
                for (const tile_cell& c : l.tiles) {
                    // The chunk's corner is its cell rounded down to a multiple of 16. A cell at x
                    // = -3 belongs to the chunk at -16, where its column is 13.
                    const long long cx = floor_div(c.x, chunk_size) * chunk_size;
                    const long long cy = floor_div(c.y, chunk_size) * chunk_size;
                    auto& raw = chunks[{cy, cx}];
                    // An empty grid means the chunk was created just now by the lookup above.
                    if (raw.empty()) raw.assign(chunk_size * chunk_size, 0);
                    raw[static_cast<std::size_t>((c.y - cy) * chunk_size + (c.x - cx))] = raw_gid(c);
                }
                // The layer's bounds begin as the map's rectangle and grow to take in each chunk.
                // With a 20 tile wide map and one chunk at x = -16, startx is -16 and the width is
                // 36.
                long long x0 = 0, y0 = 0, x1 = map_w, y1 = map_h;
                json list = json::array();
                for (const auto& [pos, raw] : chunks) {
                    x0 = std::min(x0, pos.second);
                    y0 = std::min(y0, pos.first);
                    x1 = std::max(x1, pos.second + chunk_size);
                    y1 = std::max(y1, pos.first + chunk_size);
                    list.push_back({{"x", pos.second}, {"y", pos.first}, {"width", chunk_size},
                                    {"height", chunk_size}, {"data", data_slot(raw, chunk_size)}});
                }
                j["chunks"] = std::move(list);
                j["startx"] = x0;
                j["starty"] = y0;
                j["width"] = x1 - x0;
                j["height"] = y1 - y0;
            }
        } else {
            j["type"] = "objectgroup";
            j["draworder"] = "topdown";
            json objects = json::array();
            for (const placed_object& o : l.objects) {
                int id = o.id;
                // The first object with a given id keeps it; later ones with the same id, and
                // those without one, get a fresh number. The editor needs ids to be unique within
                // a map.
                if (id <= 0 || !written_ids.insert(id).second) {
                    id = next_id++;
                    written_ids.insert(id);
                }
                json jo = {{"id", id},
                           {"name", ""},
                           {"type", o.class_name},
                           {"x", number(o.x)},
                           {"y", number(o.y)},
                           {"width", number(o.width)},
                           {"height", number(o.height)},
                           {"rotation", number(o.rotation)},
                           {"visible", true}};
                if (!o.fields.empty()) jo["properties"] = property_list(o.fields);
                objects.push_back(std::move(jo));
            }
            j["objects"] = std::move(objects);
        }
        layers.push_back(std::move(j));
    }
    map["layers"] = std::move(layers);
    map["nextlayerid"] = layer_id + 1;
    // One past the highest id handed out, so objects added in the editor start from a free number.
    map["nextobjectid"] = next_id;

    const std::string text = map.dump(1);
    const std::string key = "\"data\": \"";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // Copies the text up to each placeholder, puts the rows in its place and goes on after the
    // closing quote. The search restarts at `from`, in the dumped text and not in `out`, so
    // inserted rows are never searched.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, from)) {
        const std::size_t start = at + key.size();
        const std::size_t end = text.find('"', start);
        // Stops just before the placeholder's opening quote, so that the value becomes an array
        // instead of a string.
        out.append(text, from, start - 1 - from);
        const std::size_t line = text.rfind('\n', at);
        // The column of the key plus the 8 characters of the key, colon and space, which is where
        // the opening bracket goes; the following rows line up under it.
        const std::size_t indent = at - (line == std::string::npos ? 0 : line + 1) + key.size() - 1;
        const auto& [raw, row] = data_rows[std::stoul(text.substr(start, end - start))];
        out += data_text(raw, row, indent);
        from = end + 1;
    }
    // The text after the last placeholder, or all of it when the room has no tile data.
    out.append(text, from, std::string::npos);
    return out + "\n";
}

}  // namespace engine
