#include "game/world/reachability/stages.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "game/bosses/boss_registry.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/items_portals/key_items.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

namespace {

// What the story leaves open before the road comes there, and why.
constexpr open_area open_area_rows[] = {
    // The ancient gate in northern_valley_3 shuts the valley's rooms 6 to 12.
    {.rooms = "northern_valley_0-5", .from_leg = "to_the_valleys_rest_point", .why = "the home valley is open once the father's barrier is down, its ancient gate shut"},
    {.rooms = "hollows_0", .from_leg = "house_to_the_training_ground", .why = "the warp list offers the mountains' rest point from a new game, once he touches a rest point"},
    {.rooms = "hollows_1", .from_leg = "house_to_the_training_ground", .why = "the way from the mountains' rest point to the oak's resin"},
    {.rooms = "hollows_3", .from_leg = "to_the_valleys_rest_point", .why = "a side room of the mountains, off the road"},
    // From the valley's rest point the warp list leads to the mountains, whose sign by the oak
    // gives the cling before the road comes there; with it the mountains' plain doors lead to
    // the fall into the bluff, and the bluff's plain doors on.
    // The more particular rows come first: a lock whose far side is left open names the first.
    {.rooms = "sponger_bluff_0", .from_leg = "to_the_valleys_rest_point", .why = "the fall in hollows_9 does not wait for Gurmathen: the doors of hollows_2, 5, 7, 8 and 9 are plain and his hall, hollows_6, is a dead end off them", .ways = "mc_hollows_9_sb_0"},
    {.rooms = "sponger_bluff_*", .from_leg = "to_the_valleys_rest_point", .why = "the bluff is a hub, open once he has fallen into it"},
    {.rooms = "pedlar_pass_*", .from_leg = "to_the_valleys_rest_point", .why = "the bluff opens on the pass by the plain doors mc_sb_5_pp_0 and mc_pp_0_sb_5; the blue mage's illusion in the caverns only hides a second way", .ways = "mc_sb_5_pp_0"},
    {.rooms = "graves_giants_*", .from_leg = "to_the_valleys_rest_point", .why = "the pass joins the graves by plain doors both ways, at pedlar_pass_7 and pedlar_pass_8"},
    {.rooms = "astray_caverns_0", .from_leg = "to_the_valleys_rest_point", .why = "sponger_bluff_6 opens on the caverns' mouth by the plain door mc_sb_6_ac_0"},
    {.rooms = "astray_caverns_*", .from_leg = "to_the_valleys_rest_point", .why = "the blue mage in the caverns' mouth may be beaten as soon as the bluff is reached; his death breaks the illusion, and the caverns beyond lead only to the field's seal and the slime's pit"},
    {.rooms = "outro_room", .from_leg = "to_the_valleys_rest_point", .why = "mc_ac_5_outro in astray_caverns_5 is an ending door with no condition: it ends the game, it skips nothing"},
    {.rooms = "glutton_field_0", .from_leg = "to_the_valleys_rest_point", .why = "the field's first room, before the necromancer's seal"},
    {.rooms = "glutton_field_9", .from_leg = "to_the_eyesor", .why = "a side room of the field, off the road"},
    // The rubble stands only in swallower_11, before Durz: glutton_field_7 opens on the retreat
    // (mc_gf_7_sw_0), swallower_7 leads by plain doors to 14, 15 and the town (mc_sw_7_14,
    // mc_sw_15_pr_0) and swallower_6 to 16, 17 and the farm; the town leads on to the palace.
    // Durz's cave, swallower_12, and the way back from it, swallower_13, lie beyond the rubble.
    {.rooms = "swallower_0-11", .from_leg = "to_the_eyesor", .why = "the retreat opens off the field by plain doors; only its upper cave to Durz is shut by the rubble"},
    {.rooms = "swallower_14-17", .from_leg = "to_the_eyesor", .why = "the retreat's lower caves, by plain doors off swallower_7 and swallower_6"},
    {.rooms = "swallower_13", .from_leg = "to_prezeton", .why = "the way back down from Durz's cave to the retreat, off the road"},
    {.rooms = "prezeton_*", .from_leg = "to_the_eyesor", .why = "the town lies past the retreat's lower caves, round the rubble"},
    {.rooms = "farm_*", .from_leg = "to_the_eyesor", .why = "the farm lies past the retreat's lower caves, round the rubble"},
    {.rooms = "elarisad_*", .from_leg = "to_the_eyesor", .why = "Elarisad's woods lie by the town (mc_pr_12_el_0), round the rubble"},
    // The hall's way on, mc_am_10_12, lies beyond the Puppeteer's arena; the far side, from
    // amvrossos_14 on, beyond the gate the palace lever opens.
    {.rooms = "amvrossos_0-11", .from_leg = "to_the_eyesor", .why = "the palace lies past the town (prezeton_10 to amvrossos_0), round the rubble"},
    {.rooms = "castle_11", .from_leg = "the_castles_main_hall", .why = "a side room of the castle, off the road", .after = "lever_amvrossos_13"},
    // The court leads back out by plain doors (castle_3 by mc_ca_3_2, castle_2, 1, 0,
    // amvrossos_17) to the peaks, and over mergont_9 (mc_me_9_ch_0) to the church: the King's
    // death opens only the valley's ancient gate.
    {.rooms = "mergont_*", .from_leg = "the_castles_main_hall", .why = "the peaks are open from the court by plain doors, before the King", .after = "lever_amvrossos_13"},
    {.rooms = "church_*", .from_leg = "the_castles_main_hall", .why = "the church is open over the peaks (mc_me_9_ch_0) before the King; his death opens only the valley's ancient gate", .after = "lever_amvrossos_13", .ways = "mc_me_9_ch_0"},
    {.rooms = "pointer_*", .from_leg = "the_castles_main_hall", .why = "the peaks' side paths are open from the court before the King", .after = "lever_amvrossos_13"},
    {.rooms = "northern_valley_6-12", .from_leg = "to_the_faded_tower", .why = "the King's death opens the valley's ancient gate; the deeper forest beyond is off the road", .after = "king"},
    {.rooms = "northern_valley_6-12", .from_leg = "to_the_faded_tower", .why = "the weathered key in castle_11, a side room of the castle, opens the valley's ancient gate before the King", .after = "valley_key"},
    {.rooms = "castle_13", .from_leg = "to_the_faded_tower", .why = "the dungeon off the King's hall, whose way is free once his arena walls are gone; off the road", .after = "king"},
    {.rooms = "faded_7", .from_leg = "to_the_faded_tower", .why = "the tower's top, whose ledge down to the training ground is the late shortcut", .after = "reaper"},
    {.rooms = "gomount_*", .from_leg = "to_the_faded_tower", .why = "the past, through the rift that opens once the big man has talked at the farm after the King's death", .after = "king"},
    {.rooms = "edge_9", .from_leg = "to_the_worlds_edge", .why = "a side room of the world's edge, off the road", .after = "portal_key"},
};

// Rooms whose layout still lets the hero past a lock: walked and reported, not failed.
constexpr known_room_case known_room_rows[] = {
    {.leg = "", .room = "", .why = ""},
};

// Abilities the road grants that no room it crosses wants yet, once each leg's own opener is
// done: walked and told, not failed.
struct ungated_ability {
    std::string_view ability;
    std::string_view why;
};
constexpr ungated_ability ungated_ability_rows[] = {
    {"plunge", "every room the road crosses from the red assassin on is within reach without it; only the slime's rope, still up, held it before"},
};

// What a story opener does once he reaches it (a foe's death, a talk, a sign read): the rows it
// opens and what it gives, by the game's own table, where what it waits for is done. False while
// it waits, or for an object that opens nothing by itself.
bool apply_story_opener(std::string_view cls, hero_state& s) {
    const story_opener_row* r = story_opener_of(cls);
    if (!r) return false;
    if (r->needs_item >= 0 && !s.items.count(r->needs_item)) return false;
    if (!r->after.empty() && !s.beaten.count(std::string(r->after))) return false;
    if (r->gate >= 0) s.open_gates.insert(r->gate);
    if (r->gate_too >= 0) s.open_gates.insert(r->gate_too);
    if (r->ability >= 0) s.holds |= 1u << r->ability;
    if (r->when == opened_by_its::death) s.beaten.insert(std::string(cls));
    return true;
}

bool on_the_road(std::span<const road_leg> road, std::string_view cls) {
    for (const road_leg& l : road)
        if (l.via == cls) return true;
    return false;
}

// A room's name, a prefix ending in '*' ("farm_*"), or a run of numbered rooms ("swallower_0-11").
bool names_room(std::string_view pattern, std::string_view room) {
    if (!pattern.empty() && pattern.back() == '*') return room.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    const std::size_t cut = pattern.rfind('_'), dash = pattern.find('-', cut == std::string_view::npos ? 0 : cut);
    if (cut != std::string_view::npos && dash != std::string_view::npos) {
        if (room.substr(0, cut + 1) != pattern.substr(0, cut + 1)) return false;
        const std::string_view num = room.substr(cut + 1);
        if (num.empty() || num.find_first_not_of("0123456789") != std::string_view::npos) return false;
        const int n = std::stoi(std::string(num));
        return n >= std::stoi(std::string(pattern.substr(cut + 1, dash - cut - 1))) &&
               n <= std::stoi(std::string(pattern.substr(dash + 1)));
    }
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
// `opened`: the openers a stage's walk has used, for the rows that wait for one.
const open_area* left_open_at(std::span<const road_leg> road, std::string_view leg, std::string_view room,
                              const std::set<std::string, std::less<>>* opened = nullptr) {
    const int at = leg_index(road, leg);
    for (const open_area& a : open_area_rows) {
        const int from = leg_index(road, a.from_leg);
        const bool done = !a.after.empty() && opened && opened->count(a.after);
        if (((from >= 0 && from <= at) || done) && names_room(a.rooms, room)) return &a;
    }
    return nullptr;
}

bool in_reach(const world_reach& r, int room) { return r.rooms.count(room) > 0; }

// Whether the area's row names the way.
bool names_way(const open_area& a, std::string_view way) {
    for (std::size_t at = 0; at < a.ways.size();) {
        std::size_t end = a.ways.find(' ', at);
        if (end == std::string_view::npos) end = a.ways.size();
        if (a.ways.substr(at, end - at) == way) return true;
        at = end + 1;
    }
    return false;
}

// Whether the way into `room` passes one of the ways the area's row names.
bool by_a_named_way(const open_area& a, const world_reach& r, int room) {
    const std::vector<std::string> taken = r.ways_into(room);
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& w) { return names_way(a, w); });
}

