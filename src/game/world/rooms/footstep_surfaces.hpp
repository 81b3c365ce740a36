#pragma once
// What the hero's feet meet on each room's floors: one named row per area, by the look of its
// ground (green-lipped fields and woods are grass; mountains, caves, towers, halls and paved
// towns are stone; bare earth stays plain ground), and rows for the rooms whose floor is not
// their area's (the houses' boards, the castle's carpet). The room generator lays the row's
// marker over the whole room, so every floor in it, however its terrain is shaped, sounds
// alike; a body of water placed in a room still sounds as water, as it is tested first.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/terrain/terrain_look.hpp"

namespace game {

enum class footstep_surface : std::uint8_t { ground, grass, stone, wood, carpet, water };

// The class of the marker the hero's footsteps test for; empty for plain ground, which needs
// none.
constexpr std::string_view footstep_marker_class(footstep_surface s) {
    switch (s) {
        case footstep_surface::grass: return "step_grass";
        case footstep_surface::stone: return "step_stone";
        case footstep_surface::wood: return "step_wood";
        case footstep_surface::carpet: return "step_carpet";
        case footstep_surface::water: return "water";
        case footstep_surface::ground: break;
    }
    return {};
}

// The sound a footstep on the surface plays.
constexpr std::string_view footstep_sound(footstep_surface s) {
    switch (s) {
        case footstep_surface::grass: return "footstep_grass";
        case footstep_surface::stone: return "footstep_stone";
        case footstep_surface::wood: return "footstep_wood";
        case footstep_surface::carpet: return "footstep_carpet";
        case footstep_surface::water: return "footstep_water";
        case footstep_surface::ground: break;
    }
    return "footstep_ground";
}

// A row names an area (the rooms whose ground is drawn in its look) or a single room, which
// then wins over its area's row.
struct footstep_row {
    std::string_view name;
    footstep_surface surface;
    int area = area_none;
    int room = room::none;
};

using enum footstep_surface;

inline constexpr std::array<footstep_row, 32> footstep_rows{{
    // The areas, by what their ground is.
    {.name = "bare ground outside the areas", .surface = ground, .area = area_none},
    {.name = "the Northern Valley's meadows and forest", .surface = grass, .area = area_northern_valley},
    {.name = "the Hollow Mountains' rock and halls", .surface = stone, .area = area_hollow_mountains},
    {.name = "Sponger's Bluff's earthen cliffs", .surface = ground, .area = area_spongers_bluff},
    {.name = "Pedlar's Pass, a road over rock", .surface = stone, .area = area_pedlars_pass},
    {.name = "the Graves of Giants' tombs", .surface = stone, .area = area_graves_of_giants},
    {.name = "the Astray Caverns' rock", .surface = stone, .area = area_astray_caverns},
    {.name = "Glutton's Field's grass", .surface = grass, .area = area_gluttons_field},
    {.name = "Swallower's Retreat's overgrown ground", .surface = grass, .area = area_swallowers_retreat},
    {.name = "Prezeton's earthen streets", .surface = ground, .area = area_prezeton},
    {.name = "Elarisad's sandstone paving", .surface = stone, .area = area_elarisad},
    {.name = "Osterdune's farmland", .surface = ground, .area = area_osterdune},
    {.name = "Amvrossos, a city and palace of stone", .surface = stone, .area = area_amvrossos},
    {.name = "Pointer's Wood's forest floor", .surface = grass, .area = area_pointers_wood},
    {.name = "Mergont Peak's rock", .surface = stone, .area = area_mergont_peak},
    {.name = "the King's Castle's flagstones", .surface = stone, .area = area_kings_castle},
    {.name = "the Lost Tower's stone floors", .surface = stone, .area = area_lost_tower},
    {.name = "the Ancient Temple's stone", .surface = stone, .area = area_ancient_temple},
    {.name = "the Faded Tower's stone floors", .surface = stone, .area = area_faded_tower},
    {.name = "World's Edge's bare rock", .surface = stone, .area = area_worlds_edge},
    {.name = "Goblin Mountain's trodden earth", .surface = ground, .area = area_goblin_mountain},
    {.name = "Scarletwood's forest floor", .surface = grass, .area = area_scarletwood},
    {.name = "the Vortex Tower's stone floors", .surface = stone, .area = area_vortex_tower},
    // Rooms whose floor is not their area's.
    {.name = "the family house's boards", .surface = wood, .room = room::northern_valley_5},
    {.name = "the first brother's house", .surface = wood, .room = room::prezeton_6},
    {.name = "the second brother's house", .surface = wood, .room = room::prezeton_7},
    {.name = "the third brother's house", .surface = wood, .room = room::prezeton_8},
    {.name = "Prezeton's wood west of the village", .surface = grass, .room = room::prezeton_3},
    {.name = "Prezeton's wood by the den", .surface = grass, .room = room::prezeton_12},
    {.name = "the farmhouse", .surface = wood, .room = room::farm_5},
    {.name = "the big man's room", .surface = wood, .room = room::farm_8},
    {.name = "the castle's carpeted gallery", .surface = carpet, .room = room::castle_2},
}};

// The row that decides a room's floors: its own, else the row of the area its ground is drawn
// in (terrain_look.hpp), else the row of bare ground.
inline const footstep_row& footstep_row_of_room(int id) {
    for (const footstep_row& r : footstep_rows)
        if (r.room == id) return r;
    const int area = terrain_area_of_room(id);
    for (const footstep_row& r : footstep_rows)
        if (r.room == room::none && r.area == area) return r;
    return footstep_rows[0];
}

}  // namespace game
