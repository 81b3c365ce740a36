#pragma once
// Attack schedules as data, and the builders a kind's schedule is written with.
//
// How a kind's schedule is written (one file per group of kinds, in this folder):
//
//     #include "game/enemies/hitboxes.hpp"
//     #include "game/enemy_animation/attack_schedules.hpp"
//     namespace game::sched {
//     namespace {
//     constexpr window_row skeleton_swing[] = {
//         {.when = between(3, 5), .does = {face_hero()}},
//         {.when = between(7, 9), .does = {strike_sound()}},
//         {.when = between(8.5, 9.5), .does = {hitbox<hitbox_skeleton>(30, 0, 1)}},
//         {.when = above(18), .does = {end()}},
//     };
//     constexpr attack_stage skeleton_stages[] = {
//         {.animation = 1026, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 7,
//          .rows = skeleton_swing},
//     };
//     }  // namespace
//     constexpr kind_attacks skeleton_attacks{.kind = kind_skeleton, .stages = skeleton_stages};
//     }  // namespace game::sched
//
// with `extern const kind_attacks skeleton_attacks;` beside the others in
// `attack_schedules.hpp` (the prior `extern` gives the constexpr definition its linkage) and
// the row `{kind_skeleton, &skeleton_attacks}` in the table of `attack_schedules.cpp`. The
// schedule table test checks every row's kind and the order and first stage of its patterns;
// the sprite test that each window holds at some position its animation reaches; the sweep
// that each pattern, played with the hero in reach, ends in time with every window held. An
// attack animation the kind needs goes in data/sprites.json with a rate that lands in each
// window as often as the blow should fire.
//
// - A stage is one animation with its entry and its window rows. A kind with one attack lists
//   one stage with `pattern` left at `any_pattern`; a kind with patterns lists a stage per
//   pattern (`.pattern = 2`), and a multi-stage pattern one stage per `combo_step`
//   (`.combo_step = 1`), in ascending order: a row that moves `combo_step` on lets the next
//   stage run, and enter its animation, in the same call.
// - Windows: between(a, b) strict, exactly(n), above(n), below(n), at_least(n), at_most(n),
//   and `at_least(5) && below(5.5)` for two tests at once. Every row whose window holds runs,
//   top to bottom, on the position at the moment of its test.
// - Actions (at most `max_actions` per row, run in the order written): face_hero(),
//   sound(n or "name", priority, gain), sound_one_of({a, b, c}, priority, gain) (up to six),
//   sound_even_if_playing(n or "name", priority, gain) (a second voice over one still playing),
//   strike_sound(), hitbox<H>(ahead, down, damage[, layer]), hitbox<H, setter>(...) for further
//   fields, effect<E>(place) and effect<E, setter>(place, layer),
//   own_layer_effect<E, setter>(place) (on the foe's own layer), h_speed(v), h_speed_ahead(v),
//   h_speed_ahead_unless_wall(v, m),
//   v_speed(v), move_ahead(n), move_ahead_unless_wall(n, m), jump_to_frame(n), iframes(n),
//   alpha(a), animation_speed(f) (the speed factor for this call's advance; -1 plays
//   backward, and the draw step sets 1 again in every call), shake(n), shake_add(n),
//   tilt(n), tilt_add(n), particles(system, type, count, place, spread), own_particles(...), radial_blur(a),
//   set_combo_step(n), set_pattern(n), clear_roll_catch(), end(), end_combo_reset(), and
//   hook(fn) for what no fixed action says. A setter is a captureless
//   lambda `[](effect_bolt& b, enemy& e) { b.bolt_dir = ...; }`.
// - Places: ahead(dx, dy) is (x + s·dx, y + dy) with s the facing sign; at_hero(dx, dy);
//   at_feet(dx, dy) is (x + s·dx, the bottom of the foe's box + dy); at_hero_feet(dx, dy) is
//   (hero x + dx, the bottom of the foe's box + dy); in_room(x, y).
// - Roll catches: `.roll_catch = at_entry` with `.roll_catch_frame` (face the hero and start
//   there), `cleared` (the entry only clears the flag); on the kind, `catch_first` with
//   `catch_first_does` (a call that only does those actions), or `roll_catch_stages`, a
//   schedule of its own played while the flag holds (its end clears it).
// - `.keeps_position` on a stage: its entry leaves the position where the previous animation
//   had it, in place of the start frame.
// - `every_call` on a stage runs in every call before the entry test; `before` on the kind
//   runs first in every call and skips the rest when it returns false.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/runtime.hpp"
#include "game/enemies/enemy.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game::sched {

