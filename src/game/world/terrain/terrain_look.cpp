#include "game/world/terrain/terrain_look.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/platforms.hpp"

namespace game {
namespace {

constexpr std::uint32_t rgb(int r, int g, int b) { return engine::make_colour_rgb(r, g, b); }

// Mid-dark and low in saturation, so the figures and their effects stand out in front; the lip
// is the lightest tone of each, the one thing the eye should find first.
//                         body top            body bottom         lip                 lip light            seam               plank
constexpr std::array<terrain_palette, area_count> palettes{{
    /* none             */ {rgb(92, 90, 88),   rgb(52, 50, 50),   rgb(128, 124, 116), rgb(170, 166, 156), rgb(40, 38, 38),   rgb(132, 118, 96)},
    /* northern valley  */ {rgb(98, 86, 70),   rgb(54, 46, 40),   rgb(96, 128, 72),   rgb(146, 178, 104), rgb(42, 36, 30),   rgb(140, 116, 82)},
    /* hollow mountains */ {rgb(86, 90, 98),   rgb(46, 48, 56),   rgb(126, 132, 140), rgb(176, 182, 190), rgb(34, 36, 42),   rgb(128, 112, 90)},
    /* spongers bluff   */ {rgb(116, 100, 80), rgb(64, 54, 44),   rgb(150, 134, 100), rgb(196, 180, 138), rgb(48, 40, 32),   rgb(146, 124, 88)},
    /* pedlars pass     */ {rgb(80, 88, 102),  rgb(44, 48, 60),   rgb(156, 166, 180), rgb(196, 204, 214), rgb(32, 36, 46),   rgb(124, 108, 88)},
    /* graves of giants */ {rgb(92, 84, 92),   rgb(50, 44, 52),   rgb(130, 120, 128), rgb(176, 166, 172), rgb(38, 32, 40),   rgb(126, 110, 100)},
    /* astray caverns   */ {rgb(58, 78, 82),   rgb(30, 42, 46),   rgb(92, 128, 124),  rgb(136, 172, 164), rgb(22, 32, 34),   rgb(110, 104, 86)},
    /* gluttons field   */ {rgb(108, 90, 62),  rgb(60, 48, 34),   rgb(128, 138, 68),  rgb(172, 180, 100), rgb(44, 36, 24),   rgb(146, 122, 88)},
    /* swallowers       */ {rgb(70, 76, 60),   rgb(38, 42, 32),   rgb(104, 116, 82),  rgb(146, 158, 114), rgb(28, 32, 24),   rgb(118, 106, 80)},
    /* prezeton         */ {rgb(116, 86, 74),  rgb(64, 46, 40),   rgb(158, 132, 112), rgb(200, 178, 152), rgb(48, 34, 30),   rgb(146, 118, 86)},
    /* elarisad         */ {rgb(134, 120, 98), rgb(78, 68, 54),   rgb(180, 166, 134), rgb(220, 208, 176), rgb(58, 50, 40),   rgb(156, 132, 96)},
    /* osterdune        */ {rgb(144, 126, 94), rgb(86, 72, 52),   rgb(186, 168, 120), rgb(224, 208, 160), rgb(64, 54, 38),   rgb(160, 134, 94)},
    /* amvrossos        */ {rgb(116, 112, 124), rgb(64, 62, 72),  rgb(174, 170, 182), rgb(214, 210, 222), rgb(46, 44, 54),   rgb(140, 124, 104)},
    /* pointers wood    */ {rgb(76, 68, 54),   rgb(40, 36, 28),   rgb(90, 118, 66),   rgb(130, 158, 94),  rgb(28, 24, 18),   rgb(124, 102, 72)},
    /* mergont peak     */ {rgb(100, 112, 124), rgb(56, 64, 74),  rgb(168, 178, 190), rgb(204, 212, 222), rgb(40, 46, 54),   rgb(128, 114, 96)},
    /* kings castle     */ {rgb(84, 84, 92),   rgb(44, 44, 50),   rgb(132, 128, 124), rgb(176, 172, 166), rgb(30, 30, 36),   rgb(128, 104, 80)},
    /* lost tower       */ {rgb(88, 80, 102),  rgb(46, 40, 56),   rgb(140, 130, 160), rgb(182, 172, 200), rgb(32, 28, 40),   rgb(126, 110, 104)},
    /* ancient temple   */ {rgb(102, 96, 76),  rgb(56, 52, 40),   rgb(160, 150, 112), rgb(204, 194, 152), rgb(40, 38, 28),   rgb(140, 122, 88)},
    /* faded tower      */ {rgb(96, 100, 108), rgb(54, 56, 62),   rgb(150, 154, 160), rgb(194, 198, 202), rgb(38, 40, 44),   rgb(130, 120, 108)},
    /* worlds edge      */ {rgb(70, 62, 84),   rgb(36, 32, 46),   rgb(128, 112, 158), rgb(172, 156, 204), rgb(26, 22, 34),   rgb(118, 100, 112)},
    /* goblin mountain  */ {rgb(96, 80, 64),   rgb(52, 42, 34),   rgb(142, 116, 88),  rgb(186, 160, 126), rgb(38, 30, 24),   rgb(136, 110, 78)},
    /* scarletwood      */ {rgb(96, 70, 66),   rgb(52, 36, 34),   rgb(146, 96, 84),   rgb(190, 136, 118), rgb(38, 26, 24),   rgb(136, 104, 84)},
    /* vortex tower     */ {rgb(74, 80, 104),  rgb(38, 42, 58),   rgb(120, 134, 176), rgb(164, 178, 216), rgb(26, 30, 42),   rgb(116, 110, 120)},
}};

// Indoors, the family house: floors of boards, with no grass along them.
constexpr terrain_palette house_palette =
    {rgb(96, 72, 52), rgb(56, 40, 30), rgb(140, 106, 74), rgb(176, 140, 98), rgb(40, 28, 20), rgb(150, 118, 82)};

// Night lays a cool shade over the ground.
constexpr std::uint32_t night_shade = rgb(28, 32, 58);
constexpr double night_amount = 0.3;

// Sizes, room px.
constexpr double lip_height = 6, lip_light_height = 2;
constexpr double course_height = 32, joint_spacing = 64;
constexpr double side_edge = 2;
constexpr double gradient_depth = 160;   // below this the wall is its deepest tone
constexpr double thin_limit = 10;        // a piece this shallow reads as a thin floor
constexpr double plank_length = 48;

std::string_view stem_of(std::string_view name) {
    const auto cut = name.rfind('_');
    return cut == std::string_view::npos ? name : name.substr(0, cut);
}

int resolve_area(int room) {
    const setup_row* own = find_setup_row(room);
    if (!own) return area_none;
    if (own->area != area_none) return own->area;
    // The room leaves the area as it was: its ground is that of its nearest sibling by name.
    // The room generator knows the rooms by their ids alone, before any file is loaded.
    const auto name_of = [](int id) {
        std::string n = engine::rooms().name_of(id);
        return n.empty() ? std::string(game::room::name_of(id)) : n;
    };
    const std::string name = name_of(room);
    if (name.empty()) return area_none;
    const std::string_view stem = stem_of(name);
    const auto number_of = [](std::string_view n) {
        const auto cut = n.rfind('_');
        return cut == std::string_view::npos ? 0 : std::atoi(std::string(n.substr(cut + 1)).c_str());
    };
    const int mine = number_of(name);
    int best = area_none, best_gap = 1 << 30;
    for (const setup_row* r : setup_tables_rows()) {
        if (r->area == area_none) continue;
        const std::string other = name_of(r->room);
        if (other.empty() || stem_of(other) != stem) continue;
        const int gap = std::abs(number_of(other) - mine);
        if (gap < best_gap) {
            best_gap = gap;
            best = r->area;
        }
    }
    return best;
}

std::uint32_t lit(std::uint32_t c) {
    return global.world_night ? engine::merge_colour(c, night_shade, night_amount) : c;
}

void fill(double l, double t, double r, double b, std::uint32_t c) {
    if (r <= l || b <= t) return;
    // Rectangles take inclusive corners; boxes end before their right and bottom.
    engine::draw_set_colour(c);
    engine::draw_rectangle(l, t, r - 1, b - 1, false);
}

void fill_down(double l, double t, double r, double b, std::uint32_t top, std::uint32_t bottom) {
    if (r <= l || b <= t) return;
    engine::draw_rectangle_colour(l, t, r - 1, b - 1, top, bottom, false);
}

// The part of the room worth detailing: the view and a margin around it, wide enough for the
// perspective's edges, the camera's tilt and a frame of its zoom.
engine::rect detail_area() {
    const engine::view_state& v = engine::view();
    const double m = std::max(v.w, v.h) / 4;
    return {v.x - m, v.y - m, v.x + v.w + m, v.y + v.h + m};
}

void draw_lips(const wall& piece, const terrain_palette& p, double lip) {
    const double t = piece.bbox_top();
    for (const span& s : open_top_spans(piece)) {
        fill(s.left, t, s.right, t + lip, lit(p.lip));
        fill(s.left, t, s.right, t + std::min(lip_light_height, lip / 2), lit(p.lip_light));
    }
}

void draw_solid(const wall& piece, const terrain_palette& p) {
    const engine::rect b = piece.bbox();
    const double h = b.bottom - b.top;
    const double lip = std::min(lip_height, std::floor(h / 3));
    const double turn = std::min(b.bottom, b.top + gradient_depth);
    const std::uint32_t deep = engine::merge_colour(p.body_top, p.body_bottom, (turn - b.top) / gradient_depth);
    fill_down(b.left, b.top, b.right, turn, lit(p.body_top), lit(deep));
    fill(b.left, turn, b.right, b.bottom, lit(p.body_bottom));

    // Courses of stone, faint, only where they can be seen.
    const engine::rect d = detail_area();
    const double x1 = std::max(b.left, d.left), x2 = std::min(b.right, d.right);
    if (x1 < x2 && h >= course_height) {
        engine::draw_set_alpha(0.45);
        const double y_from = std::max(b.top + course_height, b.top + std::ceil((d.top - b.top) / course_height) * course_height);
        const double y_to = std::min(b.bottom - 4, d.bottom);
        for (double y = y_from; y < y_to; y += course_height) {
            fill(x1, y, x2, y + 1, lit(p.seam));
            // Joints staggered course by course, as laid stone.
            const int row = static_cast<int>(std::lround((y - b.top) / course_height));
            const double shift = (row % 2) * joint_spacing / 2;
            double jx = b.left + shift + std::floor((x1 - b.left - shift) / joint_spacing) * joint_spacing;
            for (; jx < x2; jx += joint_spacing)
                if (jx > b.left + 4 && jx < b.right - 4) fill(jx, y - course_height + 1, jx + 1, y, lit(p.seam));
        }
        engine::draw_set_alpha(1);
    }
    // Dark sides and underside, so stacked pieces and ceilings keep their outline.
    fill(b.left, b.top, b.left + side_edge, b.bottom, lit(p.seam));
    fill(b.right - side_edge, b.top, b.right, b.bottom, lit(p.seam));
    fill(b.left, b.bottom - side_edge, b.right, b.bottom, lit(p.seam));
    draw_lips(piece, p, lip);
}

void draw_plank(const wall& piece, const terrain_palette& p, bool keel) {
    const engine::rect b = piece.bbox();
    const double h = b.bottom - b.top;
    fill(b.left, b.top, b.right, b.bottom, lit(p.plank));
    if (keel) fill(b.left + 2, b.top + h / 2, b.right - 2, b.bottom, lit(p.seam));
    // Gaps between the boards and a dark underside: it is a plank, not a wall.
    const engine::rect d = detail_area();
    for (double x = b.left + plank_length; x < std::min(b.right - 4, d.right); x += plank_length)
        if (x > d.left) fill(x, b.top, x + 1, b.top + (keel ? h / 2 : h), lit(p.seam));
    fill(b.left, b.bottom - 1, b.right, b.bottom, lit(p.seam));
    fill(b.left, b.top, b.right, b.top + std::min(lip_light_height, h / 3), lit(p.lip_light));
}

}  // namespace

const terrain_palette& terrain_palette_of(int area) {
    return palettes[area > 0 && area < area_count ? area : 0];
}

const terrain_palette& terrain_palette_of_room(int room) {
    return room == room::northern_valley_5 ? house_palette : terrain_palette_of(terrain_area_of_room(room));
}

int terrain_area_of_room(int room) {
    // Drawn by the hundred every frame: the answer is kept per room.
    static std::unordered_map<int, int> known;
    static std::size_t rooms_seen = 0;
    if (rooms_seen != engine::rooms().all().size()) {
        known.clear();
        rooms_seen = engine::rooms().all().size();
    }
    auto it = known.find(room);
    if (it == known.end()) it = known.emplace(room, resolve_area(room)).first;
    return it->second;
}

std::vector<span> open_top_spans(const wall& piece) {
    const engine::rect b = piece.bbox();
    std::vector<span> open{{b.left, b.right}};
    const engine::rect above{b.left, b.top - 1, b.right, b.top};
    engine::rt().each_overlapping(wall::static_class(), above, &piece, [&](engine::instance& o) {
        if (!o.visible) return true;
        const engine::rect c = o.bbox();
        if (!c.overlaps(above)) return true;
        std::vector<span> rest;
        for (const span& s : open) {
            if (c.right <= s.left || c.left >= s.right) {
                rest.push_back(s);
                continue;
            }
            if (c.left > s.left) rest.push_back({s.left, c.left});
            if (c.right < s.right) rest.push_back({c.right, s.right});
        }
        open = std::move(rest);
        return !open.empty();
    });
    return open;
}

void terrain_draw(const wall& piece) {
    if (!engine::draw_recording()) return;   // only a look: nothing to change
    const int sprite = piece.sprite_index;
    if (sprite != spr_wall && sprite != spr_wall_thin && sprite != spr_platform_horizontal) {
        engine::draw_self(piece);
        return;
    }
    const engine::rect b = piece.bbox();
    // Rooms hold hundreds of pieces: those out of sight are not drawn at all.
    if (b.empty() || !b.overlaps(detail_area())) return;
    const std::uint32_t colour_was = engine::draw_get_colour();
    const double alpha_was = engine::draw_get_alpha();
    const terrain_palette& p = terrain_palette_of_room(engine::rt().room());
    if (sprite == spr_platform_horizontal) {
        draw_plank(piece, p, true);
    } else if (sprite == spr_wall_thin || b.bottom - b.top < thin_limit) {
        draw_plank(piece, p, false);
    } else {
        draw_solid(piece, p);
    }
    engine::draw_set_colour(colour_was);
    engine::draw_set_alpha(alpha_was);
}

}  // namespace game
