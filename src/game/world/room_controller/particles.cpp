/*
 * Fills the three particle systems of a room and drives its weather and thunder, all through the
 * one global record `particles`. make_room_particles runs first in a room: it creates the systems
 * and writes the table values into types whose ids outlast the room. start_weather or
 * start_called_rain then hangs emitters on the weather system, and thunder_step counts down the
 * timer that both set for rain. free_room_particles ends the visit by destroying the systems and
 * resetting every system and emitter id to -1, while the type ids stay for the next room.
 */
#include "game/world/room_controller/particles.hpp"

#include <array>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

// The ids start at -1, which is what makes fresh_type create the types in the first room of a run.
particle_globals particles;

namespace {

using namespace engine;

constexpr colour grey64 = make_colour_rgb(64, 64, 64);
constexpr colour dust_warm = make_colour_rgb(230, 190, 130);

// Makes the type once per run; every room gives it back its table values.
int fresh_type(int& slot) {
    // A slot is filled when it was never used or when its type has gone; otherwise the type is
    // cleared and keeps its id, so ids held elsewhere stay good. The clearing also lets the tables
    // below set only what differs from a blank type: nothing from the last room lingers.
    if (slot < 0 || !part_type_exists(slot)) slot = part_type_create();
    else part_type_clear(slot);
    return slot;
}

// Speed, direction and gravity of the falling bits (debris, water, foam, sand).
void falling(int t, double s_min, double s_max, double grav = 0.1) {
    // Angles run counter-clockwise from the right, so 60 to 120 throws the bits upward and the
    // pull towards 270 brings them back down. With the default 0.1, a bit thrown straight up at 2
    // px a frame stops rising after 20 frames, about 20 px up.
    part_type_speed(t, s_min, s_max, 0, 0);
    part_type_direction(t, 60, 120, 0, 0);
    part_type_gravity(t, grav, 270);
}

// The rising motes (mana, fire, clone, death).
void rising(int t) {
    // The speed grows by 0.01 a frame: a mote born at 0.1 moves at about 0.9 after 80 frames, so
    // it starts slowly and hurries off.
    part_type_speed(t, 0.1, 0.3, 0.01, 0);
    part_type_direction(t, 70, 110, 0, 5);
}

void define_fade_types(particle_globals& p) {
    int t = fresh_type(p.part_rage);
    // The three flags after the sprite are: animate, stretch the animation over the life, start on
    // a random frame.
    part_type_sprite(t, 614, false, true, false);
    // Shrinking by 0.01 a frame ends the smaller motes before their life does: one born at 0.5 is
    // down to nothing after 50 frames, while the shortest life is 60.
    part_type_size(t, 0.1, 1, -0.01, 0);
    part_type_speed(t, 0.2, 0.5, 0, 0);
    part_type_direction(t, 70, 110, 0, 0);
    part_type_life(t, 60, 120);
    part_type_alpha3(t, 0, 0.05, 0.01);
    part_type_blend(t, true);

    t = fresh_type(p.part_windform);
    part_type_sprite(t, 1295, false, false, false);
    // Even the largest, 0.5, has shrunk to nothing after 50 of its 120 frames, so the shrinking
    // sets how long it is seen.
    part_type_size(t, 0.05, 0.5, -0.01, 0);
    part_type_life(t, 120, 120);
    part_type_alpha2(t, 0.05, 0);
    part_type_colour1(t, grey64);
    part_type_blend(t, true);

    t = fresh_type(p.part_swordash_left);
    part_type_sprite(t, 337, true, false, false);
    part_type_orientation(t, -60, 60, 0, 0, false);
    part_type_life(t, 30, 30);

    t = fresh_type(p.part_swordash_right);
    part_type_sprite(t, 337, true, false, false);
    // The same spread as the type above, turned by half a circle: -60 to 60 becomes 120 to 240.
    part_type_orientation(t, 120, 240, 0, 0, false);
    part_type_life(t, 30, 30);

    t = fresh_type(p.part_fade_player);
    part_type_sprite(t, 994, false, true, false);
    part_type_life(t, 20, 20);
    // From half strength to nothing in 20 frames, a loss of 0.025 a frame; the last frame is
    // already invisible, so the image does not pop away.
    part_type_alpha2(t, 0.5, 0);

    t = fresh_type(p.part_aerial_dodge);
    part_type_sprite(t, 844, false, true, false);
    part_type_life(t, 20, 20);
    part_type_alpha2(t, 0.5, 0);

    t = fresh_type(p.part_debris);
    part_type_sprite(t, 1429, false, false, true);
    falling(t, 1, 3);
    part_type_life(t, 60, 90);

    t = fresh_type(p.part_rockdebris);
    part_type_sprite(t, 1039, false, false, false);
    part_type_orientation(t, 0, 360, 0, 0, false);
    falling(t, 1, 3);
    part_type_life(t, 60, 90);

    t = fresh_type(p.part_water);
    part_type_sprite(t, 954, false, false, false);
    falling(t, 1, 3);
    part_type_life(t, 20, 40);
    part_type_alpha2(t, 0.8, 0);

    t = fresh_type(p.part_foam);
    part_type_sprite(t, 1391, false, false, false);
    falling(t, 2, 3);
    part_type_life(t, 30, 40);
    // Three values are start, middle and end: the foam holds half strength for the first half of
    // its life and fades in the second.
    part_type_alpha3(t, 0.5, 0.5, 0);

    t = fresh_type(p.part_sand);
    part_type_sprite(t, 1474, false, false, false);
    // A grain born at 4 takes 80 frames to shrink away and one born at 1 only 20, so the small
    // grains vanish well before their life of 60 to 90 frames is over.
    part_type_size(t, 1, 4, -0.05, 0);
    falling(t, 2, 3);
    part_type_life(t, 60, 90);
    part_type_alpha2(t, 1, 0);

    t = fresh_type(p.part_mana);
    part_type_sprite(t, 158, false, false, false);
    rising(t);
    part_type_life(t, 40, 60);

    t = fresh_type(p.part_fire);
    part_type_sprite(t, 1573, false, true, true);
    rising(t);
    part_type_life(t, 80, 100);

    t = fresh_type(p.part_clone);
    part_type_sprite(t, 1391, false, true, true);
    rising(t);
    part_type_life(t, 80, 100);
    // The mote sprite is the one part_death uses too; the tint tells the two apart.
    part_type_colour1(t, colours::black);

    t = fresh_type(p.part_death);
    part_type_sprite(t, 1391, false, false, true);
    rising(t);
    part_type_life(t, 80, 100);
    part_type_alpha3(t, 1, 2, 0);   // above 1 draws opaque: the smoke holds before it thins
    part_type_colour2(t, grey64, colours::white);
}

void define_weather_types(particle_globals& p) {
    int t = fresh_type(p.part_rain);
    part_type_sprite(t, 4, false, false, true);
    part_type_size(t, 0.5, 1, 0, 0);
    part_type_speed(t, 5, 10, 0, 0);
    // Down and a little to the left: at 240 a drop drifts 1 px sideways for every 2 px of its
    // path.
    part_type_direction(t, 240, 260, 0, 0);
    // Long enough to cross a tall room from the strip at its top: the slowest drop, 5 px a frame
    // for 200 frames, still travels 1000 px.
    part_type_life(t, 200, 300);

    t = fresh_type(p.part_fog_cave);
    part_type_sprite(t, 133, false, false, true);
    part_type_size(t, 1, 2, 0, 0.001);
    part_type_orientation(t, 0, 360, 0, 0, false);
    part_type_speed(t, 0.05, 0.1, 0, 0.01);
    part_type_direction(t, 0, 360, 0, 0.01);
    part_type_life(t, 200, 300);
    // Born and ended invisible, with full strength at mid-life, so clouds appearing in the middle
    // of the view do not pop in or out. The other drifting types use the same curve.
    part_type_alpha3(t, 0, 1, 0);
    part_type_colour1(t, make_colour_rgb(65, 74, 48));

    t = fresh_type(p.part_fireflies);
    part_type_sprite(t, 125, false, false, true);
    part_type_speed(t, 0.1, 0.3, 0, 0.1);
    part_type_direction(t, 0, 360, 0, 30);
    part_type_life(t, 300, 400);
    part_type_alpha3(t, 0, 1, 0);

    t = fresh_type(p.part_mosquito);
    part_type_sprite(t, 1391, false, false, true);
    part_type_speed(t, 0.5, 1, 0, 0.1);
    // The last value is a wobble of the heading. At 150 against the fireflies' 30 the path is a
    // jittery zigzag instead of a slow curve.
    part_type_direction(t, 0, 360, 0, 150);
    part_type_life(t, 300, 400);
    part_type_alpha3(t, 0, 1, 0);
    part_type_colour1(t, grey64);

    t = fresh_type(p.part_dust);
    part_type_sprite(t, 133, false, false, true);
    part_type_size(t, 1, 2, 0, 0.001);
    part_type_orientation(t, 0, 360, 0, 0, false);
    part_type_speed(t, 0.05, 0.1, 0, 0.01);
    part_type_direction(t, 0, 360, 0, 0.01);
    part_type_life(t, 200, 300);
    // The half peak and the white tint are the only differences from part_fog_cave; a change to
    // the movement of one probably belongs in both.
    part_type_alpha3(t, 0, 0.5, 0);
    part_type_colour1(t, colours::white);
}

void define_local_types(particle_globals& p) {
    int t = fresh_type(p.part_leaves_hollows);
    part_type_sprite(t, 78, false, false, true);
    part_type_scale(t, 0.2, 0.2);
    // The final true counts the angle from the direction of travel. The turn of 0.5 a frame makes
    // 60 to 90 degrees over the leaf's life of 120 to 180 frames.
    part_type_orientation(t, 0, 360, 0.5, 1, true);
    part_type_speed(t, 0.3, 0.5, 0, 0.1);
    part_type_direction(t, 270, 270, 0, 0);
    part_type_life(t, 120, 180);

    t = fresh_type(p.part_splash_rain);
    part_type_sprite(t, 954, false, false, false);
    // Twice the usual pull: thrown at 2 px a frame, a droplet stops rising after 10 frames instead
    // of 20, which keeps the splash close to the ground.
    falling(t, 1, 2, 0.2);
    part_type_life(t, 20, 30);
    part_type_alpha2(t, 1, 0);
    part_type_colour2(t, make_colour_rgb(192, 192, 192), grey64);

    // Dust in the light of a hall, not snow: small warm motes drifting slowly up. The white
    // mote at full size is the snowflake's.
    t = fresh_type(p.part_dustfly);
    part_type_sprite(t, 1391, false, false, true);
    part_type_size(t, 0.4, 0.7, 0, 0);
    part_type_speed(t, 0.05, 0.15, 0, 0.05);
    part_type_direction(t, 60, 120, 0, 10);
    part_type_life(t, 100, 200);
    part_type_alpha3(t, 0, 0.7, 0);
    part_type_colour1(t, dust_warm);

    // Flakes smaller than the full mote: the weather streams thousands of them over the room
    // and, at the mote's size, a snowing fight room is a white screen.
    t = fresh_type(p.part_snow);
    part_type_sprite(t, 1391, false, false, true);
    part_type_size(t, 0.35, 0.6, 0, 0);
    part_type_speed(t, 0.1, 0.5, 0, 0.1);
    part_type_direction(t, 240, 300, 0, 10);
    // The flakes are slow, so they need the time: 0.5 px a frame over 500 frames is about 250 px,
    // the lowest quarter of a room 1000 px high, where start_weather lets none be born.
    part_type_life(t, 400, 500);
    part_type_alpha3(t, 0, 1, 0);

    // Must stay the last of the types: shared_particle_types measures its range up to this field.
    t = fresh_type(p.part_lightground);
    part_type_sprite(t, 1391, false, false, true);
    part_type_speed(t, 0.1, 0.3, 0, 0.1);
    part_type_direction(t, 60, 120, 0, 10);
    part_type_life(t, 40, 60);
    part_type_alpha3(t, 0, 1, 0);
}

// A positive `number` is particles per frame, a negative one makes a particle about once in that
// many frames. The caller has to keep the returned id; the emitter streams until it or its system
// is destroyed.
int stream_emitter(int sys, double x1, double x2, double y1, double y2, int type, int number) {
    const int e = part_emitter_create(sys);
    part_emitter_region(sys, e, x1, x2, y1, y2, part_region::rectangle, part_distr::linear);
    part_emitter_stream(sys, e, type, number);
    return e;
}

// The burst that fills the room at once, so the weather does not start from an empty sky.
void pre_fill(int sys, double x1, double x2, double y1, double y2, int type, int number, weather_start& out) {
    // The emitter can go right after its burst because the particles belong to the system, not to
    // the emitter.
    const int e = part_emitter_create(sys);
    part_emitter_region(sys, e, x1, x2, y1, y2, part_region::rectangle, part_distr::linear);
    part_emitter_burst(sys, e, type, number);
    part_emitter_destroy(sys, e);
    // By now the id names a destroyed emitter. It records that a burst took place and must not be
    // used to emit again.
    out.pre_fill = e;
}

}  // namespace

