// Writes the greybox rooms of the world's tables as map files: a floor and walls shaped so
// that every exit can be reached, each trigger of the room where its row puts it, the objects
// of the placement table (gates, flames, story foes), the rest point where the room's spawn
// rule needs one, and the rooms outside the areas that the triggers lead into. The rooms can
// then be refined in the map editor.
//
// usage: redcape_room_generator [--data-dir DIR] [--out DIR] [--only NAME]... [--no-road] [--road-cache FILE]
// The rooms go to DIR/rooms, or to the folder --out names (which the proof then walks); --no-road
// writes them without proving the main road over them.
// Floors go where the hero's feet are when he stands at a room's arrival points: his mask in
// DIR/sprites.json says how far below his origin that is. The placed figures stand on them by
// the boxes of the pictures they stand in, from the same manifest.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/files.hpp"
#include "engine/instance.hpp"
#include "engine/room_data.hpp"
#include "engine/sprites.hpp"
#include "game/bosses/boss_registry.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/story_front_end/ending.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/reachability/stages.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "game/world/rooms/locks.hpp"
#include "game/world/rooms/footstep_surfaces.hpp"
#include "game/world/rooms/placements.hpp"
#include "game/world/rooms/prologue.hpp"
#include "game/world/rooms/standing.hpp"
#include "game/world/rooms/world_objects.hpp"
#include "game/world/travel/rooms_outside.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/travel/triggers.hpp"

namespace {

using engine::layer_data;
using engine::placed_object;
using engine::room_data;

// The rows place a standing hero's origin this far above the floor line they assume.
constexpr double authored_feet = 21;
constexpr double column = 16;       // the floor's resolution
constexpr double step_rise = 32;    // a stair the hero jumps up
constexpr double step_run = 48;
constexpr double wall_plateau = 160;
constexpr double middle_plateau = 160;
constexpr double rung_gap = 80;     // the most between the thin floors the hero jumps up through
constexpr double rung_reach = 88;   // the most he jumps up through one
constexpr double rung_width = 96;
constexpr double thin = 8;

double feet = authored_feet;        // where the hero's mask puts his feet below his origin

struct base_layer {
    const char* name;
    int depth;
    engine::layer_kind kind = engine::layer_kind::instances;
    bool visible = true;
};
const std::vector<base_layer> base_layers = {
    {"Instances_back_4", 500}, {"Instances_back_3", 400}, {"Instances_back_2", 300}, {"Instances_back_1", 200},
    {"Instances_Walls", 100},  {"Instances_Enemies", 50}, {"Instances_Player", 0},   {"Instances_Effects", -50},
    {"Instances_Weather", -100}, {"Instances_Controllers", -200},
};

std::string room_name(int id) {
    if (id == game::ending_room) return "outro_room";
    return std::string(game::room::name_of(id));
}

room_data blank_room(int id, int w, int h) {
    room_data r;
    r.id = id;
    r.name = room_name(id);
    r.width = w;
    r.height = h;
    r.tile_width = 32;
    r.tile_height = 32;
    for (const base_layer& s : base_layers) {
        layer_data l;
        l.name = s.name;
        l.depth = s.depth;
        r.layers.push_back(l);
    }
    return r;
}

layer_data& layer(room_data& r, const std::string& name) {
    for (layer_data& l : r.layers)
        if (l.name == name) return l;
    std::fprintf(stderr, "no layer %s\n", name.c_str());
    std::exit(2);
}

void add_tile_layer(room_data& r, const char* name, int depth, bool visible) {
    layer_data l;
    l.name = name;
    l.kind = engine::layer_kind::tiles;
    l.depth = depth;
    l.visible = visible;
    r.layers.push_back(l);
}

placed_object object(const std::string& cls, double x, double y, double w = 0, double h = 0) {
    placed_object o;
    o.class_name = cls;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return o;
}

void add_wall(room_data& r, double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return;
    layer(r, "Instances_Walls").objects.push_back(object("wall", x, y, w, h));
}

// Walls down the sides of a room, over which no way out leads. They rise well above the room's
// top, and a ceiling spans them there: the hero climbs a wall face as high as it goes, so a wall
// with a top would let him over it and out of the room. The highest way out at the top, and any
// arrival from above, stay far below the ceiling.
constexpr double side_wall_rise = 320;
// The top of the side walls; the ceiling spans them 32 px higher.
double side_wall_top(int room) {
    double highest = 0;
    for (const game::trigger_row* t : game::trigger_rows()) {
        if (t->room == room) highest = std::min(highest, t->box.y);
        if (t->target == room && t->room != room) highest = std::min(highest, t->arrival.y);
    }
    return highest - side_wall_rise;
}
void add_side_walls(room_data& r, double x1, double x2) {
    const double top = side_wall_top(r.id);
    add_wall(r, 0, top, x1, r.height - top);
    add_wall(r, x2, top, r.width - x2, r.height - top);
    add_wall(r, 0, top - 32, r.width, 32);
}

// A lock in open air is no lock: the hero would climb its face, wall-jump or leap over it. So
// each standing lock (a gate, a barrier, a seal, the rubble, an arena wall) gets a wall over it
// from the room's ceiling down to its top, and the passage it shuts is closed above. A lid (the
// temple's illusory floor) lies between floors of its own.
void roof_locks(room_data& r) {
    std::vector<std::string> faults;
    const double ceiling = side_wall_top(r.id) - 32;
    for (const game::lock_box& b : game::locks_of(r, faults))
        if (b.standing() && b.y1 > ceiling) add_wall(r, b.x1, ceiling, b.x2 - b.x1, b.y1 - ceiling);
    for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    if (!faults.empty()) std::exit(2);
}

// The floor of an area room as a height per column, then walls from each run of equal height.
struct floor_profile {
    double x1, x2, ground, bottom;
    std::vector<double> top;   // per column; `bottom` for no floor

