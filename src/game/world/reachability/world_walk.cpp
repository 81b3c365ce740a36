/*
 * Finds the rooms a hero can walk to with a given state, from the game's own tables and the room
 * files. Rooms are read on first use and kept in `world`. For each arrival, `as_it_stands` copies
 * the room with its shut gates and arena walls put in, `explore` finds what can be reached inside
 * it, and `exits` gives the ways whose conditions the state meets. `walk_world` runs these over a
 * queue of arrivals and records how each was come to, which `way_into` and `ways_into` follow
 * backwards. During a walk only the rest points grow; gates, items and beaten bosses stay as
 * given.
 */
#include "game/world/reachability/world_walk.hpp"

#include <deque>
#include <filesystem>
#include <tuple>

#include "engine/room_data.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/levers.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

namespace {

// An arena wall's sprite: 32 by 128 on its bottom centre, stretched by the boss's scale.
constexpr double arena_wall_half_width = 16, arena_wall_height = 128;

// The ways the story makes in play rather than the room files hold.
const story_way story_ways[] = {
    // The slime's death lets the rope down (doors.hpp), and opens its row.
    {room::astray_caverns_10, "rope_ac", {rope_x - rope_reach, rope_y - 64, rope_x + rope_reach, rope_y + 32},
     room::astray_caverns_1, rope_arrive_x, rope_arrive_y, gate_caverns_rope},
    // The tutorial's end: the sensor starts the prologue's scenes, which end in the valley. It
    // fires once the father's course is done, which opens the barrier's row too (gates.cpp).
    {room::northern_valley_4, "sensor_roll_intro", {}, room::northern_valley_0, 0, 0, gate_valley_barrier},
};

const engine::class_info* class_of(const std::string& name) { return engine::class_registry::get().find(name); }

}  // namespace

point default_arrival(int room) {
    const setup_row* s = find_setup_row(room);
    if (s && s->spawn.kind == spawn_kind::fixed) return {s->spawn.x, s->spawn.y};
    return {0, 0};
}

// `layout` runs first so that the room has an entry to change; a room that fails to load is left
// alone. The flag is cleared on the kept layout itself, so copies made later by `as_it_stands`
// carry the change.
void world::seek_out(int room, std::string_view cls) {
    if (!layout(room)) return;
    for (reach_target& t : layouts_[room].targets)
        if (t.name == cls) t.figure = false;
}

// Compares exact values: two ways that set him down on the same point count as one arrival, while
// a point one pixel off is walked separately.
bool arrival::operator<(const arrival& o) const { return std::tie(room, x, y) < std::tie(o.room, o.x, o.y); }

// The names stand in the order of the ability bits, so a new ability needs its name at the
// matching index. With `holds` at 5, bits 0 and 2 are set and the line begins "cling, aerial
// dash".
std::string describe(const hero_state& s) {
    static const char* names[] = {"cling", "plunge", "aerial dash", "aerial jump", "fury", "sword dash"};
    std::string out;
    for (int a = 0; a < ability_count; ++a)
        if (s.holds & (1u << a)) out += std::string(out.empty() ? "" : ", ") + names[a];
    if (out.empty()) out = "no ability";
    out += "; gates";
    for (int g : s.open_gates) out += " " + std::to_string(g);
    out += "; items";
    for (int i : s.items) out += " " + std::to_string(i);
    out += "; beaten";
    for (const std::string& b : s.beaten) out += " " + b;
    out += "; rest points";
    for (int r : s.rest_points) out += " " + std::string(room::name_of(r));
    return out;
}

// Reads the starting rows from a `game_state` built just for this, not from the running game.
hero_state new_game_state() {
    game_state gs;
    build_gates_grid(gs);
    build_checkpoint_grid(gs);
    hero_state s;
    for (int g = 0; g < gate_count; ++g)
        if (gs.gates_grid[g].open) s.open_gates.insert(g);
    for (const checkpoint_row& c : gs.checkpoint_grid)
        if (c.active && c.room_id != room::none) s.rest_points.insert(c.room_id);
    return s;
}

