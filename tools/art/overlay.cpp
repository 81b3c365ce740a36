#include "overlay.hpp"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sprites.hpp"
#include "game/game_state/tables.hpp"
#include "text.hpp"

namespace art {
namespace {

const colour ink = rgb(46, 30, 22), parchment = rgb(232, 214, 174), red_cape = rgb(206, 34, 38);
const colour stone = rgb(120, 116, 112), wood = rgb(122, 84, 52), iron = rgb(84, 88, 98);

double ease_open(double p) { return p * p * (3 - 2 * p); }

struct frame_info {
    int w, h, frame, frames;
    double p, t;
    point o;
};

frame_info info_of(const engine::sprite_info& s, int frame) {
    frame_info f{};
    f.w = std::max(1, s.width);
    f.h = std::max(1, s.height);
    f.frame = frame;
    f.frames = std::max(1, s.frames);
    f.p = f.frames > 1 ? static_cast<double>(frame) / (f.frames - 1) : 0;
    f.t = static_cast<double>(frame) / f.frames;
    f.o = {s.origin_x, s.origin_y};
    return f;
}

void paper(canvas& c, double x0, double y0, double x1, double y1, colour base, std::uint32_t seed) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            const double n = value_noise(x / 9.0, y / 9.0, seed) * 0.6 + value_noise(x / 2.5, y / 2.5, seed + 1) * 0.4;
            c.blend(x, y, shade(base, 0.88 + 0.16 * n), 1);
        }
}

void flame(canvas& c, point base, double size, int frame, std::uint32_t seed, colour tint = rgb(255, 150, 50)) {
    const double wob = (hash01(frame, seed) - 0.5) * size * 0.25;
    c.glow(base + point{0, -size * 0.5}, size * 2.2, tint, 0.55);
    c.polygon({base + point{-size * 0.45, 0}, base + point{wob, -size * 1.6}, base + point{size * 0.45, 0}}, tint);
    c.ellipse(base + point{0, -size * 0.2}, size * 0.45, size * 0.5, 0, tint);
    c.ellipse(base + point{wob * 0.5, -size * 0.35}, size * 0.22, size * 0.45, 0, rgb(255, 236, 160));
}

void stone_blocks(canvas& c, double x0, double y0, double x1, double y1, colour base, std::uint32_t seed) {
    const double bw = 16, bh = 8;
    for (double y = y0; y < y1; y += bh) {
        const int row = static_cast<int>((y - y0) / bh);
        for (double x = x0 - (row % 2) * bw / 2; x < x1; x += bw) {
            const double n = hash01(static_cast<std::uint32_t>(x + 100), static_cast<std::uint32_t>(y + 100), seed);
            c.rect(std::max(x, x0) + 0.5, y + 0.5, std::min(x + bw, x1) - 0.5, std::min(y + bh, y1) - 0.5, shade(base, 0.85 + 0.25 * n));
        }
    }
}

// ---- the screen ----

void area_names(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    draw_text(c, std::string(area_title(frame)), face::serif_bold, f.h * 5 / 8, f.w / 2.0, f.h / 2.0, rgb(250, 240, 220), align::centre, f.w - 16,
              rgb(30, 16, 12, 0.85f));
}

void announcements(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    draw_text(c, std::string(banner_text(frame)), face::serif_bold, f.h / 2, f.w / 2.0, f.h / 2.0, rgb(255, 226, 150), align::centre, f.w - 16,
              rgb(40, 12, 8, 0.9f));
}

void luma_mask(canvas& c, const engine::sprite_info& s, int frame) {
    // Brightness is when each pixel is revealed: a cloudy sweep from the middle out.
    const frame_info f = info_of(s, frame);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const double sweep = std::fabs(x - f.w / 2.0) / (f.w / 2.0);
            const double n = value_noise(x / 14.0, y / 14.0, 31 + frame) * 0.6 + value_noise(x / 5.0, y / 5.0, 77 + frame) * 0.4;
            const double v = clamp01(0.55 * sweep + 0.45 * n);
            c.set(x, y, colour{static_cast<float>(v), static_cast<float>(v), static_cast<float>(v), 1});
        }
}

void luma_ramp(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    for (int x = 0; x < f.w; ++x) {
        const double q = x / (f.w - 1.0);
        const colour col = frame == 0 ? mix(rgb(255, 255, 255), rgb(255, 200, 90), q) : mix(mix(rgb(255, 250, 190), rgb(255, 120, 20), std::min(1.0, q * 1.6)), rgb(120, 10, 0), std::max(0.0, q * 1.6 - 0.6));
        for (int y = 0; y < f.h; ++y) c.set(x, y, col);
    }
}

void sword_shape(canvas& c, double x0, double y, double len, double h, int lit, int notches) {
    // Hilt at the left, the blade cut into notches, the lit ones red.
    c.rect(x0, y - h * 0.16, x0 + len * 0.16, y + h * 0.16, rgb(110, 70, 40));
    c.disc({x0 + 2, y}, h * 0.25, rgb(220, 180, 80));
    c.rect(x0 + len * 0.16, y - h * 0.45, x0 + len * 0.2, y + h * 0.45, rgb(220, 180, 80));
    const double bx = x0 + len * 0.21, bl = len * 0.72;
    c.polygon({{bx, y - h * 0.3}, {bx + bl, y - h * 0.3}, {bx + bl + len * 0.07, y}, {bx + bl, y + h * 0.3}, {bx, y + h * 0.3}}, rgb(200, 206, 216));
    const double step = bl / notches;
    for (int i = 0; i < notches; ++i) {
        const colour col = i < lit ? red_cape : rgb(60, 56, 64);
        c.rect(bx + i * step + 1.5, y - h * 0.18, bx + (i + 1) * step - 1.5, y + h * 0.18, col);
        if (i < lit) c.rect(bx + i * step + 1.5, y - h * 0.18, bx + (i + 1) * step - 1.5, y - h * 0.05, shade(red_cape, 1.3));
    }
    c.outline(rgb(20, 14, 16, 0.9f));
}

void swordbar(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    sword_shape(c, 1, f.h / 2.0, f.w - 9, f.h * 0.9, frame, 3);
}

void swordmana(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const int notches = 5;
    const double step = (f.w - 2.0) / notches;
    for (int i = 0; i < notches; ++i) {
        const double x0 = 1 + i * step + 1, x1 = 1 + (i + 1) * step - 1;
        c.rect(x0, 1, x1, f.h - 1, rgb(24, 26, 44));
        if (i < frame) {
            c.rect(x0 + 1, 2, x1 - 1, f.h - 2, rgb(70, 150, 255));
            c.rect(x0 + 1, 2, x1 - 1, 3.5, rgb(170, 220, 255));
        }
    }
}