    floor_profile(double a, double b, double g, double h) : x1(a), x2(b), ground(g), bottom(h) {
        top.assign(static_cast<std::size_t>(std::ceil((x2 - x1) / column)), ground);
    }
    double col_x(std::size_t k) const { return x1 + column * static_cast<double>(k); }
    void raise(double from, double to, double level) {
        for (std::size_t k = 0; k < top.size(); ++k) {
            const double cx = col_x(k) + column / 2;
            if (cx >= from && cx < to) top[k] = std::min(top[k], level);
        }
    }
    // A plateau with stairs down to the ground on the sides that face the room.
    void plateau(double from, double to, double level, bool left_stairs, bool right_stairs) {
        from = std::max(from, x1);
        to = std::min(to, x2);
        raise(from, to, level);
        for (int k = 1; level + step_rise * k < ground; ++k) {
            const double l = level + step_rise * k;
            if (left_stairs) raise(from - step_run * k, from - step_run * (k - 1), l);
            if (right_stairs) raise(to + step_run * (k - 1), to + step_run * k, l);
        }
    }
    void lower(double from, double to, double level) {
        for (std::size_t k = 0; k < top.size(); ++k) {
            const double cx = col_x(k) + column / 2;
            if (cx >= from && cx < to) top[k] = std::max(top[k], level);
        }
    }
    void pit(double from, double to) { lower(from, to, bottom); }
    double at(double x) const {
        const auto k = static_cast<std::size_t>(std::clamp((x - x1) / column, 0.0, double(top.size() - 1)));
        return top[k];
    }
    void emit(room_data& r) const {
        std::size_t k = 0;
        while (k < top.size()) {
            std::size_t e = k;
            while (e < top.size() && top[e] == top[k]) ++e;
            if (top[k] < bottom) add_wall(r, col_x(k), top[k], column * double(e - k), bottom - top[k]);
            k = e;
        }
    }
};

enum class box_place { left, right, up, down, inside };

// A special trigger that is a door class stands on the floor like the plain doors.
bool is_door_class(std::string_view name) {
    const engine::class_info* c = engine::class_registry::get().find(std::string(name));
    return c && c->is_a(game::prompt_trigger::static_class());
}

box_place place_of(const game::trigger_row& t, const game::setup_row& s, double height) {
    if (t.kind == game::trigger_kind::door || t.kind == game::trigger_kind::inroom_door ||
        (t.kind == game::trigger_kind::special && is_door_class(t.name)))
        return box_place::inside;
    if (t.box.x <= s.bounds.x1) return box_place::left;
    if (t.box.x + t.box.w >= s.bounds.x2) return box_place::right;
    if (t.box.y + t.box.h >= height) return box_place::down;
    return box_place::up;
}

// A floor line of the rows, moved to where the hero's feet are.
double floor_line(double authored) { return authored - authored_feet + feet; }

void place_triggers(room_data& r, int room) {
    for (const game::trigger_row* t : game::trigger_rows()) {
        if (t->room != room) continue;
        std::string cls;
        switch (t->kind) {
        case game::trigger_kind::touch: cls = "trigger_touch"; break;
        case game::trigger_kind::door: cls = "trigger_door"; break;
        case game::trigger_kind::inroom_door: cls = "trigger_inroom_door"; break;
        case game::trigger_kind::special: cls = std::string(t->name); break;
        }
        placed_object o = object(cls, t->box.x, t->box.y, t->box.w, t->box.h);
        if (t->kind != game::trigger_kind::special) o.fields["trigger_name"] = std::string(t->name);
        layer(r, "Instances_Walls").objects.push_back(o);
    }
}

// A placed field's value as the room file must type it: the rows write every value as text,
// and the runtime sets a field only from a value of its kind. The class says the kind; a class
// or a field it lacks stops the generator, so a row never names what nothing reads.
engine::property_value typed_field(std::string_view cls, std::string_view name, std::string_view text) {
    struct kind_of final : engine::field_visitor {
        std::string_view wanted;
        std::optional<engine::field_ref> found;
        void field(std::string_view n, engine::field_ref ref) override {
            if (n == wanted) found = ref;
        }
    } probe;
    probe.wanted = name;
    const engine::class_info* c = engine::class_registry::get().find(std::string(cls));
    if (c && c->make) {
        const std::unique_ptr<engine::instance> made(c->make());
        made->visit_fields(probe);
    }
    if (!probe.found) {
        std::fprintf(stderr, "placed %.*s has no field %.*s\n", int(cls.size()), cls.data(), int(name.size()),
                     name.data());
        std::exit(2);
    }
    const std::string t(text);
    return std::visit(
        [&](auto* field) -> engine::property_value {
            using F = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<F, std::string>) return t;
            else if constexpr (std::is_same_v<F, bool>) return t == "true" || t == "1";
            else if constexpr (std::is_floating_point_v<F>) return std::strtod(t.c_str(), nullptr);
            else return static_cast<std::int64_t>(std::strtoll(t.c_str(), nullptr, 10));
        },
        *probe.found);
}

