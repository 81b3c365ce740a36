#pragma once
// The fixed content of the game-state tables, one row per line, and the builders that
// `initialize` runs. The builders act on the record they are given, so a test can build one
// table on its own.
#include <array>
#include <string_view>

#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"

namespace game {

struct area_fixed {
    std::string_view name;
    double marker_x, marker_y;   // marker on the map picture
    double pan_x, pan_y;         // map pan that centres the area
};

// Row = area_id; row 0 has no area.
inline constexpr std::array<area_fixed, area_count> area_table{{
    {"", 0, 0, 0, 0},
    {"Northern Valley", 280, 60, -100, 0},
    {"Hollow Mountains", 520, 190, -570, -160},
    {"Sponger's Bluff", 532, 290, -600, -350},
    {"Pedlar's Pass", 620, 260, -770, -300},
    {"Graves of Giants", 610, 330, -760, -440},
    {"Astray Caverns", 450, 280, -470, -330},
    {"Glutton's Field", 410, 305, -350, -380},
    {"Swallower's Retreat", 365, 330, -270, -430},
    {"Prezeton", 400, 400, -360, -540},
    {"Elarisad", 470, 370, -500, -460},
    {"Osterdune", 320, 265, -200, -340},
    {"Amvrossos", 250, 400, -50, -540},
    {"Pointer's Wood", 270, 340, -90, -440},
    {"Mergont Peak", 185, 330, 0, -420},
    {"King's Castle", 150, 380, 0, -540},
    {"Lost Tower", 100, 390, 0, -540},
    {"Ancient Temple", 150, 250, 0, -300},
    {"Faded Tower", 240, 220, -50, -240},
    {"World's Edge", 710, 80, -960, 0},
    {"Goblin Mountain", 640, 400, -800, -540},
    {"Scarletwood", 550, 420, -700, -540},
    {"Vortex Tower", 350, 470, -500, -540},
}};

struct checkpoint_fixed {
    bool active_at_start;
    int room_id;
    std::string_view name;
};

// Row = checkpoint_id. A new game offers only the Hollow Mountains.
inline constexpr std::array<checkpoint_fixed, checkpoint_count> checkpoint_table{{
    {false, room::northern_valley_1, "Northern Valley"},
    {true, room::hollows_0, "Hollow Mountains"},
    {false, room::sponger_bluff_0, "Sponger's Bluff"},
    {false, room::astray_caverns_1, "Astray Caverns"},
    {false, room::pedlar_pass_2, "Pedlar's Pass"},
    {false, room::glutton_field_2, "Glutton's Field"},
    {false, room::graves_giants_0, "Graves of Giants"},
    {false, room::swallower_6, "Swallower's Retreat"},
    {false, room::prezeton_9, "Prezeton"},
    {false, room::amvrossos_6, "Amvrossos Palace"},
    {false, room::farm_8, "Osterdune"},
    {false, room::castle_3, "King's Court"},
    {false, room::faded_3, "Faded Tower"},
}};

// Unique rows that start false: 6 and 23 are used by no foe, the wolf comes with a story event
// at Prezeton, and the black mage of Elarisad only from the second playthrough on.
constexpr bool unique_present_at_start(int row) {
    return row != unique_unused_6 && row != unique_big_bad_wolf && row != unique_mage_black_elarisad &&
           row != unique_unused_23;
}

// Row = ability_id: the save file's key for each owned flag.
inline constexpr std::array<std::string_view, ability_count> ability_save_keys{
    "Wallslide", "Plunge", "Aerialdash", "Aerialjump", "Rage", "Swordash",
};

// The world message of the resin shrine (abilities_grid row 0, column 1).
inline constexpr std::string_view resin_message =
    "By applying the oak's resin on my arms, I could cling on steep walls.";

struct item_fixed {
    std::string_view name;
    std::string_view picture;
};

// Column = item_id. The weathered key and the portal key share a picture.
inline constexpr std::array<item_fixed, item_count> item_table{{
    {"Bastard Sword", "item_bastard_sword"},
    {"Crimson Cape", "item_crimson_cape"},
    {"Gurmathen's Crown", "item_gurmathens_crown"},
    {"Great Woods Map", "item_great_woods_map"},
    {"Fragrant Feather", "item_fragrant_feather"},
    {"Purple Cowl", "item_purple_cowl"},
    {"Dungeon Key", "item_dungeon_key"},
    {"Weathered Key", "item_magic_key"},
    {"Portal Key", "item_magic_key"},
}};

// Items held at a new game, in the order the Inventory page lists them.
inline constexpr std::array<int, 2> items_at_start{item_bastard_sword, item_crimson_cape};

struct rank_fixed {
    std::string_view title;
    double next_at;   // 0 at the last rank: there is no next one
};

// Column = player_level.
inline constexpr std::array<rank_fixed, rank_count> rank_table{{
    {"Fish", 1000},
    {"Cadet", 5000},
    {"Light Cape", 16000},
    {"Experienced Hunter", 50000},
    {"Crimson Cape", 99999},
    {"Master Witch-Hunter", 0},
}};

struct recall_fixed {
    std::string_view name;
    std::string_view save_key;
    std::string_view icon;
};

// Column = recall_id.
inline constexpr std::array<recall_fixed, recall_count> recall_table{{
    {"Mother's Blessing", "Rheal", "recall_icon_mothers_blessing"},
    {"Hands of Doom", "Rhands", "recall_icon_hands_of_doom"},
    {"Demon's Inferno", "Rfire", "recall_icon_demons_inferno"},
    {"Thunder's Call", "Rlightning", "recall_icon_thunders_call"},
    {"Ethereal Ride", "Rvortex", "recall_icon_ethereal_ride"},
    {"Dragon's Embrace", "Rdragon", "recall_icon_dragons_embrace"},
    {"Magic Shield", "Rshield", "recall_icon_magic_shield"},
    {"Magic Sword", "Rmoonlight", "recall_icon_magic_sword"},
    {"Shadow Image", "Rclone", "recall_icon_shadow_image"},
    {"Rain Swords", "Rswords", "recall_icon_rain_swords"},
}};

// The debug console's words.
inline constexpr std::array<std::string_view, console_command_count> console_labels{
    "godmode", "ability", "spawn", "inspect", "graphics", "Map Change",
};
inline constexpr std::array<std::string_view, console_ability_count> console_ability_labels{
    "climb", "plunge", "dash", "jump", "fury",
};
// Each entry is also the object class the spawn page creates.
inline constexpr std::array<std::string_view, console_spawn_count> console_spawn_labels{
    "skeleton", "cultist_green", "mage_black", "croc", "cultist_green_x", "rogue_red",
    "ogre", "kobold", "skullworm", "minotaur", "mage_blue", "wisp_earth",
    "eyesor", "stalker", "wraith", "chandelier", "foogler",
};
inline constexpr std::array<std::string_view, console_graphics_count> console_graphics_labels{
    "Bloom Threshold: ", "Bloom Range: ", "Blur Steps: ", "Sigma: ",
    "Bloom Intensity: ", "Bloom Darken: ", "Bloom Saturation: ",
};

// World and progress tables.
void build_discovered(game_state& gs);
void build_checkpoint_grid(game_state& gs);
void build_gates_grid(game_state& gs);
void build_uniques_grid(game_state& gs);
void build_npc_grid(game_state& gs);
void build_abilities_grid(game_state& gs);
void build_item_tables(game_state& gs);   // item_grid, item_list, inventory_grid
void build_level_grid(game_state& gs);
void build_commands_grid(game_state& gs);
// Row 0 is the size read at start-up; rows 1 to 6 the sizes offered; 7 to 9 empty.
void build_res_grid(game_state& gs, int width, int height);

// Recall and journal tables.
void build_recall_tables(game_state& gs);    // recall_grid, recall_array, recall_pages
void build_journal_tables(game_state& gs);   // both reference arrays, both held arrays, counts
// recall_array := [0, then every owned recall ascending]; recall_pages := its length.
void rebuild_recall_array(game_state& gs);

}  // namespace game
