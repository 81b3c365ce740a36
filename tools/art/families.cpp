/*
 * Draws a game figure's animation as a strip of frames side by side, built from plain shapes sized
 * by the sprite's box. figure_of picks a row of the kinds table by the sprite's name;
 * draw_figure_strip draws each frame on an oversized canvas, then cuts the frames to one shared
 * margin. For each frame, draw_figure turns the rest of the name into an action and a pose, places
 * the box as a stage, makes a palette and calls the drawer for the body's family. Figures face
 * right, y grows downwards, and later shapes cover earlier ones, so call order is depth.
 */
#include "families.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sprites.hpp"

namespace art {
namespace {

// Longer stems stand before the shorter ones they start with, a stem's second form before its first.
using b = body;
using w = weapon;
using h = headgear;
// figure_of returns the first row that fits, so order decides between overlapping stems:
// spr_flereghan_slime_ must precede spr_flereghan_, or the slime would be drawn with the horned
// beast's body. The two spr_king_ rows share a prefix, and the one with a form has to come first
// because the plain one accepts any name with that stem. Designated initialisers must follow the
// order in which the struct declares its fields, and fields left out keep their defaults.
constexpr figure_kind kinds[] = {
    {.prefix = "spr_player_", .tone = look::hero, .hue = 0, .held = w::sword, .head = h::hood, .cape = true},
    {.prefix = "spr_mirror_", .tone = look::spirit, .hue = 205, .held = w::sword, .head = h::hood, .cape = true},
    {.prefix = "spr_cultist_green_x_", .tone = look::robed, .hue = 120, .held = w::crossbow, .head = h::hood},
    {.prefix = "spr_cultist_green_", .tone = look::robed, .hue = 120, .held = w::dagger, .head = h::hood},
    {.prefix = "spr_cultist_grey_", .tone = look::undead, .hue = 220, .held = w::dagger, .head = h::hood},
    {.prefix = "spr_necro_", .tone = look::robed, .hue = 150, .held = w::scythe, .head = h::cowl, .dark = 0.55},
    {.prefix = "spr_father_", .tone = look::soldier, .hue = 30, .held = w::greatsword, .bulk = 1.1, .cape = true},
    {.prefix = "spr_tempest_", .tone = look::folk, .hue = 210, .held = w::greatsword, .cape = true, .dress = garb::tunic},
    {.prefix = "spr_eli_", .tone = look::folk, .hue = 330, .held = w::flask, .bulk = 0.9, .dress = garb::apron},
    {.prefix = "spr_pierre_", .tone = look::soldier, .hue = 45, .held = w::sword, .head = h::helmet, .cape = true, .dress = garb::tunic},
    {.prefix = "spr_captain_", .tone = look::soldier, .hue = 215, .held = w::spear, .head = h::helmet, .bulk = 1.15, .cape = true},
    {.prefix = "spr_bounty_hunter_", .tone = look::soldier, .hue = 35, .held = w::sword, .head = h::hat, .cape = true},
    {.prefix = "spr_rogue_red_", .tone = look::folk, .hue = 0, .held = w::dagger, .head = h::hood, .bulk = 0.95},
    {.prefix = "spr_rogue_purple_", .tone = look::folk, .hue = 285, .held = w::dagger, .head = h::hood, .bulk = 0.95},
    {.prefix = "spr_mage_red_", .tone = look::robed, .hue = 5, .held = w::staff, .head = h::hat},
    {.prefix = "spr_mage_blue_", .tone = look::robed, .hue = 220, .held = w::staff, .head = h::hat},
    {.prefix = "spr_mage_black_", .tone = look::robed, .hue = 250, .held = w::staff, .head = h::hat},
    {.prefix = "spr_militia_blue_", .tone = look::soldier, .hue = 220, .held = w::spear, .head = h::helmet},
    {.prefix = "spr_crossbow_blue_", .tone = look::soldier, .hue = 205, .held = w::crossbow, .head = h::helmet},
    {.prefix = "spr_knight_red_", .tone = look::soldier, .hue = 358, .held = w::sword, .head = h::helmet, .bulk = 1.1, .cape = true},
    {.prefix = "spr_goblinassassin_", .tone = look::beast, .hue = 95, .held = w::dagger, .head = h::ears, .bulk = 0.85},
    {.prefix = "spr_goblinspear_", .tone = look::beast, .hue = 105, .held = w::spear, .head = h::ears, .bulk = 0.85},
    {.prefix = "spr_goblinshield_", .tone = look::beast, .hue = 85, .held = w::shield, .head = h::ears, .bulk = 0.9},
    {.prefix = "spr_goblinaxe_", .tone = look::beast, .hue = 75, .held = w::axe, .head = h::ears, .bulk = 0.9},
    {.prefix = "spr_kobold_", .tone = look::beast, .hue = 28, .held = w::spear, .head = h::snout, .bulk = 0.85},
    {.prefix = "spr_skeleton_", .tone = look::undead, .hue = 45, .held = w::sword, .head = h::skull, .bulk = 0.9},
    {.prefix = "spr_zombie_green_", .tone = look::undead, .hue = 105, .held = w::claws},
    {.prefix = "spr_ghoul_", .tone = look::undead, .hue = 70, .held = w::claws, .head = h::skull},
    {.prefix = "spr_satyr_", .tone = look::beast, .hue = 32, .held = w::spear, .head = h::horns},
    {.prefix = "spr_wolfman_", .tone = look::beast, .hue = 220, .held = w::claws, .head = h::snout, .bulk = 1.15},
    {.prefix = "spr_deathblade_", .tone = look::undead, .hue = 265, .held = w::greatsword, .head = h::helmet, .bulk = 1.1, .cape = true},
    {.prefix = "spr_kings_shadow_", .tone = look::robed, .hue = 270, .held = w::dagger, .head = h::crown, .cape = true},
    // His second form: the crown grown horns, the armour blackened, a dark fire about him; his second
    // phase's blows, his fall and his death come only after the change, so they show it too.
    {.prefix = "spr_king_", .form = "phase_2", .late = "long_chain fire_bolt fall death", .tone = look::soldier, .hue = 0, .held = w::greatsword, .head = h::horned_crown, .bulk = 1.35, .cape = true, .dark = 0.5, .aura = true},
    {.prefix = "spr_king_", .tone = look::soldier, .hue = 45, .held = w::greatsword, .head = h::crown, .bulk = 1.25, .cape = true},
    {.prefix = "spr_mother_", .tone = look::robed, .hue = 352, .held = w::staff, .head = h::tresses, .dress = garb::gown},
    {.prefix = "spr_magus_", .tone = look::robed, .hue = 205, .held = w::staff, .head = h::wizard, .beard = true},
    {.prefix = "spr_puppeteer_", .tone = look::robed, .hue = 300, .held = w::strings, .head = h::jester, .bulk = 0.9, .dress = garb::coat},
    {.prefix = "spr_merchant_", .tone = look::folk, .hue = 40, .head = h::hat, .dress = garb::coat, .shape = build::paunch},
    {.prefix = "spr_bigman_", .tone = look::folk, .hue = 20, .bulk = 1.45, .dress = garb::overalls, .shape = build::paunch, .beard = true},
    {.prefix = "spr_fox_", .tone = look::beast, .hue = 24, .held = w::dagger, .head = h::fox, .bulk = 0.95, .dress = garb::tunic},
    // Four hooded or capped figures of the same roads, told apart at a glance: the messenger in violet
    // under a hat, Koltedaz broad in a long blue coat, Kapendice slight in brick-red leathers, Eats-the-rats
    // small, hunched and in olive rags.
    {.prefix = "spr_messenger_", .tone = look::folk, .hue = 285, .head = h::hat, .bulk = 0.9, .dress = garb::tunic},
    {.prefix = "spr_koltedaz_", .tone = look::folk, .hue = 220, .held = w::dagger, .head = h::hood, .bulk = 1.1, .dress = garb::coat},
    {.prefix = "spr_kapendice_", .tone = look::folk, .hue = 0, .held = w::bow, .head = h::hood, .bulk = 0.9, .dress = garb::tunic},
    {.prefix = "spr_eatstherats_", .tone = look::folk, .hue = 55, .held = w::club, .head = h::hood, .bulk = 0.85, .dress = garb::rags, .shape = build::hunched},
    {.prefix = "spr_voolts_", .tone = look::folk, .hue = 100, .head = h::hat, .bulk = 1.1, .dress = garb::coat, .shape = build::paunch, .beard = true},
    {.prefix = "spr_pirkle_", .tone = look::folk, .hue = 195, .held = w::fork, .head = h::hat, .bulk = 0.9, .dress = garb::overalls},
    {.prefix = "spr_froster_", .tone = look::spirit, .hue = 190, .held = w::sword, .head = h::helmet, .bulk = 1.05},
    {.prefix = "spr_stalker_", .tone = look::robed, .hue = 245, .held = w::dagger, .head = h::hood},
    {.prefix = "spr_pigman_", .plan = b::giant, .tone = look::swine, .hue = 350, .held = w::hammer, .head = h::pig, .bulk = 1.55, .shape = build::paunch},
    {.prefix = "spr_minotaur_", .plan = b::giant, .tone = look::beast, .hue = 18, .held = w::axe, .head = h::bull, .bulk = 1.5},
    {.prefix = "spr_ogre_", .plan = b::giant, .tone = look::beast, .hue = 95, .held = w::club, .bulk = 1.6},
    {.prefix = "spr_durz_", .plan = b::giant, .tone = look::beast, .hue = 8, .held = w::axe, .head = h::brute, .bulk = 1.5, .shape = build::hunched},
    // The old king of a mountain clan: massive, stooped under a fur mantle heaped to a hump, an iron circlet
    // on a white mane, a beard to his belt; no gold and no cape, so he is not the King.
    {.prefix = "spr_gurmathen_", .plan = b::giant, .tone = look::clan, .hue = 95, .held = w::greatsword, .head = h::circlet, .bulk = 1.62, .beard = true, .mantle = true},
    {.prefix = "spr_golem_vanguard_", .plan = b::giant, .tone = look::stone, .hue = 30, .bulk = 1.7},
    {.prefix = "spr_golem_defender_", .plan = b::giant, .tone = look::stone, .hue = 210, .held = w::shield, .bulk = 1.7},
    {.prefix = "spr_imp_", .plan = b::imp, .tone = look::beast, .hue = 2, .held = w::claws, .head = h::horns, .bulk = 0.8},
    {.prefix = "spr_flereghan_slime_", .plan = b::slime, .tone = look::beast, .hue = 100},
    {.prefix = "spr_flereghan_", .plan = b::beast, .tone = look::beast, .hue = 12, .head = h::horns},
    {.prefix = "spr_dragon_", .plan = b::dragon, .tone = look::beast, .hue = 355, .head = h::horns},
    {.prefix = "spr_wolf_brown_", .plan = b::wolf, .tone = look::beast, .hue = 28, .head = h::snout},
    {.prefix = "spr_wolf_black_", .plan = b::wolf, .tone = look::beast, .hue = 250, .head = h::snout, .dark = 0.38},
    {.prefix = "spr_croc_", .plan = b::croc, .tone = look::beast, .hue = 105, .head = h::snout},
    {.prefix = "spr_beatler_", .plan = b::beetle, .tone = look::beast, .hue = 175},
    {.prefix = "spr_slug_", .plan = b::slug, .tone = look::beast, .hue = 62},
    {.prefix = "spr_skullworm_", .plan = b::worm, .tone = look::undead, .hue = 40, .head = h::skull},
    {.prefix = "spr_worm_", .plan = b::worm, .tone = look::beast, .hue = 15},
    {.prefix = "spr_wisp_earth_", .plan = b::orb, .tone = look::spirit, .hue = 95},
    {.prefix = "spr_wisp_water_", .plan = b::orb, .tone = look::spirit, .hue = 200},
    {.prefix = "spr_wisp_air_", .plan = b::orb, .tone = look::spirit, .hue = 165},
    {.prefix = "spr_wraith_", .plan = b::robe, .tone = look::spirit, .hue = 250, .held = w::claws, .head = h::hood},
    {.prefix = "spr_reaper_", .plan = b::robe, .tone = look::undead, .hue = 275, .held = w::scythe, .head = h::skull},
    {.prefix = "spr_eyesor_", .plan = b::eye, .tone = look::beast, .hue = 320},
    {.prefix = "spr_chandelier_", .plan = b::chandelier, .tone = look::soldier, .hue = 45},
    {.prefix = "spr_foogler_", .plan = b::spiky, .tone = look::beast, .hue = 280},
};

// Where a frame's figure stands: its box within the frame, feet on the box's bottom.
// Positions are on the canvas, whose frame sits `margin` in from its corner.
struct stage {
    // Canvas coordinates with the margin already added. ground is the box's bottom edge, where the
    // lowest part of a standing figure is put; cx is the middle of the box; right and top also
    // give the hold that a hanging figure grips. height is the unit from which nearly every body
    // part takes its size.
    double ground, cx, left, right, top, height, width;
    int w, h;                 // the frame's size
    double ox, oy;            // the frame's corner on the canvas
};

// Turns the sprite's collision box into canvas coordinates for a frame that sits margin pixels in
// from the canvas's corner. With a margin of 36, a box from 10 to 30 across gives left 46, right
// 66, cx 56 and width 20. Right and bottom are taken as edges, so the width is a plain difference.
stage stage_of(const engine::sprite_info& s, int margin) {
    stage st{};
    st.w = std::max(1, s.width);
    st.h = std::max(1, s.height);
    double l = s.bbox_left, r = s.bbox_right, t = s.bbox_top, b = s.bbox_bottom;
    // Without a mask, or with a box under 2 pixels either way, there is nothing useful to scale
    // by, so the figure gets the full width of the frame and its lower 85 percent. A frame 40 high
    // then has its top at 6 and its bottom at 40.
    if (s.mask == engine::mask_kind::none || r - l < 2 || b - t < 2) {
        l = 0;
        r = st.w;
        t = st.h * 0.15;
        b = st.h;
    }
    st.ox = st.oy = margin;
    // A box reaching below the frame is pulled back to the frame's bottom edge, and one ending
    // above the first row is brought down to 1. For a frame 32 high with its box bottom at 40 and
    // a margin of 30, the ground is at 32 + 30 = 62.
    st.ground = std::clamp(b, 1.0, static_cast<double>(st.h)) + margin;
    st.left = l + margin;
    st.right = r + margin;
    st.top = t + margin;
    st.cx = (l + r) / 2 + margin;
    // The floor of 4 keeps body parts, which are fractions of these sizes, from shrinking to
    // nothing or turning negative after the ground has been clamped.
    st.height = std::max(4.0, st.ground - st.top);
    st.width = std::max(4.0, r - l);
    return st;
}

// Turns p about a pivot. As y grows downwards, positive degrees turn clockwise on the screen: a
// point one to the right of the pivot, turned by 90, ends one below it. A figure facing right
// therefore falls forwards with a positive tilt.
point rotate(point p, point about, double deg) {
    const double a = deg * pi / 180, ca = std::cos(a), sa = std::sin(a);
    const point d = p - about;
    return {about.x + d.x * ca - d.y * sa, about.y + d.x * sa + d.y * ca};
}

struct bone {
    point a, b;
    double ra, rb;
};

// ---- the parts every figure shares ----

void draw_weapon(canvas& c, weapon wpn, point hand, double angle, double len, double unit, const palette& p) {
    // Angles given to dir start at 0 for straight down, pass 90 for ahead and reach 180 for
    // straight up. len is the weapon's reach from the hand, while unit, the figure's height at the
    // calls here, sets widths and fittings, so a longer blade does not grow thicker.
    const point tip = hand + dir(angle) * len;
    const point side = dir(angle + 90);
    const colour wood = rgb(120, 82, 50), dark_wood = rgb(80, 54, 34);
    // The floor of 0.8 keeps a blade visible on tiny figures: at a height of 20, 0.035 of it would
    // be only 0.7 of a pixel. The other minimum widths below serve the same end.
    const double wdt = std::max(0.8, unit * 0.035);
    switch (wpn) {
        case weapon::none: break;
        case weapon::sword:
        case weapon::greatsword:
        case weapon::dagger: {
            // The three blades share one shape and differ by the len the caller passes; a
            // greatsword is also half as wide again. The blade tapers to half its width, a
            // brighter streak lies on it and stops at nine tenths of its length, and the guard
            // crosses it just ahead of the hand.
            const double bw = wpn == weapon::greatsword ? wdt * 1.5 : wdt;
            c.capsule(hand + dir(angle) * (unit * 0.04), tip, bw, bw * 0.5, p.metal);
            c.capsule(hand + dir(angle) * (unit * 0.06), lerp(hand, tip, 0.9), bw * 0.35, bw * 0.2, shade(p.metal, 1.5));
            c.line(hand + side * (unit * 0.06) + dir(angle) * (unit * 0.03), hand - side * (unit * 0.06) + dir(angle) * (unit * 0.03),
                   std::max(1.0, unit * 0.03), rgb(150, 120, 60));
            break;
        }
        // The axe's head grows towards side alone, which gives it a single edge. With the haft
        // pointing straight ahead, side is up, so the edge is then on top.
        case weapon::axe:
            c.line(hand - dir(angle) * (unit * 0.06), tip, std::max(1.2, unit * 0.04), wood);
            c.polygon({tip - dir(angle) * (unit * 0.16), tip + side * (unit * 0.14) - dir(angle) * (unit * 0.2),
                       tip + side * (unit * 0.17), tip + side * (unit * 0.12) + dir(angle) * (unit * 0.06), tip},
                      p.metal);
            break;
        case weapon::club:
            c.capsule(hand - dir(angle) * (unit * 0.04), tip, unit * 0.03, unit * 0.08, wood);
            c.disc(tip - dir(angle) * (unit * 0.05) + side * (unit * 0.05), unit * 0.018, dark_wood);
            break;
        case weapon::hammer:
            c.line(hand - dir(angle) * (unit * 0.06), tip, std::max(1.2, unit * 0.035), wood);
            c.polygon({tip + side * (unit * 0.12), tip + side * (unit * 0.12) - dir(angle) * (unit * 0.14),
                       tip - side * (unit * 0.12) - dir(angle) * (unit * 0.14), tip - side * (unit * 0.12)},
                      shade(p.metal, 0.8));
            break;
        // The shaft also runs back behind the hand by 0.3 of len. For a biped's spear, with len at
        // 0.6 of its height, that is 0.18 behind and 0.6 ahead, and the point adds another 0.1 of
        // the height.
        case weapon::spear:
            c.line(hand - dir(angle) * (len * 0.3), tip, std::max(1.0, unit * 0.028), wood);
            c.polygon({tip + dir(angle) * (unit * 0.1), tip + side * (unit * 0.035), tip - side * (unit * 0.035)}, p.metal);
            break;
        // len is the whole staff here, held at three tenths from its foot, so the top lies 0.7 of
        // len from the hand and tip goes unused. With a len of 0.75 of the height, the lit head is
        // about 0.53 of the height away from the hand.
        case weapon::staff: {
            const point top = hand + dir(angle) * (len * 0.7), bottom = hand - dir(angle) * (len * 0.3);
            c.line(bottom, top, std::max(1.0, unit * 0.03), dark_wood);
            c.disc(top, unit * 0.05, p.trim);
            c.glow(top, unit * 0.16, p.trim, 0.6);
            break;
        }
        // The stock has a fixed size taken from unit, so changing the len passed for a crossbow
        // does not alter its picture.
        case weapon::crossbow: {
            const point front = hand + dir(angle) * (unit * 0.2);
            c.line(hand - dir(angle) * (unit * 0.08), front, std::max(1.0, unit * 0.04), wood);
            c.line(front + side * (unit * 0.12) - dir(angle) * (unit * 0.04), front - side * (unit * 0.12) - dir(angle) * (unit * 0.04),
                   std::max(1.0, unit * 0.03), dark_wood);
            break;
        }
        case weapon::claws:
            for (int i = -1; i <= 1; ++i)
                c.line(hand, hand + dir(angle + 14 * i) * (unit * 0.1), std::max(0.8, unit * 0.018), p.metal);
            break;
        case weapon::scythe: {
            c.line(hand - dir(angle) * (len * 0.35), tip, std::max(1.0, unit * 0.03), dark_wood);
            // The blade is one closed outline. The first loop walks the outer edge from the tip of
            // the shaft to the blade's point, bending it by up to 25 degrees on the way, and the
            // second walks the inner edge back. Both must run in these opposite directions, or the
            // polygon would cross itself.
            std::vector<point> blade;
            for (int i = 0; i <= 8; ++i) {
                const double k = i / 8.0;
                blade.push_back(tip + rotate(side * (unit * 0.32 * k), {0, 0}, 25 * k) + dir(angle) * (unit * 0.05 * std::sin(pi * k)));
            }
            for (int i = 8; i >= 0; --i) {
                const double k = i / 8.0;
                blade.push_back(tip + side * (unit * 0.3 * k) - dir(angle) * (unit * 0.07 * std::sin(pi * k)));
            }
            c.polygon(blade, p.metal);
            break;
        }
        // Nothing is drawn for this value, so a caller handing on its held weapon needs no test of
        // its own. draw_biped paints the shield on the back hand and then asks for a sword in the
        // front one.
        case weapon::shield: break;   // the shield is carried in the other hand; see below
        case weapon::flask:
            c.line(hand, hand + dir(angle) * (unit * 0.06), std::max(1.0, unit * 0.025), rgb(200, 220, 220));
            c.disc(hand + dir(angle) * (unit * 0.09), unit * 0.05, rgb(120, 220, 120, 0.9f));
            c.glow(hand + dir(angle) * (unit * 0.09), unit * 0.1, rgb(160, 255, 140), 0.5);
            break;
        case weapon::fork:
            c.line(hand - dir(angle) * (len * 0.35), tip, std::max(1.0, unit * 0.028), wood);
            c.line(tip + side * (unit * 0.06), tip - side * (unit * 0.06), std::max(1.0, unit * 0.022), p.metal);
            for (int i = -1; i <= 1; ++i)
                c.line(tip + side * (unit * 0.06 * i), tip + side * (unit * 0.06 * i) + dir(angle) * (unit * 0.11), std::max(0.8, unit * 0.018), p.metal);
            break;
        case weapon::bow: {
            // The limb is a parabola stepped from one end to the other, with q going from -1 to 1.
            // At q = 0 it stands 0.08 of unit ahead of the hand and at either end it is level with
            // the hand, so the straight string drawn afterwards passes through the grip. The first
            // step has no point before it and just stores its own.
            point last{};
            for (int i = -4; i <= 4; ++i) {
                const double q = i / 4.0;
                const point at = hand + side * (unit * 0.22 * q) + dir(angle) * (unit * 0.08 * (1 - q * q));
                if (i > -4) c.line(last, at, std::max(1.0, unit * 0.03), wood);
                last = at;
            }
            c.line(hand + side * (unit * 0.22), hand - side * (unit * 0.22), std::max(0.6, unit * 0.01), rgb(230, 230, 220));
            break;
        }
        case weapon::strings: {
            // The cross a puppeteer works his puppets by, strings hanging from its ends.
            const point bar = hand + dir(angle) * (unit * 0.05);
            c.line(bar + side * (unit * 0.1), bar - side * (unit * 0.1), std::max(1.0, unit * 0.025), wood);
            c.line(bar - dir(angle) * (unit * 0.05), bar + dir(angle) * (unit * 0.08), std::max(1.0, unit * 0.025), wood);
            for (int i = -1; i <= 1; i += 2)
                c.line(bar + side * (unit * 0.1 * i), bar + side * (unit * 0.1 * i) + point{0, unit * 0.35}, std::max(0.5, unit * 0.008),
                       rgb(240, 240, 250, 0.7f));
            break;
        }
    }
}

// Paints the trail of a swung weapon as three arcs over the same angles, each a twentieth of unit
// further in and fainter than the last: alpha 0.45, 0.33, then 0.21. The two angles may come in
// either order, because a blow can sweep up or down. A sweep under 5 degrees leaves no trail.
void draw_swish(canvas& c, point centre, double radius, double from, double to, double unit, colour col) {
    if (std::fabs(to - from) < 5) return;
    const double lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < 3; ++i)
        c.ring(centre, radius - i * unit * 0.05, std::max(1.0, unit * 0.05), with_alpha(col, 0.45 - 0.12 * i), lo, hi);
}

// Draws a head of radius r round its centre, with offsets counted in r so that one shape serves
// figures of different sizes. A negative factor on up means below the centre. Parts are painted
// from back to front within each case, and the eye comes after the switch so that no hair, helmet
// or hood can cover it.
void draw_head(canvas& c, headgear hg, point head, double r, const palette& p, const figure_kind& k) {
    const point fwd{1, 0}, up{0, -1};
    // A hood takes the trim colour for the hero and for wearers of a cape, since draw_biped paints
    // the cape in a darker shade of that same trim and the two should look like one garment. Other
    // hoods take the cloth's colour.
    const colour hood = k.tone == look::hero || k.cape ? p.trim : p.cloth;
    switch (hg) {
        case headgear::hood:
            // The hood is a disc larger than the head with a smaller face set 0.35 of r forward on
            // it, which leaves cloth showing above and behind. The polygon then adds the peak
            // drooping at the back.
            c.disc(head + up * (r * 0.1), r * 1.18, hood);
            c.disc(head + fwd * (r * 0.35) + up * (-r * 0.05), r * 0.68, p.skin);
            c.polygon({head + up * (r * 1.2) + fwd * (r * 0.1), head + up * (r * 0.8) - fwd * (r * 1.4), head - fwd * (r * 0.6)}, hood);
            break;
        case headgear::helmet:
            c.disc(head, r, p.skin);
            // The metal disc is larger than the head and covers nearly the whole of it, so what
            // reads as a face is the dark slit painted next. The plume is a capsule trailing
            // backwards from the crown of the helmet.
            c.disc(head + up * (r * 0.15), r * 1.08, p.metal);
            c.rect(head.x + r * 0.05, head.y - r * 0.15, head.x + r * 1.1, head.y + r * 0.12, rgb(30, 30, 36));
            c.capsule(head + up * (r * 1.05), head + up * (r * 1.05) - fwd * (r * 1.1), r * 0.22, r * 0.1, p.cloth);
            break;
        case headgear::skull:
            c.disc(head, r, p.skin);
            c.rect(head.x - r * 0.1, head.y + r * 0.4, head.x + r * 0.9, head.y + r * 1.0, p.skin);
            c.disc(head + fwd * (r * 0.45) + up * (r * 0.05), r * 0.28, rgb(20, 16, 20));
            break;
        case headgear::snout:
            c.disc(head, r, p.skin);
            c.ellipse(head + fwd * (r * 0.9) + up * (-r * 0.25), r * 0.75, r * 0.42, 0, p.skin);
            c.disc(head + fwd * (r * 1.6) + up * (-r * 0.15), r * 0.2, rgb(30, 24, 24));
            c.polygon({head + up * (r * 0.6) - fwd * (r * 0.6), head + up * (r * 1.7) - fwd * (r * 0.4), head + up * (r * 0.9) + fwd * (r * 0.1)},
                      p.hair);
            break;
        case headgear::pig:
            // A broad pig's head: a jowled face, a flat snout with its nostrils, ears flopped forward.
            c.ellipse(head + fwd * (r * 0.15) + up * (-r * 0.1), r * 1.15, r * 1.0, 0, p.skin);
            c.ellipse(head + fwd * (r * 1.15) + up * (-r * 0.25), r * 0.42, r * 0.5, 0, shade(p.skin, 1.12));
            c.ellipse(head + fwd * (r * 1.3) + up * (-r * 0.25), r * 0.2, r * 0.42, 0, shade(p.skin, 0.92));
            c.disc(head + fwd * (r * 1.35) + up * (-r * 0.05), r * 0.09, rgb(90, 40, 50));
            c.disc(head + fwd * (r * 1.35) + up * (-r * 0.45), r * 0.09, rgb(90, 40, 50));
            c.polygon({head + fwd * (r * 0.75) + up * (-r * 0.75), head + fwd * (r * 0.95) + up * (-r * 0.7), head + fwd * (r * 0.9) + up * (-r * 0.3)},
                      rgb(240, 232, 210));   // a tusk
            c.polygon({head + up * (r * 0.7) - fwd * (r * 0.1), head + up * (r * 1.35) + fwd * (r * 0.2), head + up * (r * 0.55) + fwd * (r * 0.85)},
                      shade(p.skin, 0.82));
            c.polygon({head + up * (r * 0.75) - fwd * (r * 0.7), head + up * (r * 1.45) - fwd * (r * 0.55), head + up * (r * 0.65) - fwd * (r * 0.05)},
                      shade(p.skin, 0.75));
            break;
        case headgear::horns:
            c.disc(head, r, p.skin);
            c.capsule(head + up * (r * 0.6) + fwd * (r * 0.2), head + up * (r * 1.5) + fwd * (r * 0.8), r * 0.22, r * 0.05, rgb(230, 220, 196));
            c.capsule(head + up * (r * 0.6) - fwd * (r * 0.4), head + up * (r * 1.5) - fwd * (r * 0.6), r * 0.22, r * 0.05, rgb(200, 190, 170));
            break;
        case headgear::crown:
            c.disc(head, r, p.skin);
            c.disc(head + up * (r * 0.35) - fwd * (r * 0.2), r * 0.85, p.hair);
            // The outline climbs and dips between three points at -0.9, 0 and 0.9 of r, with
            // valleys at 0.45 on either side. The band's base is at 0.6 of r above the centre,
            // over the hair painted just before it.
            c.polygon({head + up * (r * 0.6) - fwd * (r * 0.9), head + up * (r * 1.6) - fwd * (r * 0.9), head + up * (r * 1.0) - fwd * (r * 0.45),
                       head + up * (r * 1.7), head + up * (r * 1.0) + fwd * (r * 0.45), head + up * (r * 1.6) + fwd * (r * 0.9),
                       head + up * (r * 0.6) + fwd * (r * 0.9)},
                      rgb(240, 200, 60));
            break;
        case headgear::hat:
            c.disc(head, r, p.skin);
            c.rect(head.x - r * 1.4, head.y - r * 0.75, head.x + r * 1.4, head.y - r * 0.45, shade(p.cloth, 0.8));
            c.polygon({head + up * (r * 0.6) - fwd * (r * 0.8), head + up * (r * 2.4) - fwd * (r * 0.5), head + up * (r * 0.6) + fwd * (r * 0.8)},
                      shade(p.cloth, 0.8));
            break;
        case headgear::ears:
            c.disc(head, r, p.skin);
            c.polygon({head - fwd * (r * 0.3) + up * (r * 0.3), head - fwd * (r * 1.5) + up * (r * 1.1), head - fwd * (r * 0.6) - up * (r * 0.2)}, p.skin);
            c.disc(head + up * (r * 0.45) - fwd * (r * 0.2), r * 0.7, p.hair);
            break;
        case headgear::bare:
            c.disc(head, r, p.skin);
            c.disc(head + up * (r * 0.4) - fwd * (r * 0.25), r * 0.8, p.hair);
            break;
        case headgear::fox:
            c.disc(head, r, p.skin);
            c.polygon({head + up * (r * 0.5), head + fwd * (r * 1.9) + up * (-r * 0.2), head + up * (-r * 0.6) + fwd * (r * 0.2)}, p.skin);
            c.polygon({head + up * (-r * 0.15) + fwd * (r * 0.2), head + fwd * (r * 1.7) + up * (-r * 0.25), head + up * (-r * 0.7)}, rgb(240, 232, 220));
            c.disc(head + fwd * (r * 1.85) + up * (-r * 0.18), std::max(0.6, r * 0.16), rgb(24, 18, 18));
            // Two ears, one starting behind the centre and one ahead of it. Each leans forward by
            // 0.2 of r from its root to its point.
            for (double side : {-0.55, 0.25})
                c.polygon({head + up * (r * 0.5) + fwd * (r * side), head + up * (r * 1.9) + fwd * (r * (side + 0.2)), head + up * (r * 0.7) + fwd * (r * (side + 0.5))},
                          shade(p.skin, 0.85));
            break;
        case headgear::bull:
            c.disc(head, r, p.skin);
            c.ellipse(head + fwd * (r * 0.8) + up * (-r * 0.45), r * 0.62, r * 0.5, 0, shade(p.skin, 1.25));
            c.disc(head + fwd * (r * 1.15) + up * (-r * 0.5), r * 0.1, rgb(40, 24, 20));
            c.ring(head + fwd * (r * 1.0) + up * (-r * 0.9), r * 0.22, std::max(0.8, r * 0.08), rgb(220, 190, 90));
            // Horns out to the sides and up, long as the head is wide.
            c.capsule(head + up * (r * 0.7) + fwd * (r * 0.3), head + up * (r * 1.0) + fwd * (r * 1.6), r * 0.26, r * 0.1, rgb(232, 222, 196));
            c.capsule(head + up * (r * 1.0) + fwd * (r * 1.6), head + up * (r * 1.8) + fwd * (r * 1.8), r * 0.1, r * 0.03, rgb(232, 222, 196));
            c.capsule(head + up * (r * 0.7) - fwd * (r * 0.3), head + up * (r * 1.0) - fwd * (r * 1.5), r * 0.26, r * 0.1, rgb(200, 190, 170));
            c.capsule(head + up * (r * 1.0) - fwd * (r * 1.5), head + up * (r * 1.7) - fwd * (r * 1.7), r * 0.1, r * 0.03, rgb(200, 190, 170));
            break;
        case headgear::brute:
            c.disc(head, r, p.skin);
            c.rect(head.x - r * 0.2, head.y - r * 0.5, head.x + r * 1.05, head.y - r * 0.2, shade(p.skin, 0.6));   // the brow
            c.polygon({head + up * (r * 0.4) - fwd * (r * 0.9), head + up * (r * 1.45) - fwd * (r * 0.2), head + up * (r * 1.25) + fwd * (r * 0.5),
                       head + up * (r * 0.6) + fwd * (r * 0.4)},
                      p.hair);
            for (double side : {0.35, 0.85})
                c.polygon({head + fwd * (r * side) + up * (-r * 0.55), head + fwd * (r * (side + 0.15)) + up * (-r * 0.55), head + fwd * (r * (side + 0.05)) + up * (-r * 0.05)},
                          rgb(240, 230, 200));
            // Ram's horns curling back from the temples.
            c.ring(head + up * (r * 0.35) - fwd * (r * 0.55), r * 0.65, r * 0.32, rgb(210, 196, 160), 160, 400);
            break;
        case headgear::wizard:
            c.disc(head, r, p.skin);
            c.ellipse(head + up * (r * 0.7), r * 1.7, r * 0.3, 0, shade(p.cloth, 0.85));
            c.polygon({head + up * (r * 0.8) - fwd * (r * 0.85), head + up * (r * 2.6) - fwd * (r * 0.3), head + up * (r * 2.9) - fwd * (r * 1.1),
                       head + up * (r * 2.4) + fwd * (r * 0.05), head + up * (r * 0.8) + fwd * (r * 0.85)},
                      shade(p.cloth, 0.85));
            c.disc(head + up * (r * 1.6), std::max(0.7, r * 0.18), p.trim);
            break;
        case headgear::jester:
            c.disc(head, r, rgb(236, 232, 226));   // a white mask
            c.rect(head.x + r * 0.3, head.y - r * 0.15, head.x + r * 0.8, head.y + r * 0.02, rgb(20, 10, 30));
            c.polygon({head + up * (r * 0.5) - fwd * (r * 0.9), head + up * (r * 0.5) + fwd * (r * 0.9), head + up * (r * 1.0) + fwd * (r * 1.7),
                       head + up * (r * 1.3), head + up * (r * 1.9) - fwd * (r * 1.2)},
                      p.cloth);
            c.disc(head + up * (r * 1.0) + fwd * (r * 1.7), r * 0.22, p.trim);
            c.disc(head + up * (r * 1.9) - fwd * (r * 1.2), r * 0.22, p.trim);
            break;
        case headgear::tresses:
            // The long hair is painted before the face, so the face disc covers its upper part and
            // the rest falls behind the neck to 2.6 r below the centre. The cap of hair, the band
            // and the gem come afterwards and lie on top.
            c.polygon({head + up * (r * 0.9) - fwd * (r * 0.2), head + up * (r * 0.2) - fwd * (r * 1.1), head + up * (-r * 2.6) - fwd * (r * 1.0),
                       head + up * (-r * 2.4) + fwd * (r * 0.1), head + up * (-r * 0.2)},
                      p.hair);
            c.disc(head, r, p.skin);
            c.disc(head + up * (r * 0.45) - fwd * (r * 0.3), r * 0.78, p.hair);
            c.ring(head + up * (r * 0.1), r * 0.98, std::max(0.8, r * 0.14), rgb(240, 200, 80), 100, 260);
            c.disc(head + up * (r * 0.85) + fwd * (r * 0.3), std::max(0.7, r * 0.16), p.trim);
            break;
        case headgear::cowl:
            c.disc(head + up * (r * 0.1), r * 1.2, shade(p.cloth, 0.8));
            // A pale disc stands in for the skin, so the face under a cowl stays bone-coloured
            // whatever the figure's palette says. The dark socket on it is where the smaller eye
            // after the switch will sit.
            c.disc(head + fwd * (r * 0.35), r * 0.66, rgb(214, 208, 190));   // the skull within
            c.disc(head + fwd * (r * 0.55) + up * (r * 0.05), r * 0.22, rgb(20, 16, 20));
            c.polygon({head + up * (r * 1.25) + fwd * (r * 0.2), head + up * (r * 0.9) - fwd * (r * 1.5), head - fwd * (r * 0.7)}, shade(p.cloth, 0.8));
            break;
        case headgear::horned_crown:
            c.disc(head, r, p.skin);
            c.capsule(head + up * (r * 0.6) + fwd * (r * 0.3), head + up * (r * 1.5) + fwd * (r * 1.3), r * 0.25, r * 0.12, rgb(40, 30, 34));
            c.capsule(head + up * (r * 1.5) + fwd * (r * 1.3), head + up * (r * 2.3) + fwd * (r * 1.1), r * 0.12, r * 0.03, rgb(40, 30, 34));
            c.capsule(head + up * (r * 0.6) - fwd * (r * 0.5), head + up * (r * 1.6) - fwd * (r * 1.3), r * 0.25, r * 0.1, rgb(30, 22, 26));
            c.polygon({head + up * (r * 0.6) - fwd * (r * 0.9), head + up * (r * 1.3) - fwd * (r * 0.7), head + up * (r * 0.9) - fwd * (r * 0.3),
                       head + up * (r * 1.4), head + up * (r * 0.9) + fwd * (r * 0.35), head + up * (r * 1.3) + fwd * (r * 0.8), head + up * (r * 0.6) + fwd * (r * 0.9)},
                      rgb(150, 110, 40));
            break;
        case headgear::circlet: {
            // The mane must come before the head disc, which then hides its root. The cap of hair
            // above and the iron band are painted later and lie over the face's upper part.
            c.polygon({head + up * (r * 0.4) - fwd * (r * 0.4), head - up * (r * 1.5) - fwd * (r * 1.25), head - up * (r * 1.1) - fwd * (r * 0.1)}, p.hair);
            c.disc(head, r, p.skin);
            c.disc(head + up * (r * 0.35) - fwd * (r * 0.35), r * 0.85, p.hair);
            const colour iron = rgb(78, 80, 84), stone = rgb(128, 124, 112);
            c.rect(head.x - r * 0.95, head.y - r * 0.62, head.x + r * 0.95, head.y - r * 0.28, iron);
            // Blunt points of unequal height, hammered, not cast.
            for (double at : {-0.7, -0.05, 0.6}) {
                // Picks the height of a point by its place along the band: 0.45 of r at the back,
                // 0.62 in the middle and 0.4 in front. The middle one therefore tops out at 0.6 +
                // 0.62 = 1.22 r above the centre of the head.
                const double tall = at < -0.5 ? 0.45 : at < 0.3 ? 0.62 : 0.4;
                c.polygon({head + up * (r * 0.6) + fwd * (r * (at - 0.22)), head + up * (r * (0.6 + tall)) + fwd * (r * (at + 0.03)),
                           head + up * (r * 0.6) + fwd * (r * (at + 0.24))},
                          iron);
            }
            c.disc(head + up * (r * 0.45) + fwd * (r * 0.55), std::max(0.7, r * 0.15), stone);
            c.rect(head.x + r * 0.15, head.y - r * 0.28, head.x + r * 1.0, head.y - r * 0.12, shade(p.skin, 0.62));   // the brow
            break;
        }
    }
    // Bony faces get a slightly smaller eye, so that the dark socket shows as a rim round it. The
    // jester gets none, since his mask already has its slit. The floor of 0.6 keeps the eye
    // visible on very small heads.
    if (hg == headgear::skull || hg == headgear::cowl) c.disc(head + fwd * (r * 0.55) + up * (r * 0.05), std::max(0.6, r * 0.14), p.eye);
    else if (hg != headgear::jester) c.disc(head + fwd * (r * 0.55) + up * (r * 0.05), std::max(0.6, r * 0.17), p.eye);
}

void dissolve(canvas& c, double amount, colour motes, std::uint32_t seed, int frame) {
    if (amount <= 0) return;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            colour px = c.at(x, y);
            if (px.a <= 0) continue;
            const double n = hash01(static_cast<std::uint32_t>(x / 2), static_cast<std::uint32_t>(y / 2), seed);
            if (n < amount) {
                c.set(x, y, colour{0, 0, 0, 0});
                // Here the frame does enter the hash, so the motes appear at new places from frame
                // to frame. About one erased pixel in twenty-five gives off a mote, and it is
                // drawn higher as the figure fades: 4 pixels up at an amount of 0.5.
                if (hash01(x, y, seed + frame) < 0.04) c.glow({x + 0.5, y - amount * 8.0}, 2.5, motes, 0.8);
            }
        }
}

