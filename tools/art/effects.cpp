/*
 * Draws the frames of effect sprites from a table that maps a word in the sprite's name to a kind
 * of effect and a tint. effect_of finds the row, and draw_effect builds a scene with the frame's
 * size, origin, timing and seeds, then switches on the kind. Fire and lightning have helpers of
 * their own: plan_strike sets a strike's path and timing, and draw_strike draws the stage that the
 * current frame falls in. Randomness comes from hashes of the name and frame, so a strip is the
 * same on each run.
 */
#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sprites.hpp"

namespace art {
namespace {

// These are computed at start-up, and rows() copies them on its first call, so that call must not
// come from another static's initialiser.
const colour fire_c = rgb(255, 140, 40), green_fire = rgb(120, 240, 80), bolt_c = rgb(150, 200, 255);
const colour gold = rgb(255, 214, 110), holy = rgb(255, 244, 190), dark = rgb(90, 40, 140), ice = rgb(170, 230, 255);

// Longer and more particular words first.
const std::vector<effect_kind>& rows() {
    // Built once, on the first call. effect_of takes the first row whose word occurs anywhere in
    // the name, so a word contained in another has to stand after it: "tornado_green" before
    // "tornado", "fire_bolt" before "fire". A new row placed too low is silently shadowed by a
    // shorter word above it.
    static const std::vector<effect_kind> table{
        // The particles: white where the game tints them, their own colour where it does not.
        {"particle_raindrop", effect::drop, rgb(190, 210, 240)},
        {"particle_leaf", effect::leaf, rgb(200, 120, 40)},
        {"particle_firefly", effect::mote, rgb(220, 255, 120)},
        {"particle_fog", effect::cloud, rgb(255, 255, 255)},
        {"particle_mana", effect::mote, rgb(90, 170, 255)},
        {"particle_streak", effect::ray, rgb(255, 255, 255)},
        {"particle_rage", effect::light, rgb(255, 60, 40)},
        {"particle_dodge_puff", effect::cloud, rgb(255, 255, 255)},
        {"particle_droplet", effect::mote, rgb(150, 200, 255)},
        {"particle_pebble", effect::rock, rgb(130, 120, 110)},
        {"particle_wind", effect::gust, rgb(255, 255, 255)},
        {"particle_mote", effect::mote, rgb(255, 255, 255)},
        {"particle_splinter", effect::chip, rgb(150, 105, 60)},
        {"particle_sand", effect::mote, rgb(220, 190, 130)},
        {"particle_ember", effect::mote, rgb(255, 150, 50)},
        {"charge_spark", effect::mote, rgb(255, 240, 140)},
        {"xp_mote", effect::mote, gold},
        {"manadrop", effect::gem, rgb(90, 170, 255)},
        {"shieldbuff", effect::mote, rgb(140, 220, 255)},
        {"levibuff", effect::mote, rgb(190, 255, 170)},
        {"spr_ray", effect::ray, holy},
        // Before "effect_light", which "effect_lightning_" and "effect_lighthand" hold as well.
        {"lightning_arrow", effect::volley, rgb(170, 215, 255)},
        {"lightning_bolt_player", effect::bolt, bolt_c},
        {"lightning_bolt", effect::crackle, rgb(200, 160, 255)},
        {"lightning_pigman", effect::lightning, rgb(200, 150, 255)},
        {"lightning_captain", effect::lightning, rgb(210, 225, 255)},
        {"lightning", effect::lightning, bolt_c},
        {"lighthand", effect::hands, holy},
        {"effect_light_player", effect::light, holy},
        {"effect_light", effect::light, holy},
        {"furybuff", effect::aura, rgb(255, 60, 40)},
        {"recall_heal", effect::heal, rgb(140, 255, 160)},
        {"recall_swords", effect::sword_rain, ice},
        {"recall_hands", effect::hands, holy},
        {"recall_vortex", effect::tornado, rgb(200, 255, 230)},
        {"recall_dragonhead", effect::fire, fire_c},
        {"thunder", effect::lightning, bolt_c},
        {"raijin", effect::lightning, rgb(190, 170, 255)},
        {"static_trap", effect::arcs, bolt_c},
        {"effect_static", effect::spark, bolt_c},
        {"mistbolt", effect::bolt, rgb(200, 210, 255)},
        {"mist_charge", effect::energy, rgb(200, 210, 255)},
        {"fire_bolt", effect::bolt, fire_c},
        {"firearrow", effect::blade, fire_c},
        {"fireshield_green", effect::fire, green_fire},
        {"explosion_green", effect::blast, green_fire},
        {"tornado_green", effect::tornado, green_fire},
        {"laser_green", effect::beam, green_fire},
        {"skull_diag_green", effect::bolt, green_fire},
        {"tornado_flame", effect::tornado, fire_c},
        {"tornado", effect::tornado, rgb(220, 235, 240)},
        {"firevortex", effect::tornado, fire_c},
        {"fire", effect::fire, fire_c},
        {"flame", effect::fire, fire_c},
        {"dragon", effect::fire, fire_c},
        {"meteor", effect::fire, fire_c},
        {"energy_rain", effect::energy, rgb(180, 140, 255)},
        {"energyball", effect::bolt, rgb(200, 150, 255)},
        {"energy", effect::energy, rgb(180, 140, 255)},
        {"magic_shield", effect::shield, rgb(140, 200, 255)},
        {"portal", effect::portal, rgb(170, 110, 255)},
        {"divhand", effect::hands, gold},
        {"darkhand", effect::hands, dark},
        {"hands", effect::hands, rgb(200, 120, 255)},
        {"divspear", effect::spear, gold},
        {"ice_spear", effect::spear, ice},
        {"fooglerspike", effect::spear, rgb(200, 140, 230)},
        {"goblinspear", effect::spear, rgb(210, 200, 190)},
        {"ninja_trap", effect::spear, rgb(200, 200, 210)},
        {"shuriken", effect::star, rgb(200, 205, 215)},
        {"throwing_knife", effect::blade, rgb(210, 215, 225)},
        {"effect_bolt", effect::blade, rgb(180, 150, 110)},
        {"goblinbomb", effect::bomb, rgb(60, 60, 70)},
        {"goblinboom", effect::blast, fire_c},
        {"explosion", effect::blast, fire_c},
        {"red_slaughter", effect::blast, rgb(230, 30, 40)},
        {"slam", effect::dust, rgb(200, 180, 150)},
        {"poof", effect::smoke, rgb(210, 210, 215)},
        {"hit_red", effect::spark, rgb(255, 70, 60)},
        {"hit_white", effect::spark, rgb(255, 255, 255)},
        {"hit_sand", effect::spark, rgb(220, 190, 130)},
        {"parry", effect::spark, rgb(255, 240, 160)},
        {"rock_shadow", effect::shadow, rgb(0, 0, 0)},
        {"effect_rock", effect::rock, rgb(130, 120, 110)},
        {"water_bolt", effect::bolt, rgb(90, 160, 255)},
        {"earth_bolt", effect::bolt, rgb(170, 130, 70)},
        {"air_bolt", effect::bolt, rgb(210, 250, 240)},
        {"shadowbolt", effect::bolt, dark},
        {"imp_missile", effect::bolt, rgb(255, 90, 60)},
        {"puppetball", effect::bolt, rgb(255, 120, 220)},
        {"eyesor_spell", effect::energy, rgb(255, 90, 200)},
        {"necro_stand", effect::clone, rgb(120, 60, 160)},
        {"deathblade_clone", effect::clone, rgb(80, 60, 130)},
        {"stalkerspawn", effect::clone, rgb(60, 50, 90)},
        {"levitation", effect::dust, rgb(200, 255, 220)},
        {"_move", effect::dust, rgb(200, 190, 170)},
        {"dodge", effect::dust, rgb(200, 190, 170)},
        {"player_dash", effect::dust, rgb(220, 220, 230)},
        {"player_plunge", effect::dust, rgb(210, 200, 180)},
        {"charge", effect::energy, rgb(255, 230, 140)},
        {"magic", effect::energy, rgb(140, 200, 255)},
    };
    return table;
}

// Does not clamp, so t must already lie in 0..1.
double ease(double t) { return t * t * (3 - 2 * t); }

// A flame's colour by its heat: white-yellow at the core to the tint, then smoky red.
colour heat(colour tint, double h) {
    // Both branches give the plain tint at 0.6, so the colour does not jump where they meet.
    if (h > 0.6) return mix(tint, rgb(255, 250, 200), (h - 0.6) / 0.4);
    return mix(shade(tint, 0.6), tint, h / 0.6);
}

// What the drawing code needs to know about one frame. p reaches 1 on the last frame and suits
// motion that happens once; t stops short of 1 and suits loops. With four frames p is 0, 1/3, 2/3,
// 1 and t is 0, 0.25, 0.5, 0.75, so a whole turn in t leads back to the first frame without
// showing it twice.
struct scene {
    int w, h, frame, frames;
    // ox and oy are the sprite's origin, held inside the frame. life is the overall strength: 0.2
    // on the first frame, 1 in the middle and 0.15 on the last, or 1 throughout when there are at
    // most two frames.
    double ox, oy, p, t, life;
    std::uint32_t seed;
};

void flames(canvas& c, const scene& s, colour tint) {
    // The frame's shape picks the layout: a rising column, a jet along +x or a ball round the
    // origin.
    const bool tall = s.h > s.w * 1.3, wide = s.w > s.h * 1.5;
    // The number of tongues follows the area: a 32 by 32 frame gives 1024 / 40 = 25. The limits
    // keep tiny frames from looking empty and large ones from costing too much.
    const int n = std::clamp(s.w * s.h / 40, 12, 160);
    for (int i = 0; i < n; ++i) {
        // The caller passes a seed that does not change with the frame, so a tongue keeps its
        // place and size while its age moves. Age runs through two whole cycles over the strip,
        // which is what lets the fire loop.
        const double a = hash01(i, 1, s.seed), b = hash01(i, 2, s.seed), r0 = hash01(i, 3, s.seed);
        // Each tongue rises through its own life, offset in time so the fire keeps burning.
        const double age = std::fmod(b + s.t * 2, 1.0);
        point at;
        double size;
        if (tall) {
            // Older tongues draw in towards the middle as they climb, giving the column its
            // pointed top.
            at = {s.ox + (a - 0.5) * s.w * 0.7 * (1 - age * 0.6), s.oy - age * s.h * 0.9 * s.life};
            size = s.w * (0.2 + 0.2 * r0) * (1 - age * 0.7);
        } else if (wide) {
            // a is the distance along the jet; it also scales the sideways spread, so the jet
            // starts narrow at the origin and widens to the right.
            at = {s.ox + a * (s.w - s.ox) * s.life, s.oy + (b - 0.5) * s.h * 0.6 * a - age * s.h * 0.3};
            size = s.h * (0.16 + 0.2 * r0) * (0.5 + a * 0.6) * (1 - age * 0.5);
        } else {
            // Here b serves as the distance from the centre as well as the offset in age.
            const double ang = a * 360, dist = b * std::min(s.w, s.h) * 0.4 * s.life;
            at = point{s.ox, s.oy} + dir(ang) * dist + point{0, -age * s.h * 0.25};
            size = std::min(s.w, s.h) * (0.12 + 0.14 * r0) * (1 - age * 0.6);
        }
        if (size <= 0.5) continue;
        // Tongues of soft light, the hotter ones brighter; no hard edge but at the core.
        c.glow(at, size * 1.6, heat(tint, 0.4 * (1 - age)), 0.3 * s.life);
        c.glow(at, size * 0.8, heat(tint, 0.85 * (1 - age)), 0.55 * s.life);
        // Only tongues in the first third of their life get the bright core.
        if (age < 0.35) c.ellipse(at, size * 0.22, size * 0.38, 0, with_alpha(heat(tint, 1), 0.6 * s.life));
    }
}

// ---- lightning ----

// Where a strike runs and when: from `source` to `target` in the frame, its leader creeping
// out from `leader`, the full bolt (the frame the game strikes on) at `strike`, flickering
// until `fade`, gone after `end`. Frames before the leader warn of it.
struct strike_plan {
    point source, target;
    // Frame numbers counted from 0, compared directly with the frame being drawn.
    double leader, strike, fade, end;
    int forks;
    double width;
    bool flash_at_source;   // a cast: the hand that throws it lights up
};

// A channel by halving: each middle pushed aside by a random share of what is left, so the
// bolt is ragged at every scale.
void halve(std::vector<point>& out, point a, point b, double push, int depth, std::uint32_t seed, std::uint32_t& k) {
    // Appends the points after a and ends with b, so the caller has to put a in first; a depth of
    // 3 appends 8 points. k is shared through the whole recursion, which gives each bend its own
    // random number.
    if (depth <= 0) {
        out.push_back(b);
        return;
    }
    const point d = b - a;
    const double len = std::max(1e-6, std::hypot(d.x, d.y));
    // The unit normal of the segment: bends go sideways, by up to `push` either way.
    const point n{-d.y / len, d.x / len};
    const point m = (a + b) * 0.5 + n * ((hash01(k++, seed) - 0.5) * 2 * push);
    // The push shrinks with each halving, so the large bends shape the bolt and the small ones
    // only roughen it.
    halve(out, a, m, push * 0.62, depth - 1, seed, k);
    halve(out, m, b, push * 0.62, depth - 1, seed, k);
}

// Builds a ragged path from a to b that depends on the seed alone, so the same seed gives the same
// path again.
std::vector<point> channel(point a, point b, double push, std::uint32_t seed, int w, int h) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Halves until the pieces are about three pixels long: 96 pixels give 32, whose logarithm is
    // 5, so 32 pieces. The cap of 7 stops at 128 pieces, and the floor of 1 ensures at least one
    // bend.
    const int depth = std::clamp(static_cast<int>(std::ceil(std::log2(std::max(2.0, len / 3)))), 1, 7);
    std::vector<point> pts{a};
    std::uint32_t k = 1;
    halve(pts, a, b, push, depth, seed, k);
    // Bends and ends alike are held half a pixel inside the frame, so the bolt is not cut off by
    // its border.
    for (point& q : pts) {
        q.x = std::clamp(q.x, 0.5, w - 0.5);
        q.y = std::clamp(q.y, 0.5, h - 0.5);
    }
    return pts;
}

// The first `share` of the channel's length.
std::vector<point> part_of(const std::vector<point>& pts, double share) {
    // pts must hold at least one point. Whole segments are used up first and the last one is cut:
    // for two segments of 5 and a share of 0.7, the result ends 2 pixels into the second.
    double total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    std::vector<point> out{pts.front()};
    double left = total * std::clamp(share, 0.0, 1.0);
    for (std::size_t i = 1; i < pts.size() && left > 0; ++i) {
        const double seg = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        if (seg <= left) {
            out.push_back(pts[i]);
            left -= seg;
        } else {
            out.push_back(lerp(pts[i - 1], pts[i], left / std::max(seg, 1e-6)));
            break;
        }
    }
    return out;
}

// A white-hot core in a sheath of the tint.
void draw_channel(canvas& c, const std::vector<point>& pts, double width, colour tint, double strength) {
    if (strength <= 0 || pts.size() < 2) return;
    // Each layer runs the whole length before the next begins; drawn segment by segment, the
    // sheath of one piece would cover the core of the piece before it.
    for (std::size_t i = 1; i < pts.size(); ++i) c.line(pts[i - 1], pts[i], width * 3.2, with_alpha(tint, 0.22 * strength));
    for (std::size_t i = 1; i < pts.size(); ++i) c.line(pts[i - 1], pts[i], width * 1.7, with_alpha(shade(tint, 1.2), 0.7 * strength));
    for (std::size_t i = 1; i < pts.size(); ++i) c.line(pts[i - 1], pts[i], std::max(1.0, width * 0.8), with_alpha(mix(tint, rgb(255, 255, 255), 0.75), strength));
}

// How bright the bolt is on `f`, 0 before its leader and after its end.
double strike_strength(const strike_plan& p, double f) {
    // Zero up to the strike, so the stages before it are left to draw_strike. With strike 11, fade
    // 14 and end 16, frames 11 to 17 give 1, 0.95, 0.62, 0.56, 0.38, 0.19 and 0.
    if (f < p.strike) return 0;
    if (f < p.strike + 1) return 1;
    if (f < p.fade) return std::fmod(f - p.strike, 2.0) < 1 ? 0.62 : 0.95;   // flickers while it holds
    if (f <= p.end) return 0.75 * (1 - (f - p.fade + 1) / (p.end - p.fade + 2));
    return 0;
}

void draw_strike(canvas& c, const scene& s, const strike_plan& p, colour tint) {
    const double f = s.frame;
    const point along = p.target - p.source;
    const double len = std::max(1.0, std::hypot(along.x, along.y));
    const bool lengthwise = std::fabs(along.x) > std::fabs(along.y);
    // The frame's size across the bolt. It sets the size of the glows and, together with the
    // length, limits how far the bolt may bend.
    const double cross = lengthwise ? s.h : s.w;
    const double push = std::min(len * 0.22, cross * 0.28);
    // The scene's seed changes with the frame, so the bolt takes a new path each time while its
    // ends stay where the plan put them.
    const std::vector<point> main = channel(p.source, p.target, push, s.seed, s.w, s.h);
    const double lit = strike_strength(p, f);
    // With a leader at frame 9, q climbs from 0.1 on frame 0 to 0.9 on frame 8. A short stub of
    // the bolt shows on even frames, so the warning stutters.
    if (f < p.leader) {
        // The warning: a glow gathering where it comes from and a spark where it will land.
        const double q = (f + 1) / (p.leader + 1);
        c.glow(p.source, cross * (0.4 + 0.3 * q), tint, 0.25 + 0.45 * q);
        c.glow(p.target, cross * 0.25 * q, tint, 0.5 * q * (s.frame % 2 ? 0.7 : 1));
        if (s.frame % 2 == 0) draw_channel(c, part_of(main, 0.12 + 0.1 * q), p.width * 0.5, tint, 0.5 * q);
        return;
    }
    // With leader 9 and strike 11 the channel reaches a third of the way on frame 9 and two thirds
    // on frame 10; the full length is kept for the strike itself.
    if (f < p.strike) {
        // The leader creeps out, thin and broken, toward where it will strike.
        const double reach = (f - p.leader + 1) / (p.strike - p.leader + 1);
        draw_channel(c, part_of(main, reach), p.width * 0.6, tint, 0.7);
        c.glow(p.source, cross * 0.6, tint, 0.5);
        return;
    }
    // Frames before the strike have returned by now, so zero brightness here means that the end
    // has passed.
    if (lit <= 0) {
        // After its end only the afterglow where it struck, dimming.
        const double q = std::max(0.0, 1 - (f - p.end) / std::max(1.0, s.frames - p.end));
        c.glow(p.target, cross * 0.35 * q, tint, 0.25 * q);
        return;
    }
    draw_channel(c, main, p.width * (0.6 + 0.4 * lit), tint, lit);
    // Forks split off toward the target side, shorter and fainter than the bolt.
    for (int i = 0; i < p.forks; ++i) {
        // Forks start between 20% and 80% of the way along, never at the last point, so some
        // length is always left for them.
        const std::size_t at = static_cast<std::size_t>((0.2 + 0.6 * hash01(i, 3, s.seed)) * (main.size() - 1));
        const point from = main[at];
        const double left = len * (1 - static_cast<double>(at) / (main.size() - 1));
        // Turns the fork 25 to 55 degrees away from the bolt's direction, to either side.
        const double turn = (hash01(i, 5, s.seed) < 0.5 ? -1 : 1) * (25 + 30 * hash01(i, 6, s.seed)) * pi / 180;
        const point d = along * (1 / len);
        const point bent{d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn)};
        // A fork covers between 0.25 and 0.55 of the distance left to the target, so later ones
        // are shorter.
        const point to = from + bent * (left * (0.25 + 0.3 * hash01(i, 7, s.seed)));
        // The seed is shifted for each fork, which keeps the forks from repeating the main bolt's
        // bends.
        draw_channel(c, channel(from, to, push * 0.4, s.seed + 101 * (i + 1), s.w, s.h), p.width * 0.45, tint, lit * 0.7);
    }
    // The blow lands: a flash where it strikes, brightest on the strike frame.
    c.glow(p.target, cross * (0.5 + 0.3 * lit), tint, 0.7 * lit);
    c.glow(p.target, cross * 0.22, rgb(255, 255, 255), lit);
    if (p.flash_at_source) c.glow(p.source, cross * 0.45, shade(tint, 1.3), 0.8 * lit);
}

