#pragma once
// The world's objects that are not foes, gates or story figures: the signs along the way, the
// old oak's resin, the temple's candles and its illusion, the traps, the platforms and props,
// the footstep surfaces and the ambience; and the shapes of floor they need (a cliff to cling
// up, a gap to cross, a basin to wade, a corridor to guard), which the room generator lays
// into the rooms' floors. The rows stand apart from the areas' own tables, by room.
#include <array>
#include <span>

#include "game/game_state/room_ids.hpp"
#include "game/world/rooms/placements.hpp"

namespace game {

enum class terrain_kind {
    cliff,    // the floor raised to `level` between x1 and x2, sheer on both sides
    stairs,   // the floor raised to `level` between x1 and x2, with stairs down on both sides
    sink,     // the floor lowered to `level` between x1 and x2 (a basin, a pit with a bottom)
    block,    // a wall from x1 to x2, from the room's top down to `level` (a low ceiling)
    shelf,    // a ledge 32 px deep whose top is `level` between x1 and x2, open air under it; the
              // floor's arrivals on it stand there, not on a plateau with stairs up to them
};

struct terrain_row {
    int room;
    terrain_kind kind;
    double x1, x2, level;
};

// The floor line of the areas' greybox rooms: of those 850 px high, and of those 1050 px high.
inline constexpr double floor_850 = 763, floor_1050 = 955;

// Applied in order, after the floor the arrivals and triggers need is shaped.
inline constexpr terrain_row world_object_terrain[] = {
    // The First Oak's hollow: a cliff past the resin that only a hero who clings can climb.
    // The way down from the Faded Tower's top storey into the training ground: a ledge high
    // over its west end (the arrival's feet), dropped from and never climbed back to, so the
    // tower's door is the story's late shortcut home and on no beginner's path.
    {.room = room::northern_valley_4, .kind = terrain_kind::shelf, .x1 = 40, .x2 = 400, .level = 395},
    {.room = room::hollows_1, .kind = terrain_kind::cliff, .x1 = 1104, .x2 = 1408, .level = floor_850 - 224},
    // The temple's hidden chamber: a raised nave floor over it, whose middle is roofed by the
    // illusion until a candle dispels it; below lies the chamber, cut down to the old floor.
    {.room = room::church_5, .kind = terrain_kind::stairs, .x1 = 600, .x2 = 1100, .level = floor_1050 - 160},
    {.room = room::church_5, .kind = terrain_kind::sink, .x1 = 600, .x2 = 1100, .level = floor_1050},
    // Steps up its far wall, so that a hero who has dropped in climbs out again.
    {.room = room::church_5, .kind = terrain_kind::cliff, .x1 = 924, .x2 = 1100, .level = floor_1050 - 32},
    {.room = room::church_5, .kind = terrain_kind::cliff, .x1 = 972, .x2 = 1100, .level = floor_1050 - 64},
    {.room = room::church_5, .kind = terrain_kind::cliff, .x1 = 1020, .x2 = 1100, .level = floor_1050 - 96},
    // The trapped corridor of the temple: a ceiling low over its floor, a plate in it.
    {.room = room::church_3, .kind = terrain_kind::block, .x1 = 1696, .x2 = 2016, .level = floor_1050 - 96},
    // Mergont Peak's gap over spikes, crossed on crumbling platforms.
    {.room = room::mergont_2, .kind = terrain_kind::sink, .x1 = 1360, .x2 = 1680, .level = floor_850 + 112},
    // The peak's other gap, crossed on the shuttling platform.
    {.room = room::mergont_1, .kind = terrain_kind::sink, .x1 = 1200, .x2 = 1520, .level = floor_850 + 112},
    // Elarisad's pond, shallow enough to wade through.
    {.room = room::elarisad_2, .kind = terrain_kind::sink, .x1 = 1120, .x2 = 1344, .level = floor_850 + 40},
    // A narrow cleft with a lightning obelisk in it, jumped over.
    {.room = room::elarisad_3, .kind = terrain_kind::sink, .x1 = 1168, .x2 = 1264, .level = floor_850 + 64},
};

// room, class, layer, position, size, fields
inline constexpr placement_row world_object_placements[] = {
    // The Hollow Mountains: the oak's tale, then its resin, read or taken at the shrine below the
    // cliff; the leaves of the old trees over it. The lore of the Gurmen and the first camp's sign.
    {.room = room::hollows_1, .class_name = "sign_lore_hollows_3", .layer = "Instances_Walls", .x = 480, .y = floor_850},
    {.room = room::hollows_1, .class_name = "sign_resin", .layer = "Instances_Walls", .x = 800, .y = floor_850},
    {.room = room::hollows_1, .class_name = "sensor_resin", .layer = "Instances_Walls", .x = 1040, .y = floor_850 - 32},
    {.room = room::hollows_1, .class_name = "leaves_hollows", .layer = "Instances_Weather", .x = 40, .y = 100, .w = 1840, .h = 400},
    {.room = room::hollows_1, .class_name = "step_stone", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1064, .h = 32},
    {.room = room::hollows_2, .class_name = "sign_lore_hollows_1", .layer = "Instances_Walls", .x = 300, .y = floor_1050},
    {.room = room::hollows_2, .class_name = "sign_lore_hollows_2", .layer = "Instances_Walls", .x = 1600, .y = floor_1050},
    {.room = room::hollows_3, .class_name = "sign_tut_static", .layer = "Instances_Walls", .x = 300, .y = floor_850},
    {.room = room::hollows_8, .class_name = "sign_tut_camps", .layer = "Instances_Walls", .x = 960, .y = floor_850},
    // The valley of the father's lessons: a sign by each, and grass underfoot; wood in the house.
    // On the way left from the door down to the father (the jump's at the foot of the door's
    // stairs, climbed on the way back), then past him at the ground's west end.
    {.room = room::northern_valley_4, .class_name = "sign_tut_move", .layer = "Instances_Walls", .x = 1280, .y = 715},
    {.room = room::northern_valley_4, .class_name = "sign_tut_jump", .layer = "Instances_Walls", .x = 1400, .y = 715},
    {.room = room::northern_valley_4, .class_name = "sign_tut_dodge", .layer = "Instances_Walls", .x = 888, .y = 715},
    {.room = room::northern_valley_4, .class_name = "sign_tut_combat", .layer = "Instances_Walls", .x = 788, .y = 715},
    {.room = room::northern_valley_4, .class_name = "sign_tut_guard", .layer = "Instances_Walls", .x = 688, .y = 715},
    {.room = room::northern_valley_5, .class_name = "sign_tut_clip", .layer = "Instances_Walls", .x = 700, .y = 352},
    {.room = room::northern_valley_5, .class_name = "step_wood", .layer = "Instances_Walls", .x = 40, .y = 491, .w = 1200, .h = 32},
    {.room = room::northern_valley_0, .class_name = "sign_tut_suppress", .layer = "Instances_Walls", .x = 1100, .y = floor_850},
    {.room = room::northern_valley_0, .class_name = "sign_tut_dash", .layer = "Instances_Walls", .x = 1600, .y = floor_850},
    {.room = room::northern_valley_0, .class_name = "step_grass", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1840, .h = 32},
    {.room = room::northern_valley_1, .class_name = "sign_tut_mother_blessing", .layer = "Instances_Walls", .x = 600, .y = floor_850},
    {.room = room::northern_valley_1, .class_name = "sign_tut_recalls", .layer = "Instances_Walls", .x = 1500, .y = floor_850},
    {.room = room::northern_valley_1, .class_name = "step_grass", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1840, .h = 32},
    {.room = room::northern_valley_2, .class_name = "sign_tut_binds", .layer = "Instances_Walls", .x = 400, .y = floor_850},
    {.room = room::northern_valley_2, .class_name = "step_grass", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1840, .h = 32},
    {.room = room::northern_valley_3, .class_name = "sign_tut_up_attack", .layer = "Instances_Walls", .x = 500, .y = floor_850},
    {.room = room::northern_valley_3, .class_name = "sign_tut_plunge", .layer = "Instances_Walls", .x = 1300, .y = floor_850},
    {.room = room::northern_valley_3, .class_name = "step_grass", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1840, .h = 32},
    // The father's grave where he fell.
    {.room = room::graves_giants_11, .class_name = "sign_grave", .layer = "Instances_Walls", .x = 400, .y = floor_850},
    // The temple: the illusion roofing the hidden chamber, the candles on either side that dispel it,
    // and in the chamber an old obelisk and a crate; stone underfoot.
    {.room = room::church_5, .class_name = "illusory_wall_ch_5", .layer = "Instances_Walls", .x = 600, .y = floor_1050 - 160, .w = 500, .h = 32},
    {.room = room::church_5, .class_name = "candle_church", .layer = "Instances_Walls", .x = 300, .y = floor_1050},
    {.room = room::church_5, .class_name = "candle_church", .layer = "Instances_Walls", .x = 1360, .y = floor_1050},
    {.room = room::church_5, .class_name = "obelisk", .layer = "Instances_Walls", .x = 840, .y = floor_1050 - 64},
    {.room = room::church_5, .class_name = "crate", .layer = "Instances_Walls", .x = 720, .y = floor_1050 - 32},
    {.room = room::church_5, .class_name = "step_stone", .layer = "Instances_Walls", .x = 1400, .y = floor_1050 - 32, .w = 1440, .h = 32},
    // The trapped corridor: the plate inside it, the spring behind its mouth shooting in.
    {.room = room::church_3, .class_name = "trap_arrow_spring", .layer = "Instances_Walls", .x = 1680, .y = floor_1050 - 20},
    {.room = room::church_3, .class_name = "trap_step", .layer = "Instances_Walls", .x = 1900, .y = floor_1050 - 12},
    {.room = room::church_3, .class_name = "step_stone", .layer = "Instances_Walls", .x = 40, .y = floor_1050 - 32, .w = 2800, .h = 32},
    // Mergont Peak: crumbling platforms over one gap, a shuttling one over the other.
    // Two hops: onto a pad of two platforms, onto one more, onto the far side.
    {.room = room::mergont_2, .class_name = "platform_falling_manager", .layer = "Instances_Walls", .x = 1424, .y = floor_850},
    {.room = room::mergont_2, .class_name = "platform_falling_manager", .layer = "Instances_Walls", .x = 1488, .y = floor_850},
    {.room = room::mergont_2, .class_name = "platform_falling_manager", .layer = "Instances_Walls", .x = 1616, .y = floor_850},
    {.room = room::mergont_2, .class_name = "hitbox_spikes", .layer = "Instances_Walls", .x = 1360, .y = floor_850 + 96, .w = 320, .h = 16},
    {.room = room::mergont_1, .class_name = "platform_horizontal", .layer = "Instances_Walls", .x = 1480, .y = floor_850},
    {.room = room::mergont_1, .class_name = "rail_horizontal", .layer = "Instances_Walls", .x = 1480, .y = floor_850, .w = 160, .h = 32},
    {.room = room::mergont_1, .class_name = "hitbox_spikes", .layer = "Instances_Walls", .x = 1400, .y = floor_850 + 96, .w = 320, .h = 16},
    // Elarisad: the pond, the cleft of the humming obelisk, a static field on the way to it.
    {.room = room::elarisad_2, .class_name = "water", .layer = "Instances_Walls", .x = 1120, .y = floor_850, .w = 224, .h = 40},
    {.room = room::elarisad_3, .class_name = "trap_obelisk_small", .layer = "Instances_Walls", .x = 1200, .y = floor_850},
    {.room = room::elarisad_3, .class_name = "static_trap", .layer = "Instances_Walls", .x = 400, .y = floor_850 - 24},
    // The Lost Tower: the blade between its stops with its hum, the chain weight, and a spot to rest
    // before the top.
    {.room = room::mistower_2, .class_name = "trap_spinner_v", .layer = "Instances_Walls", .x = 940, .y = 640},
    {.room = room::mistower_2, .class_name = "trap_spinner_stop", .layer = "Instances_Walls", .x = 940, .y = 592},
    // The lower stop stands clear of the floor, low enough that the blade reaches a standing hero.
    {.room = room::mistower_2, .class_name = "trap_spinner_stop", .layer = "Instances_Walls", .x = 940, .y = floor_850 - 27},
    {.room = room::mistower_2, .class_name = "sndemit_spin", .layer = "Instances_Walls", .x = 940, .y = 640, .w = 32, .h = 32},
    {.room = room::mistower_3, .class_name = "chain_target", .layer = "Instances_Walls", .x = 900, .y = floor_850 - 84},
    {.room = room::mistower_4, .class_name = "tower", .layer = "Instances_Walls", .x = 1500, .y = floor_1050},
    // The Pigman's pass has its own rockfall; the ground of Amvrossos hides stalkers.
    {.room = room::pedlar_pass_55, .class_name = "rock_spawner", .layer = "Instances_Walls", .x = 1100, .y = 300},
    {.room = room::amvrossos_5, .class_name = "stalker_spawner", .layer = "Instances_Walls", .x = 1500, .y = floor_850 - 64, .w = 256, .h = 64},
    // The farm's crates; the castle's carpets.
    {.room = room::farm_1, .class_name = "crate", .layer = "Instances_Walls", .x = 1500, .y = floor_850 - 32},
    {.room = room::farm_1, .class_name = "crate", .layer = "Instances_Walls", .x = 1540, .y = floor_850 - 32},
    {.room = room::castle_2, .class_name = "step_carpet", .layer = "Instances_Walls", .x = 40, .y = floor_850 - 32, .w = 1840, .h = 32},
    // The map of the Great Woods, lying on the pass once the rain has changed it, where the
    // goblin merchant sends the hero for it.
    {.room = room::pedlar_pass_44, .class_name = "map", .layer = "Instances_Walls", .x = 1200, .y = 675},
    // The house's bed: a rest without a campfire, at the ground floor's east end, so far from the
    // door out that their prompts never show together.
    {.room = room::northern_valley_5, .class_name = "camp_invisible", .layer = "Instances_Walls", .x = 1136, .y = 512},
    // Foes of the roster no area table holds: the stronger green cultist among the mountains'
    // cultists, a green cultist standing where a skeleton would, and the eyesor in the temple.
    {.room = room::hollows_4, .class_name = "cultist_green_x", .layer = "Instances_Enemies", .x = 600, .y = on_floor},
    {.room = room::hollows_7, .class_name = "skeleton_replace", .layer = "Instances_Enemies", .x = 2000, .y = on_floor},
    {.room = room::church_8, .class_name = "eyesor", .layer = "Instances_Enemies", .x = 1500, .y = on_floor},
};

inline constexpr tile_layer_row world_object_tile_layers[] = {
    // The temple's illusion, shown until the candle is lit.
    {.room = room::church_5, .name = "Tiles_Illusion_0", .depth = 90, .visible = true},
    {.room = room::church_5, .name = "Tiles_Illusion_1", .depth = -40, .visible = true},
};

inline std::span<const terrain_row> terrain_rows() { return world_object_terrain; }

}  // namespace game
