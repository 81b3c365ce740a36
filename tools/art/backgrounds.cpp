/*
 * Paints the game's backdrop pictures by arithmetic, with seeded hashes where chance is wanted, so
 * nothing is carried over from one picture to the next. A caller asks backdrop_of for a drawer by
 * sprite name; that drawer finds the row in the table, runs its painter and then eases the
 * picture's edge lines into the colours the game fills on with. A painter works from far to near,
 * because later strokes cover earlier ones. Noise takes a whole number of cells over the width,
 * and parts that may cross a side edge are drawn through copies, so the picture can stand beside
 * itself without a seam. Grid pictures keep the same rule down their height.
 */
#include "backgrounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/sprites.hpp"
#include "game/camera_overlay/backdrop_edges.hpp"

namespace art {
namespace {

// ---- noise that repeats ----------------------------------------------------------------
// A row lays its picture side by side and a grid lays it both ways: every feature is drawn as
// a function of the position over one period, so the right edge meets the left.

double eased(double t) { return t * t * (3 - 2 * t); }

// Takes a floored position and brings it into 0..cells-1. The second modulo is for negatives,
// since C++ keeps the sign: -1 over 6 cells gives -1, then 5. Negatives do come in, as rim_light
// samples half a pixel left of column 0. `cells` must be above zero.
int wrap_cell(double f, int cells) { return ((static_cast<int>(f) % cells) + cells) % cells; }

// Value noise over one period `u` in 0..1, with `cells` features across it.
double loop_noise(double u, int cells, std::uint32_t seed) {
    const double t = u * cells, f = std::floor(t);
    // The last cell's right neighbour is cell 0, which is what closes the loop. With 6 cells, u =
    // 0.95 gives t = 5.7, so the value runs between cells 5 and 0 and arrives at cell 0's value
    // just where the next copy of the picture begins.
    const int i = wrap_cell(f, cells), j = (i + 1) % cells;
    const double s = eased(t - f);
    return hash01(static_cast<std::uint32_t>(i), seed) * (1 - s) + hash01(static_cast<std::uint32_t>(j), seed) * s;
}

// Sums octaves of halving weight and divides by the weights' total, so the result keeps the range
// of a single octave whatever their number: three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least
// one octave is needed, or the division is 0 by 0.
double loop_fbm(double u, int cells, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the cells keeps their number whole, so each octave still repeats over the same
        // period. The seed moves on with the octave so that the finer ones do not copy the coarse
        // one's values; unsigned arithmetic makes an overflow here wrap harmlessly.
        sum += amp * loop_noise(u, cells << o, seed + 7919u * static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

// The same over both axes.
double loop_noise2(double u, double v, int cx, int cy, std::uint32_t seed) {
    const double tx = u * cx, ty = v * cy, fx = std::floor(tx), fy = std::floor(ty);
    // The two axes wrap apart from each other, so the cell counts may differ, as 10 by 6 in
    // cavern_wall, and the noise still closes both left to right and top to bottom.
    const int i0 = wrap_cell(fx, cx), i1 = (i0 + 1) % cx, j0 = wrap_cell(fy, cy), j1 = (j0 + 1) % cy;
    const double sx = eased(tx - fx), sy = eased(ty - fy);
    auto h = [&](int i, int j) { return hash01(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed); };
    return (h(i0, j0) * (1 - sx) + h(i1, j0) * sx) * (1 - sy) + (h(i0, j1) * (1 - sx) + h(i1, j1) * sx) * sy;
}

double loop_fbm2(double u, double v, int cx, int cy, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Both counts double together, which keeps the grain's proportions from octave to octave
        // as well as the repeat on both axes.
        sum += amp * loop_noise2(u, v, cx << o, cy << o, seed + 104729u * static_cast<std::uint32_t>(o));
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

// Calls `draw(dx, dy)` for each copy of a shape spanning [x0, x1] x [y0, y1] that shows on the
// picture when it is laid beside (and, for a grid, above and below) itself.
template <class F>
void copies(const canvas& c, bool both_ways, double x0, double x1, double y0, double y1, F&& draw) {
    const double w = c.width(), h = c.height();
    // One period to either side is enough for a shape that starts on or near the picture. On a
    // width of 960, a shape from -20 to 30 is drawn in place and again 960 further right, at 940
    // to 990, where its cut-off left part shows.
    for (int i = -1; i <= 1; ++i)
        for (int j = both_ways ? -1 : 0; j <= (both_ways ? 1 : 0); ++j) {
            const double dx = i * w, dy = j * h;
            // The bounds decide whether a copy is drawn at all, so callers must pass ones that
            // hold the whole shape, line thickness included. Too tight a box drops a copy that
            // should have shown a sliver, and the seam becomes visible.
            if (x1 + dx < 0 || x0 + dx > w || y1 + dy < 0 || y0 + dy > h) continue;
            draw(dx, dy);
        }
}

// ---- the layers' parts -----------------------------------------------------------------

struct sky_colours {
    colour top, middle, horizon;
    // The row where the gradient reaches the horizon's colour. It is a divisor, so it must not be
    // 0.
    double horizon_y;
};

// An opaque sky from the zenith to its horizon, the horizon's colour below it.
void sky(canvas& c, const sky_colours& s) {
    for (int y = 0; y < c.height(); ++y) {
        const double t = clamp01(y / s.horizon_y);
        // The gradient runs in two legs that meet at 0.55 of the way down, where both give the
        // middle colour. With a horizon at 360 that is row 198. Easing flattens each leg at its
        // ends, so no crease shows at the join; rows below the horizon hold t at 1.
        const colour col = t < 0.55 ? mix(s.top, s.middle, eased(t / 0.55)) : mix(s.middle, s.horizon, eased((t - 0.55) / 0.45));
        for (int x = 0; x < c.width(); ++x) c.set(x, y, col);
    }
}

// A wide soft light (a sun's or moon's halo, a lit horizon), wrapped.
void halo(canvas& c, point at, double rx, double ry, colour col, double strength) {
    // The wrap is sideways, so the second offset is always 0 and the callback leaves it unnamed. A
    // light that crosses the top or bottom is simply cut off there.
    copies(c, false, at.x - rx, at.x + rx, at.y - ry, at.y + ry, [&](double dx, double) {
        const int x0 = std::max(0, static_cast<int>(at.x + dx - rx)), x1 = std::min(c.width() - 1, static_cast<int>(at.x + dx + rx));
        const int y0 = std::max(0, static_cast<int>(at.y - ry)), y1 = std::min(c.height() - 1, static_cast<int>(at.y + ry));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Distance is measured from the pixel's centre in units of the two radii, so d = 1
                // is the ellipse's rim whatever its proportions.
                const double u = (x + 0.5 - at.x - dx) / rx, v = (y + 0.5 - at.y) / ry;
                const double d = std::sqrt(u * u + v * v);
                // Light is added, not blended, so overlapping glows brighten one another. The
                // squared falloff leaves a quarter of the strength half way out and reaches 0 at
                // the rim without an edge.
                if (d < 1) c.add(x, y, col, strength * (1 - d) * (1 - d));
            }
    });
}

void stars(canvas& c, int count, double below, std::uint32_t seed, double brightness) {
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // The last argument of the hash numbers the separate draws for one star, so place,
        // brightness and tint do not follow each other. The power of 1.4 crowds the stars toward
        // the zenith: a draw of 0.5 becomes about 0.38, or row 98 for a depth of 260.
        const double x = hash01(k, seed, 1) * c.width(), y = std::pow(hash01(k, seed, 2), 1.4) * below;
        const double b = brightness * (0.3 + 0.7 * hash01(k, seed, 3));
        const colour col = mix(rgb(255, 244, 220), rgb(200, 214, 255), hash01(k, seed, 4));
        c.add(static_cast<int>(x), static_cast<int>(y), col, b);
        // A star whose fifth draw passes 0.9 gets a small glow, centred on the half pixel so that
        // it sits evenly round the single pixel just lit.
        if (hash01(k, seed, 5) > 0.9) halo(c, {x + 0.5, y + 0.5}, 3, 3, col, b * 0.6);
    }
}

void moon(canvas& c, point at, double r, colour col) {
    // The two halos go down before the disc so that the face covers their bright centres. For a
    // radius of 20 they reach 140 and 44 pixels. The halos wrap but the disc and its spots are
    // drawn once, so the moon has to stand clear of the side edges.
    halo(c, at, r * 7, r * 7, mix(col, rgb(120, 140, 200), 0.5), 0.35);
    halo(c, at, r * 2.2, r * 2.2, col, 0.4);
    c.disc(at, r, col);
    c.disc(at + point{-r * 0.3, -r * 0.2}, r * 0.28, with_alpha(shade(col, 0.86), 0.5));
    c.disc(at + point{r * 0.25, r * 0.3}, r * 0.2, with_alpha(shade(col, 0.88), 0.5));
}

// A puff with no hard edge: full in the middle, thinning out to nothing at its rim; wrapped.
void soft_ellipse(canvas& c, point at, double rx, double ry, colour col, double alpha) {
    copies(c, false, at.x - rx, at.x + rx, at.y - ry, at.y + ry, [&](double dx, double) {
        const int x0 = std::max(0, static_cast<int>(at.x + dx - rx)), x1 = std::min(c.width() - 1, static_cast<int>(at.x + dx + rx));
        const int y0 = std::max(0, static_cast<int>(at.y - ry)), y1 = std::min(c.height() - 1, static_cast<int>(at.y + ry));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Here d is the squared distance, which saves the root: the 0.25 at which the fade
                // begins is half the radius, not a quarter. Unlike halo this blends, so a dark
                // puff can cover the stars and moon behind it.
                const double u = (x + 0.5 - at.x - dx) / rx, v = (y + 0.5 - at.y) / ry, d = u * u + v * v;
                if (d < 1) c.blend(x, y, col, col.a * alpha * smooth(1, 0.25, d));
            }
    });
}

// Banks of cloud between two heights.
void clouds(canvas& c, int banks, double y0, double y1, colour body, colour lit, double alpha, std::uint32_t seed,
            bool light_from_above);

// A night sky: its gradient, stars down to `star_depth`, the moon, and thin cloud lit from below.
struct night_look {
    sky_colours colours;
    int stars;
    // The lowest row a star may reach; it goes to stars as `below`.
    double star_depth;
    point moon_at;
    double moon_r;
    int banks;
    colour cloud, cloud_lit;
    double cloud_alpha;
    // Feeds the stars as it is and the clouds as seed + 1, so the two do not share their draws.
    std::uint32_t seed;
};

// The order matters: the sky sets each pixel outright and would wipe out whatever was there, stars
// and moon add to it, and the clouds come last to veil them. The cloud band is fixed at rows 40 to
// 230 for each night picture.
void night_sky(canvas& c, const night_look& n) {
    sky(c, n.colours);
    stars(c, n.stars, n.star_depth, n.seed, 0.7);
    moon(c, n.moon_at, n.moon_r, rgb(234, 234, 218));
    clouds(c, n.banks, 40, 230, n.cloud, n.cloud_lit, n.cloud_alpha, n.seed + 1, false);
}

// Soft clusters lit from above, or from below.
void clouds(canvas& c, int banks, double y0, double y1, colour body, colour lit, double alpha, std::uint32_t seed,
            bool light_from_above) {
    // A bank is a centre, a length of 120 to 340 pixels and a handful of puffs strewn along it.
    // The centre may lie close to a side edge, because soft_ellipse wraps each puff by itself.
    for (int b = 0; b < banks; ++b) {
        const auto k = static_cast<std::uint32_t>(b);
        const double cx = hash01(k, seed, 11) * c.width(), cy = y0 + hash01(k, seed, 12) * (y1 - y0);
        const double len = 120 + hash01(k, seed, 13) * 220;
        const int puffs = 7 + static_cast<int>(hash01(k, seed, 14) * 7);
        for (int p = 0; p < puffs; ++p) {
            const auto q = static_cast<std::uint32_t>(p);
            const double px = cx + (hash01(k, q, seed) - 0.5) * len, py = cy + (hash01(q, k, seed) - 0.5) * 14;
            const double rx = 30 + hash01(k, q, seed + 1) * 50, ry = rx * (0.3 + hash01(q, k, seed + 1) * 0.15);
            // Body and lit part are drawn puff by puff, so a later puff's body dims the lit part
            // of one it overlaps, which gives the bank its lumps. The lit ellipse is smaller and
            // shifted by 0.3 of the puff's height toward the light, up for day clouds and down for
            // those lit from below.
            soft_ellipse(c, {px, py}, rx, ry, body, alpha * 0.6);
            soft_ellipse(c, {px, py + (light_from_above ? -ry * 0.3 : ry * 0.3)}, rx * 0.75, ry * 0.5, lit, alpha * 0.45);
        }
    }
}

// Fills every column from its line `top(x)` down to the bottom, graded from `upper` at the line
// to `lower` at the foot, with a grain of `grain` drawn from a noise the width repeats.
template <class Top>
void land(canvas& c, Top&& top, colour upper, colour lower, double grain, std::uint32_t seed, double grain_stretch = 1) {
    const int w = c.width(), h = c.height();
    for (int x = 0; x < w; ++x) {
        const double t = top(x + 0.5);
        // A line that rises above the picture starts the fill at row 0; one that lies below the
        // bottom leaves the column untouched.
        const int y0 = std::max(0, static_cast<int>(std::floor(t)));
        for (int y = y0; y < h; ++y) {
            // Softens the crest by the share of the pixel the land covers. With the line at 10.3,
            // row 10 gets 0.7 and row 11 is already full.
            const double cover = clamp01(y + 1 - t);
            // Depth is 0 at the line and 1 at the foot of the picture, so low columns run through
            // the whole gradient faster than high ones. The floor of 1 keeps the division sound
            // where the line comes close to the bottom or passes it.
            const double depth = clamp01((y - t) / std::max(1.0, h - t));
            colour col = mix(upper, lower, depth);
            if (grain > 0) {
                // A larger stretch means fewer cells down the height, so the grain draws out into
                // upright streaks: 1 gives 12 cells, 5 gives 2. The lower bound of 1 keeps
                // wrap_cell from a modulo by zero.
                const double n = loop_fbm2((x + 0.5) / w, (y + 0.5) / h, 24, std::max(1, static_cast<int>(12 / grain_stretch)), 3, seed);
                // The noise is turned into a factor about 1: with a grain of 0.1 it runs from 0.9
                // to 1.1, and middling noise leaves the colour as it was.
                col = shade(col, 1 - grain + 2 * grain * n);
            }
            c.blend(x, y, col, cover);
        }
    }
}

// A ridge line: `base` plus rolling noise of `amp`, over `cells` features across the width.
struct ridge {
    // Rows count downward, so a crest is a small number. The line keeps within amp of base: {318,
    // 26} runs from 292 at the highest to 344 at the lowest.
    double base, amp;
    int cells, octaves;
    std::uint32_t seed;
    double sharp = 0;   // 0 rolling, 1 jagged peaks
    // The width is passed in because the noise closes over exactly that length; a call with
    // another width than the picture's would break the repeat. Positions a little outside 0..width
    // are fine, since the noise wraps.
    double operator()(double x, double width) const {
        const double n = loop_fbm(x / width, cells, octaves, seed);
        // Folds the noise about its middle: 0.5 becomes 1 while 0 and 1 both become 0. Where the
        // noise passes 0.5 the fold leaves a crease, and that crease is the jagged peak. `sharp`
        // mixes the folded and the plain noise.
        const double peaked = 1 - std::fabs(2 * n - 1);
        return base - amp * (2 * ((1 - sharp) * n + sharp * peaked) - 1);
    }
};

// A band of mist or haze: `col` fading in from `y0`, fullest at the middle, gone by `y1`.
void mist(canvas& c, double y0, double y1, colour col, double alpha, std::uint32_t seed) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(c.height(), static_cast<int>(y1)); ++y) {
        // Half a sine wave over the band: 0 at y0, 1 midway and 0 again at y1, so neither border
        // of the mist shows.
        const double t = (y - y0) / (y1 - y0), band = std::sin(t * pi);
        for (int x = 0; x < c.width(); ++x) {
            // The small shift per row slides the noise sideways as it goes down, so wisps lean
            // instead of standing in columns. Over 500 rows it comes to 0.35 of a period; going
            // past 1 is no matter, as the noise wraps.
            const double n = loop_fbm(static_cast<double>(x) / c.width() + y * 0.0007, 6, 3, seed);
            c.blend(x, y, col, alpha * band * (0.55 + 0.9 * n) * 0.75);
        }
    }
}

