#pragma once
// The story's main road as data, one leg a row, and its proof over the committed rooms: each
// leg is walked room by room from where the last one arrived, through the ways out the hero
// reaches (room_reach) with what the story has granted him by then.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state/ids.hpp"
#include "game/world/reachability/move_sim.hpp"
#include "game/world/reachability/world_walk.hpp"

namespace game {

// What opens a leg's way, besides walking it.
enum class way_opener : int {
    walk,    // nothing but the rooms' ways out
    lever,   // the hero pulls `via` in the leg's first room; the row the lever table gives it opens
    pickup,  // the hero picks up the key item `via` in the leg's first room (`key_item`)
    talk,    // the character `via` in the leg's first room is talked to; its gate row opens
    boss,    // the boss or unique foe `via` is met and beaten in the leg's first room; at his death
             // `gate` opens and his arena walls go
    carried, // the object `via` in the leg's first room carries him to the leg's end: a portal,
             // the prologue's sensor, a rest point's warp
    gate,    // `gate` has opened by the story before the leg
    grant,   // the hero reaches `via` in the leg's first room (a sign he reads), which grants `grants`
};

// Abilities as bits, in the abilities table's row order.
enum road_ability : unsigned {
    holds_cling = 1u << ability_wallslide,
    holds_plunge = 1u << ability_plunge,
    holds_aerial_dash = 1u << ability_aerial_dodge,
    holds_aerial_jump = 1u << ability_aerial_jump,
    holds_rage = 1u << ability_rage,
    holds_sword_dash = 1u << ability_sword_dash,
};

struct road_leg {
    std::string_view name;   // a readable case name
    int from;                // room_id
    int to;                  // room_id
    // road_ability bits he holds from outside the road (a test's); what the road grants comes
    // from the legs' `grants`, where he reaches their givers.
    unsigned holds = 0;
    way_opener opened_by;
    std::string_view via;    // the lever's, boss's or portal's class; "" for none
    int gate = -1;           // the gate row it opens (besides a lever's own) or needs; -1 none
    int gate_too = -1;       // a second row the same opener opens; -1 none
    int key_item = -1;       // an item_id the way needs held (or, for a pickup, gains); -1 none
    unsigned grants = 0;     // road_ability bits its opener grants (a sign, a death, a talk)
    std::string_view after;  // a boss whose death its giver waits for; "" for none
    std::string_view story;  // the beat, as the story tells it
};

std::span<const road_leg> main_road();

ability_set abilities_of(unsigned holds);

// The data's own faults: rooms that do not exist, a `via` naming no registered class, a gate
// row or item out of range, a key item needed before a leg picks it up, abilities taken away
// between legs. Empty when sound.
std::vector<std::string> road_table_faults(std::span<const road_leg> road);

struct leg_result {
    bool reached = false;
    hero_state state;              // what he has as the leg starts
    std::vector<arrival> starts;   // where he may stand as it starts
    std::vector<int> rooms;        // the rooms crossed, the leg's first to its last
    std::string where;             // when out of reach: the room and place the search ended at
    double millis = 0;
};

// Walks the whole road over the room files in `rooms_dir`; stops at the first leg out of reach.
struct road_report {
    std::vector<leg_result> legs;   // one per leg walked
    int first_out_of_reach = -1;    // index into the road, -1 when every leg is reached
    std::string message;
};
road_report prove_road(std::span<const road_leg> road, const std::string& rooms_dir);
// The same over a world already loaded (its lever rows may be overridden by a test).
road_report prove_road(std::span<const road_leg> road, world& w);

// The gate row a leg opens once its opener is done: a lever's row from the lever table, else
// the leg's own; -1 for none.
int row_opened_by(const road_leg& leg, const world& w);
// The state after the leg's opener (its row, its item, its boss beaten).
void apply_opener(const road_leg& leg, const world& w, hero_state& s);

}  // namespace game
