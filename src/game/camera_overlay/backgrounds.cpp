#include "game/camera_overlay/backgrounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/backdrop_edges.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/camera_cutscene_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

// name, cutscene camera, offset layer, x shift, width change, buffer, tiling, layer
constexpr std::array<background_row, background_class_count> background_rows{{
    {"bg_pp_1", false, 1, -300, -300, 4, tiling_row, 1},
    {"bg_pp_2", false, 2, -300, -300, 4, tiling_row, 2},
    {"bg_country_night_3", false, 3, -300, -300, 4, tiling_row, 3},
    {"bg_bridge_night_4", false, 4, -300, -300, 4, tiling_row, 4},
    // The four grids all move with layer 1's factor.
    {"bg_ac_1", false, 1, -300, -300, 4, tiling_grid, 1},
    {"bg_path_2", false, 2, -300, -300, 4, tiling_grid, 1},
    {"bg_path_3day", false, 3, -300, -300, 4, tiling_grid, 1},
    {"bg_path_4day", false, 4, -300, -300, 4, tiling_grid, 1},
    {"bg_we_1n", false, 1, -200, 500, 2, tiling_row, 1},
    {"bg_ch_2d", false, 2, -200, 500, 2, tiling_row, 2},
    {"bg_gm_3n", false, 3, -200, 500, 2, tiling_row, 3},
    {"bg_ch_4d", false, 4, -200, 500, 2, tiling_row, 4},
    {"bg_f_n_1", false, 1, 0, 0, 2, tiling_row, 1},
    {"bg_f_n_2", false, 2, 0, 0, 2, tiling_row, 2},
    {"room_test_bg_3", false, 3, 0, 0, 2, tiling_row, 3},
    {"room_test_bg_4", false, 4, 0, 0, 2, tiling_row, 4},
    {"bg_nv_1_c", true, 1, -300, -300, 4, tiling_row, 1},
    {"bg_nv_2_c", true, 2, -300, -300, 4, tiling_row, 2},
    {"bg_kb_3_c", true, 3, -300, -300, 4, tiling_row, 3},
    {"bg_kb_4_c", true, 4, -300, -300, 4, tiling_row, 4},
}};

// Which four classes a backdrop set's objects draw through: the classes of layers 1 to 4.
enum family : int { family_hills, family_caverns, family_heights, family_woods, family_prologue };
constexpr std::array<std::array<std::string_view, 4>, 5> family_classes{{
    {"bg_pp_1", "bg_pp_2", "bg_country_night_3", "bg_bridge_night_4"},
    {"bg_ac_1", "bg_path_2", "bg_path_3day", "bg_path_4day"},
    {"bg_we_1n", "bg_ch_2d", "bg_gm_3n", "bg_ch_4d"},
    {"bg_f_n_1", "bg_f_n_2", "room_test_bg_3", "room_test_bg_4"},
    {"bg_nv_1_c", "bg_nv_2_c", "bg_kb_3_c", "bg_kb_4_c"},
}};
// By backdrop set B1 to B28, then the first prologue room's own set. B1 is the second prologue
// room's; the caverns' B8 tiles both ways; the mountains and the bluff have their own looks.
constexpr std::array<family, 29> set_families{{
    family_prologue, family_hills,   family_hills,   family_heights, family_heights, family_woods,
    family_woods,    family_caverns, family_hills,   family_heights, family_woods,   family_hills,
    family_heights,  family_woods,   family_hills,   family_hills,   family_heights, family_woods,
    family_caverns,  family_hills,   family_heights, family_woods,   family_hills,   family_heights,
    family_woods,    family_hills,   family_caverns, family_heights, family_prologue,
}};
static_assert(set_families.size() == backdrop_intro_0);

// The camera a background follows: its view corner and zoom, and the eye it projects through.
struct followed_camera {
    double xx = 0, yy = 0, zoom = 0.6;
    const camera_record* eye = nullptr;
};

bool regular_camera(followed_camera& out) {
    camera* c = engine::instance_find<camera>();
    if (!c) return false;
    out = {c->xx, c->yy, c->zoom, c};
    return true;
}

