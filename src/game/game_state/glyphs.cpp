#include "game/game_state/glyphs.hpp"

#include <string_view>

namespace game {
namespace {

struct code_name {
    int code;
    std::string_view word;
};

// Keys and buttons whose legend is a word; letters and digits are their own legend.
constexpr code_name named_codes[] = {
    {8, "Backspace"}, {9, "Tab"}, {13, "Enter"}, {16, "Shift"}, {17, "Ctrl"}, {18, "Alt"}, {27, "Escape"},
    {32, "Space"}, {37, "Left"}, {38, "Up"}, {39, "Right"}, {40, "Down"},
    {32769, "A"}, {32770, "B"}, {32771, "X"}, {32772, "Y"}, {32773, "LB"}, {32774, "RB"}, {32775, "LT"},
    {32776, "RT"}, {32777, "Back"}, {32778, "Start"}, {32779, "Left stick"}, {32780, "Right stick"},
    {32781, "D-pad up"}, {32782, "D-pad down"}, {32783, "D-pad left"}, {32784, "D-pad right"},
};

constexpr int distinct_glyphs() {
    int n = 0;
    for (std::size_t i = 0; i < glyph_table.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j) seen = seen || glyph_table[j].glyph == glyph_table[i].glyph;
        if (!seen) ++n;
    }
    return n;
}

constexpr bool codes_unique() {
    for (std::size_t i = 0; i < glyph_table.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (glyph_table[j].code == glyph_table[i].code) return false;
    return true;
}

// The ids are a file format: a slip in the table would silently change what a file shows.
static_assert(distinct_glyphs() == 55);
static_assert(codes_unique());
static_assert(!glyph_of_code(glyph_enter) && glyph_id_known(glyph_enter) && glyph_id_known(glyph_start));

}  // namespace

std::string code_word(int code) {
    for (const code_name& n : named_codes)
        if (n.code == code) return std::string(n.word);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    if (code >= 96 && code <= 105) return "Num " + std::to_string(code - 96);
    if (code >= 112 && code <= 135) return "F" + std::to_string(code - 111);
    return "key " + std::to_string(code);
}

}  // namespace game
