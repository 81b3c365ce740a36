#pragma once
// Particles as a model the engine simulates, so a headless run sees the same counts as a
// window: systems on layers, particle types, emitters. Backends only draw what a system holds.
//
// Angles are degrees, counter-clockwise, 270 pointing down (room y grows downwards). Ids of
// systems, types and emitters are never reused: a freed id stays "does not exist".
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

using colour = std::uint32_t;   // 0xBBGGRR

enum class part_shape : int { pixel, disk, square, line, star, circle, ring, sphere, flare, spark, explosion,
                              cloud, smoke, snow };
constexpr int part_shape_count = 14;
enum class part_region : int { rectangle, ellipse, diamond, line };
// linear: every point of the region equally likely (the even spread); gaussian: more towards
// the centre; invgaussian: more towards the edges.
enum class part_distr : int { linear, gaussian, invgaussian };

struct particle_type {
    bool alive = true;
    int sprite = -1;                 // -1: the shape is drawn
    bool animate = false;            // frames at the sprite's own speed
    bool stretch = false;            // all frames once across the particle's life
    bool random_frame = false;       // starts on a random frame
    part_shape shape = part_shape::pixel;
    double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;
    double orient_min = 0, orient_max = 0, orient_incr = 0, orient_wiggle = 0;
    bool orient_relative = false;    // plus the direction of motion
    double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
    double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    double gravity = 0, gravity_dir = 270;
    int life_min = 100, life_max = 100;
    int colour_stages = 1;           // 1..3: birth, (half-life,) death
    colour colours[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int alpha_stages = 1;
    double alphas[3] = {1, 1, 1};    // above 1 draws opaque
    bool additive = false;
};

// ---- types ----
int part_type_create();
void part_type_destroy(int type);           // its live particles go at the next step
bool part_type_exists(int type);
void part_type_clear(int type);             // back to the defaults
const particle_type* part_type_get(int type);
void part_type_sprite(int type, int sprite, bool animate, bool stretch, bool random_frame);
void part_type_shape(int type, part_shape shape);
void part_type_size(int type, double size_min, double size_max, double incr, double wiggle);
void part_type_scale(int type, double xscale, double yscale);
void part_type_orientation(int type, double ang_min, double ang_max, double incr, double wiggle, bool relative);
void part_type_speed(int type, double speed_min, double speed_max, double incr, double wiggle);
void part_type_direction(int type, double dir_min, double dir_max, double incr, double wiggle);
void part_type_gravity(int type, double amount, double direction);
void part_type_life(int type, int life_min, int life_max);
void part_type_colour1(int type, colour c1);
void part_type_colour2(int type, colour c1, colour c2);
void part_type_colour3(int type, colour c1, colour c2, colour c3);
void part_type_alpha1(int type, double a1);
void part_type_alpha2(int type, double a1, double a2);
void part_type_alpha3(int type, double a1, double a2, double a3);
void part_type_blend(int type, bool additive);

// ---- systems ----
// On a layer of the current room by name (made at depth 0 when missing, as instances are) or
// by id. A persistent system outlives particles_room_end.
int part_system_create_layer(std::string_view layer_name, bool persistent = false);
int part_system_create_layer(int layer_id, bool persistent = false);
// On a layer at `depth` (an existing one of that depth, else a new one).
int part_system_create(int depth = 0);
void part_system_layer(int system, std::string_view layer_name);
void part_system_layer(int system, int layer_id);
void part_system_depth(int system, int depth);
int part_system_get_layer(int system);      // -1 when unknown
void part_system_destroy(int system);       // with its emitters and particles; twice is harmless
bool part_system_exists(int system);
void part_system_clear(int system);         // emitters and particles go, the system stays
void part_system_automatic_update(int system, bool on);
void part_system_automatic_draw(int system, bool on);
void part_system_update(int system);        // one step by hand
void part_particles_clear(int system);
int part_particles_count(int system);       // live particles, 0 for an unknown system
// `number` particles of `type` at a point.
void part_particles_create(int system, double x, double y, int type, int number);

// ---- emitters ----
int part_emitter_create(int system);
void part_emitter_destroy(int system, int emitter);
void part_emitter_destroy_all(int system);
bool part_emitter_exists(int system, int emitter);
void part_emitter_clear(int system, int emitter);   // no region, no stream
void part_emitter_region(int system, int emitter, double xmin, double xmax, double ymin, double ymax,
                         part_region shape, part_distr distribution);
// Each step: n > 0 makes n particles; n < 0 makes one with a chance of 1 in -n; 0 stops.
void part_emitter_stream(int system, int emitter, int type, int number);
// `number` particles at once over the region.
void part_emitter_burst(int system, int emitter, int type, int number);

// ---- the runtime's side ----
// One step of every system that updates automatically: particles age, move and die, then the
// emitters stream.
void particles_step();
// Records draw_particle_system for each drawn system on the layer, at the layer's depth.
void particles_draw_layer(int layer_id);
// Room change: systems that are not persistent go with their particles.
void particles_room_end();
// Everything gone (tests; a new run).
void particles_reset();
int part_system_count();                    // live systems
int particles_live_total();                 // live particles of every system

// ---- the renderer's side ----
// One particle as it is drawn this frame.
struct particle_quad {
    float x, y;
    float xscale, yscale;        // size times the type's scale
    float angle;                 // degrees
    int frame;                   // sprite frame, wrapped; 0 for shapes
    colour col;
    float alpha;                 // 0..1
    int sprite;                  // -1: `shape`
    part_shape shape;
    bool additive;
};
// The particles of a system in drawing order (oldest first); `out` is cleared first.
void particles_collect(int system, std::vector<particle_quad>& out);
// Sine and cosine of an angle in degrees by table (within 1e-6), for turning many quads.
void fast_sincos_deg(float deg, float& s, float& c);

}  // namespace engine