// Each strike's road through its frame and its timing on the frames the game strikes on.
strike_plan plan_strike(const engine::sprite_info& info, const scene& s) {
    // Sets general timing first, then overrides it for names whose strikes are tied to particular
    // frames. Those numbers have to match the frames on which the game strikes, so they change
    // together with the game's own.
    const std::string_view n = info.name;
    const double w = s.w, h = s.h;
    const double last = s.frames - 1;
    strike_plan p{};
    p.forks = 2;
    p.width = std::max(1.5, std::min(w, h) * 0.07);
    p.leader = 0;
    p.strike = 1;
    // Without an override the fade takes the last frames: a strip of ten fades from frame 6 and
    // ends on 9.
    p.fade = std::max(2.0, last - 3);
    p.end = last;
    // The source is shifted sideways by a hash of the name alone, so it stays in one place through
    // the strip although the bolt's path changes.
    if (h > w) {
        // Standing strips: from the sky at the top down onto the ground at the origin.
        p.source = {s.ox + (hash01(1, name_seed(info.name.c_str())) - 0.5) * w * 0.4, 0};
        // An origin on the bottom edge would lie just outside the picture, so the target is held
        // to the last row.
        p.target = {s.ox, std::min(s.oy, h - 1)};
        p.width = std::max(1.5, w * 0.08);
        if (n.find("magic_lightning") != std::string_view::npos) {
            p.leader = 9, p.strike = 11, p.fade = 14, p.end = 16;   // strikes in frames 11 to 14
        } else if (n.find("raijin") != std::string_view::npos) {
            p.leader = 14, p.strike = 17, p.fade = 20, p.end = 24, p.forks = 3;   // strikes on frame 17
        } else if (n.find("phase_lightning") != std::string_view::npos) {
            p.leader = 11, p.strike = 14, p.fade = 19, p.end = 29, p.forks = 4;   // the thunder on frame 14
            p.width = w * 0.09;
        }
        return p;
    }
    // Lying strips, drawn along +x from the origin and turned by the game: a cast leaves the
    // origin (the hand, the blade), a strike on someone comes in from the far end onto it.
    const point near{std::min(s.ox, w * 0.05), s.oy}, far{w - 1, s.oy + (hash01(2, name_seed(info.name.c_str())) - 0.5) * h * 0.4};
    const bool onto = n.find("captain_actual") != std::string_view::npos || n.find("thunder_trap") != std::string_view::npos ||
                      n == "spr_effect_recall_lightning";
    // The direction decides where the leader starts and where the flash lands, so swapping the two
    // ends reverses the whole animation.
    p.source = onto ? far : near;
    p.target = onto ? near : far;
    p.flash_at_source = !onto;
    p.forks = onto ? 3 : 2;
    // These tests are independent and run in order, so if a name matches more than one, the last
    // timing stands.
    if (n.find("pigman") != std::string_view::npos) p.fade = 6, p.end = 7;   // gone after frame 7
    if (n.find("captain_cast") != std::string_view::npos) p.fade = 6, p.end = 7;
    if (n.find("captain_actual") != std::string_view::npos) p.fade = 6, p.end = 8;
    if (n.find("player") != std::string_view::npos) p.width *= 1.3;
    return p;
}

}  // namespace

