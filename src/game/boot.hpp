#pragma once
// How the executable starts the game: the start-up chain, or a given room from a fresh state.
#include <string>

namespace engine {
class runtime;
}

namespace game {

struct boot_options {
    std::string room;       // name or number; empty: the normal start-up chain to the title
    std::string data_dir;   // the folder holding sprites.json, rooms/, text/
    bool windowed = false;
};

// Loads the game's texts and runs the start-up chain. False with a message naming the file or
// the room when something the game needs is missing or broken.
bool boot(engine::runtime& r, const boot_options& options, std::string& error);

}  // namespace game
