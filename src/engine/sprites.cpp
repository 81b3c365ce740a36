/*
 * Reads sprite descriptions from JSON, checks their values and keeps them in a table searched by
 * number or by name. load_file reads the bytes and hands them to load_text, which turns each entry
 * into a sprite_info through read_sprite; the helpers throw bad_manifest at the first problem, and
 * load_text turns that into the caller's error text. The sprite list is the master copy:
 * by_number_, by_name_ and dense_ hold positions in it, so a change to the list needs matching
 * changes to all three. The manifest and the placeholder hook are process-wide.
 */
#include "engine/sprites.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// Not derived from std::exception, so load_text catches it separately. The text already starts
// with the source name and must not be prefixed again there.
struct bad_manifest {
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw bad_manifest{std::move(what)}; }

// Numbers are shown by value and other types by type name, so a long string or nested object
// cannot flood a message: 2.5 gives "2.5", a list gives "array".
std::string value_text(const json& v) { return v.is_number() ? v.dump() : std::string(v.type_name()); }

// Without a fallback the key is required. The fallback is returned unchecked, so it must itself
// respect `lo`. A float with a whole value is accepted: 32.0 reads as 32, while 32.5 fails.
int get_int(const json& s, const char* key, const std::string& at, std::optional<int> fallback, int lo) {
    auto it = s.find(key);
    if (it == s.end()) {
        if (fallback) return *fallback;
        fail(at + "missing \"" + key + "\"");
    }
    const json& v = *it;
    bool whole = v.is_number_integer() ||
                 (v.is_number_float() && std::isfinite(v.get<double>()) && v.get<double>() == std::floor(v.get<double>()));
    if (!whole) fail(at + "\"" + key + "\" is " + value_text(v) + ", expected an integer");
    // The range is tested before the cast because converting a double outside int's range is
    // undefined behaviour.
    const double d = v.get<double>();
    if (d < lo || d > INT_MAX) fail(at + "\"" + key + "\" is " + v.dump() + ", expected " + std::to_string(lo) + " to " + std::to_string(INT_MAX));
    return static_cast<int>(d);
}

// The numbers of an array as written in the file, for messages.
std::string numbers_text(const json& list) {
    std::string out;
    for (const json& v : list) out += (out.empty() ? "" : ", ") + v.dump();
    return out;
}

