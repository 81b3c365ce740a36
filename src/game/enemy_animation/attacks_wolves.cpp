// The twin wolves, which strike again while the hero stays close, and the three kinds with a
// single strike: the kobold, the ghoul and the green zombie.
#include <array>

#include "engine/queries.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

// ---- wolves: both kinds play one schedule on their own two animations ----

// The hero's box within the wolf's reach of its own box.
bool hero_in_reach(const enemy& e) {
    // Measured between the edges of the boxes, not their centres, and inclusive: a gap equal to
    // my_range is in reach. Without a hero the answer is false.
    const player_record* h = room_hero();
    return h && engine::box_gap(e.bbox(), h->bbox()) <= e.my_range;
}
// The exact opposite, so past image 9 of the first strike one of the two ending rows holds and
// never both. With no hero this one holds and the combo ends.
bool hero_out_of_reach(const enemy& e) { return !hero_in_reach(e); }

constexpr action wolf_strike_sound() { return sound_one_of({150, 224}, 4, 0.8); }
constexpr action wolf_strike_hitbox() { return hitbox<hitbox_skeleton>(20, 0, 1); }

// The catch keeps turning until 7, half an image before the blow, where the ordinary strikes stop
// at 5 or 4.5; a caught roll is harder to sidestep.
constexpr window_row wolf_catch[] = {
    {.when = between(1.5, 7), .does = {face_hero()}},
    {.when = between(7.5, 8.5), .does = {wolf_strike_sound(), wolf_strike_hitbox()}},
    {.when = above(9), .does = {end_combo_reset(), clear_roll_catch()}},
};
constexpr window_row wolf_single[] = {
    {.when = between(1.5, 5), .does = {face_hero()}},
    {.when = between(7.5, 8.5), .does = {wolf_strike_sound(), wolf_strike_hitbox()}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// Past 9 the `also` test picks the ending: a hero still in reach brings the second strike through
// combo step 1, otherwise the combo is over.
constexpr window_row wolf_double_first[] = {
    {.when = between(1.5, 4.5), .does = {sound(15, 8, 1), face_hero()}},
    {.when = between(7.5, 8.5), .does = {wolf_strike_sound(), wolf_strike_hitbox()}},
    {.when = above(9), .does = {set_combo_step(1)}, .also = &hero_in_reach},
    {.when = above(9), .does = {end_combo_reset()}, .also = &hero_out_of_reach},
};
// The turn opens at 0.5 here, not at 1.5, so the wolf corrects its direction sooner after the
// first strike.
constexpr window_row wolf_double_second[] = {
    {.when = between(0.5, 4.5), .does = {face_hero()}},
    {.when = between(7.5, 8.5), .does = {wolf_strike_sound(), wolf_strike_hitbox()}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// `lunge` plays the roll catch, pattern 2 and the first strike of pattern 3; `bite` pattern 1
// and the second strike.
constexpr std::array<attack_stage, 4> wolf_stages(int lunge, int bite) {
    // The double strike takes two entries under pattern 3, told apart by combo_step; the rows of
    // the first set the step that selects the second.
    return {{
        {.pattern = 1, .animation = bite, .rows = wolf_single},
        {.pattern = 2, .animation = lunge, .rows = wolf_single},
        {.pattern = 3, .combo_step = 0, .animation = lunge, .rows = wolf_double_first},
        {.pattern = 3, .combo_step = 1, .animation = bite, .rows = wolf_double_second},
    }};
}
constexpr std::array<attack_stage, 1> wolf_catch_stages(int lunge) {
    // Starting at 6 skips the wind-up but leaves one image of turning before that window closes at
    // 7.
    return {{{.animation = lunge, .start_frame = 6, .rows = wolf_catch}}};
}

// A wolf's stages and its catch must be given the same lunge number: 352 for the brown one, 822
// for the black.
constexpr auto wolf_brown_stages = wolf_stages(352, 1509);
constexpr auto wolf_brown_catch = wolf_catch_stages(352);
constexpr auto wolf_black_stages = wolf_stages(822, 340);
constexpr auto wolf_black_catch = wolf_catch_stages(822);

// ---- single strikes: a roll catch starts at frame 4, past the turn ----

constexpr action single_strike_sound() { return sound_one_of({13, 188, 217}, 4, 0.8); }

// The blow's window opens at 5.5, just where the sound's closes.
constexpr window_row kobold_strike[] = {
    {.when = between(2, 4), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {single_strike_sound()}},
    {.when = between(5.5, 6.5), .does = {hitbox<hitbox_flat>(30, 0, 1)}},
    {.when = above(10), .does = {end()}},
};
// Sound and blow share one window, and the strike is over past 7, sooner than for the other two
// kinds.
constexpr window_row ghoul_strike[] = {
    {.when = between(1, 4), .does = {face_hero()}},
    {.when = between(5, 6), .does = {single_strike_sound(), hitbox<hitbox_flat>(20, 0, 1)}},
    {.when = above(7), .does = {end()}},
};
// A whole image lies between the end of the sound's window at 5.5 and the blow at 6.5, so the
// sound gives warning.
constexpr window_row zombie_green_strike[] = {
    {.when = between(2, 4), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {single_strike_sound()}},
    {.when = between(6.5, 7.5), .does = {hitbox<hitbox_cultist>(15, 0, 1)}},
    {.when = above(9), .does = {end()}},
};
// One catch frame fits the three kinds because their turn windows all close at 4. The span does
// not own its rows, so the table passed in must outlive the stage, as the constants above do.
constexpr attack_stage single_strike(int animation, std::span<const window_row> rows) {
    return {.animation = animation, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 4, .rows = rows};
}
constexpr attack_stage kobold_stages[] = {single_strike(1396, kobold_strike)};
constexpr attack_stage ghoul_stages[] = {single_strike(306, ghoul_strike)};
constexpr attack_stage zombie_green_stages[] = {single_strike(836, zombie_green_strike)};

}  // namespace

constexpr kind_attacks wolf_brown_attacks{
    .kind = kind_wolf_brown, .stages = wolf_brown_stages, .roll_catch_stages = wolf_brown_catch};
constexpr kind_attacks wolf_black_attacks{
    .kind = kind_wolf_black, .stages = wolf_black_stages, .roll_catch_stages = wolf_black_catch};
constexpr kind_attacks kobold_attacks{.kind = kind_kobold, .stages = kobold_stages};
constexpr kind_attacks ghoul_attacks{.kind = kind_ghoul, .stages = ghoul_stages};
constexpr kind_attacks zombie_green_attacks{.kind = kind_zombie_green, .stages = zombie_green_stages};

}  // namespace game::sched
