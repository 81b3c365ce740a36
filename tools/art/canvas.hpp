#pragma once
// A picture being drawn: straight-alpha float RGBA, with the few anti-aliased shapes the
// pictures are built from. Every shape blends "over" what is already there.
#include <cstdint>
#include <vector>

namespace art {

struct colour {
    float r = 0, g = 0, b = 0, a = 1;
};

colour rgb(int r, int g, int b, float a = 1);
colour hsv(double h, double s, double v, float a = 1);   // h in degrees
colour mix(colour x, colour y, double t);
colour shade(colour c, double f);                        // f < 1 darker, > 1 lighter
colour with_alpha(colour c, double a);

struct point {
    double x = 0, y = 0;
};
point operator+(point a, point b);
point operator-(point a, point b);
point operator*(point a, double k);
point lerp(point a, point b, double t);
// A unit step at `deg` degrees from straight down, turning toward +x.
point dir(double deg);

class canvas {
public:
    canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    colour at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    void set(int x, int y, colour c) { px_[static_cast<std::size_t>(y) * w_ + x] = c; }
    // Blends `c` at coverage `cover` (0..1) over the pixel.
    void blend(int x, int y, colour c, double cover);
    // Adds light: brightens toward `c` without covering what is below.
    void add(int x, int y, colour c, double amount);

    void rect(double x0, double y0, double x1, double y1, colour c);
    void disc(point c, double r, colour col);
    void ellipse(point c, double rx, double ry, double angle_deg, colour col);
    // A limb: a segment whose radius runs from r0 at `a` to r1 at `b`, round at both ends.
    void capsule(point a, point b, double r0, double r1, colour col);
    void polygon(const std::vector<point>& pts, colour col);
    void ring(point c, double r, double thickness, colour col, double from_deg = 0, double to_deg = 360);
    // A soft light: full at the centre, gone at `r`.
    void glow(point c, double r, colour col, double strength = 1);
    void line(point a, point b, double width, colour col) { capsule(a, b, width / 2, width / 2, col); }

    // A dark rim one pixel wide around everything opaque, so a figure reads on any ground.
    void outline(colour c, double threshold = 0.35, int below = -1);  // rows from `below` on are left bare
    void multiply_alpha(double k);
    // Moves everything up or down so the lowest opaque row is `row`; not by more than `most`.
    void settle(int row, int most);
    // Copies `src` with its top-left corner at (dx, dy), blending over.
    void draw(const canvas& src, int dx, int dy);
    // RGBA bytes, rows from the top.
    std::vector<std::uint8_t> rgba8() const;

private:
    template <class F>
    void cover_box(double x0, double y0, double x1, double y1, colour col, F&& signed_distance);
    int w_, h_;
    std::vector<colour> px_;
};

// Deterministic noise from integers: the same picture on every run.
double hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
// Smooth value noise in 0..1 with a feature size of about one unit.
double value_noise(double x, double y, std::uint32_t seed);
std::uint32_t name_seed(const char* text);

double clamp01(double v);
double smooth(double e0, double e1, double v);
constexpr double pi = 3.14159265358979323846;

}  // namespace art
