#include "game/game_state/glyphs.hpp"

namespace game {
namespace {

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
}  // namespace game
