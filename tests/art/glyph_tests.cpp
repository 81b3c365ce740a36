// The key and pad glyphs: drawn in hard pixels (the game enlarges them without smoothing),
// each its own picture, and the keys that look alike on a keyboard kept apart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "engine/sprites.hpp"
#include "manifest_fixture.hpp"

namespace {

std::map<std::string, std::vector<std::uint8_t>> glyphs() {
    std::map<std::string, std::vector<std::uint8_t>> out;
    art_test::each_drawn([](const engine::sprite_info& s, const art::sprite_plan&) { return s.name.starts_with("glyph_"); },
                         [&out](const engine::sprite_info& s, const art::sprite_plan& plan, const art::canvas& strip) {
                             EXPECT_EQ(plan.what, art::source::thing) << s.name << " has no drawing";
                             out[s.name] = strip.rgba8();
                         });
    return out;
}

int differing_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

TEST(art_glyphs, are_hard_pixels_and_each_its_own_picture) {
    const auto all = glyphs();
    ASSERT_GT(all.size(), 50u);
    for (const auto& [name, px] : all) {
        int soft = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            if (px[i + 3] != 0 && px[i + 3] != 255) ++soft;
        // The round pad buttons keep a smoothed rim; the keys have none.
        if (name.starts_with("glyph_key_")) EXPECT_EQ(soft, 0) << name << ": " << soft << " half-covered pixels blur when enlarged";
        for (const auto& [other, opx] : all)
            if (name < other) EXPECT_GT(differing_pixels(px, opx), 1) << name << " and " << other << " look alike";
    }
    // The shift key is not the up arrow, nor backspace the left one.
    EXPECT_GT(differing_pixels(all.at("glyph_key_shift"), all.at("glyph_key_up")), 30);
    EXPECT_GT(differing_pixels(all.at("glyph_key_backspace"), all.at("glyph_key_left")), 30);
}

}  // namespace
