#pragma once
// Drawing as a model: every draw call of a frame is recorded in order into the draw list,
// with the state it was made under. The headless backend keeps the list for tests; the
// desktop backend replays it through OpenGL.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.hpp"

namespace engine {

namespace colours {
constexpr colour white = 0xFFFFFF, black = 0x000000, red = 0x0000FF, lime = 0x00FF00, blue = 0xFF0000,
                 yellow = 0x00FFFF, aqua = 0xFFFF00, fuchsia = 0xFF00FF, gray = 0x808080, navy = 0x800000,
                 orange = 0x40A0FF, silver = 0xC0C0C0, dkgray = 0x404040, ltgray = 0xC0C0C0;
}
constexpr colour make_colour_rgb(int r, int g, int b) {
    return static_cast<colour>((b & 255) << 16 | (g & 255) << 8 | (r & 255));
}
constexpr int colour_get_red(colour c) { return c & 255; }
constexpr int colour_get_green(colour c) { return (c >> 8) & 255; }
constexpr int colour_get_blue(colour c) { return (c >> 16) & 255; }
colour merge_colour(colour a, colour b, double amount);
// Hue in degrees (any, taken modulo 360), saturation and value from 0 to 1.
colour colour_from_hsv(double hue_degrees, double saturation, double value);

enum class blend_mode : int { normal, additive, subtract, max };
enum class halign : int { left, center, right };
enum class valign : int { top, middle, bottom };

using mat4 = std::array<float, 16>;   // column-major, as OpenGL takes it
mat4 matrix_identity();

// Surface 0 is the application surface (the picture the world is drawn into); -1 is the
// screen, where the overlay draws.
constexpr int application_surface = 0;
constexpr int screen_target = -1;

struct draw_command {
    enum class kind : std::uint8_t {
        sprite, rectangle, line, circle, triangle, text, surface, tiles, particles,
        set_target, clear, set_blend, set_shader, uniform_f, uniform_i, sampler, set_view,
        present_application_surface,
        set_texfilter
    };
    kind what = kind::sprite;
    int target = application_surface;   // where it draws
    int depth = 0;                      // depth of what drew it (draw order)
    int z = 0;                          // where a perspective view puts it: a distant layer's
                                        // depth, else 0, the plane the play happens in
    int shader = -1;                    // program in use
    blend_mode blend = blend_mode::normal;
    // Operands; which ones a kind uses is written beside it in draw.cpp.
    int a = 0, b = 0;                   // sprite/surface/font/layer/system id, frame or uniform index
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    double xscale = 1, yscale = 1, angle = 0;
    colour col = 0xFFFFFF;
    colour col2 = 0xFFFFFF;             // second colour of gradients
    double alpha = 1;
    bool outline = false;
    halign h = halign::left;
    valign v = valign::top;
    double sep = -1, width = -1;        // text line spacing and wrap width; -1 unset
    std::string text;                   // text, uniform name
    std::array<float, 4> values{};      // uniform values
    int count = 0;                      // uniform component count
    mat4 view{}, projection{};          // set_view
};

class draw_list {
public:
    std::vector<draw_command> commands;
    void clear() { commands.clear(); }
    std::size_t count(draw_command::kind k) const;
};

// Text metrics come from the backend's fonts; without them a fixed-width estimate is used.
class text_measurer {
public:
    virtual ~text_measurer() = default;
    virtual double width(int font, std::string_view utf8_line) = 0;
    virtual double line_height(int font) = 0;
};
void set_text_measurer(text_measurer* m);

// The fonts of data/fonts.json by name (basic, small, italic).
struct font_info {
    std::string name;
    std::string file;   // TTF path, absolute or relative to the data folder
    int size = 16;
    int id = -1;
};
bool load_fonts(const std::string& path, std::string& error);
int font_find(std::string_view name);   // -1 when unknown
const std::vector<font_info>& fonts();

// Shaders by name (data/shaders/<name>.vsh and .fsh).
int shader_find(std::string_view name);  // registers the name on first use
const std::vector<std::string>& shader_names();

// The process-wide draw state and list.
draw_list& frame_draws();
void draw_begin_frame();                      // clears the list and resets the state
// Whether what is drawn is kept (on unless turned off). A runtime that only simulates (the
// world's checks step the hero through hundreds of thousands of frames) turns it off: the draw
// handlers still run, for what they change, but what they draw is dropped, and what only draws
// (tile layers, particles, layer hooks, the terrain's look) is not drawn at all.
void draw_set_recording(bool on);
bool draw_recording();
// The runtime sets it per instance and layer; `distant` (a backdrop layer) puts what follows
// at z = depth under a perspective view, otherwise in the play plane.
void draw_set_depth(int depth, bool distant = false);
void draw_set_default_target(int target);     // application surface for the world, screen for the overlay

void draw_set_colour(colour c);
colour draw_get_colour();
void draw_set_alpha(double a);
double draw_get_alpha();
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(halign h);
void draw_set_valign(valign v);
void gpu_set_blendmode(blend_mode m);
blend_mode gpu_get_blendmode();
halign draw_get_halign();
valign draw_get_valign();
// Linear texture filtering for what is drawn after it (off: nearest, the default).
void gpu_set_texfilter(bool linear);
bool gpu_get_texfilter();

void draw_sprite(int sprite, double frame, double x, double y);
void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     colour c, double alpha);
void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h);
void draw_self(const instance& self);
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, colour c1, colour c2, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double w);
void draw_circle(double x, double y, double r, bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_text(double x, double y, std::string_view s);
void draw_text_ext(double x, double y, std::string_view s, double sep, double w);
void draw_text_transformed(double x, double y, std::string_view s, double xs, double ys, double angle);
void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xs, double ys,
                               double angle);
