/*
 * Checks the Tiled map conversion in both directions: JSON text or a file into room_data, and
 * room_data back into text. The load tests compare a fixture map and small inline maps with
 * hand-worked values, then feed in a table of damaged maps and demand an error that starts with
 * the source name. The write tests build or load a room, write it, load the result and compare the
 * two, so they lean on the loader being right. A fuzz helper runs cut and altered texts through
 * the loader with a fixed random seed.
 */
#include "engine/tiled.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using engine::layer_kind;
using engine::property_value;
using engine::room_data;

const std::filesystem::path fixtures = std::filesystem::path(REDCAPE_SOURCE_DIR) / "tests/fixtures/tiled";

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty string, which the caller has to check for.
std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first layer of that name, or null. The pointer leads into r.layers, so it lasts only
// until that vector changes or r goes away.
const engine::layer_data* find_layer(const room_data& r, const std::string& name) {
    for (const auto& l : r.layers)
        if (l.name == name) return &l;
    return nullptr;
}

// A temporary folder removed at the end of the test.
struct temp_dir {
    std::filesystem::path path;
    explicit temp_dir(const std::string& name) {
        // The object's own address is part of the folder name, so two of these alive at once in
        // one process get different folders even with the same name.
        path = std::filesystem::temp_directory_path() /
               ("redcape_tiled_" + name + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(path);
    }
    ~temp_dir() {
        // The overload with an error code is used because a destructor must not throw; a folder
        // that cannot be removed is left behind without failing the test.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(TiledLoad, SampleMapFromFile) {
    room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(fixtures / "rm_sample.tmj", r, error)) << error;

    EXPECT_EQ(r.name, "rm_sample");
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.speed, 60);
    EXPECT_TRUE(r.persistent);
    // Room sizes are in pixels while the map counts tiles: 128 by 96 is 4 by 3 tiles of 32.
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 96);
    EXPECT_EQ(r.tile_width, 32);
    EXPECT_EQ(r.tile_height, 32);

    ASSERT_EQ(r.tilesets.size(), 2u);
    // The 64 tiles of this set take the gids 1 to 64, which is why the next set starts at 65. The
    // empty last field marks a tileset held in the map itself.
    EXPECT_EQ(r.tilesets[0], (engine::tileset_ref{1, "walls", "tiles/walls.png", 32, 32, 8, 64, ""}));
    // The external tileset beside the map is read; its image is relative to it.
    EXPECT_EQ(r.tilesets[1],
              (engine::tileset_ref{65, "props", "tiles/props.png", 16, 16, 4, 16, "rooms/sample_tiles.tsj"}));

    // Groups flattened in file order; the image layer is left out.
    std::vector<std::string> names;
    for (const auto& l : r.layers) names.push_back(l.name);
    // The order is compared as well as the names, since later tests and the round trip reach
    // layers by their index.
    EXPECT_EQ(names, (std::vector<std::string>{"Tiles_Back", "Tiles_Door", "Tiles_Front", "Instances_Walls",
                                               "Instances_Enemies", "Instances_Secret"}));

    using cells = std::vector<engine::tile_cell>;
    // A cell is column, row, gid, then the horizontal and vertical flips. Empty cells are not
    // stored, so 6 entries describe this layer of 12 cells.
    const auto* back = find_layer(r, "Tiles_Back");
    EXPECT_EQ(back->kind, layer_kind::tiles);
    EXPECT_EQ(back->depth, 100);
    // Flip bits cleared into the flags; the diagonal bit is dropped.
    EXPECT_EQ(back->tiles, (cells{{0, 0, 1, false, false},
                                  {2, 0, 2, true, false},
                                  {1, 1, 3, false, true},
                                  {3, 1, 4, true, true},
                                  {0, 2, 1, false, false},
                                  {3, 2, 1, false, false}}));

    const auto* door = find_layer(r, "Tiles_Door");   // csv text
    EXPECT_FALSE(door->visible);
    EXPECT_EQ(door->depth, 0);
    EXPECT_EQ(door->offset_y, 8);
    // The flips are left out here and default to false.
    EXPECT_EQ(door->tiles, (cells{{2, 0, 9}, {3, 0, 9}, {2, 1, 9}, {3, 1, 9}}));

    const auto* front = find_layer(r, "Tiles_Front");   // base64
    EXPECT_EQ(front->depth, -100);
    EXPECT_EQ(front->tiles, (cells{{1, 0, 5}, {2, 0, 5, true, false}, {0, 1, 6}, {3, 2, 7, false, true}}));

    const auto* walls = find_layer(r, "Instances_Walls");
    EXPECT_EQ(walls->kind, layer_kind::instances);
    EXPECT_EQ(walls->depth, 10);   // from the group around it
    ASSERT_EQ(walls->objects.size(), 2u);   // the note without a class is skipped
    const auto& wall = walls->objects[0];
    EXPECT_EQ(wall.class_name, "wall");   // "class", as from 1.9 on
    EXPECT_EQ(wall.id, 1);
    EXPECT_EQ(wall.width, 1000);
    EXPECT_EQ(wall.height, 64);
    const auto& player = walls->objects[1];
    EXPECT_EQ(player.class_name, "player");   // "type", as before 1.9
    EXPECT_EQ(player.x, 64.5);
    EXPECT_EQ(player.y, 31.25);
    EXPECT_EQ(player.rotation, 90);
    // Integers are spelled as std::int64_t and texts as std::string so that each value is built
    // with the type the loader should give. A property that names no type comes through as text.
    EXPECT_EQ(player.fields, (std::map<std::string, property_value>{
                                 {"can_move", true},
                                 {"my_health", 2.5},
                                 {"my_index", std::int64_t{3}},
                                 {"tint", std::string("#ff102030")},
                                 {"script", std::string("../text/intro.json")},
                                 {"target", std::int64_t{1}},
                                 {"label", std::string("start")},
                                 {"untyped", std::string("plain")},
                             }));

    const auto* enemies = find_layer(r, "Instances_Enemies");
    EXPECT_EQ(enemies->depth, -5);
    ASSERT_EQ(enemies->objects.size(), 1u);
    EXPECT_EQ(enemies->objects[0].class_name, "enemy");   // "class" wins over "type"
    EXPECT_EQ(enemies->objects[0].x, 26);                  // the layer offset is added
    EXPECT_EQ(enemies->objects[0].y, 20);

    const auto* secret = find_layer(r, "Instances_Secret");
    EXPECT_FALSE(secret->visible);   // its group is hidden
    EXPECT_EQ(secret->depth, 10);
}

