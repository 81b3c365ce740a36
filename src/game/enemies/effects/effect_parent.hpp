#pragma once
// The parent of the effect objects, the layer effects are made on, and the few services every
// effect uses: its sounds, the hero and headings.
#include <cstdint>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/instance.hpp"

namespace game {

struct player_record;

inline constexpr const char* effects_layer = "Instances_Effects";

// Its children's animations stand still while the world is paused, so frame actions and end
// tests that run only on unpaused steps never skip a frame during a pause.
class effect_parent : public engine::instance {
public:
    REDCAPE_OBJECT(effect_parent, engine::instance)
    void on_begin_step() override;
};

// Starts a sound of the manifest by name at the effects volume times `factor`; with `once`
// not while that sound already plays. Returns the voice, or -1. A name missing from the
// manifest is reported once.
std::int64_t effect_sound(std::string_view name, int priority, double factor = 1, bool once = false,
                          bool loop = false);
// The manifest's sound of that name, or `engine::no_sound` (reported once).
engine::sound_id effect_sound_id(std::string_view name);

// The hero, or null.
player_record* room_hero();

// Heading in degrees from one point to another (0 right, 90 up; y grows downwards).
double heading_to(double x1, double y1, double x2, double y2);

// Flame pillars sink 5 px a step, paused or not, until the point 1 px below them is in a wall.
void effect_settle(engine::instance& self);

}  // namespace game