world::world(std::string rooms_dir) : dir_(std::move(rooms_dir)) {}

const room_layout* world::layout(int id) {
    // A failed load is remembered like a good one, so a missing file is looked for once. The
    // pointer handed out stays valid while other rooms load, since a std::map does not move its
    // entries.
    if (auto it = layouts_.find(id); it != layouts_.end()) return &it->second;
    if (errors_.count(id)) return nullptr;
    const std::string name(room::name_of(id));
    const std::string path = dir_ + "/" + name + ".tmj";
    if (name.empty() || !std::filesystem::exists(path)) {
        errors_[id] = "no room file for " + (name.empty() ? std::to_string(id) : name);
        return nullptr;
    }
    engine::room_data r;
    std::string error;
    if (!engine::load_tiled_room_file(path, r, error)) {
        errors_[id] = "the room file of " + name + " fails to load: " + error;
        return nullptr;
    }
    room_layout& l = layouts_[id] = layout_of(r);
    // A story way with a box of its own joins the room's targets, so that reaching it is tested
    // like reaching an object. The rope has such a box; the sensor's is empty and relies on the
    // object in the room file.
    for (const story_way& w : story_ways)
        if (w.room == id && w.box.right > w.box.left) l.targets.push_back({std::string(w.name), w.box});
    return &l;
}

std::string world::load_error(int id) const {
    const auto it = errors_.find(id);
    return it == errors_.end() ? "" : it->second;
}

int world::lever_row(std::string_view cls) const {
    if (const auto it = lever_row_override.find(std::string(cls)); it != lever_row_override.end()) return it->second;
    const engine::class_info* c = class_of(std::string(cls));
    const game::lever_row* row = c ? lever_row_of(*c) : nullptr;
    return row ? row->row : -1;
}

// Searches the rooms loaded so far, in order of id, and loads none itself. A room with several
// such objects is listed once.
std::vector<int> world::rooms_with(std::string_view cls) {
    std::vector<int> out;
    for (const auto& [id, l] : layouts_)
        for (const reach_target& t : l.targets)
            if (t.name == cls) {
                out.push_back(id);
                break;
            }
    return out;
}

// Works on a copy, so the kept layout stays as the file holds it for the next state. A room that
// cannot be loaded gives an empty layout, with `fight` already set to false.
room_layout world::as_it_stands(int id, const hero_state& s, bool* fight) {
    const room_layout* l = layout(id);
    if (fight) *fight = false;
    if (!l) return {};
    room_layout out = *l;
    // A shut gate stands as a wall; so does a wall of its own class that no gate row opens (a
    // plain barrier, a platform): nothing in the story takes it away.
    for (const room_layout::gate_piece& g : l->gates)
        if (g.row < 0 || !s.open_gates.count(g.row)) out.walls.push_back(g.piece);
    // Starts the hazards afresh: one without a row always stays, and one with a row stays until
    // that gate row is open.
    out.hazards.clear();
    for (const room_layout::hazard& h : l->hazards)
        if (h.row < 0 || !s.open_gates.count(h.row)) out.hazards.push_back(h);
    // An unbeaten boss's arena walls: the fight rises about him as he is met, so while he stands
    // no way leads past his arena. One whom the story keeps away at times (by day, before the
    // pass changes, before Pierre's errand, once the big man has talked) may be passed then.
    for (const boss_row& b : boss_rows()) {
        if (b.walls == arena_wall_kind::none || b.wall_count <= 0 || s.beaten.count(std::string(b.object)) ||
            !b.always_stands())
            continue;
        bool here = false;
        for (const reach_target& t : l->targets) here = here || t.name == b.object;
        if (!here) continue;
        if (fight) *fight = true;
        for (int k = 0; k < b.wall_count && k < static_cast<int>(b.wall_at.size()); ++k) {
            // The wall's point is its bottom centre, and only the height is scaled. A wall at
            // (400, 300) with scale 2 is 256 high and covers x 384 to 416 and y 44 to 300.
            const double h = arena_wall_height * b.wall_yscale;
            out.walls.push_back({b.wall_at[k].x - arena_wall_half_width, b.wall_at[k].y - h,
                                 2 * arena_wall_half_width, h, false});
        }
    }
    rehash(out);
    return out;
}