TEST(TiledLoad, TextNamesAndDefaults) {
    // The room_name property wins over the file name: the source stem is rm_file, yet the room is
    // rm_named. Speed and persistence have no property here and take their defaults. The size is 3
    // * 16 by 2 * 8 pixels.
    const std::string text = R"({"width": 3, "height": 2, "tilewidth": 16, "tileheight": 8, "layers": [],
        "properties": [{"name": "room_name", "type": "string", "value": "rm_named"},
                       {"name": "room_id", "type": "int", "value": 12}]})";
    room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room(text, "data/rooms/rm_file.tmj", r, error)) << error;
    EXPECT_EQ(r.name, "rm_named");
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.speed, 60);
    EXPECT_FALSE(r.persistent);
    EXPECT_EQ(r.width, 48);
    EXPECT_EQ(r.height, 16);

    // The same r is loaded a second time. The id going from 12 to -1 and the name to the file's
    // stem show that a load replaces the old room and does not merge into it.
    const std::string plain = R"({"width": 1, "height": 1, "tilewidth": 1, "tileheight": 1, "layers": [],
        "tilesets": [{"firstgid": 1, "source": "../tilesets/cave.tsx"}]})";
    ASSERT_TRUE(engine::load_tiled_room(plain, "data/rooms/rm_file.tmj", r, error)) << error;
    EXPECT_EQ(r.name, "rm_file");
    EXPECT_EQ(r.id, -1);
    ASSERT_EQ(r.tilesets.size(), 1u);
    // The source is resolved from the map's folder, which counts as rooms:
    // rooms/../tilesets/cave.tsx folds to tilesets/cave.tsx. By the same rule the sample's
    // neighbouring file became rooms/sample_tiles.tsj.
    EXPECT_EQ(r.tilesets[0].source, "tilesets/cave.tsx");
    EXPECT_EQ(r.tilesets[0].name, "cave");
}

