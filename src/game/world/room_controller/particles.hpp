#pragma once
// The three particle systems every room makes, the shared particle types every subsystem emits,
// and the weather emitters. The systems and emitters live for one room visit; the types keep
// their ids for the whole run and get their table values back at every room's creation, so a
// user's change to a type (the hero mirrors two of them) lasts until the room ends.
namespace game {

struct particle_globals {
    // Systems, -1 while none exists.
    int part_sys_fade = -1;      // "Instances_Effects": short bursts from the hero, foes, drops, props
    int part_sys_weather = -1;   // "Instances_Weather", or "Instances_Effects" for the low weathers
    int part_sys_local = -1;     // "Instances_Effects": streaks, splashes, debris, leaves

    // Types, in the order the room's creation defines them.
    int part_rage = -1;
    int part_windform = -1;
    int part_swordash_left = -1;
    int part_swordash_right = -1;
    int part_fade_player = -1;
    int part_aerial_dodge = -1;
    int part_debris = -1;
    int part_rockdebris = -1;
    int part_water = -1;
    int part_foam = -1;
    int part_sand = -1;
    int part_mana = -1;
    int part_fire = -1;
    int part_clone = -1;
    int part_death = -1;
    int part_rain = -1;
    int part_fog_cave = -1;
    int part_fireflies = -1;
    int part_mosquito = -1;
    int part_dust = -1;
    int part_leaves_hollows = -1;
    int part_splash_rain = -1;
    int part_dustfly = -1;
    int part_snow = -1;
    int part_lightground = -1;

    // Weather emitters of `part_sys_weather`, -1 while none exists.
    int emitter_weather = -1;
    int emitter_fireflies = -1;
    int emitter_dustfly = -1;
    int emitter_mosquito = -1;

};
inline constexpr int shared_particle_type_count = 25;

extern particle_globals particles;

// The room's creation: the three systems, then every shared type with its table values.
void make_room_particles();
// The type ids in definition order (for tests and the state dump).
const int* shared_particle_types();

// The weather region and the pre-fill emitters of one start of the weather.
struct weather_start {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;   // the stream's region
    int pre_fill = -1;                       // the burst emitter, freed at once; -1 for none
};
// Starts the weather `kind` over a room of width w and height h. `light_rain` gives the
// quarter stream and third pre-fill of the pass's rain. A kind without weather starts nothing.
weather_start start_weather(int kind, double w, double h, bool light_rain = false);

// A storm a foe calls up mid-visit: rain with thunder at once, streaming `per_frame` drops over
// the room's width, without the pre-fill of a room that starts in rain.
void start_called_rain(double room_width, int per_frame);
// Its end: the weather turns off and the weather system is released with every particle in it.
void end_called_rain();

// One frame of the thunder countdown: runs also while the game is paused.
void thunder_step();

// The room's clean-up: the three systems with their emitters and particles. Twice is harmless.
void free_room_particles();

}  // namespace game
