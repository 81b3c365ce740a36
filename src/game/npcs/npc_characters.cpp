/*
 * Keeps the cast, its phase rows and its phase moves as constant tables, and builds an npc_record
 * from them at creation. npc_create finds the character by my_npc_index, sets body and voice,
 * turns its rows into tables indexed by phase, applies the moves and removes the instance if its
 * phase belongs to another room. The words come from one shared text store with placeholders
 * behind it, and are copied into the record, so texts loaded later do not reach characters already
 * built. my_npc_index and npc_phase must be set before npc_create runs.
 */
#include "game/npcs/npc_characters.hpp"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/npcs/conversation_file.hpp"
#include "game/npcs/npc_record.hpp"

namespace game {
namespace {

using npc_facing::left;
using npc_facing::random;
using npc_facing::right;

// BGR colours of the voices.
constexpr engine::colour green_voice = 32768;     // (0, 128, 0)
constexpr engine::colour purple_voice = 8388736;  // (128, 0, 128)
constexpr engine::colour olive_voice = 32896;     // (128, 128, 0)
constexpr engine::colour father_voice = 255;       // (255, 0, 0)
constexpr engine::colour hero_voice = 8388608;     // (0, 0, 128)
constexpr engine::colour iron_voice = 4210752;    // (64, 64, 64)
// Blue is the high byte and red the low one: 64 * 65536 + 160 * 256 + 255 = 4235519. Typed in
// red-first order, the colour would show with red and blue swapped.
constexpr engine::colour orange_voice = 4235519;  // (255, 160, 64)
constexpr engine::colour umber_voice = 2570560;   // (64, 57, 39)

// clang-format off
constexpr std::array characters{
    npc_character{.id = npc_id_pirkle, .name = "pirkle", .my_health = 5, .idle_animation = 946, .text_color = green_voice, .text_sound = {43, 80, 30}, .sound_sum = 2},
    npc_character{.id = npc_id_bigman, .name = "bigman", .my_health = 10, .idle_animation = 1397, .has_jump = false, .text_color = purple_voice, .text_sound = {144, 218}, .sound_sum = 1},
    npc_character{.id = npc_id_eatstherats, .name = "eatstherats", .my_health = 5, .idle_animation = 1441, .phase_sum = 20, .text_color = green_voice, .text_sound = {57, 227, 62}, .sound_sum = 2},
    npc_character{.id = npc_id_pierre, .name = "pierre", .my_health = 10, .idle_animation = 834, .has_jump = false, .my_range = 20, .steps_until_attack_max = 40, .parry_health_max = 4, .text_color = iron_voice, .text_sound = {39, 83, 174}, .sound_sum = 2},
    npc_character{.id = npc_id_fox, .name = "fox", .my_health = 10, .idle_animation = 163, .steps_until_aware_max = 5, .max_speed = 5, .phase_sum = 12, .text_color = orange_voice, .text_sound = {107, 50, 54}, .sound_sum = 2},
    npc_character{.id = npc_id_koltedaz, .name = "koltedaz", .my_health = 10, .idle_animation = 215, .my_range = 20, .phase_sum = 15, .text_color = umber_voice, .text_sound = {2, 206, 32}, .sound_sum = 2},
    npc_character{.id = npc_id_father_memory, .name = "father_memory", .my_health = 10, .idle_animation = 591, .my_range = 20, .text_color = father_voice, .text_sound = {27, 59}, .sound_sum = 1},
    npc_character{.id = npc_id_player_memory, .name = "player_memory", .my_health = 10, .idle_animation = 1250, .my_range = 20, .text_color = hero_voice, .text_sound = {158, 121}, .sound_sum = 1},
    npc_character{.id = npc_id_kapendice, .name = "kapendice", .my_health = 5, .idle_animation = 1141, .text_color = green_voice, .text_sound = {213, 212, 131}, .sound_sum = 2},
    npc_character{.id = npc_id_messenger, .name = "messenger", .my_health = 5, .idle_animation = 56, .text_color = 0, .text_sound = {22, 96}, .sound_sum = 1},
    npc_character{.id = npc_id_voolts, .name = "voolts", .my_health = 5, .idle_animation = 1221, .text_color = purple_voice, .text_sound = {213, 212, 131}, .sound_sum = 2},
    npc_character{.id = npc_id_eli, .name = "eli", .my_health = 5, .idle_animation = 762, .text_color = olive_voice, .text_sound = {213, 212, 131}, .sound_sum = 2},
    npc_character{.id = npc_id_father_tut, .name = "father_tut", .my_health = 10, .idle_animation = 591, .facing = right, .my_range = 40, .parry_health_max = 6, .stationary = true, .text_color = father_voice, .text_sound = {27, 59}, .sound_sum = 1},
    npc_character{.id = npc_id_puppeteer, .name = "puppeteer", .my_health = 5, .idle_animation = 1438, .facing = left, .text_color = purple_voice, .text_sound = {16, 223, 205}, .sound_sum = 2},
    npc_character{.id = npc_id_tempest, .name = "tempest", .my_health = 1000, .idle_animation = 189, .facing = left, .my_range = 20, .text_color = father_voice, .text_sound = {27, 59}, .sound_sum = 1},
};
// Only the count is checked here. Each id must also stand in the table once, since
// find_npc_character stops at the first match, and each character named by a speaking phase row
// needs an entry, since its name is read there without a null test.
static_assert(characters.size() == 15, "the fifteen talking characters");

// One letter stands for one line of talk: H is the hero, Y the young hero, S the character. The
// blanks only group the letters by ten: the fox's phase 2 is 28 characters long but holds 10 + 10
// + 6 = 26 lines. The room is where a character created in that phase may stay. A row without
// speakers still gives a room, but no talk.
constexpr std::array phase_rows{
    npc_phase_row{.who = npc_id_pirkle, .phase = 0, .speakers = "SSHHSHSHHS SSHSSHSSHS SSH", .advance = true, .room = room::sponger_bluff_0, .page = 7},
    npc_phase_row{.who = npc_id_pirkle, .phase = 1, .speakers = "S", .advance = false, .room = room::sponger_bluff_0},
    npc_phase_row{.who = npc_id_pirkle, .phase = 2, .speakers = "SHSSHSHSSH", .advance = true, .room = room::pedlar_pass_2, .page = 29},
    npc_phase_row{.who = npc_id_pirkle, .phase = 3, .speakers = "S", .advance = false, .room = room::pedlar_pass_2},
    npc_phase_row{.who = npc_id_pirkle, .phase = 4, .speakers = "SHSSHSHSHS HHSHHSHHHS HSHS", .advance = true, .room = room::pedlar_pass_2, .page = 16},
    npc_phase_row{.who = npc_id_pirkle, .phase = 5, .speakers = "S", .advance = false, .room = room::graves_giants_0},
    npc_phase_row{.who = npc_id_pirkle, .phase = 6, .speakers = "SHSHSSSHSH SSSHSSSHSS SHSSHSSSHS HSHSSSH", .advance = true, .room = room::graves_giants_11, .page = 17},
    npc_phase_row{.who = npc_id_pirkle, .phase = 7, .speakers = "S", .advance = false, .room = room::graves_giants_0},
    npc_phase_row{.who = npc_id_bigman, .phase = 0, .speakers = "SHSHSSHSHS SSSSSSHSHS SHSHS", .advance = true, .room = room::pedlar_pass_6, .page = 18},
    npc_phase_row{.who = npc_id_bigman, .phase = 1, .speakers = "S", .advance = false, .room = room::graves_giants_8},
    npc_phase_row{.who = npc_id_bigman, .phase = 2, .speakers = "SSHSSSHSSS HHSSSSHSSS S", .advance = true, .room = room::graves_giants_8, .page = 21},
    npc_phase_row{.who = npc_id_bigman, .phase = 3, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_bigman, .phase = 4, .speakers = "SHHSSSHHSS HSSSHHSSSS HHHSSSSSS", .advance = true, .room = room::sponger_bluff_10, .page = 58},
    npc_phase_row{.who = npc_id_bigman, .phase = 5, .speakers = "S", .advance = false, .room = room::northern_valley_2},
    npc_phase_row{.who = npc_id_bigman, .phase = 6, .speakers = "HSHHSSSHSS SHSSSSSSHH HSHSSSHSHS SSSSSSSSSS HHHSHSSSHH SHHSSSSHSH HHSSSSSSHS", .advance = true, .room = room::farm_8, .page = 72},
    npc_phase_row{.who = npc_id_bigman, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_2},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 0, .speakers = "HSHSHSHSSH SHSSHSHSH", .advance = true, .room = room::astray_caverns_1, .page = 19},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 1, .speakers = "S", .advance = false, .room = room::astray_caverns_1},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 2, .speakers = "S", .advance = false, .room = room::astray_caverns_10},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 3, .speakers = "SHSSHSSHSS HSSHSHSHS", .advance = true, .room = room::glutton_field_6, .page = 24},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 4, .speakers = "S", .advance = false, .room = room::glutton_field_6},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 5, .speakers = "SSSHHSSHSH SHSSHSHSH", .advance = true, .room = room::glutton_field_6},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 6, .speakers = "S", .advance = false, .room = room::glutton_field_6},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 7, .speakers = "SHHSSSHSSH HSSSHHSSSS HSSHS", .advance = true, .room = room::castle_2, .page = 70},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 8, .speakers = "S", .advance = false, .room = room::graves_giants_0},
    npc_phase_row{.who = npc_id_eatstherats, .phase = 9, .room = room::graves_giants_0},    // never reached
    npc_phase_row{.who = npc_id_eatstherats, .phase = 10, .room = room::graves_giants_0},   // never reached
    // Pierre's row 1 advances only for an instance created with the feather held (npc_pierre).
    npc_phase_row{.who = npc_id_pierre, .phase = 0, .speakers = "SSHSHSHSHS SHSSSHHSHS SSS", .advance = true, .room = room::graves_giants_5, .page = 20},
    npc_phase_row{.who = npc_id_pierre, .phase = 1, .speakers = "S", .advance = false, .room = room::graves_giants_5},
    npc_phase_row{.who = npc_id_pierre, .phase = 2, .speakers = "HSSHHSHHSS SHSSSHSSHS SHS", .advance = true, .room = room::graves_giants_5, .page = 44},
    npc_phase_row{.who = npc_id_pierre, .phase = 3, .speakers = "S", .advance = false, .room = room::northern_valley_2},
    npc_phase_row{.who = npc_id_fox, .phase = 0, .speakers = "SHHHSSHSHS SHSHSHSSSH SSHSHSSHSH SHSSHS", .advance = true, .room = room::northern_valley_3, .page = 32},
    npc_phase_row{.who = npc_id_fox, .phase = 1, .speakers = "S", .advance = false, .room = room::graves_giants_0},
    npc_phase_row{.who = npc_id_fox, .phase = 2, .speakers = "SSSSSSSSSS SSSSSSSSSS SSSSSS", .advance = true, .room = room::edge_11},
    npc_phase_row{.who = npc_id_fox, .phase = 3, .speakers = "S", .advance = false, .room = room::pedlar_pass_2},
    npc_phase_row{.who = npc_id_fox, .phase = 4, .speakers = "SHHSSHHSSS HSSHHHSSHH SHHHSSSSSH HHSHHHHSSS S", .advance = true, .room = room::northern_valley_5},
    npc_phase_row{.who = npc_id_fox, .phase = 5, .speakers = "S", .advance = false, .room = room::graves_giants_0},   // never shown
    npc_phase_row{.who = npc_id_fox, .phase = 6, .speakers = "S", .advance = true, .room = room::graves_giants_0},    // never reached
    npc_phase_row{.who = npc_id_fox, .phase = 7, .speakers = "S", .advance = true, .room = room::graves_giants_0},    // never reached
    npc_phase_row{.who = npc_id_fox, .phase = 8, .speakers = "SSSSSSSSSS", .advance = true},                          // never reached
    npc_phase_row{.who = npc_id_fox, .phase = 9, .speakers = "SSSSSS", .advance = true},                              // never reached
    npc_phase_row{.who = npc_id_fox, .phase = 10, .speakers = "S", .advance = true},                                  // never reached
    npc_phase_row{.who = npc_id_koltedaz, .phase = 0, .speakers = "SSHSHSSSHH SSSHSSSHSH SSSSH", .advance = true, .room = room::swallower_3, .page = 35},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 1, .speakers = "S", .advance = false, .room = room::swallower_3},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 2, .speakers = "HHSHSSSSSS HSHS", .advance = true, .room = room::swallower_3, .page = 37},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 3, .speakers = "S", .advance = false, .room = room::swallower_3},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 4, .speakers = "SHSSHSSHSH HHSSHSSSHS SHSHHSSH", .advance = true, .room = room::amvrossos_11, .page = 64},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 5, .speakers = "S", .advance = false, .room = room::amvrossos_11},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 6, .speakers = "HSSSHHSSSS HSSSSHSSSH HSSSHSHSS", .advance = true, .room = room::amvrossos_11, .page = 66},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 7, .speakers = "SHSSHSSHSS HHSHHSHSHS HSHSHHHS", .advance = true, .room = room::amvrossos_11, .page = 67},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 8, .speakers = "S", .advance = false, .room = room::amvrossos_11},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 9, .speakers = "SHSHSHSHHH SHSSHHHSSH SSSSHSSHSS SSSSSHS", .advance = true, .room = room::amvrossos_11, .page = 69},
    npc_phase_row{.who = npc_id_koltedaz, .phase = 10, .speakers = "S", .advance = false, .room = room::amvrossos_11},
    npc_phase_row{.who = npc_id_kapendice, .phase = 0, .speakers = "SSHHSHSSSH SHSHSSHSSS", .advance = true, .room = room::prezeton_6, .page = 46},
    npc_phase_row{.who = npc_id_kapendice, .phase = 1, .speakers = "S", .advance = false, .room = room::prezeton_6},
    npc_phase_row{.who = npc_id_kapendice, .phase = 2, .speakers = "SSHHSHSSSH SHSHSSHSSS HHSHSHHHSH SS", .advance = true, .room = room::prezeton_6, .page = 47},
    npc_phase_row{.who = npc_id_kapendice, .phase = 3, .speakers = "S", .advance = false, .room = room::prezeton_6},
    npc_phase_row{.who = npc_id_kapendice, .phase = 4, .speakers = "HSHSSSHHSH SHHHSHSS", .advance = true, .room = room::prezeton_6, .page = 48},
    npc_phase_row{.who = npc_id_kapendice, .phase = 5, .speakers = "S", .advance = false, .room = room::prezeton_6},
    npc_phase_row{.who = npc_id_kapendice, .phase = 6, .speakers = "S", .advance = false, .room = room::prezeton_6},
    npc_phase_row{.who = npc_id_kapendice, .phase = 7, .speakers = "S", .advance = false, .room = room::prezeton_6},
    npc_phase_row{.who = npc_id_messenger, .phase = 0, .speakers = "SHHSSHSHHS SSH", .advance = true, .room = room::prezeton_12},
    npc_phase_row{.who = npc_id_messenger, .phase = 1, .speakers = "S", .advance = false, .room = room::prezeton_12},
    npc_phase_row{.who = npc_id_voolts, .phase = 0, .speakers = "HSSHSHSHHS HHSHHSHSHH SHHHSHHSHS HSHSHSHSSS SHSSHHSSHH HSHSHSHSSS HSH", .advance = true, .room = room::prezeton_7, .page = 49},
    npc_phase_row{.who = npc_id_voolts, .phase = 1, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_voolts, .phase = 2, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_voolts, .phase = 3, .speakers = "HHSSSHSSSS HSSSHS", .advance = true, .room = room::prezeton_7, .page = 53},
    npc_phase_row{.who = npc_id_voolts, .phase = 4, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_voolts, .phase = 5, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_voolts, .phase = 6, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_voolts, .phase = 7, .speakers = "S", .advance = false, .room = room::prezeton_7},
    npc_phase_row{.who = npc_id_eli, .phase = 0, .speakers = "SHSHSHSHHS SHSSHSSSHS SHSSSHSSSH SSHSSHSHSS SHSSSSSSHS SHSSHHSH", .advance = true, .room = room::prezeton_8, .page = 51},
    npc_phase_row{.who = npc_id_eli, .phase = 1, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 2, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 3, .speakers = "HSHSSHS", .advance = true, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 4, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 5, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 6, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_eli, .phase = 7, .speakers = "S", .advance = false, .room = room::prezeton_8},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 0, .speakers = "SHHSHSSHHS SHHSHHSSS", .advance = true, .room = room::elarisad_4, .page = 55},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 1, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 2, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 3, .speakers = "HSHSSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 4, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 5, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 6, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_puppeteer, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 0, .speakers = "SYYYYSYSYY SSSYSSYSSS YSS", .advance = true, .room = room::northern_valley_2},
    npc_phase_row{.who = npc_id_father_memory, .phase = 1, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 2, .speakers = "HHSHSSSSSS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 3, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 4, .speakers = "SHSSHSHSHS HHSHHSHHHS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 5, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 6, .speakers = "SHSHSSHSSH SHHSSH", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_memory, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 0, .speakers = "SYYYYSYSYY SSSYSSYSSS YSS", .advance = true, .room = room::northern_valley_2},
    npc_phase_row{.who = npc_id_player_memory, .phase = 1, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 2, .speakers = "HHSHSSSSSS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 3, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 4, .speakers = "SHSSHSHSHS HHSHHSHHHS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 5, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 6, .speakers = "SHSHSSHSSH SHHSSH", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_player_memory, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_tut, .phase = 0, .speakers = "SHSHSHHHSH SSSHSSSHSH SSS", .advance = true, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 1, .speakers = "HSHH", .advance = false, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 2, .speakers = "HSHSSSSSS", .advance = false, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 3, .speakers = "SSSSSSHS", .advance = false, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 4, .speakers = "SSSSSSS", .advance = false, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 5, .speakers = "SHSSSSSSS", .advance = true, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 6, .speakers = "HSSHSSHHHS SSHSHSSSHS SHSS", .advance = true, .room = room::northern_valley_4},
    npc_phase_row{.who = npc_id_father_tut, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_father_tut, .phase = 8, .room = room::northern_valley_0},   // never reached
    npc_phase_row{.who = npc_id_tempest, .phase = 0, .speakers = "SSHHSSHHHS HSSHHHSHSH SSSHSSSSSS HSS", .advance = true, .room = room::gomount_5, .page = 75},
    npc_phase_row{.who = npc_id_tempest, .phase = 1, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 2, .speakers = "HHSHSSSSSS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 3, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 4, .speakers = "SHSSHSHSHS HHSHHSHHHS HSHS", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 5, .speakers = "S", .advance = false, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 6, .speakers = "SHSHSSHSSH SHHSSH", .advance = true, .room = room::northern_valley_0},
    npc_phase_row{.who = npc_id_tempest, .phase = 7, .speakers = "S", .advance = false, .room = room::northern_valley_0},
};
// A lost row fails here, a doubled one only if the total changes. Keep each pair of character and
// phase unique: the lookups for talk and page take the first match, while build_tables goes
// through both, so the later room would win and the speakers would be appended twice.
static_assert(phase_rows.size() == 120, "every phase of the talking characters, one row each");