void bossbar(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    c.rect(0, 0, f.w, f.h, rgb(30, 20, 20));
    c.rect(1, 1, f.w - 1, f.h - 1, rgb(170, 140, 80));
    c.rect(3, 2, f.w - 3, f.h - 2, rgb(16, 10, 12));
    for (double x : {0.0, f.w - 6.0}) c.rect(x, 0, x + 6, f.h, rgb(200, 170, 100));
}

void bosshealth(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    for (int y = 0; y < f.h; ++y) {
        const double q = y / (f.h - 1.0);
        c.rect(0, y, f.w, y + 1, mix(rgb(240, 70, 60), rgb(120, 10, 16), q));
    }
    c.rect(0, 1, f.w, 3, rgb(255, 150, 130));
}

// ---- key caps and pad buttons ----
// Drawn pixel by pixel: at 10 px a face's smooth letters blur into a smudge, and the game
// shows these enlarged without smoothing, so every pixel is a hard one.

// Rows of '#' (ink) and '.' (none), all as wide as the first.
struct pixels {
    const char* rows[8];
};

int pixels_width(const pixels& p) { return static_cast<int>(std::string_view(p.rows[0]).size()); }
int pixels_height(const pixels& p) {
    int h = 0;
    while (h < 8 && p.rows[h]) ++h;
    return h;
}

void stamp(canvas& c, const pixels& p, int x0, int y0, colour ink) {
    for (int y = 0; y < pixels_height(p); ++y) {
        const std::string_view row = p.rows[y];
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (row[x] == '#') c.set(x0 + x, y0 + y, ink);
    }
}

// Letters and figures for the light caps: five rows, four columns where four can say it.
const pixels* cap_letter(char ch) {
    static const std::pair<char, pixels> font[] = {
        {'A', {{".##.", "#..#", "####", "#..#", "#..#"}}}, {'B', {{"###.", "#..#", "###.", "#..#", "###."}}},
        {'C', {{".###", "#...", "#...", "#...", ".###"}}}, {'D', {{"###.", "#..#", "#..#", "#..#", "###."}}},
        {'E', {{"####", "#...", "###.", "#...", "####"}}}, {'F', {{"####", "#...", "###.", "#...", "#..."}}},
        {'G', {{".###", "#...", "#.##", "#..#", ".###"}}}, {'H', {{"#..#", "#..#", "####", "#..#", "#..#"}}},
        {'I', {{"###", ".#.", ".#.", ".#.", "###"}}},      {'J', {{"..##", "...#", "...#", "#..#", ".##."}}},
        {'K', {{"#..#", "#.#.", "##..", "#.#.", "#..#"}}}, {'L', {{"#...", "#...", "#...", "#...", "####"}}},
        {'M', {{"#...#", "##.##", "#.#.#", "#...#", "#...#"}}}, {'N', {{"#..#", "##.#", "#.##", "#..#", "#..#"}}},
        {'O', {{".##.", "#..#", "#..#", "#..#", ".##."}}}, {'P', {{"###.", "#..#", "###.", "#...", "#..."}}},
        {'Q', {{".##.", "#..#", "#..#", "#.#.", ".#.#"}}}, {'R', {{"###.", "#..#", "###.", "#.#.", "#..#"}}},
        {'S', {{".###", "#...", ".##.", "...#", "###."}}}, {'T', {{"#####", "..#..", "..#..", "..#..", "..#.."}}},
        {'U', {{"#..#", "#..#", "#..#", "#..#", ".##."}}}, {'V', {{"#...#", "#...#", ".#.#.", ".#.#.", "..#.."}}},
        {'W', {{"#...#", "#...#", "#.#.#", "##.##", "#...#"}}}, {'X', {{"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}}},
        {'Y', {{"#...#", ".#.#.", "..#..", "..#..", "..#.."}}}, {'Z', {{"####", "...#", "..#.", ".#..", "####"}}},
        {'0', {{".#.", "#.#", "#.#", "#.#", ".#."}}}, {'1', {{".#.", "##.", ".#.", ".#.", "###"}}},
        {'2', {{"###.", "...#", ".##.", "#...", "####"}}}, {'3', {{"###.", "...#", ".##.", "...#", "###."}}},
        {'4', {{"..#.", ".##.", "#.#.", "####", "..#."}}}, {'5', {{"####", "#...", "###.", "...#", "###."}}},
        {'6', {{".##.", "#...", "###.", "#..#", ".##."}}}, {'7', {{"####", "...#", "..#.", ".#..", ".#.."}}},
        {'8', {{".##.", "#..#", ".##.", "#..#", ".##."}}}, {'9', {{".##.", "#..#", ".###", "...#", ".##."}}},
    };
    for (const auto& [k, p] : font)
        if (k == ch) return &p;
    return nullptr;
}

// What the wider keys say: a short word in three-column capitals where ten columns hold it,
// else the key's usual picture.
const pixels* key_picture(std::string_view key) {
    static const std::pair<std::string_view, pixels> pictures[] = {
        {"escape", {{"##.###..##", "#..#...#..", "##.###.#..", "#....#.#..", "##.###..##"}}},
        {"ctrl", {{".##.###.#.", "#....#..#.", "#....#..#.", "#....#..#.", ".##..#..##"}}},
        {"alt", {{".#..#..###", "#.#.#...#.", "###.#...#.", "#.#.#...#.", "#.#.##..#."}}},
        {"tab", {{"###.#..##.", ".#.#.#.#.#", ".#.###.##.", ".#.#.#.#.#", ".#.#.#.##."}}},
        // The outlined arrow of the shift key, hollow where the up arrow is solid.
        {"shift", {{"...##...", "..#..#..", ".#....#.", "###..###", "..#..#..", "..#..#..", "..####.."}}},
        // The rubbing-out tag, pointing left, with its cross.
        {"backspace", {{"...#######", "..########", ".###.##.##", "#####..###", ".###.##.##", "..########", "...#######"}}},
        {"enter", {{".......#", ".......#", "..#....#", ".##....#", "########", ".##.....", "..#....."}}},
        {"space", {{"#........#", "#........#", "##########"}}},
        {"start", {{"######", "......", "######", "......", "######"}}},
        {"up", {{"..##..", ".####.", "######", "..##..", "..##..", "..##.."}}},
        {"down", {{"..##..", "..##..", "..##..", "######", ".####.", "..##.."}}},
        {"left", {{"..#...", ".##...", "######", "######", ".##...", "..#..."}}},
        {"right", {{"...#..", "...##.", "######", "######", "...##.", "...#.."}}},
    };
    for (const auto& [k, p] : pictures)
        if (k == key) return &p;
    return nullptr;
}

const colour cap_ink = rgb(24, 22, 26), cap_rim = rgb(30, 30, 36), cap_face = rgb(236, 232, 222), cap_side = rgb(172, 166, 156);
const colour dark_face = rgb(74, 72, 88), dark_top = rgb(104, 102, 120), dark_side = rgb(44, 42, 54), cap_white = rgb(250, 250, 246);

// A letter key: a pale cap in a dark rim, its lower edge the key's side.
void light_cap(canvas& c, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner) continue;
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            c.set(x, y, rim ? cap_rim : y == h - 2 ? cap_side : cap_face);
        }
}

// A wide key (escape, shift, ...): dark grey as on most keyboards, its word in white, using
// the cap's whole width.
void dark_cap(canvas& c, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner) continue;
            c.set(x, y, y == 0 ? dark_top : y >= h - 2 ? dark_side : dark_face);
        }
}

