/*
 * Turns a frame's draw commands into OpenGL calls and leaves the picture in an off-screen
 * framebuffer, to be copied to a window or read back. render() sets the state afresh and hands the
 * commands to replay(), whose drawing functions append triangles to one vertex list. flush() draws
 * that list before the program, blending, texture, target, matrix or filter changes, so vertices
 * are drawn under the state they were queued for. init() must succeed, with a GL context current,
 * before render(). Pictures, text lines and shader programs are made at first use and kept; boxes
 * or the default program stand in for failures.
 */
#include "engine/sdl/gl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/particles.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/placeholder.hpp"
#include "engine/sdl/sdl_text.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"

namespace engine::sdl {

// Takes the smaller of the two ratios, so the whole overlay fits, and splits the space left over
// evenly. A 960 x 540 overlay on a 1280 x 800 screen gets min(1.333, 1.481) = 1.333 and covers
// 1280 x 720, which leaves offsets of 0 and 40. A size of zero or less gives back the fit as first
// made, before anything is divided.
gui_fit fit_gui(int gui_w, int gui_h, int screen_w, int screen_h) {
    gui_fit f;
    if (gui_w <= 0 || gui_h <= 0 || screen_w <= 0 || screen_h <= 0) return f;
    f.scale = std::min(static_cast<double>(screen_w) / gui_w, static_cast<double>(screen_h) / gui_h);
    f.offset_x = (screen_w - gui_w * f.scale) / 2;
    f.offset_y = (screen_h - gui_h * f.scale) / 2;
    return f;
}

namespace {

// The program every draw uses unless a shader is set; custom shaders follow the same names
// (data/shaders/passthrough.vsh and .fsh are copies of these, as a template).
constexpr const char* default_vsh = R"(#version 330 core
in vec3 in_position;
in vec2 in_texcoord;
in vec4 in_colour;
uniform mat4 u_matrix;
out vec2 v_texcoord;
out vec4 v_colour;
void main() {
    gl_Position = u_matrix * vec4(in_position, 1.0);
    v_texcoord = in_texcoord;
    v_colour = in_colour;
}
)";

constexpr const char* default_fsh = R"(#version 330 core
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    frag_colour = texture(u_texture, v_texcoord) * v_colour;
}
)";

// The memory layout is part of the contract with init(), which describes these fields to OpenGL by
// offset and by type. A change here needs the matching glVertexAttribPointer call changed.
struct vertex {
    float x, y, z, u, v;
    std::uint32_t rgba;   // bytes r, g, b, a
};

struct texture {
    GLuint id = 0;
    int w = 0, h = 0;
};

struct framebuffer {
    GLuint fb = 0;
    texture tex;
};

// A linked shader program with what has been looked up and set in it. OpenGL keeps uniform values
// per program, so the matrix and the samplers are tracked here and not once for the renderer.
struct program {
    GLuint id = 0;
    bool failed = false;
    std::string error;
    // -1 when the linked program has no such active uniform; the code that sets them checks for
    // it.
    GLint u_matrix = -1, u_texture = -1;
    // Holds -1 for names that were not found as well, so those are not asked for again either.
    std::unordered_map<std::string, GLint> locations;
    std::unordered_map<std::string, int> units;          // sampler name -> texture unit
    // use_program() binds these again on each switch, because the texture units are shared by all
    // the programs.
    std::map<int, GLuint> bound;                          // unit -> texture
    // Starts at a number the renderer's own serial does not reach in practice, so the first flush
    // with this program uploads the matrix.
    std::uint64_t matrix_serial = ~0ull;
};

struct sprite_art {
    // Set before the load is attempted, so a picture that fails is not read again at each draw.
    bool tried = false;
    texture tex;          // 0 when the sprite has no art: the placeholder draws instead
    int frame_w = 0, frame_h = 0, per_row = 1;
    int margin = 0;       // the picture's cells stand out beyond the frame by this on every side (picture_margin)
};

struct text_entry {
    texture tex;
    // The frame number of the last draw, which evict_texts() compares with the current one.
    std::uint64_t used = 0;
};

// Puts the clamped, rounded alpha into the top byte above a colour whose lowest byte is red. An
// alpha of 0.5 becomes 0.5 * 255 + 0.5 = 128. In little-endian memory the bytes then lie as r, g,
// b, a, which is how the vertex colour is read.
constexpr std::uint32_t pack(colour c, double alpha) {
    const double a = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    return (c & 0xFFFFFF) | static_cast<std::uint32_t>(a * 255 + 0.5) << 24;
}

// Adding 127 before the division rounds to nearest: 128 times 255 gives 32767 / 255 = 128, so
// white leaves a colour as it was. The top byte comes out as zero, ready for pack() to fill.
colour multiply(colour a, colour b) {
    auto ch = [](std::uint32_t x, std::uint32_t y) { return (x * y + 127) / 255; };
    return ch(a & 255, b & 255) | ch((a >> 8) & 255, (b >> 8) & 255) << 8 | ch((a >> 16) & 255, (b >> 16) & 255) << 16;
}

// Halves the three channels in one shift. The mask removes the bit that crosses into the channel
// below: 0x010000 shifts to 0x008000, which would otherwise brighten the middle channel.
colour darker(colour c) { return (c >> 1) & 0x7F7F7F; }

// A 2-D placement: local pixel (lx, ly) -> target coordinates.
struct placement {
    // With no angle the cosine and sine stay at exactly 1 and 0, so unrotated corners pick up no
    // rounding from trigonometry.
    double x = 0, y = 0, ox = 0, oy = 0, xs = 1, ys = 1, c = 1, s = 0;
    placement(double px, double py, double orx, double ory, double sx, double sy, double angle_deg)
        : x(px), y(py), ox(orx), oy(ory), xs(sx), ys(sy) {
        if (angle_deg != 0) {
            const double r = angle_deg * 3.14159265358979323846 / 180;
            c = std::cos(r);
            s = std::sin(r);
        }
    }
    // Counter-clockwise on the screen, y pointing down.
    std::array<float, 2> at(double lx, double ly) const {
        // The origin is subtracted before scaling, so scaling and turning both leave the origin at
        // (x, y). At 90 degrees a point 10 to the right of it has px = 10, c = 0, s = 1 and lands
        // at (x, y - 10), straight above.
        const double px = (lx - ox) * xs, py = (ly - oy) * ys;
        return {static_cast<float>(x + px * c + py * s), static_cast<float>(y - px * s + py * c)};
    }
};

// `ok` tells a file that cannot be opened from an empty one, since both give an empty string.
std::string read_text(const std::filesystem::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// Returns 0 on failure, with the compiler's log in `error` behind the stage's name and the shader
// object already deleted. On success the caller owns the shader and has to delete it.
GLuint compile(GLenum kind, const std::string& src, const std::string& what, std::string& error) {
    GLuint sh = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        error = what + ": " + log;
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Builds a program from two sources and stores it in `prog` only once linking has succeeded; on
// failure `prog` stays as it was and the GL objects made on the way are deleted. On success the
// new program is left in use, which a caller in the middle of a frame has to undo.
bool link(program& prog, const std::string& vsh, const std::string& fsh, const std::string& what,
          std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vsh, what + ".vsh", error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fsh, what + ".fsh", error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    // Locations take effect at link time, so they are bound before it. The numbers are the ones
    // init() uses for the vertex array, which lets a single vertex array serve the default and the
    // custom programs.
    glBindAttribLocation(id, 0, "in_position");
    glBindAttribLocation(id, 1, "in_texcoord");
    glBindAttribLocation(id, 2, "in_colour");
    glBindFragDataLocation(id, 0, "frag_colour");
    glLinkProgram(id);
    // An attached shader is only marked for deletion here; OpenGL keeps it until the program
    // itself goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error = what + ": link: " + log;
        glDeleteProgram(id);
        return false;
    }
    prog.id = id;
    prog.u_matrix = glGetUniformLocation(id, "u_matrix");
    prog.u_texture = glGetUniformLocation(id, "u_texture");
    glUseProgram(id);
    // Unit 0 carries the texture of the current batch. The samplers a custom shader names for
    // itself are numbered from 1 in set_sampler().
    if (prog.u_texture >= 0) glUniform1i(prog.u_texture, 0);
    return true;
}

// Uploads tightly packed RGBA rows and leaves the new texture bound on the active unit. A null
// `rgba` reserves storage with undefined contents, which is why make_fb() clears straight
// afterwards.
texture make_texture(int w, int h, const void* rgba) {
    texture t;
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // OpenGL's default minifying filter expects mipmaps, and none are made here; without this the
    // texture would be incomplete and could not be sampled. flush() later sets the filter the
    // batch asks for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// Resets the record as well, so freeing the same one twice does nothing the second time.
void free_texture(texture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = texture{};
}

// An image file as RGBA rows from the top.
bool load_image(const std::string& path, std::vector<std::uint32_t>& px, int& w, int& h, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = IMG_GetError();
        return false;
    }
    // Whatever the file's own format, the pixels become 32-bit values with red in the lowest byte,
    // the same layout that pack() makes.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!c) {
        error = SDL_GetError();
        return false;
    }
    w = c->w;
    h = c->h;
    // Copied row by row because a surface's pitch may be larger than its width times four.
    px.resize(static_cast<std::size_t>(w) * h);
    SDL_LockSurface(c);
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * w], static_cast<std::uint8_t*>(c->pixels) + y * c->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

