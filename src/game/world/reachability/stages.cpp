#include "game/world/reachability/stages.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "game/game_state/room_ids.hpp"

namespace game {

namespace {

// What the story leaves open before the road comes there, and why.
constexpr open_area open_area_rows[] = {
    {.rooms = "northern_valley_*", .from_leg = "house_to_the_training_ground", .why = "the home valley is open from the first morning, its ancient gate shut"},
    {.rooms = "hollows_0", .from_leg = "house_to_the_training_ground", .why = "the warp list offers the mountains' rest point from a new game"},
    {.rooms = "hollows_1", .from_leg = "house_to_the_training_ground", .why = "the way from the mountains' rest point to the oak's resin"},
    {.rooms = "hollows_3", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "a side room of the mountains, off the road"},
    // The more particular rows come first: a lock whose far side is left open names the first.
    {.rooms = "sponger_bluff_0", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "the fall in hollows_9 does not wait for Gurmathen: the doors of hollows_2, 5, 7, 8 and 9 are plain and his hall, hollows_6, is a dead end off them"},
    {.rooms = "sponger_bluff_*", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "the bluff is a hub, open once he has fallen into it"},
    {.rooms = "pedlar_pass_*", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "the bluff opens on the pass by the plain doors mc_sb_5_pp_0 and mc_pp_0_sb_5; the blue mage's illusion in the caverns only hides a second way"},
    {.rooms = "graves_giants_*", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "the pass joins the graves by plain doors both ways, at pedlar_pass_7 and pedlar_pass_8"},
    {.rooms = "astray_caverns_0", .from_leg = "the_pit_fall_to_spongers_bluff", .why = "sponger_bluff_6 opens on the caverns' mouth by the plain door mc_sb_6_ac_0"},
    {.rooms = "astray_caverns_*", .from_leg = "up_the_pass", .why = "the blue mage's death breaks the illusion; the caverns beyond lead only to the field's seal"},
    {.rooms = "outro_room", .from_leg = "up_the_pass", .why = "mc_ac_5_outro in astray_caverns_5 is an ending door with no condition: it ends the game, it skips nothing"},
    {.rooms = "glutton_field_0", .from_leg = "up_the_pass", .why = "the field's first room, before the necromancer's seal"},
    {.rooms = "glutton_field_9", .from_leg = "to_the_eyesor", .why = "a side room of the field, off the road"},
    {.rooms = "amvrossos_13", .from_leg = "to_the_eyesor", .why = "the lever's room is reached from the hall by the plain doors mc_am_10_12 and mc_am_12_13: the Puppeteer does not stand between them"},
    // The rubble stands only in swallower_11, before Durz: glutton_field_7 opens on the retreat
    // (mc_gf_7_sw_0), swallower_7 leads by plain doors to 14, 15 and the town (mc_sw_7_14,
    // mc_sw_15_pr_0) and swallower_6 to 16, 17 and the farm; the town leads on to the palace.
    {.rooms = "swallower_*", .from_leg = "to_the_eyesor", .why = "the retreat opens off the field by plain doors; only its upper cave to Durz is shut by the rubble"},
    {.rooms = "prezeton_*", .from_leg = "to_the_eyesor", .why = "the town lies past the retreat's lower caves, round the rubble"},
    {.rooms = "farm_*", .from_leg = "to_the_eyesor", .why = "the farm lies past the retreat's lower caves, round the rubble"},
    {.rooms = "elarisad_*", .from_leg = "to_the_eyesor", .why = "Elarisad's woods lie by the town (mc_pr_12_el_0), round the rubble"},
    {.rooms = "amvrossos_*", .from_leg = "to_the_eyesor", .why = "the palace lies past the town (prezeton_10 to amvrossos_0), round the rubble"},
    {.rooms = "castle_11", .from_leg = "the_castles_main_hall", .why = "a side room of the castle, off the road"},
    // The court leads back out by plain doors (castle_3 by mc_ca_3_2, castle_2, 1, 0,
    // amvrossos_17) to the peaks, and over mergont_9 (mc_me_9_ch_0) to the church: the King's
    // death opens only the valley's ancient gate.
    {.rooms = "mergont_*", .from_leg = "the_castles_main_hall", .why = "the peaks are open from the court by plain doors, before the King"},
    {.rooms = "church_*", .from_leg = "the_castles_main_hall", .why = "the church is open over the peaks (mc_me_9_ch_0) before the King; his death opens only the valley's ancient gate"},
    {.rooms = "pointer_*", .from_leg = "the_castles_main_hall", .why = "the peaks' side paths are open from the court before the King"},
    {.rooms = "castle_13", .from_leg = "to_the_faded_tower", .why = "the dungeon, opened by its own key, off the road"},
    {.rooms = "faded_7", .from_leg = "to_the_faded_tower", .why = "the tower's top, whose ledge down to the training ground is the late shortcut"},
    {.rooms = "gomount_*", .from_leg = "to_the_faded_tower", .why = "the past, through the rift that opens once the big man has talked at the farm after the King's death"},
    {.rooms = "edge_9", .from_leg = "to_the_worlds_edge", .why = "a side room of the world's edge, off the road"},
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

// The area left open on purpose that holds the room from the leg's start on: the first row
// naming it, so that a particular row's reason comes before a broad one's.
const open_area* left_open_at(std::span<const road_leg> road, std::string_view leg, std::string_view room) {
    const int at = leg_index(road, leg);
    for (const open_area& a : open_area_rows) {
        const int from = leg_index(road, a.from_leg);
        if (from >= 0 && from <= at && names_room(a.rooms, room)) return &a;
    }
    return nullptr;
}

bool in_reach(const world_reach& r, int room) { return r.rooms.count(room) > 0; }

// Leg i's state with the gifts of the givers off the road whose rooms the road has crossed
// before it: a player may have stopped for them.
hero_state with_gifts_met(const road_report& open, std::size_t i, world& w) {
    hero_state s = open.legs[i].state;
    for (const optional_giver& g : optional_givers)
        for (int room : w.rooms_with(g.cls))
            for (std::size_t j = 0; j < i; ++j)
                if (std::find(open.legs[j].rooms.begin(), open.legs[j].rooms.end(), room) != open.legs[j].rooms.end())
                    s.holds |= g.grants;
    return s;
}

// Whether the leg's opener shuts a way until it is done. A giver whose gift is all his opener
// does is proved by the ability's own lock; what only a giver waits for (the map, the eyesor's
// death) opens no way itself.
bool locks_a_way(std::span<const road_leg> road, std::size_t i, const world& w) {
    const road_leg& leg = road[i];
    if (leg.opened_by == way_opener::walk) return false;
    const int row = row_opened_by(leg, w);
    if (row >= 0 || leg.gate_too >= 0) return true;
    if (leg.grants) return false;
    bool needed_later = false, waited_for = false;
    for (std::size_t j = i + 1; j < road.size(); ++j) {
        needed_later = needed_later || (road[j].key_item == leg.key_item && road[j].grants == 0 &&
                                        road[j].opened_by != way_opener::pickup);
        waited_for = waited_for || (leg.opened_by == way_opener::boss && road[j].after == leg.via);
    }
    if (leg.opened_by == way_opener::pickup) return needed_later;
    if (leg.opened_by == way_opener::boss) return !waited_for;
    return true;
}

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
    // A sphere ends where a lock next holds: the legs after a stage's own that only walk on, or
    // whose opener only grants, belong to it, up to and with the next leg whose opener locks.
    std::vector<int> sphere_end(road.size(), static_cast<int>(road.size()) - 1);
    for (std::size_t i = 0; i < road.size(); ++i) {
        std::size_t k = i;
        while (k + 1 < road.size() && !locks_a_way(road, k + 1, w)) ++k;
        sphere_end[i] = static_cast<int>(std::min(k + 1, road.size() - 1));
    }
    const auto allowed = [&](int room, int stage) {
        if (const auto it = road_stage.find(room); it != road_stage.end() && it->second <= sphere_end[stage]) return true;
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
        st.state = with_gifts_met(open, i, w);
        world_reach r = walk_world(w, leg.starts, st.state);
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

std::vector<lock_result> prove_locks(std::span<const road_leg> road, const road_report& open, world& w, lock_kind kind) {
    std::vector<lock_result> out;
    const std::size_t n = std::min(open.legs.size(), road.size());
    // The same walk is asked for by several proofs (a lock's open side is the next one's shut side).
    std::map<std::string, world_reach> walks;
    const auto walk_world = [&](world& in, const std::vector<arrival>& from, const hero_state& s) -> const world_reach& {
        std::string key = describe(s);
        char at[64];
        for (const arrival& a : from) {
            std::snprintf(at, sizeof at, " %d@%.17g,%.17g", a.room, a.x, a.y);
            key += at;
        }
        auto it = walks.find(key);
        if (it == walks.end()) it = walks.emplace(key, game::walk_world(in, from, s)).first;
        return it->second;
    };
    const auto prove = [&](lock_result l, const std::vector<arrival>& from, const hero_state& shut,
                           const hero_state& opened, int far) {
        l.far_side = std::string(room::name_of(far));
        const world_reach& held = walk_world(w, from, shut);
        l.shut_holds = !in_reach(held, far);
        if (!l.shut_holds) {
            l.why = "shut, " + l.far_side + " is within reach by " + held.way_into(far);
            l.known = known_case(l.leg, l.far_side) != nullptr;
            if (const open_area* a = left_open_at(road, l.leg, l.far_side)) l.left_open = a->why;
        }
        const world_reach& free = walk_world(w, from, opened);
        l.open_reaches = in_reach(free, far);
        if (!l.open_reaches) l.why += (l.why.empty() ? "" : "; ") + std::string("open, ") + l.far_side + " is out of reach";
        out.push_back(std::move(l));
    };
    for (std::size_t i = 0; i < n && kind == lock_kind::ways; ++i) {
        const road_leg& leg = road[i];
        leg_result at = open.legs[i];
        at.state = with_gifts_met(open, i, w);
        hero_state after = at.state;
        apply_opener(leg, w, after);
        if (after == at.state) continue;   // nothing locks this leg
        const int row = row_opened_by(leg, w);
        if (!locks_a_way(road, i, w)) continue;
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
            const world_reach& with = walk_world(w, at.starts, after);
            hero_state without = after;
            without.open_gates.erase(row);
            const world_reach& less = walk_world(w, at.starts, without);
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
        if (leg.opened_by == way_opener::boss && row >= 0) {
            // His death is a lock of its own: while he stands, the leg's end is out of reach.
            lock_result death = l;
            death.lock = "the death of " + std::string(leg.via);
            hero_state alive = after;
            alive.beaten.erase(std::string(leg.via));
            alive.open_gates = at.state.open_gates;
            prove(death, at.starts, alive, after, leg.to);
            l.lock = "gate row " + std::to_string(row) + " (the death of " + std::string(leg.via) + ")";
        }
        if (row >= 0) {
            // A row's far side is what it alone makes reachable: the leg's end when that lies
            // behind it, else the first room it opens (its gate stands off the leg's own way).
            hero_state without = after;
            without.open_gates.erase(row);
            const world_reach& with = walk_world(w, at.starts, after);
            const world_reach& less = walk_world(w, at.starts, without);
            if (in_reach(less, far)) {
                far = -1;
                for (const auto& [room, in] : with.rooms)
                    if (!in_reach(less, room) && far < 0) far = room;
                if (far < 0) {
                    l.far_side = std::string(room::name_of(leg.to));
                    l.why = "it opens nothing: " + l.far_side + " is within reach without it, by " + less.way_into(leg.to);
                    l.known = known_case(l.leg, l.far_side) != nullptr;
                    if (const open_area* a = left_open_at(road, l.leg, l.far_side)) l.left_open = a->why;
                    l.open_reaches = true;   // the leg's own open proof reaches its end
                    out.push_back(l);
                    continue;
                }
            }
            prove(l, at.starts, without, after, far);
            continue;
        }
        prove(l, at.starts, at.state, after, far);
    }
    // Each ability the road grants: the first later leg out of reach without it.
    static const char* names[] = {"cling", "plunge", "aerial dash", "aerial jump", "fury", "sword dash"};
    for (std::size_t g = 0; g < n && kind == lock_kind::abilities; ++g) {
        const unsigned fresh = road[g].grants;
        for (int a = 0; a < 6; ++a) {
            if (!(fresh & (1u << a)) || a == ability_rage) continue;
            lock_result l;
            l.lock = std::string("ability ") + names[a];
            l.open_reaches = true;   // each leg's open proof holds it
            for (std::size_t j = g + 1; j < n && !l.shut_holds; ++j) {
                hero_state without = with_gifts_met(open, j, w);
                without.holds &= ~(1u << a);
                const world_reach& r = walk_world(w, open.legs[j].starts, without);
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