char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// Whether a glyph sprite's key has a drawing here: one letter or figure, or a named picture.
bool glyph_known(std::string_view name) {
    const std::string_view key = name.substr(std::min(name.size(), std::string_view("glyph_key_").size()));
    if (name.starts_with("glyph_pad_"))
        return key == "start" || key.starts_with("shoulder_") || key.starts_with("trigger_") ||
               (key.starts_with("face") && key.size() == 5 && key[4] >= '1' && key[4] <= '4');
    return (key.size() == 1 && cap_letter(upper(key[0]))) || key_picture(key);
}

void glyph(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    const std::string_view name = s.name;
    const bool pad = name.starts_with("glyph_pad_");
    const std::string_view key = name.substr(std::string_view("glyph_key_").size());   // "glyph_pad_" is as long
    auto centred = [&](const pixels& p, int top, colour ink) { stamp(c, p, (f.w - pixels_width(p) + 1) / 2, top, ink); };
    if (pad && key.starts_with("face")) {
        // The four face buttons: coloured, numbered.
        static const colour faces[] = {rgb(70, 190, 100), rgb(225, 70, 60), rgb(70, 130, 235), rgb(235, 190, 40)};
        const colour col = faces[std::clamp(key.back() - '1', 0, 3)];
        c.disc({f.w / 2.0, f.h / 2.0}, f.w * 0.5, rgb(30, 30, 36));
        c.disc({f.w / 2.0, f.h / 2.0 - 0.3}, f.w * 0.42, col);
        if (const pixels* p = cap_letter(key.back())) stamp(c, *p, (f.w - pixels_width(*p)) / 2, (f.h - 5) / 2, cap_white);
        return;
    }
    if (pad) {
        // Shoulders a low bumper, triggers a tall rounded paddle, Start a pill of three bars.
        const bool trigger = key.starts_with("trigger");
        if (key == "start") {
            c.polygon({{1, 2}, {f.w - 1.0, 2}, {f.w - 1.0, f.h - 2.0}, {1, f.h - 2.0}}, rgb(30, 30, 36));
            stamp(c, *key_picture("start"), (f.w - 6) / 2, (f.h - 5) / 2, cap_white);
            return;
        }
        const int top = trigger ? 0 : 1, bottom = trigger ? f.h : f.h - 1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < f.w; ++x) {
                // Rounded at the top: two pixels off each upper corner, one off the next row's.
                const int in = std::min(x, f.w - 1 - x), down = y - top;
                if (in + down < 2) continue;
                c.set(x, y, down == 0 ? dark_top : y >= bottom - 1 ? dark_side : dark_face);
            }
        stamp(c, *cap_letter(key.ends_with("_l") ? 'L' : 'R'), 1, trigger ? 3 : 3, cap_white);
        stamp(c, *cap_letter(trigger ? '2' : '1'), 6, 3, cap_white);
        return;
    }
    if (const pixels* letter = key.size() == 1 ? cap_letter(upper(key[0])) : nullptr) {
        light_cap(c, f.w, f.h);
        centred(*letter, 2, cap_ink);
        return;
    }
    const pixels* p = key_picture(key);
    if (!p) return;   // not reached: glyph_known() leaves such names to the stand-in
    const bool arrow = key == "up" || key == "down" || key == "left" || key == "right";
    if (arrow) {
        light_cap(c, f.w, f.h);
        centred(*p, pixels_height(*p) > 5 ? 1 : 2, cap_ink);
        return;
    }
    dark_cap(c, f.w, f.h);
    const int rows = pixels_height(*p);
    centred(*p, rows >= 7 ? 1 : rows <= 3 ? 4 : 2, cap_white);
}

void book(canvas& c, const engine::sprite_info& s, int frame) {
    // Closed on frame 0; the cover swings over until the two pages lie open on the last.
    const frame_info f = info_of(s, frame);
    const double open = ease_open(f.p);
    const double cx = f.w / 2.0, top = f.h * 0.06, bottom = f.h * 0.94;
    // Dark vellum: the game writes on these pages in white and gold.
    const colour leather = rgb(120, 30, 30), page = rgb(78, 58, 46);
    // The back cover and the right page.
    c.rect(cx - 2, top - 2, f.w - 4, bottom + 2, leather);
    paper(c, cx, top, f.w - 8, bottom, page, 11);
    if (open > 0.02) {
        // The turning cover, seen foreshortened, then the left page beneath it.
        const double x = cx - (cx - 8) * open;
        if (open > 0.5) {
            c.rect(4, top - 2, cx + 2, bottom + 2, leather);
            paper(c, 8, top, cx, bottom, page, 12);
        }
        const double edge = open < 0.5 ? cx + (f.w - 4 - cx) * (1 - open * 2) : x;
        if (open < 0.98) c.polygon({{cx, top - 2}, {edge, top - 2 - 6 * std::sin(pi * open)}, {edge, bottom + 2 + 6 * std::sin(pi * open)}, {cx, bottom + 2}},
                                   shade(leather, open < 0.5 ? 1.0 : 0.8));
        c.rect(cx - 1.5, top, cx + 1.5, bottom, rgb(90, 60, 40, 0.6f));
    } else {
        c.rect(cx - 2, top - 2, f.w - 4, bottom + 2, leather);
        c.rect(cx + 8, top + 8, f.w - 12, bottom - 8, shade(leather, 1.2));
        c.ring({(cx + f.w - 4) / 2, f.h / 2.0}, f.h * 0.14, 3, rgb(220, 180, 80));
    }
}

