// The draw model: every call appends one command carrying the state it was made under.
//
// Operands by kind (fields not named keep their defaults):
//   sprite      a sprite, b frame (floor of the index, wrapped by the renderer), x1 y1 position,
//               xscale yscale angle col alpha
//   rectangle   x1 y1 x2 y2 corners (inclusive, as the engine's usual rectangles), col (top),
//               col2 (bottom), alpha, outline
//   line        x1 y1 x2 y2, width (pixels), col, alpha
//   circle      x1 y1 centre, x2 radius, col, alpha, outline
//   triangle    x1 y1 x2 y2 x3 y3, col, alpha, outline
//   text        a font, x1 y1 anchor, text, h v, sep width, xscale yscale angle, col, alpha
//   surface     a surface, x1 y1 position, xscale yscale angle, col, alpha
//   tiles       a layer id
//   particles   a particle system id
//   set_target  a target; b 1 when set by surface_set_target (drawn in the surface's own pixels),
//               0 when it is the phase's default target (the world through the view, the overlay
//               in GUI coordinates)
//   clear       col, alpha
//   set_blend   blend
//   set_shader  shader (-1: the default program)
//   uniform_f   text name, values, count 1..4
//   uniform_i   text name, a value (also values[0]), count 1
//   sampler     text sampler name; a surface and b -1, or a sprite and b its frame
//   set_view    a 1 for a perspective view; x1 y1 x2 y2 the view rectangle (x, y, w, h), angle,
//               view projection
//   present_application_surface  the application surface stretched over the overlay; the
//               runtime records it before the overlay while automatic presentation is on
//   set_texfilter  a 1 for linear filtering
#include "engine/draw.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/sprites.hpp"
#include "engine/window.hpp"

namespace engine {

namespace {

struct draw_state {
    int default_target = application_surface;
    std::vector<int> target_stack;
    int depth = 0;
    int z = 0;
    int shader = -1;
    blend_mode blend = blend_mode::normal;
    bool texfilter = false;
    colour col = colours::white;
    double alpha = 1;
    int font = -1;
    halign h = halign::left;
    valign v = valign::top;
};

draw_list g_list;
draw_state g_state;
text_measurer* g_measurer = nullptr;
std::vector<font_info> g_fonts;
std::vector<std::string> g_shaders;
std::vector<surface_info> g_surfaces;
view_state g_view;

void sync_application_surface() {
    if (g_surfaces.empty()) g_surfaces.push_back({application_surface, 0, 0, true});
    surface_info& s = g_surfaces[0];
    s.width = window().app_w;
    s.height = window().app_h;
    s.alive = true;
}

int current_target() {
    return g_state.target_stack.empty() ? g_state.default_target : g_state.target_stack.back();
}

bool g_recording = true;

draw_command& push(draw_command::kind k) {
    // Not kept: the caller fills a command that is dropped.
    static draw_command dropped;
    draw_command& c = g_recording ? g_list.commands.emplace_back() : dropped;
    c.what = k;
    c.target = current_target();
    c.depth = g_state.depth;
    c.z = g_state.z;
    c.shader = g_state.shader;
    c.blend = g_state.blend;
    c.col = g_state.col;
    c.col2 = g_state.col;
    c.alpha = g_state.alpha;
    c.a = g_state.font;
    c.h = g_state.h;
    c.v = g_state.v;
    return c;
}

void push_target(int target, bool own_pixels) {
    draw_command& c = push(draw_command::kind::set_target);
    c.a = target;
    c.b = own_pixels ? 1 : 0;
}

void push_view() {
    draw_command& c = push(draw_command::kind::set_view);
    c.a = g_view.perspective ? 1 : 0;
    c.x1 = g_view.x;
    c.y1 = g_view.y;
    c.x2 = g_view.w;
    c.y2 = g_view.h;
    c.angle = g_view.angle;
    c.view = g_view.view;
    c.projection = g_view.projection;
}

const font_info* font_get(int font) {
    if (font >= 0 && font < static_cast<int>(g_fonts.size())) return &g_fonts[font];
    return nullptr;
}

int font_size(int font) {
    const font_info* f = font_get(font);
    return f ? f->size : 16;
}

std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

void push_uniform_f(std::string_view name, int count, float a, float b, float c, float d) {
    draw_command& cmd = push(draw_command::kind::uniform_f);
    cmd.text = std::string(name);
    cmd.values = {a, b, c, d};
    cmd.count = count;
}

double deg2rad(double d) { return d * 3.14159265358979323846 / 180.0; }

}  // namespace

std::size_t draw_list::count(draw_command::kind k) const {
    return static_cast<std::size_t>(
        std::count_if(commands.begin(), commands.end(), [k](const draw_command& c) { return c.what == k; }));
}

colour colour_from_hsv(double hue_degrees, double saturation, double value) {
    double hue = std::fmod(hue_degrees, 360.0);
    if (hue < 0) hue += 360;
    const double h = hue / 60.0;
    const double c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [m](double f) { return static_cast<int>(std::lround(std::clamp(f + m, 0.0, 1.0) * 255)); };
    return make_colour_rgb(byte(r), byte(g), byte(b));
}

colour merge_colour(colour a, colour b, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    auto mix = [amount](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * amount));
    };
    return make_colour_rgb(mix(colour_get_red(a), colour_get_red(b)), mix(colour_get_green(a), colour_get_green(b)),
                           mix(colour_get_blue(a), colour_get_blue(b)));
}

