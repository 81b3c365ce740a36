// The parallax pictures and the title's logo: each drawn at its size, laid beside itself (and,
// for the caverns' grids, above itself) without a seam, a picture rather than a fill, unlike the
// others, and with the edge colours the game fills on with past a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "backgrounds.hpp"
#include "game/camera_overlay/backdrop_edges.hpp"
#include "manifest_fixture.hpp"

namespace {

using art_test::manifest;
using art_test::sprite;

// Either prefix makes a sprite a backdrop, so a new manifest entry so named joins the tests here
// and changes the counts they expect.
bool is_backdrop_name(const std::string& n) { return n.starts_with("spr_bg_") || n.starts_with("spr_room_test_bg_"); }

std::vector<std::string> backdrop_names() {
    std::vector<std::string> out;
    for (const engine::sprite_info& s : manifest().all())
        if (is_backdrop_name(s.name)) out.push_back(s.name);
    return out;
}

// The whole strip, its frames side by side, drawn afresh on each call; nothing is kept between
// tests.
art::canvas drawn(const std::string& name) {
    const engine::sprite_info& s = sprite(name);
    return art::draw_strip(s, art::plan_for(s));
}

// Each frame of the strip on its own: a sky of two frames, by day and by night.
std::vector<art::canvas> frames_of(const std::string& name) {
    const art::canvas strip = drawn(name);
    const int w = sprite(name).width;
    std::vector<art::canvas> out;
    // The frame count comes from the drawn width, not the manifest: a strip of 2 * w pixels gives
    // f = 0 and 1. The manifest's width must be above zero, or the loop would not end.
    for (int f = 0; f * w < strip.width(); ++f) {
        art::canvas c(w, strip.height());
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < w; ++x) c.set(x, y, strip.at(f * w + x, y));
        out.push_back(c);
    }
    return out;
}

// The mean difference over the colour channels, weighted by coverage, between two lines of
// pixels: column x0 against x1 (or, `rows`, row x0 against x1).
double line_difference(const art::canvas& c, int a, int b, bool rows) {
    // Both lines have n pixels, and the sum is divided by n alone, not by the four terms: opaque
    // white against clear gives 3 + 1 = 4, identical lines give 0.
    const int n = rows ? c.width() : c.height();
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        // Colours are multiplied by alpha before they are compared, so whatever colour a fully
        // clear pixel holds does not count; the separate alpha term still catches a change of
        // coverage.
        const art::colour p = rows ? c.at(k, a) : c.at(a, k), q = rows ? c.at(k, b) : c.at(b, k);
        sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) + std::fabs(p.b * p.a - q.b * q.a) +
               std::fabs(p.a - q.a);
    }
    return sum / n;
}

// How far the join (last line against first) stands out from the lines beside it on either side:
// a seam is a join much rougher than its neighbourhood.
void expect_joins(const art::canvas& c, bool rows, const std::string& name) {
    // Needs at least nine lines, since the last step reads line n - 9.
    const int n = rows ? c.height() : c.width(), near = 8;
    double local = 0;
    for (int k = 1; k <= near; ++k) local += line_difference(c, k - 1, k, rows) + line_difference(c, n - k - 1, n - k, rows);
    // Sixteen differences were added, eight pairs inwards from each edge, so this makes their
    // mean.
    local /= 2 * near;
    const double join = line_difference(c, n - 1, 0, rows);
    // The limit follows the picture's own roughness: with a local mean of 0.02 the join may reach
    // 0.054. The added 0.004, about one 8-bit step, keeps a flat edge, whose local mean is 0, from
    // failing on a trifle.
    EXPECT_LT(join, 2.5 * local + 0.004) << name << (rows ? ": the bottom meets the top" : ": the right edge meets the left")
                                          << " with a seam (" << join << " against " << local << " between the lines beside it)";
}