// How far below its origin a placed figure's feet are while it stands, and whether it floats:
// the box of the picture its class stands in says.
struct figure_feet {
    double below_origin;
    bool floats;
};
figure_feet feet_of(std::string_view cls) {
    static std::map<std::string, figure_feet, std::less<>> known;
    if (const auto k = known.find(cls); k != known.end()) return k->second;
    const std::optional<game::standing_picture> pic = game::standing_picture_of(cls);
    if (!pic) {
        std::fprintf(stderr, "placed %.*s is no class\n", int(cls.size()), cls.data());
        std::exit(2);
    }
    const engine::sprite_info* sp = engine::sprites().get(pic->sprite);
    if (!sp) {
        std::fprintf(stderr, "placed %.*s stands in sprite %d, which the manifest lacks\n", int(cls.size()),
                     cls.data(), pic->sprite);
        std::exit(2);
    }
    return known.emplace(std::string(cls), figure_feet{sp->bbox_bottom - sp->origin_y, pic->floats}).first->second;
}

// A floating foe hovers this far over the floor under it, clear of it, so that nothing pushes
// it into the ground.
constexpr double hover = 8;

// Where a point row's object stands. A figure on the floor line stands there by the feet of its
// standing picture; one whose row gives its y, written where a standing hero's origin would be,
// is moved by the difference between his feet and its own.
double figure_y(const game::placement_row& p, const floor_profile* floor) {
    const bool figure = p.layer == "Instances_Enemies" && p.w == 0 && p.h == 0;
    if (p.y == game::on_floor) {
        if (!floor) {
            std::fprintf(stderr, "placed %.*s on a floor in a room without one\n", int(p.class_name.size()),
                         p.class_name.data());
            std::exit(2);
        }
        const figure_feet f = feet_of(p.class_name);
        return floor->at(p.x) - f.below_origin - (f.floats ? hover : 0);
    }
    if (!figure) return p.y;
    const figure_feet f = feet_of(p.class_name);
    return p.y + feet - f.below_origin - (f.floats ? hover : 0);
}