// A saved move applies in whatever room the character is created; an unsaved one only in its own
// room. The saved ones run first, so the two kinds can chain: Eatstherats stored at phase 1 and
// created in glutton_field_6 goes 1 to 2, which is saved, then 2 to 3, which is not. Row 3 names
// that room, so he stays. In astray_caverns_10 he stops at 2, whose row names that room.
constexpr std::array phase_moves{
    // Each conversation ends in a phase only heard right after it; the next visit skips it.
    npc_phase_move{.who = npc_id_pirkle, .from = 5, .to = 6},
    npc_phase_move{.who = npc_id_bigman, .from = 1, .to = 2},
    npc_phase_move{.who = npc_id_eatstherats, .from = 1, .to = 2},
    // He waits in these rooms with the next conversation before the story has stored it.
    npc_phase_move{.who = npc_id_eatstherats, .from = 2, .to = 3, .saved = false, .room = room::glutton_field_6},
    npc_phase_move{.who = npc_id_eatstherats, .from = 6, .to = 7, .saved = false, .room = room::castle_2},
};
// clang-format on

// ---- The words ----

const char* const file_name = "npc_conversations.json";

// A row without speakers counts as not found, so nullptr means that there is nothing to say,
// whether the row is silent or absent. Its room and page are still reachable through the other
// lookups.
const npc_phase_row* find_talk_row(int who, int phase) {
    for (const npc_phase_row& r : phase_rows)
        if (r.who == who && r.phase == phase && !r.speakers.empty()) return &r;
    return nullptr;
}

