#pragma once
// The test backend: no window and no sound; it keeps the last frame's draws for inspection.
#include "engine/draw.hpp"
#include "engine/platform.hpp"

namespace engine {

class headless_platform final : public platform {
public:
    void poll(input_model&, window_state&) override {}
    void present(const draw_list& draws, window_state&) override {
        last_frame = draws;
        ++frames_presented;
    }
    void sync_audio(const audio_model&) override {}

    draw_list last_frame;
    long frames_presented = 0;
};

}  // namespace engine