// The room's objects of the placement table, and the tile layers they show or hide.
void place_objects(room_data& r, int room, const floor_profile* floor) {
    for (const game::placement_row* row : game::placement_rows()) {
        const game::placement_row& p = *row;
        if (p.room != room) continue;
        placed_object o = object(std::string(p.class_name), p.x, figure_y(p, floor), p.w, p.h);
        for (const game::placed_field& f : p.fields)
            if (!f.name.empty()) o.fields[std::string(f.name)] = typed_field(p.class_name, f.name, f.value);
        layer(r, std::string(p.layer)).objects.push_back(o);
    }
    for (const game::tile_layer_row* t : game::tile_layer_rows())
        if (t->room == room) add_tile_layer(r, std::string(t->name).c_str(), t->depth, t->visible);
}

// The surface the room's row gives every floor in it: one marker over the whole room, so it
// holds whatever shape the floor takes. Plain ground needs none.
void lay_footstep_surface(room_data& r) {
    const std::string_view cls = game::footstep_marker_class(game::footstep_row_of_room(r.id).surface);
    if (cls.empty()) return;
    layer(r, "Instances_Walls").objects.push_back(object(std::string(cls), 0, 0, r.width, r.height));
}

// Where a rest point stands: on the ground, off every feature, near the room's middle.
double ground_spot(const floor_profile& f) {
    const double mid = f.x1 + (f.x2 - f.x1) * 0.58;
    for (double d = 0; d < f.x2 - f.x1; d += column)
        for (double x : {mid + d, mid - d}) {
            bool flat = x - 64 > f.x1 && x + 64 < f.x2;
            for (double dx = -64; flat && dx <= 64; dx += column) flat = f.at(x + dx) == f.ground;
            if (flat) return std::round(x / column) * column;
        }
    return mid;
}

struct stand {
    double x, floor;
    box_place at;
    double from = 0, to = 0;   // a dais's span
};

// Where an arena wall's box reaches left and right of its origin: its class's sprite says.
std::pair<double, double> wall_reach(game::arena_wall_kind kind) {
    const char* cls = kind == game::arena_wall_kind::gank ? "gankwall"
                      : kind == game::arena_wall_kind::mirror ? "mirrorwall"
                                                              : "forcewall";
    const engine::class_info* c = engine::class_registry::get().find(cls);
    const std::unique_ptr<engine::instance> made(c && c->make ? c->make() : nullptr);
    const engine::sprite_info* sp = made ? engine::sprites().get(made->sprite_index) : nullptr;
    if (!sp) {
        std::fprintf(stderr, "no sprite for the arena wall %s\n", cls);
        std::exit(2);
    }
    return {sp->bbox_left - sp->origin_x, sp->bbox_right - sp->origin_x};
}