void pause_background(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    c.rect(0, 0, f.w, f.h, rgb(14, 10, 12, 0.82f));
    c.rect(6, 6, f.w - 6, 8, rgb(170, 140, 80, 0.9f));
    c.rect(6, f.h - 8, f.w - 6, f.h - 6, rgb(170, 140, 80, 0.9f));
}

void narration_bg(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    for (int y = 0; y < f.h; ++y) {
        const double q = std::fabs(y - f.h / 2.0) / (f.h / 2.0);
        c.rect(0, y, f.w, y + 1, rgb(8, 6, 8, static_cast<float>(0.8 * (1 - q * q))));
    }
}

void map_picture(canvas& c, const engine::sprite_info& s, int frame) {
    // An old map in dark inks, so the game's white names and markers read on it: land in
    // browns with a few contour lines, water in slate; the map of the past is darker still.
    const frame_info f = info_of(s, frame);
    const colour base = frame ? rgb(84, 70, 56) : rgb(104, 86, 66);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const double land = value_noise(x / 120.0, y / 120.0, 5) * 0.7 + value_noise(x / 45.0, y / 45.0, 6) * 0.3;
            const double grain = value_noise(x / 6.0, y / 6.0, 7);
            const double edge = std::min({x, y, f.w - x, f.h - y}) / 40.0;
            colour col = shade(base, 0.9 + 0.2 * land + 0.05 * grain);
            if (land < 0.32) col = mix(col, rgb(56, 72, 86), 0.7);
            else if (std::fmod(land * 8, 1.0) < 0.05) col = shade(col, 0.82);   // contour lines
            if (edge < 1) col = shade(col, 0.6 + 0.4 * edge);
            c.set(x, y, col);
        }
}

void inventory_marker(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    // White under its outline: each page tints it (the inventory's cursor red, the map's area
    // marker yellow), and a tint can only take colour away.
    c.polygon({{2, 2}, {f.w - 2.0, f.h / 2.0}, {2, f.h - 2.0}, {5, f.h / 2.0}}, rgb(255, 255, 255));
    c.outline(rgb(30, 10, 10));
}

void recall_icon(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    const std::string_view n = s.name;
    const point m{f.w / 2.0, f.h / 2.0};
    const double r = f.w * 0.45;
    c.disc(m, r, rgb(30, 26, 40));
    if (n.ends_with("mothers_blessing")) {
        c.rect(m.x - 1, m.y - r * 0.7, m.x + 1, m.y + r * 0.7, rgb(140, 255, 160));
        c.rect(m.x - r * 0.7, m.y - 1, m.x + r * 0.7, m.y + 1, rgb(140, 255, 160));
    } else if (n.ends_with("hands_of_doom")) {
        c.ellipse(m + point{0, 1}, r * 0.45, r * 0.55, 0, rgb(200, 120, 255));
        for (int i = 0; i < 3; ++i) c.line(m + point{(i - 1) * 1.5, -1}, m + point{(i - 1) * 2.0, -r * 0.85}, 1.2, rgb(200, 120, 255));
    } else if (n.ends_with("demons_inferno")) {
        flame(c, m + point{0, r * 0.6}, r * 0.55, 0, 3);
    } else if (n.ends_with("thunders_call")) {
        c.polygon({m + point{1, -r * 0.9}, m + point{-r * 0.5, 0.5}, m + point{0, 0.5}, m + point{-1, r * 0.9}, m + point{r * 0.5, -0.5}, m + point{0, -0.5}},
                  rgb(200, 230, 255));
    } else if (n.ends_with("ethereal_ride")) {
        c.ring(m, r * 0.6, 1.4, rgb(200, 255, 230), 40, 320);
        c.ring(m, r * 0.3, 1.2, rgb(200, 255, 230), 200, 480);
    } else if (n.ends_with("dragons_embrace")) {
        c.polygon({m + point{-r * 0.7, r * 0.3}, m + point{r * 0.7, -r * 0.1}, m + point{r * 0.2, r * 0.5}}, rgb(255, 140, 40));
        c.disc(m + point{-r * 0.2, -r * 0.1}, r * 0.35, rgb(255, 140, 40));
    } else if (n.ends_with("magic_shield")) {
        c.polygon({m + point{-r * 0.6, -r * 0.6}, m + point{r * 0.6, -r * 0.6}, m + point{r * 0.5, r * 0.2}, m + point{0, r * 0.8}, m + point{-r * 0.5, r * 0.2}},
                  rgb(140, 200, 255));
    } else if (n.ends_with("magic_sword")) {
        c.line(m + point{-r * 0.6, r * 0.6}, m + point{r * 0.7, -r * 0.7}, 1.6, rgb(220, 230, 255));
        c.line(m + point{-r * 0.6, 0}, m + point{0, r * 0.6}, 1.4, rgb(230, 190, 90));
    } else if (n.ends_with("shadow_image")) {
        c.disc(m + point{0, -r * 0.4}, r * 0.25, rgb(150, 130, 200));
        c.ellipse(m + point{0, r * 0.3}, r * 0.35, r * 0.45, 0, rgb(150, 130, 200));
    } else {
        for (int i = -1; i <= 1; ++i) c.line(m + point{i * r * 0.45, -r * 0.7}, m + point{i * r * 0.45, r * 0.6}, 1.2, rgb(200, 220, 255));
    }
    c.ring(m, r, 1, rgb(200, 170, 90));
}

// ---- items ----

