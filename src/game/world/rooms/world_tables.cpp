// Every area's rows in one place: the set-up lookup and the trigger lookup.
#include <vector>

#include "game/world/rooms/astray_caverns.hpp"
#include "game/world/rooms/hollows.hpp"
#include "game/world/rooms/neighbours.hpp"
#include "game/world/rooms/northern_valley.hpp"
#include "game/world/rooms/prologue.hpp"
#include "game/world/rooms/sponger_bluff.hpp"

namespace game {
namespace {

template <class Row, class... Tables>
std::vector<const Row*> gather(const Tables&... tables) {
    std::vector<const Row*> out;
    (..., [&] { for (const Row& r : tables) out.push_back(&r); }());
    return out;
}

}  // namespace

std::span<const setup_row* const> setup_tables_rows() {
    static const std::vector<const setup_row*> all = gather<setup_row>(
        northern_valley_setup, hollows_setup, sponger_bluff_setup, astray_caverns_setup, neighbours_setup,
        prologue_setup);
    return all;
}

const setup_row* find_setup_row(int room) {
    for (const setup_row* r : setup_tables_rows())
        if (r->room == room) return r;
    return nullptr;
}

std::span<const trigger_row* const> trigger_rows() {
    static const std::vector<const trigger_row*> all = gather<trigger_row>(
        northern_valley_triggers, hollows_triggers, sponger_bluff_triggers, astray_caverns_triggers,
        neighbours_triggers);
    return all;
}

const trigger_row* find_trigger(std::string_view name) {
    for (const trigger_row* r : trigger_rows())
        if (r->name == name) return r;
    return nullptr;
}

}  // namespace game
