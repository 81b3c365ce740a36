// Launch to the title room: initialize, the first room's `first`, the window and surface
// sizes, the command line's room, the start-up migration and the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/state_dump.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/first.hpp"
#include "game/game_state/room_ids.hpp"
#include "gs_fixture.hpp"

namespace {

using game::global;

// One row is a settings file and the state it must lead to. Width and height are expected both of
// the application surface and of row 0 of the resolution table.
struct launch_case {
    const char* what;
    std::string ini;   // "" : no settings file
    int width, height;
    int res_to_load;
};

TEST(start_up, the_first_room_sizes_everything_and_leads_to_the_title_room) {
    // Width and height are judged separately: an unusable one falls back to its own default, 960
    // or 540, and the other is kept. So width=0 with height=720 gives 960 x 720, and 1280 with
    // -720 gives 1280 x 540.
    const std::vector<launch_case> cases = {
        {"no settings file", "", 960, 540, 1},
        {"a 1280 x 720 file", "[RESOLUTION]\nwidth=1280\nheight=720\n", 1280, 720, 1},
        {"WINDOW fullscreen 0 is not read", "[WINDOW]\nfullscreen=0\n", 960, 540, 1},
        {"res names an unlabelled row", "[RESOLUTION]\nres=5\n", 960, 540, 5},
        {"a width of 0", "[RESOLUTION]\nwidth=0\nheight=720\n", 960, 720, 1},
        {"a negative height", "[RESOLUTION]\nwidth=1280\nheight=-720\n", 1280, 540, 1},
        {"a size no display has", "[RESOLUTION]\nwidth=100000\nheight=720\n", 960, 720, 1},
    };
    for (const auto& c : cases) {
        gs_test::env env;
        // The file has to be in place before start_up, which takes the sizes from it.
        if (!c.ini.empty()) env.write_ini(c.ini);
        std::string error;
        // A failed ASSERT leaves the whole test, so the later rows are not run; the EXPECTs below
        // let the loop go on.
        ASSERT_TRUE(game::start_up({}, error)) << c.what << ": " << error;
        // start_up stops in the first room. The move to the title room takes the step further
        // down.
        EXPECT_EQ(env.runtime.room(), game::room::first_room) << c.what;
        EXPECT_EQ(engine::window().app_w, c.width) << c.what;
        EXPECT_EQ(engine::window().app_h, c.height) << c.what;
        // Row 0 carries the size in effect. Its label stays "16:9" whatever that size is, even for
        // 960 x 720, so it is not worked out from the numbers.
        const game::res_row& row0 = global.res_grid[0];
        EXPECT_EQ(row0.width, c.width) << c.what;
        EXPECT_EQ(row0.height, c.height) << c.what;
        EXPECT_EQ(row0.label, "16:9") << c.what;
        // res=5 is stored but does not choose the size: row 5 of the table is 1920 x 1080, while
        // this case still expects 960 x 540.
        EXPECT_EQ(global.res_to_load, c.res_to_load) << c.what;

        // One step carries out the room change. Fullscreen and the GUI size are checked after it,
        // together with the surface, which must have kept its width.
        env.step();
        EXPECT_EQ(env.runtime.room(), game::room::title_room) << c.what;
        // This also holds for the row whose file says fullscreen=0, which is how that row shows
        // the key has no effect.
        EXPECT_TRUE(global.fullscreen) << c.what;
        EXPECT_TRUE(engine::window().fullscreen) << c.what;
        EXPECT_EQ(engine::window().gui_w, c.width) << c.what;
        EXPECT_EQ(engine::window().gui_h, c.height) << c.what;
        EXPECT_EQ(engine::window().app_w, c.width) << c.what;
    }
}

TEST(start_up, the_resolution_table_offers_the_fixed_sizes) {
    gs_test::env env;
    std::string error;
    ASSERT_TRUE(game::start_up({}, error)) << error;
    // With no settings file row 0 equals row 1. The last three rows are 0 x 0 with an empty label.
    const std::vector<game::res_row> want = {
        {960, 540, "16:9"}, {960, 540, "16:9"}, {960, 600, "16:10"}, {1366, 768, ""}, {1600, 900, ""},
        {1920, 1080, ""}, {1920, 1200, ""}, {0, 0, ""}, {0, 0, ""}, {0, 0, ""},
    };
    for (std::size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(global.res_grid[r].width, want[r].width) << r;
        EXPECT_EQ(global.res_grid[r].height, want[r].height) << r;
        EXPECT_EQ(global.res_grid[r].label, want[r].label) << r;
    }
}

TEST(start_up, at_the_title_every_value_is_its_start_up_value_but_fullscreen) {
    gs_test::env env;
    std::string error;
    ASSERT_TRUE(game::start_up({}, error)) << error;
    env.step();
    ASSERT_EQ(env.runtime.room(), game::room::title_room);
    // The dump is parsed into a value of its own here, before initialize overwrites the globals it
    // describes.
    const auto at_title = nlohmann::json::parse(engine::dump_state(env.runtime))["global"];
    game::initialize();
    // Reaching the title turns fullscreen on and initialize does not, so it is set by hand.
    // Without this line the two dumps would differ in that one value.
    global.fullscreen = true;
    const auto fresh = nlohmann::json::parse(engine::dump_state(env.runtime))["global"];
    // Whole objects are compared, so a value added to the dump later is covered without a change
    // here.
    EXPECT_EQ(at_title, fresh);
    // Arriving at the title does not count as a checkpoint, unlike arriving in a room given on the
    // command line, which the next test expects to be recorded.
    EXPECT_EQ(at_title["checkpoint_room"], game::room::none);
}

TEST(start_up, the_command_line_room_follows_the_first_room) {
    gs_test::env env;
    // The room must be registered before start_up, because the name is looked up there and an
    // unknown one makes start_up return false.
    engine::rooms().add(env.room(900, "gs_test_room"));
    std::string error;
    ASSERT_TRUE(game::start_up({"gs_test_room"}, error)) << error;
    // A requested room does not replace the first room; it takes the place of the title room as
    // the next stop.
    EXPECT_EQ(env.runtime.room(), game::room::first_room);
    global.player_x = 55;   // as a stale arrival point would be
    env.step();
    EXPECT_EQ(env.runtime.room(), 900);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_y, 0);
    // The requested room becomes the checkpoint room as well, by its number and not its name.
    EXPECT_EQ(global.checkpoint_room, 900);
    EXPECT_TRUE(engine::window().fullscreen);
}