// The floor under the walls of the bosses placed in the room. A lone wall, or each of two at
// different heights, stands on a plateau of its own as an arrival does; the span between two
// walls at one height is the arena's floor, returned as a dais to raise once the rest stands.
// A wall's bottom is its origin: its y is the floor line.
std::vector<stand> add_arena_stands(std::vector<stand>& stands, int room) {
    std::vector<stand> daises;
    for (const game::placement_row* p : game::placement_rows()) {
        if (p->room != room) continue;
        for (const game::boss_row& b : game::boss_rows()) {
            if (b.object != p->class_name || b.wall_count == 0) continue;
            const game::boss_point w0 = b.wall_at[0], w1 = b.wall_at[b.wall_count - 1];
            if (b.wall_count == 2 && w0.y == w1.y) {
                const auto [left, right] = wall_reach(b.walls);
                const double a = std::min(w0.x, w1.x) + left, z = std::max(w0.x, w1.x) + right;
                daises.push_back({(a + z) / 2, w0.y, box_place::inside, a, z});
                continue;
            }
            for (int k = 0; k < b.wall_count; ++k) stands.push_back({b.wall_at[k].x, b.wall_at[k].y, box_place::inside});
        }
    }
    return daises;
}


// Whether a plateau would wall in a lower floor that a hero must stand on.
bool buries(const floor_profile& f, const std::vector<stand>& stands, double level) {
    for (const stand& o : stands)
        if (o.floor > level && (f.at(o.x - 8) < o.floor || f.at(o.x + 8) < o.floor)) return true;
    return false;
}

// A storey above another floor: a thin floor over the span, and thin rungs under its middle
// from the terrain below, which the hero jumps up through.
void add_ledge(room_data& r, const floor_profile& f, std::pair<double, double> span, double level) {
    auto& walls = layer(r, "Instances_Walls").objects;
    walls.push_back(object("wall_thin", span.first, level, span.second - span.first, thin));
    const double mid = (span.first + span.second) / 2;
    // Even gaps no taller than the hero's jump through a thin floor reaches, and never so short
    // that he touches two pieces at once.
    const double rise = f.at(mid) - level;
    const int gaps = rise <= rung_reach ? 1 : static_cast<int>(std::ceil(rise / rung_gap));
    for (int k = 1; k < gaps; ++k)
        walls.push_back(object("wall_thin", mid - rung_width / 2, std::round(level + rise * k / gaps), rung_width, thin));
}

// Whether a ledge of the terrain rows carries the stand, so no plateau is raised to it.
constexpr double shelf_depth = 32;
bool on_shelf(const stand& st, int room) {
    for (const game::terrain_row& t : game::terrain_rows())
        if (t.room == room && t.kind == game::terrain_kind::shelf && t.level == st.floor && st.x >= t.x1 && st.x < t.x2)
            return true;
    return false;
}

// Raises an arena's floor to its walls' feet. One that would wall in a way in, or walls below
// the floor, the rows must mend: said, and left as the rows shape it.
void raise_dais(floor_profile& f, const std::vector<stand>& stands, const stand& d, std::string_view room) {
    const double from = f.x1 + std::floor((d.from - f.x1) / column) * column;
    const double to = f.x1 + std::ceil((d.to - f.x1) / column) * column;
    floor_profile tried = f;
    tried.plateau(from, to, d.floor, true, true);
    bool fits = !buries(tried, stands, d.floor);
    for (double x = from; fits && x < to; x += column) fits = tried.at(x + column / 2) == d.floor;
    if (fits) f = tried;
    else std::fprintf(stderr, "%.*s: the floor cannot meet the arena walls at y %g; its rows must carry them\n",
                      int(room.size()), room.data(), d.floor);
}

// The shapes of floor the room's objects need, laid over the floor the ways through it shaped;
// a low ceiling or a ledge is a wall of its own, returned to be written with the rest.
std::vector<game::terrain_row> shape_for_objects(floor_profile& f, int room) {
    std::vector<game::terrain_row> ceilings;
    for (const game::terrain_row& t : game::terrain_rows()) {
        if (t.room != room) continue;
        switch (t.kind) {
        case game::terrain_kind::cliff: f.raise(t.x1, t.x2, t.level); break;
        case game::terrain_kind::stairs: f.plateau(t.x1, t.x2, t.level, true, true); break;
        case game::terrain_kind::sink: f.lower(t.x1, t.x2, t.level); break;
        case game::terrain_kind::block:
        case game::terrain_kind::shelf: ceilings.push_back(t); break;
        }
    }
    return ceilings;
}

