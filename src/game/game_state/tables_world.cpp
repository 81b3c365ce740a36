// The world and progress tables as a new game has them.
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"

namespace game {

// Row 0 is copied too, so that a row number here equals the one in area_table.
void build_discovered(game_state& gs) {
    gs.discovered = {};
    for (std::size_t a = 0; a < area_table.size(); ++a) {
        const area_fixed& f = area_table[a];
        gs.discovered[a] = {false, f.marker_x, f.marker_y, std::string(f.name), f.pan_x, f.pan_y};
    }
}

// Overwrites whole rows, so a checkpoint activated earlier returns to its starting state.
void build_checkpoint_grid(game_state& gs) {
    for (std::size_t c = 0; c < checkpoint_table.size(); ++c) {
        const checkpoint_fixed& f = checkpoint_table[c];
        gs.checkpoint_grid[c] = {f.active_at_start, f.room_id, std::string(f.name)};
    }
}

void build_gates_grid(game_state& gs) { gs.gates_grid = {}; }

// Sets only the present flag, by row number; the rows are not cleared first as in the neighbouring
// builders.
void build_uniques_grid(game_state& gs) {
    for (int u = 0; u < unique_count; ++u) gs.uniques_grid[static_cast<std::size_t>(u)].present = unique_present_at_start(u);
}

void build_npc_grid(game_state& gs) { gs.npc_grid = {}; }

// The reset comes first, since it would wipe the message.
void build_abilities_grid(game_state& gs) {
    gs.abilities_grid = {};
    gs.abilities_grid[ability_wallslide].text = std::string(resin_message);
}

// The held flags and item_list describe the same possessions and must agree. Both are reset before
// the starting items go in, so nothing held earlier survives, and the list ends with three
// entries: the filler and two items.
void build_item_tables(game_state& gs) {
    const game_texts& t = texts();
    for (std::size_t i = 0; i < item_table.size(); ++i)
        gs.item_grid[i] = {std::string(item_table[i].name), t.item_descriptions[i], std::string(item_table[i].picture)};
    gs.inventory_grid = {};
    gs.item_list = {0};   // the filler the Inventory page skips
    for (const int item : items_at_start) {
        gs.inventory_grid[static_cast<std::size_t>(item)].held = true;
        gs.item_list.push_back(item);
    }
}

void build_level_grid(game_state& gs) {
    const game_texts& t = texts();
    for (std::size_t r = 0; r < rank_table.size(); ++r)
        gs.level_grid[r] = {std::string(rank_table[r].title), t.rank_descriptions[r], rank_table[r].next_at};
}

// Clears the whole console table before filling in the labels, so other values in it return to
// their defaults as well.
void build_commands_grid(game_state& gs) {
    commands_table& c = gs.commands_grid;
    c = {};
    for (std::size_t i = 0; i < console_labels.size(); ++i) c.labels[i] = console_labels[i];
    for (std::size_t i = 0; i < console_ability_labels.size(); ++i) c.ability_labels[i] = console_ability_labels[i];
    for (std::size_t i = 0; i < console_spawn_labels.size(); ++i) c.spawn_labels[i] = console_spawn_labels[i];
    for (std::size_t i = 0; i < console_graphics_labels.size(); ++i) c.graphics_labels[i] = console_graphics_labels[i];
}

// The options file stores a row number from this table, so reordering rows would change what a
// saved res means. Row 1 matches the defaults of the settings: res 1, width 960, height 540.
void build_res_grid(game_state& gs, int width, int height) {
    gs.res_grid = {{
        {width, height, "16:9"},
        {960, 540, "16:9"},
        {960, 600, "16:10"},
        {1366, 768, ""},
        {1600, 900, ""},
        {1920, 1080, ""},
        {1920, 1200, ""},
        {},
        {},
        {},
    }};
}

}  // namespace game
