#pragma once
// A headless world for the game-state tests: a fresh save area, the game's own data folder,
// the window model as a launch finds it, and helpers for "options.ini".
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/files.hpp"
#include "engine/ini.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/texts.hpp"
#include "support/world.hpp"

namespace gs_test {

struct env : test::world {
    env() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        engine::window() = engine::window_state{};
        game::global = game::game_state{};
    }
    ~env() { game::set_save_hooks({}); }

    void write_file(const std::string& name, const std::string& text) const {
        std::ofstream(save_dir / name, std::ios::binary) << text;
    }
    std::optional<std::string> read_file(const std::string& name) const {
        std::ifstream in(save_dir / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write_ini(const std::string& text) const { write_file("options.ini", text); }
    // One value of the settings file as the game's INI reader sees it.
    double ini_real(const char* section, const char* key, double fallback = -12345) const {
        engine::ini_open("options.ini");
        const double v = engine::ini_read_real(section, key, fallback);
        engine::ini_close();
        return v;
    }
    bool ini_has(const char* section, const char* key) const {
        engine::ini_open("options.ini");
        const bool v = engine::ini_key_exists(section, key);
        engine::ini_close();
        return v;
    }
};

}  // namespace gs_test