// ---- two legs ----

// A skirt over the legs, cut at its length: a tunic at mid-thigh, a coat at the knee, a gown
// at the ankle; rags ragged.
void draw_garb(canvas& c, const figure_kind& k, const palette& p, double H, double limb, double waist, point Hip, point HipF, point Kf,
               point Ff, point HipB, point Kb, point Fb) {
    // How far down the leg the hem hangs. Up to 1 it is a share of the thigh, and beyond 1 the
    // rest is a share of the shin, so a coat at 1.1 ends a tenth of the way below the knee and a
    // gown at 1.85 ends 85 percent of the way to the foot.
    double reach = 0;
    switch (k.dress) {
        case garb::none: case garb::overalls: return;
        case garb::tunic: case garb::apron: case garb::rags: reach = 0.6; break;
        case garb::coat: reach = 1.1; break;
        case garb::gown: reach = 1.85; break;
    }
    // Measuring the hem along the leg itself makes the skirt follow the stride. Each side is
    // worked out from its own leg and then pushed outwards by flare, so the cloth spreads as the
    // legs part.
    auto hem = [&](point hip, point knee, point foot) { return reach <= 1 ? lerp(hip, knee, reach) : lerp(knee, foot, reach - 1); };
    const point hf = hem(HipF, Kf, Ff), hb = hem(HipB, Kb, Fb);
    const double flare = limb * (k.dress == garb::gown ? 2.6 : k.dress == garb::coat ? 1.9 : 1.5);
    const point front = hf + point{flare, 0}, back = hb + point{-flare, 0};
    // The outline starts at the waist behind, crosses to the front, drops to the front hem and
    // returns along the bottom to the back. Rags put four more points on that return, alternately
    // 0.05 of the height higher and 0.02 lower, and the order from front to back keeps the polygon
    // from crossing itself.
    std::vector<point> skirt{Hip + point{-waist * 1.2, -H * 0.05}, Hip + point{waist * 1.2, -H * 0.05}, front};
    if (k.dress == garb::rags)
        for (int i = 1; i < 5; ++i) skirt.push_back(lerp(front, back, i / 5.0) + point{0, i % 2 ? -H * 0.05 : H * 0.02});
    skirt.push_back(back);
    const colour col = k.dress == garb::gown ? p.cloth : shade(p.cloth, 0.92);
    c.polygon(skirt, col);
    c.line(back, front, std::max(1.0, H * 0.025), k.dress == garb::rags ? shade(col, 0.7) : p.trim);
}