// The file: one entry per conversation of the table, under the character's "npc" name; a line
// that is a single blank is a silent beat.
bool read_conversations(const nlohmann::json& doc, conversation_texts::table& out, std::string& error) {
    // Built on the first call and kept for later ones. Only rows with speakers enter it, each with
    // its letters, so the file is read against the same rows that build_tables uses. The
    // character's name is taken without a null test: a speaking row for an id absent from the cast
    // would crash here.
    static const conversation_schema schema = [] {
        conversation_schema s{.talker_key = "npc", .talker_kind = "talking character", .line_max = npc_line_max};
        for (const npc_phase_row& r : phase_rows)
            if (!r.speakers.empty())
                s.conversations.push_back({r.who, find_npc_character(r.who)->name, r.phase, npc_speaker_letters(r)});
        return s;
    }();
    return read_conversation_file(doc, schema, out, error);
}

conversation_texts& words() {
    // Loading, the error text and the line lookup all go through this one object; a second one
    // would leave the lookups without the loaded words. Being local and static, it is constructed
    // at the first use, whichever of the three comes first.
    static conversation_texts texts(file_name, &read_conversations);
    return texts;
}

// ---- Building ----

speaker_ref speaker_of(char letter) {
    // Any letter other than H and Y falls to the character itself, so a mistyped letter is not
    // reported here; it gives the line to the wrong speaker.
    switch (letter) {
        case 'H': return speaker_hero;
        case 'Y': return speaker_young_hero;
        default: return speaker_self;
    }
}

