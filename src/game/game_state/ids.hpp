#pragma once
// The small ids that index the game-state tables. Their numbers are fixed data: the save file,
// the settings file and every subsystem use the same ones, so never renumber them.
namespace game {

// Rows of `discovered`. 21 and 22 are only drawn on the map.
enum area_id : int {
    area_none = 0,
    area_northern_valley = 1,
    area_hollow_mountains = 2,
    area_spongers_bluff = 3,
    area_pedlars_pass = 4,
    area_graves_of_giants = 5,
    area_astray_caverns = 6,
    area_gluttons_field = 7,
    area_swallowers_retreat = 8,
    area_prezeton = 9,
    area_elarisad = 10,
    area_osterdune = 11,
    area_amvrossos = 12,
    area_pointers_wood = 13,
    area_mergont_peak = 14,
    area_kings_castle = 15,
    area_lost_tower = 16,
    area_ancient_temple = 17,
    area_faded_tower = 18,
    area_worlds_edge = 19,
    area_goblin_mountain = 20,
    area_scarletwood = 21,
    area_vortex_tower = 22,
};
inline constexpr int area_count = 23;

// Rows of `checkpoint_grid`: the rest points of the warp list.
enum checkpoint_id : int {
    cp_northern_valley = 0,
    cp_hollow_mountains = 1,
    cp_spongers_bluff = 2,
    cp_astray_caverns = 3,
    cp_pedlars_pass = 4,
    cp_gluttons_field = 5,
    cp_graves_of_giants = 6,
    cp_swallowers_retreat = 7,
    cp_prezeton = 8,
    cp_amvrossos_palace = 9,
    cp_osterdune = 10,
    cp_kings_court = 11,
    cp_faded_tower = 12,
};
inline constexpr int checkpoint_count = 13;

// Rows of `gates_grid`: one-way world barriers and story switches.
enum gate_id : int {
    gate_hollows_ward = 0,
    gate_caverns_illusion = 1,
    gate_unused = 2,
    gate_magic_flames = 3,
    gate_caverns_rope = 4,
    gate_glutton_seal = 5,
    gate_valley_ancient = 6,
    gate_swallower_rubble = 7,
    gate_prezeton_door_7 = 8,
    gate_prezeton_door_8 = 9,
    gate_valley_barrier = 10,
    gate_amvrossos_shortcut = 11,
    gate_amvrossos_boss = 12,
    gate_castle_portcullis = 13,
    gate_castle_hall_7 = 14,
    gate_castle_upstairs = 15,
    gate_castle_hall_10 = 16,
    gate_castle_dungeon = 17,
    gate_temple_illusion = 18,
    gate_debug_narration = 19,
    gate_vortex_flag = 20,
};
inline constexpr int gate_count = 21;

// Rows of `uniques_grid`: one-of-a-kind foes and story switches; true while present.
enum unique_id : int {
    unique_mage_black_hollows_0 = 0,
    unique_gurmathen = 1,
    unique_assassin_spongers = 2,
    unique_mage_blue_caverns = 3,
    unique_flereghan = 4,
    unique_pigman = 5,
    unique_unused_6 = 6,
    unique_eyesor_graves = 7,
    unique_stalker_pierre = 8,
    unique_magus = 9,
    unique_eyesor_glutton = 10,
    unique_necro = 11,
    unique_assassin_swallowers = 12,
    unique_forsaken_cultist = 13,
    unique_ogre_kobolder = 14,
    unique_durz = 15,
    unique_kobold_lookout = 16,
    unique_bounty_hunter = 17,
    unique_big_bad_wolf = 18,
    unique_puppeteer = 19,
    unique_deathblade = 20,
    unique_captain = 21,
    unique_mage_black_elarisad = 22,
    unique_unused_23 = 23,
    unique_golems = 24,
    unique_wolfman = 25,
    unique_dragon = 26,
    unique_kings_shadow = 27,
    unique_king = 28,
    unique_tanasvos = 29,
    unique_reaper = 30,
    unique_pituthax = 31,
    unique_mirror = 32,
    unique_mother = 33,
    // Reserved rows: stored and loaded, read by no foe.
    unique_reserved_34 = 34,
    unique_reserved_35 = 35,
    unique_reserved_36 = 36,
    unique_reserved_37 = 37,
    unique_reserved_38 = 38,
    unique_reserved_39 = 39,
    unique_reserved_40 = 40,
    unique_reserved_41 = 41,
    unique_reserved_42 = 42,
    unique_reserved_43 = 43,
    unique_reserved_44 = 44,
    unique_reserved_45 = 45,
    unique_reserved_46 = 46,
    unique_reserved_47 = 47,
    unique_reserved_48 = 48,
    unique_reserved_49 = 49,
    unique_reserved_50 = 50,
    unique_reserved_51 = 51,
    unique_reserved_52 = 52,
    unique_reserved_53 = 53,
};
inline constexpr int unique_count = 54;
inline constexpr int unique_first_reserved = unique_reserved_34;

// Rows of `npc_grid`: story characters and their dialogue phase.
enum npc_id : int {
    npc_id_pirkle = 0,
    npc_id_bigman = 1,
    npc_id_eatstherats = 2,
    npc_id_pierre = 3,
    npc_id_gurmathen = 4,
    npc_id_magus = 5,
    npc_id_necro = 6,
    npc_id_father_grave = 7,
    npc_id_fox = 8,
    npc_id_koltedaz = 9,
    npc_id_forsaken_cultist = 10,
    npc_id_father_memory = 11,
    npc_id_player_memory = 12,
    npc_id_ogre_kobolder = 13,
    npc_id_durz = 14,
    npc_id_kobold_lookout = 15,
    npc_id_kapendice = 16,
    npc_id_messenger = 17,
    npc_id_voolts = 18,
    npc_id_eli = 19,
    npc_id_father_tut = 20,
    npc_id_puppeteer = 21,
    npc_id_deathblade = 22,
    npc_id_captain = 23,
    npc_id_minotaur_glutton = 24,
    npc_id_unused_25 = 25,
    npc_id_ninja = 26,
    npc_id_king = 27,
    npc_id_tanasvos = 28,
    npc_id_reaper = 29,
    npc_id_pituthax = 30,
    npc_id_mirror = 31,
    npc_id_mother = 32,
    npc_id_tempest = 33,
};

// The father's phase from which his combat course is over: the title's "skip" and a new cycle
// write it, and the valley's barrier and the way out of the course read it.
inline constexpr int father_tutorial_done = 7;
inline constexpr int npc_count = 34;

// The story phases of a boss that owns an `npc_grid` row: its death moves it from fighting to
// defeated, and its talk after the fight to departed. Several bosses use more of their own.
enum boss_talk_phase : int {
    boss_talk_greeting = 0,
    boss_talk_fighting = 1,
    boss_talk_defeated = 2,
    boss_talk_departed = 3,
};

// Rows of `abilities_grid`, mirrored by the hero's `have_` flags.
enum ability_id : int {
    ability_wallslide = 0,
    ability_plunge = 1,
    ability_aerial_dodge = 2,
    ability_aerial_jump = 3,
    ability_rage = 4,
    ability_sword_dash = 5,
};
inline constexpr int ability_count = 6;

// Key items: columns of `item_grid`, rows of `inventory_grid`.
enum item_id : int {
    item_bastard_sword = 0,
    item_crimson_cape = 1,
    item_gurmathens_crown = 2,
    item_great_woods_map = 3,
    item_fragrant_feather = 4,
    item_purple_cowl = 5,
    item_dungeon_key = 6,
    item_weathered_key = 7,
    item_portal_key = 8,
};
inline constexpr int item_count = 9;
inline constexpr int inventory_rows = 10;   // row 9 is never used

// Columns of `recall_grid`.
enum recall_id : int {
    mothers_blessing = 0,
    hands_of_doom = 1,
    demons_inferno = 2,
    thunders_call = 3,
    ethereal_ride = 4,
    dragons_embrace = 5,
    magic_shield = 6,
    magic_sword = 7,
    shadow_image = 8,
    rain_swords = 9,
};
inline constexpr int recall_count = 10;

// Hero ranks, `player_level`: columns of `level_grid`.
inline constexpr int rank_count = 6;
inline constexpr int max_player_level = rank_count - 1;

// Journal pages.
inline constexpr int narrative_page_count = 88;
inline constexpr int ability_page_count = 15;
inline constexpr int ability_pages_at_start = 8;   // pages 0 to 7 are held from the start

// Rows of `controls_grid`: one input action each. Rows 8 and 12 to 14 hold no action.
enum control_row : int {
    control_left = 0,
    control_right = 1,
    control_up = 2,
    control_down = 3,
    control_jump = 4,
    control_guard = 5,
    control_attack = 6,
    control_dodge = 7,
    control_recall = 9,
    control_interact = 10,
    control_pause = 11,
};
inline constexpr int control_row_count = 15;

// Who speaks a dialogue line.
enum speaker_ref : int {
    speaker_self = 0,
    speaker_hero = 1,
    speaker_young_hero = 2,
};

// The weather of a room (3 and 5 are not used).
enum weather_kind : int {
    weather_none = 0,
    weather_rain = 1,
    weather_cave_fog = 2,
    weather_fireflies = 4,
    weather_dust = 6,
    weather_dustfly = 7,
    weather_mosquitoes = 8,
    weather_snow = 9,
};

// The story a narration tells (20 and 22 exist nowhere).
enum narration_story_id : int {
    story_none = -1,
    story_pit_fall = 0,
    story_rain = 1,
    story_cultists = 2,
    story_pigman = 3,
    story_magus = 4,
    story_gurmathen = 5,
    story_flereghan = 6,
    story_eyesor_glutton = 7,
    story_eyesor_graves = 8,
    story_mage_blue = 9,
    story_mage_black = 10,
    story_old_oak = 11,
    story_fathers_sword = 12,
    story_assassin = 13,
    story_young_world = 14,
    story_crimson_capes = 15,
    story_exile = 16,
    story_forsaken_cultist = 17,
    story_hunter_boss = 18,
    story_puppeteer = 19,
    story_king = 21,
    story_father_missing = 23,
    story_ending = 24,
};

// Columns of the debug console's `commands_grid`.
enum console_command : int {
    cmd_godmode = 0,
    cmd_ability = 1,
    cmd_spawn = 2,
    cmd_inspect = 3,
    cmd_graphics = 4,
    cmd_map_change = 5,
};
inline constexpr int console_command_count = 6;
inline constexpr int console_spawn_count = 17;
inline constexpr int console_graphics_count = 7;
inline constexpr int console_ability_count = 5;

// Rows of `res_grid`.
inline constexpr int res_row_count = 10;

}  // namespace game
