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
#include "game/world/gates/levers.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

namespace {

// The main road, beat by beat: New Narration starts the hero in the family house; the areas
// follow in the order of their rest points, and each ability is granted where the road reaches
// its giver: the oak's resin by its sign in the Hollow Mountains (the cling), the red assassin's
// death in Sponger's Bluff (the plunge), Pirkle in the pass once the map is found and the pass has
// changed about him (the aerial dash), Eats-the-rats once the eyesor is beaten (the aerial jump),
// and the King's death (the fury). The sword dash is the Bounty Hunter's, off the road: no leg
// relies on it. The Faded Tower's portal leads to the world's edge, whose last portal leads home.
constexpr road_leg road_rows[] = {
    {.name = "house_to_the_training_ground", .from = room::northern_valley_5, .to = room::northern_valley_4, .opened_by = way_opener::walk, .story = "out of the house to the father"},
    {.name = "the_prologue", .from = room::northern_valley_4, .to = room::northern_valley_0, .opened_by = way_opener::talk, .via = "npc_father_tut", .gate = gate_valley_barrier, .story = "the father's course done (the barrier's row opens with it), the sensor rolls the prologue, whose scenes end in the valley"},
    {.name = "to_the_valleys_rest_point", .from = room::northern_valley_0, .to = room::northern_valley_1, .opened_by = way_opener::walk, .story = "the valley's rest point"},
    {.name = "warp_to_the_hollow_mountains", .from = room::northern_valley_1, .to = room::hollows_0, .opened_by = way_opener::carried, .via = "checkpoint", .story = "the mountains' rest point is open from the start"},
    {.name = "into_the_mountains", .from = room::hollows_0, .to = room::hollows_1, .opened_by = way_opener::walk, .story = "the fox glimpsed on the way to the resin"},
    {.name = "gurmathens_hall", .from = room::hollows_1, .to = room::hollows_6, .opened_by = way_opener::grant, .via = "sign_resin", .grants = holds_cling, .story = "the oak's resin, read at its sign, grants the cling; on to the deepest hall"},
    {.name = "the_pit_fall_to_spongers_bluff", .from = room::hollows_6, .to = room::sponger_bluff_0, .opened_by = way_opener::boss, .via = "gurmathen", .story = "Gurmathen beaten, the fall to the bluff"},
    {.name = "the_red_assassin", .from = room::sponger_bluff_0, .to = room::sponger_bluff_8, .opened_by = way_opener::walk, .story = "to the red assassin"},
    {.name = "to_the_astray_caverns", .from = room::sponger_bluff_8, .to = room::astray_caverns_1, .opened_by = way_opener::boss, .via = "assassin_spongers", .grants = holds_plunge, .story = "the red assassin's death leaves the plunge; into the caverns"},
    {.name = "flereghans_pit", .from = room::astray_caverns_1, .to = room::astray_caverns_10, .opened_by = way_opener::walk, .story = "the slime's pit"},
    {.name = "the_rope_out_of_the_pit", .from = room::astray_caverns_10, .to = room::astray_caverns_1, .opened_by = way_opener::boss, .via = "flereghan_slime", .gate = gate_caverns_rope, .gate_too = gate_magic_flames, .story = "the slime's death lets the rope down"},
    {.name = "the_blue_mage", .from = room::astray_caverns_1, .to = room::astray_caverns_0, .opened_by = way_opener::walk, .story = "the blue mage in the caverns' mouth"},
    {.name = "to_pedlars_pass", .from = room::astray_caverns_0, .to = room::pedlar_pass_2, .opened_by = way_opener::boss, .via = "mage_blue_caverns", .gate = gate_caverns_illusion, .story = "his death breaks the illusion in the caverns; back by the bluff, over the pass"},
    {.name = "up_the_pass", .from = room::pedlar_pass_2, .to = room::pedlar_pass_5, .opened_by = way_opener::walk, .story = "up the pass in the rain"},
    {.name = "the_pass_changes", .from = room::pedlar_pass_5, .to = room::pedlar_pass_55, .opened_by = way_opener::walk, .story = "the pass turns on itself: its rooms change about him"},
    {.name = "to_the_map", .from = room::pedlar_pass_55, .to = room::pedlar_pass_44, .opened_by = way_opener::walk, .story = "to the great woods' map"},
    {.name = "back_to_pirkle", .from = room::pedlar_pass_44, .to = room::pedlar_pass_2, .opened_by = way_opener::pickup, .via = "map", .key_item = item_great_woods_map, .story = "the map taken, back down to Pirkle"},
    {.name = "to_the_graves_of_giants", .from = room::pedlar_pass_2, .to = room::graves_giants_0, .opened_by = way_opener::talk, .via = "npc_pirkle", .key_item = item_great_woods_map, .grants = holds_aerial_dash, .story = "Pirkle, shown the map after the pass has changed, teaches the aerial dash in the pass; on to the graves"},
    {.name = "the_necromancers_seal", .from = room::graves_giants_0, .to = room::graves_giants_11, .opened_by = way_opener::walk, .story = "the necromancer before his seal"},
    {.name = "the_broken_seal_of_glutton_field", .from = room::graves_giants_11, .to = room::glutton_field_2, .opened_by = way_opener::boss, .via = "necro", .gate = gate_glutton_seal, .story = "his death breaks the field's seal"},
    {.name = "to_the_eyesor", .from = room::glutton_field_2, .to = room::glutton_field_8, .opened_by = way_opener::walk, .story = "to the eyesor's lair"},
    {.name = "eats_the_rats_after_the_eyesor", .from = room::glutton_field_8, .to = room::glutton_field_6, .opened_by = way_opener::boss, .via = "eyesor_glutton", .story = "the eyesor beaten, back to Eats-the-rats"},
    {.name = "to_the_swallowers_retreat", .from = room::glutton_field_6, .to = room::swallower_6, .opened_by = way_opener::talk, .via = "npc_eatstherats", .grants = holds_aerial_jump, .after = "eyesor_glutton", .story = "Eats-the-rats teaches the aerial jump; on to the retreat"},
    {.name = "the_ogre_kobolder", .from = room::swallower_6, .to = room::swallower_10, .opened_by = way_opener::walk, .story = "the ogre who has the rubble cleared"},
    {.name = "durz", .from = room::swallower_10, .to = room::swallower_12, .opened_by = way_opener::talk, .via = "ogre_kobolder", .gate = gate_swallower_rubble, .story = "the rubble cleared, up to Durz"},
    {.name = "to_prezeton", .from = room::swallower_12, .to = room::prezeton_9, .opened_by = way_opener::walk, .story = "the town"},
    {.name = "to_amvrossos", .from = room::prezeton_9, .to = room::amvrossos_6, .opened_by = way_opener::walk, .story = "the palace"},
    {.name = "the_puppeteer", .from = room::amvrossos_6, .to = room::amvrossos_10, .opened_by = way_opener::walk, .story = "the Puppeteer in the palace hall"},
    {.name = "the_palace_lever", .from = room::amvrossos_10, .to = room::amvrossos_13, .opened_by = way_opener::boss, .via = "puppeteer", .story = "the Puppeteer beaten, to the lever"},
    {.name = "to_the_kings_court", .from = room::amvrossos_13, .to = room::castle_3, .opened_by = way_opener::lever, .via = "lever_amvrossos_13", .story = "the hall's gate opened, on to the castle's court"},
    {.name = "the_castles_main_hall", .from = room::castle_3, .to = room::castle_5, .opened_by = way_opener::walk, .story = "the main hall"},
    {.name = "the_east_wing", .from = room::castle_5, .to = room::castle_6, .opened_by = way_opener::walk, .story = "the wing whose lever opens the hall's gate"},
    {.name = "through_the_hall_gate", .from = room::castle_6, .to = room::castle_7, .opened_by = way_opener::lever, .via = "lever_castle_6", .story = "the lever pulled, through the main hall"},
    {.name = "upstairs", .from = room::castle_7, .to = room::castle_8, .opened_by = way_opener::lever, .via = "lever_castle_7", .story = "the upstairs gate"},
    {.name = "the_ninth_room", .from = room::castle_8, .to = room::castle_9, .opened_by = way_opener::walk, .story = "on upstairs"},
    {.name = "the_tenth_room", .from = room::castle_9, .to = room::castle_10, .opened_by = way_opener::lever, .via = "lever_castle_9", .story = "the hall's second gate"},
    {.name = "the_kings_hall", .from = room::castle_10, .to = room::castle_12, .opened_by = way_opener::lever, .via = "lever_castle_10", .story = "the portcullis raised"},
    // mergont_1's spiked gap on this leg is crossed by the real hero, by keys, in
    // TheHeroCrossesTheSpikedGapOfMergont1OnTheRoadOverThePeaks: the pit's froster struck, the
    // aerial jump, down on the shuttling platform.
    {.name = "to_the_church", .from = room::castle_12, .to = room::church_4, .opened_by = way_opener::boss, .via = "king", .gate = gate_valley_ancient, .grants = holds_rage, .story = "the King beaten (the fury is his), by the peaks to the church"},
    {.name = "to_the_faded_tower", .from = room::church_4, .to = room::faded_6, .opened_by = way_opener::boss, .via = "reaper", .story = "the reaper beaten in the church, up the tower"},
    {.name = "the_portal_key", .from = room::faded_6, .to = room::faded_4, .opened_by = way_opener::pickup, .via = "portal_key", .key_item = item_portal_key, .story = "the key taken, down to the portal"},
    {.name = "to_the_worlds_edge", .from = room::faded_4, .to = room::edge_0, .opened_by = way_opener::carried, .via = "ancient_portal", .key_item = item_portal_key, .story = "the key opens the portal"},
    {.name = "tanasvos_arena", .from = room::edge_0, .to = room::edge_11, .opened_by = way_opener::walk, .story = "across the world's edge"},
    {.name = "the_last_room", .from = room::edge_11, .to = room::edge_12, .opened_by = way_opener::boss, .via = "tanasvos", .story = "Tanasvos and the Witch beaten"},
    {.name = "home", .from = room::edge_12, .to = room::northern_valley_5, .opened_by = way_opener::carried, .via = "last_portal", .story = "the last portal, home to the lay-to-rest spot"},
};

// Rooms from each room to `to` by their ways out alone, for the search's order.
std::map<int, int> distances_to(world& w, int to) {
    hero_state all;
    for (int g = 0; g < gate_count; ++g) all.open_gates.insert(g);
    for (int i = 0; i < item_count; ++i) all.items.insert(i);
    std::map<int, std::vector<int>> into;
    for (const auto& [id, l] : w.layouts())
        for (const way_out& e : w.exits(id, all)) into[e.to].push_back(id);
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
    unsigned held = 0;
    std::set<int> items;
    for (const road_leg& l : road) {
        const std::string n(l.name);
        if (l.key_item >= item_count) out.push_back(n + ": no item " + std::to_string(l.key_item));
        if (!l.after.empty() && !engine::class_registry::get().find(l.after)) out.push_back(n + ": no class " + std::string(l.after));
        if (l.opened_by == way_opener::pickup) items.insert(l.key_item);
        else if (l.key_item >= 0 && !items.count(l.key_item))
            out.push_back(n + ": needs item " + std::to_string(l.key_item) + " before a leg picks it up");
        if (room::name_of(l.from).empty()) out.push_back(n + ": no room " + std::to_string(l.from));
        if (room::name_of(l.to).empty()) out.push_back(n + ": no room " + std::to_string(l.to));
        if (l.grants && l.via.empty()) out.push_back(n + ": grants an ability without naming its giver");
        if (l.grants & held) out.push_back(n + ": grants an ability granted before");
        held |= l.grants;
        if (l.gate >= gate_count || l.gate_too >= gate_count) out.push_back(n + ": no gate row " + std::to_string(l.gate));
        if (!l.via.empty() && !engine::class_registry::get().find(l.via))
            out.push_back(n + ": no class " + std::string(l.via));
        if ((l.opened_by == way_opener::carried || l.opened_by == way_opener::boss) && l.via.empty())
            out.push_back(n + ": opened by an object it does not name");
        // The road's fights are with bosses who always stand where they are placed: one whom the
        // story keeps away at times (by day, before the pass changes) may not be there to fight.
        if (l.opened_by == way_opener::boss)
            for (const boss_row& b : boss_rows())
                if (b.object == l.via && !b.always_stands())
                    out.push_back(n + ": the road fights " + std::string(l.via) + ", whom the story keeps away at times");
        // Where the boss table says what his fight opens, the road's row is that row.
        if (l.opened_by == way_opener::boss)
            for (const boss_row& b : boss_rows())
                for (const int row : {b.latch_gate, b.destroy_gate})
                    if (b.object == l.via && row >= 0 && l.gate != row && l.gate_too != row)
                        out.push_back(n + ": " + std::string(l.via) + " opens gate row " + std::to_string(row) +
                                      " by the boss table, the road says " + std::to_string(l.gate));
        // What a foe's death, a talk or a sign opens and gives is the story openers' row; the
        // road's leg is held to it whole, so the proofs cannot rest on a row the game never opens.
        if (const story_opener_row* r = story_opener_of(l.via);
            r && (l.opened_by == way_opener::boss || l.opened_by == way_opener::talk || l.opened_by == way_opener::grant)) {
            const unsigned gives = r->ability >= 0 ? 1u << r->ability : 0u;
            const int needs = r->needs_item;
            if (l.gate != r->gate || l.gate_too != r->gate_too)
                out.push_back(n + ": " + std::string(l.via) + " opens gate rows " + std::to_string(r->gate) + ", " +
                              std::to_string(r->gate_too) + " by the story openers, the road says " +
                              std::to_string(l.gate) + ", " + std::to_string(l.gate_too));
            if (l.grants != gives)
                out.push_back(n + ": " + std::string(l.via) + " gives ability bits " + std::to_string(gives) +
                              " by the story openers, the road says " + std::to_string(l.grants));
            if (needs >= 0 && l.key_item != needs)
                out.push_back(n + ": " + std::string(l.via) + " waits for item " + std::to_string(needs) +
                              " by the story openers, the road says " + std::to_string(l.key_item));
            if (l.after != r->after)
                out.push_back(n + ": " + std::string(l.via) + " waits for the death of \"" + std::string(r->after) +
                              "\" by the story openers, the road says \"" + std::string(l.after) + "\"");
        } else if (((l.opened_by == way_opener::talk || l.opened_by == way_opener::grant) && (l.gate >= 0 || l.grants)) ||
                   (l.opened_by == way_opener::boss && l.grants)) {
            out.push_back(n + ": " + std::string(l.via) + " opens or gives nothing by the story openers");
        }
        if (l.opened_by == way_opener::lever) {
            const engine::class_info* c = engine::class_registry::get().find(l.via);
            if (!c || !lever_row_of(*c)) out.push_back(n + ": " + std::string(l.via) + " is no lever of the lever table");
            if (l.gate >= 0) out.push_back(n + ": a lever's row comes from the lever table, not the road");
        }
    }
    return out;
}

int row_opened_by(const road_leg& leg, const world& w) {
    if (leg.opened_by == way_opener::lever) return w.lever_row(leg.via);
    if (leg.opened_by == way_opener::talk || leg.opened_by == way_opener::boss || leg.opened_by == way_opener::gate ||
        leg.opened_by == way_opener::carried)
        return leg.gate;
    return -1;
}

void apply_opener(const road_leg& leg, const world& w, hero_state& s) {
    if (const int row = row_opened_by(leg, w); row >= 0) s.open_gates.insert(row);
    if (leg.gate_too >= 0 && leg.opened_by != way_opener::gate) s.open_gates.insert(leg.gate_too);
    if (leg.opened_by == way_opener::pickup && leg.key_item >= 0) s.items.insert(leg.key_item);
    if (leg.opened_by == way_opener::boss) s.beaten.insert(std::string(leg.via));
    s.holds |= leg.grants;
}

namespace {

// Where a carrying object sets him down: a portal's own point, else the room's default
// arrival, else its rest point.
arrival carried_arrival(world& w, const road_leg& leg) {
    for (const portal_row& p : portal_rows)
        if (p.object == leg.via) return {leg.to, p.arrival_x, p.arrival_y};
    const point a = default_arrival(leg.to);
    if (a.x != 0 || a.y != 0) return {leg.to, a.x, a.y};
    if (const room_layout* l = w.layout(leg.to))
        for (const reach_target& t : l->targets)
            if (t.name == "checkpoint" || t.name == "camp")
                return {leg.to, (t.box.left + t.box.right) / 2, t.box.bottom - 40};
    return {leg.to, a.x, a.y};
}

}  // namespace

road_report prove_road(std::span<const road_leg> road, const std::string& rooms_dir) {
    world w(rooms_dir);
    return prove_road(road, w);
}

road_report prove_road(std::span<const road_leg> road, world& w) {
    road_report rep;
    // Every room up front: the portals and gate doors in them join the search's map.
    for (int id = 0; id < 1000; ++id)
        if (!room::name_of(id).empty()) w.layout(id);
    // The bosses and the characters that open a way are sought out wherever they stand, not
    // only in their legs' first rooms: the stages' walks meet them where a player may.
    std::set<std::string, std::less<>> sought;
    for (const road_leg& leg : road)
        if (leg.opened_by == way_opener::talk || leg.opened_by == way_opener::boss) sought.insert(std::string(leg.via));
    for (const boss_row& b : boss_rows()) sought.insert(std::string(b.object));
    std::vector<std::pair<int, std::string>> seek;
    for (const auto& [id, l] : w.layouts())
        for (const reach_target& t : l.targets)
            if (sought.count(t.name)) seek.emplace_back(id, t.name);
    for (const auto& [id, cls] : seek) w.seek_out(id, cls);
    hero_state st = new_game_state();
    std::vector<arrival> starts;
    if (!road.empty()) {
        const point a = default_arrival(road[0].from);
        starts.push_back({road[0].from, a.x, a.y});
    }
    for (std::size_t i = 0; i < road.size(); ++i) {
        const road_leg& leg = road[i];
        const auto t0 = std::chrono::steady_clock::now();
        leg_result res;
        st.holds |= leg.holds;
        // A row the story has opened before the leg is open from its start.
        if (leg.opened_by == way_opener::gate && leg.gate >= 0) st.open_gates.insert(leg.gate);
        res.state = st;
        res.starts = starts;
        const std::map<int, int> dist = distances_to(w, leg.to);
        const auto far = [&](int r) {
            const auto it = dist.find(r);
            return it == dist.end() ? 1000 : it->second;
        };
        // Best first by rooms left to cross; a room more than two rooms farther from the goal
        // than the leg's start is off the road and not searched (a leg that needs a longer
        // detour is split in the table).
        const int give_up_beyond = far(leg.from) + 2;
        using entry = std::tuple<int, int, arrival>;   // rooms left, order, arrival
        std::priority_queue<entry, std::vector<entry>, std::greater<>> open;
        std::map<arrival, arrival> came_from;
        std::set<arrival> seen;
        int order = 0;
        const auto restart = [&] {
            open = {};
            seen.clear();
            came_from.clear();
            for (const arrival& s : starts)
                if (s.room == leg.from && seen.insert(s).second) open.push({far(s.room), order++, s});
        };
        restart();
        std::string last_miss;
        int nearest = 1 << 20;
        std::vector<arrival> arrived;
        const bool needs_via = !leg.via.empty();
        bool via_reached = !needs_via;
        bool opened = false;
        const auto add = [&](const arrival& from, const arrival& n) {
            if (far(n.room) > give_up_beyond || !seen.insert(n).second) return;
            came_from[n] = from;
            open.push({far(n.room), order++, n});
        };
        while (!open.empty()) {
            const arrival s = std::get<2>(open.top());
            open.pop();
            if (s.room == leg.to && via_reached && (leg.opened_by != way_opener::carried || came_from.count(s))) {
                arrived.push_back(s);
                break;
            }
            const room_layout* l = w.layout(s.room);
            if (!l) {
                last_miss = w.load_error(s.room);
                continue;
            }
            if (s.room == leg.from && needs_via && !via_reached) {
                // A boss is met before his fight's walls rise about him: he is sought with them down.
                hero_state meeting = st;
                if (leg.opened_by == way_opener::boss) meeting.beaten.insert(std::string(leg.via));
                const room_layout where = w.as_it_stands(s.room, meeting);
                const room_reach& met = w.explore(s, meeting);
                if (reaches(where, met, "checkpoint")) st.rest_points.insert(s.room);
                if (!reaches(where, met, std::string(leg.via)))
                    last_miss = describe_miss(where, met, s.x, s.y, std::string(leg.via));
                // A giver teaches only once what he waits for is done: the item held, the boss beaten.
                const bool ready = (leg.opened_by == way_opener::pickup || leg.key_item < 0 || st.items.count(leg.key_item)) &&
                                   (leg.after.empty() || st.beaten.count(std::string(leg.after)));
                if (ready && reaches(where, met, std::string(leg.via))) {
                    via_reached = true;
                    if (leg.opened_by == way_opener::carried) {
                        add(s, carried_arrival(w, leg));
                    } else if (!opened) {
                        // What the opener changes is seen by the whole search from here on: it
                        // starts again with the new state.
                        opened = true;
                        apply_opener(leg, w, st);
                        restart();
                        continue;
                    }
                }
            }
            if (leg.opened_by == way_opener::carried && s.room == leg.from) continue;
            const room_layout as_it_stands = w.as_it_stands(s.room, st);
            const room_reach& r = w.explore(s, st);
            // A rest point he touches joins the warp list for the rest of the road.
            if (reaches(as_it_stands, r, "checkpoint")) st.rest_points.insert(s.room);
            std::string wanted;
            std::vector<way_out> shut;
            for (const way_out& e : w.exits(s.room, st, &shut))
                if (reaches(as_it_stands, r, e.target)) add(s, {e.to, e.x, e.y});
                else if (far(e.to) < far(s.room)) wanted = e.target;
            for (const way_out& e : shut)
                if (far(e.to) < far(s.room) && far(s.room) < nearest) {
                    nearest = far(s.room);
                    last_miss = std::string(room::name_of(s.room)) + ": the way on by " + e.target + " is shut" +
                                (e.gate >= 0 ? " (gate row " + std::to_string(e.gate) + ")" : "") +
                                (e.item >= 0 ? " (item " + std::to_string(e.item) + ")" : "");
                }
            // The room nearest the goal whose way on is out of reach says where the road breaks.
            if (!wanted.empty() && far(s.room) < nearest) {
                nearest = far(s.room);
                last_miss = describe_miss(as_it_stands, r, s.x, s.y, wanted);
            }
        }
        if (!opened && via_reached) apply_opener(leg, w, st);
        res.millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!arrived.empty() && via_reached) {
            res.reached = true;
            for (arrival s = arrived[0];; s = came_from[s]) {
                res.rooms.insert(res.rooms.begin(), s.room);
                if (!came_from.count(s)) break;
            }
            // Every way into the leg's end found on the way is a start of the next leg.
            starts.clear();
            for (const arrival& s : seen)
                if (s.room == leg.to) starts.push_back(s);
        } else if (!via_reached) {
            res.where = std::string(leg.via) + " is out of reach in " + std::string(room::name_of(leg.from)) +
                        (last_miss.empty() ? "" : ": " + last_miss);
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
