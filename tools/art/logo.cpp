#include "logo.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sprites.hpp"
#include "text.hpp"

namespace art {
namespace {

constexpr const char* game_name = "REDCAPE";

// The greatest coverage of `mask` within `r` px of each pixel: the word grown by r.
std::vector<float> grown(const canvas& mask, int r) {
    const int w = mask.width(), h = mask.height();
    std::vector<float> out(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h || dx * dx + dy * dy > r * r + r) continue;
                    best = std::max(best, mask.at(xx, yy).a);
                }
            out[static_cast<std::size_t>(y) * w + x] = best;
        }
    return out;
}

// A cloak blowing out under the word: gathered at the first letter, widening and rippling to a
// torn tail past the last.
void cape(canvas& c, double left, double right, double base) {
    const int steps = 64;
    std::vector<point> upper, lower;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, x = left + (right - left) * t;
        const double wave = std::sin(t * pi * 3 + 0.6) * 7 * t;
        const double spread = 3 + 26 * std::pow(t, 1.4);
        upper.push_back({x, base - 6 + 10 * t + wave - spread * 0.35});
        lower.push_back({x - 6 * t, base + spread + wave * 1.3 + (i % 16 < 8 ? 0 : 5 * t)});
    }
    std::vector<point> outline(upper);
    outline.push_back({right + 26, base + 14});   // the tail
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    canvas cloth(c.width(), c.height());
    cloth.polygon(outline, rgb(255, 255, 255));
    // The cloth's folds run back from the blowing end as soft light and dark ripples, the whole
    // darkening toward its tail.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double cover = cloth.at(x, y).a;
            if (cover <= 0) continue;
            const double t = clamp01((x - left) / (right + 26 - left));
            const double ripple = 0.5 + 0.5 * std::sin(x * 0.075 - y * 0.11 + 2 * std::sin(x * 0.013));
            const colour col = mix(mix(rgb(214, 36, 44), rgb(120, 12, 26), 0.65 * ripple), rgb(84, 6, 20), 0.5 * t);
            c.blend(x, y, col, cover);
        }
    for (std::size_t i = 1; i < upper.size(); ++i) c.line(upper[i - 1], upper[i], 2, rgb(240, 104, 88, 0.85f));
}

void draw_word(canvas& c, face f, int size, bool with_cape) {
    const double w = c.width(), h = c.height();
    canvas mask(c.width(), c.height());
    draw_text(mask, game_name, f, size, w / 2, h * 0.42, rgb(255, 255, 255), align::centre, w - 90);
    int left = c.width(), right = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (mask.at(x, y).a > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (with_cape && right > left) cape(c, left + 6, right - 20, h * 0.66);
    const int rim = with_cape ? 4 : 2;
    const std::vector<float> edge = grown(mask, rim), halo = grown(mask, rim + 2);
    const double top = h * 0.42 - size * 0.4, bottom = h * 0.42 + size * 0.4;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * c.width() + x;
            // The shadow falls down and right; then the dark rim, the gold edge, the face.
            const int sx = x - 5, sy = y - 6;
            if (sx >= 0 && sy >= 0) c.blend(x, y, rgb(18, 6, 16, 0.6f), halo[static_cast<std::size_t>(sy) * c.width() + sx]);
            c.blend(x, y, rgb(46, 8, 18), halo[i]);
            if (with_cape) c.blend(x, y, mix(rgb(255, 222, 140), rgb(170, 104, 40), clamp01((y - top) / (bottom - top))), edge[i]);
            const double t = clamp01((y - top) / (bottom - top));
            const colour face_col = with_cape ? mix(rgb(252, 244, 226), rgb(224, 74, 58), smooth(0.35, 0.95, t))
                                              : mix(rgb(236, 232, 224), rgb(170, 164, 160), t);
            c.blend(x, y, face_col, mask.at(x, y).a);
        }
    if (with_cape && right > left) {
        // A glint on the first letter's shoulder.
        const point at{left + 10.0, top + 6};
        c.glow(at, 14, rgb(255, 250, 220), 0.9);
        c.line(at + point{-12, 0}, at + point{12, 0}, 1.4, rgb(255, 252, 236));
        c.line(at + point{0, -12}, at + point{0, 12}, 1.4, rgb(255, 252, 236));
    }
}

// The title's logo: the name in gold-edged capitals, red below, over a blowing cape.
void title_logo(canvas& c, const engine::sprite_info&, int) { draw_word(c, face::serif_bold, 100, true); }

// The older logo of the keyboard title: the plain name, rimmed.
void older_logo(canvas& c, const engine::sprite_info&, int) { draw_word(c, face::serif, 84, false); }

}  // namespace

thing_drawer logo_of(std::string_view sprite_name) {
    if (sprite_name == "title_500") return title_logo;
    if (sprite_name == "title_400") return older_logo;
    return nullptr;
}

}  // namespace art