// The particle shapes, one 64 x 64 cell each in a row, white with the shape in alpha.
std::vector<std::uint32_t> shape_atlas() {
    constexpr int cell = 64;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(cell) * part_shape_count * cell, 0);
    // A hash of the cell position scaled to 0..1, so the speckle is the same at each start. The
    // arithmetic is unsigned, where overflow wraps by definition.
    auto noise = [](int x, int y) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 1023) / 1023.0;
    };
    for (int s = 0; s < part_shape_count; ++s) {
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // Measured from pixel centres: the middle pixels, 31 and 32, are at -0.5 and 0.5.
                // `r` is 1 at the middle of a cell's side and about 1.4 in its corners, so 1 - r
                // can be negative and is clamped below.
                const double dx = x + 0.5 - cell / 2.0, dy = y + 0.5 - cell / 2.0;
                const double r = std::sqrt(dx * dx + dy * dy) / (cell / 2.0);
                const double ang = std::atan2(dy, dx);
                double a = 0;
                switch (static_cast<part_shape>(s)) {
                    // Only the offsets -0.5 and 0.5 are under 1.5, as the next ones are exactly
                    // 1.5; the dot is 2 x 2 pixels.
                    case part_shape::pixel: a = std::fabs(dx) < 1.5 && std::fabs(dy) < 1.5; break;
                    // The factor 20 makes a soft rim: alpha is full up to r = 0.90 and reaches
                    // zero at r = 0.95.
                    case part_shape::disk: a = std::clamp((0.95 - r) * 20, 0.0, 1.0); break;
                    case part_shape::square: a = 1; break;
                    case part_shape::line: a = std::fabs(dy) < 2 ? 1 : 0; break;
                    case part_shape::star: {
                        // |cos(2.5 * ang)| peaks five times in a full turn, which makes five
                        // points. The edge runs from 0.45 between the points to 0.95 at their
                        // tips, and the cube narrows them.
                        const double edge = 0.45 + 0.5 * std::pow(std::fabs(std::cos(2.5 * ang)), 3);
                        a = std::clamp((edge - r) * 20, 0.0, 1.0);
                        break;
                    }
                    case part_shape::circle: a = std::clamp(1 - std::fabs(r - 0.88) * 25, 0.0, 1.0); break;
                    // Falls to zero 0.2 either side of r = 0.7, so the band is much wider than the
                    // circle's, which ends 0.04 from its own radius.
                    case part_shape::ring: a = std::clamp(1 - std::fabs(r - 0.7) * 5, 0.0, 1.0); break;
                    case part_shape::sphere: a = std::clamp(1 - r, 0.0, 1.0); break;
                    case part_shape::flare:
                        a = std::clamp(std::pow(std::max(0.0, 1 - r), 3) +
                                           (std::fabs(dx) < 1 || std::fabs(dy) < 1 ? 0.6 * (1 - r) : 0),
                                       0.0, 1.0);
                        break;
                    case part_shape::spark:
                        a = std::clamp((std::fabs(dx) < 1.5 || std::fabs(dy) < 1.5 ? 1 - r : 0) +
                                           (std::fabs(std::fabs(dx) - std::fabs(dy)) < 1.5 ? 0.7 * (1 - r) : 0),
                                       0.0, 1.0);
                        break;
                    case part_shape::explosion:
                        // Dividing the coordinates by 4 gives each 4 x 4 block one noise value,
                        // which shows as grain; the cloud's blocks are 8 x 8 and so look softer.
                        a = std::clamp((1 - r) * (0.6 + 0.8 * noise(x / 4, y / 4)), 0.0, 1.0);
                        break;
                    case part_shape::cloud:
                        a = std::clamp((1 - r) * (0.4 + 0.6 * noise(x / 8, y / 8)), 0.0, 1.0);
                        break;
                    // The max() must come before pow(): a negative base with the exponent 1.5
                    // gives NaN in the corners, and clamping would not remove it.
                    case part_shape::smoke: a = std::clamp(std::pow(std::max(0.0, 1 - r), 1.5) * 0.8, 0.0, 1.0); break;
                    case part_shape::snow: {
                        // |sin(3 * ang)| is zero in six directions. Multiplied by the distance in
                        // pixels it approximates how far a pixel is from the nearest arm, so the
                        // arms keep the same thickness along their length.
                        const double arm = std::fabs(std::sin(3 * ang));
                        a = r < 0.95 && arm * r * (cell / 2.0) < 1.5 ? 1 - r * 0.5 : 0;
                        break;
                    }
                }
                const auto alpha = static_cast<std::uint32_t>(std::clamp(a, 0.0, 1.0) * 255 + 0.5);
                px[static_cast<std::size_t>(y) * cell * part_shape_count + s * cell + x] = 0xFFFFFFu | alpha << 24;
            }
        }
    }
    return px;
}

}  // namespace

// Holds the GL objects, the caches and the replay state. The caches are node-based maps, so a
// pointer to a program or a sprite's art stays good while other entries are added; `prog` and the
// drawing functions rely on that.
struct gl_renderer::impl {
    std::string data_dir;
    // A reference, so the font cache has to outlive the renderer.
    font_cache& fonts;
    // init() creates the vertex array only after the default program has linked, and the
    // destructor takes a zero here to mean that there is nothing to free.
    GLuint vao = 0, vbo = 0;
    // Vertices queued for the current batch, three to a triangle, with positions not yet
    // multiplied by the matrix.
    std::vector<vertex> verts;
    // `white` is a single pixel. Plain shapes sample it, so they go through the same program and
    // batching as pictures.
    texture white, shapes;
    framebuffer screen;
    // Becomes true when the first render() has finished; read_screen() refuses until then.
    bool screen_valid = false;
    std::unordered_map<int, framebuffer> surfaces;
    program base;
    std::unordered_map<int, program> programs;
    std::unordered_map<int, sprite_art> art;
    // Keyed by sprite number, then frame number.
    std::map<std::pair<int, int>, texture> frame_textures;
    std::unordered_map<std::string, sprite_art> tilesets;
    std::unordered_map<std::string, text_entry> texts;
    std::unordered_set<std::string> warned;
    int images_decoded = 0;   // picture files read, over the renderer's life
    // Kept between calls so that its memory is used again for each particle layer.
    std::vector<particle_quad> quads;
    render_stats stats;
    std::uint64_t frame = 0;

    // Replay state.
    const window_state* win = nullptr;
    int target = application_surface;
    // True when commands use the target's own pixels as coordinates, false when the camera or the
    // overlay fit applies.
    bool own_pixels = false;
    struct {
        bool perspective = false;
        double x = 0, y = 0, w = 960, h = 540, angle = 0;
        mat4 view{}, projection{};
    } cam;
    std::array<float, 16> matrix{};
    // Raised whenever `matrix` is written. flush() compares it with the number a program saw last
    // and uploads only when they differ.
    std::uint64_t matrix_serial = 0;
    // True only for the application surface under a perspective camera; z_of() flattens depth to 0
    // otherwise.
    bool world_z = false;
    program* prog = nullptr;         // bound
    int blend = -2;                  // applied; -1: blending off
    // The blending wanted by the queued vertices, as against `blend`, which is what OpenGL was
    // last told.
    int batch_blend = 0;
    GLuint batch_tex = 0;
    bool linear = false;
    bool applied_linear = false;

    impl(std::string dir, font_cache& f) : data_dir(std::move(dir)), fonts(f) {}

