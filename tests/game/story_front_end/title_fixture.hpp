/*
 * Resets the global game state, texts and save hooks for each title test and adds three sounds
 * under fixed numbers, so a test can name them by number. A test calls open first, which enters a
 * room holding the menu and runs one frame; tap then sends a key, and menu finds the live instance
 * to inspect.
 */
#pragma once
// A fresh game state with the title's sounds, and the title menu in its room, driven by taps.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/audio.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/texts.hpp"
#include "game/story_front_end/title.hpp"
#include "support/world.hpp"

namespace title_test {

constexpr int cursor_sound = 9001, select_sound = 9002, music_title = 9003;

struct env : ::testing::Test, test::world {
    env() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        game::load_texts(error);
        game::global = game::game_state{};
        game::initialize();
        for (auto [n, name] : {std::pair{cursor_sound, "cursor_sound"}, {select_sound, "select"}, {music_title, "music_title"}}) {
            engine::sound_info s;
            s.number = n;
            s.name = name;
            s.length = 6000;
            engine::sounds().add(s);
        }
    }
    // The title room with one menu of class `menu_class`.
    void open(const char* menu_class = "title") {
        engine::room_data r = room(game::room::title_room, "title_room", 960, 540);
        // Indexes the fifth layer directly, so the room built above must come with at least five.
        r.layers[4].objects.push_back({menu_class, 0, 0});
        enter(r);
        step();
    }
    game::title* menu() { return engine::instance_find<game::title>(); }
    // Press and release get a frame each, so two taps of one key arrive as two separate presses.
    void tap(int code) {
        press(code, now());
        step();
        release(code, now());
        step();
    }
};

}  // namespace title_test
