// Every boss of the registry can be met: its class is registered and stands in a committed
// room, or the one object that makes it during play does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"

namespace {

// Bosses no room holds, by the object whose play makes them.
const std::map<std::string_view, std::string_view> made_during_play = {
    {"flereghan", "flereghan_slime"},   // rises where its slime dies
    {"mother", "tanasvos"},             // comes when he falls in the rematch
};

// Class name -> the rooms that place it, from every room file.
std::map<std::string, std::set<std::string>> placed_classes() {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& f : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (f.path().extension() != ".tmj") continue;
        engine::room_data r;
        std::string error;
        EXPECT_TRUE(engine::load_tiled_room_file(f.path(), r, error)) << error;
        for (const engine::layer_data& l : r.layers)
            for (const engine::placed_object& o : l.objects) out[o.class_name].insert(r.name);
    }
    return out;
}

TEST(boss_placement, every_registry_boss_stands_in_a_room_or_is_made_by_one_that_does) {
    const auto placed = placed_classes();
    for (const game::boss_row& row : game::boss_rows()) {
        const std::string name(row.object);
        SCOPED_TRACE(name);
        EXPECT_NE(engine::class_registry::get().find(name), nullptr) << "not a registered class";
        if (const auto made = made_during_play.find(row.object); made != made_during_play.end()) {
            EXPECT_FALSE(placed.contains(name)) << "placed, though its maker brings it";
            EXPECT_TRUE(placed.contains(std::string(made->second))) << "its maker " << made->second << " stands nowhere";
            continue;
        }
        ASSERT_TRUE(placed.contains(name)) << "no room places it";
        EXPECT_EQ(placed.at(name).size(), 1u) << "placed in more than one room";
    }
}

}  // namespace
