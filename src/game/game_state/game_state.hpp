#pragma once
// The game-state record: the one process-wide set of values and tables through which every
// subsystem shares state. Code reads and writes `game::global` directly; `initialize()`
// rebuilds it. A table is an array of row structs whose fields are its columns in order; the
// column numbers stand beside the fields because the save file and other code count them.
#include <array>
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"

namespace game {

// `discovered`: row = area_id. Row 0 (no area) stays empty.
struct area_row {
    bool discovered = false;   // 0: set when a room of the area is entered; saved (Areas)
    double marker_x = 0;       // 1: marker on the map picture, unscaled picture px
    double marker_y = 0;       // 2
    std::string name;          // 3: shown on the map beside a discovered area
    double pan_x = 0;          // 4: map pan that centres the area when the map zooms in
    double pan_y = 0;          // 5
    REDCAPE_ROW_FIELDS(discovered, marker_x, marker_y, name, pan_x, pan_y)
};

// `checkpoint_grid`: row = checkpoint_id.
struct checkpoint_row {
    bool active = false;       // 0: touched, offered by the warp list; saved (Checkpoints)
    int room_id = room::none;  // 1: the warp destination
    std::string name;          // 2: the warp list's line
    REDCAPE_ROW_FIELDS(active, room_id, name)
};

// `gates_grid`: row = gate_id.
struct gate_row {
    bool open = false;         // 0: saved (Gates)
    REDCAPE_ROW_FIELDS(open)
};

// `uniques_grid`: row = unique_id.
struct unique_row {
    bool present = true;       // 0: the foe is present and undefeated; saved (Uniques)
    REDCAPE_ROW_FIELDS(present)
};

// `npc_grid`: row = npc_id.
struct npc_row {
    int phase = 0;             // 0: dialogue phase; saved (Npcs)
    REDCAPE_ROW_FIELDS(phase)
};

// `abilities_grid`: row = ability_id.
struct ability_row {
    bool owned = false;        // 0: saved under the ability's own key
    std::string text;          // 1: row 0 only, the resin shrine's world message
    REDCAPE_ROW_FIELDS(owned, text)
};

// `item_grid`: column = item_id (the grid is stored item by item).
struct item_column {
    std::string name;          // row 0
    std::string description;   // row 1: first person
    std::string picture;       // row 2: sprite name
    REDCAPE_ROW_FIELDS(name, description, picture)
};

// `inventory_grid`: row = item_id.
struct inventory_row {
    bool held = false;         // 0: saved (Items) for items 0 to 8
    REDCAPE_ROW_FIELDS(held)
};

// `level_grid`: column = rank (`player_level`).
struct rank_column {
    std::string title;         // row 0
    std::string text;          // row 1: first person, on the experience page
    double next_at = 0;        // row 2: experience total for the next rank; 0 at the last
    REDCAPE_ROW_FIELDS(title, text, next_at)
};

// `recall_grid`: column = recall_id.
struct recall_column {
    std::string name;          // row 0
    std::string description;   // row 1
    std::string icon;          // row 2: sprite name
    bool owned = false;        // row 3: saved under the recall's own key
    REDCAPE_ROW_FIELDS(name, description, icon, owned)
};

// `controls_grid`: row = control_row.
struct control_binding {
    int key = 0;               // 0: key_code (Windows virtual-key numbering)
    int pad = 0;               // 1: pad_code of gamepad 0
    int key_glyph = 0;         // 2: glyph_id shown for the key
    int pad_glyph = 0;         // 3: glyph_id shown for the button
    REDCAPE_ROW_FIELDS(key, pad, key_glyph, pad_glyph)
};

// `res_grid`: row = `res_to_load`. Built once by `first`, never rebuilt.
struct res_row {
    int width = 0;             // 0: px
    int height = 0;            // 1: px
    std::string label;         // 2: aspect label; empty for a row without one
    REDCAPE_ROW_FIELDS(width, height, label)
};

// `commands_grid`: the debug console's vocabulary. Column = console_command; row 0 is the
// command's label and the other rows are named here by what they hold.
struct commands_table {
    std::array<std::string, console_command_count> labels;           // row 0 of columns 0 to 5
    std::array<std::string, console_ability_count> ability_labels;   // column 1, rows 1 to 5
    std::array<bool, console_ability_count> ability_flags{};         // column 1, rows 10 to 14
    std::array<std::string, console_spawn_count> spawn_labels;       // column 2, rows 1 to 17
    std::array<std::string, console_graphics_count> graphics_labels; // column 4, rows 1 to 7
    REDCAPE_ROW_FIELDS(labels, ability_labels, ability_flags, spawn_labels, graphics_labels)
};

struct game_state {
    // Version and display.
    std::string game_version = "1.1.1.0";
    bool fullscreen = false;           // `first` sets it true
    int res_to_load = 1;               // settings RESOLUTION res
    double volume_effects = 1;         // settings SOUND volume
    double volume_music = 1;           // settings SOUND music
    int intro_step = 0;                // settings FUNCTIONS i_s
    bool steam_api = false;

