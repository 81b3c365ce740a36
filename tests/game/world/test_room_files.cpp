// The shipped room files against the game's classes: every room loads and is entered with the
// real hero without a report (no unknown class, no unknown or mistyped field), and damaged
// copies of a real room are refused or entered, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "support/world.hpp"

namespace {

const std::string rooms_dir = REDCAPE_SOURCE_DIR "/data/rooms";

std::vector<std::string> g_reports;
void collect(const std::string& m) { g_reports.push_back(m); }

// The whole game's data and a fresh game, the reports collected instead of printed.
class room_files : public ::testing::Test, protected test::world {
protected:
    room_files() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        EXPECT_TRUE(game::load_texts(error)) << error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        // The game's own library too, so a room that moves on at once (the first room to the
        // title) finds where it goes, as in play.
        EXPECT_TRUE(engine::rooms().load_folder(rooms_dir, error)) << error;
        game::global = game::game_state{};
        game::initialize();
        g_reports.clear();
        old_ = engine::set_room_report_hook(&collect);
    }
    ~room_files() override {
        engine::set_room_report_hook(old_);
        game::global = game::game_state{};
    }
    // Enters the room as a new arrival at its default spawn and plays a few frames.
    void play(const engine::room_data& r, int frames = 3) {
        game::global.player_x = game::global.player_y = 0;
        enter(r);
        for (int k = 0; k < frames; ++k) runtime.frame();
    }

private:
    engine::room_report_hook old_ = nullptr;
};

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST_F(room_files, EveryShippedRoomLoadsAndIsEnteredWithoutAReport) {
    engine::room_library lib;
    std::string error;
    int refused = -1;
    ASSERT_TRUE(lib.load_folder(rooms_dir, error, &refused)) << error;
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(g_reports, std::vector<std::string>{}) << join(g_reports);
    ASSERT_GT(lib.all().size(), 40u);
    for (const engine::room_data& r : lib.all()) {
        g_reports.clear();
        play(r);
        EXPECT_EQ(g_reports, std::vector<std::string>{}) << r.name << ":\n" << join(g_reports);
        // The room controller ran its set-up: where a hero arrives, he stands there.
        if (const game::setup_row* s = game::find_setup_row(r.id); s && s->hero && s->spawn.kind != game::spawn_kind::none)
            EXPECT_NE(engine::instance_find<game::player_record>(), nullptr) << r.name;
    }
}

// Cut-short and bit-flipped copies of a room with foes, triggers, a rest point and gates: each
// is refused with its file named, or loads and is entered and played.
TEST_F(room_files, DamagedCopiesOfARealRoomAreRefusedOrEnteredNeverACrash) {
    const std::string source = rooms_dir + "/hollows_2.tmj";
    std::ifstream in(source, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());
    int refused = 0, entered = 0;
    auto attempt = [&](const std::string& text) {
        engine::room_data r;
        std::string error;
        if (!engine::load_tiled_room(text, source, r, error)) {
            ++refused;
            ASSERT_EQ(error.rfind(source + ": ", 0), 0u) << error;
            return;
        }
        ++entered;
        play(r, 2);
    };
    for (std::size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 60) attempt(good.substr(0, cut));
    std::mt19937 rng(20261227);   // fixed: the same cases every run
    for (int i = 0; i < 400; ++i) {
        std::string text = good;
        const int flips = 1 + static_cast<int>(rng() % 3);
        for (int f = 0; f < flips; ++f) {
            const std::size_t at = rng() % text.size();
            if (rng() % 3 == 0)
                text[at] = "0123456789-.e\"[]{},:"[rng() % 20];   // JSON-shaped damage passes the parser more often
            else
                text[at] = static_cast<char>(text[at] ^ (1u << (rng() % 8)));
        }
        attempt(text);
    }
    // Both paths were taken: damage that the parser lets through reached the room entry.
    EXPECT_GT(refused, 0);
    EXPECT_GT(entered, 0);
    // A class or field name hit by the damage was reported, not taken silently.
    bool named_the_file = !g_reports.empty();
    for (const std::string& m : g_reports) named_the_file = named_the_file && m.rfind(source + ": object ", 0) == 0;
    EXPECT_TRUE(named_the_file) << join(g_reports);
}

// A wall or thin wall grown past any room, as a damaged file may give it, is refused at once
// with the file and the object named; one as large as a room can be is entered and played.
struct oversize_case {
    const char* name;
    const char* cls;
    double width, height;   // a negative value stands for the room's own size
    bool refused;
};
class oversized_room_objects : public room_files, public ::testing::WithParamInterface<oversize_case> {};

TEST_P(oversized_room_objects, are_refused_naming_the_file_and_the_object) {
    const oversize_case& c = GetParam();
    const std::string source = rooms_dir + "/castle_5.tmj";
    std::ifstream in(source, std::ios::binary);
    nlohmann::json map = nlohmann::json::parse(in);
    const double room_w = map["width"].get<double>() * map["tilewidth"].get<double>();
    const double room_h = map["height"].get<double>() * map["tileheight"].get<double>();
    int id = -1;
    for (auto& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (auto& o : layer["objects"]) {
            if (id >= 0 || o.value("type", "") != c.cls) continue;
            id = o["id"].get<int>();
            o["x"] = 0;
            o["y"] = 0;
            o["width"] = c.width < 0 ? room_w : c.width;
            o["height"] = c.height < 0 ? room_h : c.height;
        }
    }
    ASSERT_GE(id, 0) << "the room holds a " << c.cls;
    engine::room_data r;
    std::string error;
    const bool loaded = engine::load_tiled_room(map.dump(), source, r, error);
    EXPECT_EQ(loaded, !c.refused) << error;
    if (!loaded) {
        EXPECT_EQ(error.rfind(source + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("object " + std::to_string(id) + ": '" + c.cls + "'"), std::string::npos) << error;
        return;
    }
    play(r, 2);
    EXPECT_EQ(g_reports, std::vector<std::string>{}) << join(g_reports);
}

INSTANTIATE_TEST_SUITE_P(
    room_files, oversized_room_objects,
    ::testing::Values(oversize_case{"wall_a_billion_both_ways", "wall", 1e9, 1e9, true},
                      oversize_case{"thin_wall_a_billion_both_ways", "wall_thin", 1e9, 1e9, true},
                      oversize_case{"wall_a_billion_wide", "wall", 1e9, 32, true},
                      oversize_case{"thin_wall_a_million_high", "wall_thin", 96, 1e6, true},
                      oversize_case{"wall_one_px_past_any_room", "wall", 262145, 32, true},
                      oversize_case{"wall_as_large_as_any_room_can_be", "wall", 262144, 262144, false},
                      oversize_case{"wall_as_large_as_the_room", "wall", -1, -1, false}),
    [](const ::testing::TestParamInfo<oversize_case>& i) { return std::string(i.param.name); });

}  // namespace