bool cutscene_camera(followed_camera& out) {
    camera_cutscene_record* c = engine::instance_find<camera_cutscene_record>();
    if (!c) return false;
    out = {c->xx, c->yy, c->zoom, c};
    return true;
}

bool camera_for(bool cutscene, followed_camera& out) {
    if (cutscene) return cutscene_camera(out) || regular_camera(out);
    return regular_camera(out);
}

// A row's picture ends at its edges while the eye may see past them: the ground goes on below
// it, and a sky above, in the colours its picture's edges are drawn in.
void fill_past_row(const engine::sprite_info& s, int frame, double top, const seen_area& seen) {
    const backdrop_edge* e = backdrop_edge_of(s.name);
    if (!e) return;
    const engine::colour old = engine::draw_get_colour();
    const double old_alpha = engine::draw_get_alpha();
    engine::draw_set_alpha(1);
    // One pixel into the picture, whose edge row is the same colour: no hairline between.
    if (e->sky_above && seen.y0 < top) {
        const auto& above = e->above[frame == 1 ? 1 : 0];
        engine::draw_set_colour(engine::make_colour_rgb(above[0], above[1], above[2]));
        engine::draw_rectangle(seen.x0, seen.y0, seen.x1, top + 1, false);
    }
    if (seen.y1 > top + s.height) {
        engine::draw_set_colour(engine::make_colour_rgb(e->below[0], e->below[1], e->below[2]));
        engine::draw_rectangle(seen.x0, top + s.height - 1, seen.x1, seen.y1, false);
    }
    engine::draw_set_colour(old);
    engine::draw_set_alpha(old_alpha);
}

void draw_tiles(engine::instance& self, const background_args& a, const followed_camera& cam) {
    const engine::sprite_info* s = engine::sprites().get(self.sprite_index);
    if (!s) return;
    const seen_area seen = seen_on_layer(cam.eye, engine::view(), self.depth);
    const int mode = tiling_mode(a.tile_x, a.tile_y);
    if (mode == tiling_row) fill_past_row(*s, static_cast<int>(self.image_index), self.y + a.offset_y, seen);
    const auto tiles = background_tiles(a, cam.zoom, s->width, s->height, self.x, self.y);
    for (const background_tile& t : background_cover(tiles, mode, s->width, s->height, seen))
        engine::draw_sprite(self.sprite_index, self.image_index, t.x, t.y);
}

background_args args_of(double camX, double camY, double camW, double camH, int buffer, bool tileX, bool tileY,
                        double offset_y, int parallax) {
    return {camX, camY, camW, camH, buffer, tileX, tileY, offset_y, parallax};
}

}  // namespace

double row_top_in_view(double offset, double sprite_h, const engine::view_state& v, double room_h) {
    const double centre = v.y + v.h / 2;
    return centre - sprite_h / 2 + offset * row_offset_share - (centre - room_h / 2) * row_climb;
}

seen_area seen_on_layer(const camera_record* eye, const engine::view_state& v, double depth) {
    const seen_area flat{v.x, v.y, v.x + v.w, v.y + v.h};
    if (!eye || !v.perspective || eye->camDist >= 0 || depth <= 0 || v.h <= 0) return flat;
    // The eye stands camDist in front of the view's centre, moved by the tilt, and looks at it:
    // a plane `depth` behind the play shows (distance + depth) x tan(fov / 2) each way.
    const double d = -eye->camDist, half_h = (d + depth) * std::tan(eye->camFov * 3.14159265358979323846 / 360);
    const double half_w = half_h * (eye->camAsp > 0 ? eye->camAsp : v.w / v.h);
    const double cx = v.x + v.w / 2 - eye->angle_x * depth / d, cy = v.y + v.h / 2 - eye->angle_y * depth / d;
    // A little more than the eye sees, for the tilt's turn and rounding.
    const double m = 1.05;
    return {std::min(flat.x0, cx - half_w * m), std::min(flat.y0, cy - half_h * m), std::max(flat.x1, cx + half_w * m),
            std::max(flat.y1, cy + half_h * m)};
}