double get_number(const json& v, const std::string& what) {
    if (!v.is_number()) fail(what + " is " + value_text(v) + ", expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(what + " is not a finite number");
    return d;
}

// The key must be present, since at() throws the library's own error otherwise; read_sprite tests
// contains() first. `out` needs room for `count` numbers.
void read_numbers(const json& s, const char* key, const std::string& at, std::size_t count, double* out) {
    const json& v = s.at(key);
    if (!v.is_array() || v.size() != count)
        fail(at + "\"" + key + "\" must be an array of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i) out[i] = get_number(v[i], at + "\"" + key + "\"[" + std::to_string(i) + "]");
}

// A key added to the format must be listed here as well as read in read_sprite, or files that use
// it are rejected.
const char* const known_keys[] = {"name", "number", "frames", "width", "height", "origin",
                                  "bbox", "mask", "speed",  "image"};

// `index` counts from 0 but messages count from 1. A sprite is named by position until its name
// has been read, and by name after that.
sprite_info read_sprite(const json& s, std::size_t index, const std::string& prefix) {
    std::string at = prefix + "sprite #" + std::to_string(index + 1) + ": ";
    if (!s.is_object()) fail(at + "is " + std::string(s.type_name()) + ", expected an object");
    sprite_info info;
    auto name = s.find("name");
    if (name == s.end() || !name->is_string() || name->get<std::string>().empty())
        fail(at + "\"name\" must be a non-empty string");
    info.name = name->get<std::string>();
    at = prefix + "sprite '" + info.name + "': ";

    // A misspelt key would otherwise fall back to a default without a word.
    for (auto it = s.begin(); it != s.end(); ++it) {
        bool known = false;
        for (const char* k : known_keys) known = known || it.key() == k;
        if (!known) fail(at + "unknown key \"" + it.key() + "\"");
    }

    // Number, width and height are required. The lower limit of 0 keeps sprites from a file clear
    // of no_sprite, which is -1.
    info.number = get_int(s, "number", at, std::nullopt, 0);
    info.frames = get_int(s, "frames", at, 1, 1);
    info.width = get_int(s, "width", at, std::nullopt, 1);
    info.height = get_int(s, "height", at, std::nullopt, 1);
    if (s.contains("origin")) {
        double o[2];
        read_numbers(s, "origin", at, 2, o);
        info.origin_x = o[0];
        info.origin_y = o[1];
    }

    // Without a "bbox" the box covers the whole image: a 32 by 24 sprite gets [0, 0, 32, 24].
    // Masks "full" and "none" keep this box too.
    info.mask = mask_kind::box;
    info.bbox_left = 0;
    info.bbox_top = 0;
    info.bbox_right = info.width;
    info.bbox_bottom = info.height;
    const bool has_bbox = s.contains("bbox");
    if (s.contains("mask")) {
        const json& m = s.at("mask");
        // A mask that is not a string becomes empty text here, matches no kind and ends in the
        // same error as a wrong word.
        const std::string kind = m.is_string() ? m.get<std::string>() : std::string();
        if (kind == "full") info.mask = mask_kind::full;
        else if (kind == "none") info.mask = mask_kind::none;
        else if (kind != "box") fail(at + "\"mask\" must be \"box\", \"full\" or \"none\"");
        if (has_bbox && info.mask != mask_kind::box) fail(at + "a \"bbox\" needs mask \"box\", not \"" + kind + "\"");
    }
    if (has_bbox) {
        // Edges may be fractional, but an empty box is refused: [4, 0, 4, 8] fails because left is
        // not below right.
        double b[4];
        read_numbers(s, "bbox", at, 4, b);
        // Right and bottom are exclusive: [0, 0, width, height] is the whole image.
        if (!(b[0] < b[2] && b[1] < b[3]))
            fail(at + "bbox [" + numbers_text(s.at("bbox")) + "] needs left < right and top < bottom");
        if (b[0] < 0 || b[1] < 0 || b[2] > info.width || b[3] > info.height)
            fail(at + "bbox lies outside the " + std::to_string(info.width) + " by " + std::to_string(info.height) +
                 " image");
        info.bbox_left = b[0];
        info.bbox_top = b[1];
        info.bbox_right = b[2];
        info.bbox_bottom = b[3];
    }

    if (s.contains("speed")) {
        info.speed = get_number(s.at("speed"), at + "\"speed\"");
        if (!is_dyadic_speed(info.speed))
            fail(at + "speed " + s.at("speed").dump() + " is not 1, 1/2, 1/4, 1/8, 1/16 or a whole number");
    }
    if (s.contains("image")) {
        const json& img = s.at("image");
        if (!img.is_string()) fail(at + "\"image\" must be a string");
        info.image = img.get<std::string>();
    }
    return info;
}

}  // namespace

// The height gives the margin and the width has to confirm it. For a 16 by 16 sprite of 4 frames,
// a 96 by 24 strip has 8 extra rows, and (16 + 8) * 4 is 96, so the margin is 4. An odd surplus or
// any other width gives 0.
int picture_margin(const sprite_info& s, int strip_w, int strip_h) {
    const int w = std::max(1, s.width), h = std::max(1, s.height), frames = std::max(1, s.frames);
    const int extra = strip_h - h;
    return extra > 0 && extra % 2 == 0 && strip_w == (w + extra) * frames ? extra / 2 : 0;
}

// Zero passes as a whole number; negative and non-finite values do not. Adding 0.0625 sixteen
// times gives exactly 1, while adding 0.1 ten times does not.
bool is_dyadic_speed(double s) {
    if (!std::isfinite(s) || s < 0) return false;
    if (s == std::floor(s)) return true;
    return s == 0.5 || s == 0.25 || s == 0.125 || s == 0.0625;
}

