// The rooms open in the real map editor: each is re-saved through it and loads back with the
// same layers and instances. Skipped where the editor is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/tiled.hpp"

namespace fs = std::filesystem;

namespace {

// Sends the shipped room files through the map editor's own export and compares what the engine's
// loader reads from the original and from the copy. A PATH search first decides whether the editor
// can be run at all; without it the test skips, which is not a failure. The copies go to one fixed
// folder under the system's temp directory, emptied before the loop and removed after it. An empty
// or unset PATH yields no folders to search, so the answer is then no.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return true;
    return false;
}

TEST(TiledResave, EveryRoomLoadsBackWithTheSameInstances) {
    if (!on_path("tiled")) GTEST_SKIP() << "the map editor 'tiled' is not installed (Debian package tiled)";
    const fs::path out = fs::temp_directory_path() / "redcape-tiled-resave";
    fs::remove_all(out);
    fs::create_directories(out);
    int rooms = 0;
    for (const auto& entry : fs::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (entry.path().extension() != ".tmj") continue;
        const fs::path copy = out / entry.path().filename();
        // The offscreen platform lets the editor, a Qt program, run without a display. The single
        // quotes keep spaces in a path together, but a path with a single quote in it would break
        // the command.
        const std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + entry.path().string() +
                                "' '" + copy.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "the editor could not re-save " << entry.path();
        engine::room_data before, after;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(entry.path(), before, error)) << error;
        ASSERT_TRUE(engine::load_tiled_room_file(copy, after, error)) << error;
        EXPECT_EQ(before.id, after.id) << entry.path();
        EXPECT_EQ(before.width, after.width) << entry.path();
        EXPECT_EQ(before.height, after.height) << entry.path();
        // Has to be an assertion that ends the test: the loop below indexes both layer lists by
        // the same k.
        ASSERT_EQ(before.layers.size(), after.layers.size()) << entry.path();
        for (std::size_t k = 0; k < before.layers.size(); ++k) {
            const auto &a = before.layers[k], &b = after.layers[k];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.depth, b.depth) << a.name;
            EXPECT_EQ(a.visible, b.visible) << a.name;
            EXPECT_EQ(a.objects, b.objects) << entry.path().filename() << " layer " << a.name;
        }
        ++rooms;
    }
    // Guards against an empty pass: with no .tmj file found, the loop would compare nothing and
    // still succeed.
    EXPECT_GT(rooms, 50);
    fs::remove_all(out);
}

}  // namespace
