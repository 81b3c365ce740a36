/*
 * Joins the engine's models to SDL2: one window with its GL context, one game controller, the
 * renderer, sound and frame pacing. open() builds these in order of dependence and close() takes
 * them down so that nothing outlives what it uses. poll() turns SDL events into calls on the input
 * and window models; present() carries the window model back to the real window before it draws.
 * The applied_ fields record what the window already has, so changes from either side do not echo.
 * The free functions at the end reach this class through a dynamic_cast.
 */
#include "engine/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/sdl/gl_renderer.hpp"
#include "engine/sdl/keymap.hpp"
#include "engine/sdl/mixer_bridge.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/sdl_text.hpp"
#include "engine/window.hpp"

namespace engine {

namespace {

class sdl_platform final : public platform {
public:
    // This also cleans up after an open() that failed halfway, since close() tests each handle
    // before it frees it.
    ~sdl_platform() override { close(); }

    bool open(const sdl_options& o, std::string& error) {
        offscreen_ = o.offscreen;
        data_dir_ = o.data_dir;
        // The hint has to be set before SDL_Init, which is when SDL picks its video driver.
        if (offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        // Set as soon as SDL_Init succeeds, so that close() calls SDL_Quit even if a later step
        // fails.
        sdl_started_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            std::fprintf(stderr, "redcape: no game controllers: %s\n", SDL_GetError());

        window_state& win = window();
        // The model itself is changed, not just the flags below, so a windowed start is not
        // switched to fullscreen by the first apply_window().
        if (offscreen_ || o.windowed) win.fullscreen = false;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            win.display_w = mode.w;
            win.display_h = mode.h;
        }

        // SDL reads these attributes when it creates the window and the context, so they must come
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // With high DPI allowed, the drawable can have more pixels than the window has units:
        // present() asks for the drawable's size, while mouse positions use the window's.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
        else if (win.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        else flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow("redcape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, win.window_w),
                                   std::max(1, win.window_h), flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        // Records what the window was created with, so the first apply_window() finds nothing to
        // do. The sizes are kept unclamped: a model width of 0 opens a window 1 wide yet still
        // compares equal, and causes no resize on every frame.
        applied_fullscreen_ = win.fullscreen && !offscreen_;
        applied_w_ = win.window_w;
        applied_h_ = win.window_h;
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, gl_);
        // Paced by our own clock; vsync on a display keeps tearing away.
        if (!offscreen_ && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (offscreen_) SDL_GL_SetSwapInterval(0);

        // A font table that is already filled is kept. A failed load is only reported, and startup
        // goes on.
        if (fonts().empty()) {
            const std::string path = (std::filesystem::path(data_dir_) / "fonts.json").string();
            std::string why;
            if (!load_fonts(path, why)) std::fprintf(stderr, "redcape: %s; text uses a plain estimate\n", why.c_str());
        }
        // The renderer is given a reference to this cache, so the cache is made first and released
        // after it.
        fonts_ = std::make_unique<sdl::font_cache>(data_dir_);
        set_text_measurer(fonts_.get());
        renderer_ = std::make_unique<sdl::gl_renderer>(data_dir_, *fonts_);
        if (!renderer_->init(error)) return false;

        // Screenshots need no sound; a machine without a sound device plays silently.
        if (!offscreen_) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                std::string why;
                mixer_ = sdl::make_sdl_mixer(data_dir_, audio_model::max_voices, why);
                if (!mixer_) std::fprintf(stderr, "redcape: no sound: %s\n", why.c_str());
            } else {
                std::fprintf(stderr, "redcape: no sound: %s\n", SDL_GetError());
            }
        }
        // The bridge works on *mixer_ and exists only with it; without one, sync_audio() does
        // nothing.
        if (mixer_) bridge_ = std::make_unique<sdl::mixer_bridge>(*mixer_);
        SDL_StartTextInput();
        return true;
    }

