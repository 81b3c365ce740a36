#pragma once
// Rooms in the map editor's JSON format (.tmj), read into and written from engine::room_data.
//
// Map properties: `room_id` (int), `room_speed` (int, default 60), `room_persistent` (bool),
// `room_name` (string; else the file stem), and `room_width` / `room_height` (int, pixels) for
// rooms whose size is not a whole number of tiles; else the size is width * tilewidth by
// height * tileheight. Layers come in file order with group layers flattened; a layer's depth
// is its int property `depth`. Objects with an empty class are editor notes and are skipped.
// Relative paths in a map are taken as relative to data/rooms/, where the rooms live, and
// stored relative to the data folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/room_data.hpp"

namespace engine {

// Parses map text; `source` names it in messages and gives the room its default name (its
// stem) and its `source`. External tilesets keep their first gid and source only. On failure returns false,
// leaves `out` as it was and sets `error` to "<source>: <what is wrong>".
bool load_tiled_room(std::string_view json_text, std::string_view source, room_data& out,
                     std::string& error);

// Reads a map file; external .tsj tilesets beside it are read too.
bool load_tiled_room_file(const std::filesystem::path& path, room_data& out, std::string& error);

// An orthogonal map the editor (1.8 and later) opens, which loads back to equal data when the
// tiles of each layer are in row order without repeats and every object has a class.
// Objects with id 0 get fresh ids. A layer with tiles outside the room makes the map infinite.
std::string write_tiled_room(const room_data& room);

}  // namespace engine