room_data area_room(const game::setup_row& s) {
    const double x1 = s.bounds.x1, x2 = s.bounds.x2;
    const int w = static_cast<int>(x2 + 64), h = static_cast<int>(s.bounds.y2 + 64);
    room_data r = blank_room(s.room, w, h);

    // What the hero must stand on: every arrival into the room, its fixed spawn, and the
    // floor at each of its triggers.
    std::vector<stand> stands;
    std::vector<std::pair<double, double>> pits;
    for (const game::trigger_row* t : game::trigger_rows()) {
        // An arrival above the camera's top bound drops in from above (the fall into the bluff).
        if (t->target == s.room && t->room != s.room && (t->arrival.x != 0 || t->arrival.y != 0) &&
            t->arrival.y >= s.bounds.y1)
            stands.push_back({t->arrival.x, t->arrival.y + feet, box_place::inside});
        if (t->room != s.room) continue;
        const box_place p = place_of(*t, s, h);
        const double bottom = t->box.y + t->box.h;
        switch (p) {
        case box_place::down: pits.push_back({t->box.x, t->box.x + t->box.w}); break;
        case box_place::up:
            // The hero jumps into it from the top of a tower below it.
            stands.push_back({t->box.x + t->box.w / 2, floor_line(bottom + 80), box_place::inside});
            break;
        default: stands.push_back({t->box.x + t->box.w / 2, floor_line(bottom), p}); break;
        }
        if (t->kind == game::trigger_kind::inroom_door)
            stands.push_back({t->arrival.x, t->arrival.y + feet, box_place::inside});
    }
    if (s.spawn.kind == game::spawn_kind::fixed) stands.push_back({s.spawn.x, s.spawn.y + feet, box_place::inside});
    for (const game::arrival_row* a : game::object_arrival_rows())
        if (a->room == s.room) stands.push_back({a->x, a->y + feet, box_place::inside});
    const std::vector<stand> daises = add_arena_stands(stands, s.room);

    double ground = 0;
    for (const stand& st : stands) ground = std::max(ground, st.floor);
    if (stands.empty()) ground = s.bounds.y2 - 96;
    floor_profile f(x1, x2, ground, h);
    // Lower plateaus first, so that a higher one is judged against what stands below it.
    std::sort(stands.begin(), stands.end(), [](const stand& a, const stand& b) { return a.floor > b.floor; });
    std::vector<std::pair<double, double>> ledge_spans;
    std::vector<double> ledge_floors;
    for (const stand& st : stands) {
        if (st.floor >= ground || on_shelf(st, s.room)) continue;
        double from = st.x - middle_plateau / 2, to = st.x + middle_plateau / 2;
        if (st.at == box_place::left) from = x1, to = x1 + wall_plateau;
        if (st.at == box_place::right) from = x2 - wall_plateau, to = x2;
        floor_profile tried = f;
        tried.plateau(from, to, st.floor, st.at != box_place::left, st.at != box_place::right);
        if (buries(tried, stands, st.floor)) {
            // Stands of one storey that meet share its floor.
            from = std::max(from, x1), to = std::min(to, x2);
            bool joined = false;
            for (std::size_t k = 0; k < ledge_spans.size() && !joined; ++k)
                if (ledge_floors[k] == st.floor && from <= ledge_spans[k].second && ledge_spans[k].first <= to) {
                    ledge_spans[k] = {std::min(from, ledge_spans[k].first), std::max(to, ledge_spans[k].second)};
                    joined = true;
                }
            if (!joined) {
                ledge_spans.push_back({from, to});
                ledge_floors.push_back(st.floor);
            }
        } else {
            f = tried;
        }
    }
    for (const stand& d : daises) raise_dais(f, stands, d, game::room::name_of(s.room));
    for (auto [a, b] : pits) f.pit(a, b);
    for (const game::terrain_row& c : shape_for_objects(f, s.room)) {
        if (c.kind == game::terrain_kind::shelf) add_wall(r, c.x1, c.level, c.x2 - c.x1, shelf_depth);
        else add_wall(r, c.x1, 0, c.x2 - c.x1, c.level);
    }
    f.emit(r);
    for (std::size_t k = 0; k < ledge_spans.size(); ++k) add_ledge(r, f, ledge_spans[k], ledge_floors[k]);
    add_side_walls(r, x1, x2);

    const double rest_x = ground_spot(f);
    if (s.spawn.kind == game::spawn_kind::checkpoint)
        layer(r, "Instances_Walls").objects.push_back(object("checkpoint", rest_x, ground - feet));
    if (s.spawn.kind == game::spawn_kind::camp)
        layer(r, "Instances_Walls").objects.push_back(object("camp", rest_x, ground - feet + game::camp_rise));

    place_triggers(r, s.room);
    place_objects(r, s.room, &f);
    roof_locks(r);
    lay_footstep_surface(r);
    layer(r, "Instances_Controllers").objects.push_back(object("room_controller", 0, 0));
    return r;
}

