#pragma once
// How the executable starts the game: the start-up chain, or a given room from a fresh state.
#include <string>

namespace engine {
class runtime;
}

namespace game {

struct boot_options {
    std::string room;       // name or number; empty: the normal start-up chain
    std::string data_dir;   // the folder holding sprites.json, rooms/, text/
};

// Enters the first room. False with a message when the room asked for does not exist.
bool boot(engine::runtime& r, const boot_options& options, std::string& error);

}  // namespace game