mat4 matrix_identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// ---- text metrics ----

void set_text_measurer(text_measurer* m) { g_measurer = m; }

double font_line_height(int font) {
    if (g_measurer) return g_measurer->line_height(font);
    return font_size(font) + 2;
}

double font_string_width(int font, std::string_view line) {
    if (g_measurer) return g_measurer->width(font, line);
    return 0.6 * font_size(font) * static_cast<double>(utf8_length(line));
}

std::vector<std::string> wrap_text(int font, std::string_view s, double w) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = s.find('\n', start);
        std::string_view para = s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (w < 0) {
            lines.emplace_back(para);
        } else {
            // Greedy word wrap; a word wider than the width keeps a line of its own.
            std::string current;
            bool have = false;
            std::size_t p = 0;
            while (true) {
                const std::size_t sp = para.find(' ', p);
                std::string_view word = para.substr(p, sp == std::string_view::npos ? std::string_view::npos : sp - p);
                if (!have) {
                    current.assign(word);
                    have = true;
                } else {
                    std::string candidate = current;
                    candidate += ' ';
                    candidate += word;
                    if (!current.empty() && font_string_width(font, candidate) > w) {
                        lines.push_back(std::move(current));
                        current.assign(word);
                    } else {
                        current = std::move(candidate);
                    }
                }
                if (sp == std::string_view::npos) break;
                p = sp + 1;
            }
            lines.push_back(std::move(current));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> wrap_text(std::string_view s, double w) { return wrap_text(g_state.font, s, w); }

std::vector<text_line> text_layout(int font, std::string_view s, double sep, double w, halign h, valign v) {
    const std::vector<std::string> wrapped = wrap_text(font, s, w);
    const double lh = sep < 0 ? font_line_height(font) : sep;
    const double total = lh * static_cast<double>(wrapped.size());
    double y = 0;
    if (v == valign::middle) y = -total / 2;
    if (v == valign::bottom) y = -total;
    std::vector<text_line> out;
    out.reserve(wrapped.size());
    for (const std::string& line : wrapped) {
        text_line t;
        t.width = font_string_width(font, line);
        t.x = h == halign::left ? 0 : h == halign::center ? -t.width / 2 : -t.width;
        t.y = y;
        t.text = line;
        out.push_back(std::move(t));
        y += lh;
    }
    return out;
}

double string_width(std::string_view s) { return string_width_ext(s, -1, -1); }
double string_height(std::string_view s) { return string_height_ext(s, -1, -1); }

double string_width_ext(std::string_view s, double sep, double w) {
    double widest = 0;
    for (const std::string& line : wrap_text(g_state.font, s, w))
        widest = std::max(widest, font_string_width(g_state.font, line));
    return widest;
}

double string_height_ext(std::string_view s, double sep, double w) {
    const double lh = sep < 0 ? font_line_height(g_state.font) : sep;
    return lh * static_cast<double>(wrap_text(g_state.font, s, w).size());
}

// ---- fonts and shaders ----

bool load_fonts(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(buf.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("fonts") || !j["fonts"].is_array()) {
        error = path + ": expected an object with a \"fonts\" array";
        return false;
    }
    std::vector<font_info> loaded;
    for (std::size_t i = 0; i < j["fonts"].size(); ++i) {
        const nlohmann::json& f = j["fonts"][i];
        const std::string where = path + ": fonts[" + std::to_string(i) + "]: ";
        if (!f.is_object()) {
            error = where + "not an object";
            return false;
        }
        if (!f.contains("name") || !f["name"].is_string() || f["name"].get<std::string>().empty()) {
            error = where + "\"name\" must be a non-empty string";
            return false;
        }
        if (!f.contains("file") || !f["file"].is_string()) {
            error = where + "\"file\" must be a string";
            return false;
        }
        font_info info;
        info.name = f["name"].get<std::string>();
        info.file = f["file"].get<std::string>();
        if (f.contains("size")) {
            if (!f["size"].is_number_integer() || f["size"].get<long long>() < 1 || f["size"].get<long long>() > 512) {
                error = where + "\"size\" must be a whole number from 1 to 512";
                return false;
            }
            info.size = f["size"].get<int>();
        }
        for (const font_info& other : loaded) {
            if (other.name == info.name) {
                error = where + "font \"" + info.name + "\" is named twice";
                return false;
            }
        }
        info.id = static_cast<int>(loaded.size());
        loaded.push_back(std::move(info));
    }
    g_fonts = std::move(loaded);
    return true;
}

int font_find(std::string_view name) {
    for (const font_info& f : g_fonts)
        if (f.name == name) return f.id;
    return -1;
}

const std::vector<font_info>& fonts() { return g_fonts; }

int shader_find(std::string_view name) {
    for (std::size_t i = 0; i < g_shaders.size(); ++i)
        if (g_shaders[i] == name) return static_cast<int>(i);
    g_shaders.emplace_back(name);
    return static_cast<int>(g_shaders.size()) - 1;
}

const std::vector<std::string>& shader_names() { return g_shaders; }

// ---- frame and state ----

draw_list& frame_draws() { return g_list; }

void draw_set_recording(bool on) { g_recording = on; }
bool draw_recording() { return g_recording; }

// Colour, alpha, font and alignment carry over from frame to frame, as the engine's usual draw
// state does; targets, shader, blending and filtering start clean so a handler that forgot to
// reset them cannot spoil the next frame's picture.
void draw_begin_frame() {
    g_list.clear();
    g_state.target_stack.clear();
    g_state.default_target = application_surface;
    g_state.depth = 0;
    g_state.z = 0;
    g_state.shader = -1;
    g_state.blend = blend_mode::normal;
    g_state.texfilter = false;
    sync_application_surface();
    // The view as the frame starts, so a change made during the frame applies from there on.
    push_view();
}

void draw_set_depth(int depth, bool distant) {
    g_state.depth = depth;
    g_state.z = distant ? depth : 0;
}

void draw_set_default_target(int target) {
    g_state.default_target = target;
    if (g_state.target_stack.empty()) push_target(target, false);
}

void draw_set_colour(colour c) { g_state.col = c & 0xFFFFFF; }
colour draw_get_colour() { return g_state.col; }
void draw_set_alpha(double a) { g_state.alpha = a; }
double draw_get_alpha() { return g_state.alpha; }
void draw_set_font(int font) { g_state.font = font; }
int draw_get_font() { return g_state.font; }
void draw_set_halign(halign h) { g_state.h = h; }
void draw_set_valign(valign v) { g_state.v = v; }
halign draw_get_halign() { return g_state.h; }
valign draw_get_valign() { return g_state.v; }

void gpu_set_blendmode(blend_mode m) {
    g_state.blend = m;
    push(draw_command::kind::set_blend);
}
blend_mode gpu_get_blendmode() { return g_state.blend; }

void gpu_set_texfilter(bool linear) {
    g_state.texfilter = linear;
    push(draw_command::kind::set_texfilter).a = linear ? 1 : 0;
}
bool gpu_get_texfilter() { return g_state.texfilter; }

// ---- shapes, sprites, text ----

void draw_sprite(int sprite, double frame, double x, double y) {
    draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, colours::white, g_state.alpha);
}