// ---- windows on the animation position ----

enum class test : std::uint8_t { none, above, at_least, exactly, below, at_most };

struct bound {
    test kind = test::none;
    double value = 0;
    constexpr bool holds(double p) const {
        switch (kind) {
            case test::none: return true;
            case test::above: return p > value;
            case test::at_least: return p >= value;
            case test::exactly: return p == value;
            case test::below: return p < value;
            case test::at_most: return p <= value;
        }
        return false;
    }
};

struct window {
    bound first, second;
    constexpr bool holds(double p) const { return first.holds(p) && second.holds(p); }
};

constexpr window between(double a, double b) { return {{test::above, a}, {test::below, b}}; }
constexpr window exactly(double n) { return {{test::exactly, n}, {}}; }
constexpr window above(double n) { return {{test::above, n}, {}}; }
constexpr window below(double n) { return {{test::below, n}, {}}; }
constexpr window at_least(double n) { return {{test::at_least, n}, {}}; }
constexpr window at_most(double n) { return {{test::at_most, n}, {}}; }
// Two single tests in one window ("≥a and <b").
constexpr window operator&&(window l, window r) {
    if (l.second.kind != test::none || r.second.kind != test::none) throw "a window holds at most two tests";
    return {l.first, r.first};
}

// ---- places of created instances ----

enum class anchor : std::uint8_t { ahead, hero, feet, hero_feet, room };
struct place {
    anchor from = anchor::ahead;
    double dx = 0, dy = 0;
};
constexpr place ahead(double dx, double dy) { return {anchor::ahead, dx, dy}; }
constexpr place at_hero(double dx = 0, double dy = 0) { return {anchor::hero, dx, dy}; }
constexpr place at_feet(double dx = 0, double dy = 0) { return {anchor::feet, dx, dy}; }
// Under the hero, on the foe's own ground line: (hero x + dx, the bottom of the foe's box + dy).
constexpr place at_hero_feet(double dx = 0, double dy = 0) { return {anchor::hero_feet, dx, dy}; }
constexpr place in_room(double x, double y) { return {anchor::room, x, y}; }
// A level bolt leaves at the height of a hand a figure of the hero's size holds it at, 24 px
// over the thrower's feet: from the origin of the tall casters' pictures, 48 px over their
// feet, it flew over the head of a hero standing on their floor and never reached him. A
// bolt thrown higher keeps its rise above that hand.
inline constexpr double throw_above_feet = 24;
constexpr place throw_hand(double dx, double rise = 0) { return at_feet(dx, -throw_above_feet - rise); }

// ---- actions ----

enum class act : std::uint8_t {
    none, face_hero, sound, make, h_speed, h_speed_ahead, h_speed_ahead_unless_wall, v_speed, move_ahead,
    move_ahead_unless_wall,
    jump_to_frame, iframes, alpha, animation_speed, shake, shake_add, tilt, tilt_add, particles, radial_blur, combo_step,
    pattern, clear_roll_catch, end, end_combo_reset, hook,
};

// A sound by its number or by its name.
struct sound_ref {
    int number = -1;
    const char* name = nullptr;
};

struct action;
using maker = engine::instance* (*)(enemy& e, const action& a, double x, double y);
using setter = void (*)(engine::instance& made, enemy& e);
using particle_field = int particle_globals::*;
using own_particle_field = int enemy_record::*;

inline constexpr int max_sounds = 6;

struct action {
    act what = act::none;
    double value = 0, value2 = 0;              // speed, frame, amount; the wall test's distance
    // Sounds: one, or one of several picked in each call.
    std::array<sound_ref, max_sounds> sounds{};
    int sound_count = 0;
    int priority = 0;
    double gain = 1;
    bool even_if_playing = false;
    // Created instances and particles.
    place at{};
    maker make = nullptr;
    setter fields = nullptr;
    double damage = 0;
    const char* layer = nullptr;               // effects; null: "Instances_Effects" (hitboxes: the foe's own)
    particle_field system = nullptr, type = nullptr;
    own_particle_field own_type = nullptr;     // a type the foe itself owns, in place of `type`
    int count = 0;
    void (*hook)(enemy& e) = nullptr;
};

inline constexpr int max_actions = 8;
using action_list = std::array<action, max_actions>;

