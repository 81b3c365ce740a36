#pragma once
// A headless world for tests: a runtime on the headless backend, a temporary save area,
// rooms built in code, scripted input and stepping until a condition.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/input.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace test {

// A sprite for test objects: a box of w by h with its origin at (ox, oy).
inline void add_box_sprite(int number, const std::string& name, int w, int h, double ox = 0, double oy = 0,
                           int frames = 1, double speed = 1) {
    engine::sprite_info s;
    s.name = name;
    s.number = number;
    s.frames = frames;
    s.width = w;
    s.height = h;
    s.origin_x = ox;
    s.origin_y = oy;
    s.bbox_right = w;
    s.bbox_bottom = h;
    s.speed = speed;
    engine::sprites().add(s);
}

class world {
public:
    explicit world(const std::string& tag = "world") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = tag;
        if (info) name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        save_dir = std::filesystem::temp_directory_path() / "redcape-tests" / name;
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
        engine::set_save_dir(save_dir);
        engine::random_set_seed(1);
        engine::random_set_replayable(true);
        engine::audio().stop_all();
        engine::input() = engine::input_model{};
        engine::particles_reset();
        runtime.set_platform(&platform);
        runtime.set_input_script(&script);
    }
    ~world() {
        std::error_code ec;
        std::filesystem::remove_all(save_dir, ec);
    }

    // An empty room of the given size with the game's usual layers.
    engine::room_data room(int id = 900, const std::string& name = "test_room", int w = 1024, int h = 768) {
        engine::room_data r;
        r.id = id;
        r.name = name;
        r.width = w;
        r.height = h;
        for (const char* layer : {"Instances_Walls", "Instances_Enemies", "Instances_Player", "Instances_Effects",
                                  "Instances_Controllers"}) {
            engine::layer_data l;
            l.name = layer;
            r.layers.push_back(l);
        }
        return r;
    }
    void enter(const engine::room_data& r) { runtime.start_room(r); }

    template <class T>
    T* make(double x, double y, const std::string& layer = "Instances_Enemies") {
        return runtime.create<T>(x, y, runtime.layer_for(layer));
    }

    void step(int frames = 1) {
        for (int k = 0; k < frames; ++k) runtime.frame();
    }
    // Steps until `done` holds, at most `limit` frames; returns whether it held.
    bool step_until(int limit, const std::function<bool()>& done) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            runtime.frame();
        }
        return done();
    }
    // Input on a coming frame, in the runtime's frame numbering.
    void press(int code, long at_frame) { add(engine::input_event::kind::down, code, at_frame); }
    void release(int code, long at_frame) { add(engine::input_event::kind::up, code, at_frame); }
    void hold(int code, long from, long to) {
        press(code, from);
        release(code, to);
    }
    long now() const { return static_cast<long>(runtime.frame_count()); }

    std::filesystem::path save_dir;
    engine::headless_platform platform;
    engine::input_script script;
    engine::runtime runtime;

private:
    void add(engine::input_event::kind k, int code, long frame) {
        engine::input_event e;
        e.what = k;
        e.code = code;
        e.frame = frame;
        // Keep the script ordered: scripted events are fed by frame.
        auto it = std::upper_bound(script.events.begin(), script.events.end(), e,
                                   [](const engine::input_event& a, const engine::input_event& b) { return a.frame < b.frame; });
        script.events.insert(it, e);
    }
};

}  // namespace test