bool sprite_manifest::load_text(std::string_view text, std::string_view source, std::string& error) {
    const std::string prefix = std::string(source) + ": ";
    try {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            // The library starts its message with a bracketed error id; the text after it is what
            // a reader needs.
            if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
            fail(prefix + "not valid JSON: " + what);
        }
        if (!root.is_object() || !root.contains("sprites") || !root.at("sprites").is_array())
            fail(prefix + "expected an object with a \"sprites\" array");

        // Built aside and swapped in, so a bad file leaves the manifest as it was.
        sprite_manifest next;
        const json& list = root.at("sprites");
        for (std::size_t i = 0; i < list.size(); ++i) {
            sprite_info info = read_sprite(list[i], i, prefix);
            const std::string at = prefix + "sprite '" + info.name + "': ";
            if (next.by_name_.count(info.name)) fail(at + "the name is used twice");
            if (auto it = next.by_number_.find(info.number); it != next.by_number_.end())
                fail(at + "number " + std::to_string(info.number) + " is also sprite '" +
                     next.sprites_[it->second].name + "'");
            // The size before push_back is the position the new sprite will take.
            next.by_number_[info.number] = next.sprites_.size();
            next.by_name_[info.name] = next.sprites_.size();
            next.sprites_.push_back(std::move(info));
        }
        *this = std::move(next);
        // `next` was filled without a dense_ table. Until this call, lookups of small numbers
        // would go through the slower hash map.
        reindex();
        return true;
    } catch (const bad_manifest& e) {
        error = e.what;
    } catch (const std::exception& e) {
        error = prefix + e.what();
    }
    return false;
}

bool sprite_manifest::load_file(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    // Opening a directory as a stream can succeed on some systems, so the type is checked first.
    // With `ec` the check reports failure instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        error = path + ": the file cannot be read";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": the file cannot be read";
        return false;
    }
    return load_text(text, path, error);
}

// A new number and name are simply appended. Otherwise up to two sprites go: adding number 5 named
// "b" removes both the old 5 and the old "b". The new sprite lands at the end, so positions shift
// and both maps are rebuilt. Pointers obtained from get() must not be kept across this call.
void sprite_manifest::add(sprite_info info) {
    if (!by_number_.count(info.number) && !by_name_.count(info.name)) {
        by_number_[info.number] = sprites_.size();
        by_name_[info.name] = sprites_.size();
        sprites_.push_back(std::move(info));
        reindex();
        return;
    }
    // Names stay unique too: a sprite of the same name and another number goes.
    std::vector<sprite_info> kept;
    kept.reserve(sprites_.size() + 1);
    for (sprite_info& s : sprites_)
        if (s.number != info.number && s.name != info.name) kept.push_back(std::move(s));
    kept.push_back(std::move(info));
    sprites_ = std::move(kept);
    by_number_.clear();
    by_name_.clear();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        by_number_[sprites_[i].number] = i;
        by_name_[sprites_[i].name] = i;
    }
    reindex();
}

void sprite_manifest::clear() {
    sprites_.clear();
    by_number_.clear();
    by_name_.clear();
    dense_.clear();
}

// Entries are position + 1 so that 0 can mean "no such sprite". Sprites numbered 0, 2 and 5, in
// that order, give {1, 0, 2, 0, 0, 3}.
void sprite_manifest::reindex() {
    int top = -1;
    for (const sprite_info& s : sprites_)
        if (s.number < dense_limit) top = std::max(top, s.number);
    // With no number in range, top stays -1 and the table is empty.
    dense_.assign(static_cast<std::size_t>(top + 1), 0);
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].number >= 0 && sprites_[i].number < dense_limit)
            dense_[sprites_[i].number] = static_cast<std::uint32_t>(i + 1);
}

// Reached for ids outside dense_: negative ones, those above its highest number and those from
// dense_limit up.
const sprite_info* sprite_manifest::get_sparse(sprite_id id) const {
    auto it = by_number_.find(id);
    return it == by_number_.end() ? nullptr : &sprites_[it->second];
}

sprite_id sprite_manifest::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? no_sprite : sprites_[it->second].number;
}

// Constructed on the first call, so other static initialisers can use it whatever order they run
// in.
sprite_manifest& sprites() {
    static sprite_manifest manifest;
    return manifest;
}

namespace {
placeholder_hook g_placeholder_hook = nullptr;
}
void set_placeholder_hook(placeholder_hook hook) { g_placeholder_hook = hook; }
placeholder_hook get_placeholder_hook() { return g_placeholder_hook; }

}  // namespace engine
