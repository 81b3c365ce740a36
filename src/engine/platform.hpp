#pragma once
// What a backend provides. The engine keeps every model (input, audio, window, draws); a
// backend fills the input model from the machine and mirrors the others to it.
#include <string>

namespace engine {

class input_model;
class audio_model;
class draw_list;
struct window_state;

class platform {
public:
    virtual ~platform() = default;
    // Start of a frame: machine events into the input model and window state.
    virtual void poll(input_model& in, window_state& win) = 0;
    // End of a frame: the recorded draws to the screen, the voices to the speakers.
    virtual void present(const draw_list& draws, window_state& win) = 0;
    virtual void sync_audio(const audio_model& audio) = 0;
    // Waits for the next frame's slot (the desktop paces at 60 a second; headless does not wait).
    virtual void wait_frame() {}
    // Renders the last presented frame to a PNG; false when the backend cannot.
    virtual bool screenshot(const std::string& png_path, std::string& error) {
        error = "this backend cannot take screenshots";
        return false;
    }
};

}  // namespace engine