void rain(canvas& c, int drops, double length, double slant, colour col, std::uint32_t seed, bool both_ways = false) {
    for (int i = 0; i < drops; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const double x = hash01(k, seed, 21) * c.width(), y = hash01(k, seed, 22) * c.height();
        const double len = length * (0.6 + 0.8 * hash01(k, seed, 23));
        // The slant is the sideways run for each pixel of fall: a drop 14 long at 0.18 ends about
        // 2.5 pixels to the right of where it began.
        const point a{x, y}, b{x + slant * len, y + len};
        const colour drop = with_alpha(col, col.a * (0.4 + 0.6 * hash01(k, seed, 24)));
        // The box has a pixel to spare on all sides for the stroke's thickness, and takes the
        // lesser and greater x so that a negative slant would work too.
        copies(c, both_ways, std::min(a.x, b.x) - 1, std::max(a.x, b.x) + 1, y - 1, y + len + 1,
               [&](double dx, double dy) { c.line(a + point{dx, dy}, b + point{dx, dy}, 1.1, drop); });
    }
}

// A pine: tiers of drooping boughs narrowing to the tip.
void conifer(canvas& c, point foot, double height, colour col) {
    // This is half the tree's width, so a pine of 100 spreads 34 to either side of its foot.
    // `height` is measured up from the foot.
    const double w = height * 0.34;
    const int tiers = height > 60 ? 6 : 4;
    copies(c, false, foot.x - w, foot.x + w, foot.y - height, foot.y, [&](double dx, double) {
        const point f = foot + point{dx, 0};
        c.rect(f.x - w * 0.07, f.y - height * 0.2, f.x + w * 0.07, f.y + 2, col);
        for (int tier = 0; tier < tiers; ++tier) {
            const double t = static_cast<double>(tier) / tiers;
            // Both the step and the tier's own height shrink upward, and tiers overlap so no trunk
            // shows between them. With six tiers, the lowest runs from 0.10 to 0.42 of the height
            // and the topmost from about 0.77 to 1.0. Four tiers end a little short, at about
            // 0.95, and the thin line after the loop makes up the rest.
            const double base = f.y - height * (0.1 + 0.8 * t), tip = base - height * (0.32 - 0.1 * t);
            const double half = w * (1 - 0.8 * t);
            c.polygon({{f.x - half, base + half * 0.18}, {f.x - half * 0.45, base - half * 0.05}, {f.x, tip},
                       {f.x + half * 0.45, base - half * 0.05}, {f.x + half, base + half * 0.18}, {f.x, base - half * 0.1}},
                      col);
        }
        c.line({f.x, f.y - height * 0.85}, {f.x, f.y - height}, std::max(1.0, w * 0.08), col);
    });
}

