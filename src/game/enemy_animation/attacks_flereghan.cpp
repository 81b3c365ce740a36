// Flereghan: five moves (the leap slam, the claw, the fire swipe, the flame breath, the fire
// rain) chained into ten patterns. Later leaps of a chain come faster and slam on one exact
// frame; a caught roll is answered with a single leap.
#include <array>
#include <cmath>

#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"

namespace game::sched {
namespace {

// Builds most moves as row tables from functions that take the ending as a parameter, so one move
// can either finish the attack or hand over to the next step of a chain. The stage table picks the
// rows by pattern and combo step, and each row acts while the animation frame is inside its
// window. A chain advances through the combo step its ending sets, and through the frame it leaves
// behind when the same animation plays again.
inline constexpr int fle_leap = 537, fle_claw = 1223, fle_swipe = 1105, fle_breath = 536, fle_rain = 890;

// The leap slam at speed v; the first leap slams over a frame's span, the faster ones on
// frame 10 exactly, sounding again over a slam still ringing.
template <int v>
constexpr std::array<window_row, 5> leap_slam(action_list ending) {
    constexpr bool fast = v > 2;
    // At frame 10 the travel row (4 to 11) and the slam row both hold. The stop stands after the
    // push, so keep that order or the leap slides through its own slam.
    return {{
        {.when = between(3.5, 4.5), .does = {face_hero()}},
        {.when = between(4.5, 5.5), .does = {iframes(20), sound(29, 7, 0.8)}},
        {.when = between(4, 11), .does = {h_speed_ahead_unless_wall(v, v)}},
        {.when = fast ? exactly(10) : between(9.5, 10.5),
         .does = {shake(10), h_speed(0), fast ? sound_even_if_playing(204, 4, 0.8) : sound(204, 4, 0.8),
                  hitbox<hitbox_mage>(0, 60, 1)}},
        {.when = above(17), .does = ending},
    }};
}

constexpr action claw_blow = hitbox<hitbox_skeleton>(65, 50, 1);
// Lands 15 px beyond the claw's reach of 65. No setup is passed, so unlike the rain bolt it gets
// no parent or damage here.
constexpr action fire_column = effect<effect_fire_column>(at_feet(80, 0));

constexpr action_list claw_strike(bool cry) {
    return cry ? action_list{sound(119, 8, 0.8), strike_sound(), claw_blow} : action_list{strike_sound(), claw_blow};
}
// The repeated claw picks these rows by index (0 the turn, 1 the blow, 2 the ending), so adding or
// moving a row here changes that table too.
constexpr std::array<window_row, 3> claw(bool cry, action_list ending) {
    return {{
        {.when = between(5.5, 6.5), .does = {face_hero()}},
        {.when = between(9.5, 10.5), .does = claw_strike(cry)},
        {.when = above(14), .does = ending},
    }};
}

constexpr window_row fire_swipe_rows[] = {
    {.when = between(5.5, 6.5), .does = {face_hero(), sound(119, 8, 0.8)}},
    {.when = between(16.5, 17.5), .does = {strike_sound(), claw_blow}},
    {.when = between(17.5, 18.5), .does = {fire_column}},
    {.when = above(21), .does = {end_combo_reset()}},
};

constexpr std::array<window_row, 4> flame_breath(action_list ending) {
    return {{
        {.when = between(3.5, 4.5), .does = {face_hero()}},
        {.when = between(5.5, 6.5), .does = {sound(102, 7, 0.8)}},
        {.when = between(10.5, 11.5), .does = {hitbox<hitbox_mage>(65, 30, 1)}},
        {.when = above(20), .does = ending},
    }};
}

// A bolt just after each multiple of seven.
bool rain_frame(const enemy& e) { return std::fmod(e.image_index, 7) < 0.167; }
// Starts 120 px above the hero's feet, wherever he is when the bolt is made, so the rain follows
// him.
constexpr action rain_bolt = effect<effect_fire_bolt_v, [](effect_fire_bolt_v& b, enemy& e) {
    b.my_parent = &e;
    b.my_damage = 1;
}>(at_hero_feet(0, -120));

// The bolt row's window is open throughout and rain_frame does the timing: frames 0, 7, 14 and 21
// qualify before the ending past 23. The first can therefore fall before the turn.
constexpr std::array<window_row, 3> fire_rain(action_list ending) {
    return {{
        {.when = between(5.5, 6.5), .does = {face_hero()}},
        {.when = at_least(0), .does = {rain_bolt}, .also = &rain_frame},
        {.when = above(23), .does = ending},
    }};
}

constexpr action_list finish = {end_combo_reset()};
constexpr action_list next(int step) { return {set_combo_step(step)}; }
// A stage entered with its animation already on show keeps the current frame. Without the jump to
// 0, a second leap would begin past frame 17 and meet its ending at once.
constexpr action_list again(int step) { return {set_combo_step(step), jump_to_frame(0)}; }
// The repeated claw skips the wind-up: it goes on from frame 5.
constexpr action_list claw_again = {set_combo_step(1), jump_to_frame(5)};

constexpr auto slam_alone = leap_slam<2>(finish);
constexpr auto slam_then_faster = leap_slam<2>(again(1));
constexpr auto faster_then_fastest = leap_slam<3>(again(2));
constexpr auto fastest_alone = leap_slam<4>(finish);
// The same speeds as in pattern 5, but the rain takes step 0, so each leap must name a step one
// higher: speed 2 leads to step 2, speed 3 to step 3. The last leap names no step and is shared.
constexpr auto rain_chain_slam = leap_slam<2>(again(2));
constexpr auto rain_chain_faster = leap_slam<3>(again(3));
constexpr auto claw_alone = claw(false, finish);
constexpr auto claw_cry_then_again = claw(true, claw_again);
// Serves patterns 6 and 8, whose step 1 is a leap or a breath. Either one changes the animation,
// so no frame jump is needed.
constexpr auto claw_cry_then = claw(true, next(1));
// The repeated claw leaves a fire column ahead.
constexpr window_row claw_repeat_rows[] = {
    claw_alone[0], claw_alone[1], {.when = between(10.5, 11.5), .does = {fire_column}}, claw_alone[2],
};
constexpr auto breath_alone = flame_breath(finish);
constexpr auto rain_alone = fire_rain(finish);
constexpr auto rain_then_slams = fire_rain(again(1));

// Every step an ending sets needs a stage here with the same pattern and that combo step. Pattern
// 10 runs rain, then leaps at speeds 2, 3 and 4 as steps 0 to 3.
constexpr attack_stage fle_stages[] = {
    {.pattern = 1, .animation = fle_leap, .rows = slam_alone},
    {.pattern = 2, .animation = fle_claw, .rows = claw_alone},
    {.pattern = 3, .animation = fle_swipe, .rows = fire_swipe_rows},
    {.pattern = 4, .combo_step = 0, .animation = fle_claw, .rows = claw_cry_then_again},
    {.pattern = 4, .combo_step = 1, .animation = fle_claw, .rows = claw_repeat_rows},
    {.pattern = 5, .combo_step = 0, .animation = fle_leap, .rows = slam_then_faster},
    {.pattern = 5, .combo_step = 1, .animation = fle_leap, .rows = faster_then_fastest},
    {.pattern = 5, .combo_step = 2, .animation = fle_leap, .rows = fastest_alone},
    {.pattern = 6, .combo_step = 0, .animation = fle_claw, .rows = claw_cry_then},
    {.pattern = 6, .combo_step = 1, .animation = fle_leap, .rows = slam_alone},
    {.pattern = 7, .animation = fle_breath, .rows = breath_alone},
    {.pattern = 8, .combo_step = 0, .animation = fle_claw, .rows = claw_cry_then},
    {.pattern = 8, .combo_step = 1, .animation = fle_breath, .rows = breath_alone},
    {.pattern = 9, .animation = fle_rain, .rows = rain_alone},
    {.pattern = 10, .combo_step = 0, .animation = fle_rain, .rows = rain_then_slams},
    {.pattern = 10, .combo_step = 1, .animation = fle_leap, .rows = rain_chain_slam},
    {.pattern = 10, .combo_step = 2, .animation = fle_leap, .rows = rain_chain_faster},
    {.pattern = 10, .combo_step = 3, .animation = fle_leap, .rows = fastest_alone},
};

}  // namespace

// Pattern 1 uses slam_alone, whose ending finishes the attack, so the answer never runs on into a
// chain.
constexpr kind_attacks flereghan_attacks{.kind = kind_flereghan,
                                         .stages = fle_stages,
                                         .catch_first = true,
                                         .catch_first_does = {face_hero(), set_pattern(1)}};

}  // namespace game::sched