TEST(TiledLoad, InfiniteMapChunks) {
    // Chunks in any order, one overlapping another: cells come out in row order, the later one kept.
    const std::string text = R"({"width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "infinite": true,
      "layers": [{"type": "tilelayer", "name": "Tiles", "startx": -2, "starty": 0, "width": 4, "height": 4,
        "chunks": [
          {"x": 0, "y": 2, "width": 2, "height": 2, "data": [0, 3, 0, 0]},
          {"x": -2, "y": 0, "width": 2, "height": 2, "data": [1, 0, 0, 2147483650]},
          {"x": 1, "y": 2, "width": 1, "height": 1, "data": [4]}
        ]}]})";
    room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room(text, "inf.tmj", r, error)) << error;
    ASSERT_EQ(r.layers.size(), 1u);
    EXPECT_EQ(r.layers[0].tiles,
              (std::vector<engine::tile_cell>{{-2, 0, 1}, {-1, 1, 2, true, false}, {1, 2, 4}}));
}

// One damaged map and the words its error must contain. The text is a std::string because many of
// the cases are put together by the helpers below.
struct broken_case {
    const char* label;
    std::string text;
    const char* message;   // part of the expected error
};

// Builds a 2 by 2 map that is valid apart from what the caller puts in. The extra text is one or
// more top-level members without a leading comma; the comma is added only when there is something
// to follow it, as a trailing one would break the JSON itself.
std::string map_with(const std::string& extra, const std::string& layers = "[]") {
    return R"({"width": 2, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": )" + layers +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// Gives a layers array with a single 2 by 2 tile layer, so good data holds 4 tiles. The fields
// follow a comma and must not be empty, or the case would fail as invalid JSON before reaching the
// check it is meant for.
std::string tile_layer(const std::string& fields) {
    return R"([{"type": "tilelayer", "name": "T", "width": 2, "height": 2, )" + fields + "}]";
}

// The object goes in as raw text, so a case can also pass something that is no object at all, such
// as 7.
std::string object_layer(const std::string& object) {
    return R"([{"type": "objectgroup", "name": "O", "objects": [)" + object + "]}]";
}

// Each level opens an array holding one group, whose layers are the next level. A depth of 1 gives
// one group around an empty array; the second loop closes as many levels as the first opened.
std::string nested_groups(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"([{"type": "group", "name": "g", "layers": )";
    s += "[]";
    for (int i = 0; i < depth; ++i) s += "}]";
    return s;
}