TEST(backdrops, every_one_is_drawn_by_the_generator_at_its_size) {
    const std::vector<std::string> names = backdrop_names();
    // An exact count, so that a backdrop lost from the manifest, or a changed prefix, cannot leave
    // the loops below passing over nothing.
    ASSERT_EQ(names.size(), 20u);
    for (const std::string& n : names) {
        EXPECT_EQ(art::plan_for(sprite(n)).what, art::source::backdrop) << n;
        const art::canvas c = drawn(n);
        EXPECT_EQ(c.width(), sprite(n).width * sprite(n).frames) << n;
        EXPECT_EQ(c.height(), sprite(n).height) << n;
    }
}

TEST(backdrops, each_joins_itself_without_a_seam_the_way_its_layer_lays_it) {
    for (const std::string& n : backdrop_names())
        for (const art::canvas& c : frames_of(n)) {
            // Taken frame by frame, because the strip's own right edge belongs to its last frame
            // and its left edge to its first.
            expect_joins(c, false, n);
            if (art::backdrop_tiles_vertically(n)) expect_joins(c, true, n);
        }
}

TEST(backdrops, each_is_a_picture_not_a_fill_and_the_skies_and_cave_walls_cover_everything) {
    for (const std::string& n : backdrop_names())
      for (const art::canvas& c : frames_of(n)) {
        double lum = 0, lum2 = 0, covered = 0;
        std::set<int> colours;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const art::colour p = c.at(x, y);
                if (p.a < 0.5f) continue;
                const double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
                lum += l;
                lum2 += l * l;
                covered += 1;
                // Each channel is cut to 32 levels and packed into one number, so near shades
                // count once: r 1, g 0.5, b 0 gives 31 * 1024 + 15 * 32 = 32224.
                colours.insert(static_cast<int>(p.r * 31) * 1024 + static_cast<int>(p.g * 31) * 32 + static_cast<int>(p.b * 31));
            }
        // Stops here when nothing is covered, as the mean below divides by this count.
        ASSERT_GT(covered, 0) << n;
        // The spread is the standard deviation of brightness. Rounding can bring the variance of a
        // flat picture just below zero, and the max keeps the square root from giving NaN.
        const double mean = lum / covered, spread = std::sqrt(std::max(0.0, lum2 / covered - mean * mean));
        EXPECT_GT(covered / (c.width() * c.height()), 0.15) << n << " is mostly empty";
        EXPECT_GT(spread, 0.015) << n << " is nearly one flat colour";
        EXPECT_GT(colours.size(), 12u) << n;
        const game::backdrop_edge* e = game::backdrop_edge_of(n);
        // The farthest layer of every set is opaque all over: nothing behind it shows.
        const bool farthest = art::backdrop_tiles_vertically(n) ? n == "spr_bg_path_4day" : e && e->sky_above;
        // Exact equality works because covered is a whole count held in a double; one pixel under
        // half alpha is enough to fail.
        if (farthest) EXPECT_EQ(covered, c.width() * c.height()) << n << " leaves holes in the sky";
      }
}

TEST(backdrops, a_rows_edges_are_the_colours_the_game_fills_on_with) {
    int rows = 0;
    for (const std::string& n : backdrop_names()) {
        const game::backdrop_edge* e = game::backdrop_edge_of(n);
        // Exactly one of the two must hold: a backdrop either tiles vertically or has an entry in
        // the edge table, never both or neither.
        EXPECT_EQ(e == nullptr, art::backdrop_tiles_vertically(n)) << n << ": a row and only a row has its edges listed";
        if (!e) continue;
        ++rows;
        const art::canvas c = drawn(n);
        const int fw = sprite(n).width;
        // Looks at every seventh pixel of one frame's line and allows one 8-bit step either way,
        // so a listed 120 accepts 119 to 121. The ASSERT leaves only this lambda, so the remaining
        // lines are still checked.
        auto expect_line = [&](int y, int frame, const std::uint8_t (&v)[3], const char* which) {
            for (int x = frame * fw; x < (frame + 1) * fw; x += 7) {
                const art::colour p = c.at(x, y);
                ASSERT_GT(p.a, 0.99f) << n << " " << which << " at x " << x;
                EXPECT_NEAR(p.r * 255, v[0], 1.0) << n << " " << which << " at x " << x;
                EXPECT_NEAR(p.g * 255, v[1], 1.0) << n << " " << which << " at x " << x;
                EXPECT_NEAR(p.b * 255, v[2], 1.0) << n << " " << which << " at x " << x;
            }
        };
        for (int f = 0; f < sprite(n).frames; ++f) {
            // One bottom colour serves all frames, while the top colour is listed per frame, since
            // day and night skies differ there.
            expect_line(c.height() - 1, f, e->below, "bottom row");
            if (e->sky_above) expect_line(0, f, e->above[f], "top row");
        }
    }
    EXPECT_EQ(rows, 16);
}

