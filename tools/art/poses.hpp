#pragma once
// What an animation's name says the body does, and the pose of each of its frames.
#include <string_view>

namespace art {

enum class action {
    idle, walk, run, swing, swing_up, thrust, cast, toss, hurt, parried, knockdown, rise, death,
    jump, airborne, plunge, dash, guard, vanish, emerge, roll, crouch, hang, climb, cling, skid, cheer,
};

// The action an animation's name (the part after the figure's stem) stands for; the hero's
// own moves read some words differently (his "rise" is a jump, his "fall" is in the air).
action action_of(std::string_view suffix, bool hero);
const char* action_name(action a);
// Whether `word` stands in `text` as whole words between underscores.
bool has_word(std::string_view text, std::string_view word);

// One frame's pose. Angles are degrees from straight down, turning toward the way the figure
// faces (+x): 0 hangs, 90 points ahead, 180 points up, beyond 180 reaches back overhead.
struct pose {
    double hip_dx = 0;          // body shift forward, in heights
    double lift = 0;            // off the ground, in heights
    double lean = 0;            // torso lean forward
    double tilt = 0;            // the whole body turned about its feet (negative: backward)
    double thigh_f = 8, shin_f = 4, thigh_b = -8, shin_b = -10;
    double arm_f = 15, fore_f = 35, arm_b = -10, fore_b = 10;
    double weapon = 40;         // the weapon's angle in the front hand
    double breath = 0;          // chest rise, in pixels
    double reach = 0;           // 0..1: how far a blow carries, drawn as a swish
    double swish_from = 0;      // the weapon angle where the swish starts
    double glow = 0;            // 0..1: a spell gathering in the hands
    double jaw = 0;             // 0..1: a mouth open to bite
    double alpha = 1;
    double dissolve = 0;        // 0..1: the body breaking into motes
    double flap = 0;            // -1..1: wings
    double squash = 0;          // -1..1: a soft body pressed down or stretched up
    double rear = 0;            // a beast's forequarters raised, degrees
    double grip = 0;            // 0..1: hung by the front hand from a ledge or a wall ahead
    double grip_low = 0;        // how far below the box's top that hand holds, in heights
    double streak = 0;          // 0..1: lines of speed above a body dropping fast
    double updraft = 0;         // 0..1: the cape blown up and back by a fast drop
    bool holding = false;       // something held to throw
    bool at_rest = false;       // standing or walking: a long weapon is carried upright
    bool sheathed = false;      // both hands busy: the blade rides on the back
};

// How a named move differs from the plain one of its action: a blow's arc and count, a
// lunge's leap, a beast rearing. Read from the name's words; two moves of one action and
// length differ by these.
struct style {
    double from = -1, to = -1;   // a blow's arc, weapon angles at the wind-up and where it lands; -1: the action's own
    int strikes = 1;             // blows in one animation, each way in turn
    double step = 0;             // how far the body travels into the blow, in heights
    double leap = 0;             // off the ground at the blow's height, in heights
    double rear = 0;             // a beast's forequarters raised at the blow, degrees
    double gesture = 0;          // an idle's free arm: 1 waves, -1 folds
};
style style_of(std::string_view suffix);

// `frame` of `frames`: a loop's phase for the looping actions, a one-shot's progress for the rest.
pose pose_at(action a, int frame, int frames, const style& how = {});
bool loops(action a);

}  // namespace art
