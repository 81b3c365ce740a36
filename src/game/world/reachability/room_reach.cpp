#include "game/world/reachability/room_reach.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <tuple>

#include "engine/files.hpp"
#include "engine/instance.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/player/movement_constants.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "step_sources_hash.hpp"

namespace game {

namespace {

// His box and his jumps, from his step's own numbers.
constexpr double half_width = motion::half_width;
constexpr double body_height = motion::body_height;
constexpr double feet_below_origin = motion::feet_below_origin;
// An object placed without a size is reached when his box comes within this of its point.
constexpr double object_reach = 24;
// A gate placed without a size has its sprite's box (gate_sprites.hpp), on its bottom centre.
constexpr double gate_half_width = 32, gate_height = 128;
// A ledge is caught by the top of his box, so a jump reaches a top `rise + body_height` over
// his feet; in the air he covers `air_factor` of his top speed a frame.
constexpr double jump_rise = motion::rise_of(motion::jump_speed) + 1;
constexpr double air_pace = motion::air_factor * motion::run_speed + 0.1;
// The lightest fall any move gives him: an air slash's, slashing again as each ends. The plunge
// only falls faster, and the cling's slide down a wall is the climb's own move.
constexpr double lightest_gravity = std::min({motion::gravity, motion::slash_gravity, motion::plunge_gravity});
// How far the aerial dash alone carries him.
constexpr double aerial_dash_reach = motion::aerial_dash_steps * motion::aerial_dash_pace * motion::run_speed;
// How far the sword dash carries him, with the charged swing's steps before it and the slide
// after it counted generously (four times the window's own reach).
constexpr double sword_dash_reach = 4 * motion::sword_dash_pace * motion::sword_dash_window + 16;
// Slack about each bound, so that a bound never skips a run that would find something.
constexpr double bound_margin = 48;
// How near a foe his jump's top must come for a strike on it to land.
constexpr double strike_reach_x = 64, strike_reach_y = 64;
// A walk off an edge sets out this far from it, so he leaves it at a run.
constexpr double walk_run_up = 40;
// A climb is worth trying for what lies this near the wall's foot or top.
constexpr double climb_reach = 240;

// Frame bounds per move: a jump lands well within them, a climb takes a few wall jumps.
constexpr int jump_frames = 240;
constexpr int climb_frames = 900;
constexpr int settle_frames = 240;

std::uint64_t mix(std::uint64_t h, double v) {
    std::uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(v));
    std::memcpy(&bits, &v, sizeof(bits));
    h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// The placed things that hurt or kill on touch (hazards.hpp, traps.hpp, the spike strip).
bool is_hazard(const engine::class_info& c) {
    for (const char* name : {"hitbox_spikes", "fire_static", "trap_spinner_v", "static_trap", "trap_obelisk_small"})
        if (const engine::class_info* h = engine::class_registry::get().find(name); h && c.is_a(*h)) return true;
    return false;
}

bool is_class(const std::string& name, const engine::class_info& base, const engine::class_info** out = nullptr) {
    const engine::class_info* c = engine::class_registry::get().find(name);
    if (out) *out = c;
    return c && c->is_a(base);
}

std::string trigger_name_of(const engine::placed_object& o) {
    const auto it = o.fields.find("trigger_name");
    if (it != o.fields.end())
        if (const auto* s = std::get_if<std::string>(&it->second); s && !s->empty()) return *s;
    return o.class_name;
}

// Frames to come down `dy` px below the take-off (up is negative) in a jump with the fall
// `fall` a frame, capped, moving as the step moves him (motion::rise_of).
double frames_to_fall(double dy, double rise_speed, double fall) {
    double v = -rise_speed, y = 0;
    for (int t = 1; t < 600; ++t) {
        y += v;
        if (v > 0 && y >= dy) return t;
        v = std::min(v + fall, motion::fall_cap);
    }
    return 600;
}

// What bounds a jump's reach: the fall he has through it, an aerial jump at its top, and what a
// dash adds to it.
struct jump_shape {
    double fall = motion::gravity;
    bool aerial = false;
    double bonus = 0;
    // An aerial dash at the top holds him up its whole run and lifts him: he comes down that
    // much later, wherever he lands.
    bool dash = false;
    // How high the ground jump lifts his feet, and the aerial jump from its top.
    constexpr double first_rise() const { return motion::rise_of(motion::jump_speed, fall) + 1; }
    constexpr double aerial_rise() const { return aerial ? motion::rise_of(motion::aerial_jump_speed, fall) + 1 : 0; }
    constexpr double rise() const { return first_rise() + aerial_rise(); }
    // Frames aloft until he comes down `dy` below the take-off (up is negative).
    double frames(double dy) const {
        const double held_up = dash ? motion::aerial_dash_steps + 2 * motion::aerial_dash_lift / fall : 0;
        if (!aerial) return frames_to_fall(std::max(dy, -first_rise()), motion::jump_speed, fall) + held_up;
        // The aerial jump sets out at the top of a ground jump: its time aloft adds to that rise's.
        return motion::jump_speed / fall +
               frames_to_fall(std::max(dy + first_rise(), -aerial_rise()), motion::aerial_jump_speed, fall);
    }
};

jump_shape shape_of(move_kind kind) {
    switch (kind) {
    case move_kind::slash_jump:
    case move_kind::slash_glide: return {.fall = lightest_gravity};
    case move_kind::aerial_jump: return {.aerial = true};
    case move_kind::slash_aerial_jump: return {.fall = lightest_gravity, .aerial = true};
    case move_kind::aerial_dash: return {.bonus = aerial_dash_reach, .dash = true};
    case move_kind::slash_aerial_dash:
    case move_kind::slash_through_aerial_dash: return {.fall = lightest_gravity, .bonus = aerial_dash_reach, .dash = true};
    case move_kind::sword_dash: return {.bonus = sword_dash_reach};
    default: return {};
    }
}
bool dashes(move_kind kind) { return shape_of(kind).dash; }

// A dash's reach is granted half again upward, which holds the aerial dash's own lift.
static_assert(aerial_dash_reach / 2 >= motion::rise_of(motion::aerial_dash_lift, lightest_gravity));

struct explorer {
    const room_layout& room;
    const ability_set& abilities;
    room_reach& out;
    move_sim sim;

