#pragma once
// Each figure's own colours: a few hues for skin, clothes, trim and metal, from a base hue.
#include <string_view>

#include "canvas.hpp"

namespace art {

struct palette {
    colour skin, cloth, trim, hair, metal, eye, rim;
};

enum class look {
    folk,      // people: warm skin, earthy clothes
    soldier,   // steel and a coloured tabard
    robed,     // a mage's or cultist's gown in its hue
    beast,     // fur or hide in its hue
    undead,    // bone and grave cloth
    stone,     // golems
    spirit,    // glowing, see-through
    hero,      // the red cape
    swine,     // pink hide, leather
    clan,      // the mountain folk: weathered grey-green skin, dark iron, grey fur, a white beard
};

// `hue` below 0 takes one from the name, so two kinds of one look still differ.
palette make_palette(look l, double hue, std::string_view name);

}  // namespace art
