#pragma once
// A hero with his camera, the book's sounds, and steps that open the book and work its pages.
#include <algorithm>
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "game/camera_overlay/options_pages.hpp"
#include "game/camera_overlay/pause_book.hpp"
#include "game/game_state/room_ids.hpp"

namespace book_test {

inline constexpr int book_sound_ids[] = {1100, 1101, 1102};
inline constexpr const char* book_sound_names[] = {"cursor_sound", "select", "book_sound"};

struct env : camera_test::env {
    game::player* p = nullptr;
    game::camera* c = nullptr;
    engine::handle<game::camera> cam_handle;

    env() {
        for (int k = 0; k < 3; ++k) {
            engine::sound_info s;
            s.name = book_sound_names[k];
            s.number = book_sound_ids[k];
            s.length = 60;
            engine::sounds().add(s);
        }
        engine::room_data title = room(game::room::title_room, "title_room", 960, 540);
        engine::rooms().add(title);
        game::global.res_grid[1] = {960, 540, "16:9"};
        game::global.res_grid[2] = {960, 600, "16:10"};
        p = &hero();
        c = cam();
        cam_handle = c;
        step();
    }

    // One frame with `code` pressed in it (a key or a pad button).
    void press_step(int code) {
        tap(code);
        step();
    }
    void press_two_step(int a, int b) {
        tap(a);
        tap(b);
        step();
    }
    // Frames until the guard lets the next confirm or cancel through.
    void settle() {
        // An entry may leave the room, and the camera with it.
        while (cam_handle && cam_handle->pause_steps > 0) step();
    }
    // Pause, and step until the main page is up.
    void open_book() {
        press_step(engine::vk::escape);
        frames_until(200, [&] { return c->pause_screen == 1; });
        settle();
    }
    // From the main page: move to `entry` and confirm it.
    void open_entry(int entry) {
        while (c->left_cursor_position != entry) press_step(engine::vk::down);
        settle();
        press_step(engine::vk::enter);
        settle();
    }
    // The texts drawn in the last frame, each once (the shadow copies dropped).
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const engine::draw_command& d : drawn().commands)
            if (d.what == engine::draw_command::kind::text && d.col != game::book::shadow) out.push_back(d.text);
        return out;
    }
    bool drew_text(const std::string& s) const {
        const auto t = texts();
        return std::find(t.begin(), t.end(), s) != t.end();
    }
    const engine::draw_command* drew_sprite(int sprite) const {
        for (const engine::draw_command& d : drawn().commands)
            if (d.what == engine::draw_command::kind::sprite && d.a == sprite) return &d;
        return nullptr;
    }
};

// Voices started of a sound, counted over a stretch by the audio model's voice ids.
inline int voices_of(const char* name, std::int64_t after_id) {
    const engine::sound_id s = engine::sounds().find(name);
    int n = 0;
    for (const engine::voice& v : engine::audio().voices())
        if (v.sound == s && v.id > after_id) ++n;
    return n;
}
inline std::int64_t newest_voice() {
    std::int64_t id = 0;
    for (const engine::voice& v : engine::audio().voices()) id = std::max(id, v.id);
    return id;
}

}  // namespace book_test