TEST(backdrops, a_sky_of_two_frames_shows_a_day_and_a_night) {
    int skies = 0;
    for (const std::string& n : backdrop_names()) {
        const std::vector<art::canvas> f = frames_of(n);
        if (f.size() != 2) continue;
        ++skies;
        // Mean brightness of the top third, sampling every fifth column. Both frames have the same
        // size, so rounding in the divisor scales them alike and the comparison holds.
        auto zenith = [](const art::canvas& c) {
            double l = 0;
            for (int y = 0; y < c.height() / 3; ++y)
                for (int x = 0; x < c.width(); x += 5) l += 0.3 * c.at(x, y).r + 0.59 * c.at(x, y).g + 0.11 * c.at(x, y).b;
            return l / (c.height() / 3 * (c.width() / 5));
        };
        EXPECT_GT(zenith(f[0]), zenith(f[1]) + 0.15) << n << ": the day's sky is the brighter";
    }
    // Without this count the test would pass even if no backdrop had two frames.
    EXPECT_EQ(skies, 3);
}

TEST(backdrops, no_two_are_alike) {
    const std::vector<std::string> names = backdrop_names();
    std::vector<art::canvas> pictures;
    // Only the first frame stands for each backdrop, drawn once here rather than again for every
    // pair.
    for (const std::string& n : names) pictures.push_back(frames_of(n).front());
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const art::canvas &a = pictures[i], &b = pictures[j];
            double sum = 0;
            int n = 0;
            // Pictures of different sizes are compared over their shared top left area, at every
            // third pixel both ways; n counts the samples taken.
            for (int y = 0; y < std::min(a.height(), b.height()); y += 3)
                for (int x = 0; x < std::min(a.width(), b.width()); x += 3, ++n) {
                    const art::colour p = a.at(x, y), q = b.at(x, y);
                    sum += std::fabs(p.r * p.a - q.r * q.a) + std::fabs(p.g * p.a - q.g * q.a) + std::fabs(p.b * p.a - q.b * q.a) +
                           std::fabs(p.a - q.a);
                }
            EXPECT_GT(sum / n, 0.03) << names[i] << " and " << names[j] << " look alike";
        }
}

TEST(title_logo, the_title_names_a_drawn_logo_and_the_older_title_another) {
    for (const char* name : {"title_500", "title_400"}) {
        const art::canvas c = drawn(name);
        int covered = 0, warm = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const art::colour p = c.at(x, y);
                if (p.a < 0.5f) continue;
                ++covered;
                // Red must exceed blue by a quarter of the range, so white, grey and blue pixels
                // do not count as warm.
                if (p.r > p.b + 0.25f) ++warm;
            }
        const double share = static_cast<double>(covered) / (c.width() * c.height());
        EXPECT_GT(share, 0.08) << name << ": the name is drawn";
        EXPECT_LT(share, 0.8) << name << ": a logo, not a box behind it";
        if (std::string(name) == "title_500") EXPECT_GT(warm, covered / 4) << "the red cape and the letters' red";
    }
}

}  // namespace
