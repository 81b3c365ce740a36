/*
 * Turns a look, a base hue and a name into the colours a figure is painted with. The name is
 * hashed to a seed, which supplies the hue when the caller gives none and a small variation in
 * some of the shades. Shared defaults for rim, eye and metal go in first, and the switch then sets
 * whatever its look needs over them.
 */
#include "palette.hpp"

#include <string>

namespace art {

palette make_palette(look l, double hue, std::string_view name) {
    // The seed function is given a C string, and a string_view need not end in a zero byte, so the
    // name is copied first.
    const std::string n(name);
    const std::uint32_t seed = name_seed(n.c_str());
    if (hue < 0) hue = hash01(seed) * 360;
    // A second draw from the same seed, told apart by the 7. A draw of 0.5 gives 0.05, which lifts
    // a folk's cloth from 0.55 to 0.60 and its hair from 0.25 to 0.40.
    const double jitter = hash01(seed, 7) * 0.1;
    palette p;
    // Set before the switch so that a look keeps whichever of these three it does not name: undead
    // keeps this metal, and only spirit replaces the rim.
    p.rim = rgb(18, 14, 20, 0.9f);
    p.eye = rgb(250, 240, 200);
    p.metal = rgb(196, 202, 212);
    // Skin, cloth, trim and hair get no default above, so a new look must set all four in its
    // case.
    switch (l) {
        case look::hero:
            p.skin = rgb(236, 196, 160);
            p.cloth = rgb(92, 70, 58);
            p.trim = rgb(206, 34, 38);
            p.hair = rgb(70, 44, 30);
            p.eye = rgb(40, 30, 30);
            p.metal = rgb(220, 226, 236);
            break;
        case look::folk:
            p.skin = hsv(24 + 10 * jitter, 0.35, 0.85);
            p.cloth = hsv(hue, 0.45, 0.55 + jitter);
            p.trim = hsv(hue + 40, 0.5, 0.75);
            p.hair = hsv(25, 0.6, 0.25 + 3 * jitter);
            p.eye = rgb(36, 28, 28);
            break;
        case look::soldier:
            p.skin = hsv(24, 0.35, 0.8);
            p.cloth = hsv(hue, 0.65, 0.6);
            p.trim = hsv(hue, 0.25, 0.85);
            p.hair = rgb(60, 50, 40);
            p.metal = hsv(hue, 0.08, 0.72 + jitter);
            p.eye = rgb(30, 24, 24);
            break;
        case look::robed:
            p.skin = hsv(hue + 10, 0.2, 0.7);
            p.cloth = hsv(hue, 0.6, 0.5 + jitter);
            p.trim = hsv(hue + 30, 0.55, 0.85);
            p.hair = hsv(hue, 0.5, 0.2);
            p.eye = hsv(hue + 180, 0.3, 1);
            break;
        case look::beast:
            p.skin = hsv(hue, 0.45, 0.55 + jitter);
            p.cloth = hsv(hue, 0.5, 0.38 + jitter);
            p.trim = hsv(hue + 20, 0.3, 0.78);
            p.hair = hsv(hue, 0.55, 0.28);
            p.eye = rgb(255, 210, 60);
            p.metal = rgb(240, 232, 210);   // teeth and claws
            break;
        case look::swine:
            p.skin = hsv(hue, 0.32, 0.88);
            p.cloth = hsv(28, 0.55, 0.42);   // a leather harness and kilt
            p.trim = hsv(hue, 0.4, 0.7);
            p.hair = hsv(hue, 0.45, 0.55);
            p.eye = rgb(40, 20, 20);
            p.metal = rgb(150, 150, 160);
            break;
        case look::clan:
            p.skin = hsv(hue, 0.2, 0.6 + jitter);
            p.cloth = hsv(hue + 20, 0.14, 0.34);   // iron-grey mail and leather
            p.trim = hsv(35, 0.22, 0.5);           // the fur
            p.hair = rgb(214, 214, 208);
            p.eye = rgb(150, 240, 220);            // the cold light he raises the dead by
            p.metal = rgb(186, 190, 196);
            break;
        case look::undead:
            p.skin = hsv(hue, 0.15, 0.78);
            p.cloth = hsv(hue, 0.35, 0.35);
            p.trim = hsv(hue, 0.2, 0.55);
            p.hair = rgb(50, 50, 50);
            p.eye = hsv(hue + 150, 0.8, 1);
            break;
        case look::stone:
            p.skin = hsv(hue, 0.15, 0.55 + jitter);
            p.cloth = hsv(hue, 0.18, 0.42);
            // Half a turn round the colour wheel, so the runes stand out from the rock. The sum is
            // not wrapped here: a hue of 300 asks hsv for 480.
            p.trim = hsv(hue + 180, 0.7, 0.9);   // the runes
            p.hair = hsv(hue, 0.2, 0.3);
            p.eye = hsv(hue + 180, 0.8, 1);
            p.metal = hsv(hue, 0.1, 0.7);
            break;
        case look::spirit:
            p.skin = hsv(hue, 0.45, 0.95, 0.9f);
            p.cloth = hsv(hue, 0.6, 0.7, 0.8f);
            p.trim = hsv(hue, 0.2, 1);
            p.hair = hsv(hue, 0.7, 0.4);
            p.eye = rgb(255, 255, 255);
            p.rim = hsv(hue, 0.8, 0.2, 0.6f);
            break;
    }
    return p;
}

}  // namespace art