TEST(TiledLoad, BrokenMapsGiveMessagesNamingTheSource) {
    // Each case should break one rule, so that its message can come from that check alone. Several
    // sit just past a limit: a width of 1000001 against 1000000, or a gid of 4294967296, which is
    // 2^32. In the pixel overflow case both numbers pass their own limits and only their product,
    // 10^12, is refused. The short base64 text decodes to 4 bytes, where 4 tiles of 4 bytes each
    // need 16.
    const broken_case cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"width": 2, "hei)", "not valid JSON"},
        {"array root", "[1, 2]", "expected an object"},
        {"tileset file as map", R"({"type": "tileset"})", "expected \"map\""},
        {"isometric", map_with(R"("orientation": "isometric")"), "orientation 'isometric'"},
        {"missing width", R"({"height": 2, "tilewidth": 32, "tileheight": 32, "layers": []})", "missing \"width\""},
        {"width as text", R"({"width": "2", "height": 2, "tilewidth": 32, "tileheight": 32, "layers": []})",
         "\"width\" is string"},
        {"negative height", R"({"width": 2, "height": -3, "tilewidth": 32, "tileheight": 32, "layers": []})",
         "\"height\" is -3"},
        {"fractional width", R"({"width": 2.5, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": []})",
         "\"width\" is 2.5"},
        {"huge width", R"({"width": 1000001, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": []})",
         "1 to 1000000"},
        {"zero tile width", R"({"width": 2, "height": 2, "tilewidth": 0, "tileheight": 32, "layers": []})",
         "\"tilewidth\" is 0"},
        {"pixels overflow", R"({"width": 1000000, "height": 2, "tilewidth": 1000000, "tileheight": 32, "layers": []})",
         "too large"},
        {"layers missing", R"({"width": 2, "height": 2, "tilewidth": 32, "tileheight": 32})", "missing \"layers\""},
        {"layers not an array", map_with("", "{}"), "\"layers\" is object"},
        {"layer not an object", map_with("", "[3]"), "layer #1: is number"},
        {"layer without type", map_with("", R"([{"name": "A"}])"), "layer 'A': missing \"type\""},
        {"unknown layer type", map_with("", R"([{"name": "A", "type": "mystery"}])"), "type 'mystery'"},
        {"group without layers", map_with("", R"([{"name": "G", "type": "group"}])"), "layer 'G': missing \"layers\""},
        {"groups nested too deep", map_with("", nested_groups(100)), "nest deeper"},
        {"depth as text", map_with("", R"([{"name": "A", "type": "objectgroup",
            "properties": [{"name": "depth", "type": "string", "value": "9"}]}])"), "'depth' must be an int"},
        {"tile count short", map_with("", tile_layer(R"("data": [1, 2, 3])")), "has 3 tiles, expected 4"},
        {"negative gid", map_with("", tile_layer(R"("data": [1, -2, 3, 4])")), "tile data has -2"},
        {"gid past 32 bits", map_with("", tile_layer(R"("data": [1, 4294967296, 3, 4])")), "tile data has 4294967296"},
        {"gid as text", map_with("", tile_layer(R"("data": [1, "2", 3, 4])")), "tile data has string"},
        {"data missing", map_with("", tile_layer(R"("x": 0)")), "layer 'T': missing \"data\""},
        {"data an object", map_with("", tile_layer(R"("data": {})")), "tile data is object"},
        {"bad base64", map_with("", tile_layer(R"("encoding": "base64", "data": "AA*A")")), "not valid base64"},
        {"short base64", map_with("", tile_layer(R"("encoding": "base64", "data": "AAAAAA==")")), "expected 16"},
        {"zlib", map_with("", tile_layer(R"("encoding": "base64", "compression": "zlib", "data": "eJw=")")),
         "compressed (zlib)"},
        {"zstd", map_with("", tile_layer(R"("encoding": "base64", "compression": "zstd", "data": "")")),
         "compressed (zstd)"},
        {"odd compression", map_with("", tile_layer(R"("encoding": "base64", "compression": "lzma", "data": "")")),
         "compression 'lzma'"},
        {"odd encoding", map_with("", tile_layer(R"("encoding": "hex", "data": "00")")), "encoding 'hex'"},
        {"csv letter", map_with("", tile_layer(R"("encoding": "csv", "data": "1,2,x,4")")), "'x' where a number"},
        {"csv too long", map_with("", tile_layer(R"("encoding": "csv", "data": "1,2,3,4,5")")), "more than 4"},
        {"csv huge number", map_with("", tile_layer(R"("encoding": "csv", "data": "1,2,3,99999999999")")),
         "past 32 bits"},
        {"chunks not array", map_with("", tile_layer(R"("chunks": 5)")), "\"chunks\" is number"},
        {"chunk without data", map_with("", tile_layer(R"("chunks": [{"x": 0, "y": 0, "width": 1, "height": 1}])")),
         "chunk #1: missing \"data\""},
        {"chunk far away", map_with("", tile_layer(R"("chunks": [{"x": 5000000, "y": 0, "width": 1, "height": 1, "data": [1]}])")),
         "\"x\" is 5000000"},
        {"objects not array", map_with("", R"([{"type": "objectgroup", "name": "O", "objects": "none"}])"),
         "\"objects\" is string"},
        {"object not an object", map_with("", object_layer("7")), "object #1: is number"},
        {"class a number", map_with("", object_layer(R"({"id": 4, "class": 3})")), "object 4: \"class\" is number"},
        {"x as text", map_with("", object_layer(R"({"id": 2, "type": "wall", "x": "10"})")), "\"x\" is string"},
        {"negative size", map_with("", object_layer(R"({"id": 2, "type": "wall", "width": -5})")), "negative size"},
        {"wall larger than the room", map_with("", object_layer(R"({"id": 2, "type": "wall", "width": 1e9, "height": 1e9})")),
         "object 2: 'wall' is 1000000000 by 1000000000 px, larger than any room can be"},
        {"thin wall a px past any room", map_with("", object_layer(R"({"id": 3, "type": "wall_thin", "width": 64, "height": 262145})")),
         "object 3: 'wall_thin' is 64 by 262145 px"},
        {"properties not array", map_with("", object_layer(R"({"type": "wall", "properties": {}})")),
         "\"properties\" is object"},
        {"property without name", map_with("", object_layer(R"({"type": "wall", "properties": [{"value": 1}]})")),
         "property #1: missing \"name\""},
        {"property without value", map_with("", object_layer(R"({"type": "wall", "properties": [{"name": "a", "type": "int"}]})")),
         "property 'a': missing \"value\""},
        {"int property with text", map_with("", object_layer(R"({"type": "wall", "properties": [{"name": "a", "type": "int", "value": "x"}]})")),
         "expected an integer"},
        {"bool property with number", map_with("", object_layer(R"({"type": "wall", "properties": [{"name": "a", "type": "bool", "value": 1}]})")),
         "expected true or false"},
        {"class property", map_with("", object_layer(R"({"type": "wall", "properties": [{"name": "a", "type": "class", "value": {}}]})")),
         "type 'class'"},
        {"room_id as text", map_with(R"("properties": [{"name": "room_id", "type": "string", "value": "3"}])"),
         "'room_id' must be an int"},
        {"room_speed zero", map_with(R"("properties": [{"name": "room_speed", "type": "int", "value": 0}])"),
         "'room_speed' is 0"},
        {"room_persistent as int", map_with(R"("properties": [{"name": "room_persistent", "type": "int", "value": 1}])"),
         "'room_persistent' must be a bool"},
        {"tilesets not array", map_with(R"("tilesets": {})"), "\"tilesets\" is object"},
        {"firstgid zero", map_with(R"("tilesets": [{"firstgid": 0, "name": "a"}])"), "\"firstgid\" is 0"},
        {"firstgid twice", map_with(R"("tilesets": [{"firstgid": 1, "name": "a"}, {"firstgid": 1, "name": "b"}])"),
         "two tilesets start at gid 1"},
        {"tileset source empty", map_with(R"("tilesets": [{"firstgid": 1, "source": ""}])"), "\"source\" is empty"},
    };
    for (const auto& c : cases) {
        // Adds the label to any failure below, since all the cases share the same lines.
        SCOPED_TRACE(c.label);
        room_data r;
        // A marker to show that a failed load does not write the room's name.
        r.name = "untouched";
        std::string error;
        EXPECT_FALSE(engine::load_tiled_room(c.text, "broken.tmj", r, error));
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(error.rfind("broken.tmj: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(r.name, "untouched");
    }
}

TEST(TiledLoad, FileErrorsNameTheFile) {
    room_data r;
    std::string error;
    EXPECT_FALSE(engine::load_tiled_room_file(fixtures / "no_such_room.tmj", r, error));
    // The message is searched and not matched from its start, because the folder in front of the
    // file name differs between machines.
    EXPECT_NE(error.find("no_such_room.tmj: the file cannot be read"), std::string::npos) << error;

    temp_dir dir("missing_tsj");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file. A named stream would have to be closed first.
    std::ofstream(dir.path / "rm_a.tmj") << map_with(R"("tilesets": [{"firstgid": 1, "source": "gone.tsj"}])");
    std::ofstream(dir.path / "rm_b.tmj") << map_with(R"("tilesets": [{"firstgid": 1, "source": "bad.tsj"}])");
    std::ofstream(dir.path / "bad.tsj") << R"({"type": "tileset", "tilewidth": "wide"})";
    EXPECT_FALSE(engine::load_tiled_room_file(dir.path / "rm_a.tmj", r, error));
    // An error in a tileset names the map first and the tileset after it, so the reader can tell
    // which map refers to the bad file.
    EXPECT_NE(error.find("rm_a.tmj: tileset 'gone.tsj': the file cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(engine::load_tiled_room_file(dir.path / "rm_b.tmj", r, error));
    EXPECT_NE(error.find("rm_b.tmj: tileset 'bad.tsj': \"tilewidth\" is string"), std::string::npos) << error;
}

// The room shared by the write tests and the second fuzz run. They reach into it by index: layer 0
// holds the wall and the foe, layer 1 the door tiles. Keep that order when adding to it.
room_data room_built_in_code() {
    room_data r;
    r.id = 42;
    r.name = "rm_generated";
    // At 32 pixels a tile this is 31.25 columns, so the grid needs 32, and the exact 1000 still
    // has to survive the trip. The height is exactly 24 rows.
    r.width = 1000;   // not a whole number of tiles
    r.height = 768;
    r.speed = 30;
    r.persistent = true;
    r.tilesets.push_back({1, "walls", "tiles/walls.png", 32, 32, 8, 64, ""});
    // An external tileset known only by its path: image, sizes and counts stay empty, and they
    // must come back that way.
    r.tilesets.push_back({65, "props", "", 0, 0, 0, 0, "tilesets/props.tsx"});

    engine::layer_data walls;
    walls.name = "Instances_Walls";
    walls.depth = 10;
    // After the class come x, y, width, height, rotation, the fields and the id. The wall ends at
    // 704 + 64 = 768, the bottom of the room.
    engine::placed_object wall{"wall", 0, 704, 1000, 64, 0, {}, 3};
    engine::placed_object foe{"enemy", 100.125, 200.5, 0, 0, 45, {}, 9};
    // Values that are easily damaged in text: an integer beyond 32 bits, a double without a
    // fraction, and a string with quotes, a line break, a backslash and a letter outside ASCII.
    foe.fields = {{"my_health", 2.75}, {"can_move", false}, {"my_index", std::int64_t{-12345678901}},
                  {"title", std::string("Say \"hi\"\n\\ \u00e9")}, {"whole", 3.0}};
    walls.objects = {wall, foe};
    r.layers.push_back(walls);

    engine::layer_data door;
    door.name = "Tiles_Door";
    door.kind = layer_kind::tiles;
    door.depth = -20;
    door.visible = false;
    door.offset_x = 4;
    door.offset_y = -2.5;
    // Cells are listed by row and then column, the order in which the loader returns them; any
    // other order would fail the comparison. The last one is in the bottom right corner of the 32
    // by 24 grid and uses the last gid of the first tileset.
    door.tiles = {{0, 0, 1}, {5, 0, 2, true, false}, {31, 23, 64, true, true}};
    r.layers.push_back(door);

    engine::layer_data back;
    back.name = "Instances_back_1";
    back.depth = 4000;
    r.layers.push_back(back);
    return r;
}

TEST(TiledWrite, RoundTripOfARoomBuiltInCode) {
    const room_data r = room_built_in_code();
    const std::string text = engine::write_tiled_room(r);
    room_data back;
    std::string error;
    // The source has another stem than the room's name, so the name can match only if it was
    // written into the text.
    ASSERT_TRUE(engine::load_tiled_room(text, "rm_other_stem.tmj", back, error)) << error << "\n" << text;
    EXPECT_EQ(back.tilesets, r.tilesets);
    ASSERT_EQ(back.layers.size(), r.layers.size());
    // Tilesets and layers are compared one by one before the whole room, so that a failure names
    // the layer that differs.
    for (std::size_t i = 0; i < r.layers.size(); ++i) EXPECT_EQ(back.layers[i], r.layers[i]) << r.layers[i].name;
    EXPECT_EQ(back, r);
    // The text is what the editor reads: rows of tiles, the 1.8 "type" for classes.
    EXPECT_NE(text.find(R"("type": "enemy")"), std::string::npos);
    EXPECT_NE(text.find(R"("tiledversion": "1.8.2")"), std::string::npos);
    EXPECT_NE(text.find(R"("infinite": false)"), std::string::npos);
}

TEST(TiledWrite, TilesOutsideTheRoomMakeAnInfiniteMap) {
    room_data r = room_built_in_code();
    // Two cells have negative coordinates and one lies past the 32 by 24 grid. A plain grid from
    // (0, 0) cannot hold them, so the writer has to turn to chunks. They are again in row order
    // for the comparison.
    r.layers[1].tiles = {{-17, -1, 3}, {-1, 0, 4, false, true}, {2, 0, 5}, {40, 30, 6}};
    const std::string text = engine::write_tiled_room(r);
    EXPECT_NE(text.find(R"("infinite": true)"), std::string::npos);
    room_data back;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room(text, "rm.tmj", back, error)) << error;
    EXPECT_EQ(back, r);
}

TEST(TiledWrite, ObjectsWithoutIdsGetFreshOnes) {
    room_data r = room_built_in_code();
    // An id of 0 stands for none given.
    r.layers[0].objects[0].id = 0;
    r.layers[0].objects.push_back(r.layers[0].objects[1]);   // a repeated id is renumbered too
    room_data back;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room(engine::write_tiled_room(r), "rm.tmj", back, error)) << error;
    const auto& objects = back.layers[0].objects;
    ASSERT_EQ(objects.size(), 3u);
    // The first object to use 9 keeps it, so references to it by id stay good. The other two get
    // new ids above the highest one in use, and those must differ from each other.
    EXPECT_EQ(objects[1].id, 9);
    EXPECT_GT(objects[0].id, 9);
    EXPECT_GT(objects[2].id, 9);
    EXPECT_NE(objects[0].id, objects[2].id);
}

TEST(TiledWrite, RoundTripOfTheSampleMapThroughFiles) {
    room_data first;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(fixtures / "rm_sample.tmj", first, error)) << error;

    temp_dir dir("round_trip");
    // The map refers to this tileset by a path beside it, and loading from a file reads it, so it
    // has to be in the folder before the second load.
    std::filesystem::copy_file(fixtures / "sample_tiles.tsj", dir.path / "sample_tiles.tsj");
    std::ofstream(dir.path / "rm_sample.tmj") << engine::write_tiled_room(first);
    room_data second;
    ASSERT_TRUE(engine::load_tiled_room_file(dir.path / "rm_sample.tmj", second, error)) << error;
    // The writer does not know layer groups: their depth, visibility and offsets are already on the layers.
    EXPECT_EQ(second, first);
}

