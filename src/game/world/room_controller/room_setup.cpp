/*
 * Turns the label numbers used in the set-up rows into sound and background object numbers. Labels
 * count from 1 and the arrays from 0, so each lookup checks the range and subtracts one. The two
 * differ on a bad label: the ambience falls back to label 1, the backdrop returns null so that the
 * room can go without.
 */
#include "game/world/room_controller/room_setup.hpp"

namespace game {
namespace {

// A1 to A26: the looped ambience sounds by number.
constexpr std::array<int, 26> ambience_table{
    55, 92, 192, 178, 200, 78, 148, 18, 42, 51, 169, 82, 67,
    133, 129, 222, 77, 87, 46, 183, 210, 164, 161, 116, 166, 26,
};

// B1 to B28: the background objects of layers 1 to 4; then the first prologue room's own set.
constexpr std::array<std::array<int, 4>, 29> backdrop_table{{
    {22, 680, 938, 811},   {614, 308, 699, 470}, {31, 575, 83, 607},   {966, 602, 260, 41},
    {462, 576, 727, 110},  {233, 442, 616, 771}, {653, 915, 857, 106}, {198, 761, 805, 479},
    {11, 150, 98, 430},    {284, 248, 741, 123}, {866, 873, 542, 674}, {708, 814, 178, 762},
    {211, 227, 450, 331},  {916, 407, 237, 533}, {400, 157, 6, 858},   {957, 380, 100, 160},
    {652, 393, 108, 676},  {84, 882, 520, 104},  {940, 175, 338, 489}, {656, 922, 86, 441},
    {825, 551, 399, 291},  {472, 905, 186, 530}, {860, 65, 667, 800},  {952, 49, 819, 207},
    {864, 896, 413, 962},  {138, 295, 624, 867}, {434, 657, 89, 416},  {145, 337, 42, 718},
    {832, 694, 590, 689},
}};
// Label 29 is index 28, the last set; adding or removing a set stops the build until the constant
// follows.
static_assert(backdrop_intro_0 == static_cast<int>(backdrop_table.size()));

}  // namespace

int ambience_sound(int label) {
    // Label 15 gives index 14, sound 129; 0 or 27 becomes label 1 and gives 55.
    if (label < 1 || label > static_cast<int>(ambience_table.size())) label = 1;
    return ambience_table[label - 1];
}

const std::array<int, 4>* backdrop_objects(int label) {
    if (label < 1 || label > static_cast<int>(backdrop_table.size())) return nullptr;
    // Points into a constant table, so it stays valid for the whole run.
    return &backdrop_table[label - 1];
}

}  // namespace game
