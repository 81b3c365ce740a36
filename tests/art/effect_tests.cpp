// The effects over the whole catalogue: every strip of more than one frame moves, and the
// lightning strikes are bolts across their frame, along the way each strikes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "engine/sprites.hpp"
#include "manifest_fixture.hpp"

namespace {

using art_test::sprite;

// One frame's 8-bit pixels, as the file holds them.
std::vector<std::uint8_t> frame_of(const std::vector<std::uint8_t>& strip, int strip_w, int w, int h, int f) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = strip.data() + (static_cast<std::size_t>(y) * strip_w + static_cast<std::size_t>(f) * w) * 4;
        out.insert(out.end(), row, row + static_cast<std::size_t>(w) * 4);
    }
    return out;
}

TEST(art_effects, every_strip_of_frames_changes_from_each_frame_to_the_next) {
    std::vector<std::string> still;
    int checked = 0;
    auto moving_effect = [](const engine::sprite_info& s, const art::sprite_plan& plan) { return plan.what == art::source::effect && s.frames > 1; };
    art_test::each_drawn(moving_effect, [&](const engine::sprite_info& s, const art::sprite_plan&, const art::canvas& strip) {
        const std::vector<std::uint8_t> px = strip.rgba8();
        std::vector<std::uint8_t> before = frame_of(px, strip.width(), s.width, s.height, 0);
        for (int f = 1; f < s.frames; ++f) {
            std::vector<std::uint8_t> now = frame_of(px, strip.width(), s.width, s.height, f);
            if (now == before) {
                still.push_back(s.name + " frame " + std::to_string(f));
                break;
            }
            before = std::move(now);
        }
        ++checked;
    });
    EXPECT_TRUE(still.empty()) << "the same picture as the frame before: " << testing::PrintToString(still);
    EXPECT_GT(checked, 100);
}

struct strike_case {
    const char* sprite;
    int frame;   // the frame the game strikes on
    bool lengthwise;   // along the strip's width (turned by the game) or down its height
};

class lightning_strikes : public testing::TestWithParam<strike_case> {};

// On the frame it strikes, a bright channel crosses the frame from end to end; on the others
// it is a different bolt.
TEST_P(lightning_strikes, are_a_bolt_from_end_to_end_that_changes) {
    const engine::sprite_info& s = sprite(GetParam().sprite);
    const art::sprite_plan plan = art::plan_for(s);
    ASSERT_EQ(plan.what, art::source::effect);
    const art::canvas strip = art::draw_strip(s, plan);
    const int f = GetParam().frame;
    const bool along_x = GetParam().lengthwise;
    const int length = along_x ? s.width : s.height, across = along_x ? s.height : s.width;
    int crossed = 0, widest = 0;
    for (int i = 0; i < length; ++i) {
        int bright = 0;
        for (int j = 0; j < across; ++j) {
            const art::colour c = along_x ? strip.at(f * s.width + i, j) : strip.at(f * s.width + j, i);
            if (c.a > 0.8f && c.r + c.g + c.b > 2.4f) ++bright;
        }
        crossed += bright > 0;
        widest = std::max(widest, bright);
    }
    EXPECT_GE(crossed, length * 9 / 10) << "the bolt's white core spans " << crossed << " of " << length << " px";
    // A bolt, not a wash of light: its core is narrow across the strip at most places.
    EXPECT_LT(widest, across) << "a whole cross-section is white";
    const std::vector<std::uint8_t> px = strip.rgba8();
    EXPECT_NE(frame_of(px, strip.width(), s.width, s.height, f), frame_of(px, strip.width(), s.width, s.height, f + 1));
}

INSTANTIATE_TEST_SUITE_P(
    effects, lightning_strikes,
    testing::Values(strike_case{"spr_effect_lightning_pigman_h", 1, true}, strike_case{"spr_effect_lightning_pigman_v", 1, true},
                    strike_case{"spr_effect_lightning_player", 1, true}, strike_case{"spr_effect_lightning_captain_cast", 1, true},
                    strike_case{"spr_effect_lightning_captain_actual", 1, true}, strike_case{"spr_effect_thunder_trap", 1, true},
                    strike_case{"spr_effect_recall_lightning", 1, true}, strike_case{"spr_effect_recall_lightning_player", 1, true},
                    strike_case{"spr_effect_lightning_strike", 1, false}, strike_case{"spr_effect_magic_lightning", 11, false},
                    strike_case{"spr_effect_raijin", 17, false}, strike_case{"spr_effect_phase_lightning", 14, false}),
    [](const testing::TestParamInfo<strike_case>& info) { return std::string(info.param.sprite).substr(11); });

}  // namespace