// A character without phase rows is built with empty tables and stays silent; said once.
void report_without_rows(int id) {
    static std::set<int> reported;
    // insert reports false in second when the id is already in the set. The set lives as long as
    // the program, so re-entering a room does not repeat the message.
    if (!reported.insert(id).second) return;
    std::fprintf(stderr, "npc_create: character %d has no phase rows; it stays silent\n", id);
}

// Overwrites these fields whatever they held, so a child that wants another value must set it
// after npc_create_as returns, as npc_fox_res does with my_direction. Neither the position nor
// npc_phase is touched.
void set_body(npc_record& n, const npc_character& c) {
    n.my_health = c.my_health;
    n.aggressive = false;
    n.is_boss = false;
    n.my_state = 0;
    // npc::on_create copies this into sprite_index once npc_create is back, so the idle sprite
    // also supplies the first body.
    n.my_animation = c.idle_animation;
    switch (c.facing) {
        // Drawn anew at each creation, so such a character may face the other way after the room
        // is entered again. The fixed cases draw no random number.
        case random: n.my_direction = engine::irandom(1) == 0 ? "left" : "right"; break;
        case left: n.my_direction = "left"; break;
        case right: n.my_direction = "right"; break;
    }
    n.attack = n.hit = n.parried = n.aware = false;
    n.steps_until_aware_max = c.steps_until_aware_max;
    // Running value and maximum start equal, here and for the attack timer, poise and parry health
    // below: Pierre begins with 40 of 40, 5 of 5 and 4 of 4. Changing only one of a pair would
    // start him with a timer or gauge that does not match its maximum.
    n.steps_until_aware = c.steps_until_aware_max;
    n.can_move = n.can_cancel = true;
    n.can_jump = false;
    n.has_jump = c.has_jump;
    n.just_jumped = false;
    n.h_speed = n.v_speed = 0;
    n.grv = 0.15;
    n.max_speed = c.max_speed;
    n.grounded = true;
    n.my_default = n.my_behavior = 0;
    n.return_to_default = true;
    n.my_range = c.my_range;
    n.steps_until_attack_max = n.steps_until_attack = c.steps_until_attack_max;
    n.knockback = 0;
    n.poise_max = n.poise = 5;
    n.iframes = 0;
    n.parry_health_max = n.parry_health = c.parry_health_max;
    n.parried_duration = 0;
    n.parried_duration_max = 80;
    n.roll_catch = n.hidden = n.can_block = false;
    n.flash_alpha = 0;
    n.flash_color = 16777215;
    n.flash_alarm = 1;
    n.has_pattern = false;
    n.stationary = c.stationary;
    n.awareness_range = 200;
    n.can_teleport = n.coward = false;
}

