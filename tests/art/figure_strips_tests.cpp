// The figures over the whole catalogue: each drawn whole in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "engine/sprites.hpp"
#include "manifest_fixture.hpp"

namespace {

bool opaque(const art::canvas& c, int x, int y) { return c.at(x, y).a >= 0.25f; }

TEST(art_figure_strips, every_frame_holds_its_whole_figure) {
    std::vector<std::string> cut;
    int figures = 0, oversized = 0;
    art_test::each_drawn(art_test::drawn_as(art::source::figure), [&](const engine::sprite_info& s, const art::sprite_plan&, const art::canvas& strip) {
        ++figures;
        const int frames = std::max(1, s.frames), w = std::max(1, s.width), h = std::max(1, s.height);
        const int m = engine::picture_margin(s, strip.width(), strip.height());
        ASSERT_EQ(strip.width(), (w + 2 * m) * frames) << s.name;
        ASSERT_EQ(strip.height(), h + 2 * m) << s.name;
        oversized += m > 0;
        // A cell's edges are cuts; its bottom row is not when it is the floor the figure stands on.
        const bool floor_row = m == 0 && (s.bbox_bottom >= h || s.mask == engine::mask_kind::none);
        const int cw = w + 2 * m, ch = h + 2 * m;
        for (int f = 0; f < frames; ++f) {
            const int x0 = f * cw;
            bool touches = false;
            for (int y = 0; y < ch && !touches; ++y)
                touches = opaque(strip, x0, y) || opaque(strip, x0 + cw - 1, y);
            for (int x = x0; x < x0 + cw && !touches; ++x)
                touches = opaque(strip, x, 0) || (!floor_row && opaque(strip, x, ch - 1));
            if (touches) {
                cut.push_back(s.name + " frame " + std::to_string(f));
                break;
            }
        }
    });
    EXPECT_GT(figures, 500);
    EXPECT_TRUE(cut.empty()) << cut.size() << " figures cut at their picture's edge: " << testing::PrintToString(cut);
    // The blows that used to be cut now stand out beyond their frames.
    EXPECT_GT(oversized, 100);
}

}  // namespace
