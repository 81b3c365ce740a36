#pragma once
// What the hero emits into the room: particles into the room's shared systems and types (the
// room controller makes them; where a system or type is missing he emits nothing), his sounds,
// and the effect objects of other subsystems. Effects and sounds are looked up by name, so the
// hero runs in a room that lacks them.
#include <string_view>

#include "game/world/room_controller/particles.hpp"

namespace engine {
class instance;
struct rect;
}

namespace game {

// `number` particles of `type` at a point of `system`, when both exist.
void player_emit(int system, double x, double y, int type, int number);
// `count` mana sparks, one at a time, each at a whole point of `box` drawn by chance.
void emit_mana_sparks(const engine::rect& box, int count);
// One of the sword's swing sounds, drawn by chance.
std::string_view random_sword_swing();
// Plays a sound of the manifest by name at the effects volume times `factor`, unless
// `only_if_silent` and it is already playing; `loop` repeats it until stopped. Returns the
// voice, or -1.
long long player_sound(std::string_view name, int priority, double factor, bool only_if_silent, bool loop = false);
// Stops a sound by name if it plays.
void player_sound_stop(std::string_view name);
// Creates an instance of the class named `cls` on `layer` when the class exists; else nothing.
engine::instance* player_effect(std::string_view cls, double x, double y, std::string_view layer);

}  // namespace game