    // Relies on insert() reporting whether the key was new. Callers that report different troubles
    // of one sprite share its key, so the first message is the one shown.
    void warn_once(const std::string& key, const std::string& message) {
        if (warned.insert(key).second) std::fprintf(stderr, "redcape: %s\n", message.c_str());
    }

    // ---- framebuffers ----

    void make_fb(framebuffer& f, int w, int h) {
        // Replacing a framebuffer loses its picture: the old objects are deleted and the new one
        // starts fully transparent. It is left bound with its own viewport, so the caller has to
        // bind the target it wants afterwards.
        if (f.fb) glDeleteFramebuffers(1, &f.fb);
        free_texture(f.tex);
        f.tex = make_texture(w, h, nullptr);
        glGenFramebuffers(1, &f.fb);
        glBindFramebuffer(GL_FRAMEBUFFER, f.fb);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.tex.id, 0);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void free_fb(framebuffer& f) {
        if (f.fb) glDeleteFramebuffers(1, &f.fb);
        free_texture(f.tex);
        f = framebuffer{};
    }

    // Brings the framebuffers in line with the engine's list of surfaces: those that are gone are
    // freed, and new or resized ones are made. It runs before any command is replayed, when no
    // queued vertex can refer to a texture that is deleted here.
    void sync_surfaces() {
        const std::vector<surface_info>& list = engine::surfaces();
        for (auto it = surfaces.begin(); it != surfaces.end();) {
            const int id = it->first;
            // A surface's id is its position in the list, so an id past the end belongs to a
            // surface that no longer exists.
            if (id >= static_cast<int>(list.size()) || !list[id].alive) {
                free_fb(it->second);
                it = surfaces.erase(it);
            } else {
                ++it;
            }
        }
        for (const surface_info& s : list) {
            if (!s.alive) continue;
            framebuffer& f = surfaces[s.id];
            if (!f.fb || f.tex.w != s.width || f.tex.h != s.height) make_fb(f, std::max(1, s.width), std::max(1, s.height));
        }
    }

    // Looks up with find() and not with [], so asking after a dead surface gives null and does not
    // create an empty entry.
    framebuffer* fb_of(int t) {
        if (t == screen_target) return &screen;
        auto it = surfaces.find(t);
        return it == surfaces.end() ? nullptr : &it->second;
    }

    // ---- batching ----

    void apply_blend(int b) {
        // Skips the GL calls when the mode is already set. render() resets `blend` to -2, which
        // matches no mode, so the first batch of a frame sets the state in full.
        if (b == blend) return;
        blend = b;
        if (b < 0) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (static_cast<blend_mode>(b)) {
            case blend_mode::normal:
                glBlendEquation(GL_FUNC_ADD);
                // Alpha has factors of its own so that drawing on a transparent surface builds up
                // coverage: alpha 0.5 over an empty pixel leaves 0.5, where the colour factors
                // would leave 0.25. The other three modes keep the target's alpha unchanged.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case blend_mode::additive:
                glBlendEquation(GL_FUNC_ADD);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case blend_mode::subtract:
                glBlendEquation(GL_FUNC_ADD);
                // The source's alpha has no part in this mode; the target is multiplied by one
                // minus the source colour, so white turns it black and black leaves it as it was.
                glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
                break;
            case blend_mode::max:
                glBlendEquation(GL_FUNC_ADD);
                // Not a true maximum: the target is dimmed by the source colour before the source
                // is added. An opaque 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, and the sum cannot
                // pass 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
                break;
        }
    }