void item(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    const point m{f.w / 2.0, f.h / 2.0};
    const double u = std::min(f.w, f.h) / 24.0;
    c.glow(m, f.w * 0.5, rgb(255, 240, 200), 0.35);
    if (n.ends_with("crown")) {
        c.polygon({m + point{-8 * u, 5 * u}, m + point{-9 * u, -5 * u}, m + point{-4 * u, 0}, m + point{0, -7 * u}, m + point{4 * u, 0}, m + point{9 * u, -5 * u},
                   m + point{8 * u, 5 * u}},
                  rgb(240, 200, 60));
        c.disc(m + point{0, 2 * u}, 1.5 * u, rgb(220, 40, 60));
    } else if (n.ends_with("cowl")) {
        // The purple assassin's cowl, the same on the ground as in the inventory.
        const colour cloth = rgb(120, 60, 150);
        c.disc(m + point{0, -1 * u}, 7 * u, cloth);
        c.disc(m + point{1.5 * u, 0}, 4 * u, rgb(20, 20, 24));
        c.polygon({m + point{-7 * u, 0}, m + point{-6 * u, 8 * u}, m + point{6 * u, 8 * u}, m + point{7 * u, 0}}, cloth);
    } else if (n.ends_with("sword")) {
        c.line(m + point{-8 * u, 8 * u}, m + point{8 * u, -8 * u}, 2.2 * u, rgb(210, 216, 226));
        c.line(m + point{-7 * u, 1 * u}, m + point{-1 * u, 7 * u}, 1.8 * u, rgb(220, 180, 80));
        c.line(m + point{-8 * u, 8 * u}, m + point{-5 * u, 5 * u}, 2.4 * u, rgb(110, 70, 40));
    } else if (n.ends_with("cape")) {
        c.polygon({m + point{-5 * u, -8 * u}, m + point{5 * u, -8 * u}, m + point{9 * u, 9 * u}, m + point{0, 7 * u}, m + point{-9 * u, 9 * u}}, red_cape);
        c.line(m + point{-5 * u, -8 * u}, m + point{5 * u, -8 * u}, 2 * u, rgb(220, 180, 80));
    } else if (n.ends_with("feather")) {
        c.ellipse(m, 3.5 * u, 9 * u, 35, rgb(150, 200, 230));
        c.line(m + dir(215) * (10 * u), m + dir(35) * (10 * u), 1.2 * u, rgb(240, 240, 250));
    } else if (n.ends_with("_key")) {
        const colour col = n.find("dungeon") != std::string_view::npos ? rgb(150, 150, 160)
                           : n.find("portal") != std::string_view::npos || n.find("magic") != std::string_view::npos ? rgb(170, 120, 255)
                                                                        : rgb(230, 190, 80);
        c.ring(m + point{-5 * u, 0}, 3.5 * u, 2 * u, col);
        c.line(m + point{-1.5 * u, 0}, m + point{8 * u, 0}, 2 * u, col);
        c.line(m + point{5 * u, 0}, m + point{5 * u, 3.5 * u}, 1.6 * u, col);
        c.line(m + point{7.5 * u, 0}, m + point{7.5 * u, 3 * u}, 1.6 * u, col);
    } else {   // the map
        c.rect(m.x - 8 * u, m.y - 6 * u, m.x + 8 * u, m.y + 6 * u, parchment);
        c.line(m + point{-5 * u, 2 * u}, m + point{0, -2 * u}, 1, ink);
        c.line(m + point{0, -2 * u}, m + point{5 * u, 1 * u}, 1, ink);
        c.disc(m + point{5 * u, 1 * u}, 1.3 * u, red_cape);
    }
    c.outline(rgb(30, 20, 16, 0.9f));
}

// ---- the world's things ----

void door(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    c.rect(0, 0, f.w, f.h, shade(stone, 0.8));
    c.ellipse({f.w / 2.0, f.h * 0.28}, f.w * 0.38, f.h * 0.2, 0, rgb(70, 46, 30));
    c.rect(f.w * 0.12, f.h * 0.28, f.w * 0.88, f.h, rgb(70, 46, 30));
    for (int i = 0; i < 3; ++i) c.line({f.w * (0.3 + 0.2 * i), f.h * 0.15}, {f.w * (0.3 + 0.2 * i), f.h - 1.0}, 1, rgb(50, 32, 22));
    c.disc({f.w * 0.72, f.h * 0.62}, std::max(1.0, f.w * 0.05), rgb(220, 180, 80));
}

void rest_point(canvas& c, const engine::sprite_info& s, int frame) {
    // A stone altar with a flame that never goes out.
    const frame_info f = info_of(s, frame);
    const double cx = f.w / 2.0, g = f.h;
    c.polygon({{cx - f.w * 0.3, g}, {cx - f.w * 0.2, g - f.h * 0.42}, {cx + f.w * 0.2, g - f.h * 0.42}, {cx + f.w * 0.3, g}}, stone);
    c.rect(cx - f.w * 0.34, g - f.h * 0.48, cx + f.w * 0.34, g - f.h * 0.4, shade(stone, 1.2));
    c.rect(cx - f.w * 0.12, g - f.h * 0.33, cx + f.w * 0.12, g - f.h * 0.12, rgb(200, 170, 90));
    flame(c, {cx, g - f.h * 0.48}, f.w * 0.14, frame, name_seed(s.name.c_str()), rgb(255, 200, 80));
}

void camp(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const double cx = f.w / 2.0, g = f.h - 1.0;
    c.line({cx - f.w * 0.3, g}, {cx + f.w * 0.25, g - f.h * 0.3}, std::max(2.0, f.h * 0.15), wood);
    c.line({cx + f.w * 0.3, g}, {cx - f.w * 0.25, g - f.h * 0.3}, std::max(2.0, f.h * 0.15), shade(wood, 0.8));
    flame(c, {cx, g - f.h * 0.2}, f.h * 0.3, frame, 21);
    for (int i = 0; i < 5; ++i) c.disc({cx - f.w * 0.35 + i * f.w * 0.175, g}, f.h * 0.1, shade(stone, 0.9));
}

void tower(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    stone_blocks(c, f.w * 0.2, f.h * 0.2, f.w * 0.8, f.h, rgb(150, 140, 130), 3);
    c.polygon({{f.w * 0.1, f.h * 0.22}, {f.w / 2.0, 1}, {f.w * 0.9, f.h * 0.22}}, rgb(140, 40, 40));
    c.glow({f.w / 2.0, f.h * 0.4}, f.w * 0.3, rgb(255, 230, 140), 0.9);
}