void broadleaf(canvas& c, point foot, double height, colour col, std::uint32_t seed) {
    const double r = height * 0.32;
    // The hashes inside depend on the leaf clump's number and the seed and not on the copy's
    // offset, so a tree cut by the edge has the same crown on both sides of the seam.
    copies(c, false, foot.x - r * 1.8, foot.x + r * 1.8, foot.y - height - r, foot.y, [&](double dx, double) {
        const point f = foot + point{dx, 0};
        c.capsule(f, f + point{0, -height * 0.55}, r * 0.16, r * 0.1, col);
        for (int p = 0; p < 6; ++p) {
            const auto q = static_cast<std::uint32_t>(p);
            const point at = f + point{(hash01(q, seed) - 0.5) * r * 1.8, -height * 0.62 - (hash01(seed, q) - 0.4) * r * 1.1};
            c.disc(at, r * (0.55 + 0.35 * hash01(q, seed, 3)), col);
        }
    });
}

// Lit windows: a warm dot with its glow.
void window_light(canvas& c, point at, double w, double h, colour col) {
    c.rect(at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2, col);
    // The glow wraps but the pane before it is drawn once, so a window belongs on parts that stay
    // clear of the side edges.
    halo(c, at, w * 3, h * 2.5, col, 0.35);
}

// A church: a nave with a pitched roof, a tower and its spire.
void church(canvas& c, point foot, double s, colour wall, colour roof, colour windows) {
    // Sizes are in units of the scale `s`, and `foot` is the middle of the nave's base, not of the
    // whole church: the tower is centred on the nave's right end, so the building reaches 45 units
    // to the right and 38 to the left.
    const double nave_w = 70 * s, nave_h = 34 * s, tower_w = 20 * s, tower_h = 62 * s;
    const double tx = foot.x + nave_w * 0.5;
    // The walls go 4 pixels below the foot, so that ground falling away under a level base does
    // not leave a gap.
    c.rect(foot.x - nave_w / 2, foot.y - nave_h, foot.x + nave_w / 2, foot.y + 4, wall);
    c.polygon({{foot.x - nave_w / 2 - 3 * s, foot.y - nave_h}, {foot.x + nave_w / 2, foot.y - nave_h},
               {foot.x + nave_w / 2, foot.y - nave_h - 16 * s}, {foot.x - nave_w / 2 + 10 * s, foot.y - nave_h - 16 * s}},
              roof);
    c.rect(tx - tower_w / 2, foot.y - tower_h, tx + tower_w / 2, foot.y + 4, wall);
    c.polygon({{tx - tower_w / 2 - 2 * s, foot.y - tower_h}, {tx + tower_w / 2 + 2 * s, foot.y - tower_h}, {tx, foot.y - tower_h - 34 * s}}, roof);
    const double cross_y = foot.y - tower_h - 34 * s;
    c.line({tx, cross_y}, {tx, cross_y - 9 * s}, 1.6 * s, roof);
    c.line({tx - 3.5 * s, cross_y - 6 * s}, {tx + 3.5 * s, cross_y - 6 * s}, 1.6 * s, roof);
    for (int i = 0; i < 3; ++i) {
        // The windows stand at -0.32, -0.08 and 0.16 of the nave's width from its middle. At scale
        // 1 the last ends at 13.7, well short of the tower's wall at 25.
        const double wx = foot.x - nave_w * 0.32 + i * nave_w * 0.24, wy = foot.y - nave_h * 0.55;
        c.rect(wx - 2.5 * s, wy - 6 * s, wx + 2.5 * s, wy + 6 * s, windows);
        c.disc({wx, wy - 6 * s}, 2.5 * s, windows);
    }
    c.disc({tx, foot.y - tower_h * 0.72}, 3.2 * s, windows);
}

// A keep of towers with pointed roofs and pennants: the King's seat far off.
void castle(canvas& c, point foot, double s, colour col, colour lights) {
    c.rect(foot.x - 60 * s, foot.y - 40 * s, foot.x + 60 * s, foot.y + 6, col);
    // Twelve merlons, 5 wide with gaps of 5, run from end to end of the 120-wide wall. They reach
    // a unit down into it, so rounding leaves no slit between.
    for (int m = 0; m < 12; ++m)
        c.rect(foot.x - 60 * s + m * 10 * s, foot.y - 45 * s, foot.x - 55 * s + m * 10 * s, foot.y - 39 * s, col);
    // For each tower: its offset from the foot, its height and its half-width, in units of `s`.
    // The roof adds 2.4 half-widths and the pole 10 more, so the tallest stands 128 + 33.6 + 10 =
    // 171.6 units, about 120 pixels at the 0.7 that kings_sky uses.
    const std::array<std::array<double, 3>, 5> towers{{{-58, 70, 9}, {-22, 96, 12}, {8, 128, 14}, {36, 88, 11}, {60, 64, 9}}};
    for (const auto& t : towers) {
        const double x = foot.x + t[0] * s, top = foot.y - t[1] * s, hw = t[2] * s;
        c.rect(x - hw, top, x + hw, foot.y, col);
        c.polygon({{x - hw - 3 * s, top}, {x + hw + 3 * s, top}, {x, top - hw * 2.4}}, col);
        c.line({x, top - hw * 2.4}, {x, top - hw * 2.4 - 10 * s}, 1.2 * s, col);
        c.polygon({{x, top - hw * 2.4 - 10 * s}, {x + 9 * s, top - hw * 2.4 - 7.5 * s}, {x, top - hw * 2.4 - 5 * s}}, col);
        window_light(c, {x, top + 14 * s}, 2.2 * s, 3.4 * s, lights);
    }
    window_light(c, {foot.x - 36 * s, foot.y - 22 * s}, 2.2 * s, 3 * s, lights);
    window_light(c, {foot.x + 20 * s, foot.y - 18 * s}, 2.2 * s, 3 * s, lights);
}

// A farmhouse with a lit window or two.
void house(canvas& c, point foot, double s, colour col, colour lights, std::uint32_t seed) {
    c.rect(foot.x - 14 * s, foot.y - 14 * s, foot.x + 14 * s, foot.y + 4, col);
    c.polygon({{foot.x - 18 * s, foot.y - 13 * s}, {foot.x + 18 * s, foot.y - 13 * s}, {foot.x, foot.y - 27 * s}}, col);
    c.rect(foot.x + 7 * s, foot.y - 27 * s, foot.x + 11 * s, foot.y - 17 * s, col);   // the chimney
    window_light(c, {foot.x - 6 * s, foot.y - 7 * s}, 3 * s, 3.5 * s, lights);
    // The seed serves for this choice and nothing else: two houses with the same seed have the
    // same number of lit windows.
    if (hash01(seed, 31) > 0.4) window_light(c, {foot.x + 6 * s, foot.y - 7 * s}, 3 * s, 3.5 * s, lights);
}

// The ridge's line as a function of x, for the parts that stand on it.
template <class Top>
void row_of_trees(canvas& c, Top&& top, double spacing, double height, colour col, std::uint32_t seed, bool pines,
                  double sink = 3) {
    // The count is rounded and the spacing worked out anew from it, so a whole number of steps
    // fills the width. At 960 wide, a spacing of 46 gives 21 trees at about 45.7, and the gap over
    // the seam is like the others.
    const int n = static_cast<int>(std::round(c.width() / spacing));
    const double step = static_cast<double>(c.width()) / n;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // A tree keeps to the middle part of its own step, from 0.2 to 0.8, so neighbours are
        // uneven yet stand at least 0.4 of a step apart.
        const double x = (i + 0.2 + 0.6 * hash01(k, seed)) * step;
        const double h = height * (0.65 + 0.6 * hash01(k, seed, 2));
        // The foot is set `sink` pixels under the line, so a trunk on a slope does not hang in the
        // air on its downhill side.
        const point foot{x, top(x) + sink};
        if (pines) conifer(c, foot, h, col);
        else broadleaf(c, foot, h, col, seed + k);
    }
}