TEST(start_up, an_unknown_room_is_refused) {
    gs_test::env env;
    std::string error;
    EXPECT_FALSE(game::start_up({"no_such_room"}, error));
    EXPECT_EQ(error, "no room named or numbered \"no_such_room\"");
    // Being a number is not enough: "-4" matches no room and is refused like an unknown name.
    EXPECT_FALSE(game::start_up({"-4"}, error));
}

TEST(start_up, a_room_may_be_named_by_its_number) {
    gs_test::env env;
    engine::rooms().add(env.room(900, "gs_test_room"));
    std::string error;
    // The argument is text in both forms; "900" leads to the same room that "gs_test_room" names
    // in the test above.
    ASSERT_TRUE(game::start_up({"900"}, error)) << error;
    env.step();
    EXPECT_EQ(env.runtime.room(), 900);
}

TEST(start_up, windowed_starts_in_a_window) {
    gs_test::env env;
    std::string error;
    ASSERT_TRUE(game::start_up({"", true}, error)) << error;
    env.step();
    // Checked after the step, since that is where an ordinary launch goes fullscreen. The window
    // and the global must agree.
    EXPECT_FALSE(engine::window().fullscreen);
    EXPECT_FALSE(global.fullscreen);
}

TEST(start_up, the_dump_names_every_value) {
    gs_test::env env;
    std::string error;
    ASSERT_TRUE(game::start_up({}, error)) << error;
    // No step is taken, so these are the values as start_up leaves them in the first room.
    const auto g = nlohmann::json::parse(engine::dump_state(env.runtime))["global"];
    EXPECT_EQ(g["goto"], game::room::none);
    EXPECT_EQ(g["hit_pause"], 0);
    EXPECT_EQ(g["game_version"], "1.1.1.0");
    // An exact comparison: 0.3 must come back from the JSON text as the same double.
    EXPECT_EQ(g["vibration_magnitude"], 0.3);
    EXPECT_EQ(g["controls_grid"][11]["key"], 27);
    EXPECT_EQ(g["discovered"][1]["name"], "Northern Valley");
    EXPECT_EQ(g["checkpoint_grid"][1]["active"], true);
    // The list opens with a 0, followed by the sword, whose id is also 0, and the cape, whose id
    // is 1. Position tells the two zeros apart, not value.
    EXPECT_EQ(g["item_list"], nlohmann::json::array({0, 0, 1}));
    EXPECT_EQ(g["commands_grid"]["labels"][0], "godmode");
    EXPECT_EQ(g["narrative_array"].size(), 1u);
    EXPECT_EQ(g["dialogue_actor"], -1);
}