// Draws two-legged figures, giants and imps. It builds the skeleton with the hips at the origin,
// tilts it, moves it onto the ground or the ledge, and then paints from the far side to the near
// one: wings, cape, back limbs, robe, front leg, torso, head, front arm. The pose is taken by
// value because the build and the weapon adjust it for this drawing alone.
void draw_biped(canvas& c, const stage& st, const figure_kind& k, const palette& p, pose o) {
    const bool giant = k.plan == body::giant;
    // The shares below are tuned so that an upright figure fills its box. Without a giant's build,
    // legs of 0.25 and 0.24, a torso of 0.28 and a head rising about 0.26 above the shoulder make
    // 1.026 of H, and 0.97 of that is almost exactly the box's height. Lengthening one part means
    // shortening another.
    const double H = st.height * (giant ? 0.98 : 0.97);
    const double bulk = k.bulk;
    const double th = H * (giant ? 0.22 : 0.25), sh = H * (giant ? 0.22 : 0.24);
    const double torso = H * (giant ? 0.33 : 0.28), head_r = H * (giant ? 0.1 : 0.125);
    const double ua = H * (giant ? 0.2 : 0.17), fa = H * (giant ? 0.19 : 0.16);
        // Bulk widens the build more than it lengthens it: the large ones read as massive.
    const double limb = std::max(1.0, H * 0.05 * (giant ? bulk : std::sqrt(bulk)));
    // For a giant of bulk 1.6 the chest is 0.1 * 1.6^1.5, about 0.2 of H, while the waist is 0.136
    // and the limbs are 0.08. An ordinary figure's limbs grow with the square root instead: bulk
    // 1.45 gives 0.06 rather than 0.0725.
    const double chest = H * 0.1 * (giant ? std::pow(bulk, 1.5) : bulk), waist = H * 0.085 * bulk;
    // A robed figure that names a dress gets that garment from draw_garb instead of the long robe,
    // so the two are not drawn over each other.
    const bool robe = k.tone == look::robed && k.dress == garb::none;
    if (k.shape == build::hunched) o.lean += 16;

    // The skeleton, hips at the origin.
    const point hip{0, 0};
    // Lower-case points are measured from the hips, before tilting and placing. The capitalised
    // ones further down are their final places on the canvas, and those are the ones to draw with.
    const point hip_f{H * 0.015, 0}, hip_b{-H * 0.02, 0};
    const point knee_f = hip_f + dir(o.thigh_f) * th, foot_f = knee_f + dir(o.shin_f) * sh;
    const point knee_b = hip_b + dir(o.thigh_b) * th, foot_b = knee_b + dir(o.shin_b) * sh;
    point shoulder = hip + dir(180 - o.lean) * torso;
    // Breathing lifts the shoulder by at most a little over a hundredth of the height for a breath
    // of 1. The head and both arms are built from the shoulder and rise with it, while the legs
    // stay still.
    shoulder.y -= o.breath * H * 0.012;
    // The head sits above the chest's round, however broad the chest.
    const point head = shoulder + dir(180 - o.lean * 1.15) * (head_r * 1.05 + std::max(0.0, chest - H * 0.1) * 0.7);
    const point sh_f = shoulder + point{H * 0.02, H * 0.02}, sh_b = shoulder + point{-H * 0.03, H * 0.02};
    const point elbow_f = sh_f + dir(o.arm_f) * ua, hand_f = elbow_f + dir(o.fore_f) * fa;
    const point elbow_b = sh_b + dir(o.arm_b) * ua, hand_b = elbow_b + dir(o.fore_b) * fa;

    // The places in this array have meaning: 4 and 6 are the feet, 8 the head and 12 the front
    // hand, and the code below reads them by number. A joint added anywhere but at the end shifts
    // those numbers and the list of names taken from them.
    point P[] = {hip, hip_f, hip_b, knee_f, foot_f, knee_b, foot_b, shoulder, head, sh_f, sh_b, elbow_f, hand_f, elbow_b, hand_b};
    for (point& q : P) q = rotate(q, hip, o.tilt);
    // Feet (or whatever is lowest) on the ground, then lifted by the pose.
    double low = -1e9, lo_x = 1e9, hi_x = -1e9;
    // Finds the lowest edge of the body and its extent from side to side. Thickness counts as well
    // as the joint's own place, so a figure lying down rests on its limbs' surface instead of
    // sinking half a limb into the floor.
    for (std::size_t i = 0; i < std::size(P); ++i) {
        const point& q = P[i];
        // Feet end in boots as deep as the shin is thick; the rest in the limb's own round.
        low = std::max(low, q.y + (i == 4 || i == 6 ? limb * 0.75 : limb));
        lo_x = std::min(lo_x, q.x);
        hi_x = std::max(hi_x, q.x);
    }
    // The head is much rounder than a limb, so it is measured with its own radius. This matters
    // once the body is tilted and the head comes near the ground.
    low = std::max(low, P[8].y + head_r);
    // 0 when upright and 1 when flat. Upright, the hips stand at the box's centre; lying, the
    // middle of the whole body does. For a flat body reaching from -60 to 20 round its hips, the
    // middle is -20, so it is moved 20 to the right and stays within its frame.
    const double lying = std::min(1.0, std::fabs(std::sin(o.tilt * pi / 180)));
    const double dx = st.cx + o.hip_dx * H - lying * (lo_x + hi_x) / 2;
    // Moves the lowest edge found above onto the ground and then raises it by lift, which is a
    // share of the figure's height. Whatever the pose does with the legs, the feet need no
    // correction of their own.
    const double dy = st.ground - o.lift * H - low;
    for (point& q : P) q = q + point{dx, dy};
    // Hung by the hands: the front hand on the ledge ahead at the box's top, or lower on a wall.
    if (o.grip > 0) {
        const point hold{st.right + 1, st.top + 1 + o.grip_low * H};
        // The whole body moves with the hand, which overrides the standing place found above. A
        // grip below 1 goes that part of the way, so 0.5 brings the hand halfway to the hold. The
        // shift has to be worked out before the loop, because the loop moves the hand it is
        // measured from.
        const point shift = (hold - P[12]) * std::min(1.0, o.grip);
        for (point& q : P) q = q + shift;
    }
    const point Hip = P[0], Kf = P[3], Ff = P[4], Kb = P[5], Fb = P[6], Sh = P[7], Hd = P[8], Sf = P[9], Sb = P[10];
    const point Ef = P[11], Hf = P[12], Eb = P[13], Hb = P[14], HipF = P[1], HipB = P[2];

    // Legs are told apart from the body by shade: overalls take a dark trim, soldiers wear dull
    // metal, and the rest wear a darker form of their cloth.
    const colour legs = k.dress == garb::overalls ? shade(p.trim, 0.55) : k.tone == look::soldier ? shade(p.metal, 0.7) : shade(p.cloth, 0.62);
    const colour boots = rgb(54, 40, 34);
    const colour sleeve = k.tone == look::soldier ? p.metal : p.cloth;
    const colour back_shade = rgb(0, 0, 0, 0.32f);

    // Draws an arm or a leg as two capsules that narrow along their length and share the same
    // radius at the joint, so no step shows there. For the far side the same shapes are laid over
    // again in thin black, which darkens any colour alike and sets the limb behind the body.
    auto limb_pair = [&](point a, point m, point b, colour upper, colour lower, double r0, bool back) {
        c.capsule(a, m, r0, r0 * 0.9, upper);
        c.capsule(m, b, r0 * 0.9, r0 * 0.75, lower);
        if (back) {
            c.capsule(a, m, r0, r0 * 0.9, back_shade);
            c.capsule(m, b, r0 * 0.9, r0 * 0.75, back_shade);
        }
    };

    // Wings behind everything: the imp's bat wings.
    if (k.plan == body::imp) {
        // Each wing is a fan from one root near the shoulder, its outer points at 0, 35 and 70
        // degrees from the leading edge. flap turns the whole fan by up to 35 degrees for a flap
        // of 1. The second wing sits a little further back and is darker.
        const double span = H * 0.55, a = 35 * o.flap;
        for (int side = 0; side < 2; ++side) {
            const point root = lerp(Sh, Hip, 0.25) + point{-H * 0.04 * (side ? 1 : 0), 0};
            const double base = side ? 215 : 160;
            c.polygon({root, root + dir(base + a) * span, root + dir(base + a - 35) * (span * 0.8), root + dir(base + a - 70) * (span * 0.55)},
                      side ? shade(p.cloth, 0.8) : p.cloth);
        }
    }
    // The cape streams behind, longer when running.
    if (k.cape) {
        // Leaning and parted legs both push the cape out. With a lean of 20 and thighs 60 degrees
        // apart, sway is (20 + 18) / 90 = 0.42, and the hem trails 0.12 + 0.25 * 0.42 = 0.225 of
        // the height behind instead of 0.12.
        const double sway = (o.lean + std::fabs(o.thigh_f - o.thigh_b) * 0.3) / 90.0;
        const point knee_level = lerp(Hip, point{Hip.x, st.ground}, 0.55);
        // A fast drop blows its hanging end up and back, away from the way the figure faces.
        auto blown = [&](point q) { return o.updraft > 0 ? rotate(q, Sh, 115 * o.updraft) : q; };
        // The two points at the shoulders stay fixed and the three hanging ones go through blown,
        // so the cloth turns about its fastening. At an updraft of 1 they swing 115 degrees
        // clockwise, which carries a point straight below the shoulder to behind and somewhat
        // above it.
        c.polygon({Sb + point{H * 0.02, -H * 0.03}, Sf, blown(lerp(Sf, knee_level, 0.6) + point{-H * 0.05, 0}),
                   blown(knee_level + point{-H * (0.12 + 0.25 * sway), H * 0.02 * (1 - sway)}), blown(Sb + point{-H * (0.1 + 0.2 * sway), H * 0.12})},
                  shade(p.trim, 0.85));
    }
    if (k.aura) c.glow(lerp(Hip, Sh, 0.5), H * 0.62, rgb(150, 20, 30), 0.85);
    // Both hands busy: the blade slung across the back, hilt over the shoulder.
    if (o.sheathed && k.held != weapon::none) draw_weapon(c, k.held, Sh + dir(160 - o.lean) * (H * 0.09), -28 - o.lean, H * 0.38, H, p);
    if (k.head == headgear::fox) {   // the brush
        const point root = lerp(Hip, Sh, 0.1) + point{-H * 0.05, 0};
        c.capsule(root, root + dir(-60 + 10 * std::sin(o.flap * 2)) * (H * 0.32), H * 0.035, H * 0.07, p.skin);
        c.disc(root + dir(-60 + 10 * std::sin(o.flap * 2)) * (H * 0.36), H * 0.05, rgb(240, 232, 220));
    }
    // Back arm and leg, in shadow.
    limb_pair(Sb, Eb, Hb, sleeve, p.skin, limb * 0.9, true);
    // Carried on the back hand, so it is painted after the back arm and before the torso, which
    // may cover part of it. The ellipse of trim in the middle is its boss.
    if (k.held == weapon::shield) {
        c.ellipse(Hb + point{H * 0.03, 0}, H * 0.1, H * 0.16, 0, shade(p.metal, 0.85));
        c.ellipse(Hb + point{H * 0.03, 0}, H * 0.05, H * 0.1, 0, p.trim);
    }
    limb_pair(HipB, Kb, Fb, legs, legs, limb, true);
    c.ellipse(Fb + point{limb * 0.6, 0}, limb * 1.2, limb * 0.7, 0, shade(boots, 0.8));
    // Body.
    if (robe) {
        // The hem follows the lower foot but ends at least 0.05 of the height above the ground,
        // and it hangs no less than 0.3 below the hips even with the legs drawn up. It is then
        // turned about the hips by the tilt, so a falling figure's robe falls with it.
        const point hem_c{Hip.x, std::max(Hip.y + H * 0.3, std::min(st.ground - H * 0.05, std::max(Ff.y, Fb.y) - H * 0.06))};
        const point fall = rotate(hem_c, Hip, o.tilt);
        c.polygon({Sf + point{H * 0.03, 0}, Sb + point{-H * 0.03, 0}, fall + point{-H * 0.17, 0}, fall + point{H * 0.15, 0}}, p.cloth);
        c.line(Sh + point{H * 0.02, H * 0.03}, fall + point{H * 0.02, 0}, std::max(1.0, H * 0.03), p.trim);
    }
    limb_pair(HipF, Kf, Ff, legs, legs, limb, false);
    c.ellipse(Ff + point{limb * 0.6, 0}, limb * 1.2, limb * 0.7, 0, boots);
    // The skirt comes after both legs so that it covers them, and before the torso, whose round
    // end hides the skirt's upper edge.
    draw_garb(c, k, p, H, limb, waist, Hip, HipF, Kf, Ff, HipB, Kb, Fb);
    c.capsule(Hip, Sh, waist, chest, p.cloth);
    // The belly is centred about a third of the way from the hips to the shoulder and pushed ahead
    // of the spine, square to the lean. A swine's is bare skin; others show their cloth, slightly
    // lighter so that the bulge stands out.
    if (k.shape == build::paunch)
        c.ellipse(lerp(Hip, Sh, 0.32) + dir(90 - o.lean) * (chest * 0.45), chest * 1.05, chest * 0.9, 0,
                  k.tone == look::swine ? shade(p.skin, 1.05) : shade(p.cloth, 1.12));
    if (k.dress == garb::overalls) {
        c.rect(Sh.x - chest * 0.55, Sh.y + H * 0.02, Sh.x + chest * 0.75, lerp(Hip, Sh, 0.1).y, legs);
        c.line(Sh + point{-chest * 0.4, 0}, lerp(Hip, Sh, 0.75) + point{-chest * 0.4, 0}, std::max(1.0, H * 0.025), legs);
    }
    if (k.dress == garb::apron)
        c.polygon({Sh + point{chest * 0.1, H * 0.04}, Sh + point{chest * 0.9, H * 0.04}, lerp(Hip, Kf, 0.7) + point{limb * 1.6, 0},
                   lerp(Hip, Kf, 0.7) + point{-limb * 0.6, 0}},
                  rgb(228, 220, 196));
    if (k.dress == garb::coat)
        for (int i = 0; i < 3; ++i) c.disc(lerp(Hip, Sh, 0.2 + 0.25 * i) + point{chest * 0.6, 0}, std::max(0.6, H * 0.014), rgb(220, 190, 90));
    // The breastplate covers the upper part of the torso and is a little narrower than the chest,
    // which leaves the cloth showing as an edge round it.
    if (k.tone == look::soldier) c.capsule(lerp(Hip, Sh, 0.45), Sh, chest * 0.8, chest * 0.95, p.metal);
    if (k.tone == look::stone) {
        c.capsule(lerp(Hip, Sh, 0.3), Sh, chest * 0.9, chest * 1.05, p.skin);
        c.glow(lerp(Hip, Sh, 0.6), chest * 0.6, p.trim, 0.9);
    }
    c.line(lerp(Hip, Sh, 0.12) + point{-waist, 0}, lerp(Hip, Sh, 0.12) + point{waist, 0}, std::max(1.0, H * 0.035), shade(p.trim, 0.8));
    // The mantle heaps over the shoulders into a hump and hangs ragged to mid-back, turned with the torso.
    if (k.mantle) {
        // A frame of axes fixed to the torso: ax points from the hips to the shoulder and fw ahead
        // of it, which is (1, 0) when upright. Through at, the mantle's points are given in chest
        // widths ahead of and above the shoulder, so it turns and scales with the body. The tiny
        // minimum prevents a division by zero.
        const double len_t = std::max(1e-6, std::hypot(Sh.x - Hip.x, Sh.y - Hip.y));
        const point ax{(Sh.x - Hip.x) / len_t, (Sh.y - Hip.y) / len_t}, fw{-ax.y, ax.x};
        auto at = [&](double f, double u) { return Sh + fw * (chest * f) + ax * (chest * u); };
        std::vector<point> fur{at(1.2, -0.35), at(0.8, 0.45), at(0.1, 0.8), at(-0.7, 0.85), at(-1.35, 0.35)};
        // The outline so far has gone from the front over the hump to the back, and these seven
        // points bring it to the front again. The hem rises from 1.2 chest widths below the
        // shoulder at the back to 0.5 in front, with each odd point hanging a quarter lower.
        for (int i = 0; i <= 6; ++i) {   // the hem, back to front, in tufts
            const double q = i / 6.0;
            fur.push_back(at(-1.45 + 2.55 * q, -1.2 + 0.7 * q - (i % 2 ? 0.25 : 0)));
        }
        c.polygon(fur, p.trim);
        for (int i = 0; i < 4; ++i) c.line(at(-0.9 + 0.55 * i, 0.5 - 0.1 * i), at(-1.0 + 0.55 * i, -0.9 + 0.2 * i), std::max(1.0, H * 0.018), shade(p.trim, 0.72));
        c.disc(at(1.0, -0.15), std::max(0.8, chest * 0.16), rgb(78, 80, 84));   // the iron clasp
    }
    // A beast's head is the most of what tells it: the pig's and the bull's drawn large.
    const double head_k = k.head == headgear::pig ? 1.45 : k.head == headgear::bull || k.head == headgear::brute ? 1.2 : 1;
    // An enlarged head is also lowered, so that it grows mostly upwards from the neck's side
    // without leaving it. For the pig, 0.45 * 0.3 puts it 0.135 of a head radius lower. On a giant
    // its radius comes to 1.1 * 1.45, about 1.6 times head_r.
    draw_head(c, k.head, Hd + point{0, head_r * (head_k - 1) * 0.3}, head_r * (giant ? 1.1 : 1) * head_k, p, k);
    if (k.beard) {
        // The beard's length below the chin, in head radii: the wizard and the wearer of the
        // circlet get the long one. It is drawn after the head, so it lies over the face and the
        // chest.
        const double r = head_r * (giant ? 1.1 : 1), long_ = k.head == headgear::wizard || k.head == headgear::circlet ? 2.1 : 1.3;
        c.polygon({Hd + point{-r * 0.15, r * 0.35}, Hd + point{r * 1.0, r * 0.3}, Hd + point{r * 0.55, r * (0.6 + long_)}, Hd + point{r * 0.1, r * (0.4 + long_ * 0.8)}},
                  k.head == headgear::wizard || giant ? rgb(226, 226, 232) : p.hair);
    }
    if (k.aura) {
        c.glow(Hd + point{head_r * 0.55, 0}, head_r * 0.9, rgb(255, 90, 40), 0.9);
        c.disc(Hd + point{head_r * 0.55, 0}, std::max(0.7, head_r * 0.18), rgb(255, 220, 120));
    }
    // Front arm and what it holds.
    double len = 0;
    // Weapon lengths as shares of the figure's height, so a giant's axe grows with him. Claws and
    // the shield take the default; claws are sized by unit anyway, and the sword carried with a
    // shield gets its own length where it is drawn.
    switch (k.held) {
        case weapon::sword: len = H * 0.42; break;
        case weapon::greatsword: len = H * 0.58; break;
        case weapon::dagger: len = H * 0.22; break;
        case weapon::axe: case weapon::club: case weapon::hammer: len = H * 0.45; break;
        case weapon::spear: len = H * 0.6; break;
        case weapon::staff: len = H * 0.75; break;
        case weapon::scythe: len = H * 0.6; break;
        case weapon::crossbow: len = H * 0.25; break;
        case weapon::fork: len = H * 0.7; break;
        case weapon::bow: len = H * 0.3; break;
        case weapon::flask: case weapon::strings: len = H * 0.15; break;
        default: len = H * 0.1; break;
    }
    const bool long_arm = k.held == weapon::spear || k.held == weapon::staff || k.held == weapon::scythe || k.held == weapon::fork;
    // At rest a long weapon is stood nearly upright, 10 degrees forward of vertical, instead of
    // following the pose's angle.
    if (o.at_rest && long_arm) o.weapon = 170;
    // A blow carries the weapon out at full length, past the frame when it must: the canvas
    // grows to hold it.
    if (o.reach > 0 && dir(o.weapon).x > 0.3) len *= 1.12;
    // A swish_from of zero or more marks a swing, and a negative one a thrust. The arc turns about
    // the front shoulder with the arm's length and 0.95 of the weapon as its radius, so for a
    // sword lengthened by a forward blow that is 0.33 + 0.95 * 0.47, about 0.78 of the height.
    if (o.reach > 0 && o.swish_from >= 0 && k.held != weapon::none && k.held != weapon::shield)
        draw_swish(c, Sf, ua + fa + len * 0.95, o.swish_from, o.weapon, H, rgb(255, 255, 255));
    // A thrust has no arc, so a pale line runs back from the tip along the weapon for 1.4 times
    // its length, past the hand. It is painted before the weapon and shows as a glow round it.
    if (o.reach > 0 && o.swish_from < 0 && k.held != weapon::none) {
        const point tip = Hf + dir(o.weapon) * len;
        c.line(tip - dir(o.weapon) * (len * 1.4), tip, std::max(1.0, H * 0.05), rgb(255, 255, 255, 0.3f));
    }
    // A body dropping fast leaves lines of speed above it; one sliding down a wall, lines down the
    // wall's face beside it and a scrape of dust at the boot pressed to it.
    if (o.streak > 0 && o.grip > 0) {
        // Three lines of unequal length, so that they do not read as a pattern: 0.47, 0.59 and
        // 0.35 of the height at a streak of 1. They start at the box's right edge, where the grip
        // holds the hand, and grow fainter going away from it.
        for (int i = 0; i < 3; ++i) {
            const double x = st.right + 1 - i * H * 0.045;
            const double y0 = st.top + H * (0.02 + 0.12 * (i % 2)), l = H * (0.35 + 0.12 * ((i + 1) % 3)) * o.streak;
            c.line({x, y0}, {x, y0 + l}, std::max(1.0, H * 0.02), rgb(255, 255, 255, 0.65f - 0.15f * i));
        }
        c.glow(Ff + point{limb * 1.2, limb * 0.5}, limb * 2.2, rgb(230, 220, 200), 0.6 * o.streak);
    } else if (o.streak > 0) {
        // The lines begin above the head or the front hand, whichever is higher, so a raised arm
        // does not run through them. They stand 0.12 of the height apart about the hips.
        const double top = std::min(Hd.y, Hf.y) - H * 0.04;
        for (int i = 0; i < 3; ++i) {
            const double x = Hip.x + (i - 1) * H * 0.12;
            const double l = H * (0.22 + 0.1 * ((i + 1) % 3)) * o.streak;
            c.line({x, top - l}, {x, top - l * 0.1}, std::max(1.0, H * 0.02), rgb(255, 255, 255, 0.4f));
        }
    }
    // The weapon goes in before the front arm, so the fist closes over its grip. Claws wait until
    // the hand is drawn, since they spring from the fingers, and they point along the forearm
    // instead of along the weapon's angle.
    if (!o.sheathed && k.held != weapon::shield && k.held != weapon::claws) draw_weapon(c, k.held, Hf, o.weapon, len, H, p);
    limb_pair(Sf, Ef, Hf, sleeve, p.skin, limb * 0.9, false);
    c.disc(Hf, limb * 1.05, p.skin);
    if (k.held == weapon::claws) draw_weapon(c, k.held, Hf, o.fore_f, len, H, p);
    if (k.held == weapon::shield) draw_weapon(c, weapon::sword, Hf, o.weapon, H * 0.38, H, p);
    if (o.holding) {
        c.disc(Hf + point{0, -limb}, limb * 1.4, p.trim);
    }
    if (o.glow > 0) {
        // A wide glow of trim with a smaller white core. The added 2 and 1 pixels keep a faint
        // spell visible on a small figure.
        c.glow(Hf, H * 0.3 * o.glow + 2, p.trim, 0.9 * o.glow);
        c.glow(Hf, H * 0.12 * o.glow + 1, rgb(255, 255, 255), o.glow);
    }
}