constexpr action simple(act what, double value = 0, double value2 = 0) {
    action a;
    a.what = what;
    a.value = value;
    a.value2 = value2;
    return a;
}

constexpr action face_hero() { return simple(act::face_hero); }
constexpr action sound(sound_ref s, int priority, double gain) {
    action a = simple(act::sound);
    a.sounds[0] = s;
    a.sound_count = 1;
    a.priority = priority;
    a.gain = gain;
    return a;
}
constexpr action sound(int number, int priority, double gain) { return sound(sound_ref{number}, priority, gain); }
constexpr action sound(const char* name, int priority, double gain) {
    return sound(sound_ref{.name = name}, priority, gain);
}
// Played even while a voice of it still plays.
constexpr action sound_even_if_playing(int number, int priority, double gain) {
    action a = sound(number, priority, gain);
    a.even_if_playing = true;
    return a;
}
constexpr action sound_even_if_playing(const char* name, int priority, double gain) {
    action a = sound(name, priority, gain);
    a.even_if_playing = true;
    return a;
}
constexpr action sound_one_of(std::initializer_list<int> numbers, int priority, double gain) {
    if (numbers.size() == 0 || numbers.size() > max_sounds) throw "sound_one_of takes 1 to 6 sounds";
    action a = simple(act::sound);
    for (int n : numbers) a.sounds[a.sound_count++].number = n;
    a.priority = priority;
    a.gain = gain;
    return a;
}
// The sound of most melee blows.
constexpr action strike_sound() { return sound_one_of({123, 91, 147}, 4, 0.8); }

template <class T, auto set>
void apply_fields(engine::instance& made, enemy& e) {
    set(static_cast<T&>(made), e);
}

// A hitbox on the foe's own layer, or on `layer` when one is named; the foe is its parent and
// `damage` its blow, set after its creation handler has run.
// A melee blow reaches as far as the foe attacks from (see schedule_actions.cpp).
void reach_attack_distance(const enemy& e, engine::instance& blow);

template <class H>
engine::instance* make_hitbox(enemy& e, const action& a, double x, double y) {
    H* h = a.layer ? engine::instance_create_layer<H>(x, y, a.layer) : engine::instance_create<H>(e, x, y);
    h->my_parent = &e;
    h->my_damage = a.damage;
    reach_attack_distance(e, *h);
    return h;
}

template <class E>
engine::instance* make_effect(enemy&, const action& a, double x, double y) {
    return engine::instance_create_layer<E>(x, y, a.layer ? a.layer : "Instances_Effects");
}

template <class H, auto set = nullptr>
constexpr action hitbox(double dx, double dy, double damage, const char* layer = nullptr) {
    action a = simple(act::make);
    a.at = ahead(dx, dy);
    a.make = &make_hitbox<H>;
    a.damage = damage;
    a.layer = layer;
    if constexpr (!std::is_null_pointer_v<decltype(set)>) a.fields = &apply_fields<H, set>;
    return a;
}

template <class E, auto set = nullptr>
constexpr action effect(place at, const char* layer = nullptr) {
    action a = simple(act::make);
    a.at = at;
    a.make = &make_effect<E>;
    a.layer = layer;
    if constexpr (!std::is_null_pointer_v<decltype(set)>) a.fields = &apply_fields<E, set>;
    return a;
}

// An effect on the foe's own layer, its fields set by `set` before its first step.
template <class E, auto set>
engine::instance* make_on_own_layer(enemy& e, const action&, double x, double y) {
    E* made = engine::instance_create<E>(e, x, y);
    set(*made, e);
    return made;
}
template <class E, auto set>
constexpr action own_layer_effect(place at) {
    action a = simple(act::make);
    a.at = at;
    a.make = &make_on_own_layer<E, set>;
    return a;
}

