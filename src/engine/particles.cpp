/*
 * Simulates particles and turns the live ones into quads for drawing. Types and systems sit in two
 * global lists and are named by index; destroying one only marks its slot dead, so other handles
 * keep their meaning until particles_reset empties both lists. A step ages, moves and compacts a
 * system's particles, then lets its streaming emitters spawn new ones. Drawing picks the systems
 * on a layer, and particles_collect computes the displayed size, angle, frame, colour and alpha
 * from the stored state without changing it.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/draw.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace engine {

namespace {

constexpr double pi = 3.14159265358979323846;

// Floor without a library call (the baseline x86-64 target has no rounding instruction).
inline int ifloor(float x) {
    // The cast truncates towards zero, which is one too high for negative fractions: -1.5 becomes
    // -1, is found smaller than that and ends as -2. The value must fit an int.
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

// Sine by table: motion takes a sine and a cosine per particle per step, and a table keeps
// 20,000 particles well inside a frame's budget. 4096 steps a turn with linear interpolation
// is within 1e-6 of the exact value.
struct sine_table {
    static constexpr int steps = 4096;
    // One entry more than a turn, so that v[i + 1] exists when i is 4095.
    std::array<float, steps + 1> v{};
    sine_table() {
        for (int i = 0; i <= steps; ++i) v[i] = static_cast<float>(std::sin(2 * pi * i / steps));
    }
    float sin_deg(float deg) const {
        const float f = deg * (static_cast<float>(steps) / 360.0f);
        const int fi = ifloor(f);
        const float frac = f - static_cast<float>(fi);
        // The mask wraps whole turns and negative angles alike, because steps is a power of two:
        // -90 degrees is position -1024, which becomes 3072, three quarters of a turn, where the
        // sine is -1.
        const int i = fi & (steps - 1);
        return v[i] + (v[i + 1] - v[i]) * frac;
    }
    float cos_deg(float deg) const { return sin_deg(deg + 90.0f); }
    // Both at once: the cosine is the sine a quarter turn on, at the same fraction.
    void sincos_deg(float deg, float& s, float& c) const {
        const float f = deg * (static_cast<float>(steps) / 360.0f);
        const int fi = ifloor(f);
        const float frac = f - static_cast<float>(fi);
        const int i = fi & (steps - 1), j = (fi + steps / 4) & (steps - 1);
        s = v[i] + (v[i + 1] - v[i]) * frac;
        c = v[j] + (v[j + 1] - v[j]) * frac;
    }
};
const sine_table& sines() {
    static const sine_table t;
    return t;
}

// atan2 in degrees within 0.001 degree, for orientations that follow the motion.
float atan2_deg(float y, float x) {
    // Works on the smaller side over the larger, a ratio from 0 to 1 where the polynomial holds,
    // then unfolds the result by octant and quadrant. For y=1, x=-1 the ratio gives 45 degrees and
    // the mirror for negative x makes it 135.
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float mx = std::max(ax, ay);
    // Without this a resting particle would divide zero by zero; it gets angle 0 instead.
    if (mx == 0) return 0;
    const float z = std::min(ax, ay) / mx;
    const float z2 = z * z;
    float r = z * (0.9998660f + z2 * (-0.3302995f + z2 * (0.1801410f + z2 * (-0.0851330f + z2 * 0.0208351f))));
    // These three steps must stay in this order: mirror about 45 degrees, then about the vertical
    // axis, then flip the sign for the lower half.
    if (ay > ax) r = 1.57079633f - r;
    if (x < 0) r = 3.14159265f - r;
    if (y < 0) r = -r;
    return r * 57.2957795f;
}

// The wiggle: a triangle wave from -1 to 1, one period every 30 steps, each particle at its own
// phase. `offset` shifts the wave per wiggled value so they do not move in step.
constexpr float wiggle_rate = 1.0f / 30.0f;
inline float wave(float phase, float offset) {
    // The quarter shift makes the wave start at zero: phase 0 gives p = 0.25 and a result of 0,
    // phase 0.25 gives -1 and phase 0.75 wraps to p = 0 and gives 1. Speed, direction, size and
    // orientation use offsets 0, 0.25, 0.5 and 0.75.
    float p = phase + offset + 0.25f;
    p -= static_cast<float>(static_cast<int>(p));   // p >= 0
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// Struct of arrays: the step touches a few fields of every particle.
struct pool {
    // Index i is the same particle in every vector, so their lengths must stay equal. A new field
    // has to be added to clear, resize, move and spawn as well. The scale is copied from the type
    // at spawn, while increments, gravity and wiggles are read from the type at each step.
    std::vector<int> type, age, life;
    std::vector<float> x, y, speed, dir, gvx, gvy, size, orient, xs, ys, frame0, phase;

    std::size_t count() const { return type.size(); }
    void clear() {
        for (auto* v : {&type, &age, &life}) v->clear();
        for (auto* v : {&x, &y, &speed, &dir, &gvx, &gvy, &size, &orient, &xs, &ys, &frame0, &phase}) v->clear();
    }
    void resize(std::size_t n) {
        for (auto* v : {&type, &age, &life}) v->resize(n);
        for (auto* v : {&x, &y, &speed, &dir, &gvx, &gvy, &size, &orient, &xs, &ys, &frame0, &phase}) v->resize(n);
    }
    // Used to close gaps during a step, where `to` is below `from` and the particle at `to` has
    // already been moved or dropped.
    void move(std::size_t to, std::size_t from) {
        type[to] = type[from];
        age[to] = age[from];
        life[to] = life[from];
        x[to] = x[from];
        y[to] = y[from];
        speed[to] = speed[from];
        dir[to] = dir[from];
        gvx[to] = gvx[from];
        gvy[to] = gvy[from];
        size[to] = size[from];
        orient[to] = orient[from];
        xs[to] = xs[from];
        ys[to] = ys[from];
        frame0[to] = frame0[from];
        phase[to] = phase[from];
    }
};

// A stream_number above zero spawns that many particles per step, one below zero spawns a single
// particle now and then, and zero turns the stream off.
struct emitter {
    bool alive = true;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    part_region shape = part_region::rectangle;
    part_distr distr = part_distr::linear;
    int stream_type = -1;
    int stream_number = 0;
};

struct psystem {
    bool alive = true;
    bool persistent = false;
    bool auto_update = true;
    bool auto_draw = true;
    int layer = -1;
    int depth = 0;          // used when there is no runtime to ask
    std::vector<emitter> emitters;
    pool p;
};

// Types are held by value, so a pointer from type_at may dangle after part_type_create grows the
// list. Systems are held by pointer and keep their address when g_systems grows.
std::vector<particle_type> g_types;
std::vector<std::unique_ptr<psystem>> g_systems;

// The gate for handles coming from callers: negative, out of range and destroyed ones all give
// null, which the public functions treat as nothing to do.
particle_type* type_at(int t) {
    if (t < 0 || t >= static_cast<int>(g_types.size()) || !g_types[t].alive) return nullptr;
    return &g_types[t];
}

psystem* system_at(int s) {
    if (s < 0 || s >= static_cast<int>(g_systems.size()) || !g_systems[s]->alive) return nullptr;
    return g_systems[s].get();
}

// Accepts a null system, so the result of system_at can be passed in directly.
emitter* emitter_at(psystem* ps, int e) {
    if (!ps || e < 0 || e >= static_cast<int>(ps->emitters.size()) || !ps->emitters[e].alive) return nullptr;
    return &ps->emitters[e];
}

// Ranges draw from the generator only when they are ranges, so a fixed value costs no draw.
float pick(double a, double b) {
    // Reversed bounds are put in order first, so a pair such as 5 and 2 means the range 2 to 5.
    return static_cast<float>(a == b ? a : random_range(std::min(a, b), std::max(a, b)));
}

int sprite_frames(int sprite) {
    const sprite_info* s = sprites().get(sprite);
    return s && s->frames > 0 ? s->frames : 1;
}

// Appends one value to every pool vector. The random draws happen in the order written here, so
// moving a line changes which number each property receives from the same generator state.
void spawn(psystem& ps, int type_id, const particle_type& t, double px, double py) {
    pool& p = ps.p;
    p.type.push_back(type_id);
    p.age.push_back(0);
    p.life.push_back(t.life_min == t.life_max ? t.life_min : irandom_range(t.life_min, t.life_max));
    p.x.push_back(static_cast<float>(px));
    p.y.push_back(static_cast<float>(py));
    p.speed.push_back(pick(t.speed_min, t.speed_max));
    p.dir.push_back(pick(t.dir_min, t.dir_max));
    // Velocity gained from gravity starts at zero and builds up step by step, apart from speed and
    // direction.
    p.gvx.push_back(0);
    p.gvy.push_back(0);
    p.size.push_back(pick(t.size_min, t.size_max));
    p.orient.push_back(pick(t.orient_min, t.orient_max));
    p.xs.push_back(static_cast<float>(t.xscale));
    p.ys.push_back(static_cast<float>(t.yscale));
    float f0 = 0;
    if (t.random_frame && t.sprite >= 0) {
        const int frames = sprite_frames(t.sprite);
        if (frames > 1) f0 = static_cast<float>(irandom(frames - 1));
    }
    p.frame0.push_back(f0);
    // As with the ranges, the generator is left alone when no wiggle needs a phase. Particles
    // spawned before their type gets a wiggle therefore start at phase 0 and move in step with
    // others of the same age.
    const bool wiggles = t.size_wiggle != 0 || t.orient_wiggle != 0 || t.speed_wiggle != 0 || t.dir_wiggle != 0;
    p.phase.push_back(wiggles ? static_cast<float>(random(1)) : 0.0f);
}

double spread(part_distr d) {
    switch (d) {
        case part_distr::linear: return random(1);
        // The mean of three draws gathers around 0.5, the middle of the region.
        case part_distr::gaussian: return (random(1) + random(1) + random(1)) / 3;
        case part_distr::invgaussian: {
            // Shifts the centred value by half and wraps it, so the crowd moves to the edges: a
            // mean of 0.5 becomes 0, 0.3 becomes 0.8 and 0.7 becomes 0.2.
            const double u = (random(1) + random(1) + random(1)) / 3 + 0.5;
            return u - std::floor(u);
        }
    }
    // A value that no case handles spreads linearly.
    return random(1);
}

void emit(psystem& ps, const emitter& e, int type_id, int number) {
    const particle_type* t = type_at(type_id);
    if (!t || number <= 0) return;
    const double w = e.xmax - e.xmin, h = e.ymax - e.ymin;
    for (int k = 0; k < number; ++k) {
        // u and v are positions across the region as fractions of its width and height; spawn
        // receives them scaled to coordinates.
        double u = spread(e.distr), v = spread(e.distr);
        if (e.shape == part_region::line) {
            // Equal fractions put the point on the diagonal from (xmin, ymin) to (xmax, ymax).
            v = u;
        } else if (e.shape == part_region::ellipse || e.shape == part_region::diamond) {
            // Keep the point inside the shape; a few tries, then its centre.
            int tries = 0;
            auto inside = [&](double a, double b) {
                // Maps the fractions to -1..1 around the centre. The point (0.9, 0.9) becomes
                // (0.8, 0.8), whose squares sum to 1.28, so it lies outside the ellipse and is
                // drawn again.
                const double dx = a * 2 - 1, dy = b * 2 - 1;
                return e.shape == part_region::ellipse ? dx * dx + dy * dy <= 1 : std::fabs(dx) + std::fabs(dy) <= 1;
            };
            // At most seven redraws follow the first point. A diamond fills half of its rectangle,
            // so with linear spread about one particle in 256 misses eight times and lands in the
            // centre.
            while (!inside(u, v) && ++tries < 8) {
                u = spread(e.distr);
                v = spread(e.distr);
            }
            if (!inside(u, v)) u = v = 0.5;
        }
        spawn(ps, type_id, *t, e.xmin + u * w, e.ymin + v * h);
    }
}

// Survivors are packed to the front in their old order: i reads, w writes, and w is never ahead of
// i, so no unread particle is overwritten.
void step_system(psystem& ps) {
    pool& p = ps.p;
    const sine_table& sn = sines();
    const std::size_t n = p.count();
    std::size_t w = 0;
    // Not a valid type index, so the first particle loads its type. Later ones reload only when
    // the type differs from the one before.
    int cached_id = -2;
    const particle_type* t = nullptr;
    float gx = 0, gy = 0, size_incr = 0, orient_incr = 0, speed_incr = 0, dir_incr = 0, speed_wig = 0, dir_wig = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p.type[i] != cached_id) {
            cached_id = p.type[i];
            t = type_at(cached_id);
            if (t) {
                gx = static_cast<float>(t->gravity * std::cos(t->gravity_dir * pi / 180));
                // Negated because y grows downwards: direction 270 has sine -1, so the pull is
                // positive and points down the screen.
                gy = static_cast<float>(-t->gravity * std::sin(t->gravity_dir * pi / 180));
                size_incr = static_cast<float>(t->size_incr);
                orient_incr = static_cast<float>(t->orient_incr);
                speed_incr = static_cast<float>(t->speed_incr);
                dir_incr = static_cast<float>(t->dir_incr);
                speed_wig = static_cast<float>(t->speed_wiggle);
                dir_wig = static_cast<float>(t->dir_wiggle);
            }
        }
        const int age = p.age[i] + 1;
        // Skipping without advancing w is what removes a particle. With a life of 3 it survives
        // two steps and goes on the third. Particles of a destroyed type go here as well, on their
        // system's next step.
        if (!t || age >= p.life[i]) continue;
        p.age[i] = age;
        p.size[i] = std::max(0.0f, p.size[i] + size_incr);
        p.orient[i] += orient_incr;
        const float spd = std::max(0.0f, p.speed[i] + speed_incr);
        p.speed[i] = spd;
        const float dir = p.dir[i] + dir_incr;
        p.dir[i] = dir;
        const float ph = p.phase[i];
        // The wiggle changes only the speed and direction used in this step. Storing it back would
        // make it pile up from step to step.
        const float es = speed_wig != 0 ? spd + speed_wig * wave(ph, 0.0f) : spd;
        const float ed = dir_wig != 0 ? dir + dir_wig * wave(ph, 0.25f) : dir;
        // Gravity has its own velocity, so turning the particle does not turn its fall. A constant
        // pull of 0.5 adds up to 1.5 after three steps.
        const float gvx = p.gvx[i] + gx, gvy = p.gvy[i] + gy;
        p.gvx[i] = gvx;
        p.gvy[i] = gvy;
        float sv = 0, cv = 0;
        // A particle without own speed skips the table; sv and cv stay zero and only gravity moves
        // it.
        if (es != 0) sn.sincos_deg(ed, sv, cv);
        p.x[i] += es * cv + gvx;
        p.y[i] += -es * sv + gvy;
        float nph = ph + wiggle_rate;
        // Keeps the phase below 1. wave relies on it not being negative, since it cuts off the
        // whole part by truncation.
        if (nph >= 1) nph -= 1;
        p.phase[i] = nph;
        // Comes after the updates above, because it copies the values just written at i.
        if (w != i) p.move(w, i);
        ++w;
    }
    // Has to precede the emitters: they append at the end, behind the survivors. New particles are
    // thus not moved until the next step.
    p.resize(w);
    for (const emitter& e : ps.emitters) {
        if (!e.alive || e.stream_number == 0 || e.stream_type < 0) continue;
        if (e.stream_number > 0) {
            emit(ps, e, e.stream_type, e.stream_number);
        } else if (irandom(-e.stream_number - 1) == 0) {
            emit(ps, e, e.stream_type, 1);
        }
    }
}

// The layer's present depth wins, so a system follows its layer when that changes depth; the
// stored one serves when there is no runtime or no such layer.
int layer_depth_of(const psystem& ps) {
    if (runtime* r = runtime::current()) {
        if (const layer_state* l = r->layer_get(ps.layer)) return l->depth;
    }
    return ps.depth;
}

int make_system(int layer, int depth, bool persistent) {
    auto ps = std::make_unique<psystem>();
    ps->layer = layer;
    ps->depth = depth;
    ps->persistent = persistent;
    g_systems.push_back(std::move(ps));
    // The handle is the new slot's index. Slots of destroyed systems are not reused, so an old
    // handle cannot come to mean another system before particles_reset.
    return static_cast<int>(g_systems.size()) - 1;
}

int layer_by_name(std::string_view name) {
    runtime* r = runtime::current();
    return r ? r->layer_for(name) : -1;
}

int layer_at_depth(int depth) {
    runtime* r = runtime::current();
    if (!r) return -1;
    // Shares an existing instance layer at this depth before creating a new one.
    for (const layer_state& l : r->layers())
        if (l.depth == depth && l.kind == layer_kind::instances) return l.id;
    return r->layer_create(depth, "Instances_depth_" + std::to_string(depth));
}

colour lerp_colour(colour a, colour b, float t) {
    // Adding 0.5 before the cast rounds to the nearest value: from 0 to 255 at t = 0.5 gives 128.
    // t must lie in 0..1, or a channel could spill into its neighbour.
    auto ch = [t](int x, int y) { return static_cast<colour>(static_cast<int>(x + (y - x) * t + 0.5f)); };
    return ch(a & 255, b & 255) | ch((a >> 8) & 255, (b >> 8) & 255) << 8 | ch((a >> 16) & 255, (b >> 16) & 255) << 16;
}

colour stage_colour(const colour* c, int stages, float t) {
    if (stages <= 1) return c[0];
    if (stages == 2) return lerp_colour(c[0], c[1], t);
    // Three stages split the life in halves, each run from 0 to 1: t = 0.75 is halfway between the
    // second and third colour.
    if (t < 0.5f) return lerp_colour(c[0], c[1], 2 * t);
    return lerp_colour(c[1], c[2], 2 * t - 1);
}

}  // namespace

// ---- types ----

int part_type_create() {
    g_types.emplace_back();
    return static_cast<int>(g_types.size()) - 1;
}

void part_type_destroy(int type) {
    if (particle_type* t = type_at(type)) t->alive = false;
}
bool part_type_exists(int type) { return type_at(type) != nullptr; }
void part_type_clear(int type) {
    // Resets the settings but keeps the slot, so the handle stays valid for its users.
    if (particle_type* t = type_at(type)) *t = particle_type{};
}
const particle_type* part_type_get(int type) { return type_at(type); }

void part_type_sprite(int type, int sprite, bool animate, bool stretch, bool random_frame) {
    if (particle_type* t = type_at(type)) {
        t->sprite = sprite;
        t->animate = animate;
        t->stretch = stretch;
        t->random_frame = random_frame;
    }
}

void part_type_shape(int type, part_shape shape) {
    if (particle_type* t = type_at(type)) {
        t->shape = shape;
        // Dropping the sprite makes particles_collect report -1 for it, along with the shape.
        t->sprite = -1;
    }
}

void part_type_size(int type, double size_min, double size_max, double incr, double wiggle) {
    if (particle_type* t = type_at(type)) {
        // The bounds matter only at spawn, while a new increment or wiggle also affects particles
        // already alive. Speed, direction and orientation behave the same way.
        t->size_min = size_min;
        t->size_max = size_max;
        t->size_incr = incr;
        t->size_wiggle = wiggle;
    }
}

void part_type_scale(int type, double xscale, double yscale) {
    if (particle_type* t = type_at(type)) {
        t->xscale = xscale;
        t->yscale = yscale;
    }
}

void part_type_orientation(int type, double ang_min, double ang_max, double incr, double wiggle, bool relative) {
    if (particle_type* t = type_at(type)) {
        t->orient_min = ang_min;
        t->orient_max = ang_max;
        t->orient_incr = incr;
        t->orient_wiggle = wiggle;
        t->orient_relative = relative;
    }
}

void part_type_speed(int type, double speed_min, double speed_max, double incr, double wiggle) {
    if (particle_type* t = type_at(type)) {
        t->speed_min = speed_min;
        t->speed_max = speed_max;
        t->speed_incr = incr;
        t->speed_wiggle = wiggle;
    }
}

void part_type_direction(int type, double dir_min, double dir_max, double incr, double wiggle) {
    if (particle_type* t = type_at(type)) {
        t->dir_min = dir_min;
        t->dir_max = dir_max;
        t->dir_incr = incr;
        t->dir_wiggle = wiggle;
    }
}

void part_type_gravity(int type, double amount, double direction) {
    if (particle_type* t = type_at(type)) {
        t->gravity = amount;
        t->gravity_dir = direction;
    }
}

// A life below one step would never be seen; the range is kept in order.
void part_type_life(int type, int life_min, int life_max) {
    if (particle_type* t = type_at(type)) {
        // Reversed and too small values are repaired together: 5 and 0 become a range from 1 to 5.
        t->life_min = std::max(1, std::min(life_min, life_max));
        t->life_max = std::max(1, std::max(life_min, life_max));
    }
}

void part_type_colour1(int type, colour c1) {
    if (particle_type* t = type_at(type)) {
        t->colour_stages = 1;
        // The mask keeps the three colour channels. Unused stages repeat the last colour given,
        // here and in the two-colour form.
        t->colours[0] = t->colours[1] = t->colours[2] = c1 & 0xFFFFFF;
    }
}

void part_type_colour2(int type, colour c1, colour c2) {
    if (particle_type* t = type_at(type)) {
        t->colour_stages = 2;
        t->colours[0] = c1 & 0xFFFFFF;
        t->colours[1] = t->colours[2] = c2 & 0xFFFFFF;
    }
}

void part_type_colour3(int type, colour c1, colour c2, colour c3) {
    if (particle_type* t = type_at(type)) {
        t->colour_stages = 3;
        t->colours[0] = c1 & 0xFFFFFF;
        t->colours[1] = c2 & 0xFFFFFF;
        t->colours[2] = c3 & 0xFFFFFF;
    }
}

void part_type_alpha1(int type, double a1) {
    if (particle_type* t = type_at(type)) {
        // Alphas are stored as given, outside 0..1 too; particles_collect clamps the result.
        t->alpha_stages = 1;
        t->alphas[0] = t->alphas[1] = t->alphas[2] = a1;
    }
}

void part_type_alpha2(int type, double a1, double a2) {
    if (particle_type* t = type_at(type)) {
        t->alpha_stages = 2;
        t->alphas[0] = a1;
        t->alphas[1] = t->alphas[2] = a2;
    }
}

void part_type_alpha3(int type, double a1, double a2, double a3) {
    if (particle_type* t = type_at(type)) {
        t->alpha_stages = 3;
        t->alphas[0] = a1;
        t->alphas[1] = a2;
        t->alphas[2] = a3;
    }
}

void part_type_blend(int type, bool additive) {
    if (particle_type* t = type_at(type)) t->additive = additive;
}

// ---- systems ----

int part_system_create_layer(std::string_view layer_name, bool persistent) {
    return make_system(layer_by_name(layer_name), 0, persistent);
}

int part_system_create_layer(int layer_id, bool persistent) {
    runtime* r = runtime::current();
    // The layer's depth is remembered as the fallback for when the layer can no longer be found.
    return make_system(layer_id, r ? r->layer_depth(layer_id) : 0, persistent);
}

int part_system_create(int depth) { return make_system(layer_at_depth(depth), depth, false); }

void part_system_layer(int system, std::string_view layer_name) {
    if (psystem* ps = system_at(system)) ps->layer = layer_by_name(layer_name);
}

void part_system_layer(int system, int layer_id) {
    if (psystem* ps = system_at(system)) ps->layer = layer_id;
}

void part_system_depth(int system, int depth) {
    if (psystem* ps = system_at(system)) {
        // Both are set: the layer decides which draw call picks the system up, the depth stands in
        // when the layer is missing.
        ps->layer = layer_at_depth(depth);
        ps->depth = depth;
    }
}

int part_system_get_layer(int system) {
    const psystem* ps = system_at(system);
    return ps ? ps->layer : -1;
}

void part_system_destroy(int system) {
    if (psystem* ps = system_at(system)) {
        // The slot stays to keep later handles right, while the memory of emitters and particles
        // is released.
        ps->alive = false;
        ps->emitters.clear();
        ps->emitters.shrink_to_fit();
        ps->p = pool{};
    }
}

bool part_system_exists(int system) { return system_at(system) != nullptr; }

void part_system_clear(int system) {
    if (psystem* ps = system_at(system)) {
        // The system itself lives on, but its emitter handles go dead and new emitters get new
        // indices. part_particles_clear leaves the emitters running.
        for (emitter& e : ps->emitters) e.alive = false;
        ps->p.clear();
    }
}

void part_system_automatic_update(int system, bool on) {
    // When off, particles_step passes the system by, streams included, and it advances only
    // through part_system_update.
    if (psystem* ps = system_at(system)) ps->auto_update = on;
}

void part_system_automatic_draw(int system, bool on) {
    if (psystem* ps = system_at(system)) ps->auto_draw = on;
}

void part_system_update(int system) {
    if (psystem* ps = system_at(system)) step_system(*ps);
}

void part_particles_clear(int system) {
    if (psystem* ps = system_at(system)) ps->p.clear();
}

int part_particles_count(int system) {
    const psystem* ps = system_at(system);
    return ps ? static_cast<int>(ps->p.count()) : 0;
}

void part_particles_create(int system, double x, double y, int type, int number) {
    psystem* ps = system_at(system);
    const particle_type* t = type_at(type);
    if (!ps || !t) return;
    for (int k = 0; k < number; ++k) spawn(*ps, type, *t, x, y);
}

// ---- emitters ----

int part_emitter_create(int system) {
    psystem* ps = system_at(system);
    if (!ps) return -1;
    ps->emitters.emplace_back();
    return static_cast<int>(ps->emitters.size()) - 1;
}

void part_emitter_destroy(int system, int em) {
    if (emitter* e = emitter_at(system_at(system), em)) e->alive = false;
}

void part_emitter_destroy_all(int system) {
    if (psystem* ps = system_at(system))
        for (emitter& e : ps->emitters) e.alive = false;
}

bool part_emitter_exists(int system, int em) { return emitter_at(system_at(system), em) != nullptr; }

void part_emitter_clear(int system, int em) {
    // Forgets region and stream but leaves the emitter alive under the same index.
    if (emitter* e = emitter_at(system_at(system), em)) *e = emitter{};
}

void part_emitter_region(int system, int em, double xmin, double xmax, double ymin, double ymax, part_region shape,
                         part_distr distribution) {
    if (emitter* e = emitter_at(system_at(system), em)) {
        e->xmin = xmin;
        e->xmax = xmax;
        e->ymin = ymin;
        e->ymax = ymax;
        e->shape = shape;
        e->distr = distribution;
    }
}

void part_emitter_stream(int system, int em, int type, int number) {
    if (emitter* e = emitter_at(system_at(system), em)) {
        // Nothing spawns until the system's next step. The type is looked up at that point, so a
        // destroyed one simply yields no particles.
        e->stream_type = type;
        e->stream_number = number;
    }
}

void part_emitter_burst(int system, int em, int type, int number) {
    psystem* ps = system_at(system);
    // An emitter is found only in a live system, so ps cannot be null once e is set.
    if (emitter* e = emitter_at(ps, em)) emit(*ps, *e, type, number);
}

// ---- runtime side ----

void particles_step() {
    // Index loop: a system made meanwhile (none should be) would not invalidate it.
    for (std::size_t s = 0; s < g_systems.size(); ++s) {
        psystem& ps = *g_systems[s];
        if (ps.alive && ps.auto_update) step_system(ps);
    }
}

void particles_draw_layer(int layer_id) {
    const runtime* r = runtime::current();
    const layer_state* l = r ? r->layer_get(layer_id) : nullptr;
    // Without a runtime or a matching layer the systems still draw, as not distant.
    const bool distant = l && l->distant;
    for (std::size_t s = 0; s < g_systems.size(); ++s) {
        const psystem& ps = *g_systems[s];
        if (!ps.alive || !ps.auto_draw || ps.layer != layer_id || ps.p.count() == 0) continue;
        draw_set_depth(layer_depth_of(ps), distant);
        draw_particle_system(static_cast<int>(s));
    }
}

void particles_room_end() {
    for (std::size_t s = 0; s < g_systems.size(); ++s)
        if (g_systems[s]->alive && !g_systems[s]->persistent) part_system_destroy(static_cast<int>(s));
}

void particles_reset() {
    // Indices start again from zero afterwards, so handles kept from before must not be used.
    g_systems.clear();
    g_types.clear();
}

int part_system_count() {
    int n = 0;
    for (const auto& ps : g_systems) n += ps->alive ? 1 : 0;
    return n;
}

int particles_live_total() {
    int n = 0;
    for (const auto& ps : g_systems)
        if (ps->alive) n += static_cast<int>(ps->p.count());
    return n;
}

// ---- renderer side ----

void fast_sincos_deg(float deg, float& s, float& c) { sines().sincos_deg(deg, s, c); }

void particles_collect(int system, std::vector<particle_quad>& out) {
    // Emptied before the handle is checked, so an unknown system leaves no quads from an earlier
    // call.
    out.clear();
    const psystem* ps = system_at(system);
    if (!ps) return;
    const pool& p = ps->p;
    const std::size_t n = p.count();
    // Sized for every particle up front and trimmed to w at the end, so the reference q stays
    // valid within the loop.
    out.resize(n);
    const sine_table& sn = sines();
    // The type's values in locals: the stores into `out` would otherwise make the compiler
    // reload them for every particle.
    int cached_id = -2;
    const particle_type* t = nullptr;
    int frames = 1, sprite = -1, alpha_stages = 1, colour_stages = 1;
    float sprite_speed = 1, size_wig = 0, orient_wig = 0, dir_wig = 0;
    bool relative = false, stretch = false, animate = false, additive = false;
    part_shape shape = part_shape::pixel;
    float alphas[3] = {1, 1, 1};
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p.type[i] != cached_id) {
            cached_id = p.type[i];
            t = type_at(cached_id);
            // The rest of a run with a destroyed type is skipped by the check after this block,
            // since t stays null.
            if (!t) continue;
            sprite = t->sprite;
            frames = 1;
            sprite_speed = 1;
            if (sprite >= 0) {
                const sprite_info* si = sprites().get(sprite);
                frames = si && si->frames > 0 ? si->frames : 1;
                sprite_speed = si ? static_cast<float>(si->speed) : 1.0f;
            }
            size_wig = static_cast<float>(t->size_wiggle);
            orient_wig = static_cast<float>(t->orient_wiggle);
            dir_wig = static_cast<float>(t->dir_wiggle);
            relative = t->orient_relative;
            stretch = t->stretch;
            animate = t->animate;
            additive = t->additive;
            shape = t->shape;
            alpha_stages = t->alpha_stages;
            colour_stages = t->colour_stages;
            for (int k = 0; k < 3; ++k) alphas[k] = static_cast<float>(t->alphas[k]);
        }
        if (!t) continue;
        // The share of life used up. A life of 4 shows 0, 0.25, 0.5 and 0.75, as the step removes
        // the particle before it reaches 1.
        const float tl = std::min(1.0f, static_cast<float>(p.age[i]) / static_cast<float>(p.life[i]));
        const float ph = p.phase[i];
        particle_quad& q = out[w++];
        q.x = p.x[i];
        q.y = p.y[i];
        float size = p.size[i];
        if (size_wig != 0) size = std::max(0.0f, size + size_wig * wave(ph, 0.5f));
        q.xscale = size * p.xs[i];
        q.yscale = size * p.ys[i];
        float angle = p.orient[i];
        if (orient_wig != 0) angle += orient_wig * wave(ph, 0.75f);
        if (relative) {
            // Uses the same wave offset as step_system, so the angle swings with the wiggled
            // direction of motion.
            const float ed = p.dir[i] + (dir_wig != 0 ? dir_wig * wave(ph, 0.25f) : 0.0f);
            float sv, cv;
            sn.sincos_deg(ed, sv, cv);
            const float vx = p.speed[i] * cv + p.gvx[i];
            const float vy = -p.speed[i] * sv + p.gvy[i];
            // Screen y grows downwards while angles run counter-clockwise, so vy is negated: a
            // particle moving straight up gets 90 degrees. Gravity is part of vx and vy, so the
            // angle follows the arc of a fall.
            angle += atan2_deg(-vy, vx);
        }
        q.angle = angle;
        int frame = 0;
        if (frames > 1) {
            // Stretching plays the frames once over the life: halfway through, 8 frames give frame
            // 4. Animating advances by age times the sprite's speed. The starting frame is added
            // in both cases.
            float f = p.frame0[i];
            if (stretch)
                f += static_cast<float>(static_cast<int>(tl * static_cast<float>(frames)));
            else if (animate)
                f += static_cast<float>(p.age[i]) * sprite_speed;
            // Wraps past the last frame, so 10 of 8 frames shows frame 2. A remainder keeps the
            // sign of f, hence the correction: -1 of 4 frames becomes 3.
            frame = ifloor(f) % frames;
            if (frame < 0) frame += frames;
        }
        q.frame = frame;
        q.col = colour_stages == 1 ? t->colours[0] : stage_colour(t->colours, colour_stages, tl);
        float a = alphas[0];
        if (alpha_stages == 2) {
            a = alphas[0] + (alphas[1] - alphas[0]) * tl;
        } else if (alpha_stages == 3) {
            // The same split into halves as in stage_colour, so alpha and colour reach their
            // middle stage together.
            a = tl < 0.5f ? alphas[0] + (alphas[1] - alphas[0]) * (2 * tl)
                          : alphas[1] + (alphas[2] - alphas[1]) * (2 * tl - 1);
        }
        q.alpha = std::clamp(a, 0.0f, 1.0f);
        q.sprite = sprite;
        q.shape = shape;
        q.additive = additive;
    }
    // Cuts off the places reserved for particles whose type no longer exists.
    out.resize(w);
}

}  // namespace engine