// ---- four legs ----

void draw_quadruped(canvas& c, const stage& st, const figure_kind& k, const palette& p, const pose& o, const std::string& name) {
    // Draws wolves, crocodiles, beetles, beasts and dragons from one body. Length follows the
    // box's width and thickness its height. The box is stretched by a fifth because limbs and tail
    // pass it, but held within 92 percent of the frame: a box 50 wide in a frame of 64 gives 58.9,
    // not 60.
    const double W = std::min(st.width * 1.2, st.w * 0.92), H = st.height;
    const bool flying = name.find("flying") != std::string::npos || name.find("take_off") != std::string::npos;
    const double down = std::min(1.0, std::fabs(o.tilt) / 88);   // lying on its side
    // The starting values are the wolf's, which has no case of its own below. Half-length of the
    // body comes from the width; its half-height, the legs and the head come from the height.
    double body_l = W * 0.36, body_h = H * 0.2, leg = H * 0.32, lift = o.lift * H;
    double head_r = H * 0.13;
    switch (k.plan) {
        case body::croc: body_l = W * 0.34; body_h = H * 0.16; leg = H * 0.2; head_r = H * 0.14; break;
        case body::beetle: body_l = W * 0.34; body_h = H * 0.28; leg = H * 0.22; head_r = H * 0.12; break;
        case body::dragon: body_l = W * 0.3; body_h = H * 0.2; leg = H * 0.26; head_r = H * 0.1; break;
        case body::beast: body_l = W * 0.34; body_h = H * 0.22; leg = H * 0.3; head_r = H * 0.13; break;
        default: break;
    }
    // Flight lifts the beast further than the pose does, and the body rises and sinks with the
    // beat of the wings. The name decides this, so a flying animation has to carry one of the two
    // words.
    if (flying) lift += H * (0.18 + 0.04 * o.flap);
    const double cx = st.cx - W * 0.05 + o.hip_dx * H;
    // The body's centre stands a leg's length and about half the body above the ground. For a
    // standing wolf that is 0.32 + 0.11 = 0.43 of the height; lying, the leg counts for 30
    // percent, which leaves about 0.21. A negative squash lowers the body by up to 0.3 of its
    // half-height.
    const double cy = st.ground - lift - leg * (1 - 0.7 * down) - body_h * 0.55 + (o.squash < 0 ? -o.squash * body_h * 0.3 : 0);
    const point centre{cx, cy};
    // A blow of a beast is its whole body: reared for the wind-up, pitched down into the strike.
    const bool blow = o.swish_from >= 0 && (o.reach > 0 || o.arm_f > 60) && k.plan != body::dragon;
    // A negative pitch lifts the fore end, so rear is taken away here, and a dragon on the ground
    // holds its front 8 degrees up. Parts placed through at turn by this angle about the body's
    // centre and stay attached to it.
    const double pitch = -o.lean * (blow ? 1.1 : 0.4) - o.rear + (k.plan == body::dragon && !flying ? -8 : 0);
    auto at = [&](double fx, double fy) { return rotate(centre + point{fx, fy}, centre, pitch); };
    const colour hide = p.skin, belly = p.trim, dark = shade(p.skin, 0.7);
    const double limb = std::max(1.2, H * 0.055);
    // Legs swing in pairs: a walk's phase; lying, they stretch out.
    auto leg_at = [&](point root, double angle, colour col) {
        // Blends from the walking angle to a leg stretched 75 degrees forwards or backwards as the
        // beast goes down; the sign of the walking angle chooses the side. The bend at the knee
        // fades out over the same change, so that a lying leg is straight.
        const double a = angle * (1 - down) + (angle >= 0 ? 75 : -75) * down;
        const point knee = root + dir(a) * (leg * 0.55), foot = knee + dir(a - 15 * (1 - down)) * (leg * 0.5);
        c.capsule(root, knee, limb * 1.3, limb, col);
        c.capsule(knee, foot, limb, limb * 0.8, col);
        c.ellipse(foot + point{limb * 0.5, 0}, limb * 1.1, limb * 0.6, 0, shade(col, 0.7));
    };
    const point front_root = at(body_l * 0.62, body_h * 0.2), back_root = at(-body_l * 0.62, body_h * 0.2);
    // A thigh angle of 8 counts as standing still, and one of 28 gives a swing of 18 degrees. The
    // calls below hand it out with alternating signs so that diagonal legs, such as near front and
    // far back, move together.
    const double swing = (o.thigh_f - 8) * 0.9;
    // Wings (the dragon) behind the far side.
    auto wing = [&](bool far) {
        const point root = at(body_l * 0.1, -body_h * 0.6);
        // In flight the wing beats by 40 degrees for a flap of 1 and spans 0.42 of the width. On
        // the ground it is held 10 degrees lower and folded to 0.28. The far wing is darker and
        // set at its own angle, so both can be seen.
        const double rise = flying ? 40 * o.flap : -10, span = W * (flying ? 0.42 : 0.28);
        const double base = far ? 150 : 165;
        const colour col = far ? shade(p.cloth, 0.7) : p.cloth;
        c.polygon({root, root + dir(base + rise) * span, root + dir(base + rise - 40) * (span * 0.85),
                   root + dir(base + rise - 80) * (span * 0.6), root + point{-body_l * 0.6, 0}},
                  col);
        c.line(root, root + dir(base + rise) * span, std::max(1.0, H * 0.02), shade(p.skin, 0.6));
    };
    if (k.plan == body::dragon) wing(true);
    if (k.plan == body::beetle) {
        // Three far legs fan out at +20, 0 and -20 degrees, and the middle one swings against the
        // other two. Two near legs are added after the shell is painted.
        for (int i = 0; i < 3; ++i) leg_at(at(body_l * (0.5 - 0.5 * i), body_h * 0.3), (i % 2 ? -swing : swing) + 20 - 20 * i, dark);
    } else {
        leg_at(front_root + point{-limb, 0}, -swing, dark);
        leg_at(back_root + point{-limb, 0}, swing, dark);
    }
    // Tail.
    if (k.plan != body::beetle) {
        // The tail is a chain of five links, each starting where the last one ended, with a wave
        // that runs along it. The link's own angle grows as well: a wolf's goes from -110 to -78
        // degrees, from slightly raised to slightly drooping.
        const double tail_len = k.plan == body::croc ? W * 0.4 : (k.plan == body::dragon ? W * 0.35 : W * 0.22);
        point a = at(-body_l * 0.9, -body_h * 0.1);
        double ang = k.plan == body::croc ? -85 : -110;
        for (int i = 0; i < 5; ++i) {
            const double wave = 12 * std::sin(o.flap * 1.5 + i * 0.9);
            const point b = a + dir(ang + wave) * (tail_len / 5);
            // The radii shrink by 0.08 of the body per link and end at 0.06 on the fifth. A sixth
            // link would come out at -0.02, so a longer chain needs a gentler taper.
            c.capsule(a, b, body_h * (0.45 - 0.08 * i) * (k.plan == body::croc ? 1 : 0.5), body_h * (0.38 - 0.08 * i) * (k.plan == body::croc ? 1 : 0.5), hide);
            a = b;
            ang += k.plan == body::wolf ? 8 : 3;
        }
    }
    // Body.
    if (k.plan == body::beetle) {
        // The whole beetle is one ellipse, and a lighter one set higher and further back forms the
        // shell. The line along the back marks where the wing cases begin.
        c.ellipse(centre + point{0, body_h * 0.1}, body_l * 1.05, body_h * 0.95, pitch, hide);
        c.ellipse(centre + point{-body_l * 0.1, -body_h * 0.2}, body_l * 0.85, body_h * 0.7, pitch, shade(hide, 1.25));
        c.line(at(-body_l * 0.9, -body_h * 0.3), at(body_l * 0.6, -body_h * 0.5), std::max(1.0, H * 0.02), dark);
    } else {
        c.ellipse(centre, body_l * 1.05, body_h, pitch, hide);
        c.ellipse(centre + point{0, body_h * 0.4}, body_l * 0.8, body_h * 0.45, pitch, belly);
        if (k.plan == body::croc)
            for (int i = 0; i < 5; ++i) c.disc(at(-body_l * 0.7 + i * body_l * 0.35, -body_h * 0.8), body_h * 0.22, dark);
        if (k.plan == body::beast) c.ellipse(at(body_l * 0.55, -body_h * 0.35), body_l * 0.45, body_h * 0.85, pitch, p.hair);
    }
    if (k.plan == body::beetle) {
        leg_at(at(body_l * 0.3, body_h * 0.4), -swing + 10, hide);
        leg_at(at(-body_l * 0.4, body_h * 0.4), swing, hide);
    } else {
        // The near legs come after the body, in the full colour of the hide, and swing against
        // their far partners.
        leg_at(front_root, swing, hide);
        leg_at(back_root, -swing, hide);
    }
    if (k.plan == body::dragon) wing(false);
    // Neck and head, lunging with a bite.
    const double lunge = o.jaw * W * 0.08 + (o.reach > 0 ? W * 0.04 : 0);
    // The head is placed ahead of the point where the neck leaves the body, by an amount that
    // differs with the plan: a dragon's is raised 0.32 of the height, a crocodile's hardly at all.
    // A beetle has no neck to speak of, so its head is fixed to the body itself.
    point neck_base = at(body_l * 0.8, -body_h * 0.3);
    point head = neck_base + point{W * 0.1 + lunge, -H * 0.14};
    if (k.plan == body::dragon) head = neck_base + point{W * 0.14 + lunge, -H * 0.32};
    if (k.plan == body::croc) head = neck_base + point{W * 0.08 + lunge, -H * 0.02};
    if (k.plan == body::beetle) head = at(body_l * 1.0 + lunge, body_h * 0.1);
    // Going down, the head drops by up to 40 degrees about the base of the neck. A blow's own turn
    // is added after this and is measured from an arm angle of 95: an arm raised to 155 lifts the
    // head by 21 degrees, and one lowered to 35 drops it by as much.
    head = rotate(head, neck_base, down * 40);
    // The head follows the blow's arc: raised with the wind-up, swept down and ahead as it lands.
    if (blow) head = rotate(head, neck_base, -std::clamp((o.arm_f - 95) * 0.35, -25.0, 55.0));
    if (k.plan == body::beetle) {   // the horn it strikes with
        // The limits hold the horn between 80 and 170 degrees, from just below level ahead to
        // nearly upright. Without a blow it rests at 140.
        const double sweep = blow ? std::clamp((o.arm_f - 60) * 0.4, -30.0, 60.0) : 0;
        c.capsule(head, head + dir(140 - sweep) * (head_r * 2.4), head_r * 0.4, head_r * 0.1, shade(hide, 1.3));
    }
    // The arc uses the same factor of 0.35 about the same angle of 95 as the head's turn, so the
    // trail matches the head's path and not the much wider swing of an arm. A sweep from 155 to 35
    // becomes one from 111 to 69 degrees.
    if (blow && o.reach > 0) draw_swish(c, neck_base, std::hypot(head.x - neck_base.x, head.y - neck_base.y) + head_r * 1.5, 90 + 0.35 * (o.swish_from - 95),
                                        90 + 0.35 * (o.arm_f - 95), H, rgb(255, 255, 255));
    c.capsule(neck_base, head, body_h * 0.5, head_r * 0.8, hide);
    c.disc(head, head_r, hide);
    const double snout = k.plan == body::croc ? head_r * 2.2 : (k.plan == body::beetle ? head_r * 0.6 : head_r * 1.2);
    // A jaw of 1 opens the mouth by lowering the lower jaw 25 degrees and raising the upper by
    // 7.5, so most of the movement is below. The line of teeth appears once the jaw is more than
    // three tenths open.
    const double open = o.jaw * 25;
    c.capsule(head, head + dir(92 + open * 0.3) * snout, head_r * 0.7, head_r * 0.42, hide);
    c.capsule(head + point{0, head_r * 0.3}, head + dir(88 - open) * (snout * 0.9) + point{0, head_r * 0.3}, head_r * 0.45, head_r * 0.3,
              shade(hide, 0.85));
    if (o.jaw > 0.3) c.line(head + dir(90) * (head_r * 0.6), head + dir(92) * snout, std::max(1.0, head_r * 0.15), p.metal);
    if (k.plan == body::beetle) {
        c.capsule(head, head + dir(60) * (head_r * 1.4), head_r * 0.2, head_r * 0.08, dark);
        c.capsule(head, head + dir(120) * (head_r * 1.4), head_r * 0.2, head_r * 0.08, dark);
    }
    if (k.head == headgear::horns)
        c.capsule(head + point{-head_r * 0.2, -head_r * 0.6}, head + point{-head_r * 1.3, -head_r * 1.6}, head_r * 0.25, head_r * 0.06, rgb(230, 220, 196));
    if (k.plan == body::wolf)
        c.polygon({head + point{-head_r * 0.6, -head_r * 0.4}, head + point{-head_r * 0.5, -head_r * 1.7}, head + point{head_r * 0.2, -head_r * 0.6}}, dark);
    c.disc(head + point{head_r * 0.35, -head_r * 0.3}, std::max(0.7, head_r * 0.2), p.eye);
    if (o.glow > 0) {
        // The glow sits at the end of the muzzle along the upper jaw's closed direction, so it
        // holds its place there while the jaw opens.
        const point mouth = head + dir(92) * snout;
        c.glow(mouth, H * 0.25 * o.glow + 2, rgb(255, 150, 50), o.glow);
    }
}