void gate(canvas& c, const engine::sprite_info& s, int frame) {
    // Bars, stones or a sealed door: what blocks the way.
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    if (n.find("rubble") != std::string_view::npos) {
        for (int i = 0; i < 14; ++i) {
            const double x = hash01(i, 1) * f.w, r = f.w * (0.08 + 0.08 * hash01(i, 2));
            c.disc({x, f.h - r * (0.5 + hash01(i, 3) * 2.5)}, r, shade(stone, 0.7 + 0.4 * hash01(i, 4)));
        }
        return;
    }
    if (n.find("barrier") != std::string_view::npos || n.find("vortex") != std::string_view::npos) {
        const colour col = rgb(170, 110, 255);
        const point m{f.w / 2.0, f.h / 2.0};
        if (n.find("vortex") != std::string_view::npos) {
            for (int i = 0; i < 4; ++i) c.ring(m, f.w * (0.12 + 0.08 * i), 2, with_alpha(col, 0.8), f.t * 360 + i * 60, f.t * 360 + i * 60 + 240);
            c.glow(m, f.w * 0.3, col, 0.8);
        } else {
            c.rect(f.w * 0.2, 0, f.w * 0.8, f.h, with_alpha(col, 0.35));
            for (int y = 0; y < f.h; y += 12) c.line({f.w * 0.2, y + 0.0}, {f.w * 0.8, y + 6.0}, 1.2, with_alpha(shade(col, 1.4), 0.7));
        }
        return;
    }
    if (n.find("sealed") != std::string_view::npos || n.find("gate_door") != std::string_view::npos || n.find("dungeon") != std::string_view::npos) {
        stone_blocks(c, 0, 0, f.w, f.h, rgb(110, 104, 100), 8);
        c.rect(f.w * 0.2, f.h * 0.2, f.w * 0.8, f.h, rgb(60, 40, 30));
        c.ring({f.w / 2.0, f.h * 0.55}, f.w * 0.12, 2, rgb(200, 170, 90));
        return;
    }
    // A sealed gate once opened: its stone frame stands in front of the hero, and behind him
    // the dark way through with the door swung back against one side.
    if (n.find("gate_front") != std::string_view::npos) {
        stone_blocks(c, 0, 0, f.w * 0.2, f.h, rgb(110, 104, 100), 8);
        stone_blocks(c, f.w * 0.8, 0, f.w, f.h, rgb(110, 104, 100), 9);
        stone_blocks(c, f.w * 0.2, 0, f.w * 0.8, f.h * 0.2, rgb(110, 104, 100), 10);
        return;
    }
    if (n.find("gate_back") != std::string_view::npos) {
        c.rect(f.w * 0.2, f.h * 0.2, f.w * 0.8, f.h, rgb(24, 20, 20));
        c.polygon({{f.w * 0.68, f.h * 0.2}, {f.w * 0.8, f.h * 0.16}, {f.w * 0.8, f.h * 1.0}, {f.w * 0.68, f.h * 0.97}}, rgb(60, 40, 30));
        c.disc({f.w * 0.71, f.h * 0.58}, 1.5, rgb(200, 170, 90));
        return;
    }
    // The portcullis: iron bars.
    for (double x = 4; x < f.w; x += 10) c.rect(x, 0, x + 3, f.h - 1, iron);
    for (double y = 8; y < f.h; y += 22) c.rect(0, y, f.w, y + 3, shade(iron, 0.8));
    for (double x = 4; x < f.w; x += 10) c.polygon({{x - 1, f.h - 6.0}, {x + 1.5, f.h - 1.0}, {x + 4, f.h - 6.0}}, shade(iron, 1.2));
}

void wall_of_force(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    const colour col = n.find("mirror") != std::string_view::npos ? rgb(200, 230, 255) : n.find("gank") != std::string_view::npos ? rgb(255, 90, 70) : rgb(150, 120, 255);
    c.rect(f.w * 0.25, 0, f.w * 0.75, f.h, with_alpha(col, 0.3));
    for (int i = 0; i < 4; ++i) {
        const double y = std::fmod(hash01(i, 3) * f.h + f.t * f.h * 2, static_cast<double>(f.h));
        c.glow({f.w / 2.0, y}, f.w * 0.35, col, 0.7);
    }
    c.line({f.w / 2.0, 0}, {f.w / 2.0, f.h - 0.0}, 1.5, with_alpha(shade(col, 1.5), 0.8));
}

void illusory_wall(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    stone_blocks(c, 0, 0, f.w, f.h, rgb(82, 90, 104), 17);
}

void candle(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    const double cx = f.w / 2.0;
    if (n.starts_with("torch")) {
        c.polygon({{cx - 2, f.h * 0.45}, {cx + 2, f.h * 0.45}, {cx + 1, f.h - 1.0}, {cx - 1, f.h - 1.0}}, wood);
        c.rect(cx - 3, f.h * 0.4, cx + 3, f.h * 0.48, iron);
        flame(c, {cx, f.h * 0.42}, f.w * 0.28, frame, 5);
    } else {
        c.rect(cx - 2, f.h * 0.5, cx + 2, f.h - 2.0, rgb(240, 230, 200));
        c.rect(cx - 4, f.h - 3.0, cx + 4, f.h - 1.0, rgb(200, 170, 90));
        flame(c, {cx, f.h * 0.5}, f.w * 0.16, frame, 6, rgb(255, 200, 90));
    }
}

void rope(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    for (int y = 0; y < f.h; y += 3) c.line({f.w / 2.0 - 1.5, y + 0.0}, {f.w / 2.0 + 1.5, y + 3.0}, 2.2, y % 6 ? rgb(170, 130, 80) : rgb(140, 100, 60));
}

void lever(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const double a = 140 + 40 * frame;   // frames lean the handle from left to right
    const point pivot{f.w / 2.0, f.h - 6.0};
    c.line(pivot, pivot + dir(a) * (f.h * 0.6), 2.5, wood);
    c.disc(pivot + dir(a) * (f.h * 0.6), 3, red_cape);
    c.rect(f.w * 0.2, f.h - 7.0, f.w * 0.8, f.h - 0.0, iron);
}

void crate(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    c.rect(1, 1, f.w - 1, f.h - 1, wood);
    c.rect(3, 3, f.w - 3, f.h - 3, shade(wood, 1.15));
    c.line({3, 3}, {f.w - 3.0, f.h - 3.0}, 3, shade(wood, 0.8));
    c.line({f.w - 3.0, 3}, {3, f.h - 3.0}, 3, shade(wood, 0.8));
    c.outline(rgb(40, 26, 16));
}

