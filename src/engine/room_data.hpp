#pragma once
// A room as loaded from a map file or built in code: pure data, no instances yet.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A per-instance field from the map's custom properties; its type is the map's.
using property_value = std::variant<bool, std::int64_t, double, std::string>;

struct placed_object {
    std::string class_name;   // the object class, by its registered name
    double x = 0;
    double y = 0;
    double width = 0;         // 0 when the map object has no size
    double height = 0;
    double rotation = 0;      // degrees, clockwise as the map editor shows it
    std::map<std::string, property_value> fields;
    int id = 0;               // the map object's id, which object-typed fields hold; 0 when made in code

    bool operator==(const placed_object&) const = default;
};

struct tile_cell {
    int x = 0;                // cell position in tiles
    int y = 0;
    std::uint32_t gid = 0;    // global tile id with the flip bits cleared
    bool flip_x = false;
    bool flip_y = false;

    bool operator==(const tile_cell&) const = default;
};

struct tileset_ref {
    std::uint32_t first_gid = 1;
    std::string name;
    std::string image;        // path relative to the data folder, may be empty
    int tile_width = 0;
    int tile_height = 0;
    int columns = 0;
    int tile_count = 0;
    std::string source;       // external tileset file relative to the data folder; empty when embedded

    bool operator==(const tileset_ref&) const = default;
};

enum class layer_kind { instances, tiles };

struct layer_data {
    std::string name;
    layer_kind kind = layer_kind::instances;
    int depth = 0;
    bool visible = true;
    std::vector<placed_object> objects;   // instance layers
    std::vector<tile_cell> tiles;         // tile layers, by row (y) then column (x)
    // Pixel offset of a tile layer; an instance layer's offset is already added to its objects.
    double offset_x = 0;
    double offset_y = 0;

    bool operator==(const layer_data&) const = default;
};

// The file a room came from, named in messages about it. It is not part of what the room is:
// one room read from two files compares equal.
struct room_source {
    std::string path;   // empty for a room built in code

    bool operator==(const room_source&) const { return true; }
};

struct room_data {
    int id = -1;
    std::string name;
    int width = 1024;
    int height = 768;
    int speed = 60;
    bool persistent = false;
    int tile_width = 32;
    int tile_height = 32;
    std::vector<tileset_ref> tilesets;
    std::vector<layer_data> layers;       // in file order
    room_source source;

    bool operator==(const room_data&) const = default;
};

}  // namespace engine
