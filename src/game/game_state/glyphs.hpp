#pragma once
// Prompt glyphs: the picture that shows a key or a gamepad button. The glyph ids stand in the
// settings file's PROMPTS section, so they keep their numbers.
#include <array>
#include <optional>
#include <string>

namespace game {

struct glyph_code {
    int code;    // key_code or pad_code
    int glyph;   // glyph_id
};

// 65 codes, 55 distinct glyphs: a number-pad digit shows the glyph of the main-row digit.
inline constexpr std::array<glyph_code, 65> glyph_table{{
    {65, 288}, {66, 1167}, {67, 212}, {68, 170}, {69, 1219}, {70, 759}, {71, 816},        // A to G
    {72, 1501}, {73, 1059}, {74, 1217}, {75, 497}, {76, 1230}, {77, 510}, {78, 671},      // H to N
    {79, 1542}, {80, 71}, {81, 556}, {82, 1434}, {83, 202}, {84, 27}, {85, 53},           // O to U
    {86, 707}, {87, 1161}, {88, 1109}, {89, 124}, {90, 155},                              // V to Z
    {48, 32}, {49, 543}, {50, 544}, {51, 1407}, {52, 418},                                // 0 to 4
    {53, 1332}, {54, 310}, {55, 799}, {56, 1420}, {57, 91},                               // 5 to 9
    {96, 32}, {97, 543}, {98, 544}, {99, 1407}, {100, 418},                               // pad 0 to 4
    {101, 1332}, {102, 310}, {103, 799}, {104, 1420}, {105, 91},                          // pad 5 to 9
    {37, 1338}, {38, 981}, {39, 1478}, {40, 417},                                         // arrows
    {8, 1425}, {9, 475}, {16, 1358}, {17, 130}, {18, 1307}, {27, 1097}, {32, 773},        // other keys
    {32769, 737}, {32770, 479}, {32771, 779}, {32772, 177},                               // face 1 to 4
    {32773, 854}, {32774, 325}, {32775, 1058}, {32776, 970},                              // shoulders, triggers
}};

// Shown by the menus without coming from a code.
inline constexpr int glyph_enter = 1458;   // the keyboard confirm hint
inline constexpr int glyph_start = 736;    // the gamepad Start button (the pause action)

// The glyph of a key or button code; nothing for a code without one.
constexpr std::optional<int> glyph_of_code(int code) {
    for (const auto& g : glyph_table)
        if (g.code == code) return g.glyph;
    return std::nullopt;
}

// Whether a glyph picture with this id exists (the 55 of the table, Enter and Start).
constexpr bool glyph_id_known(int glyph) {
    if (glyph == glyph_enter || glyph == glyph_start) return true;
    for (const auto& g : glyph_table)
        if (g.glyph == glyph) return true;
    return false;
}

// The word a prompt writes beside a glyph for a key or button code: its legend ("Escape",
// "Enter", "Q", "Start"), or "key N" for a code with no name of its own.
std::string code_word(int code);

// For the rebinding pages: the glyph of the caller's `key_to_bind` into its
// `sprite_to_change`; a code without a glyph leaves it as it was.
template <class Menu>
void assign_key_sprite(Menu& menu) {
    if (const auto g = glyph_of_code(menu.key_to_bind)) menu.sprite_to_change = *g;
}

}  // namespace game
