#pragma once
// Which ways out and which objects of a room the hero reaches from a point, with a given set
// of abilities. The room is a graph of standing places (the tops of its terrain) whose edges
// are moves: walk, drop, jump, jump and cling, and the aerial jump or dash at a jump's top.
// Every edge is a run of the hero's own step (move_sim) from the edge's start with the move's
// keys; a cheap bound on the jump's reach skips runs that cannot find anything new.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/instance.hpp"
#include "engine/room_data.hpp"
#include "game/world/reachability/move_sim.hpp"

namespace game {

// Something in the room the hero may reach: a way out or an object he uses.
struct reach_target {
    std::string name;   // the trigger's name, or the object's class
    engine::rect box;
    // A figure (a foe, a character): noted when he comes to it, but no move is tried for it
    // alone, since it walks about its floor.
    bool figure = false;
    // A foe he can strike: only near one does a jump's top open his aerial jump and dash.
    bool foe = false;
};

struct room_layout {
    int id = -1;
    std::string name;
    int width = 0, height = 0;
    std::vector<move_sim::piece> walls;   // the solid terrain
    std::vector<reach_target> targets;
    // Gates that stand as walls while shut, by class: the road says which are open.
    struct gate_piece {
        std::string cls;
        move_sim::piece piece;
        int row = -1;                     // the gate row it shows (the game's own table)
    };
    std::vector<gate_piece> gates;
    // What hurts or kills him on touch: no place to stand, and a move that touches one fails.
    // `row`: a gate row whose opening takes it away (the caverns' flames); -1 for none.
    struct hazard {
        std::string cls;
        engine::rect box;
        int row = -1;
    };
    std::vector<hazard> hazards;          // those standing
    std::uint64_t hash = 0;               // of the walls and hazards: what the cache keys on
};
// Recomputes the hash after the walls were changed (a shut gate added to them).
void rehash(room_layout& room);
// The terrain and the things to reach of a room file's contents. Gate objects are left out of
// the terrain: the world's state says which stand. Every hazard is kept as standing.
room_layout layout_of(const engine::room_data& room);

struct standing_place {
    double left, right, y;   // the top's extent and height
    bool thin = false;       // a thin floor, which he drops through
};

enum class move_kind : int {
    settle, walk, jump, jump_then_drift, cling_climb, aerial_jump, aerial_dash, drop_through, sword_dash,
    // His jumps slashing in the air, where he falls his lightest.
    slash_jump, slash_glide, slash_aerial_jump, slash_aerial_dash, slash_through_aerial_dash
};
inline constexpr int move_kind_count = static_cast<int>(move_kind::slash_through_aerial_dash) + 1;
const char* move_name(move_kind k);

// Where a move stands on one of its frames, as its keys depend on it.
struct move_moment {
    int frame = 0;
    bool aloft = false;    // he has left the ground
    bool rising = false;   // aloft and still going up
    bool at_top = false;   // the frame his jump stops rising, with a foe near to strike
    int since_top = -1;    // frames since that one (0 on it), -1 before it or with no foe there
};
// The keys a move holds toward `right` or left at that moment.
held_keys move_keys(move_kind kind, const move_moment& m, bool right);

// The checker's bound on a jump of a kind from open level ground: the most his feet rise over
// the take-off, and the farthest across he comes down to its height again. It is what the
// checker skips the move by, so a real run of the move must stay within it.
struct move_bound {
    double rise, across;
};
move_bound bound_of(move_kind kind);

struct reach_edge {
    int from, to;   // places; from -1 for the arrival
    move_kind kind;
    double start_x;
    bool face_right;
};

struct room_reach {
    std::vector<standing_place> places;
    std::vector<bool> place_reached;
    std::vector<bool> target_reached;   // by layout target
    // The move that first touched each target: its kind and the place it set out from (-1 the
    // arrival); kind -1 while untouched.
    std::vector<int> target_move, target_from;
    std::vector<reach_edge> edges;      // the moves that first reached each place
    long frames = 0;                    // frames of the hero's step run
    int moves = 0;                      // runs made
};
// Whether a target of that name was reached.
bool reaches(const room_layout& room, const room_reach& r, const std::string& target);

// The places of a layout: the stretches of terrain top with room for him above.
std::vector<standing_place> standing_places(const room_layout& room);

// Explores from (x, y), his origin as the room's arrival puts him. Results are cached by the
// walls' hash, the start and the abilities, so a room whose terrain has not changed is run once.
const room_reach& explore_room(const room_layout& room, double x, double y, const ability_set& abilities);
void clear_reach_cache();
// What the kept cache is keyed on beside the rooms: every one of the hero's movement numbers,
// the hash the build makes of the sources of his step and of this checker, and his box. A file
// kept under another key is stale, not wrong.
std::uint64_t step_code_key();
// The cache kept between runs in a file (the room generator's): a missing file is an empty
// cache; one that is not a cache file, or is cut short, is refused whole with `error` naming
// the file and line, and the cache stays as it was.
bool load_reach_cache(const std::string& path, std::string& error);
bool save_reach_cache(const std::string& path, std::string& error);
std::size_t reach_cache_size();

// The moves that take him from the arrival to a reached target, as "walk, jump, ..." ("" when
// it was not reached).
std::string way_to(const room_layout& room, const room_reach& r, const std::string& target);

// One line for a room report: from where, what was reached, and the reached place nearest the
// wanted target.
std::string describe_miss(const room_layout& room, const room_reach& r, double x, double y,
                          const std::string& wanted);

}  // namespace game
