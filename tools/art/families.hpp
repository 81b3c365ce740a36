#pragma once
// The figures: every hero, foe, boss and person, by the family of its silhouette.
#include <string_view>

#include "canvas.hpp"
#include "palette.hpp"
#include "poses.hpp"

namespace engine {
struct sprite_info;
}

namespace art {

enum class family { two_legged, large, four_legged, flying, floating, crawling };

// The body plan within a family.
enum class body {
    humanoid, giant, imp,               // on two legs (the imp on wings)
    wolf, croc, beetle, dragon, beast,  // on four
    orb, robe, eye, chandelier, spiky,  // floating
    slug, worm, slime,                  // crawling
};

enum class weapon { none, sword, greatsword, dagger, axe, club, hammer, spear, staff, crossbow, claws, scythe, shield };
enum class headgear { bare, hood, helmet, horns, skull, snout, pig, crown, hat, ears };

struct figure_kind {
    const char* prefix;   // the sprite names' stem, "spr_ogre_"
    body plan;
    look tone;
    double hue;           // -1: from the name
    weapon held;
    headgear head;
    double bulk;          // 1 for a plain build
    bool cape;
};

family family_of(body b);
// The kind whose stem the name starts with, or null.
const figure_kind* figure_of(std::string_view sprite_name);

// Draws one frame of `sprite` (a figure of `kind`) into `c`, a canvas of the frame's size.
void draw_figure(canvas& c, const engine::sprite_info& sprite, const figure_kind& kind, int frame);

}  // namespace art