// A fringe of grass blades along the ridge: what the nearest layers stand in.
template <class Top>
void grass(canvas& c, Top&& top, colour col, std::uint32_t seed, double tall = 9) {
    for (int x = 0; x < c.width(); x += 2) {
        const auto k = static_cast<std::uint32_t>(x);
        const double h = tall * (0.4 + hash01(k, seed)), lean = (hash01(k, seed, 9) - 0.5) * 5;
        const double y = top(x + 0.5) + 2;
        // The four pixels to each side cover a lean of at most 2.5 and the blade's own thickness.
        // The foot starts 2 pixels below the line so that the fringe grows out of the land.
        copies(c, false, x - 4, x + 4, y - h, y, [&](double dx, double) { c.line({x + dx, y}, {x + dx + lean, y - h}, 1.2, col); });
    }
}

// Rims the top of an opaque silhouette with light from above: wet rock, moonlit crests.
template <class Top>
void rim_light(canvas& c, Top&& top, colour col, double width) {
    for (int x = 0; x < c.width(); ++x) {
        // The slope is taken over two pixels, and a positive one falls away to the right, since
        // rows count downward.
        const double t = top(x + 0.5), slope = top(x + 1.5) - top(x - 0.5);
        // Level ground gets 0.65 of the light, a face rising to the right more and one falling to
        // the right less, down to none at a slope of about 4.3. So the light comes from the upper
        // left.
        const double facing = clamp01(0.65 - slope * 0.15);
        for (int d = 0; d < static_cast<int>(width); ++d) c.blend(x, static_cast<int>(t) + d + 1, col, col.a * facing * (1 - d / width));
    }
}

// Gives the width as a double, so that an integer column divided by it yields a fraction and not
// 0.
double width_of(const canvas& c) { return c.width(); }

// ---- the pictures -----------------------------------------------------------------------
// Hills by night: the pass under rain in front, the country and its bridge far off.

// Frame 0 the pass by a day of rain, frame 1 by night.
void bridge_night(canvas& c, const engine::sprite_info&, int frame) {
    // `k` scales the counts and the bridge's span from a layout 960 wide; heights stay in pixels.
    // At a width of 1920 the night has 280 stars and the bridge 16 arches.
    const double w = width_of(c), k = w / 960;
    const bool night = frame == 1;
    if (night) {
        night_sky(c, {{rgb(8, 10, 26), rgb(22, 28, 58), rgb(58, 68, 102), 360}, static_cast<int>(140 * k), 260, {1460, 96}, 17,
                      static_cast<int>(9 * k), rgb(40, 46, 74), rgb(86, 94, 128), 0.55, 401});
    } else {
        sky(c, {rgb(70, 82, 104), rgb(112, 122, 140), rgb(164, 170, 180), 360});
        clouds(c, static_cast<int>(16 * k), 20, 240, rgb(92, 100, 118), rgb(150, 156, 170), 0.7, 402, true);
    }
    // The bridge crosses where the far hills fall away to the river.
    auto valley = [&](double x) { return 70 * std::exp(-std::pow((x - 480 * k) / (230 * k), 2)); };
    const ridge far{318, 26, 6, 3, 403, 0.3};
    const colour far_land = night ? rgb(50, 58, 92) : rgb(118, 126, 146);
    land(c, [&](double x) { return far(x, w) - 18; }, far_land, shade(far_land, 0.85), 0.03, 404);
    const ridge near{342, 22, 8, 3, 405};
    // The valley adds up to 70 to the row and so lowers the hills. Its middle, 480 * k, is half
    // the width, so the curve has the same value at both side edges (under a pixel) and the hills
    // still meet over the seam.
    auto hills = [&](double x) { return near(x, w) + valley(x); };
    const colour stone = night ? rgb(36, 42, 70) : rgb(84, 90, 108);
    const double deck = 300, left = 180 * k, right = 780 * k;
    const int arches = static_cast<int>(8 * k);
    c.rect(left - 10, deck - 7, right + 10, deck + 9, stone);
    // One pier more than there are arches, as both ends need one. The piers run 20 pixels past the
    // hills' line, and the land drawn after the bridge hides their feet.
    for (int a = 0; a <= arches; ++a) {
        const double px = left + (right - left) * a / arches;
        c.rect(px - 7, deck, px + 7, hills(px) + 20, stone);
        c.line({px, deck - 7}, {px, deck - 15}, 2, stone);   // a lamp post on each pier
        if (night && a % 2 == 0) halo(c, {px, deck - 16}, 9, 9, rgb(255, 196, 120), 0.7);
    }
    for (int a = 0; a < arches; ++a) {
        // The opening runs between the faces of two piers, which are 7 pixels either side of their
        // axes.
        const double x0 = left + (right - left) * a / arches + 7, x1 = left + (right - left) * (a + 1) / arches - 7;
        const double mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const double u = (x + 0.5 - mid) / half;
            // A circle's profile: at the middle of the opening, u = 0, nothing hangs below the
            // deck, and at the piers the stone comes down the full 22 pixels. The bound at 0 keeps
            // rounding from giving the root a negative number.
            const double spring = deck + 9 + 22 * (1 - std::sqrt(std::max(0.0, 1 - u * u)));   // the spandrels over each arch
            for (int y = static_cast<int>(deck + 9); y < static_cast<int>(spring); ++y) c.blend(x, y, stone, 1);
        }
    }
    land(c, hills, night ? rgb(44, 52, 84) : rgb(96, 104, 122), rgb(26, 30, 52), 0.04, 406);
    mist(c, 300, 420, night ? rgb(70, 80, 116) : rgb(150, 156, 168), 0.3, 408);
    rain(c, 220, 14, 0.18, rgb(150, 164, 200, 0.22f), 409);
}

void country_night(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const double k = w / 960;
    const ridge line{384, 34, 6, 3, 411};
    auto top = [&](double x) { return line(x, w); };
    land(c, top, rgb(34, 42, 70), rgb(18, 22, 40), 0.05, 412);
    // Fields: bands that follow the slope, each a little lighter or darker.
    for (int x = 0; x < c.width(); ++x)
        for (int band = 1; band < 7; ++band) {
            // Each band follows the crest 20 pixels further down and wavers by up to 6 with a seed
            // of its own, so neighbouring furrows are not parallel copies.
            const double y = top(x + 0.5) + band * 20 + 6 * loop_noise(x / w, 5, 413 + static_cast<std::uint32_t>(band));
            c.line({x + 0.0, y}, {x + 1.0, y}, 1.3, rgb(14, 18, 34, 0.45f));
        }
    row_of_trees(c, top, 46, 22, rgb(22, 28, 48), 414, false);
    // The positions are written for a width of 1920 and halved against k: 520 stays 520 there and
    // becomes 260 at 960. House and ground are given the same scaled x, or the house would float.
    for (const double hx : {140.0, 520.0, 800.0, 1210.0, 1330.0, 1700.0})
        house(c, {hx * k / 2, top(hx * k / 2) + 4}, 1.0, rgb(26, 30, 50), rgb(255, 196, 110), static_cast<std::uint32_t>(hx));
    rim_light(c, top, rgb(120, 136, 180, 0.35f), 3);
    mist(c, 420, 520, rgb(60, 70, 104), 0.3, 415);
    rain(c, 200, 16, 0.18, rgb(150, 164, 200, 0.24f), 416);
}

void pass_far(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge cliffs{270, 120, 8, 5, 421, 0.9};
    // With a base of 0 this is an offset for the cliffs' line, not a line itself: 80 small
    // features of up to 10 pixels up or down that break its edge.
    const ridge chips{0, 10, 80, 2, 425, 0.5};
    auto top = [&](double x) { return cliffs(x, w) + chips(x, w); };
    land(c, top, rgb(46, 52, 80), rgb(22, 26, 44), 0.12, 422, 2);
    // Ledges across the faces, catching the wet light.
    for (int band = 0; band < 6; ++band)
        for (int x = 0; x < c.width(); ++x) {
            const double y = 250 + band * 42 + 14 * loop_fbm(x / w, 12, 2, 426 + static_cast<std::uint32_t>(band));
            // A ledge shows where it lies at least 6 pixels inside the rock; where the crest dips
            // below it, drawing it would leave a streak across the open sky.
            if (y > top(x + 0.5) + 6) c.blend(x, static_cast<int>(y), rgb(96, 108, 146), 0.35);
        }
    rim_light(c, top, rgb(130, 146, 186, 0.45f), 4);
    mist(c, 380, 520, rgb(62, 72, 106), 0.45, 423);
    rain(c, 520, 20, 0.2, rgb(160, 174, 210, 0.28f), 424);
}

