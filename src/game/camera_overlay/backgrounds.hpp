#pragma once
// Parallax backgrounds: the four distant layers behind a playable room's tiles, each an
// instance of a background class that tiles its picture across the view and shifts it against
// the camera's movement; and the title screen's backdrop, `title_bg`.
//
// The room controller names the layers' objects by number; every number draws through one of
// the twenty background classes below, with its own picture where the manifest has one.
#include <string_view>
#include <vector>

#include "engine/draw.hpp"
#include "engine/instance.hpp"
#include "game/world/room_controller/room_controller.hpp"

namespace game {

// How fast a layer drifts against the camera: 1.4, 1.6, 1.8, 1.9 for layers 1 to 4 (a number
// outside 1 to 4 takes layer 4's).
double parallax_factor(int parallax);

// The tiling mode, `tile_x` - `tile_y`: a row, a column, or a grid (both flags, and neither).
inline constexpr int tiling_row = 1, tiling_grid = 0, tiling_column = -1;
int tiling_mode(bool tile_x, bool tile_y);

// What one background draw covers and how (the routines' nine arguments).
struct background_args {
    double cam_x = 0, cam_y = 0, cam_w = 0, cam_h = 0;   // the view rectangle, room coordinates
    int buffer = 0;                                      // extra tiles
    bool tile_x = false, tile_y = false;
    double offset_y = 0;                                 // a row's vertical offset
    int parallax = 1;                                    // the layer, 1 to 4
};

struct background_tile {
    double x = 0, y = 0;
};
// Where the picture goes, for a picture of `sprite_w` by `sprite_h` px on an instance at
// (`self_x`, `self_y`), under a camera at `zoom`. Empty for a picture without size.
std::vector<background_tile> background_tiles(const background_args& a, double zoom, double sprite_w,
                                              double sprite_h, double self_x, double self_y);

// Where a row of pictures stands: at the view's middle, lowered by a share of the room's offset
// for its layer, and rising a little as the camera goes down the room. A row held at one height
// of the room, as the routine alone places it, leaves a tall room's view bare above or below it.
inline constexpr double row_offset_share = 0.25, row_climb = 0.12;
double row_top_in_view(double offset, double sprite_h, const engine::view_state& v, double room_h);

// The part of a layer's plane the eye sees: the view itself, or under the camera's perspective
// (with `eye` the camera projecting it) the larger rectangle a plane `depth` behind the play shows.
struct seen_area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct camera_record;
seen_area seen_on_layer(const camera_record* eye, const engine::view_state& v, double depth);
// The routine's `tiles` (laid by `mode`) and as many more, on the same steps, as leave nothing of
// `seen` bare: the distant layers show more than the view, and a narrow room's few tiles drift
// off the view's side as the camera moves.
std::vector<background_tile> background_cover(const std::vector<background_tile>& tiles, int mode, double sprite_w,
                                              double sprite_h, const seen_area& seen);

// Draws the calling instance's sprite, at its current frame and unscaled, over the view: with the
// `camera`'s zoom, or (the `_c` form, for the prologue rooms) the `camera_cutscene`'s. Without
// that camera nothing is drawn; the `_c` form then falls back to the `camera`.
void draw_background(engine::instance& self, double camX, double camY, double camW, double camH, int buffer,
                     bool tileX, bool tileY, double offset_y, int parallax);
void draw_background_c(engine::instance& self, double camX, double camY, double camW, double camH, int buffer,
                       bool tileX, bool tileY, double offset_y, int parallax);

// One background class's row: which camera it follows, which offset of the room controller it
// takes, how it widens the view, and how it tiles.
struct background_row {
    std::string_view name;
    bool cutscene = false;     // follows `camera_cutscene`, draws with draw_background_c
    int offset_layer = 1;      // bg1_offset to bg4_offset
    double x_shift = 0;
    double width_change = 0;
    int buffer = 0;
    int tiling = tiling_row;
    int parallax = 1;
};
inline constexpr int background_class_count = 20;
// The row of a background class by name; null for another name.
const background_row* background_row_named(std::string_view name);

// The background class (one of the twenty) that a backdrop object draws through on layer
// `layer_number`, and the picture it shows.
std::string_view background_class_for(int object_number, int layer_number);
int background_sprite_for(int object_number, std::string_view class_name);

// Creates backdrop object `object_number` at (0, 0) on `layer`, as layer `layer_number` (1 to 4).
backdrop_layer* create_background(int object_number, int layer_number, std::string_view layer);

// A background class: draws itself through its row every frame.
class background_object : public backdrop_layer {
public:
    REDCAPE_OBJECT(background_object, backdrop_layer)
    void on_create() override;
    void on_draw() override;
    // This class's row; null for the abstract parent.
    virtual const background_row* row() const { return nullptr; }
};

#define REDCAPE_BACKGROUND_CLASS(cls)                                                   \
    class cls : public background_object {                                             \
    public:                                                                            \
        REDCAPE_OBJECT(cls, background_object)                                         \
        const background_row* row() const override { return background_row_named(#cls); } \
    };

REDCAPE_BACKGROUND_CLASS(bg_pp_1)
REDCAPE_BACKGROUND_CLASS(bg_pp_2)
REDCAPE_BACKGROUND_CLASS(bg_country_night_3)
REDCAPE_BACKGROUND_CLASS(bg_bridge_night_4)
REDCAPE_BACKGROUND_CLASS(bg_ac_1)
REDCAPE_BACKGROUND_CLASS(bg_path_2)
REDCAPE_BACKGROUND_CLASS(bg_path_3day)
REDCAPE_BACKGROUND_CLASS(bg_path_4day)
REDCAPE_BACKGROUND_CLASS(bg_we_1n)
REDCAPE_BACKGROUND_CLASS(bg_ch_2d)
REDCAPE_BACKGROUND_CLASS(bg_gm_3n)
REDCAPE_BACKGROUND_CLASS(bg_ch_4d)
REDCAPE_BACKGROUND_CLASS(bg_f_n_1)
REDCAPE_BACKGROUND_CLASS(bg_f_n_2)
REDCAPE_BACKGROUND_CLASS(room_test_bg_3)
REDCAPE_BACKGROUND_CLASS(room_test_bg_4)
REDCAPE_BACKGROUND_CLASS(bg_nv_1_c)
REDCAPE_BACKGROUND_CLASS(bg_nv_2_c)
REDCAPE_BACKGROUND_CLASS(bg_kb_3_c)
REDCAPE_BACKGROUND_CLASS(bg_kb_4_c)

#undef REDCAPE_BACKGROUND_CLASS

// The title screen's backdrop: one of three variants by `title_bg_index`, each with its own
// effect layer of the title room.
class title_bg : public engine::instance {
public:
    REDCAPE_OBJECT(title_bg, engine::instance)
    void on_create() override;
};
inline constexpr const char* title_bg_sprite_name = "spr_title_bg";

}  // namespace game