// The span of the house's loft, over the door: where the portal home, the lay-to-rest spot
// and the fox beside it stand.
constexpr double loft_from = 656, loft_to = 912;

// Room to stand and to go through the basement's door, under the ground floor.
constexpr double basement_height = 192;

// The family house: a ground floor over a basement, joined by its two in-room doors, and a loft
// over the ground floor.
room_data house(const game::setup_row& s) {
    room_data r = blank_room(s.room, static_cast<int>(s.bounds.x2 + 64), static_cast<int>(s.bounds.y2 + 64));
    const double ground_floor = 491 + feet, basement = 875 + feet;
    // The ground floor is a deep floor of boards, down to the basement's ceiling, so that it
    // reads as the house's floor and not as a ledge in the air over the basement.
    add_wall(r, s.bounds.x1, ground_floor, s.bounds.x2 - s.bounds.x1, basement - basement_height - ground_floor);
    add_wall(r, s.bounds.x1, basement, s.bounds.x2 - s.bounds.x1, r.height - basement);
    // The loft over the ground floor: the last portal sets the hero down on it, and the
    // lay-to-rest spot waits on it once the story is over; rungs lead up from the ground floor.
    const double loft = game::final_rest_hero_y + feet;
    add_ledge(r, floor_profile(s.bounds.x1, s.bounds.x2, ground_floor, r.height), {loft_from, loft_to}, loft);
    add_side_walls(r, s.bounds.x1, s.bounds.x2);
    add_tile_layer(r, "Tiles_Door", 90, false);
    place_triggers(r, s.room);
    place_objects(r, s.room, nullptr);
    lay_footstep_surface(r);
    layer(r, "Instances_Controllers").objects.push_back(object("room_controller", 0, 0));
    return r;
}