void pass_near(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge ledge{440, 36, 4, 4, 431, 0.5};
    // Two crags rise close by, one per picture's half.
    // Broken rock: a steep face on one side, a stepped slope on the other, its crest jagged.
    auto crag = [&](double x, double at, double height, double width) {
        // std::remainder gives the signed distance to the nearest repeat of the crag: on a width
        // of 960, column 950 lies 20 left of a crag at 10, not 940 right. The crag thus goes on
        // over the seam.
        const double e = std::remainder(x - at, w) / width;
        // The left side falls off 1.6 times as fast, so a crag of width 90 ends 56 pixels to the
        // left and 90 to the right.
        const double d = e < 0 ? -e * 1.6 : e;
        if (d >= 1) return 0.0;
        const double jag = loop_fbm(x / w, 96, 2, 435) - 0.5;
        // The sine breaks the slope into steps and the noise roughens it. Both carry the factor 1
        // - d, so the crag comes down to exactly 0 at its foot and joins the ledge without a jump.
        return height * (1 - d) * (0.9 + 0.2 * std::sin(d * 9)) + 26 * jag * (1 - d);
    };
    auto top = [&](double x) { return ledge(x, w) - std::max(crag(x, 170, 230, 90), crag(x, 640, 160, 80)); };
    land(c, top, rgb(26, 28, 44), rgb(20, 22, 36), 0.18, 432, 5);
    rim_light(c, top, rgb(120, 136, 176, 0.5f), 3);
    // The blades take the plain ledge for their line, not the crags, so grass runs across the foot
    // of the rock instead of up over its crest.
    grass(c, [&](double x) { return ledge(x, w); }, rgb(16, 20, 28), 433);
    rain(c, 300, 30, 0.22, rgb(170, 184, 220, 0.32f), 434);
}

// The heights: the church and its hill by day, Goblin Mountain behind, the world's edge near.

// Frame 0 by day, frame 1 by night.
void church_sky(canvas& c, const engine::sprite_info&, int frame) {
    const double w = width_of(c), k = w / 960;
    const bool night = frame == 1;
    if (night) {
        night_sky(c, {{rgb(10, 14, 34), rgb(28, 38, 70), rgb(64, 76, 110), 350}, static_cast<int>(200 * k), 280, {500, 130}, 20,
                      static_cast<int>(5 * k), rgb(40, 50, 80), rgb(96, 108, 140), 0.45, 448});
    } else {
        sky(c, {rgb(64, 112, 184), rgb(124, 166, 214), rgb(214, 224, 226), 350});
        // The sun takes the place the moon has in the night frame, glow first and disc over it.
        halo(c, {500, 130}, 300, 220, rgb(255, 236, 190), 0.45);
        c.disc({500, 130}, 18, rgb(255, 248, 226));
        clouds(c, static_cast<int>(7 * k), 40, 240, rgb(226, 232, 242), rgb(255, 255, 255), 0.8, 441, true);
    }
    const ridge far{292, 40, 6, 4, 442, 0.7};
    auto far_top = [&](double x) { return far(x, w); };
    land(c, far_top, night ? rgb(52, 62, 94) : rgb(160, 180, 204), night ? rgb(58, 68, 100) : rgb(176, 194, 212), 0.03, 443);
    // Snow on the highest crests.
    for (int x = 0; x < c.width(); ++x) {
        const double t = far_top(x + 0.5);
        const double snow_line = 282 - 8 * loop_noise(x / w, 60, 444);
        // Snow fills from the crest down to a line between rows 274 and 282. Where the ridge
        // itself lies lower than that the loop does not run, so the lower crests stay bare.
        for (int y = static_cast<int>(t) + 1; y < snow_line; ++y) c.blend(x, y, night ? rgb(150, 164, 200) : rgb(236, 242, 248), 0.8);
    }
    const ridge hill{352, 22, 4, 3, 445};
    auto hill_top = [&](double x) { return hill(x, w); };
    land(c, hill_top, night ? rgb(40, 50, 72) : rgb(132, 160, 170), night ? rgb(36, 46, 66) : rgb(120, 146, 156), 0.03, 446);
    church(c, {1400, hill_top(1400) + 2}, 0.55, night ? rgb(50, 58, 84) : rgb(150, 164, 182), night ? rgb(44, 50, 74) : rgb(120, 134, 158),
           night ? rgb(255, 200, 120) : rgb(110, 120, 144));
    mist(c, 330, 450, night ? rgb(70, 84, 116) : rgb(220, 228, 232), 0.35, 447);
}

void goblin_mountain(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge massif{300, 70, 8, 4, 451, 0.85};
    auto peak = [&](double x, double at, double height, double half) {
        // Squaring the falloff hollows the flanks: half way out the mountain has a quarter of its
        // height, which gives it a steep summit on a broad foot.
        const double d = std::fabs(std::remainder(x - at, w)) / half;
        return d < 1 ? height * (1 - d) * (1 - d) : 0;
    };
    // The higher of the two peaks is taken and not their sum, so their skirts do not pile up where
    // they meet. It is subtracted because higher ground is a smaller row.
    auto top = [&](double x) { return massif(x, w) - std::max(peak(x, 620, 170, 320), peak(x, 1500, 90, 220)); };
    land(c, top, rgb(66, 64, 98), rgb(34, 34, 58), 0.1, 452, 2);
    for (int x = 0; x < c.width(); ++x) {
        const double t = top(x + 0.5), line = 210 + 30 * loop_fbm(x / w, 24, 2, 453);
        // The snow is strongest at the crest, 0.75, and thins to 0.3 where it ends, so its lower
        // border is soft. The floor of 1 guards the division where there is hardly any snow.
        for (int y = static_cast<int>(t); y < line; ++y) c.blend(x, y, rgb(176, 184, 214), 0.75 * (1 - (y - t) / std::max(1.0, line - t) * 0.6));
    }
    rim_light(c, top, rgb(200, 206, 236, 0.5f), 3);
    // The goblins' fires on the flanks and the smoke over them.
    for (int i = 0; i < 16; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // One fire to each sixteenth of the width, moved by up to 20 pixels, so they are scattered
        // without bunching.
        const double x = (i + 0.5) * w / 16 + (hash01(k, 454) - 0.5) * 40;
        const double y = top(x) + 30 + hash01(k, 455) * 120;
        halo(c, {x, y}, 14, 10, rgb(255, 140, 50), 0.8);
        c.disc({x, y}, 1.6, rgb(255, 210, 120));
        for (int s = 1; s < 5; ++s) c.disc({x + s * 2.5, y - s * 7.0}, 2.0 + s, rgb(90, 84, 110, 0.12f));
    }
    mist(c, 400, 540, rgb(92, 96, 130), 0.35, 456);
}

void church_hill(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge hill{392, 30, 4, 4, 461};
    // Raises a mound of 36 pixels about x = 330, the place where the church is set further down.
    // The two numbers belong together: moving one means moving the other.
    auto top = [&](double x) { return hill(x, w) - 36 * std::exp(-std::pow(std::remainder(x - 330, w) / 160, 2)); };
    land(c, top, rgb(96, 128, 82), rgb(56, 78, 54), 0.08, 462);
    row_of_trees(c, top, 60, 34, rgb(62, 94, 62), 463, false);
    for (const double x : {150.0, 470.0, 520.0, 860.0, 1100.0, 1150.0, 1480.0, 1760.0}) conifer(c, {x, top(x) + 3}, 46, rgb(44, 72, 52));
    // A farm and its fence on the far side of the hill.
    house(c, {1300, top(1300) + 4}, 1.2, rgb(150, 128, 104), rgb(70, 60, 60), 465);
    church(c, {330, top(330) + 2}, 1.0, rgb(196, 186, 164), rgb(148, 70, 54), rgb(60, 56, 70));
    // The churchyard's crosses.
    for (int i = 0; i < 6; ++i) {
        // The crosses stand from 380 to 440, just clear of the church, whose tower ends at 330 +
        // 45 = 375.
        const double x = 380 + i * 12.0, y = top(x) + 6;
        c.line({x, y}, {x, y - 9}, 1.5, rgb(170, 164, 150));
        c.line({x - 3, y - 6}, {x + 3, y - 6}, 1.5, rgb(170, 164, 150));
    }
    rim_light(c, top, rgb(200, 230, 150, 0.4f), 3);
    mist(c, 440, 540, rgb(170, 190, 180), 0.25, 464);
}

void world_edge(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge crags{452, 44, 6, 4, 471, 0.9};
    auto spire = [&](double x, double at, double height, double width) {
        const double d = std::fabs(std::remainder(x - at, w)) / width;
        return d < 1 ? height * (1 - d) : 0;
    };
    // The spires are summed, which works because they do not overlap: they cover 86 to 154, 520 to
    // 600 and 734 to 786. Spires moved closer would stack into a higher one.
    auto top = [&](double x) { return crags(x, w) - spire(x, 120, 150, 34) - spire(x, 560, 200, 40) - spire(x, 760, 90, 26); };
    land(c, top, rgb(30, 30, 50), rgb(24, 24, 40), 0.2, 472, 4);
    rim_light(c, top, rgb(130, 170, 230, 0.55f), 3);
    // Where the world ends: a cold light from beyond the edge, low along the crags.
    for (int x = 0; x < c.width(); ++x) {
        const double t = top(x + 0.5);
        // The glow lies in the 40 rows above the crags' line, strongest against the rock and
        // fading upward, and so touches the open part of the picture and not the land.
        for (int y = std::max(0, static_cast<int>(t) - 40); y < static_cast<int>(t); ++y)
            c.blend(x, y, rgb(90, 130, 200), 0.18 * (1 - (t - y) / 40));
    }
}