// The reason a lock's far side, reached while it is shut by `held`, is left open: the area's row
// that holds it, when the way in passes one of the ways the row names; null else.
const open_area* left_open_by_its_ways(std::span<const road_leg> road, std::string_view leg, int far,
                                       const world_reach& held) {
    const open_area* a = left_open_at(road, leg, room::name_of(far));
    return a && !a->ways.empty() && by_a_named_way(*a, held, far) ? a : nullptr;
}

// Leg i's state with what the story openers off the road give whose rooms the road has crossed
// before it: a player may have stopped for them.
hero_state with_gifts_met(std::span<const road_leg> road, const road_report& open, std::size_t i, world& w) {
    hero_state s = open.legs[i].state;
    for (const story_opener_row& g : story_openers) {
        if (on_the_road(road, g.object)) continue;
        for (int room : w.rooms_with(g.object))
            for (std::size_t j = 0; j < i; ++j)
                if (std::find(open.legs[j].rooms.begin(), open.legs[j].rooms.end(), room) != open.legs[j].rooms.end())
                    apply_story_opener(g.object, s);
    }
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

// A lock whose far side the stage table leaves open by stage `i` is no lock at that stage.
bool locks_at_stage(std::span<const road_leg> road, const std::vector<bool>& locking, std::size_t i, std::size_t j) {
    return locking[j] && !left_open_at(road, road[i].name, room::name_of(road[j].to));
}

// The openers the rules let a player reach before the road comes to them, and why: from the
// stage `from_leg` on, the stages' walks use them.
struct early_opener {
    std::string_view cls;
    std::string_view from_leg;
    std::string_view why;
};
constexpr early_opener early_opener_rows[] = {
    {.cls = "puppeteer", .from_leg = "to_the_eyesor", .why = "the town and the palace lie round the rubble by the retreat's lower caves (mc_sw_7_14, mc_sw_15_pr_0, prezeton_10 to amvrossos_0): he may be beaten before the eyesor and Durz, and the palace lever and the castle follow him"},
    {.cls = "reaper", .from_leg = "the_castles_main_hall", .why = "the church is open over the peaks (mc_me_9_ch_0) before the King: the reaper, the tower and the world's edge may come before him"},
};

const early_opener* early_at(std::span<const road_leg> road, std::size_t stage, std::string_view cls) {
    for (const early_opener& e : early_opener_rows)
        if (!e.cls.empty() && e.cls == cls && leg_index(road, e.from_leg) >= 0 &&
            leg_index(road, e.from_leg) <= static_cast<int>(stage))
            return &e;
    return nullptr;
}

// A stage's sphere closed over what it reaches: every lever, sign, key item, talk and boss it
// comes to opens what it opens, and the world is walked again until nothing more opens. The
// stage's own lock (the next leg whose opener locks a way) stays shut: it is what the stage
// stands before. A lock of the road further on is opened only in the road's order, once the lock
// before it is; reached sooner, it is told as too early and left shut.
struct closed_sphere {
    world_reach reach;
    hero_state state;
    std::vector<std::string> used;              // "lever_amvrossos_13 in amvrossos_13", in order
    std::map<int, std::size_t> used_before;     // by room: the openers used before it was reached
    std::map<std::string, std::string> early;   // by class: an opener reached before its stage
    std::map<std::string, int> early_room;      // and the room it stands in
    std::set<int> done;                         // the locking legs from the stage on he opened
    std::set<std::string, std::less<>> opened;  // the classes of every opener used
    long explorations = 0;
};

bool is_boss(std::span<const road_leg> road, std::string_view cls) {
    for (const boss_row& b : boss_rows())
        if (b.object == cls) return true;
    for (const road_leg& l : road)
        if (l.opened_by == way_opener::boss && l.via == cls) return true;
    return false;
}

// Whether the story may stand the boss of that class in his room at the sphere's state: what his
// row adds to his uniques row. `met`: the classes the walk has come to. (Only one who always
// stands raises his arena walls in the walk: the others may be passed while they are away.)
bool boss_may_stand(std::string_view cls, const hero_state& s, const std::map<std::pair<int, std::string>, arrival>& met) {
    const auto came_to = [&](std::string_view what) {
        for (const auto& [key, a] : met)
            if (key.second == what) return true;
        return false;
    };
    for (const boss_row& b : boss_rows())
        if (b.object == cls) switch (b.present_when) {
            case boss_presence::row:
            case boss_presence::made_by_slime: return true;
            // The night falls as he rests at a camp, and with the necromancer's death.
            case boss_presence::row_and_night: return came_to("camp") || s.beaten.count(std::string(boss_row_of(boss_necro).object));
            // His room is entered only by the pass's change.
            case boss_presence::row_and_pedlar_change: return true;
            // Pierre's errand: Pierre met, then the ogre's feather brought to him.
            case boss_presence::row_and_pierre_done: return came_to("npc_pierre") && came_to("ogre_kobolder");
        }
    return true;
}

// The rows a boss's death opens by the boss table, besides what the road's leg says.
void open_boss_rows(std::string_view cls, hero_state& s) {
    for (const boss_row& b : boss_rows())
        if (b.object == cls) {
            if (b.latch_gate >= 0) s.open_gates.insert(b.latch_gate);
            if (b.destroy_gate >= 0) s.open_gates.insert(b.destroy_gate);
        }
}

closed_sphere close_sphere(std::span<const road_leg> road, const std::vector<bool>& locking, std::size_t i,
                           const road_report& open, world& w) {
    closed_sphere c;
    c.state = with_gifts_met(road, open, i, w);
    const auto locks_at = [&](std::size_t j) { return locks_at_stage(road, locking, i, j); };
    std::size_t own = i;
    while (own < road.size() && !locks_at(own)) ++own;
    const std::vector<arrival>& starts = open.legs[i].starts;
    for (int round = 0; round < 64; ++round) {
        c.reach = walk_world(w, starts, c.state);
        c.explorations += c.reach.explorations;
        for (const auto& [room, in] : c.reach.rooms) c.used_before.emplace(room, c.used.size());
        // A boss is met before his fight's walls rise about him: he is sought with them down.
        std::map<std::pair<int, std::string>, arrival> touched = c.reach.touched;
        for (const auto& [a, in] : c.reach.arrivals) {
            const room_layout* l = w.layout(a.room);
            if (!l) continue;
            for (const reach_target& t : l->targets) {
                if (c.state.beaten.count(t.name) || touched.count({a.room, t.name}) || !is_boss(road, t.name) ||
                    !boss_may_stand(t.name, c.state, c.reach.touched))
                    continue;
                hero_state meeting = c.state;
                meeting.beaten.insert(t.name);
                const room_layout where = w.as_it_stands(a.room, meeting);
                if (reaches(where, w.explore(a, meeting), t.name)) touched.emplace(std::make_pair(a.room, t.name), a);
            }
        }
        const hero_state before = c.state;
        // What is too early is told as the walks stand at the end: an opener held back in one
        // round may come in its order in the next.
        c.early.clear();
        c.early_room.clear();
        for (const auto& [key, a] : touched) {
            const auto& [room, cls] = key;
            if (is_boss(road, cls) && !boss_may_stand(cls, c.state, touched)) continue;   // away at this state
            const std::string where = cls + " in " + std::string(room::name_of(room));
            hero_state s = c.state;
            bool on_road = false, held_back = false;
            for (std::size_t j = i; j < road.size(); ++j) {
                const road_leg& leg = road[j];
                if (leg.via != cls || leg.opened_by == way_opener::walk || leg.opened_by == way_opener::carried ||
                    leg.opened_by == way_opener::gate)
                    continue;
                on_road = true;
                const bool ready = (leg.opened_by == way_opener::pickup || leg.key_item < 0 || s.items.count(leg.key_item)) &&
                                   (leg.after.empty() || s.beaten.count(std::string(leg.after)));
                if (!ready || j == own) {
                    held_back = true;
                    continue;
                }
                if (locks_at(j)) {
                    // In the road's order once the lock before it is open; sooner only where the
                    // stage table says the rules allow it.
                    int pred = static_cast<int>(j) - 1;
                    while (pred >= 0 && !locks_at(pred)) --pred;
                    if (pred >= static_cast<int>(i) && !c.done.count(pred) && !early_at(road, i, cls)) {
                        held_back = true;
                        c.early.emplace(cls, "stage " + std::string(road[i].name) + ": " + where + ", the opener of leg " +
                                                 std::string(leg.name) + ", is within reach before the lock of leg " +
                                                 std::string(road[pred].name) + " opens, by " + c.reach.way_into(room));
                        c.early_room.emplace(cls, room);
                        continue;
                    }
                    c.done.insert(static_cast<int>(j));
                }
                apply_opener(leg, w, s);
            }
            if (held_back) continue;
            // A key item of the game's table: held, and the row it opens opened.
            for (const key_item_row& k : key_item_rows)
                if (k.object == cls) {
                    s.items.insert(k.item);
                    if (k.gate) s.open_gates.insert(*k.gate);
                }
            if (!on_road) {
                if (const int row = w.lever_row(cls); row >= 0) s.open_gates.insert(row);
                apply_story_opener(cls, s);
            }
            if (is_boss(road, cls)) {
                s.beaten.insert(cls);
                open_boss_rows(cls, s);
            }
            c.opened.insert(cls);
            if (!(s == c.state)) {
                // A death that only takes his arena walls away is not told among what opened more.
                hero_state only_beaten = c.state;
                only_beaten.beaten = s.beaten;
                if (!(s == only_beaten)) c.used.push_back(where);
                c.state = s;
            }
        }
        if (c.state == before) break;
    }
    return c;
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
        for (std::size_t at = 0; at < a.ways.size();) {
            std::size_t end = a.ways.find(' ', at);
            if (end == std::string_view::npos) end = a.ways.size();
            const std::string_view way = a.ways.substr(at, end - at);
            bool found = false;
            for (const trigger_row* t : trigger_rows()) found = found || t->name == way;
            if (!found) out.push_back(std::string(a.rooms) + ": left open by " + std::string(way) + ", which no trigger row names");
            at = end + 1;
        }
    }
    for (const early_opener& e : early_opener_rows) {
        if (leg_index(road, e.from_leg) < 0) out.push_back(std::string(e.cls) + ": reached early from no leg " + std::string(e.from_leg));
        if (e.why.empty()) out.push_back(std::string(e.cls) + ": reached early without a reason");
    }
    for (const known_room_case& k : known_room_cases())
        if (leg_index(road, k.leg) < 0) out.push_back(std::string(k.room) + ": a known case of no leg " + std::string(k.leg));
    return out;
}

