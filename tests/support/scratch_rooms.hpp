#pragma once
// A scratch copy of the committed rooms under the tests' temporary folder, for a test that
// breaks a room on purpose without touching data/rooms.
#include <filesystem>
#include <string>

#include "engine/room_data.hpp"

namespace test {

// A plain terrain piece to place in a scratch room.
inline engine::placed_object terrain_piece(double x, double y, double w, double h) {
    engine::placed_object o;
    o.class_name = "wall";
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return o;
}

inline std::filesystem::path scratch_rooms(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "redcape-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& f : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms"))
        std::filesystem::copy_file(f.path(), dir / f.path().filename());
    return dir;
}

}  // namespace test