// ---- floating ----

void draw_floater(canvas& c, const stage& st, const figure_kind& k, const palette& p, const pose& o, int frame, int frames) {
    const double H = st.height, W = st.width;
    // One full wave over the animation, so the frame after the last would match the first and the
    // loop shows no jump. The floor of 1 keeps the division valid when there are no frames.
    const double bob = std::sin(2 * pi * frame / std::max(1, frames)) * H * 0.04;
    point centre{st.cx + o.hip_dx * H, st.ground - H * 0.5 + bob - o.lift * H};
    // Reaches 1 at a tilt of 88 degrees either way. A floating body has no legs to fold, so
    // falling is shown by sinking 0.3 of its height and by changes of size in the cases below.
    const double fall = std::min(1.0, std::fabs(o.tilt) / 88);
    centre.y += fall * H * 0.3;
    switch (k.plan) {
        case body::orb: {
            // The orb swells by 15 percent at full glow and shrinks by 30 percent as it dies.
            const double r = std::min(W, H) * 0.28 * (1 + 0.15 * o.glow) * (1 - 0.3 * fall);
            // Moving, it leans into its way and its trail draws out.
            centre.x += o.lean * r * 0.05;
            const double trail = 1 + o.lean * 0.06;
            // Five glows trail off to the left, behind the way it faces, each smaller than the one
            // before: the last has a radius of 0.52 r. Their wave is set by the frame and their
            // own number, so the tail ripples instead of moving as one piece.
            for (int i = 0; i < 5; ++i) {
                const double q = i / 5.0;
                c.glow(centre + point{-r * (0.6 + 1.4 * q) * trail, r * 0.3 * std::sin(frame * 0.9 + i)}, r * (1 - 0.6 * q), p.cloth, 0.7);
            }
            c.glow(centre, r * 2, p.skin, 0.6);
            c.disc(centre, r, p.skin);
            c.disc(centre + point{r * 0.15, -r * 0.1}, r * 0.6, p.trim);
            c.disc(centre + point{r * 0.35, -r * 0.15}, std::max(0.8, r * 0.14), rgb(30, 30, 50));
            c.disc(centre + point{-r * 0.05, -r * 0.15}, std::max(0.8, r * 0.14), rgb(30, 30, 50));
            if (o.reach > 0 || o.jaw > 0.3) c.glow(centre + point{r * 1.2, 0}, r * 1.2, p.trim, 0.9);
            break;
        }
        case body::robe: {
            const double r = H * 0.13;
            const point head = centre + point{H * 0.04 + o.lean * H * 0.003, -H * 0.3};
            // The outline opens with the two shoulder points, then takes the hem from front to
            // back. The hem climbs from 0.38 to 0.2 of the height below the centre while it moves
            // back by half the height, which makes the figure seem to drift forwards.
            std::vector<point> robe{head + point{-r * 1.1, 0}, head + point{r * 0.9, 0}};
            for (int i = 0; i <= 6; ++i) {
                const double q = i / 6.0;
                const double wave = std::sin(q * 6 + frame * 0.8) * H * 0.04;
                robe.push_back(centre + point{H * 0.16 - q * H * 0.5, H * (0.38 - 0.18 * q) + wave});
            }
            c.polygon(robe, p.cloth);
            c.polygon({head + point{-r * 0.5, r}, head + point{r * 0.5, r}, centre + point{-H * 0.05, H * 0.3}}, shade(p.cloth, 0.7));
            const point sh = head + point{0, r * 1.3};
            const point hand = sh + dir(o.arm_f + 30) * (H * 0.3);
            // The scythe is painted before the arm, so that the hand lies over its shaft, and
            // claws after it, as on a biped.
            if (k.held == weapon::scythe) {
                draw_weapon(c, weapon::scythe, hand, o.weapon + 90, H * 0.55, H, p);
            }
            c.capsule(sh, hand, r * 0.4, r * 0.3, shade(p.cloth, 0.85));
            c.disc(hand, r * 0.35, p.skin);
            if (k.held == weapon::claws) draw_weapon(c, weapon::claws, hand, o.arm_f + 30, H * 0.15, H, p);
            // A robed floater has just these two heads, so other headgear in the table would show
            // as a hood here. The skull gets a ring of cloth round it afterwards, since its own
            // shape has no hood.
            draw_head(c, k.head == headgear::skull ? headgear::skull : headgear::hood, head, r, p, k);
            if (k.head == headgear::skull) c.ring(head + point{0, -r * 0.1}, r * 1.2, r * 0.5, p.cloth, 90, 330);
            if (o.reach > 0 && o.swish_from >= 0) draw_swish(c, sh, H * 0.7, o.swish_from, o.weapon, H, rgb(255, 255, 255));
            if (o.glow > 0) c.glow(hand, H * 0.3 * o.glow + 2, p.trim, o.glow);
            break;
        }
        case body::eye: {
            const double r = std::min(W, H) * 0.32 * (1 - 0.2 * fall);
            // Four tentacles of four links each, painted before the eyeball so that it covers
            // their roots. The links thin by 0.03 r each, ending at 0.04, and the wave depends on
            // both the link and the tentacle, so they do not move in step.
            for (int i = 0; i < 4; ++i) {
                point a = centre + point{-r * 0.6 + i * r * 0.4, r * 0.7};
                double ang = -10 + i * 8;
                for (int s = 0; s < 4; ++s) {
                    const point b = a + dir(ang + 20 * std::sin(frame * 0.7 + i + s)) * (r * 0.35);
                    c.capsule(a, b, r * (0.16 - s * 0.03), r * (0.13 - s * 0.03), shade(p.skin, 0.8));
                    a = b;
                }
            }
            c.disc(centre, r * 1.08, shade(p.skin, 0.7));
            c.disc(centre, r, rgb(236, 228, 220));
            // The pupil and the highlight are placed from the iris, so a moving jaw value shifts
            // the whole gaze forwards together.
            const point iris = centre + point{r * 0.35 + o.jaw * r * 0.1, 0};
            c.disc(iris, r * 0.48, p.cloth);
            c.disc(iris + point{r * 0.08, 0}, r * 0.22, rgb(10, 6, 12));
            c.disc(iris + point{-r * 0.1, -r * 0.15}, std::max(0.6, r * 0.08), rgb(255, 255, 255));
            // The share of the eye that is shut, from the top down: 1 covers all of it. A tilted
            // eye closes as it falls; otherwise a negative squash makes it blink. The glow is
            // painted after the lid and so shows over it.
            const double lid = o.tilt != 0 ? fall : std::max(0.0, -o.squash);
            if (lid > 0) c.rect(centre.x - r, centre.y - r, centre.x + r, centre.y - r + 2 * r * lid, shade(p.skin, 0.7));
            if (o.glow > 0) c.glow(iris, r * 1.5 * o.glow + 2, p.trim, o.glow);
            break;
        }
        case body::chandelier: {
            // The size is held by both width and height, so that neither the ring nor its candles
            // leave a narrow or a low box. The ring tips with half the lean, while the chain stays
            // upright.
            const double r = std::min(W * 0.42, H * 0.4);
            // The chain hangs from the frame's top, the ceiling it is fixed to.
            c.line(point{centre.x, st.oy}, centre + point{0, -r * 0.4}, std::max(1.0, H * 0.03), rgb(70, 60, 50));
            c.ellipse(centre, r, r * 0.22, o.lean * 0.5, p.metal);
            c.ellipse(centre + point{0, -r * 0.05}, r * 0.8, r * 0.12, o.lean * 0.5, shade(p.metal, 0.7));
            for (int i = 0; i < 5; ++i) {
                const point base = centre + point{-r * 0.8 + i * r * 0.4, -r * 0.15};
                c.rect(base.x - r * 0.06, base.y - r * 0.3, base.x + r * 0.06, base.y, rgb(240, 230, 200));
                // The flame moves up and down by 0.6 of a pixel, each candle at its own point of
                // the wave, which gives a flicker without shifting the candle.
                const point flame = base + point{0, -r * 0.42 + 0.6 * std::sin(frame + i)};
                c.glow(flame, r * 0.35, rgb(255, 170, 60), 0.7);
                c.ellipse(flame, r * 0.07, r * 0.13, 0, rgb(255, 230, 140));
            }
            if (o.glow > 0) c.glow(centre, r * 1.3 * o.glow, rgb(255, 200, 90), o.glow);
            break;
        }
        case body::spiky: {
            const double r = std::min(W, H) * 0.3 * (1 - 0.25 * fall) * (1 + 0.1 * o.squash);
            // The spikes shoot out by up to 35 percent on a bite or a blow, whichever value is
            // greater. They start inside the body at 0.85 r, and the disc painted afterwards
            // covers their bases.
            const double out = 1 + 0.35 * std::max(o.jaw, o.reach);
            for (int i = 0; i < 10; ++i) {
                const double a = i * 36 + frame * 7;
                c.polygon({centre + dir(a - 14) * r * 0.85, centre + dir(a) * (r * 1.55 * out), centre + dir(a + 14) * r * 0.85}, p.trim);
            }
            c.disc(centre, r, p.skin);
            c.disc(centre + point{r * 0.4, -r * 0.2}, r * 0.22, p.eye);
            c.disc(centre + point{r * 0.48, -r * 0.2}, r * 0.1, rgb(20, 10, 20));
            break;
        }
        default: break;
    }
}