void obelisk(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    const bool breaking = n.find("death") != std::string_view::npos;
    const double cx = f.w / 2.0;
    const double fall = breaking ? f.p : 0;
    c.polygon({{cx - f.w * 0.3, f.h - 1.0}, {cx - f.w * 0.18, f.h * (0.08 + 0.6 * fall)}, {cx, f.h * (0.02 + 0.6 * fall)}, {cx + f.w * 0.18, f.h * (0.08 + 0.6 * fall)},
               {cx + f.w * 0.3, f.h - 1.0}},
              rgb(70, 70, 90));
    const double pulse = 0.6 + 0.4 * std::sin(2 * pi * f.t);
    for (int i = 0; i < 3; ++i) c.glow({cx, f.h * (0.3 + 0.2 * i + 0.5 * fall)}, f.w * 0.2, rgb(120, 200, 255), pulse * (1 - fall));
    if (breaking)
        for (int i = 0; i < 6; ++i) c.disc({cx + (hash01(i, 1) - 0.5) * f.w * f.p, f.h * 0.3 + f.p * f.h * 0.6 * hash01(i, 2)}, 2.5, rgb(90, 90, 110));
}

void trap(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    if (n.find("spinner") != std::string_view::npos) {
        const point m{f.w / 2.0, f.h / 2.0};
        const double a = f.t * 360;
        for (int i = 0; i < 4; ++i) c.polygon({m, m + dir(a + i * 90 - 12) * (f.w * 0.46), m + dir(a + i * 90 + 12) * (f.w * 0.46)}, rgb(200, 205, 215));
        c.disc(m, f.w * 0.14, iron);
    } else if (n.find("arrow_spring") != std::string_view::npos) {
        c.rect(1, 1, f.w - 1, f.h - 1, iron);
        c.disc({f.w / 2.0, f.h / 2.0}, f.w * 0.2, rgb(20, 20, 24));
    } else if (n.find("trap_arrow") != std::string_view::npos) {
        c.line({1, f.h / 2.0}, {f.w - 5.0, f.h / 2.0}, 1.5, wood);
        c.polygon({{f.w - 1.0, f.h / 2.0}, {f.w - 6.0, 0}, {f.w - 6.0, f.h - 0.0}}, rgb(200, 205, 215));
    } else if (n.find("trap_step") != std::string_view::npos) {
        c.rect(0, f.h * 0.4, f.w, f.h, iron);
        c.rect(2, f.h * 0.4, f.w - 2, f.h * 0.55, shade(iron, 1.3));
    } else if (n.find("chain_target") != std::string_view::npos) {
        for (int y = 0; y < f.h / 2; y += 4) c.ring({f.w / 2.0, y + 2.0}, 2, 1.2, iron);
        c.ring({f.w / 2.0, f.h * 0.75}, f.w * 0.35, 3, rgb(200, 170, 90));
    } else if (n.find("fire_static") != std::string_view::npos) {
        c.rect(f.w * 0.2, f.h - 6.0, f.w * 0.8, f.h, iron);
        flame(c, {f.w / 2.0, f.h - 6.0}, f.w * 0.3, frame, 9);
    }
}

void platform_falling(canvas& c, const engine::sprite_info& s, int frame) {
    // Planks with a pale top edge; the later frames shake and crack before it drops.
    const frame_info f = info_of(s, frame);
    if (s.name.ends_with("_reverse")) {
        // Gone and growing back: no floor to stand on until it is whole, so it is drawn as a
        // faint outline whose planks fill in from the middle out.
        const double p = std::clamp(frame / static_cast<double>(std::max(1, s.frames - 2)), 0.0, 1.0);
        const double half = f.w * 0.5 * p;
        c.rect(0.5, 1.5, f.w - 0.5, 2.5, rgb(210, 180, 120, 0.3f));
        c.rect(0.5, f.h - 2.5, f.w - 0.5, f.h - 1.5, rgb(130, 96, 60, 0.3f));
        if (half <= 0) return;
        c.rect(f.w * 0.5 - half, 1, f.w * 0.5 + half, f.h - 1, rgb(130, 96, 60, static_cast<float>(0.35 + 0.65 * p)));
        c.rect(f.w * 0.5 - half, 1, f.w * 0.5 + half, 4, rgb(210, 180, 120, static_cast<float>(0.35 + 0.65 * p)));
        return;
    }
    const double shake = frame > 0 ? (frame % 2 ? 1 : -1) * std::min(1.0, frame / 4.0) : 0;
    c.rect(0, 1 + shake * 0.5, f.w, f.h - 1, rgb(130, 96, 60));
    c.rect(0, 1 + shake * 0.5, f.w, 4 + shake * 0.5, rgb(210, 180, 120));
    for (double x = 16; x < f.w; x += 16) c.line({x, 4}, {x, f.h - 2.0}, 1, rgb(80, 56, 36));
    for (int i = 0; i < frame; ++i) c.line({f.w * hash01(i, 4), 4}, {f.w * hash01(i, 4) + 4, f.h - 2.0}, 1, rgb(40, 26, 16));
}

void portal_thing(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    const colour col = n.find("rift") != std::string_view::npos ? rgb(255, 80, 120) : n.find("last") != std::string_view::npos ? rgb(255, 220, 140) : rgb(140, 200, 255);
    const point m{f.w / 2.0, f.h * 0.5};
    c.rect(f.w * 0.1, f.h * 0.08, f.w * 0.22, f.h, stone);
    c.rect(f.w * 0.78, f.h * 0.08, f.w * 0.9, f.h, stone);
    c.rect(f.w * 0.06, f.h * 0.04, f.w * 0.94, f.h * 0.12, shade(stone, 1.2));
    c.ellipse(m, f.w * 0.27, f.h * 0.36, 0, with_alpha(shade(col, 0.5), 0.8));
    for (int i = 0; i < 3; ++i) c.ring(m, f.w * (0.08 + 0.07 * i), 1.5, with_alpha(col, 0.8), f.t * 360 + i * 90, f.t * 360 + i * 90 + 220);
    c.glow(m, f.w * 0.35, col, 0.6);
}