    explorer(const room_layout& r, const ability_set& a, room_reach& o)
        : room(r), abilities(a), out(o), sim(r.width, r.height, r.walls) {}

    bool foe_near(const engine::rect& hero) const {
        for (const reach_target& t : room.targets)
            if (t.foe && hero.right > t.box.left - strike_reach_x && hero.left < t.box.right + strike_reach_x &&
                hero.bottom > t.box.top - strike_reach_y && hero.top < t.box.bottom + strike_reach_y)
                return true;
        return false;
    }

    // Whether a foe stands where a jump of `shape` from (x, feet) toward `dir` could bring his box
    // near it at its top.
    bool foe_within_a_jump(double x, double feet, int dir, const jump_shape& shape) const {
        const double across =
            air_pace * frames_to_fall(0, motion::jump_speed, shape.fall) / 2 + half_width + strike_reach_x;
        const double lo = dir > 0 ? x - half_width - strike_reach_x : x - across;
        const double hi = dir > 0 ? x + across : x + half_width + strike_reach_x;
        const double top = feet - shape.first_rise() - body_height;
        for (const reach_target& t : room.targets)
            if (t.foe && t.box.right > lo && t.box.left < hi && t.box.bottom > top - strike_reach_y &&
                t.box.top < feet + strike_reach_y)
                return true;
        return false;
    }

    int place_at(const hero_sample& s) const {
        int best = -1;
        double best_d = 3;
        for (std::size_t i = 0; i < out.places.size(); ++i) {
            const standing_place& p = out.places[i];
            const double d = std::abs(s.box.bottom - p.y);
            if (d < best_d && s.box.right > p.left && s.box.left < p.right) {
                best = static_cast<int>(i);
                best_d = d;
            }
        }
        return best;
    }

