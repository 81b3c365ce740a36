#pragma once
// The window model: the backend mirrors it to the machine.
namespace engine {

struct window_state {
    bool fullscreen = true;
    int window_w = 960, window_h = 540;
    int app_w = 960, app_h = 540;          // the application surface (drawing surface)
    int gui_w = 960, gui_h = 540;          // overlay coordinates
    int display_w = 1920, display_h = 1080;
    bool auto_present = true;              // the engine draws the application surface itself
    bool quit = false;                     // game_end asked for
    bool focused = true;
};
window_state& window();

inline void window_set_fullscreen(bool f) { window().fullscreen = f; }
inline bool window_get_fullscreen() { return window().fullscreen; }
inline void window_set_size(int w, int h) { if (w > 0 && h > 0) { window().window_w = w; window().window_h = h; } }
inline int window_get_width() { return window().window_w; }
inline int window_get_height() { return window().window_h; }
inline int display_get_width() { return window().display_w; }
inline int display_get_height() { return window().display_h; }
inline void display_set_gui_size(int w, int h) { if (w > 0 && h > 0) { window().gui_w = w; window().gui_h = h; } }
inline int display_get_gui_width() { return window().gui_w; }
inline int display_get_gui_height() { return window().gui_h; }
// The same as coordinates, for the arithmetic of what is placed on the overlay.
inline double gui_width() { return window().gui_w; }
inline double gui_height() { return window().gui_h; }
inline void application_surface_draw_enable(bool on) { window().auto_present = on; }
inline void game_end() { window().quit = true; }

}  // namespace engine