    // Queued vertices have to be flushed before this is called with another program, or they would
    // be drawn with the new one. The active unit is put back to 0, which texture uploads and
    // flush() use.
    void use_program(program* p) {
        if (prog == p) return;
        prog = p;
        glUseProgram(p->id);
        for (const auto& [unit, tex] : p->bound) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, tex);
        }
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws the queued vertices with the state recorded for them and empties the list; with
    // nothing queued it changes nothing. Anything that alters state which queued vertices depend
    // on has to call this first.
    void flush() {
        if (verts.empty()) return;
        use_program(prog ? prog : &base);
        if (prog->matrix_serial != matrix_serial) {
            // Uniform calls act on the program in use, hence the upload after use_program(). Doing
            // it here also means that programs which draw nothing do not pay for matrix changes.
            if (prog->u_matrix >= 0) glUniformMatrix4fv(prog->u_matrix, 1, GL_FALSE, matrix.data());
            prog->matrix_serial = matrix_serial;
        }
        apply_blend(batch_blend);
        glActiveTexture(GL_TEXTURE0);
        // Bound again at each flush, because pictures loaded while vertices were waiting have left
        // their own textures bound on this unit.
        glBindTexture(GL_TEXTURE_2D, batch_tex);
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        // The filter belongs to the texture and not to the context, so it is set each time; the
        // same texture may have been drawn with the other filter before.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(vertex));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);   // orphan the last frame's
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, verts.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        stats.draw_calls++;
        stats.vertices += static_cast<int>(verts.size());
        verts.clear();
    }

    // Returns the program for a shader number, building it at the first request. A failed shader
    // is remembered and gives the default program from then on, so callers always get something
    // they can draw with.
    program* program_for(int shader) {
        if (shader < 0) return &base;
        program& p = programs[shader];
        if (p.id || p.failed) return p.failed ? &base : &p;
        const std::vector<std::string>& names = shader_names();
        if (shader >= static_cast<int>(names.size())) {
            p.failed = true;
            return &base;
        }
        const std::string& name = names[shader];
        const std::filesystem::path dir = std::filesystem::path(data_dir) / "shaders";
        bool vok = false, fok = false;
        std::string vsh = read_text(dir / (name + ".vsh"), vok);
        const std::string fsh = read_text(dir / (name + ".fsh"), fok);
        // The default vertex stage supplies v_texcoord and v_colour, the names such a fragment
        // shader has to read.
        if (!vok) vsh = default_vsh;   // a fragment-only shader keeps the usual vertex stage
        std::string error;
        if (!fok) {
            p.error = (dir / (name + ".fsh")).string() + " cannot be read";
            warn_once("shader:" + name, "shader " + name + ": " + p.error + "; drawing with the default program");
            p.failed = true;
        } else if (!link(p, vsh, fsh, (dir / name).string(), error)) {
            p.error = error;
            warn_once("shader:" + name, "shader " + error + "; drawing with the default program");
            p.failed = true;
        }
        if (prog) glUseProgram(prog->id);   // link() left its own program bound
        return p.failed ? &base : &p;
    }

    // Starts or continues a batch; a change of program, blending or texture draws the last.
    void batch(const draw_command& c, GLuint tex, int blend_override = -2) {
        // Commands that carry a different target switch to it here. A positive target number means
        // a surface addressed in its own pixels; the application surface and the screen get the
        // camera or the overlay fit.
        if (c.target != target) set_target(c.target, c.target > 0);
        program* p = program_for(c.shader);
        // -2 means no override, because -1 is a real choice that turns blending off.
        const int b = blend_override != -2 ? blend_override : static_cast<int>(c.blend);
        // `prog` still belongs to the queued vertices at this point, so the flush has to come
        // before the switch.
        if (p != prog || b != batch_blend || tex != batch_tex) {
            flush();
            use_program(p);
            batch_blend = b;
            batch_tex = tex;
        }
    }

    float z_of(const draw_command& c) const { return world_z ? static_cast<float>(c.z) : 0.0f; }

    // Adds two triangles, a-b-c and a-c-d, that share the diagonal from top left to bottom right.
    // Each corner has its own colour, which is what gives rectangles their gradient.
    void quad(const std::array<float, 2>& a, const std::array<float, 2>& b, const std::array<float, 2>& cc,
              const std::array<float, 2>& d, float z, float u0, float v0, float u1, float v1, std::uint32_t ca,
              std::uint32_t cb, std::uint32_t ccol, std::uint32_t cd) {
        // a top-left, b top-right, c bottom-right, d bottom-left
        verts.push_back({a[0], a[1], z, u0, v0, ca});
        verts.push_back({b[0], b[1], z, u1, v0, cb});
        verts.push_back({cc[0], cc[1], z, u1, v1, ccol});
        verts.push_back({a[0], a[1], z, u0, v0, ca});
        verts.push_back({cc[0], cc[1], z, u1, v1, ccol});
        verts.push_back({d[0], d[1], z, u0, v1, cd});
    }

    void rect_local(const placement& pl, double x1, double y1, double x2, double y2, float z, std::uint32_t col,
                    float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        quad(pl.at(x1, y1), pl.at(x2, y1), pl.at(x2, y2), pl.at(x1, y2), z, u0, v0, u1, v1, col, col, col, col);
    }

    // ---- the matrix of the current target ----

    void set_matrix_ortho(double x0, double y0, double w, double h, double angle) {
        // Target pixels (x0..x0+w, y0..y0+h) to -1..1, y down; the view's angle turns the
        // picture about its centre.
        std::array<float, 16> m{};
        // `w` and `h` must not be zero. Callers see to it: the camera's size falls back to 1, and
        // framebuffers are at least one pixel each way.
        const double sx = 2 / w, sy = 2 / h;
        const double cx = x0 + w / 2, cy = y0 + h / 2;
        double c = 1, s = 0;
        if (angle != 0) {
            const double r = angle * 3.14159265358979323846 / 180;
            c = std::cos(r);
            s = std::sin(r);
        }
        // The array is column by column, so x' = m[0] * x + m[4] * y + m[12]. Turning is done in
        // pixels and scaling after it, which keeps a turned picture from shearing in a view that
        // is not square. The sense of the angle is the one placement uses.
        m[0] = static_cast<float>(sx * c);
        m[4] = static_cast<float>(sx * s);
        m[1] = static_cast<float>(-sy * s);
        m[5] = static_cast<float>(sy * c);
        // Chosen so that the view's centre lands on 0. With x0 = 0, w = 960 and no angle, m[0] is
        // 2 / 960 and m[12] is -1, so x = 0 gives -1 and x = 960 gives 1. For y, the top of the
        // picture goes to -1, which OpenGL stores as row 0; framebuffers therefore keep their rows
        // from the top, as loaded pictures do.
        m[12] = static_cast<float>(-(m[0] * cx + m[4] * cy));
        m[13] = static_cast<float>(-(m[1] * cx + m[5] * cy));
        m[10] = 0;   // depth plays no part without a perspective
        m[15] = 1;
        matrix = m;
        matrix_serial++;
    }

    // Picks the coordinates for the current target. It has to run after each change of target, of
    // `own_pixels` or of the camera, with the queue already flushed.
    void update_matrix() {
        world_z = false;
        if (target == screen_target && !own_pixels) {
            // Overlay coordinates, fitted into the screen with their aspect kept.
            const gui_fit f = fit_gui(win->gui_w, win->gui_h, screen.tex.w, screen.tex.h);
            // The margins are expressed in overlay units. For a 960 x 540 overlay on 1280 x 800
            // the scale is 1.333 and offset_y is 40, so the range starts at y = -30 and is 600
            // high; overlay y = 0 then falls on pixel 40.
            set_matrix_ortho(-f.offset_x / f.scale, -f.offset_y / f.scale, screen.tex.w / f.scale,
                             screen.tex.h / f.scale, 0);
            return;
        }
        if (target == application_surface && !own_pixels) {
            if (cam.perspective) {
                const mat4 m = matrix_multiply(cam.view, cam.projection);
                std::copy(m.begin(), m.end(), matrix.begin());
                matrix_serial++;
                world_z = true;
            } else {
                set_matrix_ortho(cam.x, cam.y, cam.w, cam.h, cam.angle);
            }
            return;
        }
        // Surfaces drawn in their own pixels: (0, 0) is the top left corner and one unit is one
        // pixel.
        const framebuffer* f = fb_of(target);
        set_matrix_ortho(0, 0, f ? f->tex.w : 1, f ? f->tex.h : 1, 0);
    }

    void set_target(int t, bool own) {
        // Comes first, while the old framebuffer is still bound, so that the waiting vertices land
        // where they were meant to.
        flush();
        framebuffer* f = fb_of(t);
        // A surface that is gone sends its drawing to the application surface, which has to exist.
        if (!f) {
            t = application_surface;
            own = false;
            f = fb_of(t);
        }
        target = t;
        own_pixels = own;
        glBindFramebuffer(GL_FRAMEBUFFER, f->fb);
        glViewport(0, 0, f->tex.w, f->tex.h);
        update_matrix();
    }

    // ---- textures of sprites, tiles and text ----

    std::filesystem::path picture_path(const sprite_info& info) const {
        return asset_file(info.image, data_dir, "art", info.name + ".png");
    }

    bool decode(const std::filesystem::path& path, std::vector<std::uint32_t>& px, int& w, int& h,
                std::string& error) {
        // Counted before the read, so a file that fails to load counts as well. Tileset images go
        // to load_image() directly and are not counted.
        ++images_decoded;
        return load_image(path.string(), px, w, h, error);
    }

    // A sprite whose picture the build did not make is drawn as a placeholder, and says so once.
    std::filesystem::path picture_or_warn(const sprite_info& info) {
        std::filesystem::path path = picture_path(info);
        if (path.empty() && !generated_dir().empty())
            warn_once("sprite:" + info.name, "sprite " + info.name + ": no picture in " +
                                                 (generated_dir() / "art").string() + "; drawn as a placeholder");
        return path;
    }

    // Loads a sprite's strip at the first request and works out how its cells are laid out. The
    // entry comes back even without a picture, with a texture id of 0 that tells the caller to
    // draw a placeholder.
    sprite_art& art_of(const sprite_info& info) {
        sprite_art& a = art[info.number];
        if (a.tried) return a;
        a.tried = true;
        const std::filesystem::path path = picture_or_warn(info);
        if (path.empty()) return a;
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        std::string error;
        if (!decode(path, px, w, h, error)) {
            warn_once("sprite:" + info.name, "sprite " + info.name + ": " + path.string() + ": " + error +
                                                 "; drawn as a placeholder");
            return a;
        }
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        if (w > max_size || h > max_size) {
            warn_once("sprite:" + info.name, "sprite " + info.name + ": " + path.string() +
                                                 " is larger than the graphics card takes; drawn as a placeholder");
            return a;
        }
        a.tex = make_texture(w, h, px.data());
        const int frames = std::max(1, info.frames);
        a.margin = picture_margin(info, w, h);
        // A cell is the frame plus the margin on both sides. For 4 frames of 32 with no margin, a
        // picture 128 wide gives cells of 32; one only 96 wide gives 96 / 4 = 24, and the drawing
        // stretches each cell back to the sprite's size.
        const int cell_w = info.width + 2 * a.margin;
        // A strip of frames left to right; a strip narrower than the manifest says is shared out.
        a.frame_w = w >= cell_w * frames ? cell_w : std::max(1, w / frames);
        // Cut to the picture's height, so the texture coordinates do not run past its bottom edge.
        a.frame_h = std::min(h, std::max(1, info.height) + 2 * a.margin);
        a.per_row = std::max(1, w / a.frame_w);
        return a;
    }

    // Frames count left to right, then down: with 4 to a row, frame 5 is column 1 of row 1. The
    // art must have a texture, because its size is the divisor.
    void frame_uv(const sprite_art& a, int frame, float& u0, float& v0, float& u1, float& v1) const {
        const int col = frame % a.per_row, row = frame / a.per_row;
        u0 = static_cast<float>(col * a.frame_w) / a.tex.w;
        v0 = static_cast<float>(row * a.frame_h) / a.tex.h;
        u1 = static_cast<float>((col + 1) * a.frame_w) / a.tex.w;
        v1 = static_cast<float>((row + 1) * a.frame_h) / a.tex.h;
    }

    // One frame of a sprite as a texture of its own, for a shader's sampler. The frames are cut
    // from the sprite's own texture, all at the first request, so the strip is read from its
    // file once whichever way it is drawn.
    GLuint frame_texture(int sprite, int frame) {
        const sprite_info* info = sprites().get(sprite);
        const int frames = info ? std::max(1, info->frames) : 1;
        // The double remainder brings negative frame numbers into range: with 4 frames, -1 becomes
        // 3.
        const int f = ((frame % frames) + frames) % frames;
        if (auto it = frame_textures.find({sprite, f}); it != frame_textures.end()) return it->second.id;
        const int w = info ? std::max(1, info->width) : 64, h = info ? std::max(1, info->height) : 64;
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        std::vector<std::uint32_t> strip;
        const sprite_art* a = nullptr;
        if (!info) {
            warn_once("sprite#" + std::to_string(sprite),
                      "sprite " + std::to_string(sprite) + " is not in the manifest; sampled as a placeholder");
        } else if (const sprite_art& art = art_of(*info); art.tex.id) {
            a = &art;
            strip.resize(static_cast<std::size_t>(art.tex.w) * art.tex.h);
            glBindTexture(GL_TEXTURE_2D, art.tex.id);
            // Reads the strip back from the graphics card. That is slow, so the loop below stores
            // every frame at once and later requests end at the look-up above.
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        }
        for (int k = 0; k < frames; ++k) {
            if (a) {
                // The frame itself, without what an oversized cell holds beyond it.
                const int mg = a->margin, inner_w = std::max(1, a->frame_w - 2 * mg);
                const int x0 = (k % a->per_row) * a->frame_w + mg, y0 = (k / a->per_row) * a->frame_h + mg;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Columns are stretched when the strip was shared out: with w = 32 and
                        // inner_w = 24, x = 16 reads column 12. Rows are taken one for one, and
                        // whatever lies outside the strip becomes transparent.
                        const int sx = x0 + x * inner_w / w, sy = y0 + y;
                        px[static_cast<std::size_t>(y) * w + x] =
                            sx < a->tex.w && sy < a->tex.h ? strip[static_cast<std::size_t>(sy) * a->tex.w + sx] : 0;
                    }
            } else {
                // No art: a soft disc, bright in the middle, so masks and ramps still do something
                // visible; frames differ by where the bright spot sits.
                const colour tint = placeholder_tint(info ? info->name : "#" + std::to_string(sprite));
                const double cx = w * (0.35 + 0.1 * (k % 4)), cy = h / 2.0;
                const double rmax = std::max(w, h) * 0.75;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / rmax;
                        const double l = std::clamp(1 - r, 0.0, 1.0);
                        // The brightness goes into the colour channels while alpha stays full, so
                        // a shader reading any of the three colours sees the ramp.
                        auto ch = [l](std::uint32_t c) { return static_cast<std::uint32_t>(c * l); };
                        px[static_cast<std::size_t>(y) * w + x] =
                            ch(tint & 255) | ch((tint >> 8) & 255) << 8 | ch((tint >> 16) & 255) << 16 | 0xFF000000u;
                    }
            }
            frame_textures[{sprite, k}] = make_texture(w, h, px.data());
        }
        return frame_textures[{sprite, f}].id;
    }

    // Shared by image path, so tilesets that name the same file use a single texture. One without
    // an image is keyed by "#" and its name, and its tiles are drawn as boxes.
    sprite_art& tileset_art(const tileset_ref& ts) {
        const std::string key = ts.image.empty() ? "#" + ts.name : ts.image;
        sprite_art& a = tilesets[key];
        if (a.tried) return a;
        a.tried = true;
        if (ts.image.empty()) return a;
        std::filesystem::path path(ts.image);
        if (path.is_relative()) path = std::filesystem::path(data_dir) / path;
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        std::string error;
        if (!load_image(path.string(), px, w, h, error)) {
            warn_once("tileset:" + key, "tileset " + ts.name + ": " + path.string() + ": " + error +
                                            "; tiles drawn as placeholders");
            return a;
        }
        a.tex = make_texture(w, h, px.data());
        // Sizes missing from the map data fall back to 32, and a missing column count is worked
        // out from the picture's width.
        a.frame_w = ts.tile_width > 0 ? ts.tile_width : 32;
        a.frame_h = ts.tile_height > 0 ? ts.tile_height : 32;
        a.per_row = ts.columns > 0 ? ts.columns : std::max(1, w / a.frame_w);
        return a;
    }

    // Keeps one texture per font and line of text. The result is null when the font cache renders
    // nothing, and the caller then skips the line.
    const text_entry* text_texture(int font, const std::string& line) {
        std::string key = std::to_string(font);
        // The separator keeps font and text apart: without it, font 1 with "2a" and font 12 with
        // "a" would share the key "12a".
        key += '\x1f';
        key += line;
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.used = frame;
            return &it->second;
        }
        rendered_line r;
        if (!fonts.render(font, line, r)) return nullptr;
        text_entry e;
        e.tex = make_texture(r.width, r.height, r.rgba.data());
        e.used = frame;
        return &texts.emplace(std::move(key), e).first->second;
    }

    std::uint64_t flushes_seen = 0;
    // Clearing the entries also clears their `tried` marks, so pictures are looked for again at
    // the next draw. Tilesets and shader programs are kept. It has to run before commands are
    // replayed, while no queued vertex uses these textures.
    void drop_cached_pictures() {
        for (auto& [k, e] : texts) free_texture(e.tex);
        texts.clear();
        for (auto& [k, t] : frame_textures) free_texture(t);
        frame_textures.clear();
        for (auto& [k, a] : art) free_texture(a.tex);
        art.clear();
    }

    // Lines not drawn for two seconds give their textures back (typed text makes a new line
    // every few frames).
    void evict_texts() {
        // Below 256 lines nothing is dropped. Above that, a line last drawn in frame 100 goes in
        // frame 221, the first one where the difference exceeds 120.
        if (texts.size() < 256) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.used > 120) {
                free_texture(it->second.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- drawing ----

    static placeholder_look look_of(const sprite_info& info, double drawn_w, double drawn_h) {
        placeholder_look look{placeholder_tint(info.name)};
        // A hook that declines may already have written to `look`, so the plain look is built
        // afresh.
        if (placeholder_hook hook = get_placeholder_hook(); hook && !hook(info, drawn_w, drawn_h, look))
            look = {placeholder_tint(info.name)};
        return look;
    }

    // A sprite without its picture: a plain framed box of its look's colour. Nothing written on
    // it; a number on screen would read as part of the game.
    void placeholder(const draw_command& c, const placement& pl, double w, double h, colour tint) {
        batch(c, white.id);
        const float z = z_of(c);
        const colour fill = multiply(tint, c.col);
        rect_local(pl, 0, 0, w, h, z, pack(fill, c.alpha * 0.85));
        // The border is a 24th of the shorter side and at least one unit: a box of 48 x 96 gets a
        // border of 2.
        const double t = std::max(1.0, std::min(w, h) / 24);
        const std::uint32_t edge = pack(darker(fill), c.alpha);
        rect_local(pl, 0, 0, w, t, z, edge);
        rect_local(pl, 0, h - t, w, h, z, edge);
        // The side strips stop short of the top and bottom ones, so a translucent border is not
        // drawn twice in the corners.
        rect_local(pl, 0, t, t, h - t, z, edge);
        rect_local(pl, w - t, t, w, h - t, z, edge);
    }

    void draw_sprite(const draw_command& c) {
        const sprite_info* info = sprites().get(c.a);
        if (!info) {
            // Without a manifest entry neither size nor origin is known, so a box of 16 x 16 is
            // drawn from the given point.
            warn_once("sprite#" + std::to_string(c.a),
                      "sprite " + std::to_string(c.a) + " is not in the manifest; drawn as a placeholder");
            const placement pl(c.x1, c.y1, 0, 0, c.xscale, c.yscale, c.angle);
            placeholder(c, pl, 16, 16, placeholder_tint("#" + std::to_string(c.a)));
            return;
        }
        const int frames = std::max(1, info->frames);
        const int frame = ((c.b % frames) + frames) % frames;
        const double w = std::max(1, info->width), h = std::max(1, info->height);
        const placement pl(c.x1, c.y1, info->origin_x, info->origin_y, c.xscale, c.yscale, c.angle);
        sprite_art& a = art_of(*info);
        if (!a.tex.id) {
            // The hook is given the size as drawn, so a mirrored sprite's negative scale is made
            // positive first.
            const placeholder_look look = look_of(*info, w * std::fabs(c.xscale), h * std::fabs(c.yscale));
            placeholder(c, pl, w, h, look.fill);
            return;
        }
        batch(c, a.tex.id);
        float u0, v0, u1, v1;
        frame_uv(a, frame, u0, v0, u1, v1);
        const double m = a.margin;
        // The whole cell is drawn, margin included, and starts that far before the frame. A frame
        // 32 wide with a margin of 4 has its cell of 40 drawn from -4 to 36, so the frame itself
        // stays where a picture without margin would be.
        rect_local(pl, -m, -m, w + m, h + m, z_of(c), pack(c.col, c.alpha), u0, v0, u1, v1);
    }

    void draw_rectangle(const draw_command& c) {
        batch(c, white.id);
        const float z = z_of(c);
        const placement pl(0, 0, 0, 0, 1, 1, 0);
        // Corners are inclusive: (0, 0, 9, 9) covers ten pixels each way.
        const double x1 = c.x1, y1 = c.y1, x2 = c.x2 + 1, y2 = c.y2 + 1;
        const std::uint32_t top = pack(c.col, c.alpha), bottom = pack(c.col2, c.alpha);
        if (!c.outline) {
            quad(pl.at(x1, y1), pl.at(x2, y1), pl.at(x2, y2), pl.at(x1, y2), z, 0, 0, 1, 1, top, top, bottom, bottom);
            return;
        }
        // Four strips one unit thick that do not overlap. The bottom strip takes the second
        // colour; the sides take the first and have no gradient.
        rect_local(pl, x1, y1, x2, y1 + 1, z, top);
        rect_local(pl, x1, y2 - 1, x2, y2, z, bottom);
        rect_local(pl, x1, y1 + 1, x1 + 1, y2 - 1, z, top);
        rect_local(pl, x2 - 1, y1 + 1, x2, y2 - 1, z, top);
    }

    // Builds a thin rectangle around the segment by moving both ends half the width to either
    // side. From (0, 0) to (10, 0) with width 2 the offset is (0, 1), so it covers y from -1 to 1.
    // Widths under 1 are drawn as 1, and a segment without length gives a quad without area. The
    // caller must have started a batch with the white texture.
    void line(double x1, double y1, double x2, double y2, double width, float z, std::uint32_t col) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double len = std::hypot(dx, dy);
        const double hw = std::max(1.0, width) / 2;
        double nx = 0, ny = hw;
        if (len > 0) {
            nx = -dy / len * hw;
            ny = dx / len * hw;
        }
        auto p = [](double x, double y) { return std::array<float, 2>{static_cast<float>(x), static_cast<float>(y)}; };
        quad(p(x1 + nx, y1 + ny), p(x2 + nx, y2 + ny), p(x2 - nx, y2 - ny), p(x1 - nx, y1 - ny), z, 0, 0, 1, 1, col,
             col, col, col);
    }

    void draw_circle(const draw_command& c) {
        batch(c, white.id);
        const float z = z_of(c);
        const double r = std::max(0.0, c.x2);
        // More segments for larger circles: a radius of 40 gives 20 + 12 = 32, and from 168 on the
        // number stays at 96.
        const int n = std::clamp(static_cast<int>(r / 2) + 12, 12, 96);
        const std::uint32_t col = pack(c.col, c.alpha);
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * 3.14159265358979323846 * i / n, a1 = 2 * 3.14159265358979323846 * (i + 1) / n;
            const float x0 = static_cast<float>(c.x1 + r * std::cos(a0)), y0 = static_cast<float>(c.y1 + r * std::sin(a0));
            const float xe = static_cast<float>(c.x1 + r * std::cos(a1)), ye = static_cast<float>(c.y1 + r * std::sin(a1));
            if (c.outline) {
                line(x0, y0, xe, ye, 1, z, col);
            } else {
                // The centre is repeated for each slice because the batch draws separate triangles
                // and not a fan.
                verts.push_back({static_cast<float>(c.x1), static_cast<float>(c.y1), z, 0, 0, col});
                verts.push_back({x0, y0, z, 0, 0, col});
                verts.push_back({xe, ye, z, 0, 0, col});
            }
        }
    }

    void draw_triangle(const draw_command& c) {
        batch(c, white.id);
        const float z = z_of(c);
        const std::uint32_t col = pack(c.col, c.alpha);
        if (c.outline) {
            line(c.x1, c.y1, c.x2, c.y2, 1, z, col);
            line(c.x2, c.y2, c.x3, c.y3, 1, z, col);
            line(c.x3, c.y3, c.x1, c.y1, 1, z, col);
            return;
        }
        verts.push_back({static_cast<float>(c.x1), static_cast<float>(c.y1), z, 0, 0, col});
        verts.push_back({static_cast<float>(c.x2), static_cast<float>(c.y2), z, 0, 0, col});
        verts.push_back({static_cast<float>(c.x3), static_cast<float>(c.y3), z, 0, 0, col});
    }

    // Each laid-out line is a texture of its own and hence a batch of its own. The line is scaled
    // and turned about the text's anchor, not about its own corner.
    void draw_text(const draw_command& c) {
        const int font = fonts.resolve(c.a);
        const std::vector<text_line> lines = text_layout(font, c.text, c.sep, c.width, c.h, c.v);
        const placement pl(c.x1, c.y1, 0, 0, c.xscale, c.yscale, c.angle);
        const bool snap = c.xscale == 1 && c.yscale == 1 && c.angle == 0;
        for (const text_line& l : lines) {
            const text_entry* e = text_texture(font, l.text);
            if (!e) continue;
            batch(c, e->tex.id);
            double lx = l.x, ly = l.y;
            // With c.x1 = 10.4 and a line at 0, lx becomes 10 - 10.4 = -0.4, and adding the anchor
            // back in the placement lands on 10. Scaled or turned text is left alone, since its
            // pixels do not match the screen's anyway.
            if (snap) {
                // Whole pixels keep unscaled text crisp.
                lx = std::round(c.x1 + lx) - c.x1;
                ly = std::round(c.y1 + ly) - c.y1;
            }
            rect_local(pl, lx, ly, lx + e->tex.w, ly + e->tex.h, z_of(c), pack(c.col, c.alpha));
        }
    }

    void draw_surface(const draw_command& c, int blend_override = -2) {
        framebuffer* f = fb_of(c.a);
        // The screen is what overlay drawing goes into, so it is not accepted as a source.
        if (!f || c.a == screen_target) return;
        batch(c, f->tex.id, blend_override);
        const placement pl(c.x1, c.y1, 0, 0, c.xscale, c.yscale, c.angle);
        // No vertical flip is needed: surfaces were drawn with their top in row 0, so v = 0 is the
        // top here as it is for pictures.
        rect_local(pl, 0, 0, f->tex.w, f->tex.h, z_of(c), pack(c.col, c.alpha));
    }

    void draw_tiles(const draw_command& c) {
        runtime* rt = runtime::current();
        if (!rt) return;
        const layer_state* layer = rt->layer_get(c.a);
        if (!layer || layer->tiles.empty()) return;
        // The runtime's layer holds the cells; tile sizes, tilesets and the layer's offset come
        // from the room's data, looked up by number and then by name. If neither finds it, cells
        // are drawn as boxes on a grid of 32.
        const room_data* room = rooms().by_id(rt->room());
        if (!room) room = rooms().by_name(rt->room_name());
        double ox = 0, oy = 0;
        int tw = 32, th = 32;
        if (room) {
            tw = room->tile_width > 0 ? room->tile_width : 32;
            th = room->tile_height > 0 ? room->tile_height : 32;
            for (const layer_data& ld : room->layers)
                if (ld.name == layer->name) {
                    ox = ld.offset_x;
                    oy = ld.offset_y;
                    break;
                }
        }
        const float z = z_of(c);
        const placement pl(0, 0, 0, 0, 1, 1, 0);
        for (const tile_cell& cell : layer->tiles) {
            // The tileset that owns a cell is the one with the highest first number not above the
            // cell's. With tilesets starting at 1 and 65, cell number 70 belongs to the second, as
            // its local tile 5.
            const tileset_ref* ts = nullptr;
            if (room)
                for (const tileset_ref& t : room->tilesets)
                    if (t.first_gid <= cell.gid && (!ts || t.first_gid > ts->first_gid)) ts = &t;
            const double x = ox + cell.x * tw, y = oy + cell.y * th;
            sprite_art* a = ts ? &tileset_art(*ts) : nullptr;
            if (!a || !a->tex.id) {
                batch(c, white.id);
                const colour tint = placeholder_tint("tile" + std::to_string(cell.gid));
                rect_local(pl, x, y, x + tw, y + th, z, pack(multiply(tint, c.col), c.alpha * 0.85));
                continue;
            }
            const int local = static_cast<int>(cell.gid - ts->first_gid);
            // The number of rows matters only when the tileset gives no tile count; the limit is
            // then what fits in the picture.
            const int rows = std::max(1, a->tex.h / std::max(1, a->frame_h));
            if (local >= (ts->tile_count > 0 ? ts->tile_count : a->per_row * rows)) {
                // A tile id past the end of its tileset: shown, so the map can be mended.
                batch(c, white.id);
                rect_local(pl, x, y, x + tw, y + th, z, pack(colours::fuchsia, c.alpha));
                continue;
            }
            batch(c, a->tex.id);
            float u0, v0, u1, v1;
            frame_uv(*a, local, u0, v0, u1, v1);
            // Mirroring swaps texture coordinates, so the tile stays in its cell.
            if (cell.flip_x) std::swap(u0, u1);
            if (cell.flip_y) std::swap(v0, v1);
            // A tile 48 high on a grid of 32 is drawn from 16 above its cell down to the cell's
            // bottom edge; a wider one extends to the right.
            const double w = a->frame_w, h = a->frame_h;
            // Tiles taller than the grid stand on the cell's bottom edge, as the map editor shows them.
            rect_local(pl, x, y + th - h, x + w, y + th, z, pack(c.col, c.alpha), u0, v0, u1, v1);
        }
    }

    // Draws one layer's particles from the quads that particles_collect() fills in. Shapes without
    // a sprite share the atlas texture, so mixed shapes stay in one batch as long as their
    // blending is the same.
    void draw_particles(const draw_command& c) {
        particles_collect(c.a, quads);
        const float z = z_of(c);
        // Particles come in runs of one type: the sprite's look-ups are kept from one to the next.
        int last_sprite = -2;
        double w = 64, h = 64, ox = 32, oy = 32, m = 0;
        sprite_art* a = nullptr;
        colour tint = colours::white;
        for (const particle_quad& q : quads) {
            if (q.sprite != last_sprite) {
                last_sprite = q.sprite;
                a = nullptr;
                tint = colours::white;
                if (q.sprite >= 0) {
                    const sprite_info* info = sprites().get(q.sprite);
                    w = info ? std::max(1, info->width) : 16;
                    h = info ? std::max(1, info->height) : 16;
                    ox = info ? info->origin_x : 8;
                    oy = info ? info->origin_y : 8;
                    a = info ? &art_of(*info) : nullptr;
                    // From here on a null `a` means that there is no picture to draw, whether the
                    // sprite is unknown or its file failed.
                    if (a && !a->tex.id) a = nullptr;
                    m = a ? a->margin : 0;
                    // Particles are many: one tinted box each.
                    if (!a) tint = info ? look_of(*info, w, h).fill : placeholder_tint("#" + std::to_string(q.sprite));
                } else {
                    w = h = 64;
                    ox = oy = 32;
                    m = 0;
                }
            }
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            GLuint tex = white.id;
            colour col = q.col;
            if (q.sprite < 0) {
                tex = shapes.id;
                const int sh = static_cast<int>(q.shape);
                // Shape number s covers the part of the atlas from s / part_shape_count to (s + 1)
                // / part_shape_count.
                u0 = static_cast<float>(sh) / part_shape_count;
                u1 = static_cast<float>(sh + 1) / part_shape_count;
            } else if (a) {
                tex = a->tex.id;
                frame_uv(*a, q.frame, u0, v0, u1, v1);
            } else if (tint != colours::white) {
                col = multiply(tint, col);
            }
            // Additive particles override the command's blending. A run that alternates between
            // the two kinds is flushed at each change.
            batch(c, tex, q.additive ? static_cast<int>(blend_mode::additive) : static_cast<int>(c.blend));
            float s = 0, co = 1;
            if (q.angle != 0) fast_sincos_deg(q.angle, s, co);
            const std::uint32_t rgba = pack(col, q.alpha);
            // The corners relative to the origin, widened by the margin and scaled. They are then
            // turned as placement::at() does it, but in floats and without building a placement
            // for each particle.
            const float ax = static_cast<float>(-ox - m) * q.xscale, ay = static_cast<float>(-oy - m) * q.yscale;
            const float bx = static_cast<float>(w - ox + m) * q.xscale, by = static_cast<float>(h - oy + m) * q.yscale;
            auto at = [&](float px, float py) {
                return std::array<float, 2>{q.x + px * co + py * s, q.y - px * s + py * co};
            };
            quad(at(ax, ay), at(bx, ay), at(bx, by), at(ax, by), z, u0, v0, u1, v1, rgba, rgba, rgba, rgba);
        }
    }

    // Sets a value in a custom shader. It stays in that program until set again, so draws already
    // queued have to go out first or they would see the new value. The default program is left
    // alone, which also covers a shader that failed to build.
    void set_uniform(const draw_command& c) {
        if (c.shader < 0) return;
        program* p = program_for(c.shader);
        if (p == &base) return;
        flush();
        auto it = p->locations.find(c.text);
        if (it == p->locations.end()) it = p->locations.emplace(c.text, glGetUniformLocation(p->id, c.text.c_str())).first;
        const GLint loc = it->second;
        if (loc < 0) return;
        // The shader may not be the one in use, so it is put in use for the call and the tracked
        // program restored at the end; `prog` would otherwise disagree with OpenGL.
        glUseProgram(p->id);
        if (c.what == draw_command::kind::uniform_i) {
            glUniform1i(loc, c.a);
        } else {
            const auto& v = c.values;
            switch (c.count) {
                case 1: glUniform1f(loc, v[0]); break;
                case 2: glUniform2f(loc, v[0], v[1]); break;
                case 3: glUniform3f(loc, v[0], v[1], v[2]); break;
                default: glUniform4f(loc, v[0], v[1], v[2], v[3]); break;
            }
        }
        glUseProgram(prog ? prog->id : base.id);
    }

    // Gives a custom shader's sampler a texture: a surface when c.b is negative, otherwise frame
    // c.b of sprite c.a.
    void set_sampler(const draw_command& c) {
        if (c.shader < 0) return;
        program* p = program_for(c.shader);
        if (p == &base) return;
        flush();
        GLuint tex = 0;
        if (c.b < 0) {
            framebuffer* f = fb_of(c.a);
            if (!f || c.a == screen_target) return;
            tex = f->tex.id;
        } else {
            tex = frame_texture(c.a, c.b);
        }
        auto u = p->units.find(c.text);
        // Each sampler name gets a unit at its first use, counted from 1 within the program, and
        // keeps it. Unit 0 stays free for the batch's texture.
        if (u == p->units.end()) u = p->units.emplace(c.text, static_cast<int>(p->units.size()) + 1).first;
        const int unit = u->second;
        const GLint loc = glGetUniformLocation(p->id, c.text.c_str());
        if (loc < 0) return;
        // Remembered so that use_program() can bind it again after another program has used the
        // same unit.
        p->bound[unit] = tex;
        glUseProgram(p->id);
        glUniform1i(loc, unit);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(prog ? prog->id : base.id);
    }

    void clear(const draw_command& c) {
        if (c.target != target) set_target(c.target, c.target > 0);
        // Waiting vertices are drawn before the clear, or they would appear on top of it although
        // they were issued earlier.
        flush();
        glClearColor((c.col & 255) / 255.0f, ((c.col >> 8) & 255) / 255.0f, ((c.col >> 16) & 255) / 255.0f,
                     static_cast<float>(std::clamp(c.alpha, 0.0, 1.0)));
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void present_application_surface(const draw_command& c) {
        set_target(screen_target, false);
        draw_command d;
        d.what = draw_command::kind::surface;
        d.target = screen_target;
        d.a = application_surface;
        const framebuffer* app = fb_of(application_surface);
        if (!app) return;
        // Scaled to the overlay's size, since the screen is drawn in overlay coordinates: a
        // surface 1920 wide under an overlay of 960 gets a scale of 0.5. The overlay fit then
        // supplies the borders.
        d.xscale = static_cast<double>(win->gui_w) / app->tex.w;
        d.yscale = static_cast<double>(win->gui_h) / app->tex.h;
        // Shown as it is: the picture's own alpha does not let the black behind through.
        draw_surface(d, -1);
    }

    // Carries out one command. Commands run strictly in list order, as there is no depth test and
    // later drawing covers earlier.
    void replay(const draw_command& c) {
        using k = draw_command::kind;
        switch (c.what) {
            case k::sprite: draw_sprite(c); break;
            case k::rectangle: draw_rectangle(c); break;
            case k::line:
                batch(c, white.id);
                line(c.x1, c.y1, c.x2, c.y2, c.width < 0 ? 1 : c.width, z_of(c), pack(c.col, c.alpha));
                break;
            case k::circle: draw_circle(c); break;
            case k::triangle: draw_triangle(c); break;
            case k::text: draw_text(c); break;
            case k::surface: draw_surface(c); break;
            case k::tiles: draw_tiles(c); break;
            case k::particles: draw_particles(c); break;
            case k::set_target: set_target(c.a, c.b != 0); break;
            case k::clear: clear(c); break;
            case k::set_blend: break;    // each command carries its own
            case k::set_shader: break;
            case k::uniform_f:
            case k::uniform_i: set_uniform(c); break;
            case k::sampler: set_sampler(c); break;
            case k::set_view:
                // The queued vertices belong to the old camera, and the matrix is applied when
                // they are drawn, so they have to go out before it changes.
                flush();
                cam.perspective = c.a != 0;
                cam.x = c.x1;
                cam.y = c.y1;
                cam.w = c.x2 > 0 ? c.x2 : 1;
                cam.h = c.y2 > 0 ? c.y2 : 1;
                cam.angle = c.angle;
                cam.view = c.view;
                cam.projection = c.projection;
                update_matrix();
                break;
            case k::present_application_surface: present_application_surface(c); break;
            case k::set_texfilter:
                if ((c.a != 0) != linear) {
                    flush();
                    linear = c.a != 0;
                }
                break;
        }
    }
};