void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     colour c, double alpha) {
    if (sprite < 0) return;
    draw_command& cmd = push(draw_command::kind::sprite);
    cmd.a = sprite;
    cmd.b = static_cast<int>(std::floor(frame));
    cmd.x1 = x;
    cmd.y1 = y;
    cmd.xscale = xscale;
    cmd.yscale = yscale;
    cmd.angle = angle;
    cmd.col = c & 0xFFFFFF;
    cmd.alpha = alpha;
}

void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h) {
    const sprite_info* info = sprites().get(sprite);
    const double sw = info ? std::max(1, info->width) : 1;
    const double sh = info ? std::max(1, info->height) : 1;
    const double xs = w / sw, ys = h / sh;
    // The box is placed by its top-left corner, so the origin is undone at the new scale.
    const double ox = info ? info->origin_x * xs : 0, oy = info ? info->origin_y * ys : 0;
    draw_sprite_ext(sprite, frame, x + ox, y + oy, xs, ys, 0, colours::white, g_state.alpha);
}

void draw_self(const instance& self) {
    draw_sprite_ext(self.sprite_index, self.image_index, self.x, self.y, self.image_xscale, self.image_yscale,
                    self.image_angle, self.image_blend, self.image_alpha);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    draw_rectangle_colour(x1, y1, x2, y2, g_state.col, g_state.col, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, colour c1, colour c2, bool outline) {
    draw_command& cmd = push(draw_command::kind::rectangle);
    cmd.x1 = std::min(x1, x2);
    cmd.y1 = std::min(y1, y2);
    cmd.x2 = std::max(x1, x2);
    cmd.y2 = std::max(y1, y2);
    cmd.col = c1 & 0xFFFFFF;
    cmd.col2 = c2 & 0xFFFFFF;
    cmd.outline = outline;
}

void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_line_width(double x1, double y1, double x2, double y2, double w) {
    draw_command& cmd = push(draw_command::kind::line);
    cmd.x1 = x1;
    cmd.y1 = y1;
    cmd.x2 = x2;
    cmd.y2 = y2;
    cmd.width = w;
}

void draw_circle(double x, double y, double r, bool outline) {
    draw_command& cmd = push(draw_command::kind::circle);
    cmd.x1 = x;
    cmd.y1 = y;
    cmd.x2 = r;
    cmd.outline = outline;
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    draw_command& cmd = push(draw_command::kind::triangle);
    cmd.x1 = x1;
    cmd.y1 = y1;
    cmd.x2 = x2;
    cmd.y2 = y2;
    cmd.x3 = x3;
    cmd.y3 = y3;
    cmd.outline = outline;
}

void draw_text(double x, double y, std::string_view s) { draw_text_ext_transformed(x, y, s, -1, -1, 1, 1, 0); }

void draw_text_ext(double x, double y, std::string_view s, double sep, double w) {
    draw_text_ext_transformed(x, y, s, sep, w, 1, 1, 0);
}

void draw_text_transformed(double x, double y, std::string_view s, double xs, double ys, double angle) {
    draw_text_ext_transformed(x, y, s, -1, -1, xs, ys, angle);
}

void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xs, double ys,
                               double angle) {
    draw_command& cmd = push(draw_command::kind::text);
    cmd.a = g_state.font;
    cmd.x1 = x;
    cmd.y1 = y;
    cmd.text = std::string(s);
    cmd.sep = sep;
    cmd.width = w;
    cmd.xscale = xs;
    cmd.yscale = ys;
    cmd.angle = angle;
}

