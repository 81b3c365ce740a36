// The committed rooms are what the room generator writes from the game's tables: a generated room
// edited by hand, or a table changed without the rooms written anew, shows here by name. Only the
// title menu's rooms are the map editor's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/files.hpp"

namespace {

// The line at which two texts first differ, 1 for the first.
int first_differing_line(const std::string& a, const std::string& b) {
    int line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) line += a[i] == '\n';
    return line;
}

TEST(committed_rooms, are_what_the_room_generator_writes) {
    namespace fs = std::filesystem;
    const fs::path out = fs::temp_directory_path() / "regenerated_rooms";
    fs::remove_all(out);
    const fs::path log = fs::temp_directory_path() / "regenerated_rooms.log";
    const std::string cmd = std::string("'") + REDCAPE_ROOM_GENERATOR + "' --data-dir '" REDCAPE_SOURCE_DIR "/data' --out '" +
                            out.string() + "' --no-road > '" + log.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_EQ(status, 0) << "the room generator fails:\n" << engine::read_file(log).value_or("(no output)");

    const fs::path committed = REDCAPE_SOURCE_DIR "/data/rooms";
    const std::set<std::string> hand_made{"title_room.tmj", "first_room.tmj"};
    std::set<std::string> names;
    for (const fs::path& dir : {committed, out})
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    int compared = 0;
    for (const std::string& name : names) {
        const auto have = engine::read_file(committed / name), written = engine::read_file(out / name);
        if (!written) {
            // The title menu's rooms are laid out by hand; any other is a room no table makes.
            if (!hand_made.count(name)) ADD_FAILURE() << "data/rooms/" << name << " is not a room the generator writes";
            continue;
        }
        if (!have) {
            ADD_FAILURE() << "the generator writes " << name << ", which data/rooms does not hold";
            continue;
        }
        ++compared;
        EXPECT_TRUE(*have == *written) << "data/rooms/" << name << " differs from what the generator writes, from line "
                                       << first_differing_line(*have, *written);
    }
    EXPECT_GT(compared, 200);
    fs::remove_all(out);
}

}  // namespace
