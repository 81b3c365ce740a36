#pragma once
// The proof's other half: the road is not only open, it is the only way. At each leg's start
// the hero's state (abilities, gate rows, key items, bosses beaten, rest points) makes a sphere
// of rooms within reach by the whole world's walk, closed over every lever, sign, key item, talk,
// foe's death and boss it reaches (what each opens read from the game's own tables, a boss fought
// only where the story may stand him; used in the road's order, the stage's own lock kept shut)
// until nothing more opens; each sphere is held to what may be reached by then: the road so far
// and the areas and openers the story leaves open on purpose, each with its reason, an area that
// names its ways entered by them alone.
// And each lock of the road (gate row, lever, boss, key item, the talk that clears the rubble,
// each ability) is proved both ways: shut, its far side is out of reach; open, within reach.
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/reachability/road.hpp"
#include "game/world/reachability/world_walk.hpp"

namespace game {

// Rooms the hero may reach from a leg's start on, though the road does not cross them there.
struct open_area {
    std::string_view rooms;      // a room's name, a prefix ending in '*' ("farm_*") or a run ("swallower_0-11")
    std::string_view from_leg;   // the road leg from whose start on they may be reached
    std::string_view why;        // the story's reason
    // An opener (a boss, a lever, a key item) past which they lie: they may be reached wherever a
    // stage's walk has used it, before `from_leg` too; "" for none.
    std::string_view after = "";
    // The ways in by which a lock's far side among them is left open, space-separated ("mc_a
    // mc_b"): a lock whose far side is reached while shut by none of them fails. "" leaves no
    // lock open.
    std::string_view ways = "";
};
std::span<const open_area> open_areas();

// Cases the rooms do not hold yet: a room reached before its stage because its layout lets the
// hero past a lock. Each is still walked and reported, but as known rather than as a fault.
struct known_room_case {
    std::string_view leg;    // the stage
    std::string_view room;   // the room reached too early
    std::string_view why;
};
std::span<const known_room_case> known_room_cases();

struct stage_result {
    std::string leg;
    hero_state state;
    std::vector<int> reached;           // the sphere: every room within reach
    std::vector<std::string> too_early; // "room, by: the way in" for each room beyond the stage
    std::vector<std::string> known;     // the same, for the known room cases
    long explorations = 0;
    double millis = 0;
};

struct stage_report {
    std::vector<stage_result> stages;
    std::vector<std::string> faults;   // one line each: the stage, the room, the way in
    std::vector<std::string> known;    // the known room cases met
    std::set<std::string> too_early;   // every room told as reached before its stage, by name
};
// Needs the open half's report (for the starts and states of each leg, and the rooms it crossed).
stage_report prove_stages(std::span<const road_leg> road, const road_report& open, world& w);

// One lock of the road, proved both ways.
struct lock_result {
    std::string lock;        // "gate row 13 (lever_castle_10)", "ability cling", ...
    std::string leg;         // the leg it opens
    std::string far_side;    // the room beyond it
    bool shut_holds = false; // out of reach while it holds
    bool open_reaches = false;
    std::string why;         // when shut does not hold: the way in; when open does not reach: what
    bool known = false;      // a known room case
    std::string left_open;   // shut, its far side is still within reach by design: the open area's reason
    // Whether the lock stands as the story means it: both ways, or open with its far side left
    // open on purpose.
    bool as_meant() const { return (shut_holds || !left_open.empty()) && open_reaches; }
};
// The ways' locks (gate rows, levers, bosses, key items, talks) or the abilities' (each
// ability the road grants: the first later leg out of reach without it).
// `abilities`: of the abilities' locks, those of these road_ability bits (all by default), so
// that they can be proved apart.
enum class lock_kind { ways, abilities };
std::vector<lock_result> prove_locks(std::span<const road_leg> road, const road_report& open, world& w, lock_kind kind,
                                     unsigned abilities = ~0u);

// The table's own faults: a leg name that no leg has, a known case of no stage.
std::vector<std::string> stage_table_faults(std::span<const road_leg> road);

// The whole proof over a world, as the room generator runs it: the road's and the stage table's
// own faults, the road, its stages, and the locks of its ways and of its abilities.
struct proof_report {
    road_report road;
    std::vector<std::string> told;     // what holds only as the tables say: left open, known
    std::vector<std::string> faults;   // what fails it, one line each at its cause
};
// `abilities` false leaves out the abilities' locks (for a test whose case leaves them as they are).
proof_report prove_all(std::span<const road_leg> road, world& w, bool abilities = true);

}  // namespace game