// The woods by night and the Faded Tower among them.

// Frame 0 by day, frame 1 by night.
void woods_sky(canvas& c, const engine::sprite_info&, int frame) {
    const double w = width_of(c);
    const bool night = frame == 1;
    if (night) {
        night_sky(c, {{rgb(10, 12, 30), rgb(26, 36, 60), rgb(60, 76, 92), 360}, 440, 300, {1240, 118}, 24, 8, rgb(36, 44, 70),
                      rgb(90, 104, 130), 0.4, 481});
    } else {
        sky(c, {rgb(84, 132, 186), rgb(146, 182, 208), rgb(206, 220, 212), 360});
        halo(c, {1240, 140}, 320, 200, rgb(255, 240, 200), 0.4);
        c.disc({1240, 140}, 17, rgb(255, 250, 230));
        clouds(c, 12, 50, 230, rgb(228, 234, 238), rgb(255, 255, 255), 0.75, 482, true);
    }
    const ridge hills{344, 24, 6, 4, 483};
    // The 240 fine features of up to 6 pixels roughen the hills' line into distant treetops, too
    // small to be worth drawing one by one.
    auto top = [&](double x) { return hills(x, w) - 6 * loop_noise(x / w, 240, 484); };
    land(c, top, night ? rgb(46, 58, 74) : rgb(112, 138, 134), rgb(38, 48, 62), 0.03, 485);
    mist(c, 320, 430, night ? rgb(80, 96, 110) : rgb(190, 206, 200), 0.4, 486);
}

// A ridge under pines, lit along its crest, with mist in the hollows below: the far woods.
struct pine_ridge {
    // The ridge's seed also gives the seeds of its grain, trees and mist, as seed + 1 to seed + 3;
    // a ridge at 491 thus uses up 492 to 494 as well.
    ridge line;
    colour upper, lower, rim;
    double grain, spacing, tree_height, sink;
    colour mist_colour;
    double mist_from, mist_to, mist_alpha;
};

void draw_pine_ridge(canvas& c, const pine_ridge& p) {
    const double w = width_of(c);
    auto top = [&](double x) { return p.line(x, w); };
    land(c, top, p.upper, p.lower, p.grain, p.line.seed + 1);
    // The trees take the land's upper colour, so pines and crest run together into one dark
    // outline, which the rim light then picks out.
    row_of_trees(c, top, p.spacing, p.tree_height, p.upper, p.line.seed + 2, true, p.sink);
    rim_light(c, top, p.rim, 2);
    mist(c, p.mist_from, p.mist_to, p.mist_colour, p.mist_alpha, p.line.seed + 3);
}

void woods_far(canvas& c, const engine::sprite_info&, int) {
    draw_pine_ridge(c, {{398, 30, 6, 3, 491}, rgb(30, 42, 54), rgb(20, 28, 38), rgb(110, 140, 150, 0.25f), 0.05, 13, 34, 6,
                        rgb(70, 88, 100), 420, 520, 0.4});
}

void faded_tower(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const colour stone = rgb(44, 50, 64), dark = rgb(30, 36, 48), ghost = rgb(150, 230, 200);
    const double cx = 1120, foot = 440, top = 70;
    halo(c, {cx, 200}, 160, 220, rgb(110, 170, 160), 0.25);
    // The tower narrows as it rises; its crown is broken.
    std::vector<point> body{{cx - 46, foot}, {cx - 34, top + 30}, {cx - 30, top + 12}, {cx - 20, top + 20},
                            {cx - 12, top},   {cx - 2, top + 16},  {cx + 8, top + 4},   {cx + 18, top + 24},
                            {cx + 30, top + 18}, {cx + 34, top + 30}, {cx + 46, foot}};
    c.polygon(body, stone);
    for (int band = 1; band < 9; ++band) {
        // The course's half-width follows the tower's taper: 34 at the shoulder, row 100, and 46
        // at the foot, row 440, the same corners as in the polygon. A change to one has to be made
        // in the other.
        const double y = top + 30 + band * 40, half = 34 + 12 * (y - top - 30) / (foot - top - 30);
        c.line({cx - half, y}, {cx + half, y}, 1.5, dark);
    }
    for (int i = 0; i < 5; ++i) {
        const double y = top + 60 + i * 64, x = cx + (i % 2 ? 10 : -12);
        c.rect(x - 4, y - 8, x + 4, y + 6, dark);
        c.disc({x, y - 8}, 4, dark);
        if (i % 2 == 0) window_light(c, {x, y - 2}, 5, 10, with_alpha(ghost, 0.8));
    }
    // Ivy over the stones.
    for (int i = 0; i < 160; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const double y = top + 40 + hash01(k, 501) * (foot - top - 40), x = cx - 40 + hash01(k, 502) * 80;
        c.disc({x, y}, 2 + hash01(k, 503) * 2, rgb(34, 56, 48, 0.7f));
    }
    const ridge ground{446, 16, 3, 3, 504};
    auto line = [&](double x) { return ground(x, w); };
    land(c, line, rgb(24, 34, 42), rgb(16, 22, 30), 0.06, 505);
    row_of_trees(c, line, 22, 60, rgb(22, 32, 40), 506, true, 4);
    mist(c, 360, 500, rgb(90, 130, 130), 0.45, 507);
}

void woods_near(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const colour bark = rgb(16, 20, 24), leaves = rgb(14, 22, 24);
    const ridge floor_line{478, 14, 5, 3, 511};
    auto line = [&](double x) { return floor_line(x, w); };
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const double x = (i + 0.3 + 0.4 * hash01(k, 512)) * w / 2, trunk = 9 + 6 * hash01(k, 513);
        const double crown = 230 + 60 * hash01(k, 514);
        // The trunk and boughs wrap as one piece. The ground is read at x and not at the shifted
        // tx, which gives the same height, as the line repeats over the width.
        copies(c, false, x - 140, x + 140, 0, 540, [&](double dx, double) {
            const double tx = x + dx;
            c.polygon({{tx - trunk, line(x) + 6}, {tx - trunk * 0.6, crown}, {tx + trunk * 0.6, crown}, {tx + trunk, line(x) + 6}}, bark);
            c.capsule({tx, crown + 40}, {tx + 50, crown - 10}, 4, 2, bark);
            c.capsule({tx, crown + 60}, {tx - 46, crown + 10}, 4, 2, bark);
        });
        // The crown: clumps of leaves over an oval, the upper ones catching the moon.
        for (int p = 0; p < 46; ++p) {
            const auto q = static_cast<std::uint32_t>(p);
            // The root spreads the clumps evenly over the oval; the plain draw would crowd them at
            // its middle.
            const double a = hash01(k, q, 515) * 2 * pi, rr = std::sqrt(hash01(q, k, 516));
            const double px = x + std::cos(a) * rr * 95, py = crown - 10 + std::sin(a) * rr * 48;
            const double r = 9 + 12 * hash01(k, q, 517);
            // The higher a clump, the more of the pale colour it takes. The highest centre lies 58
            // above the crown's mark, which gives 28 / 60 * 0.6 = 0.28; clumps less than 30 above
            // it stay dark.
            const colour lit = mix(leaves, rgb(60, 84, 92), clamp01((crown - 30 - py) / 60) * 0.6);
            copies(c, false, px - r, px + r, py - r, py + r, [&](double dx, double) {
                c.disc({px + dx, py}, r, leaves);
                c.disc({px + dx - r * 0.2, py - r * 0.25}, r * 0.7, lit);
            });
        }
    }
    // Undergrowth between the trunks.
    for (int i = 0; i < 10; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // The bush stands at its own x but takes the ground from the middle of its step, so the
        // two can differ a little in height; it is set 8 pixels deep, and the land painted
        // afterwards covers its foot.
        broadleaf(c, {(i + hash01(k, 522)) * w / 10, line((i + 0.5) * w / 10) + 8}, 30 + 26 * hash01(k, 523), rgb(16, 24, 26), 524 + k);
    }
    land(c, line, rgb(20, 28, 30), rgb(18, 26, 30), 0.1, 518);
    grass(c, line, rgb(18, 26, 26), 519, 12);
    // Fireflies between the trunks.
    for (int i = 0; i < 18; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        halo(c, {hash01(k, 520) * w, 330 + hash01(k, 521) * 140}, 5, 5, rgb(200, 255, 150), 0.8);
    }
}

// The prologue: the valley at dusk and the King's lands beyond it.