const room_reach& world::explore(const arrival& a, const hero_state& s) {
    bool fight = false;
    const room_layout l = as_it_stands(a.room, s, &fight);
    unsigned holds = s.holds;
    // The game turns the cling off while a fight holds.
    if (fight) holds &= ~static_cast<unsigned>(holds_cling);
    return explore_room(l, a.x, a.y, abilities_of(holds));
}

// Gathers every way out first, whatever its condition, and sorts them into open and shut at the
// end, so a new kind of way needs only to fill in its conditions. Shut ways are appended to
// `shut`, which is not cleared here.
std::vector<way_out> world::exits(int id, const hero_state& s, std::vector<way_out>* shut) {
    std::vector<way_out> all;
    for (const trigger_row* t : trigger_rows()) {
        if (t->room != id || t->target == id) continue;
        if (const auto o = way_target_override.find(t->name); o != way_target_override.end()) {
            // Set down where another way into that room sets him down.
            point a = default_arrival(o->second);
            for (const trigger_row* into : trigger_rows())
                if (into->target == o->second && (into->arrival.x != 0 || into->arrival.y != 0)) {
                    a = into->arrival;
                    break;
                }
            all.push_back({std::string(t->name), o->second, a.x, a.y});
            continue;
        }
        point a = t->arrival;
        // An arrival of (0, 0) in the row means that it names no point, so the target room's own
        // set-up decides.
        if (a.x == 0 && a.y == 0) a = default_arrival(t->target);
        all.push_back({std::string(t->name), t->target, a.x, a.y});
    }
    for (const story_way& w : story_ways)
        if (w.room == id) {
            const point a = w.x == 0 && w.y == 0 ? default_arrival(w.to) : point{w.x, w.y};
            all.push_back({std::string(w.name), w.to, a.x, a.y, w.gate, w.item, std::string(w.name)});
        }
    if (const room_layout* l = layout(id))
        for (const reach_target& t : l->targets) {
            for (const portal_row& p : portal_rows)
                if (t.name == p.object) {
                    way_out e{t.name, p.target, p.arrival_x, p.arrival_y, -1,
                              p.object == "ancient_portal" ? item_portal_key : -1, t.name};
                    // The rift opens once the big man has had his talk at the farm, which waits
                    // for the King's death (portals.cpp, story_characters.cpp).
                    if (p.object == "rift") e.beaten = "king";
                    all.push_back(std::move(e));
                }
            // A door that is always open gets gate -1, the value the check below takes as no
            // condition.
            if (const engine::class_info* c = class_of(t.name))
                if (const door_row* d = door_row_of(*c))
                    all.push_back({t.name, d->target, d->arrive_x, d->arrive_y, d->row == always_open ? -1 : d->row});
        }
    std::vector<way_out> open;
    for (way_out& e : all) {
        // All three conditions must hold, and -1 or an empty name passes. A way with gate 13 and
        // no item or boss is open exactly when row 13 is among the open gates.
        const bool ok = (e.gate < 0 || s.open_gates.count(e.gate)) && (e.item < 0 || s.items.count(e.item)) &&
                        (e.beaten.empty() || s.beaten.count(e.beaten));
        if (ok) open.push_back(std::move(e));
        else if (shut) shut->push_back(std::move(e));
    }
    return open;
}

