#pragma once
// The colours a row of background pictures runs into above and below itself. A row lies at one
// height while the eye sees far more of a distant layer than the picture is tall: the game fills
// on past its edges with these, and the art generator draws each picture's first and last rows
// in them, so the fill joins the picture without a line. Read by both; no other dependency.
#include <cstdint>
#include <string_view>

namespace game {

struct backdrop_edge {
    std::string_view sprite;
    bool sky_above;            // the picture is opaque at its top: fill above it with `above`
    std::uint8_t above[2][3];  // RGB, by frame: a sky of two frames shows the day in 0, the night in 1
    std::uint8_t below[3];     // RGB of the ground under it
};

// Grids are laid both ways and need no fill: they are not listed. The skies of the sets shown by
// day and by night have a frame for each.
inline constexpr backdrop_edge backdrop_edges[] = {
    {"spr_bg_pp_1", false, {{0, 0, 0}, {0, 0, 0}}, {20, 22, 36}},
    {"spr_bg_pp_2", false, {{0, 0, 0}, {0, 0, 0}}, {22, 26, 44}},
    {"spr_bg_country_night_3", false, {{0, 0, 0}, {0, 0, 0}}, {18, 22, 40}},
    {"spr_bg_bridge_night_4", true, {{70, 82, 104}, {8, 10, 26}}, {26, 30, 52}},
    {"spr_bg_we_1n", false, {{0, 0, 0}, {0, 0, 0}}, {24, 24, 40}},
    {"spr_bg_ch_2d", false, {{0, 0, 0}, {0, 0, 0}}, {56, 78, 54}},
    {"spr_bg_gm_3n", false, {{0, 0, 0}, {0, 0, 0}}, {34, 34, 58}},
    {"spr_bg_ch_4d", true, {{64, 112, 184}, {10, 14, 34}}, {120, 146, 156}},
    {"spr_bg_f_n_1", false, {{0, 0, 0}, {0, 0, 0}}, {18, 26, 30}},
    {"spr_bg_f_n_2", false, {{0, 0, 0}, {0, 0, 0}}, {16, 22, 30}},
    {"spr_room_test_bg_3", false, {{0, 0, 0}, {0, 0, 0}}, {20, 28, 38}},
    {"spr_room_test_bg_4", true, {{84, 132, 186}, {10, 12, 30}}, {38, 48, 62}},
    {"spr_bg_nv_1_c", false, {{0, 0, 0}, {0, 0, 0}}, {26, 20, 36}},
    {"spr_bg_nv_2_c", false, {{0, 0, 0}, {0, 0, 0}}, {28, 22, 40}},
    {"spr_bg_kb_3_c", false, {{0, 0, 0}, {0, 0, 0}}, {46, 34, 62}},
    {"spr_bg_kb_4_c", true, {{30, 28, 66}, {30, 28, 66}}, {94, 66, 108}},
};

inline const backdrop_edge* backdrop_edge_of(std::string_view sprite) {
    for (const backdrop_edge& e : backdrop_edges)
        if (e.sprite == sprite) return &e;
    return nullptr;
}

}  // namespace game
