// The Bounty Hunter and the hunters of his trade share their moves: a quick cut, a guarded cut
// (the objects turn the blows that land during its wind-up), and a cut followed by a lunge;
// the Bounty Hunter adds a dash wrapped in static. A caught roll goes straight to the cut and
// lunge, and when the lunge's animation still shows, straight into the lunge.
#include "engine/draw.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"

namespace game::sched {
namespace {

inline constexpr int hunter_quick = 49, hunter_guarded = 702, hunter_lunge = 1577, hunter_dash = 1043;
inline constexpr int spr_effect_static = 9400;
inline constexpr double lunge_restart = 15;

// Over the foe's picture of this frame, unmirrored, one image per whole position.
void draw_static(enemy& e) {
    engine::draw_sprite_ext(spr_effect_static, static_cast<int>(e.image_index), e.x, e.y, 1, 1, 0,
                            engine::colours::white, 1);
}

constexpr window_row quick_cut[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(30, 0, 1)}},
    {.when = above(13), .does = {end_combo_reset()}},
};
constexpr window_row guarded_cut[] = {
    {.when = between(0, 8), .does = {face_hero()}},
    {.when = between(11, 11.5), .does = {strike_sound(), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = above(16), .does = {end_combo_reset()}},
};
// The lunge stops short of a wall 30 px ahead, and strikes all the same from where it stands.
constexpr window_row cut_and_lunge[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = between(9, 15), .does = {face_hero()}},
    {.when = between(16, 18),
     .does = {strike_sound(), move_ahead_unless_wall(10, 30), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = above(25), .does = {end_combo_reset()}},
};
constexpr window_row static_dash[] = {
    {.when = below(8), .does = {hook(&draw_static)}},
    {.when = between(4, 8), .does = {face_hero()}},
    {.when = between(8, 10),
     .does = {strike_sound(), move_ahead_unless_wall(20, 30), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = above(17), .does = {end_combo_reset()}},
};

// The hunters play the first three; the fourth is the Bounty Hunter's own.
constexpr attack_stage bounty_hunter_stages[] = {
    {.pattern = 1, .animation = hunter_quick, .rows = quick_cut},
    {.pattern = 2, .animation = hunter_guarded, .rows = guarded_cut},
    {.pattern = 3, .animation = hunter_lunge, .rows = cut_and_lunge},
    {.pattern = 4, .animation = hunter_dash, .rows = static_dash},
};

// The position is set even when another animation shows: the entry of the cut and lunge then
// starts it over from 0.
constexpr action_list roll_to_lunge = {face_hero(), set_pattern(3), jump_to_frame(lunge_restart)};

}  // namespace

constexpr kind_attacks bounty_hunter_attacks{
    .kind = kind_bounty_hunter, .stages = bounty_hunter_stages, .catch_first = true, .catch_first_does = roll_to_lunge};
constexpr kind_attacks hunter_attacks{
    .kind = kind_hunter, .stages = std::span(bounty_hunter_stages).first(3), .catch_first = true, .catch_first_does = roll_to_lunge};

}  // namespace game::sched