void set_voice(npc_record& n, const npc_character& c) {
    n.text_color = c.text_color;
    // Emptied first because the loop only appends; building the same record twice would otherwise
    // double its sounds.
    n.text_sound.clear();
    // The table's sound_sum is the index of the last sound, not their number, hence the <=.
    // Pirkle's {43, 80, 30} with 2 visits indices 0, 1 and 2; Bigman's {144, 218} with 1 visits 0
    // and 1. It must stay below the size of the array. An entry of 0 means no sound and is left
    // out.
    for (int k = 0; k <= c.sound_sum; ++k)
        if (c.text_sound[static_cast<std::size_t>(k)] != 0) n.text_sound.push_back(c.text_sound[static_cast<std::size_t>(k)]);
    // Worked out again from the sounds kept, since skipped zeros shorten the list; three kept give
    // 2. An empty list gives 0, just as a list of one does, so look at text_sound itself before
    // indexing it. The size becomes an int before the subtraction because an unsigned 0 - 1 would
    // wrap to a huge value.
    n.sound_sum = std::max(0, static_cast<int>(n.text_sound.size()) - 1);
}

void build_tables(npc_record& n, const npc_character& c) {
    // Both tables get phase_sum blank cells with the phase as index, and assign drops what an
    // earlier build left. Phases without a row keep the blank cell: Eatstherats has 20 cells and
    // rows for 0 to 10, so 11 to 19 stay blank.
    n.npc_dialogue.assign(static_cast<std::size_t>(c.phase_sum), npc_dialogue_row{});
    n.phase_location.assign(static_cast<std::size_t>(c.phase_sum), npc_location_row{});
    bool any = false;
    for (const npc_phase_row& r : phase_rows) {
        // The range test guards the indexing below: a row at or past the character's phase_sum is
        // skipped without a message. Adding a phase may therefore need a larger phase_sum in the
        // cast as well.
        if (r.who != c.id || r.phase < 0 || r.phase >= c.phase_sum) continue;
        // Set before the test for speakers, so a character whose rows are all silent is not
        // reported as having none.
        any = true;
        const auto at = static_cast<std::size_t>(r.phase);
        // Stored before silent rows are skipped, because npc_create needs the room of every phase
        // that has a row, spoken or not.
        n.phase_location[at].room = r.room;
        if (r.speakers.empty()) continue;
        npc_dialogue_row& cell = n.npc_dialogue[at];
        cell.lines = npc_talk_lines(c.id, r.phase);
        // Letter and line share an index: the speaker at position k says line k. Both come from
        // the same row, and the placeholders are made to the number of letters, so the two lists
        // agree in length in that case too.
        for (char letter : npc_speaker_letters(r)) cell.speakers.push_back(speaker_of(letter));
        // npc_talk starts nothing in a phase whose count is not above 0, so this number is what
        // opens the conversation to the prompt.
        cell.line_count = static_cast<int>(cell.lines.size());
        cell.focus = npc_talk_focus;
        cell.add_phase = r.advance;
    }
    if (!any) report_without_rows(c.id);
}

