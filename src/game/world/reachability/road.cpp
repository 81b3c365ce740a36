#include "game/world/reachability/road.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <tuple>

#include "engine/instance.hpp"
#include "engine/room_data.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

namespace {

// The main road, beat by beat: New Narration starts the hero in the family house; the areas
// follow in the order of their rest points, each ability where the story grants it (the oak's
// resin in the Hollow Mountains, the red assassin's plunge in Sponger's Bluff, the aerial dash
// from Pirkle, the aerial jump from Eats-the-rats after the eyesor, the fury and sword dash from
// the King), and the Faded Tower's portal leads to the world's edge, whose last portal leads home.
constexpr unsigned after_resin = holds_cling;
constexpr unsigned after_assassin = after_resin | holds_plunge;
constexpr unsigned after_pirkle = after_assassin | holds_aerial_dash;
constexpr unsigned after_eyesor = after_pirkle | holds_aerial_jump;
constexpr unsigned after_king = after_eyesor | holds_rage | holds_sword_dash;

constexpr road_leg road_rows[] = {
    {.name = "house_to_the_training_ground", .from = room::northern_valley_5, .to = room::northern_valley_4, .holds = 0, .opened_by = way_opener::walk, .story = "out of the house to the father"},
    {.name = "the_prologue", .from = room::northern_valley_4, .to = room::northern_valley_0, .holds = 0, .opened_by = way_opener::carried, .via = "sensor_roll_intro", .story = "the tutorial over, the prologue's scenes end in the valley"},
    {.name = "to_the_valleys_rest_point", .from = room::northern_valley_0, .to = room::northern_valley_1, .holds = 0, .opened_by = way_opener::walk, .story = "the valley's rest point"},
    {.name = "warp_to_the_hollow_mountains", .from = room::northern_valley_1, .to = room::hollows_0, .holds = 0, .opened_by = way_opener::carried, .via = "checkpoint", .story = "the mountains' rest point is open from the start"},
    {.name = "into_the_mountains", .from = room::hollows_0, .to = room::hollows_1, .holds = 0, .opened_by = way_opener::walk, .story = "the fox glimpsed on the way to the resin"},
    {.name = "gurmathens_hall", .from = room::hollows_1, .to = room::hollows_6, .holds = after_resin, .opened_by = way_opener::walk, .story = "with the oak's resin, to the deepest hall"},
    {.name = "the_pit_fall_to_spongers_bluff", .from = room::hollows_6, .to = room::sponger_bluff_0, .holds = after_resin, .opened_by = way_opener::boss, .via = "gurmathen", .story = "Gurmathen beaten, the fall to the bluff"},
    {.name = "the_red_assassin", .from = room::sponger_bluff_0, .to = room::sponger_bluff_8, .holds = after_resin, .opened_by = way_opener::walk, .story = "the red assassin, who leaves the plunge"},
    {.name = "to_the_astray_caverns", .from = room::sponger_bluff_8, .to = room::astray_caverns_1, .holds = after_assassin, .opened_by = way_opener::walk, .story = "into the caverns"},
    {.name = "flereghans_pit", .from = room::astray_caverns_1, .to = room::astray_caverns_10, .holds = after_assassin, .opened_by = way_opener::walk, .story = "the slime's pit"},
    {.name = "the_rope_out_of_the_pit", .from = room::astray_caverns_10, .to = room::astray_caverns_1, .holds = after_assassin, .opened_by = way_opener::boss, .via = "flereghan_slime", .story = "the slime's death lets the rope down"},
    {.name = "the_blue_mage", .from = room::astray_caverns_1, .to = room::astray_caverns_0, .holds = after_assassin, .opened_by = way_opener::walk, .story = "the blue mage in the caverns' mouth"},
    {.name = "to_pedlars_pass", .from = room::astray_caverns_0, .to = room::pedlar_pass_2, .holds = after_assassin, .opened_by = way_opener::boss, .via = "mage_blue_caverns", .gate = gate_caverns_illusion, .story = "his death breaks the illusion in the caverns; back by the bluff, over the pass"},
    {.name = "to_the_graves_of_giants", .from = room::pedlar_pass_2, .to = room::graves_giants_0, .holds = after_assassin, .opened_by = way_opener::walk, .story = "Pirkle at the graves, who teaches the aerial dash"},
    {.name = "the_necromancers_seal", .from = room::graves_giants_0, .to = room::graves_giants_11, .holds = after_pirkle, .opened_by = way_opener::walk, .story = "the necromancer before his seal"},
    {.name = "the_broken_seal_of_glutton_field", .from = room::graves_giants_11, .to = room::glutton_field_2, .holds = after_pirkle, .opened_by = way_opener::boss, .via = "necro", .gate = gate_glutton_seal, .story = "his death breaks the field's seal"},
    {.name = "eats_the_rats_after_the_eyesor", .from = room::glutton_field_2, .to = room::glutton_field_6, .holds = after_pirkle, .opened_by = way_opener::walk, .story = "the eyesor beaten, Eats-the-rats teaches the aerial jump"},
    {.name = "to_the_swallowers_retreat", .from = room::glutton_field_6, .to = room::swallower_6, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "on to the retreat"},
    {.name = "the_ogre_kobolder", .from = room::swallower_6, .to = room::swallower_10, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the ogre who has the rubble cleared"},
    {.name = "durz", .from = room::swallower_10, .to = room::swallower_12, .holds = after_eyesor, .opened_by = way_opener::talk, .via = "ogre_kobolder", .gate = gate_swallower_rubble, .story = "the rubble cleared, up to Durz"},
    {.name = "to_prezeton", .from = room::swallower_12, .to = room::prezeton_9, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the town"},
    {.name = "to_amvrossos", .from = room::prezeton_9, .to = room::amvrossos_6, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the palace"},
    {.name = "the_puppeteer", .from = room::amvrossos_6, .to = room::amvrossos_10, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the Puppeteer in the palace hall"},
    {.name = "the_palace_lever", .from = room::amvrossos_10, .to = room::amvrossos_13, .holds = after_eyesor, .opened_by = way_opener::boss, .via = "puppeteer", .story = "the Puppeteer beaten, to the lever"},
    {.name = "to_the_kings_court", .from = room::amvrossos_13, .to = room::castle_3, .holds = after_eyesor, .opened_by = way_opener::lever, .via = "lever_amvrossos_13", .gate = gate_amvrossos_boss, .story = "the hall's gate opened, on to the castle's court"},
    {.name = "the_castles_main_hall", .from = room::castle_3, .to = room::castle_5, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the main hall"},
    {.name = "the_east_wing", .from = room::castle_5, .to = room::castle_6, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "the wing whose lever opens the hall's gate"},
    {.name = "through_the_hall_gate", .from = room::castle_6, .to = room::castle_7, .holds = after_eyesor, .opened_by = way_opener::lever, .via = "lever_castle_6", .gate = gate_castle_hall_7, .story = "the lever pulled, through the main hall"},
    {.name = "upstairs", .from = room::castle_7, .to = room::castle_8, .holds = after_eyesor, .opened_by = way_opener::lever, .via = "lever_castle_7", .gate = gate_castle_upstairs, .story = "the upstairs gate"},
    {.name = "the_ninth_room", .from = room::castle_8, .to = room::castle_9, .holds = after_eyesor, .opened_by = way_opener::walk, .story = "on upstairs"},
    {.name = "the_tenth_room", .from = room::castle_9, .to = room::castle_10, .holds = after_eyesor, .opened_by = way_opener::lever, .via = "lever_castle_9", .gate = gate_castle_hall_10, .story = "the hall's second gate"},
    {.name = "the_kings_hall", .from = room::castle_10, .to = room::castle_12, .holds = after_eyesor, .opened_by = way_opener::lever, .via = "lever_castle_10", .gate = gate_castle_portcullis, .story = "the portcullis raised"},
    {.name = "to_the_faded_tower", .from = room::castle_12, .to = room::faded_6, .holds = after_king, .opened_by = way_opener::boss, .via = "king", .story = "the King beaten, by the peaks and the church up the tower"},
    {.name = "the_portal_key", .from = room::faded_6, .to = room::faded_4, .holds = after_king, .opened_by = way_opener::pickup, .via = "portal_key", .key_item = item_portal_key, .story = "the key taken, down to the portal"},
    {.name = "to_the_worlds_edge", .from = room::faded_4, .to = room::edge_0, .holds = after_king, .opened_by = way_opener::carried, .via = "ancient_portal", .key_item = item_portal_key, .story = "the key opens the portal"},
    {.name = "tanasvos_arena", .from = room::edge_0, .to = room::edge_11, .holds = after_king, .opened_by = way_opener::walk, .story = "across the world's edge"},
    {.name = "the_last_room", .from = room::edge_11, .to = room::edge_12, .holds = after_king, .opened_by = way_opener::boss, .via = "tanasvos", .story = "Tanasvos and the Witch beaten"},
    {.name = "home", .from = room::edge_12, .to = room::northern_valley_5, .holds = after_king, .opened_by = way_opener::carried, .via = "last_portal", .story = "the last portal, home to the lay-to-rest spot"},
};

// The gates that stand as walls while their row is shut.
struct gate_wall {
    std::string_view cls;
    int row;
};
constexpr gate_wall gate_walls[] = {
    {"gate_hollows_0", gate_hollows_ward},       {"gate_glutton_0", gate_glutton_seal},
    {"gate_valley_3", gate_valley_ancient},      {"gate_castle_3", gate_castle_portcullis},
    {"gate_swallower_11", gate_swallower_rubble}, {"illusory_wall_ac_1", gate_caverns_illusion},
    {"gate_valley_4", gate_valley_barrier},
};

// The room as it stands with the given gate rows open: the shut gates join its walls.
room_layout with_gates(const room_layout& l, const std::set<int>& open) {
    room_layout out = l;
    for (const room_layout::gate_piece& g : l.gates)
        for (const gate_wall& w : gate_walls)
            if (g.cls == w.cls && !open.count(w.row)) out.walls.push_back(g.piece);
    rehash(out);
    return out;
}

// Ways out that the story makes in play rather than the room file holds.
struct story_way {
    int room;
    std::string_view name;
    engine::rect box;
    int to;
    double x, y;
};
const story_way story_ways[] = {
    // The slime's death lets the rope down (doors.hpp).
    {room::astray_caverns_10, "rope_ac", {rope_x - rope_reach, rope_y - 64, rope_x + rope_reach, rope_y + 32},
     room::astray_caverns_1, rope_arrive_x, rope_arrive_y},
};

struct exit_way {
    std::string target_name;   // the layout target the hero must reach
    int to;
    double x, y;               // his arrival
    int gate = -1;             // a gate row that must be open
};

point default_arrival(int room) {
    const setup_row* s = find_setup_row(room);
    if (s && s->spawn.kind == spawn_kind::fixed) return {s->spawn.x, s->spawn.y};
    return {0, 0};
}

struct world {
    std::string dir;
    std::map<int, room_layout> layouts;
    std::map<int, bool> missing;

    const room_layout* layout(int id) {
        if (auto it = layouts.find(id); it != layouts.end()) return &it->second;
        if (missing.count(id)) return nullptr;
        engine::room_data r;
        std::string error;
        if (!engine::load_tiled_room_file(dir + "/" + std::string(room::name_of(id)) + ".tmj", r, error)) {
            missing[id] = true;
            return nullptr;
        }
        room_layout& l = layouts[id] = layout_of(r);
        for (const story_way& w : story_ways)
            if (w.room == id) l.targets.push_back({std::string(w.name), w.box});
        return &l;
    }

    // The ways out of a room, with where each sets him down.
    std::vector<exit_way> exits(int id) {
        std::vector<exit_way> out;
        for (const trigger_row* t : trigger_rows()) {
            if (t->room != id || t->target == id) continue;
            point a = t->arrival;
            if (a.x == 0 && a.y == 0) a = default_arrival(t->target);
            out.push_back({std::string(t->name), t->target, a.x, a.y});
        }
        for (const story_way& w : story_ways)
            if (w.room == id) out.push_back({std::string(w.name), w.to, w.x, w.y});
        const room_layout* l = layout(id);
        if (!l) return out;
        for (const reach_target& t : l->targets) {
            for (const portal_row& p : portal_rows)
                if (t.name == p.object) out.push_back({t.name, p.target, p.arrival_x, p.arrival_y});
            for (const door_row& d : gate_doors)
                if (door_class_name(d.id) == t.name) out.push_back({t.name, d.target, d.arrive_x, d.arrive_y, d.row});
        }
        return out;
    }

    static std::string door_class_name(gate_door_id id) {
        static const char* names[] = {"gate_castle_5_6",  "gate_castle_5_7",  "gate_castle_5_10",
                                      "gate_castle_6_5",  "gate_castle_6_8",  "gate_castle_7_5",
                                      "gate_castle_8_6",  "gate_castle_8_9",  "gate_castle_9_8",
                                      "gate_castle_10_5", "gate_amvrossos_6_shortcut", "gate_amvrossos_6_boss"};
        static_assert(std::size(names) == gate_door_count);
        return names[id];
    }

    // Rooms from each room to `to` by their ways out alone, for the search's order.
    std::map<int, int> distances_to(int to) {
        std::map<int, std::vector<int>> into;
        for (const trigger_row* t : trigger_rows()) into[t->target].push_back(t->room);
        for (const story_way& w : story_ways) into[w.to].push_back(w.room);
        for (const auto& [id, l] : layouts)
            for (const reach_target& t : l.targets) {
                for (const portal_row& p : portal_rows)
                    if (t.name == p.object) into[p.target].push_back(id);
                for (const door_row& d : gate_doors)
                    if (door_class_name(d.id) == t.name) into[d.target].push_back(id);
            }
        std::map<int, int> dist{{to, 0}};
        std::queue<int> q;
        q.push(to);
        while (!q.empty()) {
            const int r = q.front();
            q.pop();
            for (int from : into[r])
                if (!dist.count(from)) {
                    dist[from] = dist[r] + 1;
                    q.push(from);
                }
        }
        return dist;
    }
};

struct state {
    int room;
    double x, y;
    bool operator<(const state& o) const { return std::tie(room, x, y) < std::tie(o.room, o.x, o.y); }
};

}  // namespace

std::span<const road_leg> main_road() { return road_rows; }

ability_set abilities_of(unsigned holds) {
    ability_set a;
    a.wall_cling = holds & holds_cling;
    a.plunge = holds & holds_plunge;
    a.aerial_dash = holds & holds_aerial_dash;
    a.aerial_jump = holds & holds_aerial_jump;
    a.sword_dash = holds & holds_sword_dash;
    return a;
}

std::vector<std::string> road_table_faults(std::span<const road_leg> road) {
    std::vector<std::string> out;
    // The gate doors are found in the rooms by their class names.
    for (int d = 0; d < gate_door_count; ++d) {
        const std::string name = world::door_class_name(static_cast<gate_door_id>(d));
        const engine::class_info* c = engine::class_registry::get().find(name);
        if (!c || !c->is_a(row_door::static_class())) out.push_back("no gate door class " + name);
    }
    unsigned held = 0;
    std::set<int> items;
    for (const road_leg& l : road) {
        const std::string n(l.name);
        if (l.key_item >= item_count) out.push_back(n + ": no item " + std::to_string(l.key_item));
        if (l.opened_by == way_opener::pickup) items.insert(l.key_item);
        else if (l.key_item >= 0 && !items.count(l.key_item))
            out.push_back(n + ": needs item " + std::to_string(l.key_item) + " before a leg picks it up");
        if (room::name_of(l.from).empty()) out.push_back(n + ": no room " + std::to_string(l.from));
        if (room::name_of(l.to).empty()) out.push_back(n + ": no room " + std::to_string(l.to));
        if ((l.holds & held) != held) out.push_back(n + ": an ability granted before is taken away");
        held = l.holds;
        if (l.gate >= gate_count) out.push_back(n + ": no gate row " + std::to_string(l.gate));
        if (!l.via.empty() && !engine::class_registry::get().find(l.via))
            out.push_back(n + ": no class " + std::string(l.via));
        if ((l.opened_by == way_opener::carried || l.opened_by == way_opener::boss) && l.via.empty())
            out.push_back(n + ": opened by an object it does not name");
    }
    return out;
}

// Where a carrying object sets him down: a portal's own point, else the room's default
// arrival, else its rest point.
point carried_arrival(world& w, const road_leg& leg) {
    for (const portal_row& p : portal_rows)
        if (p.object == leg.via) return {p.arrival_x, p.arrival_y};
    const point a = default_arrival(leg.to);
    if (a.x != 0 || a.y != 0) return a;
    if (const room_layout* l = w.layout(leg.to))
        for (const reach_target& t : l->targets)
            if (t.name == "checkpoint" || t.name == "camp")
                return {(t.box.left + t.box.right) / 2, t.box.bottom - 40};
    return a;
}

road_report prove_road(std::span<const road_leg> road, const std::string& rooms_dir) {
    road_report rep;
    world w;
    w.dir = rooms_dir;
    // Every room up front: the portals and gate doors in them join the search's map.
    for (int id = 0; id < 1000; ++id)
        if (!room::name_of(id).empty()) w.layout(id);
    // A character the road has him talk to is sought out like an object; other figures are
    // only noted when he passes them.
    for (const road_leg& leg : road)
        if (leg.opened_by == way_opener::talk)
            if (auto it = w.layouts.find(leg.from); it != w.layouts.end())
                for (reach_target& t : it->second.targets)
                    if (t.name == leg.via) t.figure = false;
    std::set<int> open_gates;
    std::vector<state> starts;
    if (!road.empty()) {
        const point a = default_arrival(road[0].from);
        starts.push_back({road[0].from, a.x, a.y});
    }
    for (std::size_t i = 0; i < road.size(); ++i) {
        const road_leg& leg = road[i];
        const auto t0 = std::chrono::steady_clock::now();
        leg_result res;
        const ability_set abilities = abilities_of(leg.holds);
        // A boss leg sets out from the boss's death, which opens its gate then and there.
        if (leg.gate >= 0 && (leg.opened_by == way_opener::gate || leg.opened_by == way_opener::boss))
            open_gates.insert(leg.gate);
        const std::map<int, int> dist = w.distances_to(leg.to);
        const auto far = [&](int r) {
            const auto it = dist.find(r);
            return it == dist.end() ? 1000 : it->second;
        };
        // Best first by rooms left to cross; a room more than two rooms farther from the goal
        // than the leg's start is off the road and not searched (a leg that needs a longer
        // detour is split in the table).
        const int give_up_beyond = far(leg.from) + 2;
        using entry = std::tuple<int, int, state>;   // rooms left, order, state
        std::priority_queue<entry, std::vector<entry>, std::greater<>> open;
        std::map<state, state> came_from;
        std::set<state> seen;
        int order = 0;
        for (const state& s : starts)
            if (s.room == leg.from && seen.insert(s).second) open.push({far(s.room), order++, s});
        std::string last_miss;
        int nearest = 1 << 20;
        std::vector<state> arrived;
        const bool needs_via = !leg.via.empty() && leg.opened_by != way_opener::boss;
        bool via_reached = !needs_via;
        const auto add = [&](const state& from, const state& n) {
            if (far(n.room) > give_up_beyond || !seen.insert(n).second) return;
            came_from[n] = from;
            open.push({far(n.room), order++, n});
        };
        while (!open.empty()) {
            const state s = std::get<2>(open.top());
            open.pop();
            if (s.room == leg.to && (leg.opened_by != way_opener::carried || came_from.count(s))) {
                arrived.push_back(s);
                break;
            }
            const room_layout* l = w.layout(s.room);
            if (!l) {
                last_miss = "no room file for " + std::string(room::name_of(s.room));
                continue;
            }
            const room_layout as_it_stands = with_gates(*l, open_gates);
            const room_reach& r = explore_room(as_it_stands, s.x, s.y, abilities);
            if (s.room == leg.from && needs_via && reaches(as_it_stands, r, std::string(leg.via))) {
                via_reached = true;
                if ((leg.opened_by == way_opener::lever || leg.opened_by == way_opener::talk) && leg.gate >= 0)
                    open_gates.insert(leg.gate);
                if (leg.opened_by == way_opener::carried) {
                    const point a = carried_arrival(w, leg);
                    add(s, {leg.to, a.x, a.y});
                }
            }
            if (leg.opened_by == way_opener::carried && s.room == leg.from) continue;
            std::string wanted;
            for (const exit_way& e : w.exits(s.room)) {
                if (e.gate >= 0 && !open_gates.count(e.gate)) {
                    if (far(e.to) < far(s.room) && far(s.room) < nearest) {
                        nearest = far(s.room);
                        last_miss = std::string(room::name_of(s.room)) + ": the way on by " + e.target_name +
                                    " is shut (gate row " + std::to_string(e.gate) + ")";
                    }
                    continue;
                }
                if (reaches(as_it_stands, r, e.target_name)) add(s, {e.to, e.x, e.y});
                else if (far(e.to) < far(s.room)) wanted = e.target_name;
            }
            // The room nearest the goal whose way on is out of reach says where the road breaks.
            if (!wanted.empty() && far(s.room) < nearest) {
                nearest = far(s.room);
                last_miss = describe_miss(as_it_stands, r, s.x, s.y, wanted);
            }
        }
        if (leg.gate >= 0 && (leg.opened_by == way_opener::lever || leg.opened_by == way_opener::boss ||
                              leg.opened_by == way_opener::talk))
            open_gates.insert(leg.gate);
        res.millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!arrived.empty() && via_reached) {
            res.reached = true;
            for (state s = arrived[0];; s = came_from[s]) {
                res.rooms.insert(res.rooms.begin(), s.room);
                if (!came_from.count(s)) break;
            }
            // Every way into the leg's end found on the way is a start of the next leg.
            starts.clear();
            for (const state& s : seen)
                if (s.room == leg.to) starts.push_back(s);
        } else if (!via_reached) {
            res.where = std::string(leg.via) + " is out of reach in " + std::string(room::name_of(leg.from));
        } else {
            res.where = last_miss.empty() ? "no way on from " + std::string(room::name_of(leg.from)) : last_miss;
        }
        rep.legs.push_back(res);
        if (!res.reached) {
            rep.first_out_of_reach = static_cast<int>(i);
            rep.message = "leg " + std::to_string(i) + " " + std::string(leg.name) + " (" +
                          std::string(room::name_of(leg.from)) + " to " + std::string(room::name_of(leg.to)) +
                          ") is out of reach: " + res.where;
            break;
        }
    }
    return rep;
}

}  // namespace game