stage_report prove_stages(std::span<const road_leg> road, const road_report& open, world& w) {
    stage_report rep;
    const std::size_t n = std::min(open.legs.size(), road.size());
    // The stage at which the road first crosses each room, and the lock each room lies beyond:
    // the last leg up to it whose opener locks a way.
    std::map<int, int> road_stage;
    for (std::size_t i = 0; i < n; ++i)
        for (int r : open.legs[i].rooms) road_stage.emplace(r, static_cast<int>(i));
    std::vector<bool> locking(road.size());
    // A carrier that opens no row (a rest point's warp, a portal) is a way of the world's walk,
    // which takes it wherever its condition is met: no lock of its own.
    for (std::size_t i = 0; i < road.size(); ++i)
        locking[i] = locks_a_way(road, i, w) && !(road[i].opened_by == way_opener::carried && row_opened_by(road[i], w) < 0);
    const auto lock_before = [&](std::size_t stage, int leg) {
        for (int m = leg; m >= 0; --m)
            if (locks_at_stage(road, locking, stage, m)) return m;
        return -1;
    };
    // A sign or a key item of the road stands in its leg's first room alone: placed in another as
    // well, it gives what it gives wherever a player comes to it first.
    for (const road_leg& leg : road)
        if (leg.opened_by == way_opener::grant || leg.opened_by == way_opener::pickup)
            for (int room : w.rooms_with(leg.via))
                if (room != leg.from)
                    rep.faults.push_back(std::string(leg.via) + " stands in " + std::string(room::name_of(room)) +
                                         " besides " + std::string(room::name_of(leg.from)) + ", the first room of leg " +
                                         std::string(leg.name) + ": it gives there too");
    std::set<int> told;                 // a room too early is told at the first stage it is
    std::set<std::string> told_openers; // and an opener too early likewise
    std::set<std::string> told_entries; // and a way into an area that names its ways
    for (std::size_t i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        stage_result st;
        st.leg = std::string(road[i].name);
        const closed_sphere c = close_sphere(road, locking, i, open, w);
        st.state = c.state;
        st.explorations = c.explorations;
        const world_reach& r = c.reach;
        const auto on_the_road_by_now = [&](int room) {
            const auto it = road_stage.find(room);
            if (it == road_stage.end()) return false;
            const int lock = lock_before(i, it->second);
            return lock < static_cast<int>(i) || c.done.count(lock) > 0;
        };
        const auto allowed = [&](int room) {
            if (on_the_road_by_now(room)) return true;
            return left_open_at(road, st.leg, room::name_of(room), &c.opened) != nullptr;
        };
        std::map<int, std::vector<int>> beyond;   // the first room too early on each way, and those past it
        const auto beyond_any = [&](int room) {
            for (const auto& [cause, rooms] : beyond)
                if (std::find(rooms.begin(), rooms.end(), room) != rooms.end()) return true;
            return false;
        };
        for (const auto& [room, in] : r.rooms) {
            st.reached.push_back(room);
            if (allowed(room)) continue;
            int cause = room;
            for (int guard = 0; guard < 400; ++guard) {
                const auto back = r.rooms.find(r.rooms.at(cause).from.room);
                if (back == r.rooms.end() || allowed(back->first)) break;
                cause = back->first;
            }
            beyond[cause].push_back(room);
        }
        for (const auto& [cause, rooms] : beyond) {
            if (told.count(cause)) continue;
            for (int room : rooms) told.insert(room);
            const std::string name(room::name_of(cause));
            const auto later = road_stage.find(cause);
            std::string line = "stage " + st.leg + ": " + name +
                               (later != road_stage.end() ? " (the road's from leg " +
                                                                std::string(road[later->second].name) + ")"
                                                          : " (off the road, in no open area)") +
                               " is within reach, by " + r.way_into(cause);
            const std::size_t used = c.used_before.count(cause) ? c.used_before.at(cause) : 0;
            if (used > 0) {
                line += "; with what he opened on the way:";
                for (std::size_t k = 0; k < used; ++k) line += (k ? ", " : " ") + c.used[k];
            }
            if (rooms.size() > 1) {
                line += "; and " + std::to_string(rooms.size() - 1) + " room" + (rooms.size() > 2 ? "s" : "") + " more past it:";
                for (std::size_t k = 0, shown = 0; k < rooms.size() && shown < 6; ++k)
                    if (rooms[k] != cause) line += (shown++ ? ", " : " ") + std::string(room::name_of(rooms[k]));
                if (rooms.size() > 7) line += ", ...";
            }
            if (const known_room_case* k = known_case(st.leg, name)) {
                st.known.push_back(line + " [known: " + std::string(k->why) + "]");
                rep.known.push_back(st.known.back());
            } else {
                st.too_early.push_back(line);
                rep.faults.push_back(line);
            }
        }
        // An area whose row names its ways is entered only by them, or where the road itself
        // comes into it: each arrival in it from outside it is held to that.
        for (const auto& [at, in] : r.arrivals) {
            if (in.from.room < 0 || on_the_road_by_now(at.room) || beyond_any(at.room) || !allowed(in.from.room)) continue;
            const std::string room_name(room::name_of(at.room));
            const open_area* a = left_open_at(road, st.leg, room_name, &c.opened);
            if (!a || a->ways.empty() || names_room(a->rooms, room::name_of(in.from.room)) || names_way(*a, in.by)) continue;
            if (!told_entries.insert(in.by + " " + room_name).second) continue;
            st.too_early.push_back("stage " + st.leg + ": " + room_name + " (in " + std::string(a->rooms) +
                                   ", left open only by " + std::string(a->ways) + ") is entered by " + in.by +
                                   " from " + std::string(room::name_of(in.from.room)) + ", reached by " +
                                   r.way_into(in.from.room));
            rep.faults.push_back(st.too_early.back());
        }
        // An opener in a room reached too early is what that room's fault leads to, not a cause.
        for (const auto& [cls, line] : c.early)
            if (!c.early_room.count(cls) || !beyond_any(c.early_room.at(cls))) {
                if (!told_openers.insert(cls).second) continue;
                st.too_early.push_back(line);
                rep.faults.push_back(line);
            }
        for (const auto& [cause, rooms] : beyond)
            for (int room : rooms) rep.too_early.insert(std::string(room::name_of(room)));
        st.millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        rep.stages.push_back(std::move(st));
    }
    return rep;
}