    // Runs one move; marks every place stood on and every target touched. Returns the place he
    // ends on, -1 when he ends in the air or out of the room.
    int run(move_kind kind, double x, double y, bool right, int from) {
        ++out.moves;
        sim.start(x, y, abilities, right);
        bool airborne = false;
        int still = 0, stood = -1;
        double last_x = x;
        const int limit = kind == move_kind::cling_climb ? climb_frames
                          : kind == move_kind::walk      ? static_cast<int>(room.width / 3.5) + 60
                          : kind == move_kind::settle    ? settle_frames
                                                         : jump_frames;
        bool at_top = false;
        struck = -1;
        for (int f = 0; f < limit; ++f) {
            const hero_sample now = sim.sample();
            const bool top = airborne && !at_top && now.v_speed >= 0;
            if (top) at_top = true;
            // The aerial moves open only on a strike at a foe within his reach.
            if (top && foe_near(now.box)) struck = f;
            const move_moment m{.frame = f, .aloft = airborne, .rising = airborne && now.v_speed < 0,
                                .at_top = struck == f, .since_top = struck < 0 ? -1 : f - struck};
            const held_keys k = move_keys(kind, m, right);
            if (!sim.step(k)) return -1;
            const hero_sample s = sim.sample();
            // A touch that hurts or kills ends the move there.
            for (const room_layout::hazard& h : room.hazards)
                if (s.box.overlaps(h.box)) return -1;
            for (std::size_t t = 0; t < room.targets.size(); ++t)
                if (!out.target_reached[t] && s.box.overlaps(room.targets[t].box)) {
                    out.target_reached[t] = true;
                    out.target_move[t] = static_cast<int>(kind);
                    out.target_from[t] = from;
                }
            if (s.y > room.height + 64) return -1;
            if (!s.grounded) {
                airborne = true;
                still = 0;
                continue;
            }
            const int here = place_at(s);
            if (here >= 0) {
                if (!out.place_reached[here]) {
                    out.place_reached[here] = true;
                    out.edges.push_back({from, here, kind, x, right});
                    fresh.push_back(here);
                }
                stood = here;
            }
            // A walk is done once he makes no headway: against a wall, the push-out may rock him
            // by a pixel without his ever standing still.
            if ((right ? s.x - last_x : last_x - s.x) > 2) {
                still = 0;
                last_x = s.x;
            } else {
                ++still;
            }
            const bool done_walking = kind == move_kind::walk && still >= 8;
            const bool landed = airborne && kind != move_kind::walk && f > 2;
            const bool settled = kind == move_kind::settle && still >= 3;
            // A drop through a floor that holds him ends at once.
            if (kind == move_kind::drop_through && !airborne && f > 8) return stood;
            // Off an edge and down, a walk ends where he lands: that place is explored in its turn.
            if (landed || done_walking || settled || (kind == move_kind::walk && airborne)) return stood;
        }
        return stood;
    }

    // Whether something not yet reached lies within the reach of a move `kind` from (x, feet)
    // toward `dir`.
    bool worth_jumping(double x, double feet, int dir, move_kind kind) const {
        const jump_shape shape = shape_of(kind);
        const double up = shape.rise() + body_height;
        const auto within = [&](double left, double right, double top) {
            const double dy = top - feet;   // negative: above him
            if (dy < -up - shape.bonus * 0.5) return false;
            const double across = air_pace * shape.frames(dy) + bound_margin + shape.bonus;
            const double lo = dir > 0 ? x - half_width - bound_margin : x - across;
            const double hi = dir > 0 ? x + across : x + half_width + bound_margin;
            return right > lo && left < hi;
        };
        for (std::size_t i = 0; i < out.places.size(); ++i)
            if (!out.place_reached[i] && within(out.places[i].left, out.places[i].right, out.places[i].y)) return true;
        for (std::size_t t = 0; t < room.targets.size(); ++t) {
            const engine::rect& b = room.targets[t].box;
            if (!out.target_reached[t] && !room.targets[t].figure && within(b.left, b.right, b.bottom)) return true;
        }
        return false;
    }

    // A wall rising beside the place's end, high enough that only a climb gets him over it,
    // with something not yet reached up its face or beyond its top.
    bool worth_climbing(const standing_place& p, int dir) const {
        const double edge = dir > 0 ? p.right : p.left;
        for (const move_sim::piece& w : room.walls) {
            const bool beside = dir > 0 ? std::abs(w.x - edge) < 4 : std::abs(w.x + w.w - edge) < 4;
            if (!beside || !(w.y < p.y - jump_rise && w.y + w.h > p.y - body_height)) continue;
            const auto near = [&](double left, double right, double top) {
                const double lo = dir > 0 ? edge - climb_reach : edge - climb_reach - w.w;
                const double hi = dir > 0 ? edge + w.w + climb_reach : edge + climb_reach;
                return top < p.y - jump_rise && top > w.y - 2 * body_height && right > lo && left < hi;
            };
            for (std::size_t i = 0; i < out.places.size(); ++i)
                if (!out.place_reached[i] && near(out.places[i].left, out.places[i].right, out.places[i].y)) return true;
            for (std::size_t t = 0; t < room.targets.size(); ++t) {
                const engine::rect& b = room.targets[t].box;
                if (!out.target_reached[t] && !room.targets[t].figure && near(b.left, b.right, b.bottom)) return true;
            }
        }
        return false;
    }

