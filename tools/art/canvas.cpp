/*
 * Rasterises soft-edged shapes into a grid of float pixels with straight alpha. A shape with an
 * edge hands its bounding box and a signed distance in pixels to cover_box, which turns the
 * distance at a pixel's centre into coverage and passes that to blend. glow goes through add
 * instead, which brightens rather than covers. outline, settle and multiply_alpha rework the whole
 * picture, so they belong after the shapes they should affect, and rgba8 turns the result into
 * bytes. The noise functions depend on their arguments alone.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace art {

colour rgb(int r, int g, int b, float a) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// Wraps the hue into one turn first, so negative angles work: -30 becomes 330, then 5.5, which is
// sector 5 with f = 0.5.
colour hsv(double h, double s, double v, float a) {
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: break;
    }
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), a};
}

colour mix(colour x, colour y, double t) {
    const float k = static_cast<float>(t);
    return {x.r + (y.r - x.r) * k, x.g + (y.g - x.g) * k, x.b + (y.b - x.b) * k, x.a + (y.a - x.a) * k};
}

// Up to 1 the factor scales towards black; above 1 the excess is a mix towards white, so 1.4 goes
// 40% of the way and 2 or more is pure white. Alpha is kept.
colour shade(colour c, double f) {
    if (f <= 1) return {static_cast<float>(c.r * f), static_cast<float>(c.g * f), static_cast<float>(c.b * f), c.a};
    return mix(c, colour{1, 1, 1, c.a}, std::min(1.0, f - 1));
}

colour with_alpha(colour c, double a) {
    c.a = static_cast<float>(a);
    return c;
}

point operator+(point a, point b) { return {a.x + b.x, a.y + b.y}; }
point operator-(point a, point b) { return {a.x - b.x, a.y - b.y}; }
point operator*(point a, double k) { return {a.x * k, a.y * k}; }
point lerp(point a, point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Sine feeds x and cosine feeds y because y grows down the picture: 0 gives (0, 1), 90 gives (1,
// 0) and 180 points up.
point dir(double deg) {
    const double r = deg * pi / 180;
    return {std::sin(r), std::cos(r)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// e0 and e1 must differ, since their difference is the divisor. Giving them in falling order makes
// the ramp fall instead of rise.
double smooth(double e0, double e1, double v) {
    const double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Sizes below 1 are raised to 1, so there is at least one pixel. px_ is sized from w_ and h_, so
// the class has to declare those two first.
canvas::canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), px_(static_cast<std::size_t>(w_) * h_, colour{0, 0, 0, 0}) {}

// Pixels off the canvas are ignored, which lets shapes run over the edge. Colours are weighted by
// alpha and divided by the joint alpha: half-opaque white over opaque black gives a = 0.5, keep =
// 0.5, out = 1 and a grey of 0.5.
void canvas::blend(int x, int y, colour c, double cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const double a = c.a * cover;
    if (a <= 0) return;
    colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
    const double keep = d.a * (1 - a);
    const double out = a + keep;
    if (out <= 0) return;
    d.r = static_cast<float>((c.r * a + d.r * keep) / out);
    d.g = static_cast<float>((c.g * a + d.g * keep) / out);
    d.b = static_cast<float>((c.b * a + d.b * keep) / out);
    d.a = static_cast<float>(out);
}

// Unlike blend, this does not weaken the old colour by 1 - a; the two contributions are summed and
// capped. Light of 1 at k = 0.25 on an opaque channel of 0.5 gives 0.75.
void canvas::add(int x, int y, colour c, double amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const double k = amount * c.a;
    if (k <= 0) return;
    colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
    // Light over nothing shows as the light itself, as transparent as it is faint.
    const double a = std::min(1.0, d.a + k);
    auto ch = [&](float dc, float lc) {
        return static_cast<float>(std::min(1.0, (dc * d.a + lc * k) / std::max(a, 1e-6)));
    };
    d.r = ch(d.r, c.r);
    d.g = ch(d.g, c.g);
    d.b = ch(d.b, c.b);
    // Written last, because ch still reads the old alpha for all three channels.
    d.a = static_cast<float>(a);
}

// signed_distance is negative inside the shape. Coverage is 0.5 - d, so a pixel centre right on
// the edge gets half, one half a pixel inside gets full cover and one half a pixel outside gets
// none. The box is widened to catch that soft edge and then clipped to the canvas, so a shape
// wholly outside runs no iterations.
template <class F>
void canvas::cover_box(double x0, double y0, double x1, double y1, colour col, F&& signed_distance) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + 1)));
    const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const double d = signed_distance(x + 0.5, y + 0.5);
            const double cover = clamp01(0.5 - d);
            if (cover > 0) blend(x, y, col, cover);
        }
}

void canvas::rect(double x0, double y0, double x1, double y1, colour c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    cover_box(x0, y0, x1, y1, c, [&](double x, double y) {
        // The largest of the four edge distances decides, which keeps the corners square.
        return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
    });
}

void canvas::disc(point c, double r, colour col) {
    cover_box(c.x - r, c.y - r, c.x + r, c.y + r, col, [&](double x, double y) {
        const double dx = x - c.x, dy = y - c.y;
        return std::sqrt(dx * dx + dy * dy) - r;
    });
}

void canvas::ellipse(point c, double rx, double ry, double angle_deg, colour col) {
    // The radii are divisors below, so they are kept above zero; a very thin ellipse still leaves
    // a faint mark.
    rx = std::max(rx, 0.3);
    ry = std::max(ry, 0.3);
    // The angle turns the rx axis from +x towards +y, which is not the convention of dir().
    const double a = angle_deg * pi / 180, ca = std::cos(a), sa = std::sin(a);
    const double m = std::max(rx, ry);
    cover_box(c.x - m, c.y - m, c.x + m, c.y + m, col, [&](double x, double y) {
        const double dx = x - c.x, dy = y - c.y;
        const double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
        // The root is 1 on the edge; multiplying by the smaller radius makes it roughly pixels. It
        // is exact for a circle and softer at the long ends: with radii 10 and 5, one pixel past
        // the long end counts as 0.5.
        return (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
    });
}

void canvas::capsule(point a, point b, double r0, double r1, colour col) {
    const double m = std::max(r0, r1);
    const point ab = b - a;
    // The floor avoids dividing by zero when a equals b; t is then 0 and the shape becomes a disc
    // of radius r0.
    const double len2 = std::max(1e-9, ab.x * ab.x + ab.y * ab.y);
    cover_box(std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m, std::max(a.y, b.y) + m, col,
              [&](double x, double y) {
                  const double t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / len2, 0.0, 1.0);
                  const double px = a.x + ab.x * t - x, py = a.y + ab.y * t - y;
                  return std::sqrt(px * px + py * py) - (r0 + (r1 - r0) * t);
              });
}

void canvas::polygon(const std::vector<point>& pts, colour col) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const point& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    cover_box(x0, y0, x1, y1, col, [&](double x, double y) {
        bool inside = false;
        double best = 1e18;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const point a = pts[j], b = pts[i];
            // Even-odd rule: an edge crossed by a ray towards +x flips inside, so doubly covered
            // parts of a self-crossing outline stay empty. The first test also rules out level
            // edges, which would make the divisor zero.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
            const point ab = b - a;
            const double len2 = std::max(1e-9, ab.x * ab.x + ab.y * ab.y);
            const double t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / len2, 0.0, 1.0);
            const double ex = a.x + ab.x * t - x, ey = a.y + ab.y * t - y;
            // Squared distances are enough for finding the nearest edge, so one root after the
            // loop does.
            best = std::min(best, ex * ex + ey * ey);
        }
        best = std::sqrt(best);
        return inside ? -best : best;
    });
}

// Angles may be negative or beyond 360: the pixel's angle is shifted by whole turns to start from
// from_deg. For an arc from 320 to 570, a pixel at 30 becomes 390 and is drawn.
void canvas::ring(point c, double r, double thickness, colour col, double from_deg, double to_deg) {
    const double half = thickness / 2, m = r + half;
    const bool full = to_deg - from_deg >= 360;
    cover_box(c.x - m, c.y - m, c.x + m, c.y + m, col, [&](double x, double y) {
        const double dx = x - c.x, dy = y - c.y;
        const double d = std::fabs(std::sqrt(dx * dx + dy * dy) - r) - half;
        if (full) return d;
        double ang = std::atan2(x - c.x, y - c.y) * 180 / pi;   // same convention as dir()
        while (ang < from_deg) ang += 360;
        while (ang > from_deg + 360) ang -= 360;
        // A distance of 1 gives no coverage, so the arc's two ends are cut hard instead of
        // softened.
        return ang <= to_deg ? d : 1.0;
    });
}

void canvas::glow(point c, double r, colour col, double strength) {
    if (r <= 0) return;
    const int x0 = std::max(0, static_cast<int>(c.x - r)), x1 = std::min(w_ - 1, static_cast<int>(c.x + r));
    const int y0 = std::max(0, static_cast<int>(c.y - r)), y1 = std::min(h_ - 1, static_cast<int>(c.y + r));
    const double r2 = r * r;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y, d2 = dx * dx + dy * dy;
            if (d2 >= r2) continue;
            const double d = std::sqrt(d2 / r2);
            // Falls off quadratically: halfway out the light is down to a quarter.
            const double k = (1 - d) * (1 - d);
            add(x, y, col, k * strength);
        }
}

void canvas::outline(colour c, double threshold, int below) {
    // The tests read a copy of the alpha; on the live pixels a fresh rim would count as shape and
    // grow a rim of its own.
    std::vector<float> alpha(px_.size());
    for (std::size_t i = 0; i < px_.size(); ++i) alpha[i] = px_[i].a;
    // A negative `below` means the full height. Rows from `below` on get no rim but still count as
    // neighbours of the row above them.
    const int rows = below >= 0 ? std::min(below, h_) : h_;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < w_; ++x) {
            if (alpha[static_cast<std::size_t>(y) * w_ + x] >= threshold) continue;
            float best = 0;
            // Diagonal neighbours do not count, which keeps the rim thin at corners.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w_ && ny < h_) best = std::max(best, alpha[static_cast<std::size_t>(ny) * w_ + nx]);
            }
            if (best >= threshold) {
                // Under what is there: the rim never covers the shape's own soft edge.
                colour& d = px_[static_cast<std::size_t>(y) * w_ + x];
                const colour over = d;
                d = with_alpha(c, c.a * best);
                blend(x, y, over, 1);
            }
        }
}

void canvas::multiply_alpha(double k) {
    for (colour& c : px_) c.a = static_cast<float>(c.a * k);
}

// Searches upwards for the lowest row with a pixel more than half opaque. With that row at 60, a
// wanted row of 63 and a limit of 4, the picture moves down 3; with a limit of 2 it stays put, as
// does an empty picture.
void canvas::settle(int row, int most) {
    int lowest = -1;
    for (int y = h_ - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < w_; ++x)
            if (px_[static_cast<std::size_t>(y) * w_ + x].a > 0.5f) {
                lowest = y;
                break;
            }
    if (lowest < 0) return;
    const int dy = row - lowest;
    if (dy == 0 || std::abs(dy) > most) return;
    // Source and target rows overlap, so the move goes through a second buffer. Rows pushed over
    // the edge are lost and vacated ones stay clear.
    std::vector<colour> moved(px_.size(), colour{0, 0, 0, 0});
    for (int y = 0; y < h_; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        std::copy_n(px_.begin() + static_cast<std::ptrdiff_t>(y) * w_, w_, moved.begin() + static_cast<std::ptrdiff_t>(ty) * w_);
    }
    px_.swap(moved);
}

void canvas::draw(const canvas& src, int dx, int dy) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            const colour c = src.at(x, y);
            if (c.a > 0) blend(x + dx, y + dy, c, 1);
        }
}

std::vector<std::uint8_t> canvas::rgba8() const {
    std::vector<std::uint8_t> out(px_.size() * 4);
    auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const colour& c = px_[i];
        const std::uint8_t a = q(c.a);
        // A pixel whose alpha rounds to zero is written as four zeros, so no hidden colour remains
        // in it.
        out[i * 4 + 0] = a ? q(c.r) : 0;
        out[i * 4 + 1] = a ? q(c.g) : 0;
        out[i * 4 + 2] = a ? q(c.b) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

// Unsigned overflow wraps by definition, so the result does not vary between platforms. The low 24
// bits are divided by their largest value, so the range includes 1.
double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 374761393u + b * 668265263u + c * 2246822519u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

double value_noise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    // Going through a signed 64-bit integer lets negative cells wrap around; converting a negative
    // double straight to unsigned is undefined.
    const auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx)), iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
    const double tx = x - fx, ty = y - fy;
    // These weights are flat at both ends, so neighbouring cells meet without a crease.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// An FNV-1a hash of the bytes before the terminator; text must not be null. The unsigned cast
// keeps bytes above 127 from being sign-extended.
std::uint32_t name_seed(const char* text) {
    std::uint32_t h = 2166136261u;
    for (; *text; ++text) {
        h ^= static_cast<unsigned char>(*text);
        h *= 16777619u;
    }
    return h;
}

}  // namespace art
