// Figures told apart by their colours and outlines: the King's strips after his change are of
// his second form, and the four hooded folk of the roads are four figures, not one in four
// coats.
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

// The outline of a strip's first frame: which pixels it covers.
std::vector<bool> outline_of(const std::string& name, int& w, int& h) {
    const engine::sprite_info& s = art_test::sprite(name);
    const art::canvas c = art::draw_strip(s, art::plan_for(s));
    w = c.width() / std::max(1, s.frames);
    h = c.height();
    std::vector<bool> out(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y * w + x)] = c.at(x, y).a >= 0.5f;
    return out;
}

// Standing still, side by side, each of the four differs from each other one in colour at a
// glance, and in outline by a share of its shape.
TEST(art_figure_forms, the_four_hooded_folk_differ_in_colour_and_outline) {
    const char* const folk[] = {"spr_koltedaz_idle", "spr_kapendice_idle", "spr_eatstherats_idle", "spr_messenger_idle"};
    for (std::size_t i = 0; i < std::size(folk); ++i)
        for (std::size_t j = i + 1; j < std::size(folk); ++j) {
            SCOPED_TRACE(std::string(folk[i]) + " against " + folk[j]);
            EXPECT_GT(distance(mean_of(folk[i]), mean_of(folk[j])), 0.08) << "colour";
            int wa = 0, ha = 0, wb = 0, hb = 0;
            const std::vector<bool> a = outline_of(folk[i], wa, ha), b = outline_of(folk[j], wb, hb);
            // Laid over each other by their bottom centres, as they stand on one floor.
            int covered = 0, differ = 0;
            for (int y = 0; y < std::max(ha, hb); ++y)
                for (int x = -std::max(wa, wb) / 2; x < std::max(wa, wb) / 2; ++x) {
                    auto in = [&](const std::vector<bool>& o, int w, int h) {
                        const int px = x + w / 2, py = h - std::max(ha, hb) + y;
                        return px >= 0 && px < w && py >= 0 && py < h && o[static_cast<std::size_t>(py * w + px)];
                    };
                    const bool ia = in(a, wa, ha), ib = in(b, wb, hb);
                    covered += ia || ib;
                    differ += ia != ib;
                }
            EXPECT_GT(static_cast<double>(differ) / std::max(1, covered), 0.2) << "outline";
        }
}

}  // namespace