constexpr action h_speed(double v) { return simple(act::h_speed, v); }
constexpr action h_speed_ahead(double v) { return simple(act::h_speed_ahead, v); }
// h_speed := s·v, or 0 when the foe's box at (x + s·m, y) would overlap a wall.
constexpr action h_speed_ahead_unless_wall(double v, double m) { return simple(act::h_speed_ahead_unless_wall, v, m); }
constexpr action v_speed(double v) { return simple(act::v_speed, v); }
constexpr action move_ahead(double n) { return simple(act::move_ahead, n); }
// x += s·n unless the foe's box at (x + s·m, y) would overlap a wall.
constexpr action move_ahead_unless_wall(double n, double m) { return simple(act::move_ahead_unless_wall, n, m); }
constexpr action jump_to_frame(double n) { return simple(act::jump_to_frame, n); }
constexpr action iframes(int n) { return simple(act::iframes, n); }
constexpr action alpha(double a) { return simple(act::alpha, a); }
constexpr action animation_speed(double factor) { return simple(act::animation_speed, factor); }
constexpr action shake(double n) { return simple(act::shake, n); }
constexpr action shake_add(double n) { return simple(act::shake_add, n); }
constexpr action tilt(double n) { return simple(act::tilt, n); }
constexpr action tilt_add(double n) { return simple(act::tilt_add, n); }
// With a `spread`, the point moves by whole numbers from -spread to spread in x, then in y,
// drawn anew in every call.
constexpr action particles(particle_field system, particle_field type, int count, place at, int spread = 0) {
    action a = simple(act::particles, spread);
    a.system = system;
    a.type = type;
    a.count = count;
    a.at = at;
    return a;
}
// The same with a particle type the foe owns (the slamming bosses' aftershocks).
constexpr action own_particles(particle_field system, own_particle_field type, int count, place at, int spread = 0) {
    action a = particles(system, nullptr, count, at, spread);
    a.own_type = type;
    return a;
}
constexpr action radial_blur(double amount) { return simple(act::radial_blur, amount); }
constexpr action set_combo_step(int n) { return simple(act::combo_step, n); }
constexpr action set_pattern(int n) { return simple(act::pattern, n); }
constexpr action clear_roll_catch() { return simple(act::clear_roll_catch); }
constexpr action end() { return simple(act::end); }
constexpr action end_combo_reset() { return simple(act::end_combo_reset); }
constexpr action hook(void (*fn)(enemy& e)) {
    action a = simple(act::hook);
    a.hook = fn;
    return a;
}

// ---- what several kinds' hooks, setters and conditions share ----

inline bool facing_right(const enemy& e) { return e.my_direction == "right"; }
inline bool facing_left(const enemy& e) { return !facing_right(e); }
// The distance from the foe to the hero (the engine's measure between the two objects).
double distance_to_hero(const enemy& e);
// The hero no farther than the foe's `my_range`.
bool hero_within_range(const enemy& e);
// A hook that sets the wait before the next attack.
template <int frames>
void attack_again_in(enemy& e) {
    e.steps_until_attack = frames;
}
// A setter for a spell the foe casts: it is the foe's, and strikes for 1.
inline constexpr auto cast_by = [](auto& spell, enemy& e) {
    spell.my_parent = &e;
    spell.my_damage = 1;
};

// ---- rows, stages and a kind's attacks ----

struct window_row {
    window when;
    action_list does{};
    bool (*also)(const enemy& e) = nullptr;   // a further condition the window alone cannot say
};

enum class roll_catch_form : std::uint8_t {
    none,
    at_entry,   // a roll catch at the entry faces the hero and starts at `roll_catch_frame`
    cleared,    // the entry only clears `roll_catch`
};

inline constexpr int any_pattern = -1;   // the stage of a kind with a single attack

struct attack_stage {
    int pattern = any_pattern;
    int combo_step = 0;
    int animation = -1;
    double start_frame = 0;
    bool keeps_position = false;             // the entry leaves the position the last animation had
    roll_catch_form roll_catch = roll_catch_form::none;
    double roll_catch_frame = 0;
    bool windows_on_entry = false;           // the rows are tested in the entering call too
    action_list every_call{};                // before the entry test, in every call
    action_list on_entry{};
    std::span<const window_row> rows;
};

struct kind_attacks {
    enemy_kind kind = kind_skeleton;
    std::span<const attack_stage> stages;    // by pattern, then by `combo_step`, ascending
    // A roll catch ahead of the pattern choice: a call with `roll_catch` does only these.
    bool catch_first = false;
    action_list catch_first_does{};
    // A roll catch with a schedule of its own, played while `roll_catch` holds.
    std::span<const attack_stage> roll_catch_stages;
    bool roll_catch_faces_hero = true;       // it faces the hero in every call, before its entry
    // When set, the roll-catch schedule plays only in calls where this holds; in the others the
    // pattern plays and `roll_catch` waits.
    bool (*roll_catch_when)(const enemy& e) = nullptr;
    // Runs first in every call; false skips the rest of the call.
    bool (*before)(enemy& e) = nullptr;
};

}  // namespace game::sched