    void explore_place(int i) {
        const standing_place p = out.places[i];
        const double y = p.y - feet_below_origin;
        const double lo = p.left + half_width + 1, hi = p.right - half_width - 1;
        if (hi < lo) return;
        // A walk across the whole top only when something to reach stands on it; else it sets
        // out a step from the edge it walks off.
        bool along = false;
        for (std::size_t t = 0; t < room.targets.size(); ++t) {
            const engine::rect& b = room.targets[t].box;
            along = along || (!out.target_reached[t] && !room.targets[t].figure && b.right > p.left && b.left < p.right && b.bottom > p.y - body_height - 8 &&
                              b.top < p.y);
        }
        run(move_kind::walk, along ? hi : std::min(hi, lo + walk_run_up), y, false, i);
        run(move_kind::walk, along ? lo : std::max(lo, hi - walk_run_up), y, true, i);
        std::vector<double> points{lo, hi};
        for (double x = lo + 80; x < hi - 40; x += 80) points.push_back(x);
        for (const double x : points)
            for (const int dir : {-1, 1}) {
                const bool right = dir > 0;
                // Each move only while something is still left within its reach; the slashing
                // jumps, the higher and longer, after the plain ones.
                for (const move_kind kind : {move_kind::jump, move_kind::jump_then_drift, move_kind::slash_jump,
                                             move_kind::slash_glide})
                    if (worth_jumping(x, p.y, dir, kind)) run(kind, x, y, right, i);
                // With no foe his jump's top can come near, the aerial moves never open.
                // The slashing dash holds the plain one's keys up to the top, so it comes to the
                // same top: where the plain one found no foe to strike there, it would only replay it.
                bool dash_unstruck = false;
                // The dash slashed through rises as the slashing jump does to a top of its own.
                for (const move_kind kind : {move_kind::aerial_jump, move_kind::slash_aerial_jump, move_kind::aerial_dash,
                                             move_kind::slash_aerial_dash, move_kind::slash_through_aerial_dash}) {
                    const bool held = dashes(kind) ? abilities.aerial_dash : abilities.aerial_jump;
                    const move_kind to_top = kind == move_kind::slash_aerial_dash          ? move_kind::aerial_dash
                                             : kind == move_kind::slash_through_aerial_dash ? move_kind::slash_jump
                                                                                            : kind;
                    if (kind == move_kind::slash_aerial_dash && dash_unstruck) continue;
                    if (held && foe_within_a_jump(x, p.y, dir, shape_of(to_top)) && worth_jumping(x, p.y, dir, kind)) {
                        run(kind, x, y, right, i);
                        if (kind == move_kind::aerial_dash) dash_unstruck = struck < 0;
                    }
                }
            }
        if (abilities.sword_dash)
            for (const int dir : {-1, 1}) {
                const double x = dir > 0 ? hi : lo;
                if (worth_jumping(x, p.y, dir, move_kind::sword_dash)) run(move_kind::sword_dash, x, y, dir > 0, i);
            }
        if (abilities.wall_cling)
            for (const int dir : {-1, 1})
                if (worth_climbing(p, dir))
                    run(move_kind::cling_climb, dir > 0 ? hi : lo, y, dir > 0, i);
        if (p.thin) run(move_kind::drop_through, (lo + hi) / 2, y, true, i);
    }

    void go(double x, double y) {
        run(move_kind::settle, x, y, true, -1);
        for (std::size_t k = 0; k < fresh.size(); ++k) explore_place(fresh[k]);
        out.frames = sim.frames_run();
    }