// ---- crawling ----

void draw_crawler(canvas& c, const stage& st, const figure_kind& k, const palette& p, const pose& o, int frame, int frames) {
    // Draws slugs, slimes and worms, which lie on the ground instead of standing on legs. The
    // width is held within 95 percent of the frame so that a stretched body does not run far into
    // its neighbours' space.
    const double H = st.height, W = std::min(st.width * 1.1, st.w * 0.95);
    const double t = static_cast<double>(frame) / std::max(1, frames);
    const double fall = std::min(1.0, std::fabs(o.tilt) / 88);
    switch (k.plan) {
        case body::slug:
        case body::slime: {
            // Stretching widens the body and flattens it by the same factor, which keeps its area
            // about the same. At a squash of -1 the factor is 1.2: wider by a fifth, lower by a
            // sixth. The comparison with slug counts as 1 or 0, so only a slug ripples with the
            // animation.
            const double stretch = 1 + 0.12 * std::sin(2 * pi * t) * (k.plan == body::slug) - 0.2 * o.squash;
            const double rx = (k.plan == body::slug ? W * 0.42 : W * 0.36) * stretch * (1 + 0.3 * fall);
            const double ry = (k.plan == body::slug ? H * 0.32 : H * 0.45) / stretch * (1 - 0.5 * fall);
            // The centre is set slightly less than one radius above the ground, so the belly
            // presses a little into it instead of touching at a single point.
            const point centre{st.cx + o.hip_dx * H, st.ground - ry * 0.95 - o.lift * H};
            if (k.plan == body::slug) {
                c.ellipse(centre + point{-rx * 0.2, ry * 0.3}, rx, ry * 0.7, 0, shade(p.skin, 0.8));
                const point head = centre + point{rx * 0.55, -ry * 0.2 - o.jaw * ry * 0.3};
                c.ellipse(centre, rx * 0.85, ry, 0, p.skin);
                c.disc(head, ry * 0.7, p.skin);
                for (int i = 0; i < 2; ++i) {
                    // Two eye stalks, at 150 and 125 degrees, that nod together by 6 degrees over
                    // the animation.
                    const point stalk = head + dir(150 - i * 25 + 6 * std::sin(2 * pi * t)) * (ry * 1.1);
                    c.line(head, stalk, std::max(1.0, ry * 0.12), p.skin);
                    c.disc(stalk, std::max(1.0, ry * 0.18), p.eye);
                }
                if (o.glow > 0) c.glow(head + point{ry * 0.8, ry * 0.2}, ry * 1.5 * o.glow + 2, rgb(160, 220, 60), o.glow);
            } else {
                c.ellipse(centre, rx, ry, 0, with_alpha(p.skin, 0.92));
                c.ellipse(centre + point{-rx * 0.25, -ry * 0.35}, rx * 0.3, ry * 0.2, -20, shade(p.skin, 1.4));
                c.disc(centre + point{rx * 0.35, -ry * 0.2}, std::max(1.0, ry * 0.16), rgb(20, 20, 20));
                c.disc(centre + point{rx * 0.05, -ry * 0.2}, std::max(1.0, ry * 0.16), rgb(20, 20, 20));
            }
            break;
        }
        case body::worm: {
            // Rises out of the ground in an arc toward the way it faces.
            // Emerging and burrowing are how far out of the ground it stands.
            const double up = std::max(0.08, 1 - o.dissolve - fall * 0.7);
            const int segs = 7;
            const double r = H * 0.13, span = st.w * 0.55;
            std::vector<point> pts;
            for (int i = 0; i < segs; ++i) {
                const double q = i / (segs - 1.0);
                // With the factors in the height below, the body climbs along a bent path: the
                // first segment stays at the ground because of the factor q, and the last stands
                // about 0.74 of the height up when the worm is fully out.
                const double a = (q * 0.9) * pi;
                // Crawling it lies lower and ripples more; recoiling it rears back.
                const double sway = std::sin(2 * pi * t + q * 3) * r * (0.4 + 0.1 * o.lean);
                // A lean of 10 lowers the arc to 0.7 and a lean of -10 raises it to 1.3. The
                // limits stop strong leans from flattening the worm completely or throwing it far
                // above its box.
                const double rise = std::clamp(1 - 0.03 * o.lean, 0.5, 1.6);
                pts.push_back({st.cx - span * 0.45 + q * span * 0.8 + o.jaw * q * span * 0.15 + sway + o.hip_dx * H * q,
                               st.ground - r - std::sin(a * 0.55 + 0.2) * H * 0.75 * up * q * rise});
            }
            // From the ground to the head, so each segment lies over the one below it. Alternate
            // shades make the rings of the body.
            for (int i = 0; i < segs; ++i) {
                const double rr = r * (1.1 - 0.03 * i) * (k.head == headgear::skull ? 1 : 1.05);
                c.disc(pts[i], rr, i % 2 ? p.skin : shade(p.skin, 0.85));
            }
            const point head = pts.back();
            if (k.head == headgear::skull) {
                draw_head(c, headgear::skull, head, r * 1.3, p, k);
            } else {
                c.disc(head, r * 1.3, p.skin);
                c.disc(head + point{r * 0.8, 0}, r * (0.4 + 0.5 * o.jaw), rgb(60, 20, 30));
                c.disc(head + point{r * 0.2, -r * 0.6}, std::max(0.8, r * 0.25), p.eye);
            }
            // The mound of earth is painted last, over the first segments, and hides the place
            // where the body enters the ground.
            c.ellipse({st.cx - span * 0.45, st.ground - 1}, r * 2, r * 0.6, 0, rgb(80, 60, 40));
            break;
        }
        default: break;
    }
}

}  // namespace