std::vector<lock_result> prove_locks(std::span<const road_leg> road, const road_report& open, world& w, lock_kind kind,
                                     unsigned abilities) {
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
            if (const open_area* a = left_open_by_its_ways(road, l.leg, far, held)) l.left_open = a->why;
        }
        const world_reach& free = walk_world(w, from, opened);
        l.open_reaches = in_reach(free, far);
        if (!l.open_reaches) l.why += (l.why.empty() ? "" : "; ") + std::string("open, ") + l.far_side + " is out of reach";
        out.push_back(std::move(l));
    };
    for (std::size_t i = 0; i < n && kind == lock_kind::ways; ++i) {
        const road_leg& leg = road[i];
        leg_result at = open.legs[i];
        at.state = with_gifts_met(road, open, i, w);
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
            // A row's far side is the leg's end. Where that is within reach round the row, the
            // row is no lock of the leg: that stands only where the stage table leaves the end
            // open, with its reason.
            hero_state without = after;
            without.open_gates.erase(row);
            const world_reach& less = walk_world(w, at.starts, without);
            if (in_reach(less, far)) {
                l.far_side = std::string(room::name_of(far));
                l.why = "round its lock, " + l.far_side + " is within reach by " + less.way_into(far);
                l.known = known_case(l.leg, l.far_side) != nullptr;
                if (const open_area* a = left_open_by_its_ways(road, l.leg, far, less)) l.left_open = a->why;
                l.open_reaches = in_reach(walk_world(w, at.starts, after), far);
                out.push_back(l);
                continue;
            }
            prove(l, at.starts, without, after, far);
            continue;
        }
        prove(l, at.starts, at.state, after, far);
    }
    // Each ability the road grants: the first leg from its giver's on that crosses a room which,
    // with the leg's own opener done (the rope down, the seal broken), is within reach with it and
    // out of reach without it, so that what is shown is the ability's own work. The giver's own leg is asked
    // too: the oak's cliff past the resin's sign wants the cling it gives.
    static const char* names[] = {"cling", "plunge", "aerial dash", "aerial jump", "fury", "sword dash"};
    for (std::size_t g = 0; g < n && kind == lock_kind::abilities; ++g) {
        const unsigned fresh = road[g].grants;
        for (int a = 0; a < 6; ++a) {
            if (!(fresh & (1u << a)) || a == ability_rage || !(abilities & (1u << a))) continue;
            lock_result l;
            l.lock = std::string("ability ") + names[a];
            for (std::size_t j = g; j < n && !l.shut_holds; ++j) {
                hero_state with = with_gifts_met(road, open, j, w);
                apply_opener(road[j], w, with);
                hero_state without = with;
                without.holds &= ~(1u << a);
                // The first room the leg crosses that is within reach with it and out of reach
                // without it.
                const world_reach& more = walk_world(w, open.legs[j].starts, with);
                const world_reach& less = walk_world(w, open.legs[j].starts, without);
                for (int room : open.legs[j].rooms)
                    if (!l.shut_holds && in_reach(more, room) && !in_reach(less, room)) {
                        l.shut_holds = l.open_reaches = true;
                        l.leg = std::string(road[j].name);
                        l.far_side = std::string(room::name_of(room));
                    }
            }
            if (!l.shut_holds) {
                l.leg = std::string(road[g].name);
                l.why = "no room the road crosses from its giver's leg on is out of reach without it, the leg's opener done";
                for (const ungated_ability& u : ungated_ability_rows)
                    if (u.ability == names[a]) {
                        l.known = true;
                        l.why += " [known: " + std::string(u.why) + "]";
                    }
            }
            out.push_back(std::move(l));
        }
    }
    return out;
}