std::vector<background_tile> background_cover(const std::vector<background_tile>& tiles, int mode, double sprite_w,
                                              double sprite_h, const seen_area& seen) {
    if (tiles.empty() || !(sprite_w > 0) || !(sprite_h > 0)) return tiles;
    const double x0 = tiles.front().x, y0 = tiles.front().y;
    // The routine's own tiles, as counts along each axis, then widened to what is seen.
    int cols = 1, rows = 1;
    if (mode == tiling_row) {
        cols = static_cast<int>(tiles.size());
    } else if (mode == tiling_column) {
        rows = static_cast<int>(tiles.size());
    } else {
        // A grid's first column comes first.
        rows = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [x0](const background_tile& t) { return t.x == x0; }));
        cols = static_cast<int>(tiles.size()) / std::max(1, rows);
    }
    int i0 = 0, i1 = cols - 1, j0 = 0, j1 = rows - 1;
    if (mode != tiling_column) {
        i0 = std::min(i0, static_cast<int>(std::floor((seen.x0 - x0) / sprite_w)));
        i1 = std::max(i1, static_cast<int>(std::ceil((seen.x1 - x0) / sprite_w)) - 1);
    }
    if (mode != tiling_row) {
        j0 = std::min(j0, static_cast<int>(std::floor((seen.y0 - y0) / sprite_h)));
        j1 = std::max(j1, static_cast<int>(std::ceil((seen.y1 - y0) / sprite_h)) - 1);
    }
    if (i0 == 0 && j0 == 0 && i1 == cols - 1 && j1 == rows - 1) return tiles;
    std::vector<background_tile> out;
    out.reserve(static_cast<std::size_t>(i1 - i0 + 1) * static_cast<std::size_t>(j1 - j0 + 1));
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) out.push_back({x0 + i * sprite_w, y0 + j * sprite_h});
    return out;
}

double parallax_factor(int parallax) {
    switch (parallax) {
    case 1: return 1.4;
    case 2: return 1.6;
    case 3: return 1.8;
    default: return 1.9;
    }
}

int tiling_mode(bool tile_x, bool tile_y) { return (tile_x ? 1 : 0) - (tile_y ? 1 : 0); }

std::vector<background_tile> background_tiles(const background_args& a, double zoom, double sprite_w,
                                              double sprite_h, double self_x, double self_y) {
    std::vector<background_tile> out;
    if (!(sprite_w > 0) || !(sprite_h > 0)) return out;
    const double factor = parallax_factor(a.parallax);
    const int w = static_cast<int>(std::trunc(a.cam_w / sprite_w)) + a.buffer;
    const int h = static_cast<int>(std::trunc(a.cam_h / sprite_h)) + a.buffer;
    // fmod keeps the sign of the view's corner: left of the room's origin the tiles stay put
    // rather than jumping a whole tile.
    const double x0 = a.cam_x * (0.7 - zoom * 0.05) * factor - std::fmod(a.cam_x, sprite_w) -
                      (a.cam_w + a.buffer * sprite_w) / 8;
    const double y0 = a.cam_y - std::fmod(a.cam_y, sprite_h) - (a.cam_h + a.buffer * sprite_h) / 8;
    switch (tiling_mode(a.tile_x, a.tile_y)) {
    case tiling_row:
        for (int i = 0; i < w; ++i) out.push_back({x0 + i * sprite_w, self_y + a.offset_y});
        break;
    case tiling_column:
        for (int i = 0; i < h; ++i) out.push_back({self_x, y0 + i * sprite_h});
        break;
    default:
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j) out.push_back({x0 + i * sprite_w, y0 + j * sprite_h});
        break;
    }
    return out;
}

void draw_background(engine::instance& self, double camX, double camY, double camW, double camH, int buffer,
                     bool tileX, bool tileY, double offset_y, int parallax) {
    followed_camera cam;
    if (!camera_for(false, cam)) return;
    draw_tiles(self, args_of(camX, camY, camW, camH, buffer, tileX, tileY, offset_y, parallax), cam);
}