// Makes no OpenGL call; the GL objects come later, in init() and render().
gl_renderer::gl_renderer(std::string data_dir, font_cache& fonts)
    : p_(std::make_unique<impl>(std::move(data_dir), fonts)) {}

// Deletes the GL objects, so the context they were made in has to be current still.
gl_renderer::~gl_renderer() {
    impl& r = *p_;
    if (!r.vao) return;   // never initialised: no GL objects to give back
    for (auto& [id, f] : r.surfaces) r.free_fb(f);
    r.free_fb(r.screen);
    for (auto& [id, a] : r.art) free_texture(a.tex);
    for (auto& [k, a] : r.tilesets) free_texture(a.tex);
    for (auto& [k, t] : r.frame_textures) free_texture(t);
    for (auto& [k, e] : r.texts) free_texture(e.tex);
    for (auto& [id, p] : r.programs)
        if (p.id) glDeleteProgram(p.id);
    if (r.base.id) glDeleteProgram(r.base.id);
    free_texture(r.white);
    free_texture(r.shapes);
    glDeleteBuffers(1, &r.vbo);
    glDeleteVertexArrays(1, &r.vao);
}

bool gl_renderer::init(std::string& error) {
    impl& r = *p_;
    // The version comes as major times ten plus minor, so 33 is 3.3 and a context of 3.2 is
    // reported as 32 / 10 and 32 % 10.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    if (!link(r.base, default_vsh, default_fsh, "default program", error)) return false;
    glGenVertexArrays(1, &r.vao);
    glBindVertexArray(r.vao);
    glGenBuffers(1, &r.vbo);
    // The buffer has to be bound before the attribute calls, because each of them records the
    // buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, u)));
    glEnableVertexAttribArray(2);
    // The GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(vertex), reinterpret_cast<void*>(offsetof(vertex, rgba)));
    const std::uint32_t w = 0xFFFFFFFFu;
    r.white = make_texture(1, 1, &w);
    const std::vector<std::uint32_t> atlas = shape_atlas();
    r.shapes = make_texture(64 * part_shape_count, 64, atlas.data());
    // Room for 65536 vertices, or about 10900 quads, before a batch makes the list grow.
    r.verts.reserve(1 << 16);
    // Without a depth test the order of the commands decides what is in front. Culling has to stay
    // off because a negative scale reverses the order of a quad's corners, and mirrored sprites
    // would vanish.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Draws a frame into the off-screen screen; the window is not touched until blit_to_window().
// Caches and surfaces are settled first, then the targets are cleared, the state reset and the
// commands replayed.
void gl_renderer::render(const draw_list& list, const window_state& win, int screen_w, int screen_h) {
    impl& r = *p_;
    r.frame++;
    if (r.flushes_seen != draw_texture_flush_count()) {
        r.flushes_seen = draw_texture_flush_count();
        r.drop_cached_pictures();
    }
    r.stats = render_stats{};
    r.stats.commands = static_cast<int>(list.commands.size());
    // Points at the caller's object, which has to last for the length of this call.
    r.win = &win;
    // At least one pixel each way, so a minimised window leads to neither an empty texture nor a
    // division by zero.
    screen_w = std::max(1, screen_w);
    screen_h = std::max(1, screen_h);
    if (!r.screen.fb || r.screen.tex.w != screen_w || r.screen.tex.h != screen_h) r.make_fb(r.screen, screen_w, screen_h);
    r.sync_surfaces();
    glBindVertexArray(r.vao);
    // A frame starts on a black screen and a black picture; other surfaces keep what they hold.
    glBindFramebuffer(GL_FRAMEBUFFER, r.screen.fb);
    glViewport(0, 0, screen_w, screen_h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (framebuffer* app = r.fb_of(application_surface)) {
        glBindFramebuffer(GL_FRAMEBUFFER, app->fb);
        glViewport(0, 0, app->tex.w, app->tex.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Forgetting the program makes use_program() issue its GL calls even if the default one was
    // bound last, so the tracked state and OpenGL agree from here on.
    r.prog = nullptr;
    r.use_program(&r.base);
    r.blend = -2;
    r.batch_blend = static_cast<int>(blend_mode::normal);
    r.batch_tex = r.white.id;
    // The filter does not carry over: a frame starts with hard pixels and a command has to ask for
    // smoothing again.
    r.linear = false;
    const view_state& v = view();
    // The camera at the start of the replay; set_view commands may replace it on the way.
    r.cam.perspective = v.perspective;
    r.cam.x = v.x;
    r.cam.y = v.y;
    r.cam.w = v.w > 0 ? v.w : 1;
    r.cam.h = v.h > 0 ? v.h : 1;
    r.cam.angle = v.angle;
    r.cam.view = v.view;
    r.cam.projection = v.projection;
    r.target = -2;
    r.set_target(application_surface, false);
    for (const draw_command& c : list.commands) r.replay(c);
    // Sends the last batch. It has to come before evict_texts(), which deletes textures.
    r.flush();
    r.screen_valid = true;
    r.evict_texts();
}

// Copies the finished screen to the window's framebuffer, stretched to fill it. Equal sizes are
// copied pixel for pixel, others are smoothed. Before the first render() there is nothing to copy
// and the window is left as it is.
void gl_renderer::blit_to_window(int drawable_w, int drawable_h) {
    impl& r = *p_;
    if (!r.screen.fb) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.screen.fb);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_w, drawable_h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The window's rows run from the bottom: flipped on the way.
    glBlitFramebuffer(0, 0, r.screen.tex.w, r.screen.tex.h, 0, drawable_h, drawable_w, 0, GL_COLOR_BUFFER_BIT,
                      r.screen.tex.w == drawable_w && r.screen.tex.h == drawable_h ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
// Reads four bytes per pixel. OpenGL returns row 0 first, and these framebuffers keep their top
// row there, so the result runs from the top without a flip.
bool read_fb(GLuint fb, int w, int h, std::vector<std::uint8_t>& rgba) {
    if (!fb) return false;
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}
}  // namespace

bool gl_renderer::read_screen(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
    if (!p_->screen_valid) return false;
    w = p_->screen.tex.w;
    h = p_->screen.tex.h;
    return read_fb(p_->screen.fb, w, h, rgba);
}

// Gives a surface as the last replayed commands left it. It is false for an id without a
// framebuffer, which includes a surface made since the last render().
bool gl_renderer::read_surface(int id, std::vector<std::uint8_t>& rgba, int& w, int& h) const {
    auto it = p_->surfaces.find(id);
    if (it == p_->surfaces.end()) return false;
    w = it->second.tex.w;
    h = it->second.tex.h;
    return read_fb(it->second.fb, w, h, rgba);
}

// Counts from the latest render(), which starts them again from zero.
const render_stats& gl_renderer::stats() const { return p_->stats; }

int gl_renderer::images_decoded() const { return p_->images_decoded; }

// Builds the shader if that has not been tried yet, so a GL context is needed. Getting the default
// program back is how a failure shows, and the stored error is then handed over.
bool gl_renderer::shader_ready(int shader, std::string& error) {
    if (p_->program_for(shader) != &p_->base) return true;
    auto it = p_->programs.find(shader);
    error = it != p_->programs.end() ? it->second.error : "no such shader";
    return false;
}

}  // namespace engine::sdl
