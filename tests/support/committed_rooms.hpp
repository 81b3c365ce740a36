#pragma once
// A headless world over the committed rooms with the real hero: the game's own data
// (support/game_world.hpp), the named room files in the library, and the helpers that enter
// a room as a room change leaves it and press the keys as the controls bind them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "support/game_world.hpp"

namespace test {

struct committed_rooms : game_world {
    explicit committed_rooms(std::initializer_list<const char*> room_names) {
        std::string error;
        for (const char* name : room_names) {
            engine::room_data r;
            EXPECT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj",
                                                     r, error))
                << error;
            engine::rooms().add(r);
        }
    }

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
