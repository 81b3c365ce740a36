// Every area's rows in one place: the set-up, trigger and placement lookups.
#include <vector>

#include "game/world/rooms/amvrossos.hpp"
#include "game/world/rooms/astray_caverns.hpp"
#include "game/world/rooms/castle.hpp"
#include "game/world/rooms/church.hpp"
#include "game/world/rooms/edge.hpp"
#include "game/world/rooms/elarisad.hpp"
#include "game/world/rooms/faded.hpp"
#include "game/world/rooms/farm.hpp"
#include "game/world/rooms/glutton_field.hpp"
#include "game/world/rooms/gomount.hpp"
#include "game/world/rooms/graves_giants.hpp"
#include "game/world/rooms/hollows.hpp"
#include "game/world/rooms/mergont.hpp"
#include "game/world/rooms/mistower.hpp"
#include "game/world/rooms/northern_valley.hpp"
#include "game/world/rooms/pedlar_pass.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/rooms/pointer.hpp"
#include "game/world/rooms/prezeton.hpp"
#include "game/world/rooms/prologue.hpp"
#include "game/world/rooms/sponger_bluff.hpp"
#include "game/world/rooms/swallower.hpp"
#include "game/world/rooms/world_objects.hpp"

namespace game {
namespace {

// The comma fold runs one loop per table from left to right, so rows come out in argument order
// and keep their own order within each table: tables of 2 and 3 rows give 5 pointers, the first
// table's in front. Only addresses are stored, so each table must outlive the result. `Row` is
// named by the caller, since no argument lets it be deduced.
template <class Row, class... Tables>
std::vector<const Row*> gather(const Tables&... tables) {
    std::vector<const Row*> out;
    (..., [&] { for (const Row& r : tables) out.push_back(&r); }());
    return out;
}

// The areas' tables of one kind, in the world's order, then the rooms outside the areas.
#define REDCAPE_AREA_TABLES(suffix)                                                                          \
    northern_valley_##suffix, hollows_##suffix, sponger_bluff_##suffix, astray_caverns_##suffix,             \
        pedlar_pass_##suffix, graves_giants_##suffix, glutton_field_##suffix, swallower_##suffix,             \
        prezeton_##suffix, elarisad_##suffix, farm_##suffix, amvrossos_##suffix, pointer_##suffix,            \
        mergont_##suffix, castle_##suffix, mistower_##suffix, church_##suffix, faded_##suffix, edge_##suffix, \
        gomount_##suffix

}  // namespace

std::span<const setup_row* const> setup_tables_rows() {
    // Gathered on the first call and kept for the rest of the run. The returned span points into
    // this vector, so it has to be static; a local one would leave callers with a dangling view.
    static const std::vector<const setup_row*> all = gather<setup_row>(REDCAPE_AREA_TABLES(setup), prologue_setup);
    return all;
}

// A linear scan where the first match wins, so if two rows named the same room the earlier table's
// would be returned. Callers must check for null: `resolve_area` takes it as `area_none`.
const setup_row* find_setup_row(int room) {
    for (const setup_row* r : setup_tables_rows())
        if (r->room == room) return r;
    return nullptr;
}

std::span<const trigger_row* const> trigger_rows() {
    static const std::vector<const trigger_row*> all = gather<trigger_row>(REDCAPE_AREA_TABLES(triggers));
    return all;
}

// Compares the text of the names, not their addresses. A name used twice finds only the row that
// comes first in `trigger_rows`.
const trigger_row* find_trigger(std::string_view name) {
    for (const trigger_row* r : trigger_rows())
        if (r->name == name) return r;
    return nullptr;
}

std::span<const placement_row* const> placement_rows() {
    // The prologue's and the world objects' rows follow all the areas' rows.
    static const std::vector<const placement_row*> all =
        gather<placement_row>(REDCAPE_AREA_TABLES(placements), prologue_placements, world_object_placements);
    return all;
}

std::span<const tile_layer_row* const> tile_layer_rows() {
    static const std::vector<const tile_layer_row*> all =
        gather<tile_layer_row>(REDCAPE_AREA_TABLES(tile_layers), world_object_tile_layers);
    return all;
}

std::span<const arrival_row* const> object_arrival_rows() {
    static const std::vector<const arrival_row*> all =
        gather<arrival_row>(REDCAPE_AREA_TABLES(arrivals));
    return all;
}

}  // namespace game