void kings_sky(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    sky(c, {rgb(30, 28, 66), rgb(108, 64, 108), rgb(236, 150, 92), 340});
    stars(c, 180, 150, 531, 0.45);
    // Centred on the horizon row of the gradient above, so the afterglow swells from where the sky
    // is already warmest.
    halo(c, {600, 340}, 520, 140, rgb(255, 170, 100), 0.6);
    clouds(c, 12, 120, 260, rgb(120, 70, 110), rgb(250, 170, 130), 0.6, 532, false);
    const ridge far{318, 44, 6, 4, 533, 0.5};
    auto top = [&](double x) { return far(x, w); };
    land(c, top, rgb(106, 76, 118), rgb(94, 66, 108), 0.03, 534);
    // Drawn before the mist, whose band begins above the castle's foot, so the haze hides where it
    // meets the hills.
    castle(c, {1380, top(1380) + 4}, 0.7, rgb(84, 60, 100), rgb(255, 200, 120));
    mist(c, 300, 420, rgb(190, 120, 120), 0.3, 535);
}

void kings_lands(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge fields{378, 26, 4, 3, 541};
    auto top = [&](double x) { return fields(x, w); };
    land(c, top, rgb(84, 60, 96), rgb(46, 34, 62), 0.05, 542);
    for (int x = 0; x < c.width(); ++x)
        for (int band = 1; band < 8; ++band) {
            const double y = top(x + 0.5) + band * 17 + 5 * loop_noise(x / w, 4, 543 + static_cast<std::uint32_t>(band));
            c.line({x + 0.0, y}, {x + 1.0, y}, 1.2, band % 2 ? rgb(110, 78, 96, 0.35f) : rgb(40, 28, 52, 0.35f));
        }
    // A walled town with its banners and a windmill on the rise.
    const colour wall = rgb(62, 44, 76);
    // One ground height is used for the whole town, 180 pixels wide, so that its wall stays level
    // while the hill rolls under it.
    const double tx = 260, ty = top(260) + 4;
    c.rect(tx - 90, ty - 22, tx + 90, ty + 4, wall);
    for (int i = 0; i < 7; ++i) {
        // Seven houses 26 apart, from 78 left of the middle to 78 right, so they sit centred
        // within the 90 to either side that the wall takes.
        const double hx = tx - 78 + i * 26, hh = 12 + 14 * hash01(static_cast<std::uint32_t>(i), 544);
        c.rect(hx - 9, ty - 22 - hh, hx + 9, ty, wall);
        c.polygon({{hx - 11, ty - 22 - hh}, {hx + 11, ty - 22 - hh}, {hx, ty - 34 - hh}}, wall);
        window_light(c, {hx, ty - 16 - hh * 0.5}, 2.5, 3, rgb(255, 190, 110));
    }
    c.rect(tx - 6, ty - 90, tx + 6, ty, wall);
    c.line({tx, ty - 90}, {tx, ty - 106}, 1.2, wall);
    c.polygon({{tx, ty - 106}, {tx + 16, ty - 102}, {tx, ty - 98}}, rgb(150, 40, 44));
    const double mx = 1400, my = top(1400) + 3;
    c.polygon({{mx - 9, my}, {mx + 9, my}, {mx + 5, my - 36}, {mx - 5, my - 36}}, wall);
    for (int b = 0; b < 4; ++b) c.line({mx, my - 34}, point{mx, my - 34} + dir(35 + b * 90) * 30, 3, wall);
    row_of_trees(c, top, 70, 20, rgb(56, 40, 70), 545, false);
    rim_light(c, top, rgb(255, 170, 120, 0.35f), 2);
    mist(c, 420, 520, rgb(160, 100, 110), 0.25, 546);
}

void valley_slopes(canvas& c, const engine::sprite_info&, int) {
    draw_pine_ridge(c, {{350, 80, 4, 4, 551}, rgb(54, 40, 70), rgb(28, 22, 40), rgb(250, 160, 120, 0.3f), 0.08, 16, 34, 5,
                        rgb(120, 80, 100), 430, 540, 0.3});
}

void valley_floor(canvas& c, const engine::sprite_info&, int) {
    const double w = width_of(c);
    const ridge slope{470, 24, 3, 4, 561};
    auto top = [&](double x) { return slope(x, w); };
    // These stand in front of the sky and behind the floor: the land is painted over their feet
    // afterwards. The height hangs on x, so moving a pine also changes its size.
    for (const double x : {90.0, 420.0, 470.0, 810.0}) conifer(c, {x, top(x) + 4}, 150 + 80 * hash01(static_cast<std::uint32_t>(x), 562), rgb(22, 16, 30));
    // Brambles along the path.
    for (int i = 0; i < 14; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const double x = (i + hash01(k, 565)) * w / 14;
        broadleaf(c, {x, top(x) + 10}, 26 + 24 * hash01(k, 566), rgb(28, 22, 38), 567 + k);
    }
    land(c, top, rgb(30, 24, 42), rgb(26, 20, 36), 0.1, 563);
    // A fence along the path.
    for (int i = 0; i < 24; ++i) {
        // The posts divide the width evenly, with the first at 0, so the gap from the last post to
        // the next picture's first is the same as the rest.
        const double x = i * w / 24, y = top(x) + 2;
        c.line({x, y}, {x, y - 16}, 2.2, rgb(30, 22, 38));
    }
    for (int x = 0; x < c.width(); ++x) {
        // The rails are laid a pixel to a column to follow the ground, at 8 and 13 above it, below
        // the posts' tops at 14.
        c.blend(x, static_cast<int>(top(x + 0.5) - 8), rgb(30, 22, 38), 1);
        c.blend(x, static_cast<int>(top(x + 0.5) - 13), rgb(30, 22, 38), 1);
    }
    grass(c, top, rgb(34, 26, 44), 564, 10);
}

// The caverns and the path through them by day: laid both ways, all moving as one.

void cavern_wall(canvas& c, const engine::sprite_info&, int) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double n = loop_fbm2(u, v, 10, 6, 4, 571);
            // Beds of rock, bent a little, and the joints between their blocks.
            const double bed = v * 9 + 0.6 * loop_fbm2(u, v, 4, 3, 2, 572);
            const double in_bed = bed - std::floor(bed);
            // The bed's whole number picks one row of the noise's 9, so the value stays the same
            // all the way down a bed and jumps at the next. Joints thus stand upright within their
            // bed and are staggered from bed to bed.
            const double joint = loop_noise2(u, std::floor(bed) / 9, 14, 9, 573);
            colour col = mix(rgb(58, 52, 52), rgb(92, 80, 70), n);
            col = shade(col, 0.82 + 0.3 * smooth(0, 0.25, in_bed) * (1 - 0.4 * in_bed));
            // Darkens the last 6 hundredths of a bed as its seam, and the thin stretches where the
            // joint noise passes through 0.5.
            if (in_bed > 0.94 || std::fabs(joint - 0.5) < 0.012) col = shade(col, 0.72);
            c.set(x, y, col);
        }
    // Daylight through openings far above, in slanting shafts.
    for (int s = 0; s < 3; ++s) {
        const double x0 = (s + 0.3) * w / 3;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // One full sine wave over the height, so a shaft leaves the bottom where the one
                // below enters at the top; the shaft's number shifts the wave so that the three do
                // not sway together.
                const double sway = 30 * std::sin(2 * pi * (y + 0.5) / h + s);
                const double d = std::remainder(x - x0 - sway, static_cast<double>(w)) / 46;
                if (std::fabs(d) < 1) c.add(x, y, rgb(255, 232, 180), 0.14 * (1 - d * d));
            }
    }
}

void cavern_pillars(canvas& c, const engine::sprite_info&, int) {
    const int w = c.width(), h = c.height();
    const std::array<std::array<double, 2>, 3> pillars{{{150, 46}, {480, 70}, {770, 38}}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            for (const auto& p : pillars) {
                // The half-width swells from 0.7 to 1.3 of the table's figure with noise over the
                // height, which closes top to bottom. The pillar's x is part of the seed, so
                // moving a pillar also changes its outline.
                const double half = p[1] * (0.7 + 0.6 * loop_fbm(v, 4, 3, 581 + static_cast<std::uint32_t>(p[0])));
                const double d = std::fabs(std::remainder(x + 0.5 - p[0], static_cast<double>(w)));
                if (d < half) {
                    // Light falls from the left: that flank loses 0.3 on its way to the edge, the
                    // right one loses it all.
                    const double lit = 1 - d / half * (std::remainder(x + 0.5 - p[0], static_cast<double>(w)) < 0 ? 0.3 : 1);
                    c.blend(x, y, shade(mix(rgb(70, 62, 60), rgb(104, 92, 80), loop_fbm2(u, v, 16, 8, 3, 582)), 0.75 + 0.3 * lit),
                            clamp01(half - d));
                }
            }
        }
    // Dust in the light.
    for (int i = 0; i < 80; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        c.add(static_cast<int>(hash01(k, 583) * w), static_cast<int>(hash01(k, 584) * h), rgb(255, 236, 190), 0.5);
    }
}