    // Frame-wide switches.
    bool game_paused = false;
    bool player_pause = false;
    int hit_pause = 0;
    bool debug = false;
    bool godmode = false;
    bool warp_menu = false;
    bool in_dialogue = false;

    // Camera requests.
    double camera_focus = 0.6;         // never read: every camera sets 2 at creation
    int zoom_speed = 1;
    double cam_shake_life = 0;
    double cam_angle_life = 0;
    double cam_xoffset = 0;
    double cam_yoffset = 0;
    double room_x1 = 0, room_x2 = 0, room_y1 = 0, room_y2 = 0;
    bool thunder = false;
    int thunder_timer = 0;

    // Overlay requests.
    bool sign_message = false;
    std::string sign_string;
    int message_steps = 0;
    std::string notification_text;
    int notification_life = 0;
    int current_announcement = 0;
    bool boss = false;
    bool mirror_fight = false;
    double map_pos_x = 0, map_pos_y = 0;
    double xp_current = 0;
    double xp_claimed = 0;

    // Dialogue. An empty list stands for the "" / none of a conversation not running.
    engine::handle<engine::instance> dialogue_actor;
    std::vector<std::string> dialogue_text;
    std::vector<speaker_ref> dialogue_speaker;
    int dialogue_line_sum = 0;
    int dialogue_step = 0;
    engine::colour dialogue_color = 0xFFFFFF;

    // Room change. `goto` is the game's name; the language keeps the word for itself.
    double player_x = 0, player_y = 0;
    bool room_transition = true;
    bool white_transition = false;
    int goto_room = room::none;

    // Carried hero values.
    double player_health = 3;
    double player_mana = 0;
    int player_recall = mothers_blessing;   // saved
    std::string player_direction = "right";
    bool rage_active = false;
    double rage_modifier = 0;

    // Progress (saved).
    int ng_cycle = 1;
    int title_bg_index = 0;
    int player_level = 0;
    double xp_bank = 0;
    bool xp_system = false;

    // Story flags and world.
    bool hollows_fall = false;
    bool pedlar_change = false;
    bool have_crown = false;
    bool mana_rank = false;
    bool showed_puppeteer = false;
    bool world_night = false;
    bool continue_narration = false;
    bool in_past = false;
    int weather = weather_none;
    int current_area = area_none;
    int last_area = area_none;

    // Rumble.
    int vibration_life = 0;
    double vibration_magnitude = 0.3;

    // Tables.
    std::array<area_row, area_count> discovered;
    std::array<checkpoint_row, checkpoint_count> checkpoint_grid;
    std::array<gate_row, gate_count> gates_grid;
    std::array<unique_row, unique_count> uniques_grid;
    std::array<npc_row, npc_count> npc_grid;
    std::array<ability_row, ability_count> abilities_grid;
    std::array<item_column, item_count> item_grid;
    std::array<inventory_row, inventory_rows> inventory_grid;
    std::vector<int> item_list;                 // position 0 is a filler the page skips
    std::array<rank_column, rank_count> level_grid;
    std::array<recall_column, recall_count> recall_grid;
    std::vector<int> recall_array;              // recall 0, then the owned ones ascending
    int recall_pages = 1;
    std::array<std::string, narrative_page_count> narrative_reference_array;
    std::vector<std::string> narrative_array;   // held texts in the order received
    int narrative_pages = 1;
    std::array<std::string, ability_page_count> ability_reference_array;
    std::vector<std::string> ability_array;
    int ability_pages = ability_pages_at_start;
    std::array<control_binding, control_row_count> controls_grid;
    commands_table commands_grid;
    std::array<res_row, res_row_count> res_grid;

    // Values that start-up leaves as they are: their first writer gives them one.
    int checkpoint_room = room::none;           // saved
    bool control = false;
    int ideal_width = 960, ideal_height = 540;  // set by `first`
    std::string global_message;
    std::string boss_name;
    engine::handle<engine::instance> boss_instance;
    int narration_story = story_none;

    // Every value by name, for the state dump.
    void visit_fields(engine::field_visitor& v);
};

// The record.
extern game_state global;

// Registers the record with the state dump, so every value appears there by name.
void register_state_dump();

}  // namespace game