void draw_clear(colour c) { draw_clear_alpha(c, 1); }

namespace {
std::uint64_t g_texture_flushes = 0;
}
void draw_texture_flush() { ++g_texture_flushes; }
std::uint64_t draw_texture_flush_count() { return g_texture_flushes; }

void draw_clear_alpha(colour c, double alpha) {
    draw_command& cmd = push(draw_command::kind::clear);
    cmd.col = c & 0xFFFFFF;
    cmd.alpha = alpha;
}

void draw_tile_layer(int layer_id) { push(draw_command::kind::tiles).a = layer_id; }

void draw_particle_system(int system_id) { push(draw_command::kind::particles).a = system_id; }

// ---- surfaces ----

int surface_create(int w, int h) {
    sync_application_surface();
    w = std::max(1, w);
    h = std::max(1, h);
    const int id = static_cast<int>(g_surfaces.size());
    g_surfaces.push_back({id, w, h, true});
    return id;
}

bool surface_exists(int id) {
    sync_application_surface();
    return id >= 0 && id < static_cast<int>(g_surfaces.size()) && g_surfaces[id].alive;
}

// Ids are never reused, so a freed id kept by its owner keeps answering "does not exist".
void surface_free(int id) {
    if (id == application_surface || !surface_exists(id)) return;
    g_surfaces[id].alive = false;
}