// Tells plan_for which names to offer to the effect table before asking for a figure.
bool effect_first(std::string_view name) {
    return name.starts_with("spr_effect_") || name.starts_with("spr_particle_") || name.ends_with("_spark");
}

// Returns a pointer into the static table, valid for the rest of the run, or null when no word
// matches.
const effect_kind* effect_of(std::string_view name) {
    for (const effect_kind& k : rows())
        if (name.find(k.word) != std::string_view::npos) return &k;
    return nullptr;
}

// Draws one frame onto a canvas that should have the sprite's size; frame counts from 0 and must
// stay below the number of frames.
void draw_effect(canvas& c, const engine::sprite_info& info, const effect_kind& k, int frame) {
    scene s{};
    s.w = std::max(1, info.width);
    s.h = std::max(1, info.height);
    s.frame = frame;
    s.frames = std::max(1, info.frames);
    s.ox = std::clamp(info.origin_x, 0.0, static_cast<double>(s.w));
    s.oy = std::clamp(info.origin_y, 0.0, static_cast<double>(s.h));
    // A single frame is drawn as the middle of its effect, because at 0 or 1 many kinds would be
    // invisible.
    s.p = s.frames > 1 ? static_cast<double>(frame) / (s.frames - 1) : 0.5;
    s.t = static_cast<double>(frame) / s.frames;
    // Grows in quickly, holds, fades at the end.
    s.life = s.frames > 2 ? std::min(1.0, std::min(s.p * 5 + 0.2, (1 - s.p) * 3 + 0.15)) : 1;
    // This seed differs from frame to frame and makes things flicker. `still` below stays the same
    // through the strip and is for parts that must keep their place while they move.
    s.seed = name_seed(info.name.c_str()) + static_cast<std::uint32_t>(frame) * 7919u;
    const std::uint32_t still = name_seed(info.name.c_str());
    const colour tint = k.tint;
    const double m = std::min(s.w, s.h);
    const point o{s.ox, s.oy};
    switch (k.what) {
        case effect::fire: {
            // Works on a copy, since flames needs the steady seed and perhaps another origin.
            scene fs = s;
            fs.seed = still;
            if (s.ox > s.w * 0.7) fs.ox = s.w * 0.15;   // a spray from the right edge still reads left to right
            flames(c, fs, tint);
            break;
        }
        case effect::lightning: draw_strike(c, s, plan_strike(info, s), tint); break;
        case effect::volley: {
            // Three arrows of lightning down one slant through both points it strikes, the
            // first (parried or not) on frame 15, then frames 20 and 27; between them the
            // slant crackles where the next will fly.
            const point at{s.ox, s.oy - 32}, slant = point{64, 48} * (1 / 80.0);
            // slant is the unit vector (0.8, 0.6). This is the number of steps back to the nearer
            // of the left and top edges: from (100, 60) it is the smaller of 125 and 100, so the
            // path starts at (20, 0). The line after does the same towards the right and bottom
            // edges.
            const double back = std::min(at.x / slant.x, at.y / slant.y);
            const point from = at - slant * back, to = at + slant * std::min((s.w - 1 - at.x) / slant.x, (s.h - 1 - at.y) / slant.y);
            const double hits[] = {15, 20, 27};
            double lit = 0, warn = 0;
            // Inside this loop k is a hit frame and hides the effect row of that name. A hit gives
            // 1, then 0.55 and 0.35 on the two frames after it; the warning climbs from 0.25 four
            // frames ahead to 1 just before the hit.
            for (double k : hits) {
                const double d = frame - k;
                if (d >= 0 && d < 3) lit = std::max(lit, d < 1 ? 1.0 : 0.55 - 0.2 * (d - 1));
                if (d < 0 && d >= -4) warn = std::max(warn, 1 - (-d - 1) / 4);
            }
            // The long wait before the first arrow gets a faint warning of its own, rising from
            // 0.15 to about 0.33.
            if (frame < 11) warn = std::max(warn, 0.15 + 0.2 * frame / 11.0);
            const std::vector<point> path = channel(from, to, m * 0.08, s.seed, s.w, s.h);
            if (warn > 0) {
                draw_channel(c, part_of(path, 0.25 + 0.4 * warn), std::max(1.0, m * 0.012), tint, 0.35 * warn);
                c.glow(from, m * 0.25, tint, 0.5 * warn);
            }
            if (lit > 0) {
                draw_channel(c, path, std::max(1.5, m * 0.03), tint, lit);
                // The arrowhead is built on the slant and its perpendicular: the tip on the
                // frame's edge and two corners a tenth of the shorter side behind it.
                const point tip = to, back_l = to - slant * (m * 0.1) + point{-slant.y, slant.x} * (m * 0.05),
                            back_r = to - slant * (m * 0.1) - point{-slant.y, slant.x} * (m * 0.05);
                c.polygon({tip, back_l, back_r}, with_alpha(mix(tint, rgb(255, 255, 255), 0.6), lit));
                c.glow(at, m * 0.3, tint, 0.6 * lit);
                c.glow(to, m * 0.2, rgb(255, 255, 255), lit);
            }
            // Frames with neither a hit nor a warning keep a small flicker at the far end, so the
            // strip does not go blank.
            if (lit <= 0 && warn <= 0) c.glow(to, m * 0.12, tint, 0.15 + 0.1 * (frame % 2));
            break;
        }
        case effect::crackle: {
            // A bolt in flight along +x: a short ragged spark with a bright head, new each frame.
            const point head{s.w * 0.85, s.oy}, tail{s.w * 0.08, s.oy};
            // Two strands between the same ends, the second thinner and fainter, with separate
            // seeds so that they part and cross.
            for (int b = 0; b < 2; ++b)
                draw_channel(c, channel(tail, head, s.h * 0.35, s.seed + 17 * b, s.w, s.h), std::max(1.0, s.h * (b ? 0.08 : 0.14)), tint,
                             b ? 0.6 : 1);
            c.glow(head, s.h * 0.7, tint, 0.8);
            c.glow(head, s.h * 0.3, rgb(255, 255, 255), 1);
            break;
        }
        case effect::arcs: {
            // A trap's standing charge: short arcs leaping from its heart, new each frame.
            const int count = 3 + frame % 2;
            // Three arcs on even frames and four on odd ones, reaching 0.3 to 0.47 of the shorter
            // side from the heart, which keeps them inside a frame with a central origin.
            for (int i = 0; i < count; ++i) {
                const point to = o + dir(hash01(i, s.seed) * 360) * (m * (0.3 + 0.17 * hash01(i, 2, s.seed)));
                draw_channel(c, channel(o, to, m * 0.08, s.seed + 13 * i, s.w, s.h), std::max(1.0, m * 0.03), tint, 0.6 + 0.4 * hash01(i, 4, s.seed));
            }
            c.glow(o, m * 0.3, tint, 0.6 + 0.3 * (frame % 2));
            c.glow(o, m * 0.1, rgb(255, 255, 255), 0.9);
            break;
        }
        case effect::energy: {
            // The frame's shape picks one of three pictures: rain for wide frames, a pillar for
            // tall ones and a ball for the rest.
            if (s.w > s.h * 1.5) {
                // Rain of energy: drops falling across the width.
                for (int i = 0; i < 24; ++i) {
                    // A drop that leaves at the bottom comes in again at the top. Three whole
                    // falls over the strip let the rain loop.
                    const double x = hash01(i, still) * s.w, y = std::fmod(hash01(i, 5, still) + s.t * 3, 1.0) * s.h;
                    c.line({x, y - m * 0.2}, {x, y}, std::max(1.0, m * 0.04), with_alpha(tint, 0.7 * s.life));
                    c.glow({x, y}, m * 0.1, tint, 0.8 * s.life);
                }
            } else if (s.h > s.w * 1.8) {
                // The pillar's top follows life, so it shoots up from the origin at the start and
                // sinks back at the end.
                const double top = s.oy - s.h * 0.95 * s.life;
                c.line({s.ox, top}, o, s.w * 0.3, with_alpha(tint, 0.35 * s.life));
                c.line({s.ox, top}, o, s.w * 0.1, with_alpha(shade(tint, 1.6), 0.9 * s.life));
                for (int i = 0; i < 6; ++i)
                    c.glow({s.ox + (hash01(i, s.seed) - 0.5) * s.w * 0.6, top + hash01(i, 4, s.seed) * (s.oy - top)}, s.w * 0.15, tint, 0.8);
            } else {
                const double r = m * 0.35 * (0.6 + 0.4 * s.life);
                c.glow(o, r * 1.6, tint, 0.7 * s.life);
                // Eight lights 45 degrees apart: an eighth of a turn over the strip, so each frame moves.
                for (int i = 0; i < 8; ++i) c.glow(o + dir(i * 45 + s.t * 45) * (r * 0.8), r * 0.3, shade(tint, 1.4), 0.8 * s.life);
                c.glow(o, r * 0.5, rgb(255, 255, 255), s.life);
            }
            break;
        }
        case effect::beam: {
            // The beam lies 30% of the height above the origin and grows from the left edge with
            // life. The flicker changes its thickness, not its length.
            const double y = s.oy - s.h * 0.3, len = s.w * s.life, flicker = 0.8 + 0.2 * hash01(3, s.seed);
            c.line({0, y}, {len, y}, s.h * 0.35 * flicker, with_alpha(tint, 0.3 * s.life));
            c.line({0, y}, {len, y}, s.h * 0.14 * flicker, with_alpha(shade(tint, 1.6), s.life));
            for (int i = 0; i < 4; ++i) c.glow({hash01(i, 5, s.seed) * len, y}, s.h * 0.12, rgb(255, 255, 255), 0.7 * s.life);
            c.glow({s.w / 2.0, y}, s.h * 0.6, tint, 0.4 * s.life);
            break;
        }
        case effect::shield: {
            const point cen{s.ox, s.oy - s.h * 0.45};
            c.ellipse(cen, s.w * 0.42, s.h * 0.45, 0, with_alpha(tint, 0.18 * s.life));
            c.ring(cen, m * 0.42, std::max(1.0, m * 0.05), with_alpha(shade(tint, 1.4), 0.8 * s.life));
            // A glint goes once round the rim over the strip, ending where it began.
            c.glow(cen + dir(s.t * 360) * (m * 0.4), m * 0.15, rgb(255, 255, 255), s.life);
            break;
        }
        case effect::portal: {
            const point cen{s.w / 2.0, s.h * 0.55};
            // Neighbouring rings turn in opposite directions. Each is an arc of 250 degrees, since
            // a closed ring would show no turning at all.
            for (int i = 0; i < 5; ++i) {
                const double r = m * (0.42 - i * 0.07);
                c.ring(cen, r, std::max(1.0, m * 0.05), with_alpha(shade(tint, 0.7 + i * 0.2), 0.8 * s.life), s.t * 360 * (i % 2 ? 1 : -1) + i * 40,
                       s.t * 360 * (i % 2 ? 1 : -1) + i * 40 + 250);
            }
            c.glow(cen, m * 0.35, shade(tint, 1.5), s.life);
            break;
        }
        case effect::hands: {
            // Rises during the first 45% of the strip, stands, and sinks over the last fifth; the
            // second factor is 1 at p = 0.8, so nothing jumps there.
            const double rise = ease(std::min(1.0, s.p * 2.2)) * (s.p > 0.8 ? (1 - s.p) * 5 : 1);
            const int count = s.w > s.h ? 3 : 1;
            // While it stands the hand clutches and the light round it flickers.
            const double clutch = std::sin(s.t * 2 * pi) * 6, flicker = 0.8 + 0.2 * hash01(9, s.seed);
            for (int i = 0; i < count; ++i) {
                // Three hands stand at 0.2, 0.5 and 0.8 of the width, a single one at the origin.
                // Widths are divided by the count so that the hands do not overlap.
                const double x = count == 1 ? s.ox : s.w * (0.2 + 0.3 * i);
                const double hh = s.h * 0.8 * rise;
                const point wrist{x, s.oy - hh * 0.35}, palm{x, s.oy - hh * 0.65};
                c.glow({x, s.oy}, s.w * 0.3 / count, tint, 0.45 * flicker);   // the ground it breaks from glows
                c.glow(palm, s.w * 0.35 / count, tint, 0.6 * rise * flicker);
                c.capsule({x, s.oy}, wrist, s.w * 0.1 / count, s.w * 0.09 / count, with_alpha(shade(tint, 0.8), 0.9));
                c.ellipse(palm, s.w * 0.13 / count, hh * 0.16, 0, with_alpha(tint, 0.95));
                for (int f = 0; f < 4; ++f) {
                    const point base = palm + point{(f - 1.5) * s.w * 0.06 / count, -hh * 0.12};
                    // 180 degrees is straight up. The outer fingers lean 18 degrees outwards, 9
                    // more or less as the clutch swings between -6 and 6.
                    c.capsule(base, base + dir(180 - (f - 1.5) * (12 + clutch)) * (hh * 0.22), s.w * 0.03 / count, s.w * 0.022 / count, with_alpha(tint, 0.95));
                }
                c.capsule(palm + point{s.w * 0.1 / count, 0}, palm + point{s.w * 0.2 / count, -hh * 0.1}, s.w * 0.03 / count, s.w * 0.02 / count,
                          with_alpha(tint, 0.95));
            }
            break;
        }
        case effect::spear: {
            const bool up = s.h > s.w;
            if (up) {
                // Thrust out in the first 40% of the strip and pulled back from 0.85 on; 6.6 is
                // close to 1 / 0.15, so the two stages join almost without a step.
                const double len = s.h * 0.9 * ease(std::min(1.0, s.p * 2.5)) * (s.p > 0.85 ? (1 - s.p) * 6.6 : 1);
                const point base{s.ox, s.oy}, tip{s.ox, s.oy - len};
                c.glow(tip, s.w * 0.5, tint, 0.5);
                // The blade is widest a quarter of the way down from the tip and narrows to a thin
                // foot at the origin.
                c.polygon({tip, tip + point{s.w * 0.22, len * 0.25}, base + point{s.w * 0.08, 0}, base - point{s.w * 0.08, 0},
                           tip + point{-s.w * 0.22, len * 0.25}},
                          with_alpha(tint, 0.95));
                c.line(tip + point{0, len * 0.1}, base, std::max(1.0, s.w * 0.05), with_alpha(shade(tint, 1.5), 0.9));
                // A glint runs up the shaft while it stands.
                if (len > 2) c.glow(lerp(base, tip, std::fmod(s.t * 3, 1.0)), s.w * 0.2, rgb(255, 255, 255), 0.8);
            } else {
                // A lying spear keeps its shape throughout; only the glint along its head moves.
                const double y = s.oy;
                c.line({1, y}, {s.w * 0.75, y}, std::max(1.0, s.h * 0.35), rgb(130, 90, 55));
                c.polygon({{s.w - 1.0, y}, {s.w * 0.72, y - s.h * 0.48}, {s.w * 0.72, y + s.h * 0.48}}, tint);
                c.glow({s.w * (0.72 + 0.26 * s.t), y}, s.h * 0.4, rgb(255, 255, 255), 0.8);
            }
            break;
        }
        case effect::blade: {
            const double y = s.oy;
            c.polygon({{s.w - 1.0, y}, {s.w * 0.45, y - s.h * 0.4}, {s.w * 0.3, y}, {s.w * 0.45, y + s.h * 0.4}}, tint);
            c.line({1, y}, {s.w * 0.35, y}, std::max(1.0, s.h * 0.35), rgb(110, 80, 50));
            // The tint decides whether the head burns. fire_c, with red 1 and green about 0.55,
            // passes; the knife's grey, with red about 0.82, does not and gets a travelling glint
            // instead.
            if (k.tint.r > 0.9 && k.tint.g < 0.7) {
                // A burning head: the flame flickers and trails behind it.
                c.glow({s.w * 0.85, y}, s.h * (1.3 + 0.4 * hash01(1, s.seed)), tint, 0.8);
                c.glow({s.w * (0.55 - 0.1 * hash01(2, s.seed)), y + (hash01(3, s.seed) - 0.5) * s.h * 0.4}, s.h * 0.8, tint, 0.5);
            } else if (s.frames > 1) {
                c.glow({s.w * (0.35 + 0.6 * s.t), y}, s.h * 0.35, rgb(255, 255, 255), 0.7);
            }
            break;
        }
        case effect::star: {
            // Four points alike: a quarter turn over the strip brings it round, each frame on.
            const double a = s.t * 90;
            // Each point is a triangle whose base corners sit 20 degrees to either side of its
            // tip, near the hub.
            for (int i = 0; i < 4; ++i)
                c.polygon({o + dir(a + i * 90 - 20) * (m * 0.15), o + dir(a + i * 90) * (m * 0.48), o + dir(a + i * 90 + 20) * (m * 0.15)}, tint);
            c.disc(o, m * 0.12, shade(tint, 0.6));
            break;
        }
        case effect::bomb:
            c.disc(o + point{0, m * 0.08}, m * 0.36, tint);
            c.disc(o + point{-m * 0.1, -m * 0.03}, m * 0.1, rgb(140, 140, 150));
            c.line(o + point{m * 0.1, -m * 0.25}, o + point{m * 0.25, -m * 0.42}, std::max(1.0, m * 0.07), rgb(160, 130, 90));
            // The lit fuse swells on odd frames and shrinks on even ones.
            c.glow(o + point{m * 0.28, -m * 0.45}, m * (0.18 + 0.08 * (frame % 2)), rgb(255, 220, 120), 1);
            break;
        case effect::blast: {
            // The blast is at full size by p = 0.625; after that only the brightness, the core and
            // the flecks change.
            const double g = ease(std::min(1.0, s.p * 1.6));
            const double r = m * 0.48 * g;
            c.glow(o, r * 1.2, tint, 1 - s.p * 0.8);
            c.disc(o, r * 0.7 * (1 - s.p * 0.6), with_alpha(mix(rgb(255, 250, 210), tint, s.p), 1 - s.p * 0.7));
            c.ring(o, r, std::max(1.0, m * 0.05 * (1 - s.p)), with_alpha(shade(tint, 1.3), 1 - s.p));
            for (int i = 0; i < 10; ++i) {
                // The steady seed fixes a fleck's direction, and its distance scales with r, so
                // the flecks are carried outwards with the blast.
                const point q = o + dir(hash01(i, still) * 360) * (r * (0.5 + 0.5 * hash01(i, 2, still)));
                // Flecks gain opacity while they shrink, so the fire seems to turn into smoke.
                c.disc(q, m * 0.08 * (1 - s.p), with_alpha(rgb(70, 60, 60), 0.6 * s.p));
            }
            break;
        }
        case effect::smoke: {
            for (int i = 0; i < 7; ++i) {
                // Angles of 90 to 270 run from right through up to left, so no puff goes below the
                // starting point.
                const double a = hash01(i, still) * 180 + 90, d = m * 0.35 * ease(s.p) * (0.5 + hash01(i, 3, still));
                const point q = point{s.ox, s.oy - m * 0.25} + dir(a) * d + point{0, -s.p * m * 0.2};
                c.disc(q, m * (0.18 + 0.1 * hash01(i, 4, still)) * (1 - 0.5 * s.p), with_alpha(tint, 0.75 * (1 - s.p)));
            }
            break;
        }
        case effect::tornado: {
            // Held two pixels above the bottom edge so that the lowest ring is not cut off.
            const point base{s.ox, std::min(s.oy, s.h - 2.0)};
            // Limited by the room above the base, which keeps the top ring's centre inside the
            // frame.
            const double height = std::min(s.h * 0.92, base.y);
            for (int i = 0; i < 14; ++i) {
                const double q = i / 13.0;
                const double rx = s.w * (0.1 + 0.34 * q) * (0.7 + 0.3 * s.life);
                // The sway depends on height as well as time, which bends the column into a wave;
                // over the strip it makes one whole swing.
                const point ring_c = base + point{std::sin(q * 5 + s.t * 2 * pi) * s.w * 0.05, -q * height};
                c.ellipse(ring_c, rx, std::max(1.5, rx * 0.22), 0, with_alpha(shade(tint, 0.8 + 0.4 * q), 0.3 * s.life));
                // Each arc starts 30 degrees further round than the one below it, so together they
                // read as a twisting funnel.
                c.ring(ring_c, rx * 0.9, 1.0, with_alpha(shade(tint, 1.3), 0.4 * s.life), 90 + s.t * 360 + i * 30, 250 + s.t * 360 + i * 30);
            }
            break;
        }
        case effect::spark: {
            // An origin near the left edge means a hit that sprays to the right: the sparks fan
            // over 30 to 150 degrees, centred on +x, and not all round.
            const bool side = s.ox < s.w * 0.25;
            const point cen = side ? point{s.w * 0.3, s.oy} : o;
            // Sparks reach full length at a third of the strip and begin to fade after a fifth, so
            // the two overlap.
            const double g = ease(std::min(1.0, s.p * 3)), fade = 1 - ease(std::max(0.0, (s.p - 0.2) / 0.8));
            for (int i = 0; i < 8; ++i) {
                const double a = (side ? 30 : 0) + hash01(i, still) * (side ? 120 : 360);
                const double len = m * (0.3 + 0.3 * hash01(i, 2, still)) * g;
                c.line(cen + dir(a) * (len * 0.3), cen + dir(a) * len, std::max(1.0, m * 0.06 * fade), with_alpha(tint, fade));
            }
            c.glow(cen, m * 0.45 * (1 - 0.5 * s.p), tint, fade);
            c.glow(cen, m * 0.2, rgb(255, 255, 255), fade);
            break;
        }
        case effect::rock:
            c.polygon({o + point{-m * 0.4, m * 0.1}, o + point{-m * 0.25, -m * 0.35}, o + point{m * 0.15, -m * 0.42}, o + point{m * 0.42, -m * 0.05},
                       o + point{m * 0.3, m * 0.35}, o + point{-m * 0.2, m * 0.4}},
                      tint);
            c.polygon({o + point{-m * 0.2, -m * 0.25}, o + point{m * 0.1, -m * 0.32}, o + point{m * 0.05, -m * 0.05}}, shade(tint, 1.3));
            // Comes after both facets, so the rim runs round the finished stone.
            c.outline(rgb(30, 26, 24, 0.8f));
            break;
        case effect::shadow: c.ellipse(o, s.w * 0.45, s.h * 0.4, 0, rgb(0, 0, 0, 0.45f)); break;
        case effect::bolt: {
            // A clearly tall frame shows the bolt falling, any other shows it flying along +x. The
            // head sits about 70% of the way along, leaving room for the trail.
            const bool vertical = s.h > s.w * 1.4;
            const point head = vertical ? point{s.w / 2.0, s.h * 0.7} : point{s.w * 0.68, s.h / 2.0};
            const point tail = vertical ? point{s.w / 2.0, 0} : point{0, s.h / 2.0};
            for (int i = 0; i < 6; ++i) {
                const double q = i / 6.0;
                // The trail shrinks and dims towards the tail. Its vertical jitter is new on each
                // frame, which makes it flutter.
                c.glow(lerp(head, tail, q) + point{0, (hash01(i, s.seed) - 0.5) * m * 0.3}, m * 0.45 * (1 - q), tint, 0.7 * (1 - q));
            }
            c.glow(head, m * 0.7, tint, 0.8);
            c.disc(head, m * 0.26, shade(tint, 1.3));
            c.disc(head, m * 0.13, rgb(255, 255, 255));
            if (info.name.find("skull") != std::string::npos) {
                c.disc(head + point{-m * 0.1, -m * 0.05}, m * 0.06, rgb(20, 40, 20));
                c.disc(head + point{m * 0.1, -m * 0.05}, m * 0.06, rgb(20, 40, 20));
            }
            break;
        }
        case effect::dust: {
            for (int i = 0; i < 6; ++i) {
                // Puffs alternate between left and right, so both sides get three whatever the
                // hashes say.
                const double side = i % 2 ? 1 : -1;
                const double d = s.w * 0.45 * ease(s.p) * (0.4 + 0.6 * hash01(i, still));
                const point q{s.ox + side * d, s.oy - m * 0.2 - hash01(i, 5, still) * m * 0.3 * s.p};
                c.glow(q, m * (0.35 + 0.15 * hash01(i, 3, still)) * (1 - 0.4 * s.p), tint, 0.45 * (1 - s.p));
            }
            break;
        }
        case effect::aura: {
            for (int i = 0; i < 14; ++i) {
                const double x = s.w * (0.25 + 0.5 * hash01(i, still));
                // Lights climb from the bottom edge and start again there, two whole climbs over
                // the strip so that it loops.
                const double y = s.h - std::fmod(hash01(i, 2, still) + s.t * 2, 1.0) * s.h * 0.85;
                c.glow({x, y}, m * 0.16, tint, 0.6);
            }
            break;
        }
        case effect::heal: {
            c.glow({s.ox, s.oy}, m * 0.5 * s.life, tint, 0.6 * s.life);
            for (int i = 0; i < 16; ++i) {
                const double x = s.ox + (hash01(i, still) - 0.5) * s.w * 0.8;
                // Lights start 30% of the height below the origin and climb to 60% above it, three
                // times over the strip.
                const double y = s.oy + s.h * 0.3 - std::fmod(hash01(i, 2, still) + s.t * 3, 1.0) * s.h * 0.9;
                // Every third light is gold instead of the tint.
                c.glow({x, y}, m * 0.1, i % 3 ? tint : gold, 0.9 * s.life);
            }
            break;
        }
        case effect::sword_rain:
            c.glow({s.w / 2.0, s.h * 0.75}, s.w * 0.8, tint, 0.5);
            // The sword points down, its tip on the bottom edge and its guard a fifth of the way
            // from the top; it looks the same on each frame.
            c.polygon({{s.w / 2.0, s.h - 1.0}, {s.w * 0.72, s.h * 0.7}, {s.w * 0.62, s.h * 0.2}, {s.w * 0.38, s.h * 0.2}, {s.w * 0.28, s.h * 0.7}}, tint);
            c.line({s.w * 0.1, s.h * 0.2}, {s.w * 0.9, s.h * 0.2}, 2, rgb(200, 170, 90));
            c.line({s.w / 2.0, 1}, {s.w / 2.0, s.h * 0.2}, 2, rgb(120, 90, 60));
            break;
        case effect::light:
            c.glow(o, m * 0.5, tint, 0.9);
            break;
        case effect::mote: {
            // A small soft light, round however few its pixels: a bell of light whiter at the
            // middle; the second frame a little dimmer.
            const double sigma = m * 0.21, k = frame % 2 ? 0.75 : 1;
            // Weighted pixel by pixel instead of using glow, whose sharp peak suits tiny frames
            // less well. v is 1 at the origin and about 0.06 at half the shorter side away, so the
            // light has nearly gone by the frame's edge.
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const double d2 = (x + 0.5 - s.ox) * (x + 0.5 - s.ox) + (y + 0.5 - s.oy) * (y + 0.5 - s.oy);
                    const double v = std::exp(-d2 / (2 * sigma * sigma));
                    // Squaring v keeps the white to the middle, at most 60% of the mix.
                    c.blend(x, y, with_alpha(mix(tint, rgb(255, 255, 255), v * v * 0.6), 1), v * k);
                }
            break;
        }
        case effect::ray: {
            // The ray stretches from 40% of the width to all of it while fading to a fifth of its
            // strength.
            const double len = s.w * (0.4 + 0.6 * s.p), fade = 1 - s.p * 0.8;
            for (int i = 0; i < 4; ++i) {
                const double x = len * (i + 1) / 4;
                c.glow({x, s.oy}, s.h * 0.5, tint, 0.35 * fade);
            }
            c.line({0, s.oy}, {len, s.oy}, std::max(1.0, s.h * 0.2), with_alpha(tint, 0.8 * fade));
            break;
        }
        case effect::cloud:
            // Soft all through, no bright core: fog, dust and wind puffs.
            c.glow(o, m * 0.5, tint, 0.55);
            break;
        case effect::gust:
            // Wind, not fog: three streaks across a faint stretched haze, each curling at its end.
            c.ellipse(o, m * 0.45, m * 0.14, 0, with_alpha(tint, 0.18));
            for (int i = 0; i < 3; ++i) {
                // The streaks are shifted against one another, lower ones starting and ending
                // further right, so they do not look like bars.
                const double y = s.oy + (i - 1) * m * 0.15, x0 = s.ox - m * (0.42 - 0.08 * i), x1 = s.ox + m * (0.2 + 0.06 * i);
                const double r = m * 0.07, width = std::max(1.0, m * 0.035);
                c.line({x0, y}, {x1, y}, width, with_alpha(tint, 0.5));
                // The ring's centre lies r above the streak's end, which puts its lowest point, at
                // 0 degrees, exactly there. The curl therefore grows out of the line, and its 270
                // degrees leave it open.
                c.ring({x1, y - r}, r, width, with_alpha(tint, 0.5), 0, 270);
            }
            break;
        case effect::gem: {
            // A drop of mana to pick up: a hard teardrop with a glint, where the mana the
            // game scatters is only a soft light.
            const double r = m * 0.3;
            const point bulb{s.ox, s.oy + r * 0.35};
            // The dark shapes go first and slightly larger, so they stay visible as a rim round
            // the lighter ones drawn over them.
            c.polygon({{s.ox, s.oy - m * 0.45}, {s.ox + r * 0.9, bulb.y - r * 0.3}, {s.ox - r * 0.9, bulb.y - r * 0.3}}, shade(tint, 0.6));
            c.disc(bulb, r + 0.6, shade(tint, 0.45));
            c.disc(bulb, r, tint);
            c.polygon({{s.ox, s.oy - m * 0.38}, {s.ox + r * 0.55, bulb.y - r * 0.4}, {s.ox - r * 0.55, bulb.y - r * 0.4}}, tint);
            c.disc({bulb.x - r * 0.35, bulb.y - r * 0.35}, std::max(0.6, r * 0.3), rgb(235, 245, 255));
            break;
        }
        case effect::leaf:
            c.ellipse(o, m * 0.42, m * 0.2, 30, tint);
            c.line(o + dir(120) * (m * 0.4), o + dir(300) * (m * 0.45), std::max(1.0, m * 0.04), shade(tint, 0.6));
            break;
        case effect::chip:
            c.rect(0.5, 0.5, s.w - 0.5, s.h - 0.5, tint);
            // The upper part is painted again in a lighter shade, as if lit from above.
            c.rect(0.5, 0.5, s.w - 0.5, s.h * 0.4, shade(tint, 1.3));
            break;
        case effect::drop:
            c.line({s.w / 2.0, 1}, {s.w / 2.0, s.h - 1.0}, std::max(1.0, s.w * 0.4), with_alpha(tint, 0.7));
            c.disc({s.w / 2.0, s.h - 2.0}, s.w * 0.35, tint);
            break;
        case effect::clone: {
            // A dark shape of smoke standing where a figure stands.
            const double g = ease(std::min(1.0, s.p * 2));
            const point base{s.ox, s.oy};
            // The steady seed keeps a puff's place in the body from frame to frame; puffs higher
            // up are smaller, so the shape narrows towards the head.
            for (int i = 0; i < 18; ++i) {
                const double q = hash01(i, still);
                // Each puff sways on its own beat: smoke never stands still.
                const double sway = std::sin(s.t * 2 * pi + i * 1.7) * s.w * 0.04;
                // g grows to 1 over the first half of the strip, so the shape rises from the
                // ground before it stands at 80% of the frame's height.
                const point at = base + point{(hash01(i, 2, still) - 0.5) * s.w * 0.5 + sway, -q * s.h * 0.8 * g};
                c.disc(at, s.w * (0.14 + 0.06 * hash01(i, 3, still)) * (1 - q * 0.5), with_alpha(shade(tint, 0.6), 0.5 * s.life));
            }
            // A red gleam at three quarters of the body's height climbs with it; the changing seed
            // makes it flicker.
            c.glow(base + point{s.w * 0.06, -s.h * 0.6 * g}, s.w * 0.12, rgb(255, 90, 90), s.life * (0.75 + 0.25 * hash01(4, s.seed)));
            break;
        }
    }
}

}  // namespace art
