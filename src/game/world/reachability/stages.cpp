#include "game/world/reachability/stages.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "game/game_state/room_ids.hpp"

namespace game {

namespace {

// What the story leaves open before the road comes there, and why.
constexpr open_area open_area_rows[] = {
    {.rooms = "northern_valley_*", .from_leg = "house_to_the_training_ground", .why = "the home valley is open from the first morning"},
};

// Rooms whose layout still lets the hero past a lock: walked and reported, not failed.
constexpr known_room_case known_room_rows[] = {
    {.leg = "", .room = "", .why = ""},
};

// Givers off the road whom a player may meet: once one is within reach, the spheres hold what
// he gives.
struct optional_giver {
    std::string_view cls;
    unsigned grants;
    std::string_view why;
};
constexpr optional_giver optional_givers[] = {
    {"hunter_boss", holds_sword_dash, "the Bounty Hunter teaches the sword dash in his fight"},
};

bool names_room(std::string_view pattern, std::string_view room) {
    if (!pattern.empty() && pattern.back() == '*') return room.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return pattern == room;
}

int leg_index(std::span<const road_leg> road, std::string_view name) {
    for (std::size_t i = 0; i < road.size(); ++i)
        if (road[i].name == name) return static_cast<int>(i);
    return -1;
}

const known_room_case* known_case(std::string_view leg, std::string_view room) {
    for (const known_room_case& k : known_room_rows)
        if (!k.room.empty() && k.leg == leg && names_room(k.room, room)) return &k;
    return nullptr;
}

bool in_reach(const world_reach& r, int room) { return r.rooms.count(room) > 0; }

}  // namespace

std::span<const open_area> open_areas() { return open_area_rows; }

std::span<const known_room_case> known_room_cases() {
    std::span<const known_room_case> all = known_room_rows;
    return all.front().room.empty() ? all.subspan(1) : all;
}

std::vector<std::string> stage_table_faults(std::span<const road_leg> road) {
    std::vector<std::string> out;
    for (const open_area& a : open_area_rows) {
        if (leg_index(road, a.from_leg) < 0) out.push_back(std::string(a.rooms) + ": no leg " + std::string(a.from_leg));
        if (a.why.empty()) out.push_back(std::string(a.rooms) + ": left open without a reason");
    }
    for (const known_room_case& k : known_room_cases())
        if (leg_index(road, k.leg) < 0) out.push_back(std::string(k.room) + ": a known case of no leg " + std::string(k.leg));
    return out;
}

stage_report prove_stages(std::span<const road_leg> road, const road_report& open, world& w) {
    stage_report rep;
    // The stage at which the road first crosses each room.
    std::map<int, int> road_stage;
    for (std::size_t i = 0; i < open.legs.size(); ++i)
        for (int r : open.legs[i].rooms) road_stage.emplace(r, static_cast<int>(i));
    const auto allowed = [&](int room, int stage) {
        if (const auto it = road_stage.find(room); it != road_stage.end() && it->second <= stage) return true;
        for (const open_area& a : open_area_rows) {
            const int from = leg_index(road, a.from_leg);
            if (from >= 0 && from <= stage && names_room(a.rooms, room::name_of(room))) return true;
        }
        return false;
    };
    std::set<int> told;   // a room too early is told at the first stage it is, not at each after
    for (std::size_t i = 0; i < open.legs.size() && i < road.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const leg_result& leg = open.legs[i];
        stage_result st;
        st.leg = std::string(road[i].name);
        st.state = leg.state;
        world_reach r = walk_world(w, leg.starts, leg.state);
        // A giver off the road within reach may be met by a player who strays: the sphere is
        // walked again with what it gives.
        for (const optional_giver& g : optional_givers) {
            if (st.state.holds & g.grants) continue;
            bool met = false;
            for (int room : w.rooms_with(g.cls)) met = met || in_reach(r, room);
            if (!met) continue;
            st.state.holds |= g.grants;
            r = walk_world(w, leg.starts, st.state);
        }
        st.explorations = r.explorations;
        for (const auto& [room, in] : r.rooms) {
            st.reached.push_back(room);
            if (allowed(room, static_cast<int>(i)) || told.count(room)) continue;
            told.insert(room);
            const std::string name(room::name_of(room));
            const auto later = road_stage.find(room);
            const std::string line = "stage " + st.leg + " (" + describe(st.state) + "): " + name +
                                     (later != road_stage.end() ? " (the road's from leg " +
                                                                      std::string(road[later->second].name) + ")"
                                                                : " (off the road, in no open area)") +
                                     " is within reach, by " + r.way_into(room);
            if (const known_room_case* k = known_case(st.leg, name)) {
                st.known.push_back(line + " [known: " + std::string(k->why) + "]");
                rep.known.push_back(st.known.back());
            } else {
                st.too_early.push_back(line);
                rep.faults.push_back(line);
            }
        }
        st.millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        rep.stages.push_back(std::move(st));
    }
    return rep;
}

std::vector<lock_result> prove_locks(std::span<const road_leg> road, const road_report& open, world& w) {
    std::vector<lock_result> out;
    const std::size_t n = std::min(open.legs.size(), road.size());
    const auto prove = [&](lock_result l, const std::vector<arrival>& from, const hero_state& shut,
                           const hero_state& opened, int far) {
        l.far_side = std::string(room::name_of(far));
        const world_reach held = walk_world(w, from, shut);
        l.shut_holds = !in_reach(held, far);
        if (!l.shut_holds) {
            l.why = "shut, " + l.far_side + " is within reach by " + held.way_into(far);
            l.known = known_case(l.leg, l.far_side) != nullptr;
        }
        const world_reach free = walk_world(w, from, opened);
        l.open_reaches = in_reach(free, far);
        if (!l.open_reaches) l.why += (l.why.empty() ? "" : "; ") + std::string("open, ") + l.far_side + " is out of reach";
        out.push_back(std::move(l));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const road_leg& leg = road[i];
        const leg_result& at = open.legs[i];
        hero_state after = at.state;
        apply_opener(leg, w, after);
        if (after == at.state) continue;   // nothing locks this leg
        const int row = row_opened_by(leg, w);
        // A giver whose gift is all his opener does is proved by the ability's own lock.
        if (leg.grants && row < 0) continue;
        bool needed_later = false;
        for (std::size_t j = i + 1; j < road.size(); ++j)
            needed_later = needed_later || (road[j].key_item == leg.key_item && road[j].opened_by != way_opener::pickup);
        // A key item no later leg needs opens no way (the map: what it does is Pirkle's lesson).
        if (leg.opened_by == way_opener::pickup && !needed_later) continue;
        lock_result l;
        l.leg = std::string(leg.name);
        switch (leg.opened_by) {
        case way_opener::lever: l.lock = "gate row " + std::to_string(row) + " (" + std::string(leg.via) + ")"; break;
        case way_opener::talk: l.lock = "gate row " + std::to_string(row) + " (the talk with " + std::string(leg.via) + ")"; break;
        case way_opener::boss: l.lock = "the death of " + std::string(leg.via) + (row >= 0 ? " (gate row " + std::to_string(row) + ")" : ""); break;
        case way_opener::pickup: l.lock = "key item " + std::to_string(leg.key_item) + " (" + std::string(leg.via) + ")"; break;
        default: l.lock = "gate row " + std::to_string(row) + " (" + std::string(leg.name) + ")"; break;
        }
        int far = leg.to;
        if (leg.opened_by == way_opener::pickup) {
            // A key item's far side is where the first leg that needs it leads.
            for (std::size_t j = i + 1; j < road.size(); ++j)
                if (road[j].key_item == leg.key_item && road[j].opened_by != way_opener::pickup) {
                    far = road[j].to;
                    break;
                }
        } else if (leg.opened_by == way_opener::carried) {
            // A row the leg's carrier opens on its way: its far side is what it alone makes reachable.
            const world_reach with = walk_world(w, at.starts, after);
            hero_state without = after;
            without.open_gates.erase(row);
            const world_reach less = walk_world(w, at.starts, without);
            far = -1;
            for (const auto& [room, in] : with.rooms)
                if (!in_reach(less, room)) {
                    far = room;
                    break;
                }
            if (far < 0) {
                l.far_side = "(none)";
                l.why = "it opens nothing: every room within reach with it is within reach without it";
                out.push_back(l);
                continue;
            }
            hero_state shut = after;
            shut.open_gates.erase(row);
            prove(l, at.starts, shut, after, far);
            continue;
        }
        prove(l, at.starts, at.state, after, far);
    }
    // Each ability the road grants: the first later leg out of reach without it.
    static const char* names[] = {"cling", "plunge", "aerial dash", "aerial jump", "fury", "sword dash"};
    for (std::size_t g = 0; g < n; ++g) {
        const unsigned fresh = road[g].grants;
        for (int a = 0; a < 6; ++a) {
            if (!(fresh & (1u << a)) || a == ability_rage) continue;
            lock_result l;
            l.lock = std::string("ability ") + names[a];
            l.open_reaches = true;   // each leg's open proof holds it
            for (std::size_t j = g + 1; j < n && !l.shut_holds; ++j) {
                hero_state without = open.legs[j].state;
                without.holds &= ~(1u << a);
                const world_reach r = walk_world(w, open.legs[j].starts, without);
                if (!in_reach(r, road[j].to)) {
                    l.shut_holds = true;
                    l.leg = std::string(road[j].name);
                    l.far_side = std::string(room::name_of(road[j].to));
                }
            }
            if (!l.shut_holds) l.why = "no later leg is out of reach without it";
            out.push_back(std::move(l));
        }
    }
    return out;
}

}  // namespace game