// Groups the body plans by the way they are drawn and moved. Giants and dragons are both large
// although one walks upright and the other on four legs, so draw_figure looks at the plan again
// for that family. A value outside the enumeration falls through to two_legged.
family family_of(body b) {
    switch (b) {
        case body::humanoid: return family::two_legged;
        case body::giant: return family::large;
        case body::imp: return family::flying;
        case body::wolf: case body::croc: case body::beetle: case body::beast: return family::four_legged;
        case body::dragon: return family::large;
        case body::orb: case body::robe: case body::eye: case body::chandelier: case body::spiky: return family::floating;
        case body::slug: case body::worm: case body::slime: return family::crawling;
    }
    return family::two_legged;
}

namespace {

// Whether an animation of stem `k` shows its form: named so, or one the stem plays only in it.
bool in_form(const figure_kind& k, std::string_view suffix) {
    // The caller must have checked that the row has a form. The form's own word is tried first,
    // then each entry of late, a list parted by spaces, which is why an entry with several words
    // is written with underscores.
    if (has_word(suffix, k.form)) return true;
    for (std::string_view late = k.late ? k.late : ""; !late.empty();) {
        // Takes the list one entry at a time: from "fall death" it tests "fall", keeps "death",
        // tests that and then ends, as no space is left. A row without late starts with an empty
        // view and skips the loop.
        const std::size_t gap = late.find(' ');
        if (has_word(suffix, late.substr(0, gap))) return true;
        late = gap == std::string_view::npos ? std::string_view{} : late.substr(gap + 1);
    }
    return false;
}

}  // namespace