    // Sends the rumble the model holds on entry, drains the whole event queue, then refreshes the
    // display size, which may differ once the window is on another monitor.
    void poll(input_model& in, window_state& win) override {
        send_rumble(in);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: win.quit = true; break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: key(in, e.key, e.type == SDL_KEYDOWN); break;
                case SDL_TEXTINPUT: in.text_input(e.text.text); break;
                case SDL_CONTROLLERDEVICEADDED:
                    // Here `which` is a device index, while in the removed, button and axis events
                    // it is an instance id; open_pad() converts one to the other. Pads beyond the
                    // first are ignored while one is open.
                    if (!pad_) open_pad(e.cdevice.which, in);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    if (pad_ && e.cdevice.which == pad_id_) {
                        close_pad();
                        in.pad_connect(false);
                        // Another pad still plugged in takes over as pad 0.
                        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
                            if (SDL_IsGameController(i)) open_pad(i, in);
                    }
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                    if (pad_ && e.cbutton.which == pad_id_) {
                        const int code = sdl::pad_button_from_sdl(e.cbutton.button);
                        // A code of 0 marks a button with no counterpart in the engine, and it is
                        // dropped.
                        if (code) in.pad_button(code, e.type == SDL_CONTROLLERBUTTONDOWN);
                    }
                    break;
                case SDL_CONTROLLERAXISMOTION:
                    if (pad_ && e.caxis.which == pad_id_) axis(in, e.caxis.axis, e.caxis.value);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        in.release_all();
                        // Key releases may go to another window from now on. held_ is cleared
                        // together with the model, or a side key remembered as down would keep its
                        // generic key down later.
                        held_.fill(false);
                        win.focused = false;
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        win.focused = true;
                    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !win.fullscreen) {
                        // The player dragged the window: the model follows rather than fighting it.
                        win.window_w = applied_w_ = e.window.data1;
                        win.window_h = applied_h_ = e.window.data2;
                    }
                    break;
                case SDL_MOUSEMOTION: {
                    int ww = 1, wh = 1;
                    SDL_GetWindowSize(window_, &ww, &wh);
                    const sdl::gui_fit f = sdl::fit_gui(win.gui_w, win.gui_h, ww, wh);
                    // Undoes the picture's placement in the window: with an offset of 160 and a
                    // scale of 2, window x 400 becomes gui x (400 - 160) / 2 = 120.
                    in.mouse_move((e.motion.x - f.offset_x) / f.scale, (e.motion.y - f.offset_y) / f.scale);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // SDL numbers left, middle, right; the engine left, right, middle.
                    const int b = e.button.button == SDL_BUTTON_LEFT     ? mb::left
                                  : e.button.button == SDL_BUTTON_RIGHT  ? mb::right
                                  : e.button.button == SDL_BUTTON_MIDDLE ? mb::middle
                                                                         : 0;
                    in.mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                default: break;
            }
        }
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        // A negative index means SDL cannot tell the display, so display 0 is asked. If the query
        // fails, the model keeps its last size.
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.w > 0) {
            win.display_w = mode.w;
            win.display_h = mode.h;
        }
    }

    void present(const draw_list& draws, window_state& win) override {
        // Must come before the drawable size is read, so that the frame is drawn for a resize or
        // mode change made in this same call.
        apply_window(win);
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        renderer_->render(draws, win, dw, dh);
        renderer_->blit_to_window(dw, dh);
        SDL_GL_SwapWindow(window_);
    }

    void sync_audio(const audio_model& audio) override {
        if (bridge_) bridge_->sync(audio);
    }

    // A steady 60 a second: a frame that ran late is not made up by skipping, the clock just
    // starts again from now.
    void wait_frame() override {
        if (offscreen_) return;
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 period = freq / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        // Starts afresh on the first call or when more than a whole period late. A smaller delay
        // keeps the old schedule: with a frame due at 100 ms, arriving at 105 returns at once and
        // the next stays due at about 116.7; arriving at 120 moves it to about 136.7.
        if (next_frame_ == 0 || now > next_frame_ + period) {
            next_frame_ = now + period;
            return;
        }
        while (now < next_frame_) {
            const Uint64 ms = (next_frame_ - now) * 1000 / freq;
            // SDL_Delay may oversleep, so it is asked for a millisecond less than remains and the
            // rest is spent polling the counter. With 10.4 ms left, ms is 10 and the sleep is 9.
            if (ms > 2) SDL_Delay(static_cast<Uint32>(ms - 1));
            now = SDL_GetPerformanceCounter();
        }
        next_frame_ += period;
    }

    bool screenshot(const std::string& png_path, std::string& error) override {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!renderer_ || !renderer_->read_screen(rgba, w, h)) {
            error = "no frame has been drawn yet";
            return false;
        }
        // The surface borrows rgba's memory instead of copying it, so rgba must stay alive and
        // unresized until SDL_FreeSurface.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        const bool ok = IMG_SavePNG(s, png_path.c_str()) == 0;
        if (!ok) error = png_path + ": " + IMG_GetError();
        SDL_FreeSurface(s);
        return ok;
    }

    bool read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
        return renderer_ && renderer_->read_screen(rgba, w, h);
    }
    bool read_surface(int id, std::vector<std::uint8_t>& rgba, int& w, int& h) const {
        return renderer_ && renderer_->read_surface(id, rgba, w, h);
    }
    int draw_calls() const { return renderer_ ? renderer_->stats().draw_calls : 0; }
    int images_decoded() const { return renderer_ ? renderer_->images_decoded() : 0; }
    bool shader_ready(int shader, std::string& error) {
        if (!renderer_) return false;
        // Building a program needs a current GL context on the calling thread, and this can be
        // called outside a frame.
        SDL_GL_MakeCurrent(window_, gl_);
        return renderer_->shader_ready(shader, error);
    }

