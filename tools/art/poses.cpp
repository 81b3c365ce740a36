/*
 * Works out what a figure does in a frame and how its body is bent for it. The part of a sprite's
 * name that tells the movement is looked up twice: action_of picks one action from word tables,
 * and style_of gathers the arc, steps, leaps and number of blows from the words it holds. pose_at
 * then takes that action and style with a frame number and fills in a pose of angles and offsets.
 * It keeps nothing between calls, so frames can be asked for in any order.
 */
#include "poses.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace art {
namespace {

// One word of a name and the action it stands for. Several words may share an action, and a row's
// place in its table is its priority.
struct word_row {
    const char* word;
    action what;
};

// Read in order: the first word found in the name decides. Longer words stand before the
// shorter ones they contain.
const std::vector<word_row>& hero_words() {
    // Tried before figure_words for the hero, and some words differ between the two: "rise" is a
    // jump here but getting up there, and "fall" is being airborne here but a knockdown there.
    // "air_swing_up" also holds the word "swing", so it would become a plain swing if that row
    // came first.
    static const std::vector<word_row> rows{
        {"air_swing_up", action::swing_up}, {"air_swing", action::swing}, {"swing_up", action::swing_up},
        {"swing", action::swing},           {"air_jump", action::jump},   {"rise", action::jump},
        {"fall", action::airborne},         {"skid", action::skid},       {"wall_slide", action::cling},
        {"ledge_hang", action::hang},       {"ledge_climb", action::climb}, {"hurt", action::hurt},
        {"stunned", action::hurt},          {"air_dash", action::dash},   {"sword_dash", action::dash},
        {"crouch", action::crouch},         {"roll", action::roll},       {"plunge", action::plunge},
        {"guard", action::guard},           {"parry", action::guard},     {"cast", action::cast},
        {"collapse", action::death},        {"final_pose", action::cheer}, {"run", action::run},
        {"idle", action::idle},
    };
    return rows;
}

const std::vector<word_row>& figure_words() {
    // Order settles names that hold several words: "throw_spell" is a cast, because the row for
    // "spell" comes before the one for "throw", wherever the words stand in the name. Moving a row
    // can therefore change which action such a name gets.
    static const std::vector<word_row> rows{
        {"death", action::death},        {"dying", action::death},       {"falling", action::knockdown},
        {"fall", action::knockdown},     {"rise", action::rise},         {"rising", action::rise},
        {"parried", action::parried},    {"parry_stance", action::guard}, {"vanish", action::vanish},
        {"teleport", action::vanish},    {"burrow", action::vanish},     {"emerge", action::emerge},
        {"idle", action::idle},          {"stand", action::idle},        {"tease", action::idle},
        {"walk", action::walk},          {"glide", action::walk},        {"take_off", action::jump},
        {"land", action::jump},          {"leap", action::jump},         {"dodge", action::jump},
        {"sidestep", action::dash},      {"roll_catch", action::roll},   {"static_dash", action::dash},
        {"cast", action::cast},          {"spell", action::cast},        {"conjure", action::cast},
        {"staff", action::cast},         {"lightning", action::cast},    {"breath", action::cast},
        {"fire_rain", action::cast},     {"bolts", action::cast},        {"homing", action::cast},
        {"transformation", action::cast}, {"trap", action::cast},        {"vomit", action::cast},
        {"burst", action::cast},         {"fire_bolt", action::cast},    {"throw", action::toss},
        {"shot", action::toss},          {"bomb", action::toss},         {"knife", action::toss},
        {"ice_spear", action::toss},     {"thrust", action::thrust},     {"lunge", action::thrust},
        {"charge", action::thrust},      {"dash", action::dash},         {"spike", action::thrust},
        {"bite", action::thrust},        {"stance", action::guard},      {"counter", action::guard},
        {"guard", action::guard},        {"hit", action::hurt},
    };
    return rows;
}

// One word and what it adds to a blow. A row with a negative from brings no arc of its own, and
// style_of then leaves the arc as it was.
struct style_row {
    const char* word;
    style how;
};

// Every word the name holds adds what its row says; a later row's arc replaces an earlier one's.
constexpr style_row style_words[] = {
    {.word = "swing_b", .how = {.from = 150, .to = 55, .step = 0.06}},   // the combo's backhand, level
    {.word = "high", .how = {.from = 240, .to = 135, .rear = 28}},
    {.word = "opener", .how = {.from = 35, .to = 170, .step = 0.16}},
    {.word = "slash", .how = {.from = 30, .to = 175, .step = 0.1}},       // rising
    {.word = "cut", .how = {.from = 135, .to = 45, .step = 0.04}},        // level and short
    {.word = "cuts", .how = {.from = 140, .to = 50, .strikes = 2}},
    {.word = "quick", .how = {.from = 165, .to = 80}},
    {.word = "heavy", .how = {.from = 235, .to = 40, .step = 0.12}},
    {.word = "big", .how = {.from = 250, .to = 30, .step = 0.1}},
    {.word = "last", .how = {.from = 255, .to = 15, .step = 0.16}},
    {.word = "flat", .how = {.from = 170, .to = 85}},
    {.word = "wide", .how = {.from = 200, .to = 95, .step = 0.08}},
    {.word = "overhead", .how = {.from = 225, .to = 55, .leap = 0.06}},
    {.word = "sweep", .how = {.from = 120, .to = 20, .step = 0.06}},
    {.word = "pound", .how = {.from = 215, .to = 10}},
    {.word = "rake", .how = {.from = 165, .to = 60}},
    {.word = "claw", .how = {.from = 160, .to = 70, .rear = 18}},
    {.word = "second", .how = {.from = 50, .to = 185}},
    {.word = "third", .how = {.from = 60, .to = 200, .leap = 0.05}},
    {.word = "long", .how = {.step = 0.1}},
    {.word = "double", .how = {.strikes = 2}},
    {.word = "two", .how = {.strikes = 2}},
    {.word = "three", .how = {.strikes = 3}},
    {.word = "flurry", .how = {.from = 150, .to = 60, .strikes = 4}},
    {.word = "chain", .how = {.strikes = 3, .step = 0.08}},
    {.word = "guarded", .how = {.from = 175, .to = 70}},
    {.word = "lunge", .how = {.step = 0.12, .leap = 0.1}},
    {.word = "charge", .how = {.step = 0.08}},
    {.word = "throw_up", .how = {.from = 200, .to = 150}},               // lobbed high
    {.word = "ice_spear", .how = {.from = 175, .to = 95, .step = 0.1}},   // driven level
    {.word = "swing_2", .how = {.from = 150, .to = 60, .step = 0.05}},
    {.word = "swing_3", .how = {.from = 40, .to = 195, .step = 0.12}},    // the rising last of three
    {.word = "stand", .how = {.gesture = -1}},
    {.word = "tease", .how = {.gesture = 1}},
};


// Smoothstep: starts and ends with no speed, so joined stages do not jerk; 0.25 gives about 0.16.
// It is meant for 0 to 1, which ramp ensures by clamping. Past 1 the curve turns down again, and
// 1.5 would give 0.
double ease(double t) { return t * t * (3 - 2 * t); }
// 0 → 1 over [a, b].
double ramp(double p, double a, double b) { return ease(clamp01((p - a) / (b - a))); }
// Does not clamp t. The poses nest it to chain stages: the inner call runs the earlier stage, and
// the outer one takes over once its own ramp leaves 0.
double lerpd(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// Matches whole words between underscores, so "cut" is not found in "cuts", while "swing_up" is
// found in "air_swing_up". A match inside a longer word does not end the search: in "uncut_cut"
// the first hit is refused and the second accepted.
bool has_word(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool start = at == 0 || text[at - 1] == '_';
        const std::size_t end = at + word.size();
        const bool stop = end == text.size() || text[end] == '_';
        if (start && stop) return true;
    }
    return false;
}

// The hero's own table goes first and the common one catches what it lacks, such as "walk". A name
// with no known word becomes a swing, so a misspelt word shows up as a blow; only an empty suffix
// falls back to idle.
action action_of(std::string_view suffix, bool hero) {
    if (hero)
        for (const word_row& r : hero_words())
            if (has_word(suffix, r.word)) return r.what;
    for (const word_row& r : figure_words())
        if (has_word(suffix, r.word)) return r.what;
    // The rest are the many names of blows: swings, cuts, rakes, slams.
    return suffix.empty() ? action::idle : action::swing;
}

// Runs through the whole table without stopping at a match. "heavy_double_cut" takes the arc 135
// to 45 from "cut", then 235 to 40 from "heavy", whose row is later. The steps add up to 0.16, and
// "double" makes it two blows.
style style_of(std::string_view suffix) {
    style how;
    for (const style_row& r : style_words) {
        if (!has_word(suffix, r.word)) continue;
        const style& w = r.how;
        // The two ends move together, so an arc is not made of one word's start and another's
        // finish.
        if (w.from >= 0) how.from = w.from, how.to = w.to;
        // The largest count wins where step, leap and rear are summed: "double" with "flurry"
        // gives four blows, not six.
        how.strikes = std::max(how.strikes, w.strikes);
        how.step += w.step;
        how.leap += w.leap;
        how.rear += w.rear;
        if (w.gesture != 0) how.gesture = w.gesture;
    }
    return how;
}

// Indexed by the enum's value with no range check, so the names must stay in the order in which
// action is declared, and a new action needs its name at the same place.
const char* action_name(action a) {
    static const char* names[] = {"idle", "walk", "run", "swing", "swing_up", "thrust", "cast", "toss", "hurt",
                                  "parried", "knockdown", "rise", "death", "jump", "airborne", "plunge", "dash",
                                  "guard", "vanish", "emerge", "roll", "crouch", "hang", "climb", "cling", "skid",
                                  "cheer"};
    return names[static_cast<int>(a)];
}

// These are the actions whose moving parts run on the sine and cosine of t in pose_at and so come
// round to their start. One driven by p would jump when its last frame gave way to its first.
bool loops(action a) {
    return a == action::idle || a == action::walk || a == action::run || a == action::airborne ||
           a == action::cling || a == action::hang || a == action::guard;
}

// Two clocks drive the poses: t for what repeats, and p for what happens once. An action sets just
// the fields it needs, and the rest keep the pose's own defaults.
pose pose_at(action a, int frame, int frames, const style& how) {
    // Keeps the divisions below from dividing by zero when a sprite claims no frames.
    frames = std::max(1, frames);
    // With 8 frames t stops at 0.875, because the next step is frame 0 again, while p reaches 1 so
    // that the last frame shows the finished movement. A single frame has both at 0.
    const double t = static_cast<double>(frame) / frames;                       // a loop's phase
    double p = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0;      // a one-shot's progress
    // A flurry is its blows one after another, each the whole arc, every other one back.
    bool back_stroke = false;
    if (how.strikes > 1 && (a == action::swing || a == action::swing_up || a == action::thrust)) {
        // Two blows over five frames make q 0, 0.5, 1, 1.5 and just under 2, so p becomes 0, 0.5,
        // 0, 0.5 and almost 1, with the last three frames on the back stroke. Without the 1e-9 the
        // last q would be 2, and the final frame would snap back to the start of a wind-up.
        const double q = std::min(p * how.strikes, how.strikes - 1e-9);
        back_stroke = static_cast<int>(q) % 2 == 1;
        p = q - std::floor(q);
    }
    // Taken from t, which the splitting into blows leaves alone, so the flap makes one wave over
    // the whole animation however many strikes there are.
    const double s = std::sin(2 * pi * t), c = std::cos(2 * pi * t);
    pose o;
    o.flap = s;
    switch (a) {
        case action::idle:
            o.at_rest = true;
            o.breath = s;
            o.arm_f = 14 + 3 * s;
            o.arm_b = -8 - 3 * s;
            o.squash = 0.08 * s;
            // Comes after the plain idle so that it replaces only the arms and breath it names.
            // The words "tease" and "stand" set it to 1 and -1, and no other action reads it.
            if (how.gesture > 0) {   // a hand raised and waving
                o.arm_b = 150 + 20 * s;
                o.fore_b = 170 + 30 * s;
            } else if (how.gesture < 0) {   // arms folded, still
                o.arm_f = 20;
                o.fore_f = 120;
                o.arm_b = 10;
                o.fore_b = 110;
                o.breath = 0.4 * s;
                o.weapon = 150;
            }
            break;
        case action::walk:
        case action::run: {
            const double k = a == action::run ? 1.6 : 1;
            // The thighs swing against each other, and each arm against the thigh on its own side.
            // Running scales the same stride by 1.6, from 26 degrees to 41.6.
            o.thigh_f = 26 * k * s;
            o.thigh_b = -26 * k * s;
            // One shin bends while c is below 0 and the other while it is above, so the knees take
            // turns: at t = 0.5 the front shin is 38 degrees behind its thigh in a walk and the
            // back one is in line.
            o.shin_f = o.thigh_f - 38 * k * std::max(0.0, -c);
            o.shin_b = o.thigh_b - 38 * k * std::max(0.0, c);
            o.arm_f = -22 * k * s + 10;
            o.arm_b = 22 * k * s - 5;
            o.fore_f = o.arm_f + 30 * k;
            o.fore_b = o.arm_b + 25 * k;
            o.lean = a == action::run ? 14 : 4;
            // The body bobs over the planted foot; the feet stay on the ground.
            o.breath = 1.2 * k * std::fabs(c);
            o.at_rest = true;
            o.weapon = o.fore_f + 20;
            o.squash = 0.12 * c;
            break;
        }
        case action::swing:
        case action::swing_up: {
            // Wind up, strike through, recover.
            const double up = ramp(p, 0, 0.35), hit = ramp(p, 0.35, 0.6), back = ramp(p, 0.7, 1);
            double top = a == action::swing_up ? 40 : 205, low = a == action::swing_up ? 185 : 70;
            // A named arc replaces the default of either kind of swing, so it also decides whether
            // the blow rises or falls.
            if (how.from >= 0) top = how.from, low = how.to;
            // Must follow the line above, so that a named arc is turned round too: "cuts" goes
            // from 140 to 50 and then from 50 to 140.
            if (back_stroke) std::swap(top, low);
            o.arm_f = lerpd(lerpd(lerpd(20, top, up), low, hit), 25, back);
            o.fore_f = o.arm_f + lerpd(15, 0, hit);
            o.weapon = o.fore_f;
            o.lean = lerpd(lerpd(-6 * up, 12, hit), 0, back);
            // The hips go forward with the blow and return with the recovery, so the figure ends
            // where it began. "last" makes this 0.26 at its furthest.
            o.hip_dx = (0.1 + how.step) * hit * (1 - back);
            o.lift = how.leap * std::sin(pi * clamp01((p - 0.2) / 0.6));
            // Rises with the wind-up and drops to 40 percent as the blow lands: 28 from "high"
            // becomes 11.2, and the recovery takes it to 0.
            o.rear = how.rear * up * (1 - hit * 0.6) * (1 - back);
            o.thigh_f = lerpd(10, 32, hit * (1 - back));
            o.thigh_b = lerpd(-10, -28, hit * (1 - back));
            o.shin_b = o.thigh_b - 10;
            o.arm_b = lerpd(-20, -45, hit);
            // Opens a little before the strike and closes a little after it, and does so again in
            // each blow of a flurry, as p has been restarted.
            o.reach = p > 0.3 && p < 0.75 ? 1 : 0;
            // Read after the swap, so a back stroke's trail starts from its own end of the arc.
            o.swish_from = top;
            break;
        }
        case action::thrust: {
            // Draw back, drive out, hold until 0.72, then recover. Upper arm and forearm both
            // arrive at 90, which makes the arm straight and level at full stretch whatever angles
            // they were drawn back to.
            const double back_ = ramp(p, 0, 0.3), out = ramp(p, 0.3, 0.5), rec = ramp(p, 0.72, 1);
            o.arm_f = lerpd(lerpd(lerpd(25, 60, back_), 90, out), 25, rec);
            o.fore_f = lerpd(lerpd(lerpd(40, 20, back_), 90, out), 40, rec);
            o.weapon = lerpd(90, o.fore_f, rec);
            // Leans back by 0.06 first, then goes forward by 0.22 and any step: "lunge" adds 0.12
            // for 0.34 in all.
            o.hip_dx = lerpd(lerpd(-0.06 * back_, 0.22 + how.step, out), 0, rec);
            o.lift = how.leap * std::sin(pi * clamp01((p - 0.25) / 0.55));
            o.rear = how.rear * out * (1 - rec);
            o.lean = lerpd(lerpd(-6 * back_, 18, out), 0, rec);
            o.thigh_f = lerpd(10, 40, out * (1 - rec));
            o.thigh_b = lerpd(-10, -40, out * (1 - rec));
            o.shin_f = o.thigh_f - 15;
            o.jaw = out * (1 - rec);
            o.reach = p > 0.3 && p < 0.75 ? 1 : 0;
            o.swish_from = -1;   // a straight streak rather than an arc
            break;
        }
        case action::cast: {
            // The arms are up by halfway and stay there until 0.8, which is the time in which the
            // cast is seen.
            const double raise = ramp(p, 0, 0.5), drop = ramp(p, 0.8, 1);
            o.arm_f = lerpd(lerpd(15, 140, raise), 20, drop);
            o.fore_f = o.arm_f + 10;
            o.arm_b = lerpd(lerpd(-10, 120, raise), -10, drop);
            o.fore_b = o.arm_b + 10;
            o.weapon = lerpd(40, 175, raise * (1 - drop));
            // The factor 1.1 brings the glow to its peak at about p = 0.45 and puts it out by
            // 0.91, before the arms are quite down.
            o.glow = std::sin(pi * clamp01(p * 1.1));
            o.lean = -4 * raise * (1 - drop);
            o.jaw = raise * (1 - drop);
            break;
        }
        case action::toss: {
            const double back_ = ramp(p, 0, 0.4), fling = ramp(p, 0.4, 0.6), rec = ramp(p, 0.8, 1);
            // "throw_up" changes these to 200 and 150, so the arm stops while still high. A name
            // without an arc goes from 210 to 85.
            const double wind = how.from >= 0 ? how.from : 210, release = how.to >= 0 ? how.to : 85;
            o.arm_f = lerpd(lerpd(lerpd(20, wind, back_), release, fling), 20, rec);
            o.fore_f = o.arm_f + 10;
            o.weapon = o.fore_f;
            o.lean = lerpd(-8 * back_, 12, fling) * (1 - rec);
            o.hip_dx = how.step * fling * (1 - rec);
            o.thigh_f = 25 * fling * (1 - rec);
            o.thigh_b = -20 * fling * (1 - rec) - 8;
            // The fling starts at 0.4, so the thing leaves the hand soon after the arm begins to
            // move, with the arm still at about 190 on the default arc.
            o.holding = p < 0.45;
            o.jaw = fling * (1 - rec);
            break;
        }
        case action::hurt: {
            // The recoil rises and dies away by p = 0.77. With one or two frames the sine would be
            // 0 in each of them and no hurt would show, so those hold the full recoil instead.
            const double k = frames > 2 ? std::sin(pi * std::min(1.0, p * 1.3)) : 1;
            o.lean = -22 * k;
            o.hip_dx = -0.08 * k;
            o.arm_f = lerpd(15, 120, k);
            o.arm_b = lerpd(-10, -120, k);
            o.fore_f = o.arm_f + 30;
            o.fore_b = o.arm_b - 20;
            o.weapon = o.fore_f;
            o.thigh_f = 22 * k;
            o.shin_f = 10 * k;
            o.squash = -0.25 * k;
            break;
        }
        case action::parried: {
            // The same swing out and back as being hurt, but slower to settle: it peaks near p =
            // 0.43 and is over at 0.87.
            const double k = std::sin(pi * std::min(1.0, p * 1.15));
            o.lean = -26 * k;
            o.hip_dx = -0.1 * k;
            o.arm_f = lerpd(20, 200, k);
            o.fore_f = o.arm_f + 20;
            o.weapon = o.fore_f + 25 * k;
            o.arm_b = -60 * k;
            o.thigh_f = 30 * k;
            o.thigh_b = -14;
            o.squash = -0.2 * k;
            break;
        }
        case action::knockdown:
        case action::rise:
        case action::death: {
            // Rising is the fall played backwards. Its first frame has the limbs and tilt of a
            // knockdown's last one, so the two animations join.
            const double q = a == action::rise ? 1 - p : p;
            // The legs start to give before the body tips, and the two overlap from 0.15 to 0.3 so
            // that the fall has no pause in it.
            const double buckle = ramp(q, 0, 0.3), down = ramp(q, 0.15, 0.75);
            o.lean = lerpd(-10 * buckle, 0, down);
            o.tilt = -88 * down;
            // A half sine over the tipping, so the lift is 0 both standing and lying. A death goes
            // half as high, 0.06 against 0.12.
            o.lift = 0.12 * std::sin(pi * down) * (a == action::death ? 0.5 : 1);
            o.thigh_f = lerpd(35 * buckle, 20, down);
            o.shin_f = lerpd(-20 * buckle, 10, down);
            o.thigh_b = lerpd(-5, -10, down);
            o.arm_f = lerpd(30, 150, down);
            o.arm_b = lerpd(-20, 160, down);
            o.fore_f = o.arm_f + 10;
            o.fore_b = o.arm_b;
            o.weapon = o.fore_f + 40;
            o.squash = -0.4 * down;
            // Fades only to 0.65, and only at the very end, so the body is still there in the last
            // frame.
            if (a == action::death) o.alpha = 1 - 0.35 * ramp(p, 0.85, 1);
            break;
        }
        case action::jump: {
            // The crouch is gone by 0.25 and the air time starts at 0.15, so the legs push off
            // while the body is already leaving the ground. The height peaks near p = 0.58 and is
            // back to 0 in the last frame.
            const double crouch = 1 - ramp(p, 0, 0.25), air = std::sin(pi * clamp01((p - 0.15) / 0.85));
            o.lift = 0.28 * air;
            o.thigh_f = lerpd(50, 70, air) * std::max(crouch, air);
            o.shin_f = o.thigh_f - 80 * std::max(crouch, air);
            o.thigh_b = lerpd(30, -20, air);
            // The floor of 0.5 keeps at least 30 degrees of bend in the back knee for the whole
            // jump.
            o.shin_b = o.thigh_b - 60 * std::max(crouch, 0.5);
            o.arm_f = lerpd(-20, 150, air);
            o.arm_b = lerpd(-30, 130, air);
            o.fore_f = o.arm_f + 10;
            o.fore_b = o.arm_b + 10;
            o.weapon = o.fore_f + 30;
            o.lean = 10 * crouch;
            o.flap = std::sin(2 * pi * t * 2);
            o.squash = 0.3 * air - 0.3 * crouch;
            break;
        }
        case action::airborne:
            o.lift = 0.06;
            o.thigh_f = 40 + 5 * s;
            o.shin_f = 10;
            o.thigh_b = -15;
            o.shin_b = -45;
            o.arm_f = 140 + 10 * s;
            o.arm_b = 120 - 10 * s;
            o.fore_f = o.arm_f + 15;
            o.fore_b = o.arm_b + 10;
            o.weapon = 200;
            break;
        case action::plunge: {
            // A tuck and a turn of the blade point down, then the drop on it, legs drawn up.
            const double turn = ramp(p, 0, 0.2), drop = ramp(p, 0.15, 0.3);
            // Falls from 0.16 to 0.04 as the drop sets in. The tremor is multiplied by drop, here
            // and in the arm, so it is absent during the tuck.
            o.lift = 0.16 * (1 - drop) + 0.04 * drop + 0.03 * std::sin(pi * 4 * p) * drop;
            o.thigh_f = lerpd(30, 95, turn);
            o.shin_f = lerpd(-10, -30, turn);
            o.thigh_b = lerpd(-20, 60, turn);
            o.shin_b = lerpd(-40, -60, turn);
            o.arm_f = lerpd(150, 20, drop) + 8 * std::sin(pi * 6 * p) * drop;
            o.fore_f = lerpd(170, 5, drop);
            o.weapon = lerpd(190, 0, drop);
            o.arm_b = lerpd(120, 35, drop);
            o.fore_b = lerpd(140, 10, drop);
            o.lean = lerpd(-10, 6, turn);
            o.reach = drop;
            o.swish_from = -1;
            o.streak = drop * (0.7 + 0.3 * std::sin(pi * 5 * p));
            break;
        }
        // One fixed pose for every frame; only the flap set above the switch still moves. Crouch
        // and skid work the same way.
        case action::dash:
            o.lean = 24;
            o.hip_dx = 0.08;
            o.thigh_f = 55;
            o.shin_f = 20;
            o.thigh_b = -50;
            o.shin_b = -70;
            o.arm_f = 90;
            o.fore_f = 95;
            o.weapon = 92;
            o.arm_b = -70;
            o.fore_b = -60;
            o.reach = 1;
            o.swish_from = -1;
            o.lift = 0.03;
            break;
        case action::guard:
            o.arm_f = 70;
            o.fore_f = 150;
            o.weapon = 175;
            o.arm_b = 40;
            o.fore_b = 110;
            o.lean = -4;
            o.thigh_f = 22;
            o.thigh_b = -22;
            o.shin_b = -30;
            o.breath = 0.5 * s;
            break;
        case action::vanish:
        case action::emerge: {
            // Emerging is vanishing run backwards, so both share one set of curves.
            const double q = a == action::emerge ? 1 - p : p;
            // Breaking up starts well before fading: at q = 0.5 the dissolve is about 0.42 and
            // alpha is still 1. At q = 1 the figure is gone.
            o.dissolve = ramp(q, 0.1, 1);
            o.alpha = 1 - ramp(q, 0.5, 1);
            o.arm_f = 40 + 80 * q;
            o.arm_b = -40 - 60 * q;
            o.squash = -0.5 * q;
            break;
        }
        case action::roll:
            // A full turn, ending upright at 360, the same way up as it started. The sign is
            // opposite to that of a fall, which tips to -88.
            o.tilt = 360 * p;
            o.lift = 0.05;
            o.thigh_f = 110;
            o.shin_f = 0;
            o.thigh_b = 100;
            o.shin_b = -10;
            o.arm_f = 90;
            o.fore_f = 20;
            o.weapon = 70;
            o.lean = 40;
            break;
        case action::crouch:
            o.thigh_f = 80;
            o.shin_f = -20;
            o.thigh_b = 50;
            o.shin_b = -60;
            o.lean = 16;
            o.arm_f = 50;
            o.weapon = 80;
            break;
        case action::hang: {
            // Both hands on the ledge above: the body swings slowly under the front hand, and the
            // back hand shifts its hold as it swings.
            o.grip = 1;
            o.sheathed = true;
            o.arm_f = 178;
            o.fore_f = 182;
            // Runs on the cosine while the body's tilt runs on the sine, so the hand shifts a
            // quarter of a cycle apart from the swing.
            o.arm_b = 168 + 10 * c;
            o.fore_b = 176 + 12 * c;
            o.tilt = 9 * s;
            o.thigh_f = 30 + 14 * s;
            o.shin_f = -16 + 10 * s;
            o.thigh_b = 10 - 12 * s;
            o.shin_b = -30 + 8 * c;
            o.lean = 4 + 3 * c;
            o.breath = s;
            break;
        }
        case action::climb: {
            // Hauls himself up over the edge: hands on the ledge, then a knee on it, then standing.
            const double up = ramp(p, 0, 0.7), stand = ramp(p, 0.6, 1);
            o.grip = 1 - up;
            o.sheathed = true;
            // The rise is taken back as he stands, so the last frame has no lift left in it.
            o.lift = 0.45 * up * (1 - stand);
            o.arm_f = lerpd(178, 40, up);
            o.fore_f = lerpd(182, 120, up);
            o.arm_b = lerpd(172, 30, up);
            o.fore_b = lerpd(180, 100, up);
            // The knee is highest when the haul is half done, at p = 0.35, and the thigh settles
            // at 8 once he stands.
            o.thigh_f = lerpd(20, 95, std::sin(pi * up)) * (1 - stand) + 8 * stand;
            o.shin_f = o.thigh_f - 70 * (1 - stand);
            o.thigh_b = lerpd(-5, -20, up);
            o.lean = 30 * std::sin(pi * up);
            break;
        }
        case action::cling:
            // Sliding down the wall ahead: pressed to it, the front hand high on it and the front
            // boot flat against it, the free arm out behind, the cape blown up away from it.
            o.grip = 1;
            o.grip_low = 0.04;
            o.sheathed = true;
            o.lean = 8;
            o.arm_f = 125 + 3 * s;
            o.fore_f = 140 + 3 * s;
            o.arm_b = -70 - 8 * s;
            o.fore_b = -100 - 10 * s;
            o.thigh_f = 70;
            o.shin_f = 28;
            o.thigh_b = -6 + 4 * s;
            o.shin_b = -22;
            // Streak and updraft waver with s but stay above 0, from 0.3 to 0.9 and from 0.7 to
            // 0.9, so the slide keeps its look all through the loop.
            o.streak = 0.6 + 0.3 * s;
            o.updraft = 0.8 + 0.1 * s;
            break;
        case action::skid:
            o.lean = -16;
            o.thigh_f = 40;
            o.shin_f = 45;
            o.thigh_b = -15;
            o.shin_b = -40;
            o.arm_f = 60;
            o.arm_b = -60;
            break;
        case action::cheer:
            // Up by p = 0.6 and then held, with forearm and weapon in one line with the arm. The
            // glow starts at 0.5 and stays lit at the end, as this pose does not return to rest.
            o.arm_f = lerpd(60, 180, ramp(p, 0, 0.6));
            o.fore_f = o.arm_f;
            o.weapon = o.fore_f;
            o.arm_b = -20;
            o.glow = 0.5 * ramp(p, 0.5, 1);
            break;
    }
    return o;
}

}  // namespace art
