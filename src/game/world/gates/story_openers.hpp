#pragma once
// What the story's foes and characters open by their own doing: the gate rows their deaths and
// talks open and the abilities they give, one row each. The objects' code opens and gives from
// here, and the world's authoring checks read the same rows, so the two cannot disagree.
// (Levers, key items and the bosses' latches have tables of their own.)
#include <iterator>
#include <string_view>

#include "game/game_state/ids.hpp"

namespace game {

enum story_opener_id : int {
    opener_hollows_mage,    // the black mage in the mountains
    opener_caverns_mage,    // the blue mage in the caverns' mouth
    opener_red_assassin,    // the red assassin of the bluff
    opener_slime,           // the slime that becomes Flereghan
    opener_ogre,            // the ogre who has the rubble cleared
    opener_king,
    opener_hunter,          // the Bounty Hunter
    opener_pirkle,
    opener_eatstherats,
    opener_resin,           // the oak's resin, read at its sign
    opener_father,          // the father's course
    story_opener_count,
};

enum class opened_by_its : int {
    death,   // the foe's death
    talk,    // a talk with the character
    read,    // the sign read
};

inline constexpr int no_ability = -1;

struct story_opener_row {
    story_opener_id id;
    std::string_view object;    // the class rooms place
    opened_by_its when;
    int gate = -1;              // `gate_id` opened; -1 none
    int gate_too = -1;          // a second row the same deed opens; -1 none
    int ability = no_ability;   // `ability_id` given; -1 none
    int needs_item = -1;        // an `item_id` the talk waits for; -1 none
    std::string_view after;     // a boss whose death the talk waits for; "" none
};

inline constexpr story_opener_row story_openers[] = {
    {.id = opener_hollows_mage, .object = "mage_black_hollows_0", .when = opened_by_its::death, .gate = gate_hollows_ward},
    {.id = opener_caverns_mage, .object = "mage_blue_caverns", .when = opened_by_its::death, .gate = gate_caverns_illusion},
    {.id = opener_red_assassin, .object = "assassin_spongers", .when = opened_by_its::death, .ability = ability_plunge},
    {.id = opener_slime, .object = "flereghan_slime", .when = opened_by_its::death, .gate = gate_caverns_rope, .gate_too = gate_magic_flames},
    {.id = opener_ogre, .object = "ogre_kobolder", .when = opened_by_its::talk, .gate = gate_swallower_rubble},
    {.id = opener_king, .object = "king", .when = opened_by_its::death, .gate = gate_valley_ancient, .ability = ability_rage},
    {.id = opener_hunter, .object = "hunter_boss", .when = opened_by_its::death, .ability = ability_sword_dash},
    {.id = opener_pirkle, .object = "npc_pirkle", .when = opened_by_its::talk, .ability = ability_aerial_dodge, .needs_item = item_great_woods_map},
    {.id = opener_eatstherats, .object = "npc_eatstherats", .when = opened_by_its::talk, .ability = ability_aerial_jump, .after = "eyesor_glutton"},
    {.id = opener_resin, .object = "sign_resin", .when = opened_by_its::read, .ability = ability_wallslide},
    {.id = opener_father, .object = "npc_father_tut", .when = opened_by_its::talk, .gate = gate_valley_barrier},
};
static_assert(std::size(story_openers) == story_opener_count);

constexpr bool story_openers_in_order() {
    for (int i = 0; i < story_opener_count; ++i)
        if (story_openers[i].id != i) return false;
    return true;
}
static_assert(story_openers_in_order(), "story_openers must be indexed by its ids");

// The row a deed opens and the ability it gives, typed for the grids they index.
constexpr gate_id opened_gate(story_opener_id id) { return static_cast<gate_id>(story_openers[id].gate); }
constexpr gate_id opened_gate_too(story_opener_id id) { return static_cast<gate_id>(story_openers[id].gate_too); }
constexpr ability_id given_ability(story_opener_id id) { return static_cast<ability_id>(story_openers[id].ability); }

// The row of the object of that class; null for one that opens nothing by itself.
constexpr const story_opener_row* story_opener_of(std::string_view object) {
    for (const story_opener_row& r : story_openers)
        if (r.object == object) return &r;
    return nullptr;
}

}  // namespace game