// Creates new systems without looking at the old ids, so free_room_particles must have run for the
// previous room. Types need no system, which is why their ids can outlive it.
void make_room_particles() {
    particle_globals& p = particles;
    p.part_sys_fade = part_system_create_layer("Instances_Effects");
    define_fade_types(p);
    p.part_sys_weather = part_system_create_layer("Instances_Weather");
    define_weather_types(p);
    p.part_sys_local = part_system_create_layer("Instances_Effects");
    define_local_types(p);
    // Ids from an earlier room belonged to a system that no longer exists.
    p.emitter_weather = p.emitter_fireflies = p.emitter_dustfly = p.emitter_mosquito = -1;
}

const int* shared_particle_types() {
    // The 25 types are read as a row of ints starting at part_rage, so they must lie side by side.
    // From first to last is 24 steps, 96 bytes with a 4-byte int; a type added between them stops
    // the build until the count is raised as well.
    static_assert(offsetof(particle_globals, part_lightground) - offsetof(particle_globals, part_rage) ==
                  (shared_particle_type_count - 1) * sizeof(int));
    // Points at the live fields, not at a copy; valid indices are 0 to 24.
    return &particles.part_rage;
}

// Starts emitters and reports their region, but leaves global.weather to the caller, and
// thunder_step stays silent until that says rain. Needs the weather system from
// make_room_particles.
weather_start start_weather(int kind, double w, double h, bool light_rain) {
    particle_globals& p = particles;
    const int sys = p.part_sys_weather;
    weather_start out;
    // Moves the whole weather system, so a room's weather kinds share one layer at a time.
    auto low = [&] { part_system_layer(sys, "Instances_Effects"); };
    switch (kind) {
    case weather_rain:
        part_system_layer(sys, "Instances_Weather");
        global.thunder_timer = 2;   // the first thunder comes in this frame's step
        // Set before pre_fill, which writes its id into `out`; the other way round this would wipe
        // the id back to -1. The stream itself needs only a strip 1 px high at the top, since the
        // drops fall through the rest.
        out = {0, w, 1, 2, -1};
        // With 200 to 300 frames of life, 20 drops a frame settle at 4000 to 6000 alive, the light
        // rain at 1000 to 1500.
        p.emitter_weather = stream_emitter(sys, 0, w, 1, 2, p.part_rain, light_rain ? 5 : 20);
        // Unlike the stream, the burst covers the full height, so drops are already on their way
        // down everywhere.
        pre_fill(sys, 0, w, 0, h, p.part_rain, light_rain ? 500 : 1500, out);
        break;
    case weather_cave_fog:
        low();
        out = {0, w, 0, h, -1};
        // One cloud in about ten frames, each living 200 to 300, gives some 20 to 30 at once; the
        // fireflies at -60 come to only 5 to 7.
        p.emitter_weather = stream_emitter(sys, 0, w, 0, h, p.part_fog_cave, -10);
        p.emitter_fireflies = stream_emitter(sys, 0, w, 0, h, p.part_fireflies, -60);
        break;
    case weather_fireflies:
        low();
        out = {0, w, 0, h, -1};
        // Twenty times as dense as in the cave fog: roughly 100 to 130 alive at once.
        p.emitter_fireflies = stream_emitter(sys, 0, w, 0, h, p.part_fireflies, -3);
        break;
    case weather_dust:
        low();
        out = {0, w, 0, h, -1};
        p.emitter_weather = stream_emitter(sys, 0, w, 0, h, p.part_dust, -10);
        break;
    case weather_dustfly:
        low();
        out = {0, w, 0, h, -1};
        // Sparse: one mote every other frame over the room, so they read as dust in the air.
        p.emitter_dustfly = stream_emitter(sys, 0, w, 0, h, p.part_dustfly, -2);
        break;
    case weather_mosquitoes:
        low();
        out = {0, w, 0, h, -1};
        p.emitter_mosquito = stream_emitter(sys, 0, w, 0, h, p.part_mosquito, 1);
        break;
    case weather_snow:
        // Flakes are born in the upper three quarters only; they reach the rest by falling.
        part_system_layer(sys, "Instances_Weather");
        out = {0, w, 1, 3 * h / 4, -1};
        p.emitter_weather = stream_emitter(sys, 0, w, 1, 3 * h / 4, p.part_snow, 10);
        // Bursts over the same upper three quarters as the stream. The 1000 flakes are a first
        // filling; the stream of 10 a frame builds up to 4000 to 5000.
        pre_fill(sys, 0, w, 0, 3 * h / 4, p.part_snow, 1000, out);
        break;
    default:
        // `out` keeps its zero region and -1, and no emitter id changes.
        break;   // none, and the unused kinds
    }
    return out;
}