// Returns the first row whose prefix starts the name and whose form, if it has one, the rest of
// the name shows. spr_king_death gives the king's second form through its late list, while a name
// that shows no form goes on to the plain row. The pointer leads into the static table, so it
// stays valid and must not be freed; null means the name is no figure.
const figure_kind* figure_of(std::string_view name) {
    for (const figure_kind& k : kinds)
        if (name.starts_with(k.prefix) && (!k.form || in_form(k, name.substr(std::string_view(k.prefix).size())))) return &k;
    return nullptr;
}

namespace {

// Draws one frame onto a canvas whose frame starts margin pixels in. The pose and palette are
// adjusted for the kind first, then the body is painted, and the finishing steps follow in a fixed
// order: settling on the floor, dissolving, the outline, and fading.
void draw_figure(canvas& c, const engine::sprite_info& s, const figure_kind& k, int frame, int margin) {
    const std::string_view name = s.name;
    // The shorter of the two lengths keeps substr from throwing when a name is shorter than the
    // prefix; the suffix is then empty.
    std::string_view suffix = name.substr(std::min(name.size(), std::string_view(k.prefix).size()));
    const bool hero = std::string_view(k.prefix) == "spr_player_";
    const action a = action_of(suffix, hero);
    pose o = pose_at(a, frame, s.frames, style_of(suffix));
    // A person's picture much wider than tall is of one lying on the ground, still breathing.
    if (k.plan == body::humanoid && s.width >= 2 * s.height) {
        // A frame 64 wide and 30 high counts as lying, one 64 by 33 does not. The last of two
        // frames of a death gives the flat body; alpha is set back to 1 so that the sleeper does
        // not fade, and the breath follows the real frame count, so it goes through one whole
        // cycle.
        o = pose_at(action::death, 1, 2);   // the end of a fall: lying
        o.alpha = 1;
        o.breath = std::sin(2 * pi * frame / std::max(1, s.frames));
    }
    if (k.plan == body::imp) o.lift += 0.12 + 0.03 * o.flap;
    const stage st = stage_of(s, margin);
    palette p = make_palette(k.tone, k.hue, k.prefix);
    // Darkens a kind without changing its hue. Trim and metal lose less than the cloth so that
    // they still stand out: at dark 0.5 cloth is halved, trim is at 0.6 and metal at about 0.57.
    // The rim becomes nearly black to match.
    if (k.dark < 1) {
        p.skin = shade(p.skin, k.dark);
        p.cloth = shade(p.cloth, k.dark);
        p.hair = shade(p.hair, k.dark);
        p.trim = shade(p.trim, std::min(1.0, k.dark * 1.2));
        p.metal = shade(p.metal, std::sqrt(k.dark) * 0.8);
        p.rim = rgb(4, 2, 6, 0.9f);
    }
    // Set after the darkening, so the fiery trim and eyes keep their full strength on a blackened
    // figure.
    if (k.aura) {
        p.trim = rgb(255, 70, 40);
        p.eye = rgb(255, 120, 60);
    }
    // An owned, terminated copy, because draw_quadruped takes a std::string and the seed below is
    // made from a C string.
    const std::string n(name);
    switch (family_of(k.plan)) {
        case family::two_legged:
        case family::flying:
            draw_biped(c, st, k, p, o);
            break;
        case family::large:
            if (k.plan == body::dragon) draw_quadruped(c, st, k, p, o, n);
            else draw_biped(c, st, k, p, o);
            break;
        case family::four_legged: draw_quadruped(c, st, k, p, o, n); break;
        case family::floating: draw_floater(c, st, k, p, o, frame, s.frames); break;
        case family::crawling: draw_crawler(c, st, k, p, o, frame, s.frames); break;
    }
    // Whatever stands on the ground touches the box's bottom row: the floor's top.
    const bool grounded = o.lift <= 0 && o.grip <= 0 && family_of(k.plan) != family::floating && k.plan != body::imp &&
                          n.find("flying") == std::string::npos && n.find("take_off") == std::string::npos;
    // Rows are counted by their top, so with the ground edge at 62 the last row the figure may
    // fill is 61. Figures in the air, hanging or floating are left out, as they would be drawn
    // down to the floor. The second value limits the step to 0.3 of the height.
    if (grounded) c.settle(static_cast<int>(std::lround(st.ground)) - 1, static_cast<int>(st.height * 0.3));
    if (k.plan == body::worm) o.dissolve = 0;
    // The seed comes from the name alone, so all frames of an animation lose the same blocks in
    // the same order. Dissolving comes before the outline so that the rim is made for what is left
    // of the figure.
    dissolve(c, o.dissolve, p.trim, name_seed(n.c_str()), frame);
    // Not below the feet: the figure stands on the floor's top row, not a pixel into it.
    c.outline(p.rim, 0.35, static_cast<int>(std::lround(st.ground)));
    // Last, so that the outline fades together with the body.
    if (o.alpha < 1) c.multiply_alpha(o.alpha);
}

}  // namespace

// Draws all frames of a sprite into one row of equal cells. The frames are first painted with far
// more room than they should need, then the widest margin in real use is measured and applied to
// each of them. A frame 40 by 30 gets a room of 40 * 3 / 4 + 6 = 36 on each side.
canvas draw_figure_strip(const engine::sprite_info& s, const figure_kind& k) {
    const int w = std::max(1, s.width), h = std::max(1, s.height), frames = std::max(1, s.frames);
    // Room enough for a greatsword's sweep or a leap's horns; what is not used is cut away below.
    const int room = std::max(w, h) * 3 / 4 + 6;
    // A figure whose box reaches the frame's bottom, or which has no mask, is expected to touch
    // the last row, so its feet there do not call for a margin.
    const bool floor_at_bottom = s.bbox_bottom >= h || s.mask == engine::mask_kind::none;
    // A change of form turns into the second form halfway through.
    const std::string_view suffix = std::string_view(s.name).substr(std::string_view(k.prefix).size());
    // k unless the name tells of a transformation; then it is the row with the same prefix and a
    // form. Prefixes are compared by their text. The suffix above is cut without a length check,
    // so s.name has to be at least as long as k.prefix, as it is when k comes from figure_of.
    const figure_kind* after = &k;
    if (!k.form && has_word(suffix, "transformation"))
        for (const figure_kind& other : kinds)
            if (other.form && std::string_view(other.prefix) == k.prefix) after = &other;
    std::vector<canvas> cells;
    cells.reserve(static_cast<std::size_t>(frames));
    // One margin is kept for the whole strip, so the largest need of any frame sets the cell size
    // for all of them.
    int need = 0;
    for (int f = 0; f < frames; ++f) {
        canvas& c = cells.emplace_back(w + 2 * room, h + 2 * room);
        // Twice the frame number is compared with the count to avoid fractions: with 6 frames the
        // new form shows from frame 3, and with 5 also from frame 3. A strip of a single frame
        // keeps the first form.
        draw_figure(c, s, 2 * f >= frames ? *after : k, f, room);
        // The margin that keeps every drawn pixel off the picture's edge; the frame's bottom
        // row may be the floor the figure stands on.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                // An alpha this small would round to 0 in eight bits, so such traces of a glow do
                // not widen the cell.
                if (c.at(x, y).a < 0.5f / 255) continue;
                const int fy = y - room, fx = x - room;
                // The margin this pixel asks for, one more than its distance outside, so that an
                // empty line is left round the drawing. A pixel in column 0 asks for 1 and one in
                // column -3 asks for 4; in a frame 40 wide, column 39 asks for 1 and column 41 for
                // 3. The bottom is handled apart because of the floor.
                int m = std::max({-fx + 1, fx - (w - 1) + 1, -fy + 1});
                if (fy > h - 1) m = std::max(m, fy - (h - 1) + 1);
                else if (fy == h - 1 && !floor_at_bottom) m = std::max(m, 1);
                need = std::max(need, m);
            }
    }
    // need is held to room, as there are no drawn pixels beyond that and the copy below would
    // otherwise read outside its canvas. The margin is the same on the four sides, so within its
    // cell a frame starts at (m, m), and m can be found again as half the difference between the
    // cell's width and w.
    const int m = std::min(need, room), cw = w + 2 * m, ch = h + 2 * m;
    canvas strip(cw * frames, ch);
    // Copies the middle of each large canvas into its cell. Starting at room - m skips the unused
    // border: with a room of 36 and a margin of 5, the first 31 rows and columns are dropped.
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) strip.set(f * cw + x, y, cells[static_cast<std::size_t>(f)].at(x + room - m, y + room - m));
    return strip;
}

}  // namespace art