    std::vector<int> fresh;   // places reached, in the order they were first stood on
    int struck = -1;          // the frame of the last move's strike at its jump's top, -1 for none
};

}  // namespace

move_bound bound_of(move_kind kind) {
    const jump_shape s = shape_of(kind);
    return {s.rise() + s.bonus / 2, air_pace * s.frames(0) + s.bonus};
}

held_keys move_keys(move_kind kind, const move_moment& m, bool right) {
    const int f = m.frame;
    const bool at_top = m.at_top;
    held_keys k;
    const bool steered = kind != move_kind::settle && kind != move_kind::drop_through;
    k.left = steered && !right;
    k.right = steered && right;
    switch (kind) {
    case move_kind::settle:
    case move_kind::walk: break;
    case move_kind::jump:
    case move_kind::slash_jump:
    case move_kind::slash_glide:
        // Up held all the while: a ledge he catches is climbed at once.
        k.up = true;
        k.jump = f < 12;
        // A slash pressed every other frame in the air, so that each begins as the last ends:
        // while he rises, so that he goes his highest and still falls free to catch a ledge, or
        // all the way, so that he goes his farthest.
        if (kind != move_kind::jump) k.attack = (kind == move_kind::slash_glide ? m.aloft : m.rising) && f % 2 == 1;
        break;
    case move_kind::jump_then_drift:
        k.up = true;
        k.jump = f < 12;
        if (f < 20) k.left = k.right = false;
        break;
    case move_kind::cling_climb:
        // Toward the wall, a jump pressed anew every 4 frames: off the ground, then off the
        // wall as soon as his cling lets him.
        k.up = true;
        k.jump = f % 4 < 2;
        break;
    case move_kind::aerial_jump:
    case move_kind::slash_aerial_jump:
    case move_kind::aerial_dash:
    case move_kind::slash_aerial_dash:
    case move_kind::slash_through_aerial_dash:
        k.up = !at_top;
        k.jump = f < 12;
        if (at_top) {
            k.strike_in_air = true;
            if (dashes(kind)) k.dodge = true;
            else k.jump = true;
        } else if (kind == move_kind::slash_aerial_jump || (kind == move_kind::slash_through_aerial_dash && m.since_top < 0)) {
            // Slashing through both rises, as the slashing jump does through its one; or, before
            // the dash, through the rise to its top.
            k.attack = m.rising && f % 2 == 1;
        }
        if (!at_top && m.since_top > 0 && (kind == move_kind::slash_aerial_dash || kind == move_kind::slash_through_aerial_dash)) {
            // The dash holds him its whole run and lets him go on the frame after its last: a
            // slash pressed then, and every other frame on, as the slashing jumps press theirs.
            const int free = m.since_top - motion::aerial_dash_steps;
            k.attack = m.aloft && free > 0 && free % 2 == 1;
        }
        break;
    case move_kind::drop_through:
        k.down = true;
        k.jump = f >= 1 && f < 4;
        break;
    case move_kind::sword_dash:
        // The swing held until it charges (its dash sets off some 50 frames in), toward the gap,
        // and a jump pressed as the dash carries him off the edge.
        k.left = k.right = false;
        k.attack = f < 60;
        if (f >= 50) {
            k.left = !right;
            k.right = right;
        }
        k.jump = f >= 54 && f < 60;
        break;
    }
    return k;
}

const char* move_name(move_kind k) {
    switch (k) {
    case move_kind::settle: return "arrival";
    case move_kind::walk: return "walk";
    case move_kind::jump: return "jump";
    case move_kind::jump_then_drift: return "jump, then drift";
    case move_kind::cling_climb: return "jump and cling";
    case move_kind::aerial_jump: return "aerial jump at the top";
    case move_kind::aerial_dash: return "aerial dash at the top";
    case move_kind::drop_through: return "drop through";
    case move_kind::sword_dash: return "sword dash";
    case move_kind::slash_jump: return "jump, slashing as he rises";
    case move_kind::slash_glide: return "jump, slashing all the way";
    case move_kind::slash_aerial_jump: return "aerial jump at the top, slashing as he rises";
    case move_kind::slash_aerial_dash: return "aerial dash at the top, slashing as he falls";
    case move_kind::slash_through_aerial_dash: return "jump slashing as he rises, aerial dash at the top, slashing as he falls";
    }
    return "?";
}

bool reaches(const room_layout& room, const room_reach& r, const std::string& target) {
    for (std::size_t t = 0; t < room.targets.size(); ++t)
        if (r.target_reached[t] && room.targets[t].name == target) return true;
    return false;
}

room_layout layout_of(const engine::room_data& room) {
    room_layout out;
    out.id = room.id;
    out.name = room.name;
    out.width = room.width;
    out.height = room.height;
    const engine::class_info& wall_class = wall::static_class();
    for (const engine::layer_data& l : room.layers)
        for (const engine::placed_object& o : l.objects) {
            const engine::class_info* c = nullptr;
            if (is_class(o.class_name, wall_class, &c)) {
                // The terrain proper; the gates (walls of their own classes) are the road's to open.
                const bool terrain = o.class_name == "wall" || o.class_name == "wall_thin" || o.class_name == "slope";
                if (terrain && o.width > 0 && o.height > 0)
                    out.walls.push_back({o.x, o.y, o.width, o.height, o.height < 10});
                if (terrain) continue;
                // A gate placed without a size has its sprite's box, standing on its origin at the
                // bottom centre (gate_sprites.hpp).
                const move_sim::piece g = o.width > 0 && o.height > 0
                                              ? move_sim::piece{o.x, o.y, o.width, o.height, false}
                                              : move_sim::piece{o.x - gate_half_width, o.y - gate_height,
                                                                2 * gate_half_width, gate_height, false};
                out.gates.push_back({o.class_name, g, gate_row_of(*c)});
            }
            // A barrier that turns him back (a realwall) stands in his way like a gate; it is
            // proved as a solid piece, which it is to every step but a fall straight down it.
            if (c && c->is_a(realwall::static_class()) && o.width > 0 && o.height > 0) {
                out.gates.push_back({o.class_name, {o.x, o.y, o.width, o.height, false}, gate_row_of(*c)});
                continue;
            }
            if (c && is_hazard(*c)) {
                const engine::rect box = o.width > 0 && o.height > 0
                                             ? engine::rect{o.x, o.y, o.x + o.width, o.y + o.height}
                                             : engine::rect{o.x, o.y, o.x + 32, o.y + 32};
                out.hazards.push_back({o.class_name, box, c->is_a(fire_static::static_class()) ? fire_static::row : -1});
                continue;
            }
            if (!c || l.kind != engine::layer_kind::instances) continue;
            if (o.class_name == "room_controller") continue;
            reach_target t;
            t.name = trigger_name_of(o);
            t.figure = l.name == "Instances_Enemies";
            t.foe = t.figure && c->is_a(enemy_record::static_class());
            if (o.width > 0 && o.height > 0) t.box = {o.x, o.y, o.x + o.width, o.y + o.height};
            else t.box = {o.x - object_reach, o.y - object_reach, o.x + object_reach, o.y + object_reach};
            out.targets.push_back(t);
        }
    rehash(out);
    return out;
}

void rehash(room_layout& room) {
    std::uint64_t h = 1469598103934665603ULL;
    h = mix(mix(h, room.width), room.height);
    for (const move_sim::piece& p : room.walls) h = mix(mix(mix(mix(h, p.x), p.y), p.w), p.h);
    for (const room_layout::hazard& z : room.hazards)
        h = mix(mix(mix(mix(h, z.box.left), z.box.top), z.box.right), z.box.bottom);
    room.hash = h;
}

std::vector<standing_place> standing_places(const room_layout& room) {
    std::vector<standing_place> raw;
    for (const move_sim::piece& w : room.walls) {
        // The top, less what other pieces cover in the band his body needs above it.
        std::vector<std::pair<double, double>> free{{w.x, w.x + w.w}};
        for (const move_sim::piece& o : room.walls) {
            if (&o == &w) continue;
            if (!(o.y < w.y && o.y + o.h > w.y - body_height)) continue;
            std::vector<std::pair<double, double>> next;
            for (const auto& [a, b] : free) {
                if (o.x + o.w <= a || o.x >= b) {
                    next.push_back({a, b});
                    continue;
                }
                if (o.x > a) next.push_back({a, o.x});
                if (o.x + o.w < b) next.push_back({o.x + o.w, b});
            }
            free.swap(next);
        }
        // Nor is a stretch a place where standing touches a hazard.
        for (const room_layout::hazard& z : room.hazards) {
            if (!(z.box.top < w.y + 2 && z.box.bottom > w.y - body_height)) continue;
            std::vector<std::pair<double, double>> next;
            for (const auto& [a, b] : free) {
                const double l = z.box.left - half_width, r = z.box.right + half_width;
                if (r <= a || l >= b) {
                    next.push_back({a, b});
                    continue;
                }
                if (l > a) next.push_back({a, l});
                if (r < b) next.push_back({r, b});
            }
            free.swap(next);
        }
        for (const auto& [a, b] : free)
            if (b - a >= 2 * half_width) raw.push_back({a, b, w.y, w.thin});
    }
    std::sort(raw.begin(), raw.end(), [](const standing_place& a, const standing_place& b) {
        return std::tie(a.y, a.left) < std::tie(b.y, b.left);
    });
    std::vector<standing_place> out;
    for (const standing_place& p : raw) {
        if (!out.empty() && out.back().y == p.y && out.back().thin == p.thin && p.left <= out.back().right) {
            out.back().right = std::max(out.back().right, p.right);
            continue;
        }
        out.push_back(p);
    }
    return out;
}

namespace {
struct cache_key {
    std::uint64_t walls;
    std::uint64_t targets;
    std::string room;
    double x, y;
    std::uint32_t abilities;
    bool operator<(const cache_key& o) const {
        return std::tie(walls, targets, room, x, y, abilities) <
               std::tie(o.walls, o.targets, o.room, o.x, o.y, o.abilities);
    }
};
std::map<cache_key, std::unique_ptr<room_reach>>& cache() {
    static std::map<cache_key, std::unique_ptr<room_reach>> c;
    return c;
}
// The entries asked for in this run: only they are kept in the file, so that the proofs of
// terrain since changed do not pile up in it.
std::set<cache_key>& used() {
    static std::set<cache_key> u;
    return u;
}
}  // namespace

const room_reach& explore_room(const room_layout& room, double x, double y, const ability_set& abilities) {
    // What is to be reached is part of the answer too: a trigger moved on walls unchanged.
    std::uint64_t targets = 0;
    for (const reach_target& t : room.targets) {
        targets = mix(targets, static_cast<double>(std::hash<std::string>{}(t.name)));
        targets = mix(mix(mix(mix(mix(mix(targets, t.box.left), t.box.top), t.box.right), t.box.bottom), t.figure), t.foe);
    }
    const cache_key key{room.hash, targets, room.name, x, y, abilities.bits()};
    used().insert(key);
    auto& slot = cache()[key];
    if (slot) return *slot;
    slot = std::make_unique<room_reach>();
    room_reach& r = *slot;
    r.places = standing_places(room);
    r.place_reached.assign(r.places.size(), false);
    r.target_reached.assign(room.targets.size(), false);
    r.target_move.assign(room.targets.size(), -1);
    r.target_from.assign(room.targets.size(), -1);
    explorer e(room, abilities, r);
    e.go(x, y);
    return r;
}

void clear_reach_cache() {
    cache().clear();
    used().clear();
}

std::size_t reach_cache_size() { return cache().size(); }

namespace {
constexpr const char* cache_magic = "redcape-reach 2";
std::string cache_header() { return std::string(cache_magic) + " step " + std::to_string(step_code_key()); }
}

std::uint64_t step_code_key() {
    std::uint64_t h = 1469598103934665603ULL;
    for (const double v : motion::every_number) h = mix(h, v);
    // The code of his step and of this checker, as the build hashed it: a change to either is a
    // change to what the kept proofs would find.
    h = mix(h, static_cast<double>(step_sources_hash >> 32));
    h = mix(h, static_cast<double>(step_sources_hash & 0xffffffffu));
    // His box, as the mask sprite of the manifest loaded gives it.
    const engine::sprite_info* mask = engine::sprites().get(engine::sprites().find("spr_player_mask"));
    for (const double v : {mask ? mask->bbox_left : -1.0, mask ? mask->bbox_top : -1.0, mask ? mask->bbox_right : -1.0,
                           mask ? mask->bbox_bottom : -1.0, mask ? mask->origin_x : -1.0, mask ? mask->origin_y : -1.0})
        h = mix(h, v);
    return h;
}

bool save_reach_cache(const std::string& path, std::string& error) {
    std::ostringstream o;
    o.precision(17);
    o << cache_header() << '\n';
    for (const auto& [k, r] : cache()) {
        if (!used().count(k)) continue;
        o << "entry " << k.walls << ' ' << k.targets << ' ' << k.room << ' ' << k.x << ' ' << k.y << ' ' << k.abilities
          << ' ' << r->frames << ' ' << r->moves << ' ' << r->places.size() << ' ' << r->target_reached.size() << ' '
          << r->edges.size() << '\n';
        for (std::size_t i = 0; i < r->places.size(); ++i)
            o << "p " << r->places[i].left << ' ' << r->places[i].right << ' ' << r->places[i].y << ' '
              << r->places[i].thin << ' ' << r->place_reached[i] << '\n';
        for (std::size_t t = 0; t < r->target_reached.size(); ++t)
            o << "t " << r->target_reached[t] << ' ' << r->target_move[t] << ' ' << r->target_from[t] << '\n';
        for (const reach_edge& e : r->edges)
            o << "e " << e.from << ' ' << e.to << ' ' << static_cast<int>(e.kind) << ' ' << e.start_x << ' '
              << e.face_right << '\n';
    }
    if (!engine::write_file_atomic(path, o.str())) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool load_reach_cache(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) return true;   // nothing kept yet
    std::map<cache_key, std::unique_ptr<room_reach>> loaded;
    std::string line;
    int n = 0;
    const auto fail = [&](const char* what) {
        error = path + ":" + std::to_string(n) + ": " + what;
        return false;
    };
    const auto next = [&](std::istringstream& row, char tag) {
        if (!std::getline(in, line)) return false;
        ++n;
        row = std::istringstream(line);
        std::string t;
        return static_cast<bool>(row >> t) && t.size() == 1 && t[0] == tag;
    };
    if (!std::getline(in, line) || line.rfind(cache_magic, 0) != 0) return fail("not a reach cache");
    ++n;
    // Proved by another step or checker: nothing in it holds for this one.
    if (line != cache_header()) return true;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream row(line);
        std::string tag;
        cache_key k{};
        auto r = std::make_unique<room_reach>();
        std::size_t places = 0, targets = 0, edges = 0;
        if (!(row >> tag >> k.walls >> k.targets >> k.room >> k.x >> k.y >> k.abilities >> r->frames >> r->moves >>
              places >> targets >> edges) ||
            tag != "entry" || places > 100000 || targets > 100000 || edges > 100000)
            return fail("a bad entry line");
        for (std::size_t i = 0; i < places; ++i) {
            std::istringstream p;
            standing_place s{};
            bool reached = false;
            if (!next(p, 'p') || !(p >> s.left >> s.right >> s.y >> s.thin >> reached)) return fail("a bad place line");
            r->places.push_back(s);
            r->place_reached.push_back(reached);
        }
        for (std::size_t i = 0; i < targets; ++i) {
            std::istringstream t;
            bool reached = false;
            int move = -1, from = -1;
            if (!next(t, 't') || !(t >> reached >> move >> from)) return fail("a bad target line");
            r->target_reached.push_back(reached);
            r->target_move.push_back(move);
            r->target_from.push_back(from);
        }
        for (std::size_t i = 0; i < edges; ++i) {
            std::istringstream e;
            reach_edge m{};
            int kind = 0;
            if (!next(e, 'e') || !(e >> m.from >> m.to >> kind >> m.start_x >> m.face_right) || kind < 0 ||
                kind >= move_kind_count || m.to < 0 || m.to >= static_cast<int>(places) ||
                m.from < -1 || m.from >= static_cast<int>(places))
                return fail("a bad move line");
            m.kind = static_cast<move_kind>(kind);
            r->edges.push_back(m);
        }
        loaded[k] = std::move(r);
    }
    for (auto& [k, r] : loaded) cache()[k] = std::move(r);
    return true;
}

