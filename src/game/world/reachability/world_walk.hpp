#pragma once
// The world as the hero can walk it with a given state: the committed rooms, their gates and
// hazards as the state leaves them, and the ways between them (the trigger rows, the gate doors,
// the portals, the rest points' warps and the ways the story makes), each with the condition the
// game's own tables give it. A walk from a set of arrivals finds every room within reach, with
// the way into each, not bounded to the road.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/reachability/room_reach.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

// What the hero has at some point of the story.
struct hero_state {
    unsigned holds = 0;                 // road_ability bits
    std::set<int> open_gates;           // gate rows
    std::set<int> items;                // item ids held
    std::set<std::string> beaten;       // the bosses' and unique foes' classes
    std::set<int> rest_points;          // the rooms of rest points touched (the warp list)
    bool operator==(const hero_state&) const = default;
};
// One line: "cling, plunge; gates 1 5; items 8; beaten gurmathen; rest points hollows_0".
std::string describe(const hero_state& s);

// Where the room's own set-up puts an arrival that names no point; (0, 0) when it names none.
point default_arrival(int room);

// The state of a new game: the gate rows open and the rest points offered from the start.
hero_state new_game_state();

struct arrival {
    int room;
    double x, y;
    bool operator<(const arrival& o) const;
    bool operator==(const arrival& o) const = default;
};

struct way_out {
    std::string target;   // the layout target the hero must reach
    int to;
    double x, y;          // his arrival
    int gate = -1;        // a gate row that must be open
    int item = -1;        // a key item that must be held
    std::string carrier;  // "" for a way he walks; else what carries him (a portal, a warp)
    std::string beaten;   // a boss that must be beaten first; "" for none
};

// A way the story opens in play that no room file holds, or an object that carries him.
struct story_way {
    int room;
    std::string_view name;   // the target: a trigger name or an object class
    engine::rect box;        // for a way the room file does not hold; empty for a placed object
    int to;
    double x, y;
    int gate = -1;
    int item = -1;
};

class world {
public:
    explicit world(std::string rooms_dir);

    // The room as its file holds it; null when the file is missing or fails to load, and then
    // `load_error` says which.
    const room_layout* layout(int id);
    std::string load_error(int id) const;
    // The room as it stands for `s`: shut gates and standing hazards join it, and while a boss
    // of it is unbeaten its arena walls stand (the fight holds him, and the cling is off).
    room_layout as_it_stands(int id, const hero_state& s, bool* fight = nullptr);
    const room_reach& explore(const arrival& a, const hero_state& s);
    // The ways out of a room that are open for `s`, and (when `shut` is given) those it finds shut.
    std::vector<way_out> exits(int id, const hero_state& s, std::vector<way_out>* shut = nullptr);
    // Every room whose file holds an object of class `cls`.
    std::vector<int> rooms_with(std::string_view cls);
    const std::map<int, room_layout>& layouts() const { return layouts_; }
    // A character he is to talk to is sought out like an object, not only noted in passing.
    void seek_out(int room, std::string_view cls);

    // Test seam: what a lever of a class opens, in place of its row in the game's table.
    std::map<std::string, int> lever_row_override;
    // Test seam: a trigger row of that name pointed at another room (set down where another way
    // into it sets him down), in place of its own target.
    std::map<std::string, int, std::less<>> way_target_override;
    // The gate row a lever of class `cls` opens (the game's lever table); -1 for no lever.
    int lever_row(std::string_view cls) const;

private:
    std::string dir_;
    std::map<int, room_layout> layouts_;
    std::map<int, std::string> errors_;
};

// Every room within reach of `from` for `s`, each with the way in found first.
struct world_reach {
    struct way_in {
        arrival from{-1, 0, 0};   // the arrival in the room it was entered from; room -1 for a start
        std::string by;           // the way out taken there
        std::string moves;        // the moves that reached it
    };
    std::map<int, way_in> rooms;                 // by room
    std::map<arrival, way_in> arrivals;          // every arrival reached
    // Every object he comes to that is no way out (a lever, a sign, a character, a boss), by
    // room and class, with the arrival he reached it from first: what may open more.
    std::map<std::pair<int, std::string>, arrival> touched;
    long explorations = 0;
    // "a (walk, jump) by t1 to b (walk) by t2 to c": the way from a start into `room`.
    std::string way_into(int room) const;
    // The ways out taken on that way, from the start's room on.
    std::vector<std::string> ways_into(int room) const;
};
world_reach walk_world(world& w, const std::vector<arrival>& from, const hero_state& s);

}  // namespace game
