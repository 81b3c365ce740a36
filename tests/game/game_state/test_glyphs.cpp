// The glyph of each key and button, as the rebinding pages assign it.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state/glyphs.hpp"

namespace {

// `assign_key_sprite` accepts this local type, so it depends on the two member names and not on
// one menu class. It reads `key_to_bind` and sets `sprite_to_change`.
struct menu {
    int key_to_bind = 0;
    int sprite_to_change = -1;
};

struct glyph_case {
    const char* what;
    int code;
    int want;   // -1: left as it was
};

TEST(glyphs, each_code_shows_its_glyph) {
    // Several codes may share a glyph: the digit 5 is code 53 on the main row and 101 on the
    // number pad, and both give 1332. The last rows hold codes that must leave the glyph alone.
    const std::vector<glyph_case> cases = {
        {"A", 65, 288},          {"J", 74, 1217},         {"Z", 90, 155},          {"main-row 0", 48, 32},
        {"main-row 5", 53, 1332}, {"main-row 9", 57, 91},  {"number-pad 0", 96, 32}, {"number-pad 5", 101, 1332},
        {"number-pad 9", 105, 91}, {"left", 37, 1338},     {"up", 38, 981},          {"right", 39, 1478},
        {"down", 40, 417},       {"Backspace", 8, 1425},  {"Tab", 9, 475},          {"Shift", 16, 1358},
        {"Ctrl", 17, 130},       {"Alt", 18, 1307},       {"Escape", 27, 1097},     {"Space", 32, 773},
        {"face 1", 32769, 737},  {"face 2", 32770, 479},  {"face 3", 32771, 779},   {"face 4", 32772, 177},
        {"left shoulder", 32773, 854}, {"right shoulder", 32774, 325},
        {"left trigger", 32775, 1058}, {"right trigger", 32776, 970},
        {"Enter has no code glyph", 13, -1}, {"F3", 114, -1}, {"start", 32778, -1}, {"d-pad left", 32783, -1},
        {"nothing", 0, -1},
    };
    for (const auto& c : cases) {
        // Starting from -1 makes "left as it was" visible, since no glyph in the table has that
        // id.
        menu m{c.code, -1};
        game::assign_key_sprite(m);
        EXPECT_EQ(m.sprite_to_change, c.want) << c.what;
        EXPECT_EQ(m.key_to_bind, c.code) << c.what << ": the stored code stays";
    }
}

// Code 114 has no glyph, so the 773 from an earlier binding stays.
TEST(glyphs, a_code_without_a_glyph_keeps_the_previous_one) {
    menu m{114, 773};
    game::assign_key_sprite(m);
    EXPECT_EQ(m.sprite_to_change, 773);
}

TEST(glyphs, the_known_ids_are_the_table_and_the_two_menu_glyphs) {
    EXPECT_TRUE(game::glyph_id_known(game::glyph_enter));
    EXPECT_TRUE(game::glyph_id_known(game::glyph_start));
    EXPECT_TRUE(game::glyph_id_known(970));
    // 0 marks a cell without a glyph and must not pass as a known id.
    EXPECT_FALSE(game::glyph_id_known(0));
    EXPECT_FALSE(game::glyph_id_known(1459));
}

}  // namespace
