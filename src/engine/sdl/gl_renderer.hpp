#pragma once
// Replays the engine's draw list through OpenGL 3.3 core. Needs a current GL context.
//
// Every target (the screen, the application surface, each off-screen surface) is a framebuffer
// whose first row is the top of the picture, like the images loaded from files, so a surface
// samples the same way as a sprite; the screen's framebuffer is copied to the window, flipped,
// at the end of the frame, and is what a screenshot reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class draw_list;
struct window_state;
}  // namespace engine

namespace engine::sdl {

class font_cache;

struct render_stats {
    int draw_calls = 0;
    int vertices = 0;
    int commands = 0;
};

class gl_renderer {
public:
    gl_renderer(std::string data_dir, font_cache& fonts);
    ~gl_renderer();
    gl_renderer(const gl_renderer&) = delete;
    gl_renderer& operator=(const gl_renderer&) = delete;

    // Builds the default program, the vertex buffer and the built-in textures.
    bool init(std::string& error);
    // One frame into the screen framebuffer of screen_w x screen_h pixels.
    void render(const draw_list& list, const window_state& win, int screen_w, int screen_h);
    // The screen framebuffer to the window's, scaled to its drawable size.
    void blit_to_window(int drawable_w, int drawable_h);
    // RGBA rows from the top of the last rendered screen; false before the first frame.
    bool read_screen(std::vector<std::uint8_t>& rgba, int& w, int& h) const;
    // The same for a surface (0: the application surface).
    bool read_surface(int id, std::vector<std::uint8_t>& rgba, int& w, int& h) const;
    const render_stats& stats() const;
    // Picture files read so far: each sprite's strip is read once, however often it is drawn.
    int images_decoded() const;
    // Builds the program of a shader now; false with the compiler's message when it fails.
    bool shader_ready(int shader, std::string& error);

private:
    struct impl;
    std::unique_ptr<impl> p_;
};

// Where the overlay (GUI coordinates gui_w x gui_h) sits in a screen of screen_w x screen_h:
// scaled to fit with its aspect kept, centred.
struct gui_fit {
    double scale = 1, offset_x = 0, offset_y = 0;
};
gui_fit fit_gui(int gui_w, int gui_h, int screen_w, int screen_h);

}  // namespace engine::sdl