void sign(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    const std::string_view n = s.name;
    if (n.ends_with("grave")) {
        c.polygon({{f.w * 0.2, f.h - 1.0}, {f.w * 0.2, f.h * 0.3}, {f.w * 0.5, f.h * 0.12}, {f.w * 0.8, f.h * 0.3}, {f.w * 0.8, f.h - 1.0}}, stone);
        c.rect(f.w * 0.47, f.h * 0.3, f.w * 0.53, f.h * 0.7, shade(stone, 0.7));
        c.rect(f.w * 0.35, f.h * 0.4, f.w * 0.65, f.h * 0.46, shade(stone, 0.7));
        return;
    }
    if (n.ends_with("resin")) {
        c.ellipse({f.w / 2.0, f.h * 0.75}, f.w * 0.3, f.h * 0.2, 0, rgb(220, 150, 40, 0.9f));
        c.glow({f.w / 2.0, f.h * 0.7}, f.w * 0.4, rgb(255, 190, 80), 0.6);
        return;
    }
    c.rect(f.w * 0.45, f.h * 0.4, f.w * 0.55, f.h, wood);
    c.rect(f.w * 0.1, f.h * 0.15, f.w * 0.9, f.h * 0.55, shade(wood, 1.2));
    for (int i = 0; i < 3; ++i) c.line({f.w * 0.2, f.h * (0.25 + 0.1 * i)}, {f.w * (0.8 - 0.1 * i), f.h * (0.25 + 0.1 * i)}, 1, shade(wood, 0.6));
    if (frame == 1) c.glow({f.w / 2.0, f.h * 0.35}, f.w * 0.5, rgb(255, 240, 180), 0.5);   // the lit sign
    c.outline(rgb(40, 26, 16, 0.9f));
}

void cart(canvas& c, const engine::sprite_info& s, int) {
    const frame_info f = info_of(s, 0);
    c.rect(f.w * 0.1, f.h * 0.35, f.w * 0.9, f.h * 0.7, wood);
    c.rect(f.w * 0.1, f.h * 0.35, f.w * 0.9, f.h * 0.42, shade(wood, 1.3));
    c.polygon({{f.w * 0.15, f.h * 0.35}, {f.w * 0.5, f.h * 0.02}, {f.w * 0.85, f.h * 0.35}}, rgb(220, 210, 180));
    for (double x : {0.25, 0.75}) {
        c.ring({f.w * x, f.h * 0.8}, f.h * 0.17, 2.5, shade(wood, 0.7));
        c.disc({f.w * x, f.h * 0.8}, 2, iron);
    }
}

void water(canvas& c, const engine::sprite_info& s, int frame) {
    const frame_info f = info_of(s, frame);
    for (int y = 0; y < f.h; ++y) c.rect(0, y, f.w, y + 1, mix(rgb(70, 140, 190, 0.75f), rgb(20, 50, 90, 0.85f), y / static_cast<double>(f.h)));
    for (int x = 0; x < f.w; ++x) {
        const double top = 2 + 1.5 * std::sin((x / static_cast<double>(f.w) + frame * 0.5) * 2 * pi);
        c.rect(x, top, x + 1, top + 1.5, rgb(200, 235, 255, 0.9f));
    }
}

void nothing(canvas&, const engine::sprite_info&, int) {}

struct thing_row {
    const char* name;
    bool prefix;
    thing_drawer draw;
};

const std::vector<thing_row>& things() {
    static const std::vector<thing_row> rows{
        {"area_names", false, area_names},      {"announcements", false, announcements}, {"luma_mask", false, luma_mask},
        {"luma_ramp", false, luma_ramp},        {"swordbar", false, swordbar},          {"swordmana", false, swordmana},
        {"bossbar", false, bossbar},            {"bosshealth", false, bosshealth},      {"glyph_", true, glyph},
        {"book", false, book},                  {"pause_background", false, pause_background}, {"map_sprite", false, map_picture},
        {"spr_narration_bg", false, narration_bg}, {"inventory_marker", false, inventory_marker}, {"recall_icon_", true, recall_icon},
        {"spr_crown", false, item},             {"spr_cowl", false, item},              {"spr_dungeon_key", false, item},
        {"spr_valley_key", false, item},        {"spr_portal_key", false, item},        {"spr_map_pickup", false, item},
        {"item_", true, item},
        {"spr_door", false, door},              {"spr_checkpoint", false, rest_point},  {"spr_final_rest", false, rest_point},
        {"spr_camp_invisible", false, nothing}, {"spr_camp", false, camp},              {"spr_tower", false, tower},
        {"spr_sealed_gate", false, gate},       {"spr_gate_", true, gate},              {"spr_portcullis", false, gate},
        {"spr_forcewall", false, wall_of_force}, {"spr_mirrorwall", false, wall_of_force}, {"spr_gankwall", false, wall_of_force},
        {"spr_illusory_wall", false, illusory_wall}, {"spr_candle_church", false, candle}, {"torch_", true, candle},
        {"spr_rope_ac", false, rope},           {"spr_lever", false, lever},            {"spr_crate", false, crate},
        {"spr_obelisk", true, obelisk},         {"spr_trap_obelisk_small", false, obelisk}, {"spr_trap_", true, trap},
        {"spr_chain_target", false, trap},      {"spr_fire_static", false, trap},       {"spr_platform_falling_manager", false, nothing},
        {"spr_platform_falling", true, platform_falling}, {"spr_ancient_portal", false, portal_thing}, {"spr_last_portal", false, portal_thing},
        {"spr_rift", false, portal_thing},      {"spr_sign", true, sign},               {"spr_cart_", true, cart},
        {"spr_water", false, water},
        // Never seen in play: collision shapes, sensors and spawn points.
        {"spr_hitbox_", true, nothing},         {"spr_player_mask", false, nothing},    {"spr_sensor_", true, nothing},
        {"spr_sndemit", false, nothing},        {"spr_particle_prop", false, nothing},  {"spr_rock_spawner", false, nothing},
        {"spr_stalker_spawner", false, nothing}, {"spr_step_", true, nothing},
    };
    return rows;
}

}  // namespace

thing_drawer thing_of(std::string_view name) {
    for (const thing_row& r : things())
        if (r.prefix ? name.starts_with(r.name) : name == r.name) return r.draw != glyph || glyph_known(name) ? r.draw : nullptr;
    return nullptr;
}

std::string_view area_title(int frame) {
    if (frame <= 0 || frame >= static_cast<int>(game::area_table.size())) return {};
    return game::area_table[static_cast<std::size_t>(frame)].name;
}

std::string_view banner_text(int frame) {
    static constexpr std::array<std::string_view, 13> texts{
        "",                     "The Burning Beast Falls", "A Great Foe Falls", "A New Rank",        "",
        "The Sorcery Is Broken", "Experience Awakens",     "Durz-Gak Is Slain", "The Hunter Is Hunted",
        "The Captain Falls",    "The Golem Crumbles",      "The King Is Dead",  "The Reaper Is Reaped",
    };
    return frame >= 0 && frame < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(frame)] : std::string_view{};
}

}  // namespace art