bool surface_set_target(int id) {
    if (!surface_exists(id)) return false;
    g_state.target_stack.push_back(id);
    push_target(id, true);
    return true;
}

void surface_reset_target() {
    if (g_state.target_stack.empty()) return;
    g_state.target_stack.pop_back();
    push_target(current_target(), !g_state.target_stack.empty());
}

int surface_get_width(int id) { return surface_exists(id) ? g_surfaces[id].width : -1; }
int surface_get_height(int id) { return surface_exists(id) ? g_surfaces[id].height : -1; }

void surface_resize(int id, int w, int h) {
    if (!surface_exists(id) || w < 1 || h < 1) return;
    if (id == application_surface) {
        window().app_w = w;
        window().app_h = h;
        sync_application_surface();
        return;
    }
    g_surfaces[id].width = w;
    g_surfaces[id].height = h;
}

void draw_surface(int id, double x, double y) { draw_surface_ext(id, x, y, 1, 1, 0, colours::white, g_state.alpha); }

void draw_surface_ext(int id, double x, double y, double xs, double ys, double angle, colour c, double alpha) {
    if (!surface_exists(id)) return;
    draw_command& cmd = push(draw_command::kind::surface);
    cmd.a = id;
    cmd.x1 = x;
    cmd.y1 = y;
    cmd.xscale = xs;
    cmd.yscale = ys;
    cmd.angle = angle;
    cmd.col = c & 0xFFFFFF;
    cmd.alpha = alpha;
}

void draw_surface_stretched(int id, double x, double y, double w, double h) {
    draw_surface_stretched_ext(id, x, y, w, h, colours::white, g_state.alpha);
}

void draw_surface_stretched_ext(int id, double x, double y, double w, double h, colour c, double alpha) {
    if (!surface_exists(id)) return;
    draw_surface_ext(id, x, y, w / g_surfaces[id].width, h / g_surfaces[id].height, 0, c, alpha);
}

const std::vector<surface_info>& surfaces() {
    sync_application_surface();
    return g_surfaces;
}

// ---- shaders ----

void shader_set(int shader) {
    g_state.shader = shader;
    push(draw_command::kind::set_shader).a = shader;
}

void shader_reset() { shader_set(-1); }
int shader_current() { return g_state.shader; }

void shader_set_uniform_f(std::string_view name, float a) { push_uniform_f(name, 1, a, 0, 0, 0); }
void shader_set_uniform_f(std::string_view name, float a, float b) { push_uniform_f(name, 2, a, b, 0, 0); }
void shader_set_uniform_f(std::string_view name, float a, float b, float c) { push_uniform_f(name, 3, a, b, c, 0); }
void shader_set_uniform_f(std::string_view name, float a, float b, float c, float d) {
    push_uniform_f(name, 4, a, b, c, d);
}

void shader_set_uniform_i(std::string_view name, int a) {
    draw_command& cmd = push(draw_command::kind::uniform_i);
    cmd.text = std::string(name);
    cmd.a = a;
    cmd.values = {static_cast<float>(a), 0, 0, 0};
    cmd.count = 1;
}

void texture_set_stage(std::string_view sampler, int surface) {
    draw_command& cmd = push(draw_command::kind::sampler);
    cmd.text = std::string(sampler);
    cmd.a = surface;
    cmd.b = -1;
}

void texture_set_stage_sprite(std::string_view sampler, int sprite, int frame) {
    draw_command& cmd = push(draw_command::kind::sampler);
    cmd.text = std::string(sampler);
    cmd.a = sprite;
    cmd.b = std::max(0, frame);
}

// ---- the view and matrices ----

view_state& view() { return g_view; }