// Teeth of rock from above and below: the shelf they hang from wraps from the bottom to the top.
void cavern_teeth(canvas& c, const engine::sprite_info&, int) {
    const int w = c.width(), h = c.height();
    for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) / w;
        // One shelf thickness, 26 to 56 pixels, serves both the top and the bottom edge of a
        // column, so rock meets rock where one tile stands on another.
        const double shelf = 26 + 30 * loop_fbm(u, 10, 3, 591);
        // Pointed teeth on their own steps across the width: stalactites down, stalagmites up.
        auto teeth = [&](int count, double longest, std::uint32_t seed) {
            const double step = static_cast<double>(w) / count, t = (x + 0.5) / step;
            const int i = wrap_cell(std::floor(t), count);
            const double d = std::fabs(t - std::floor(t) - 0.5) * 2;   // 0 at a tooth's axis, 1 between
            const auto k = static_cast<std::uint32_t>(i);
            const double half = 0.3 + 0.6 * hash01(k, seed, 1), size = hash01(k, seed);
            if (size < 0.35 || d >= half) return 0.0;   // not every step grows a tooth
            // Squaring the size makes long teeth rare. A size of 0.8 with a longest of 150 gives
            // 96 at the axis, while the smallest that grows, 0.35, gives 18.
            return longest * std::pow(size, 2) * std::pow(1 - d / half, 0.9);
        };
        // The doubling here is undone by the * 0.5 where the cover is worked out, so a tooth has
        // its full length and the constants add 8 and 6 pixels to the shelf. Each side mixes a
        // close row of teeth with a sparse one on another seed.
        const double down = 16 + 2 * (teeth(26, 150, 592) + teeth(11, 60, 595)), up = 12 + 2 * (teeth(19, 110, 593) + teeth(7, 50, 596));
        for (int y = 0; y < h; ++y) {
            // Distance into the rock from its nearer edge, wrapping through the shelf.
            const double below_top = y + 0.5, above_bottom = h - (y + 0.5);
            // A pixel is rock if it lies within reach of either edge. Taking the greater cover and
            // not the sum keeps the soft rims right where teeth from above and below meet.
            const double cover = std::max(clamp01(shelf + down * 0.5 - below_top), clamp01(shelf + up * 0.5 - above_bottom));
            if (cover <= 0) continue;
            const double n = loop_fbm2(u, (y + 0.5) / h, 20, 12, 3, 594);
            // Lit from the openings above: the teeth's tips and the shelf's underside darker.
            const double depth = std::min(std::fabs(below_top - shelf), std::fabs(above_bottom - shelf)) / 200;
            c.blend(x, y, shade(mix(rgb(36, 30, 32), rgb(92, 80, 72), n), 0.75 + 0.45 * clamp01(1 - depth)), cover);
        }
    }
}

void cavern_near(canvas& c, const engine::sprite_info&, int) {
    const int w = c.width(), h = c.height();
    const std::array<std::array<double, 2>, 2> columns{{{60, 60}, {640, 44}}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = (y + 0.5) / h;
            for (const auto& p : columns) {
                const double half = p[1] * (0.6 + 0.8 * loop_fbm(v, 5, 3, 601 + static_cast<std::uint32_t>(p[0])));
                const double d = std::fabs(std::remainder(x + 0.5 - p[0], static_cast<double>(w)));
                // The extra pixel lets the edge fade past the nominal half-width: cover is 0.5
                // exactly on it and 0 half a pixel beyond.
                if (d < half + 1) c.blend(x, y, mix(rgb(26, 22, 24), rgb(40, 34, 34), loop_fbm2((x + 0.5) / w, v, 24, 12, 2, 602)), clamp01(half - d + 0.5));
            }
        }
    // Roots hanging between the columns, and glowing fungus on them.
    for (int i = 0; i < 14; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        const double x = 140 + hash01(k, 603) * 440, y = hash01(k, 604) * h, len = 60 + hash01(k, 605) * 120;
        // The bottom end may swing 15 pixels aside, which the margin of 20 covers with the root's
        // thickness. The wrap is both ways here, so a root running off the bottom goes on at the
        // top.
        copies(c, true, x - 20, x + 20, y, y + len, [&](double dx, double dy) {
            c.capsule({x + dx, y + dy}, {x + dx + (hash01(k, 606) - 0.5) * 30, y + dy + len}, 2.5, 0.8, rgb(30, 24, 22));
        });
    }
    for (int i = 0; i < 16; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // The growths take turns between the two columns, and stay within 0.7 of the column's
        // nominal half-width of its axis.
        const auto& p = columns[i % 2];
        const double x = p[0] + (hash01(k, 607) - 0.5) * p[1] * 1.4, y = hash01(k, 608) * h;
        copies(c, true, x - 8, x + 8, y - 8, y + 8, [&](double dx, double dy) {
            halo(c, {x + dx, y + dy}, 8, 8, rgb(120, 230, 220), 0.7);
            c.disc({x + dx, y + dy}, 1.8, rgb(190, 255, 240));
        });
    }
}

struct backdrop_row {
    std::string_view name;
    thing_drawer draw;
    // Whether the picture also repeats up and down. The painter has to keep to it: the ones marked
    // true draw noise that closes over the height too.
    bool grid;
};

// The name is the key, and the first match wins, so a name should stand here once. A name's ending
// does not tell which frames there are: church_sky, under a name ending in 4d, also paints the
// night as frame 1.
constexpr backdrop_row backdrops[] = {
    {"spr_bg_pp_1", pass_near, false},
    {"spr_bg_pp_2", pass_far, false},
    {"spr_bg_country_night_3", country_night, false},
    {"spr_bg_bridge_night_4", bridge_night, false},
    {"spr_bg_ac_1", cavern_near, true},
    {"spr_bg_path_2", cavern_teeth, true},
    {"spr_bg_path_3day", cavern_pillars, true},
    {"spr_bg_path_4day", cavern_wall, true},
    {"spr_bg_we_1n", world_edge, false},
    {"spr_bg_ch_2d", church_hill, false},
    {"spr_bg_gm_3n", goblin_mountain, false},
    {"spr_bg_ch_4d", church_sky, false},
    {"spr_bg_f_n_1", woods_near, false},
    {"spr_bg_f_n_2", faded_tower, false},
    {"spr_room_test_bg_3", woods_far, false},
    {"spr_room_test_bg_4", woods_sky, false},
    {"spr_bg_nv_1_c", valley_floor, false},
    {"spr_bg_nv_2_c", valley_slopes, false},
    {"spr_bg_kb_3_c", kings_lands, false},
    {"spr_bg_kb_4_c", kings_sky, false},
};

// The pointer leads into the constant table, so it stays good for the whole run and nobody has to
// free it.
const backdrop_row* row_named(std::string_view name) {
    for (const backdrop_row& r : backdrops)
        if (r.name == name) return &r;
    return nullptr;
}

// A row's first and last lines are the colours the game fills on with past them; the rows
// near them ease into those colours.
void settle_edges(canvas& c, const game::backdrop_edge& e, int frame) {
    const int band = 14, w = c.width(), h = c.height();
    auto colour_of = [](const std::uint8_t (&v)[3]) { return rgb(v[0], v[1], v[2]); };
    for (int d = 0; d < band; ++d) {
        // The edge line itself takes the fill colour in full, so no step shows where the game
        // carries on with it. Squaring fades it fast: 7 lines in, k is 0.5 and a quarter of the
        // colour is left.
        const double k = 1 - static_cast<double>(d) / band;
        for (int x = 0; x < w; ++x) {
            // The top is eased where the edge asks for a sky above, with the night's colour for
            // frame 1 and the day's for other frames. The bottom is eased in each case.
            if (e.sky_above) c.blend(x, d, colour_of(e.above[frame == 1 ? 1 : 0]), k * k);
            c.blend(x, h - 1 - d, colour_of(e.below), k * k);
        }
    }
}

void draw_backdrop(canvas& c, const engine::sprite_info& s, int frame) {
    const backdrop_row* r = row_named(s.name);
    if (!r) return;
    r->draw(c, s, frame);
    // This has to come last: rain, grass or mist painted afterwards would alter the edge lines and
    // bring the step back. A picture with no entry among the edges keeps its own.
    if (const game::backdrop_edge* e = game::backdrop_edge_of(s.name)) settle_edges(c, *e, frame);
}

}  // namespace

// Hands out the common drawer and not the row's own painter, which would leave the edges
// unsettled. The drawer looks the row up again from the sprite's name. An unknown name gives null,
// which callers have to check.
thing_drawer backdrop_of(std::string_view sprite_name) { return row_named(sprite_name) ? draw_backdrop : nullptr; }

// An unknown name gives false, the same answer as a picture that repeats sideways and not up and
// down.
bool backdrop_tiles_vertically(std::string_view sprite_name) {
    const backdrop_row* r = row_named(sprite_name);
    return r && r->grid;
}

}  // namespace art