void draw_background_c(engine::instance& self, double camX, double camY, double camW, double camH, int buffer,
                       bool tileX, bool tileY, double offset_y, int parallax) {
    followed_camera cam;
    if (!camera_for(true, cam)) return;
    draw_tiles(self, args_of(camX, camY, camW, camH, buffer, tileX, tileY, offset_y, parallax), cam);
}

const background_row* background_row_named(std::string_view name) {
    for (const background_row& r : background_rows)
        if (r.name == name) return &r;
    return nullptr;
}

std::string_view background_class_for(int object_number, int layer_number) {
    const int layer = layer_number >= 1 && layer_number <= 4 ? layer_number : 4;
    family f = family_hills;
    bool found = false;
    for (int label = 1; label <= backdrop_intro_0 && !found; ++label) {
        const std::array<int, 4>* objects = backdrop_objects(label);
        if (!objects) continue;
        for (int k = 0; k < 4 && !found; ++k)
            if ((*objects)[static_cast<std::size_t>(k)] == object_number) {
                f = set_families[static_cast<std::size_t>(label - 1)];
                found = true;
            }
    }
    return family_classes[f][static_cast<std::size_t>(layer - 1)];
}

int background_sprite_for(int object_number, std::string_view class_name) {
    // The object's own picture where the art has one, else its class's.
    const engine::sprite_id own = engine::sprites().find("spr_bg_" + std::to_string(object_number));
    if (own != engine::no_sprite) return own;
    return engine::sprites().find("spr_" + std::string(class_name));
}

backdrop_layer* create_background(int object_number, int layer_number, std::string_view layer) {
    const std::string_view cls = background_class_for(object_number, layer_number);
    engine::instance* i = create_named(cls, 0, 0, layer);
    auto* b = i ? i->as<backdrop_layer>() : nullptr;
    if (!b) return nullptr;
    b->object_number = object_number;
    b->layer_number = layer_number;
    b->sprite_index = background_sprite_for(object_number, cls);
    return b;
}

void background_object::on_create() {
    if (const background_row* r = row()) sprite_index = engine::sprites().find("spr_" + std::string(r->name));
}

void background_object::on_draw() {
    const background_row* r = row();
    if (!r) return;
    followed_camera cam;
    if (!camera_for(r->cutscene, cam)) return;
    // A sky of two frames shows the day in its first, the night in its second.
    if (const engine::sprite_info* s = engine::sprites().get(sprite_index); s && s->frames == 2)
        image_index = global.world_night ? 1 : 0;
    const room_controller* rc = engine::instance_find<room_controller>();
    double offset = rc ? rc->bg_offset(r->offset_layer) : 0;
    const engine::view_state& v = engine::view();
    if (r->tiling == tiling_row)
        if (const engine::sprite_info* s = engine::sprites().get(sprite_index))
            offset = row_top_in_view(offset, s->height, v, engine::rt().room_height()) - y;
    const bool tile_x = r->tiling != tiling_column;
    const bool tile_y = r->tiling != tiling_row;
    const double camX = cam.xx + r->x_shift, camW = v.w + r->width_change;
    if (r->cutscene)
        draw_background_c(*this, camX, cam.yy, camW, v.h, r->buffer, tile_x, tile_y, offset, r->parallax);
    else
        draw_background(*this, camX, cam.yy, camW, v.h, r->buffer, tile_x, tile_y, offset, r->parallax);
}

void title_bg::on_create() {
    x = 0;
    y = 0;
    sprite_index = engine::sprites().find(title_bg_sprite_name);
    image_speed = 0;
    image_index = global.title_bg_index;
    const int index = global.title_bg_index;
    // Another index leaves the three effect layers as the room has them.
    if (index < 0 || index > 2) return;
    for (int k = 0; k < 3; ++k) engine::layer_set_visible("Effect_" + std::to_string(k), k == index);
}

}  // namespace game