// Writes emitter_weather without looking at it, so it expects a live weather system whose main
// stream is not in use.
void start_called_rain(double room_width, int per_frame) {
    particle_globals& p = particles;
    global.weather = weather_rain;
    global.thunder_timer = 2;
    part_system_layer(p.part_sys_weather, "Instances_Weather");
    p.emitter_weather = stream_emitter(p.part_sys_weather, 0, room_width, 1, 2, p.part_rain, per_frame);
}

void end_called_rain() {
    particle_globals& p = particles;
    global.weather = weather_none;
    // Has to come before the system goes, because an emitter is addressed through its system.
    if (p.emitter_weather >= 0) part_emitter_destroy(p.part_sys_weather, p.emitter_weather);
    part_system_destroy(p.part_sys_weather);
    p.part_sys_weather = -1;
    // All four, since the fireflies and motes hang on the same system and vanish with it.
    p.emitter_weather = p.emitter_fireflies = p.emitter_dustfly = p.emitter_mosquito = -1;
}

void thunder_step() {
    // Counts down in every weather and stops at 0, so a timer left over from rain runs out
    // quietly.
    if (global.thunder_timer > 0) --global.thunder_timer;
    if (global.weather != weather_rain) return;
    // The drawn number is the gap between two thunders. With 420: the timer is 1 at the thunder,
    // the next frame takes it to 0 and sets 420, and 419 frames later it is 1 again.
    if (global.thunder_timer == 0) global.thunder_timer = irandom_range(420, 600);
    // Tested after the redraw and only raised here. A start value of 2 becomes 1 in the first
    // step, which is why new rain thunders at once.
    if (global.thunder_timer == 1) global.thunder = true;
}

void free_room_particles() {
    particle_globals& p = particles;
    // Goes through pointers so that each id is set to -1 in place. The types are left out on
    // purpose: fresh_type reuses them in the next room.
    for (int* sys : {&p.part_sys_fade, &p.part_sys_weather, &p.part_sys_local}) {
        part_system_destroy(*sys);
        *sys = -1;
    }
    p.emitter_weather = p.emitter_fireflies = p.emitter_dustfly = p.emitter_mosquito = -1;
}

}  // namespace game