// Steps back from the first way into the room, arrival by arrival, until a start, whose
// `from.room` is -1. The hops come out last first and are therefore joined in reverse. A start's
// own room gives just its name, an unreached room an empty string; the count of 400 bounds the
// trace.
std::string world_reach::way_into(int room) const {
    const auto it = rooms.find(room);
    if (it == rooms.end()) return "";
    std::vector<std::string> hops;
    std::string tail = std::string(room::name_of(room));
    const way_in* w = &it->second;
    for (int guard = 0; guard < 400 && w->from.room >= 0; ++guard) {
        hops.push_back(std::string(room::name_of(w->from.room)) + " (" + w->moves + ") by " + w->by);
        const auto back = arrivals.find(w->from);
        if (back == arrivals.end()) break;
        w = &back->second;
    }
    std::string out;
    for (auto h = hops.rbegin(); h != hops.rend(); ++h) out += *h + " to ";
    return out + tail;
}

std::vector<std::string> world_reach::ways_into(int room) const {
    std::vector<std::string> out;
    const auto it = rooms.find(room);
    if (it == rooms.end()) return out;
    const way_in* w = &it->second;
    for (int guard = 0; guard < 400 && w->from.room >= 0; ++guard) {
        // Put in at the front because the trace runs backwards: for a by t1 to b by t2 to c, t2 is
        // found first, yet the result is t1, t2.
        out.insert(out.begin(), w->by);
        const auto back = arrivals.find(w->from);
        if (back == arrivals.end()) break;
        w = &back->second;
    }
    return out;
}

world_reach walk_world(world& w, const std::vector<arrival>& from, const hero_state& start) {
    world_reach out;
    hero_state s = start;
    std::deque<arrival> open;
    // The one door into the queue: an arrival already known is dropped, so each is explored once
    // and loops between rooms come to an end. The first way in found is the one kept, for the
    // arrival and for its room.
    const auto add = [&](const arrival& a, const world_reach::way_in& in) {
        if (!out.arrivals.emplace(a, in).second) return;
        out.rooms.emplace(a.room, in);
        open.push_back(a);
    };
    for (const arrival& a : from) add(a, {});
    // The warp list: from any rest point he touches to every one touched so far.
    std::vector<arrival> rests_reached;
    const auto rest_arrival = [&](int room) -> arrival {
        const point d = default_arrival(room);
        // Sets him down at the middle of the shrine's box, 40 above its bottom: a box from x 100
        // to 132 with its bottom at 200 gives (116, 160). Without a shrine in the layout the
        // room's default arrival serves.
        if (const room_layout* l = w.layout(room))
            for (const reach_target& t : l->targets)
                if (t.name == "checkpoint") return {room, (t.box.left + t.box.right) / 2, t.box.bottom - 40};
        return {room, d.x, d.y};
    };
    const auto warp_all = [&](const arrival& at) {
        for (int r : s.rest_points) add(rest_arrival(r), {at, "the warp list", "to the rest point"});
    };
    while (!open.empty()) {
        const arrival a = open.front();
        open.pop_front();
        // A room without a usable file still counts as reached, but nothing is walked from it.
        if (!w.layout(a.room)) continue;
        // Built from the same state as the layout inside `explore`, so the targets stand in the
        // same order and `r.target_reached[t]` belongs to `stands.targets[t]`.
        const room_layout stands = w.as_it_stands(a.room, s);
        const room_reach& r = w.explore(a, s);
        ++out.explorations;
        if (reaches(stands, r, "checkpoint")) {
            rests_reached.push_back(a);
            // The arrival is already in `rests_reached`, so both branches offer it the whole list.
            // Rooms walked earlier need no second look when the list grows, because neither gates
            // nor ways out depend on rest points.
            if (s.rest_points.insert(a.room).second)
                for (const arrival& at : rests_reached) warp_all(at);
            else
                warp_all(a);
        }
        for (const way_out& e : w.exits(a.room, s))
            if (reaches(stands, r, e.target)) add({e.to, e.x, e.y}, {a, e.target, way_to(stands, r, e.target)});
        // Only notes what he comes to, with the first arrival that reached it. Nothing is opened
        // here: a caller that lets a lever or boss change the state has to walk again.
        for (std::size_t t = 0; t < stands.targets.size(); ++t)
            if (r.target_reached[t]) out.touched.emplace(std::make_pair(a.room, stands.targets[t].name), a);
    }
    return out;
}

}  // namespace game