// Start-up migration by the version the settings file holds.
struct migration_case {
    const char* version;
    // Whether the file "save" still exists after initialize.
    bool save_kept;
    // Whether the rewrite hook is called, once, with the stored version.
    bool rewritten;
};

// The hooks write into these two variables, which outlive a row and so are reset before each
// initialize.
std::vector<std::string> g_rewrites;
int g_loads = 0;

TEST(start_up, the_stored_version_picks_the_migration) {
    const std::vector<migration_case> cases = {
        {"0.5.2.0", false, false}, {"1.0.0.0", true, true}, {"1.0.1.0", true, true}, {"1.0.2.0", true, true},
        {"1.0.2.1", true, true},   {"1.1.0.0", true, true}, {"1.1.0.1", true, true}, {"1.1.1.0", true, false},
        {"0", true, false},        {"2.0.0.0", true, false},
    };
    for (const auto& c : cases) {
        gs_test::env env;
        env.write_ini(std::string("[FUNCTIONS]\nversion=\"") + c.version + "\"\n");
        env.write_file("save", "{}");
        g_rewrites.clear();
        g_loads = 0;
        // The hooks must be set before initialize, which calls them. The first one copies its
        // string_view into a string, so the record does not depend on the viewed text living on.
        game::set_save_hooks({[](std::string_view v) { g_rewrites.emplace_back(v); }, [] { ++g_loads; }});
        game::initialize();
        EXPECT_EQ(env.read_file("save").has_value(), c.save_kept) << c.version;
        // Comparing the whole vector checks the number of calls along with the version passed.
        EXPECT_EQ(g_rewrites, c.rewritten ? std::vector<std::string>{c.version} : std::vector<std::string>{})
            << c.version;
        // The load hook runs once in every row, even where the save has been deleted.
        EXPECT_EQ(g_loads, 1) << c.version;
        // initialize never writes the version back.
        EXPECT_EQ(*env.read_file("options.ini"),
                  std::string("[FUNCTIONS]\nversion=\"") + c.version + "\"\ni_s=0\n")
            << c.version;
    }
}

}  // namespace

namespace {

// The room files of start-up load, carry the numbers the code uses, and place known classes.
TEST(start_up_rooms, the_room_files_match_the_built_in_rooms) {
    struct file_case {
        const char* file;
        engine::room_data built_in;
    };
    const std::vector<file_case> cases = {
        {"first_room.tmj", game::built_in_first_room()},
        {"title_room.tmj", game::built_in_title_room()},
    };
    for (const auto& c : cases) {
        engine::room_data r;
        std::string error;
        // The macro has to be a string literal, as it is joined to the path by the preprocessor's
        // adjacent-literal rule.
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + c.file, r, error))
            << error;
        EXPECT_EQ(r.id, c.built_in.id) << c.file;
        EXPECT_EQ(r.name, c.built_in.name) << c.file;
        // Three sources must agree on a room: the file, the built-in room and the name table.
        EXPECT_EQ(r.name, game::room::name_of(r.id)) << c.file;
        // Objects are gathered from all layers, so a second object fails the count below whichever
        // layer it is in.
        std::vector<std::string> classes;
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) classes.push_back(o.class_name);
        // This must be an ASSERT, since classes[0] is read next.
        ASSERT_EQ(classes.size(), 1u) << c.file;
        EXPECT_EQ(classes[0], c.built_in.layers[0].objects[0].class_name) << c.file;
        // The class name in the file is plain text; a misspelt one shows up here as a null lookup.
        EXPECT_NE(engine::class_registry::get().find(classes[0]), nullptr) << c.file;
    }
}

TEST(start_up_rooms, every_room_has_its_own_number_and_name) {
    std::set<int> ids;
    std::set<std::string_view> names;
    int area_rooms = 0;
    for (const auto& r : game::room::room_names) {
        // insert reports false in `second` when the value is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(ids.insert(r.id).second) << r.id;
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
        EXPECT_GE(r.id, 0);
        EXPECT_LE(r.id, 257);
        // An area room is one whose name neither ends in "_room" nor starts with "intro". It must
        // also map back to its own id, so a broken lookup lowers the count below.
        if (r.name != "intro_1" && game::room::id_of(r.name) == r.id && !r.name.ends_with("_room") &&
            !r.name.starts_with("intro"))
            ++area_rooms;
    }
    // Adding or removing an area room changes this number.
    EXPECT_EQ(area_rooms, 232);
    EXPECT_EQ(game::room::id_of("northern_valley_5"), 201);
    EXPECT_EQ(game::room::name_of(25), "intro_1");
    // A well-formed name with no room behind it gives none.
    EXPECT_EQ(game::room::id_of("castle_99"), game::room::none);
}

}  // namespace