private:
    // The order matters: the bridge goes before the mixer it uses, the renderer while its context
    // is current, the text measurer is unset before the font cache it points to is freed, and
    // SDL_Quit comes last. Handles are nulled, so a second call finds nothing to free.
    void close() {
        if (bridge_) bridge_->halt_all();
        bridge_.reset();
        mixer_.reset();
        if (gl_) SDL_GL_MakeCurrent(window_, gl_);
        renderer_.reset();
        set_text_measurer(nullptr);
        fonts_.reset();
        close_pad();
        if (gl_) SDL_GL_DeleteContext(gl_);
        gl_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdl_started_) {
            SDL_StopTextInput();
            SDL_Quit();
        }
        sdl_started_ = false;
    }

    void key(input_model& in, const SDL_KeyboardEvent& k, bool down) {
        // Auto-repeat is dropped, so holding a key gives the model a single key_down.
        if (down && k.repeat) return;
        const int vk = sdl::vk_from_sdl(k.keysym.scancode, k.keysym.sym);
        // Besides skipping keys without a code, this range check keeps the index inside held_'s
        // 256 entries.
        if (vk <= 0 || vk >= 256) return;
        held_[vk] = down;
        if (down) in.key_down(vk);
        else in.key_up(vk);
        // Shift, Control and Alt are also held as one key while either side is.
        if (const int g = sdl::vk_generic_of(vk)) {
            // Looks up both sides of the modifier: 160 and 161 for Shift, 162 and 163 for Control,
            // 164 and 165 for Alt. If both Shifts are down and one is let go, the other entry is
            // still true and the generic key stays down. This relies on held_ having been updated
            // above.
            const bool either = held_[g == vk::shift ? 160 : g == vk::control ? 162 : 164] ||
                                held_[g == vk::shift ? 161 : g == vk::control ? 163 : 165];
            if (either) in.key_down(g);
            else in.key_up(g);
        }
    }

    void axis(input_model& in, int which, Sint16 raw) {
        // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it
        // back.
        const double v = std::clamp(raw / 32767.0, -1.0, 1.0);
        switch (which) {
            case SDL_CONTROLLER_AXIS_LEFTX: in.pad_axis(0, v); break;
            case SDL_CONTROLLER_AXIS_LEFTY: in.pad_axis(1, v); break;
            case SDL_CONTROLLER_AXIS_RIGHTX: in.pad_axis(2, v); break;
            case SDL_CONTROLLER_AXIS_RIGHTY: in.pad_axis(3, v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: trigger(in, trigger_l_, gp::shoulderlb, v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger(in, trigger_r_, gp::shoulderrb, v); break;
            default: break;
        }
    }

    // Turns an analog trigger into a button with two thresholds. Between them the state is left
    // alone, so a trigger resting near one level does not chatter. `state` is the caller's
    // trigger_l_ or trigger_r_ and lasts between events.
    static void trigger(input_model& in, bool& state, int code, double v) {
        if (!state && v >= sdl::trigger_press) {
            state = true;
            in.pad_button(code, true);
        } else if (state && v < sdl::trigger_release) {
            state = false;
            in.pad_button(code, false);
        }
    }

    // Takes a device index and stores the instance id that later events carry. On failure pad_
    // stays null, so the takeover loop in poll() tries the next device.
    void open_pad(int device_index, input_model& in) {
        pad_ = SDL_GameControllerOpen(device_index);
        if (!pad_) return;
        pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        trigger_l_ = trigger_r_ = false;
        // Magnitudes are clamped to 0..1, so -1 matches none of them and forces the first send to
        // a new pad.
        sent_left_ = sent_right_ = -1;
        in.pad_connect(true);
    }

    void close_pad() {
        if (pad_) SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        pad_id_ = -1;
    }

    // Both motors at the model's magnitudes; renewed while they run, since SDL's rumble stops
    // after the time it was given.
    void send_rumble(const input_model& in) {
        if (!pad_) return;
        const double l = std::clamp(in.rumble_left(), 0.0, 1.0), r = std::clamp(in.rumble_right(), 0.0, 1.0);
        const Uint32 now = SDL_GetTicks();
        const bool changed = l != sent_left_ || r != sent_right_;
        // An unchanged rumble is sent again after 500 ms, well inside the 1000 ms each send lasts,
        // so the motors run without a gap. Silence is sent once, with duration 0, and not renewed.
        // The unsigned subtraction stays right when the tick counter wraps.
        if (!changed && ((l == 0 && r == 0) || now - rumble_at_ < 500)) return;
        SDL_GameControllerRumble(pad_, static_cast<Uint16>(l * 65535), static_cast<Uint16>(r * 65535),
                                 l == 0 && r == 0 ? 0 : 1000);
        sent_left_ = l;
        sent_right_ = r;
        rumble_at_ = now;
    }

    // Pushes the model's mode and size to the window, touching SDL only where they differ from
    // what was last applied. Offscreen, the mode is ignored and only the size counts.
    void apply_window(window_state& win) {
        if (offscreen_) {
            if (win.window_w != applied_w_ || win.window_h != applied_h_) {
                SDL_SetWindowSize(window_, std::max(1, win.window_w), std::max(1, win.window_h));
                applied_w_ = win.window_w;
                applied_h_ = win.window_h;
            }
            return;
        }
        if (win.fullscreen != applied_fullscreen_) {
            SDL_SetWindowFullscreen(window_, win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            applied_fullscreen_ = win.fullscreen;
            if (!win.fullscreen) {
                // A window created fullscreen was not given the resizable flag, so it is granted
                // on leaving that mode.
                SDL_SetWindowResizable(window_, SDL_TRUE);
                // No model width should equal -1, so the block below runs in this same call and
                // restores the windowed size.
                applied_w_ = -1;   // size it as the model says
            }
        }
        if (!win.fullscreen && (win.window_w != applied_w_ || win.window_h != applied_h_)) {
            SDL_SetWindowSize(window_, std::max(1, win.window_w), std::max(1, win.window_h));
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            applied_w_ = win.window_w;
            applied_h_ = win.window_h;
        }
    }

    bool offscreen_ = false;
    bool sdl_started_ = false;
    std::string data_dir_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<sdl::font_cache> fonts_;
    std::unique_ptr<sdl::gl_renderer> renderer_;
    std::unique_ptr<sdl::mixer_port> mixer_;
    std::unique_ptr<sdl::mixer_bridge> bridge_;
    SDL_GameController* pad_ = nullptr;
    // Instance id of the open pad, or -1 with none; events from other pads are filtered out
    // against it.
    SDL_JoystickID pad_id_ = -1;
    bool trigger_l_ = false, trigger_r_ = false;
    double sent_left_ = -1, sent_right_ = -1;
    Uint32 rumble_at_ = 0;
    // Which key codes are down, as last reported by SDL; key() needs it to join the two sides of a
    // modifier.
    std::array<bool, 256> held_{};
    bool applied_fullscreen_ = false;
    // The size last given to the window or reported by it. A drag writes the model and these
    // together, so apply_window() sees no difference.
    int applied_w_ = 0, applied_h_ = 0;
    // Performance-counter time at which the next frame is due; 0 until the first wait.
    Uint64 next_frame_ = 0;
};

}  // namespace

// On failure the half-opened object is destroyed on return, which runs close(); `error` has been
// filled by the step that failed.
std::unique_ptr<platform> make_sdl_platform(const sdl_options& options, std::string& error) {
    auto p = std::make_unique<sdl_platform>();
    if (!p->open(options, error)) return nullptr;
    return p;
}

// The pointer form of dynamic_cast gives null for another backend, which becomes false here rather
// than an exception.
bool sdl_read_last_frame(const platform& p, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    const auto* s = dynamic_cast<const sdl_platform*>(&p);
    return s && s->read_frame(rgba, w, h);
}

bool sdl_read_surface(const platform& p, int surface, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    const auto* s = dynamic_cast<const sdl_platform*>(&p);
    return s && s->read_surface(surface, rgba, w, h);
}

int sdl_last_draw_calls(const platform& p) {
    const auto* s = dynamic_cast<const sdl_platform*>(&p);
    return s ? s->draw_calls() : 0;
}

int sdl_images_decoded(const platform& p) {
    const auto* s = dynamic_cast<const sdl_platform*>(&p);
    return s ? s->images_decoded() : 0;
}

bool sdl_shader_ready(platform& p, int shader, std::string& error) {
    auto* s = dynamic_cast<sdl_platform*>(&p);
    if (!s) {
        error = "not the desktop backend";
        return false;
    }
    return s->shader_ready(shader, error);
}

}  // namespace engine