std::string way_to(const room_layout& room, const room_reach& r, const std::string& target) {
    for (std::size_t t = 0; t < room.targets.size(); ++t) {
        if (!r.target_reached[t] || room.targets[t].name != target) continue;
        std::vector<std::string> moves{move_name(static_cast<move_kind>(r.target_move[t]))};
        // Back through the moves that first reached each place, to the arrival.
        for (int p = r.target_from[t], guard = 0; p >= 0 && guard < 1000; ++guard) {
            const auto e = std::find_if(r.edges.begin(), r.edges.end(), [&](const reach_edge& x) { return x.to == p; });
            if (e == r.edges.end()) break;
            moves.push_back(move_name(e->kind));
            p = e->from;
        }
        std::string out;
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) out += (out.empty() ? "" : ", ") + *m;
        return out;
    }
    return "";
}

std::string describe_miss(const room_layout& room, const room_reach& r, double x, double y,
                          const std::string& wanted) {
    int reached = 0;
    for (bool b : r.place_reached) reached += b;
    char buf[512];
    std::string out;
    std::snprintf(buf, sizeof buf, "%s: from (%.0f, %.0f) \"%s\" is out of reach; %d of %zu places stood on",
                  room.name.c_str(), x, y, wanted.c_str(), reached, r.places.size());
    out = buf;
    // The reached place nearest the wanted target says where the way breaks off.
    const reach_target* t = nullptr;
    for (const reach_target& c : room.targets)
        if (c.name == wanted) t = &c;
    if (!t) return out + " (no such target in the room)";
    const double tx = (t->box.left + t->box.right) / 2, ty = t->box.bottom;
    double best = std::numeric_limits<double>::max();
    int at = -1;
    for (std::size_t i = 0; i < r.places.size(); ++i) {
        if (!r.place_reached[i]) continue;
        const standing_place& p = r.places[i];
        const double dx = tx < p.left ? p.left - tx : tx > p.right ? tx - p.right : 0;
        const double d = std::hypot(dx, ty - p.y);
        if (d < best) {
            best = d;
            at = static_cast<int>(i);
        }
    }
    if (at >= 0) {
        const standing_place& p = r.places[at];
        std::snprintf(buf, sizeof buf, "; nearest stood on: the top %.0f-%.0f at y %.0f, %.0f px from it", p.left,
                      p.right, p.y, best);
        out += buf;
    }
    return out;
}

}  // namespace game
