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

enum class weapon {
    none, sword, greatsword, dagger, axe, club, hammer, spear, staff, crossbow, claws, scythe, shield,
    flask, fork, bow, strings,   // an alchemist's flask, a pitchfork, a hunter's bow, a puppeteer's cross
};
enum class headgear {
    bare, hood, helmet, horns, skull, snout, pig, crown, hat, ears,
    fox, bull, brute,            // beasts' heads: a fox's, a bull's, a tusked and horned brute's
    wizard, jester, tresses,     // a tall hat and beard, a fool's cap and mask, long hair and a circlet
    cowl, horned_crown,          // a hood over a skull, a crown grown horns
    circlet,                     // a white mane under a rough iron band set with stones
};
// What a person wears over the body plan, so townsfolk read as townsfolk.
enum class garb { none, tunic, coat, gown, apron, overalls, rags };
enum class build { plain, paunch, hunched };

struct figure_kind {
    const char* prefix;            // the sprite names' stem, "spr_ogre_"
    const char* form = nullptr;    // a word the animation's name holds: a second form of the stem
    const char* late = nullptr;    // with `form`: the animations played only in that form, by word, space-separated
    body plan = body::humanoid;
    look tone = look::folk;
    double hue = -1;               // -1: from the name
    weapon held = weapon::none;
    headgear head = headgear::bare;
    double bulk = 1;               // 1 for a plain build
    bool cape = false;
    garb dress = garb::none;
    build shape = build::plain;
    bool beard = false;
    double dark = 1;               // below 1: hide and clothes darkened
    bool aura = false;             // a dark fire about the body
    bool mantle = false;           // a shaggy fur mantle heaped over the shoulders
};

family family_of(body b);
// The kind whose stem the name starts with, or null.
const figure_kind* figure_of(std::string_view sprite_name);

// Every frame of `sprite` (a figure of `kind`) side by side. A figure whose blow or leap reaches
// beyond its frame is drawn whole on cells larger than the frame by one margin on every side,
// about the same origin (engine::picture_margin reads it back).
canvas draw_figure_strip(const engine::sprite_info& sprite, const figure_kind& kind);

}  // namespace art
