/*
 * Ties room names to fixed numbers in two parallel forms: an int constant for code, and a row of
 * `room_names` for lookup at run time. `id_of` and `name_of` search that table by name and by
 * number, while the constants agree with it only because the same number is written twice. The
 * save code leans on both forms: `is_play_room` needs `name_of` to give a number a name before
 * that number is accepted as a room to save or resume in. A new room needs an unused number, a
 * constant, a row and a larger array size.
 */
#pragma once
// Room numbers. They stand in the save file, `checkpoint_grid`, `goto` and the NPC tables,
// so they are fixed data; the room files carry the same numbers in their `room_id` property.
#include <array>
#include <string_view>

namespace game::room {

// Negative because 0 is a real room, `graves_giants_4`. `id_of` returns it for an unknown name,
// and `name_of` finds no row for it and gives an empty name. It does not survive a save file
// either: the reader takes "Room" only from 0 upwards, so a stored -1 leaves `checkpoint_room` as
// it was.
inline constexpr int none = -1;   // "no room" in `goto` and in a `checkpoint_room` not yet set

// Numbers do not follow the index, so a neighbouring room is not found by adding 1: 10 is this
// room, but 11 is `amvrossos_5`.
inline constexpr int northern_valley_0 = 10;
// Also the last resort of `savegame`: when neither the current room nor `checkpoint_room` is a
// play room, 242 is written as the room to resume in.
inline constexpr int northern_valley_1 = 242;
inline constexpr int northern_valley_2 = 131;
inline constexpr int northern_valley_3 = 224;
inline constexpr int northern_valley_4 = 183;
inline constexpr int northern_valley_5 = 201;
inline constexpr int northern_valley_6 = 149;
inline constexpr int northern_valley_7 = 20;
inline constexpr int northern_valley_8 = 89;
inline constexpr int northern_valley_9 = 117;
inline constexpr int northern_valley_10 = 6;
inline constexpr int northern_valley_11 = 235;
inline constexpr int northern_valley_12 = 24;

// Close numbers say nothing about closeness within an area either: 22 and 23 are `hollows_2` and
// `hollows_9`.
inline constexpr int hollows_0 = 98;
inline constexpr int hollows_1 = 223;
inline constexpr int hollows_2 = 22;
inline constexpr int hollows_3 = 254;
inline constexpr int hollows_4 = 226;
inline constexpr int hollows_5 = 47;
inline constexpr int hollows_6 = 100;
inline constexpr int hollows_7 = 125;
inline constexpr int hollows_8 = 165;
inline constexpr int hollows_9 = 23;

// Each constant has a second copy of its number in `room_names`, and nothing here checks that the
// two match. If `sponger_bluff_2` were changed from 3 here alone, `id_of("sponger_bluff_2")` would
// still answer 3 and code using the constant would mean a different room.
inline constexpr int sponger_bluff_0 = 200;
inline constexpr int sponger_bluff_1 = 108;
inline constexpr int sponger_bluff_2 = 3;
inline constexpr int sponger_bluff_3 = 211;
inline constexpr int sponger_bluff_4 = 4;
inline constexpr int sponger_bluff_5 = 209;
inline constexpr int sponger_bluff_6 = 186;
inline constexpr int sponger_bluff_7 = 214;
inline constexpr int sponger_bluff_8 = 112;
inline constexpr int sponger_bluff_9 = 134;
inline constexpr int sponger_bluff_10 = 246;
inline constexpr int sponger_bluff_11 = 50;

inline constexpr int pedlar_pass_0 = 51;
inline constexpr int pedlar_pass_1 = 170;
inline constexpr int pedlar_pass_2 = 177;
inline constexpr int pedlar_pass_3 = 240;
inline constexpr int pedlar_pass_4 = 133;
// 104 and 255 are the two forms of room 5 before the change; which name goes with which
// number was ours to choose.
inline constexpr int pedlar_pass_5 = 104;
inline constexpr int pedlar_pass_6 = 19;
inline constexpr int pedlar_pass_7 = 151;
inline constexpr int pedlar_pass_8 = 221;
// The suffixes 33, 44, 55 and 555 are part of the names, not positions in a run. A loop that
// builds names from an index and stops at the first gap would end after `pedlar_pass_8` and miss
// these four.
inline constexpr int pedlar_pass_33 = 174;
inline constexpr int pedlar_pass_44 = 222;
inline constexpr int pedlar_pass_55 = 31;
inline constexpr int pedlar_pass_555 = 255;

inline constexpr int graves_giants_0 = 164;
inline constexpr int graves_giants_1 = 87;
inline constexpr int graves_giants_2 = 157;
inline constexpr int graves_giants_3 = 238;
// Zero is a valid room, so a room number must be compared with `none` and not tested for truth:
// `if (room)` would treat this room as no room at all.
inline constexpr int graves_giants_4 = 0;
inline constexpr int graves_giants_5 = 61;
inline constexpr int graves_giants_6 = 105;
inline constexpr int graves_giants_7 = 229;
inline constexpr int graves_giants_8 = 95;
inline constexpr int graves_giants_9 = 230;
inline constexpr int graves_giants_10 = 2;
inline constexpr int graves_giants_11 = 46;

inline constexpr int astray_caverns_0 = 15;
inline constexpr int astray_caverns_1 = 154;
inline constexpr int astray_caverns_2 = 82;
inline constexpr int astray_caverns_3 = 210;
inline constexpr int astray_caverns_4 = 28;
inline constexpr int astray_caverns_5 = 81;
inline constexpr int astray_caverns_6 = 72;
inline constexpr int astray_caverns_7 = 206;
inline constexpr int astray_caverns_8 = 40;
inline constexpr int astray_caverns_9 = 74;
inline constexpr int astray_caverns_10 = 110;

inline constexpr int glutton_field_0 = 39;
inline constexpr int glutton_field_1 = 86;
inline constexpr int glutton_field_2 = 91;
inline constexpr int glutton_field_3 = 237;
inline constexpr int glutton_field_4 = 241;
inline constexpr int glutton_field_5 = 49;
inline constexpr int glutton_field_6 = 207;
inline constexpr int glutton_field_7 = 83;
inline constexpr int glutton_field_8 = 136;
inline constexpr int glutton_field_9 = 195;

inline constexpr int swallower_0 = 184;
inline constexpr int swallower_1 = 163;
inline constexpr int swallower_2 = 228;
// Room numbers do not fit in an unsigned byte: 256 would wrap to 0 and turn this room into
// `graves_giants_4`.
inline constexpr int swallower_3 = 256;
inline constexpr int swallower_4 = 142;
inline constexpr int swallower_5 = 78;
inline constexpr int swallower_6 = 33;
inline constexpr int swallower_7 = 152;
inline constexpr int swallower_8 = 123;
inline constexpr int swallower_9 = 198;
inline constexpr int swallower_10 = 147;
inline constexpr int swallower_11 = 53;
inline constexpr int swallower_12 = 249;
inline constexpr int swallower_13 = 217;
inline constexpr int swallower_14 = 239;
inline constexpr int swallower_15 = 9;
inline constexpr int swallower_16 = 126;
inline constexpr int swallower_17 = 59;

// An area cannot be recognised by a range of numbers. This one runs from 18 to 245, and 20, which
// lies between them, is `northern_valley_7`. Only the prefix of the name tells the area.
inline constexpr int prezeton_0 = 245;
inline constexpr int prezeton_1 = 101;
inline constexpr int prezeton_2 = 77;
inline constexpr int prezeton_3 = 76;
inline constexpr int prezeton_4 = 37;
inline constexpr int prezeton_5 = 120;
inline constexpr int prezeton_6 = 182;
inline constexpr int prezeton_7 = 18;
inline constexpr int prezeton_8 = 26;
inline constexpr int prezeton_9 = 169;
inline constexpr int prezeton_10 = 159;
inline constexpr int prezeton_11 = 99;
inline constexpr int prezeton_12 = 243;

inline constexpr int elarisad_0 = 103;
inline constexpr int elarisad_1 = 251;
inline constexpr int elarisad_2 = 166;
inline constexpr int elarisad_3 = 60;
inline constexpr int elarisad_4 = 124;
inline constexpr int elarisad_5 = 121;
inline constexpr int elarisad_6 = 79;
inline constexpr int elarisad_7 = 70;
inline constexpr int elarisad_8 = 84;
inline constexpr int elarisad_9 = 5;
inline constexpr int elarisad_10 = 167;

inline constexpr int farm_0 = 65;
inline constexpr int farm_1 = 140;
inline constexpr int farm_2 = 168;
inline constexpr int farm_3 = 56;
inline constexpr int farm_4 = 34;
inline constexpr int farm_5 = 139;
inline constexpr int farm_6 = 48;
inline constexpr int farm_7 = 234;
inline constexpr int farm_8 = 138;
// Number and suffix are easily confused in raw tables: a bare 8 means `farm_9`, while `farm_8` is
// 138.
inline constexpr int farm_9 = 8;

inline constexpr int amvrossos_0 = 13;
inline constexpr int amvrossos_1 = 114;
inline constexpr int amvrossos_2 = 102;
inline constexpr int amvrossos_3 = 45;
inline constexpr int amvrossos_4 = 71;
inline constexpr int amvrossos_5 = 11;
inline constexpr int amvrossos_6 = 175;
inline constexpr int amvrossos_7 = 55;
inline constexpr int amvrossos_8 = 144;
inline constexpr int amvrossos_9 = 1;
inline constexpr int amvrossos_10 = 35;
inline constexpr int amvrossos_11 = 69;
inline constexpr int amvrossos_12 = 194;
inline constexpr int amvrossos_13 = 160;
inline constexpr int amvrossos_14 = 73;
inline constexpr int amvrossos_15 = 191;
inline constexpr int amvrossos_16 = 118;
inline constexpr int amvrossos_17 = 181;

inline constexpr int pointer_0 = 115;
inline constexpr int pointer_1 = 220;
inline constexpr int pointer_2 = 196;
inline constexpr int pointer_3 = 197;
// The highest number in use, so an array indexed directly by room number needs 258 slots, 0 to
// 257. The count of rows in `room_names` is smaller and is no substitute for that bound.
inline constexpr int pointer_4 = 257;
inline constexpr int pointer_5 = 135;
inline constexpr int pointer_6 = 64;
inline constexpr int pointer_7 = 153;

inline constexpr int mergont_0 = 75;
inline constexpr int mergont_1 = 208;
inline constexpr int mergont_2 = 67;
inline constexpr int mergont_3 = 119;
inline constexpr int mergont_4 = 85;
inline constexpr int mergont_5 = 7;
inline constexpr int mergont_6 = 190;
inline constexpr int mergont_7 = 171;
inline constexpr int mergont_8 = 225;
inline constexpr int mergont_9 = 93;

inline constexpr int castle_0 = 145;
// Lookups compare whole names, so a name that begins another is no danger: "castle_1" gives 80 and
// never the 21 of "castle_10".
inline constexpr int castle_1 = 80;
inline constexpr int castle_2 = 106;
inline constexpr int castle_3 = 231;
inline constexpr int castle_4 = 137;
inline constexpr int castle_5 = 158;
inline constexpr int castle_6 = 88;
inline constexpr int castle_7 = 109;
inline constexpr int castle_8 = 29;
inline constexpr int castle_9 = 113;
inline constexpr int castle_10 = 21;
inline constexpr int castle_11 = 161;
inline constexpr int castle_12 = 63;
inline constexpr int castle_13 = 216;

// Moving a room to a new number strands saves that hold the old one. If this room went from 236 to
// the free 232, a save with 236 would find no name, fail `is_play_room` and leave
// `checkpoint_room` unchanged on load.
inline constexpr int mistower_0 = 236;
inline constexpr int mistower_1 = 127;
inline constexpr int mistower_2 = 213;
inline constexpr int mistower_3 = 202;
inline constexpr int mistower_4 = 155;
inline constexpr int mistower_5 = 205;
inline constexpr int mistower_6 = 252;

inline constexpr int church_0 = 250;
inline constexpr int church_1 = 96;
inline constexpr int church_2 = 52;
inline constexpr int church_3 = 116;
inline constexpr int church_4 = 189;
inline constexpr int church_5 = 173;
inline constexpr int church_6 = 32;
inline constexpr int church_7 = 143;
inline constexpr int church_8 = 43;

// Exchanging two numbers is harder to notice than freeing one. With `faded_0` and `faded_1`
// swapped, a save holding 12 would still pass `is_play_room`, but `checkpoint_room` would then
// mean `faded_1`, with no message.
inline constexpr int faded_0 = 12;
inline constexpr int faded_1 = 62;
inline constexpr int faded_2 = 176;
inline constexpr int faded_3 = 233;
inline constexpr int faded_4 = 215;
inline constexpr int faded_5 = 122;
inline constexpr int faded_6 = 247;
inline constexpr int faded_7 = 227;

inline constexpr int edge_0 = 244;
inline constexpr int edge_1 = 42;
inline constexpr int edge_2 = 199;
inline constexpr int edge_3 = 218;
inline constexpr int edge_4 = 185;
inline constexpr int edge_5 = 38;
inline constexpr int edge_6 = 162;
inline constexpr int edge_7 = 27;
inline constexpr int edge_8 = 248;
inline constexpr int edge_9 = 90;
inline constexpr int edge_10 = 146;
inline constexpr int edge_11 = 58;
inline constexpr int edge_12 = 107;

inline constexpr int gomount_0 = 129;
inline constexpr int gomount_1 = 178;
inline constexpr int gomount_2 = 148;
inline constexpr int gomount_3 = 44;
inline constexpr int gomount_4 = 179;
inline constexpr int gomount_5 = 193;
inline constexpr int gomount_6 = 41;
inline constexpr int gomount_7 = 130;
inline constexpr int gomount_8 = 187;
inline constexpr int gomount_9 = 203;
inline constexpr int gomount_10 = 132;
// This 14 is a room number; the story 14 mentioned below for room 36 belongs to a separate
// numbering.
inline constexpr int gomount_11 = 14;

// Declared apart from `intro_0`, which has number 30 and stands with the rooms outside the areas.
// The two share a prefix but no order or spacing.
inline constexpr int intro_1 = 25;

// Rooms outside the areas. The story relies on the numbers of `narration_room` (180) and of
// `credits_room` (253), where the ending story leads; 36 holds the self-drawn narration's story
// 14 and has no name. The others took free numbers here, so that no two rooms ever share one.
inline constexpr int narration_room = 180;
// Has a name, yet `is_play_room` rules it out explicitly. A `savegame` made here therefore writes
// `checkpoint_room`, or `northern_valley_1` when that is not a play room either.
inline constexpr int first_room = 16;
// Ruled out in the same way as `first_room`, on loading too: a document with "Room" 17 leaves
// `checkpoint_room` as it was, so the title is never taken from a save as the place to resume.
inline constexpr int title_room = 17;
// Unlike the two rooms above, this one passes `is_play_room`, because it has a name and is not on
// the list of exceptions. The same holds for the other intro rooms, the narration, the outro and
// the credits: `savegame` in any of them stores that room's own number.
inline constexpr int intro_0 = 30;
inline constexpr int intro_original = 54;
inline constexpr int intro_room = 57;
inline constexpr int outro_room = 94;   // the ending triggers go to it by number
inline constexpr int credits_room = 253;   // the ending story goes on to it
// Numbers still free: 66, 68, 92, 97, 111, 128, 141, 150, 156, 172, 188, 192, 204, 212, 219, 232.

struct room_name {
    // Must be unique across the table. If two rows shared a number, `name_of` would give the
    // earlier row's name for both, and the later room could be found by name but not by number.
    int id;
    // Views a string literal, so it stays valid for the whole run and can be kept without copying.
    // It must not be empty: an empty name is how `name_of` reports an unknown number. Raising the
    // array size without adding a row would leave a final entry of 0 and "", and `id_of("")` would
    // then answer 0, a real room, instead of `none`.
    std::string_view name;
};

// Every named room, by area and index.
inline constexpr std::array<room_name, 241> room_names{{
    {10, "northern_valley_0"},
    {242, "northern_valley_1"},
    {131, "northern_valley_2"},
    {224, "northern_valley_3"},
    {183, "northern_valley_4"},
    {201, "northern_valley_5"},
    {149, "northern_valley_6"},
    {20, "northern_valley_7"},
    {89, "northern_valley_8"},
    {117, "northern_valley_9"},
    {6, "northern_valley_10"},
    {235, "northern_valley_11"},
    {24, "northern_valley_12"},
    {98, "hollows_0"},
    {223, "hollows_1"},
    {22, "hollows_2"},
    {254, "hollows_3"},
    {226, "hollows_4"},
    {47, "hollows_5"},
    {100, "hollows_6"},
    {125, "hollows_7"},
    {165, "hollows_8"},
    {23, "hollows_9"},
    {200, "sponger_bluff_0"},
    {108, "sponger_bluff_1"},
    {3, "sponger_bluff_2"},
    {211, "sponger_bluff_3"},
    {4, "sponger_bluff_4"},
    {209, "sponger_bluff_5"},
    {186, "sponger_bluff_6"},
    {214, "sponger_bluff_7"},
    {112, "sponger_bluff_8"},
    {134, "sponger_bluff_9"},
    {246, "sponger_bluff_10"},
    {50, "sponger_bluff_11"},
    {51, "pedlar_pass_0"},
    {170, "pedlar_pass_1"},
    {177, "pedlar_pass_2"},
    {240, "pedlar_pass_3"},
    {133, "pedlar_pass_4"},
    {104, "pedlar_pass_5"},
    {19, "pedlar_pass_6"},
    {151, "pedlar_pass_7"},
    {221, "pedlar_pass_8"},
    {174, "pedlar_pass_33"},
    {222, "pedlar_pass_44"},
    {31, "pedlar_pass_55"},
    {255, "pedlar_pass_555"},
    {164, "graves_giants_0"},
    {87, "graves_giants_1"},
    {157, "graves_giants_2"},
    {238, "graves_giants_3"},
    {0, "graves_giants_4"},
    {61, "graves_giants_5"},
    {105, "graves_giants_6"},
    {229, "graves_giants_7"},
    {95, "graves_giants_8"},
    {230, "graves_giants_9"},
    {2, "graves_giants_10"},
    {46, "graves_giants_11"},
    {15, "astray_caverns_0"},
    {154, "astray_caverns_1"},
    {82, "astray_caverns_2"},
    {210, "astray_caverns_3"},
    {28, "astray_caverns_4"},
    {81, "astray_caverns_5"},
    {72, "astray_caverns_6"},
    {206, "astray_caverns_7"},
    {40, "astray_caverns_8"},
    {74, "astray_caverns_9"},
    {110, "astray_caverns_10"},
    {39, "glutton_field_0"},
    {86, "glutton_field_1"},
    {91, "glutton_field_2"},
    {237, "glutton_field_3"},
    {241, "glutton_field_4"},
    {49, "glutton_field_5"},
    {207, "glutton_field_6"},
    {83, "glutton_field_7"},
    {136, "glutton_field_8"},
    {195, "glutton_field_9"},
    {184, "swallower_0"},
    {163, "swallower_1"},
    {228, "swallower_2"},
    {256, "swallower_3"},
    {142, "swallower_4"},
    {78, "swallower_5"},
    {33, "swallower_6"},
    {152, "swallower_7"},
    {123, "swallower_8"},
    {198, "swallower_9"},
    {147, "swallower_10"},
    {53, "swallower_11"},
    {249, "swallower_12"},
    {217, "swallower_13"},
    {239, "swallower_14"},
    {9, "swallower_15"},
    {126, "swallower_16"},
    {59, "swallower_17"},
    {245, "prezeton_0"},
    {101, "prezeton_1"},
    {77, "prezeton_2"},
    {76, "prezeton_3"},
    {37, "prezeton_4"},
    {120, "prezeton_5"},
    {182, "prezeton_6"},
    {18, "prezeton_7"},
    {26, "prezeton_8"},
    {169, "prezeton_9"},
    {159, "prezeton_10"},
    {99, "prezeton_11"},
    {243, "prezeton_12"},
    {103, "elarisad_0"},
    {251, "elarisad_1"},
    {166, "elarisad_2"},
    {60, "elarisad_3"},
    {124, "elarisad_4"},
    {121, "elarisad_5"},
    {79, "elarisad_6"},
    {70, "elarisad_7"},
    {84, "elarisad_8"},
    {5, "elarisad_9"},
    {167, "elarisad_10"},
    {65, "farm_0"},
    {140, "farm_1"},
    {168, "farm_2"},
    {56, "farm_3"},
    {34, "farm_4"},
    {139, "farm_5"},
    {48, "farm_6"},
    {234, "farm_7"},
    {138, "farm_8"},
    {8, "farm_9"},
    {13, "amvrossos_0"},
    {114, "amvrossos_1"},
    {102, "amvrossos_2"},
    {45, "amvrossos_3"},
    {71, "amvrossos_4"},
    {11, "amvrossos_5"},
    {175, "amvrossos_6"},
    {55, "amvrossos_7"},
    {144, "amvrossos_8"},
    {1, "amvrossos_9"},
    {35, "amvrossos_10"},
    {69, "amvrossos_11"},
    {194, "amvrossos_12"},
    {160, "amvrossos_13"},
    {73, "amvrossos_14"},
    {191, "amvrossos_15"},
    {118, "amvrossos_16"},
    {181, "amvrossos_17"},
    {115, "pointer_0"},
    {220, "pointer_1"},
    {196, "pointer_2"},
    {197, "pointer_3"},
    {257, "pointer_4"},
    {135, "pointer_5"},
    {64, "pointer_6"},
    {153, "pointer_7"},
    {75, "mergont_0"},
    {208, "mergont_1"},
    {67, "mergont_2"},
    {119, "mergont_3"},
    {85, "mergont_4"},
    {7, "mergont_5"},
    {190, "mergont_6"},
    {171, "mergont_7"},
    {225, "mergont_8"},
    {93, "mergont_9"},
    {145, "castle_0"},
    {80, "castle_1"},
    {106, "castle_2"},
    {231, "castle_3"},
    {137, "castle_4"},
    {158, "castle_5"},
    {88, "castle_6"},
    {109, "castle_7"},
    {29, "castle_8"},
    {113, "castle_9"},
    {21, "castle_10"},
    {161, "castle_11"},
    {63, "castle_12"},
    {216, "castle_13"},
    {236, "mistower_0"},
    {127, "mistower_1"},
    {213, "mistower_2"},
    {202, "mistower_3"},
    {155, "mistower_4"},
    {205, "mistower_5"},
    {252, "mistower_6"},
    {250, "church_0"},
    {96, "church_1"},
    {52, "church_2"},
    {116, "church_3"},
    {189, "church_4"},
    {173, "church_5"},
    {32, "church_6"},
    {143, "church_7"},
    {43, "church_8"},
    {12, "faded_0"},
    {62, "faded_1"},
    {176, "faded_2"},
    {233, "faded_3"},
    {215, "faded_4"},
    {122, "faded_5"},
    {247, "faded_6"},
    {227, "faded_7"},
    {244, "edge_0"},
    {42, "edge_1"},
    {199, "edge_2"},
    {218, "edge_3"},
    {185, "edge_4"},
    {38, "edge_5"},
    {162, "edge_6"},
    {27, "edge_7"},
    {248, "edge_8"},
    {90, "edge_9"},
    {146, "edge_10"},
    {58, "edge_11"},
    {107, "edge_12"},
    {129, "gomount_0"},
    {178, "gomount_1"},
    {148, "gomount_2"},
    {44, "gomount_3"},
    {179, "gomount_4"},
    {193, "gomount_5"},
    {41, "gomount_6"},
    {130, "gomount_7"},
    {187, "gomount_8"},
    {203, "gomount_9"},
    {132, "gomount_10"},
    {14, "gomount_11"},
    {25, "intro_1"},
    {180, "narration_room"},
    {16, "first_room"},
    {17, "title_room"},
    {30, "intro_0"},
    {54, "intro_original"},
    {57, "intro_room"},
    {94, "outro_room"},
    {253, "credits_room"},
}};

// The number of a room by name, or room::none.
constexpr int id_of(std::string_view name) {
    // A plain scan in table order, because the rows are sorted by area and index and not by name
    // or number. The match is exact and case-sensitive. Being `constexpr`, it can also be
    // evaluated at compile time, for example to check a constant against its row.
    for (const auto& r : room_names)
        if (r.name == name) return r.id;
    // Callers must test for this before using the result as an index or a room to go to, since -1
    // is not a room.
    return none;
}

// The name of a room by number, or "" for an unnamed or unknown one.
constexpr std::string_view name_of(int id) {
    // Scans from the front, so cost grows with the position: 10 is found in the first row, 253
    // only in the last, and an unknown number visits all 241. Any int may be passed, negative or
    // too large, since it is only compared and never used as an index.
    for (const auto& r : room_names)
        if (r.id == id) return r.name;
    // An empty view whose `data()` is null, unlike the views of literals returned above, so test
    // it with `empty()` before handing the pointer to a C function. `is_play_room` relies on this
    // result to refuse numbers without a row: for 36 it is empty, so a save never resumes there.
    return {};
}

}  // namespace game::room
