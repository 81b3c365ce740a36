#pragma once
// What a benchmark of the real game needs before it enters a shipped room, as at start-up: a
// scratch save folder, the texts, the sprite and sound manifests and the rooms.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/texts.hpp"

namespace bench {

inline const std::string rooms_dir = REDCAPE_SOURCE_DIR "/data/rooms";

inline void load_game_data(const std::filesystem::path& save) {
    std::string error;
    std::filesystem::create_directories(save);
    engine::set_save_dir(save);
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    if (!game::load_texts(error)) throw std::runtime_error(error);
    if (!engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) throw std::runtime_error(error);
    if (!engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) throw std::runtime_error(error);
    // Travel and the room controller look rooms up here.
    if (!engine::rooms().load_folder(rooms_dir, error)) throw std::runtime_error(error);
}

}  // namespace bench