// A room outside the areas and the story object that stands in it. The prologue's scenes have a
// floor for the cutscene figures and a controller for their cutscene camera; the screens of text
// have neither, so nothing but their words is drawn and the music of the room before goes on.
room_data story_room(int id, int w, int h, const char* story_object, double floor_y = 0) {
    room_data r = blank_room(id, w, h);
    if (floor_y > 0) {
        add_wall(r, 0, floor_y, w, h - floor_y);
        layer(r, "Instances_Controllers").objects.push_back(object("room_controller", 0, 0));
    }
    if (story_object) layer(r, "Instances_Controllers").objects.push_back(object(story_object, 0, 0));
    place_objects(r, id, nullptr);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data_dir = "data";
    std::string out_dir;
    std::set<std::string> only;
    bool prove = true;
    // The proofs of rooms whose terrain has not changed are kept here between runs.
    std::string road_cache = std::filesystem::is_directory("build") ? "build/reach_cache.txt" : "";
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--data-dir" && k + 1 < argc) data_dir = argv[++k];
        else if (a == "--out" && k + 1 < argc) out_dir = argv[++k];
        else if (a == "--only" && k + 1 < argc) only.insert(argv[++k]);
        else if (a == "--no-road") prove = false;
        else if (a == "--road-cache" && k + 1 < argc) road_cache = argv[++k];
        else {
            std::fprintf(stderr, "usage: redcape_room_generator [--data-dir DIR] [--out DIR] [--only NAME]... [--no-road] "
                                 "[--road-cache FILE]\n");
            return 2;
        }
    }
    std::string error;
    if (engine::sprites().load_file(data_dir + "/sprites.json", error)) {
        if (const engine::sprite_info* m = engine::sprites().get(engine::sprites().find("spr_player_mask")))
            feet = m->bbox_bottom - m->origin_y;
    } else {
        std::fprintf(stderr, "%s; floors assume the hero's feet %g px below his origin\n", error.c_str(), feet);
    }

    std::vector<room_data> out;
    for (const game::setup_row* s : game::setup_tables_rows()) {
        if (!s->hero) continue;
        out.push_back(s->room == game::room::northern_valley_5 ? house(*s) : area_room(*s));
    }
    out.push_back(story_room(game::room::intro_0, 3000, 1100, nullptr, game::prologue_floor_y));
    out.push_back(story_room(game::room::intro_1, 3000, 1100, nullptr, game::prologue_floor_y));
    out.push_back(story_room(game::room::intro_original, 960, 540, "intro"));
    // The older title menu starts its new game here: the same prologue as the first room.
    out.push_back(story_room(game::room::intro_room, 960, 540, "intro"));
    out.push_back(story_room(game::room::narration_room, 960, 540, "narration_nocamera"));
    out.push_back(story_room(game::ending_room, 960, 540, "outro"));
    out.push_back(story_room(game::room::credits_room, 960, 540, "credits"));

    const std::filesystem::path rooms = out_dir.empty() ? std::filesystem::path(data_dir) / "rooms" : std::filesystem::path(out_dir);
    if (std::error_code ec; !std::filesystem::create_directories(rooms, ec) && ec) {
        std::fprintf(stderr, "%s: cannot make the folder: %s\n", rooms.string().c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0;
    for (const room_data& r : out) {
        if (!only.empty() && !only.count(r.name)) continue;
        const auto path = rooms / (r.name + ".tmj");
        if (!engine::write_file_atomic(path.string(), engine::write_tiled_room(r))) {
            std::fprintf(stderr, "%s: cannot write the room\n", path.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d rooms written to %s\n", written, rooms.string().c_str());
    // What was written is walked along the story's main road, and held to its stages and locks;
    // the rooms are written either way, so that one in the middle of its rework can be looked
    // at, but a proof that fails makes the run fail.
    bool proved = true;
    if (prove) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!road_cache.empty() && !game::load_reach_cache(road_cache, error))
            std::fprintf(stderr, "%s; every room is proved anew\n", error.c_str());
        const std::size_t kept = game::reach_cache_size();
        game::world w(rooms.string());
        const game::proof_report p = game::prove_all(game::main_road(), w);
        const game::road_report& rep = p.road;
        for (const std::string& t : p.told) std::printf("%s\n", t.c_str());
        for (const std::string& f : p.faults) std::printf("%s\n", f.c_str());
        proved = p.faults.empty();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const std::size_t anew = game::reach_cache_size() - kept;
        if (rep.first_out_of_reach < 0)
            std::printf("the main road: all %zu legs within reach%s (%.1f s, %zu room proofs anew)\n", rep.legs.size(),
                        proved ? ", and nothing beyond its stages" : ", but its stages or locks fail", s, anew);
        else
            std::printf("the main road breaks at leg %d (%.1f s)\n", rep.first_out_of_reach, s);
        if (!road_cache.empty() && !game::save_reach_cache(road_cache, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    return proved ? 0 : 1;
}
