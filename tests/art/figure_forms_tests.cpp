// Figures told apart by their colours: the King's strips after his change are of his second form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "manifest_fixture.hpp"

namespace {

struct mean_colour {
    double r = 0, g = 0, b = 0;
};

// The mean colour of what a strip draws (its opaque pixels), over every frame.
mean_colour mean_of(const std::string& name) {
    const engine::sprite_info& s = art_test::sprite(name);
    const art::canvas c = art::draw_strip(s, art::plan_for(s));
    mean_colour m;
    double n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const art::colour p = c.at(x, y);
            if (p.a < 0.5f) continue;
            m.r += p.r, m.g += p.g, m.b += p.b, n += 1;
        }
    if (n > 0) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

double distance(const mean_colour& a, const mean_colour& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// His blows of the second phase, his fall and his death come only after the change: drawn
// nearer his second form's colours than his first's.
TEST(art_figure_forms, the_kings_late_strips_are_of_his_second_form) {
    const mean_colour first = mean_of("spr_king_idle"), second = mean_of("spr_king_idle_phase_2");
    ASSERT_GT(distance(first, second), 0.1) << "the two forms are told apart by colour";
    for (const char* late : {"spr_king_long_chain", "spr_king_fire_bolt", "spr_king_fall", "spr_king_death"}) {
        const mean_colour m = mean_of(late);
        EXPECT_LT(distance(m, second), distance(m, first) / 2) << late;
    }
    // His first phase's own blows stay in the first form.
    for (const char* early : {"spr_king_blow", "spr_king_sidestep", "spr_king_parry_stance"}) {
        const mean_colour m = mean_of(early);
        EXPECT_LT(distance(m, first), distance(m, second) / 2) << early;
    }
}

}  // namespace