int page_of(int who, int phase) {
    // Silent rows are searched too, unlike in find_talk_row. The 0 returned when no row matches is
    // the value npc_talk_start takes as no page to add.
    for (const npc_phase_row& r : phase_rows)
        if (r.who == who && r.phase == phase) return r.page;
    return 0;
}

int location_of(const npc_record& n) {
    // The phase comes from the stored grid and may lie outside this character's table. It then
    // gets no_phase_room, which npc_create compares with the current room like any other answer,
    // instead of an index past the end.
    if (n.npc_phase < 0 || n.npc_phase >= static_cast<int>(n.phase_location.size())) return no_phase_room;
    return n.phase_location[static_cast<std::size_t>(n.npc_phase)].room;
}

}  // namespace

// Lets npc_talk_start ask for the page of the phase being started, which may be later than the one
// the instance was created in.
int npc_phase_page(int who, int phase) { return page_of(who, phase); }

// The span views a constant table that lives as long as the program, so callers may keep it and
// have nothing to free. The same holds for the two spans of rows and moves below.
std::span<const npc_character> npc_characters() { return characters; }

// Searched by id because the position in the table carries no meaning; entries can be reordered
// freely. The pointer leads into the constant table and stays valid. An id outside the cast gives
// nullptr, which npc_create takes as the reason to remove the instance.
const npc_character* find_npc_character(int id) {
    for (const npc_character& c : characters)
        if (c.id == id) return &c;
    return nullptr;
}

