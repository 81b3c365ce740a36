#pragma once
// A headless world over the committed rooms with the real hero: the game's manifests and
// texts, a fresh game state, the named room files in the library, and the helpers that enter
// a room as a room change leaves it and press the keys as the controls bind them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player.hpp"
#include "support/world.hpp"

namespace test {

struct committed_rooms : ::testing::Test, world {
    explicit committed_rooms(std::initializer_list<const char*> room_names) {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        EXPECT_TRUE(game::load_texts(error)) << error;
        game::global = game::game_state{};
        game::initialize();
        game::global.ideal_width = 960;
        game::global.ideal_height = 540;
        for (const char* name : room_names) {
            engine::room_data r;
            EXPECT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj",
                                                     r, error))
                << error;
            engine::rooms().add(r);
        }
    }
    ~committed_rooms() override { game::global = game::game_state{}; }

    // Keys as the game's controls bind them.
    static int key(int control) { return game::global.controls_grid[control].key; }

    engine::handle<game::player> hero() const {
        return engine::handle<game::player>(engine::instance_find<game::player>());
    }
    void tap(int code) {
        press(code, now());
        release(code, now() + 1);
    }
    // Enters the committed room as a room change from elsewhere leaves the game: the hero at the
    // carried point, the fade over.
    void arrive(int id, double x, double y) {
        game::global.player_x = x;
        game::global.player_y = y;
        enter(*engine::rooms().by_id(id));
        game::global.room_transition = false;
        step(2);
    }
};

}  // namespace test
