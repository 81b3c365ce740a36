#pragma once
// What the hero emits into the room: the shared particle systems and types, his sounds, and the
// effect objects of other subsystems. The room set-up makes the systems and types when it
// enters a room and records their ids here; until it has (or where a system is gone) the hero
// emits nothing. Effects and sounds are looked up by name, so the hero runs in a room that
// lacks them.
#include <string_view>

namespace engine {
class instance;
}

namespace game {

struct hero_particles {
    int part_sys_fade = -1;
    int part_sys_local = -1;
    int part_rage = -1;
    int part_fade_player = -1;
    int part_aerial_dodge = -1;
    int part_water = -1;
    int part_foam = -1;
    int part_splash_rain = -1;
};
hero_particles& player_particles();

// `number` particles of `type` at a point of `system`, when both exist.
void player_emit(int system, double x, double y, int type, int number);
// Plays a sound of the manifest by name at the effects volume times `factor`, unless
// `only_if_silent` and it is already playing. Returns the voice, or -1.
long long player_sound(std::string_view name, int priority, double factor, bool only_if_silent);
// Stops a sound by name if it plays.
void player_sound_stop(std::string_view name);
// Creates an instance of the class named `cls` on `layer` when the class exists; else nothing.
engine::instance* player_effect(std::string_view cls, double x, double y, std::string_view layer);

}  // namespace game