std::span<const npc_phase_row> npc_phase_rows() { return phase_rows; }
std::span<const npc_phase_move> npc_phase_moves() { return phase_moves; }

// The schema, the speakers of the record and the number of placeholders all take their letters
// from here, so a row's grouping blanks are treated alike in the three places.
std::string npc_speaker_letters(const npc_phase_row& row) { return speaker_letters(row.speakers); }

// build_tables copies the lines at creation, so call this before the characters are created; those
// already standing keep the words they were built with.
bool load_npc_conversation_texts(std::string& error) { return words().load(error); }

const std::string& npc_conversation_texts_error() { return words().error(); }

std::vector<std::string> npc_talk_lines(int id, int phase) {
    // Three outcomes follow: no speaking row gives an empty list, a conversation found in the
    // store gives a copy of its lines, and otherwise placeholders stand in. Missing words thus
    // leave the conversation playable at its full length: the tutorial father's phase 1, HSHH,
    // gets four placeholders.
    const npc_phase_row* row = find_talk_row(id, phase);
    if (!row) return {};
    if (const auto* found = words().lines(id, phase)) return *found;
    // The name can be read without a test because a speaking row was found, and each such row
    // belongs to a character of the cast.
    return placeholder_lines(find_npc_character(id)->name, phase, npc_speaker_letters(*row).size());
}