// Cut-short and bit-flipped copies of good files must give an answer, never a crash.
template <class Load>
void fuzz(const std::string& good, const std::string& source, Load load) {
    std::mt19937 rng(20240601);   // fixed: the same cases every run
    // The step grows with the text to keep the number of cuts near 400 at most: 10000 bytes give a
    // step of 26 and 385 cuts. The first cut is the empty text.
    for (std::size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 400) {
        std::string error;
        if (!load(good.substr(0, cut), error)) {
            ASSERT_EQ(error.rfind(source + ": ", 0), 0u) << error;
        }
    }
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        // One to four edits a round; two may hit the same place.
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f) {
            // The remainder needs a text that is not empty, so callers must not pass an empty one.
            const std::size_t at = rng() % text.size();
            // About a third of the edits put in one of 20 characters common in JSON; the rest flip
            // a single bit. Bit flips often fail in the parser already.
            if (rng() % 3 == 0)
                text[at] = "0123456789-.e\"[]{},:"[rng() % 20];   // JSON-shaped damage reaches the loader's checks
            else
                text[at] = static_cast<char>(text[at] ^ (1u << (rng() % 8)));
        }
        std::string error;
        if (!load(text, error)) {
            ASSERT_EQ(error.rfind(source + ": ", 0), 0u) << error;
        }
    }
}

TEST(TiledLoad, FuzzedMapsNeverCrash) {
    const std::string good = read_text(fixtures / "rm_sample.tmj");
    ASSERT_FALSE(good.empty());
    room_data r;
    std::string error;
    // The undamaged text must load first. Otherwise every damaged copy could fail for one and the
    // same reason and the run would show little.
    ASSERT_TRUE(engine::load_tiled_room(good, "fuzz.tmj", r, error)) << error;
    // All rounds load into the same r, so each starts from whatever the last successful load left
    // there.
    fuzz(good, "fuzz.tmj", [&](const std::string& text, std::string& err) {
        return engine::load_tiled_room(text, "fuzz.tmj", r, err);
    });
    // The writer's own output, with infinite chunks, fuzzed the same way.
    room_data code = room_built_in_code();
    // A cell at (-3, -3) is outside the room, which makes the writer produce chunks. It may stand
    // out of row order here because the loaded rooms are not compared.
    code.layers[1].tiles.push_back({-3, -3, 2});
    fuzz(engine::write_tiled_room(code), "fuzz.tmj", [&](const std::string& text, std::string& err) {
        return engine::load_tiled_room(text, "fuzz.tmj", r, err);
    });
}

}  // namespace
