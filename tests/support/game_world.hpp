#pragma once
// A headless world with the game's own data: its sprites, sounds and texts, a new game's
// state, and the screen size the camera frames; for tests that play the real hero through
// the committed rooms.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/texts.hpp"
#include "support/world.hpp"

namespace test {

// The game's own sprite and sound manifests; false with `error` saying which file failed.
inline bool load_game_manifests(std::string& error) {
    return engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error) &&
           engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error);
}

struct game_world : ::testing::Test, world {
    game_world() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        EXPECT_TRUE(load_game_manifests(error)) << error;
        EXPECT_TRUE(game::load_texts(error)) << error;
        game::global = game::game_state{};
        game::initialize();
        game::global.ideal_width = 960;
        game::global.ideal_height = 540;
    }
    ~game_world() override { game::global = game::game_state{}; }

    // Keys as the game's controls bind them.
    static int key(int control) { return game::global.controls_grid[control].key; }
};

}  // namespace test
