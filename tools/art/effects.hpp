#pragma once
// Spells, projectiles, blows' sparks and the small lights: drawn by their kind.
#include <string_view>

#include "canvas.hpp"

namespace engine {
struct sprite_info;
}

namespace art {

enum class effect {
    fire, lightning, energy, beam, shield, portal, hands, spear, blade, star, bomb, blast, smoke, tornado, spark,
    rock, shadow, bolt, dust, aura, heal, sword_rain, light, mote, ray, clone, cloud, leaf, chip, drop,
    volley, crackle, arcs, gust, gem,
};

struct effect_kind {
    const char* word;   // found anywhere in the sprite's name
    effect what;
    colour tint;
};

// Names that are effects even where they start with a figure's stem.
bool effect_first(std::string_view sprite_name);
// The first row whose word the name holds, or null.
const effect_kind* effect_of(std::string_view sprite_name);
void draw_effect(canvas& c, const engine::sprite_info& sprite, const effect_kind& kind, int frame);

}  // namespace art