void npc_create(npc_record& n) {
    const npc_character* c = find_npc_character(n.my_npc_index);
    if (!c) {
        // Ids outside the fifteen belong to bosses and story flags; no object asks for one.
        std::fprintf(stderr, "npc_create: %d is not a talking character; the instance is removed\n", n.my_npc_index);
        // Leaves before any table is built, so the record keeps its former contents;
        // npc::on_create still runs its last lines after this return.
        engine::instance_destroy(n);
        return;
    }
    // Body, voice and tables do not depend on the phase, which may still move below. The tables do
    // have to exist before the room test, since location_of reads phase_location.
    set_body(n, *c);
    n.write_journal = 0;
    n.phase_sum = c->phase_sum;
    n.can_add_phase = false;
    set_voice(n, *c);
    build_tables(n, *c);
    // No room is asked for, so the move is made and saved even when the room test below then
    // removes the instance. Bigman stored at 1 becomes 2 wherever he is created, but stays only in
    // graves_giants_8, the room of row 2.
    for (const npc_phase_move& m : phase_moves)
        if (m.who == c->id && m.saved && n.npc_phase == m.from) {
            // The phase changes before the save is called, because the save receives the record
            // and not the new number.
            n.npc_phase = m.to;
            npc_save_phase(n);
        }
    const int here = engine::room_get();
    // Changes the instance only; npc_grid is not written here. A visit that ends without the
    // stored phase changing finds the same starting phase next time and makes the move again.
    for (const npc_phase_move& m : phase_moves)
        if (m.who == c->id && !m.saved && m.room == here && n.npc_phase == m.from) n.npc_phase = m.to;
    // Tested once, at creation and after both kinds of move. A phase reached later in the visit
    // does not remove the character, even if its row names another room: Pierre passing from 2 to
    // 3 in graves_giants_5 stays until he is next created. Destroying does not end this function
    // or the caller's, so a child must test alive() before it does more, as npc_fox_res does.
    if (location_of(n) != here) engine::instance_destroy(n);
    // The page of the creation phase; each talk start takes the page of its own row.
    n.write_journal = page_of(c->id, n.npc_phase);
}

}  // namespace game
