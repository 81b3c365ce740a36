// A picture larger than its sprite's frame by one margin on every side is known by its size.
#include <gtest/gtest.h>

#include "engine/sprites.hpp"

namespace {

struct margin_case {
    const char* name;
    int strip_w, strip_h, margin;
};

class picture_margin_of : public testing::TestWithParam<margin_case> {};

TEST_P(picture_margin_of, a_strip_of_a_96_by_80_sprite_of_4_frames) {
    engine::sprite_info s;
    s.width = 96;
    s.height = 80;
    s.frames = 4;
    EXPECT_EQ(engine::picture_margin(s, GetParam().strip_w, GetParam().strip_h), GetParam().margin);
}

INSTANTIATE_TEST_SUITE_P(
    sizes, picture_margin_of,
    testing::Values(margin_case{"plain", 384, 80, 0}, margin_case{"ten_on_every_side", 464, 100, 10},
                    // Anything else is no margin: a strip narrower than its frames, an odd excess,
                    // cells whose width does not match their height's excess.
                    margin_case{"narrower_than_its_frames", 96, 80, 0}, margin_case{"odd_excess", 388, 81, 0},
                    margin_case{"taller_only", 384, 100, 0}, margin_case{"shorter", 384, 60, 0}),
    [](const testing::TestParamInfo<margin_case>& info) { return std::string(info.param.name); });

}  // namespace