proof_report prove_all(std::span<const road_leg> road, world& w, bool abilities) {
    proof_report p;
    for (const std::string& f : road_table_faults(road)) p.faults.push_back("the road's table: " + f);
    for (const std::string& f : stage_table_faults(road)) p.faults.push_back("the stage table: " + f);
    p.road = prove_road(road, w);
    if (p.road.first_out_of_reach >= 0) {
        p.faults.push_back("the main road: " + p.road.message);
        return p;
    }
    const stage_report stages = prove_stages(road, p.road, w);
    for (const std::string& f : stages.faults) p.faults.push_back("too early: " + f);
    for (const std::string& k : stages.known) p.told.push_back("known room case: " + k);
    // A lock whose far side a stage already told as reached too early fails by the same cause:
    // it is summed up in one line, not told again.
    std::vector<std::string> same_cause;
    for (const lock_kind kind : {lock_kind::ways, lock_kind::abilities})
        for (const lock_result& l : abilities || kind == lock_kind::ways ? prove_locks(road, p.road, w, kind)
                                                                         : std::vector<lock_result>{}) {
            const std::string head = "lock " + l.lock + " (leg " + l.leg + ", far side " + l.far_side + ")";
            if (l.as_meant() && !l.shut_holds) {
                p.told.push_back(head + " is left open on purpose: " + l.left_open);
                continue;
            }
            if (l.as_meant()) continue;
            if (l.known) {
                p.told.push_back(head + " fails (known): " + l.why);
                continue;
            }
            if (!l.shut_holds && stages.too_early.count(l.far_side)) same_cause.push_back(l.lock);
            else p.faults.push_back(head + " fails: " + l.why);
        }
    if (!same_cause.empty()) {
        std::string line = "and " + std::to_string(same_cause.size()) + " lock" + (same_cause.size() > 1 ? "s" : "") +
                           " fail by the ways told above:";
        for (std::size_t k = 0; k < same_cause.size(); ++k) line += (k ? ", " : " ") + same_cause[k];
        p.faults.push_back(line);
    }
    return p;
}

}  // namespace game