void draw_clear(colour c);
void draw_clear_alpha(colour c, double alpha);
void draw_tile_layer(int layer_id);           // the runtime draws visible tile layers
// Drops the cached pictures (sprite art, text); the renderer loads them again when drawn.
void draw_texture_flush();
std::uint64_t draw_texture_flush_count();
void draw_particle_system(int system_id);

double string_width(std::string_view s);
double string_height(std::string_view s);
double string_width_ext(std::string_view s, double sep, double w);
double string_height_ext(std::string_view s, double sep, double w);
// Lines of `s` wrapped at `w` pixels (w < 0: no wrap) with the current font.
std::vector<std::string> wrap_text(std::string_view s, double w);
std::vector<std::string> wrap_text(int font, std::string_view s, double w);
// Where each line of a text goes, relative to its anchor and before scale and rotation:
// lines `sep` apart (sep < 0: the font's line height), aligned as asked.
struct text_line {
    std::string text;
    double x = 0, y = 0, width = 0;
};
std::vector<text_line> text_layout(int font, std::string_view s, double sep, double w, halign h, valign v);
double font_line_height(int font);
double font_string_width(int font, std::string_view line);

// Off-screen surfaces.
int surface_create(int w, int h);
bool surface_exists(int id);
void surface_free(int id);
bool surface_set_target(int id);
void surface_reset_target();
int surface_get_width(int id);
int surface_get_height(int id);
void surface_resize(int id, int w, int h);
void draw_surface(int id, double x, double y);
void draw_surface_ext(int id, double x, double y, double xs, double ys, double angle, colour c, double alpha);
void draw_surface_stretched(int id, double x, double y, double w, double h);
void draw_surface_stretched_ext(int id, double x, double y, double w, double h, colour c, double alpha);
struct surface_info { int id; int width; int height; bool alive; };
const std::vector<surface_info>& surfaces();

// Shaders and their uniforms, applied to what is drawn after them.
void shader_set(int shader);
void shader_reset();
int shader_current();
void shader_set_uniform_f(std::string_view name, float a);
void shader_set_uniform_f(std::string_view name, float a, float b);
void shader_set_uniform_f(std::string_view name, float a, float b, float c);
void shader_set_uniform_f(std::string_view name, float a, float b, float c, float d);
void shader_set_uniform_i(std::string_view name, int a);
// Binds a surface's picture to a sampler of the current shader.
void texture_set_stage(std::string_view sampler, int surface);
// Binds one frame of a sprite to a sampler of the current shader (masks, colour ramps).
void texture_set_stage_sprite(std::string_view sampler, int sprite, int frame);

// The view: what part of the room the application surface shows, and how.
struct view_state {
    double x = 0, y = 0, w = 960, h = 540, angle = 0;
    bool perspective = false;
    mat4 view = matrix_identity();
    mat4 projection = matrix_identity();
};
view_state& view();
void view_set(double x, double y, double w, double h);
void camera_set_view_mat(const mat4& m);
void camera_set_proj_mat(const mat4& m);
void camera_set_orthographic();
mat4 matrix_build_lookat(double xfrom, double yfrom, double zfrom, double xto, double yto, double zto,
                         double xup, double yup, double zup);
mat4 matrix_build_projection_perspective_fov(double fov_y_degrees, double aspect, double znear, double zfar);
mat4 matrix_build_projection_ortho(double w, double h, double znear, double zfar);
// Applies a first, then b: matrix_multiply(view, projection) is the whole camera.
mat4 matrix_multiply(const mat4& a, const mat4& b);
// Applies m to (x, y, z, 1).
std::array<float, 4> matrix_transform_vertex(const mat4& m, double x, double y, double z);

// Back to a fresh process: no surfaces but the application surface, no view changes, default
// draw state, an empty list (tests; a new run).
void draw_reset();

}  // namespace engine