void view_set(double x, double y, double w, double h) {
    g_view.x = x;
    g_view.y = y;
    if (w > 0) g_view.w = w;
    if (h > 0) g_view.h = h;
    push_view();
}

void camera_set_view_mat(const mat4& m) {
    g_view.view = m;
    g_view.perspective = true;
    push_view();
}

void camera_set_proj_mat(const mat4& m) {
    g_view.projection = m;
    g_view.perspective = true;
    push_view();
}

void camera_set_orthographic() {
    g_view.perspective = false;
    g_view.view = matrix_identity();
    g_view.projection = matrix_identity();
    push_view();
}

// Room space has y pointing down and z pointing away from the viewer (a layer of greater depth
// lies farther off): a left-handed frame. The look-at matrix maps the eye to the origin with the
// line of sight along +z, x to the right and the up vector's side along +y, so with up (0, 1, 0)
// room y stays screen-down. The projections map the visible part to x, y, z in -1..1 (OpenGL's
// clip volume) with +y downwards; the renderer turns that the right way up for the machine.
mat4 matrix_build_lookat(double xfrom, double yfrom, double zfrom, double xto, double yto, double zto,
                         double xup, double yup, double zup) {
    double fx = xto - xfrom, fy = yto - yfrom, fz = zto - zfrom;
    double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (fl == 0) return matrix_identity();
    fx /= fl, fy /= fl, fz /= fl;
    // s = up x f
    double sx = yup * fz - zup * fy, sy = zup * fx - xup * fz, sz = xup * fy - yup * fx;
    double sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    if (sl == 0) return matrix_identity();
    sx /= sl, sy /= sl, sz /= sl;
    // u = f x s
    const double ux = fy * sz - fz * sy, uy = fz * sx - fx * sz, uz = fx * sy - fy * sx;
    mat4 m{};
    m[0] = static_cast<float>(sx);
    m[4] = static_cast<float>(sy);
    m[8] = static_cast<float>(sz);
    m[12] = static_cast<float>(-(sx * xfrom + sy * yfrom + sz * zfrom));
    m[1] = static_cast<float>(ux);
    m[5] = static_cast<float>(uy);
    m[9] = static_cast<float>(uz);
    m[13] = static_cast<float>(-(ux * xfrom + uy * yfrom + uz * zfrom));
    m[2] = static_cast<float>(fx);
    m[6] = static_cast<float>(fy);
    m[10] = static_cast<float>(fz);
    m[14] = static_cast<float>(-(fx * xfrom + fy * yfrom + fz * zfrom));
    m[15] = 1;
    return m;
}

mat4 matrix_build_projection_perspective_fov(double fov_y_degrees, double aspect, double znear, double zfar) {
    const double f = 1.0 / std::tan(deg2rad(fov_y_degrees) / 2);
    if (aspect == 0 || zfar == znear || !std::isfinite(f)) return matrix_identity();
    mat4 m{};
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((zfar + znear) / (zfar - znear));
    m[11] = 1;
    m[14] = static_cast<float>(-2 * zfar * znear / (zfar - znear));
    return m;
}

mat4 matrix_build_projection_ortho(double w, double h, double znear, double zfar) {
    if (w == 0 || h == 0 || zfar == znear) return matrix_identity();
    mat4 m{};
    m[0] = static_cast<float>(2 / w);
    m[5] = static_cast<float>(2 / h);
    m[10] = static_cast<float>(2 / (zfar - znear));
    m[14] = static_cast<float>(-(zfar + znear) / (zfar - znear));
    m[15] = 1;
    return m;
}

// As the engine's usual matrix_multiply: the result applies a first, then b (the product b * a
// of the column-vector matrices), so matrix_multiply(view, projection) is the whole camera.
mat4 matrix_multiply(const mat4& a, const mat4& b) {
    mat4 r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += static_cast<double>(b[k * 4 + row]) * a[col * 4 + k];
            r[col * 4 + row] = static_cast<float>(s);
        }
    return r;
}

std::array<float, 4> matrix_transform_vertex(const mat4& m, double x, double y, double z) {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = static_cast<float>(m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row]);
    return r;
}

void draw_reset() {
    g_list.clear();
    g_state = draw_state{};
    g_surfaces.clear();
    sync_application_surface();
    g_view = view_state{};
}

}  // namespace engine
