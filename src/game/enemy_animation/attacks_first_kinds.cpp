// The first ordinary kinds: the skeleton, the green cultist, the black mage, the croc and the
// three shooters that throw level along the ground.
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/caster_spells.hpp"

namespace game::sched {
namespace {

// A shot flies the way the shooter faces at the moment it leaves; the projectile's own
// heading is 0 (right).
template <class P>
void level_shot(P& p, enemy& e) {
    if (e.my_direction == "left") p.bolt_dir = 180;
}

// ---- skeleton ----
constexpr window_row skeleton_swing[] = {
    {.when = between(3, 5), .does = {face_hero()}},
    {.when = between(7, 9), .does = {strike_sound()}},
    {.when = between(8.5, 9.5), .does = {hitbox<hitbox_skeleton>(30, 0, 1)}},
    {.when = above(18), .does = {end()}},
};
constexpr attack_stage skeleton_stages[] = {
    {.animation = 1026, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 7,
     .on_entry = {sound(11, 8, 0.5)}, .rows = skeleton_swing},
};

// ---- green cultist ----
constexpr window_row cultist_green_swing[] = {
    {.when = between(3, 5), .does = {face_hero()}},
    {.when = between(6, 8), .does = {hitbox<hitbox_cultist>(30, 10, 1)}},
    {.when = between(7.5, 8.5), .does = {sound(56, 4, 0.5)}},
    {.when = above(17), .does = {end()}},
};
constexpr attack_stage cultist_green_stages[] = {
    {.animation = 545, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 6, .rows = cultist_green_swing},
};

// ---- black mage ----
constexpr window_row mage_black_staff[] = {
    {.when = between(3, 6), .does = {face_hero()}},
    {.when = between(6, 8), .does = {staff_blow}},
    {.when = between(6.5, 7.5), .does = {sound(28, 4, 0.5)}},
    {.when = above(17), .does = {end()}},
};
constexpr window_row mage_black_lightning[] = {
    {.when = between(3, 6), .does = {face_hero()}},
    {.when = exactly(7), .does = {effect<effect_lightning_bolt, [](effect_lightning_bolt& b, enemy& e) {
                                      b.my_parent = &e;
                                      b.my_damage = 1;
                                  }>(ahead(0, 0))}},
    {.when = between(6.5, 7.5), .does = {sound(28, 4, 0.5)}},
    {.when = above(12), .does = {end()}},
};
constexpr attack_stage mage_black_stages[] = {
    {.pattern = 1, .animation = 208, .rows = mage_black_staff},
    {.pattern = 2, .animation = 1559, .rows = mage_black_lightning},
};

// ---- croc: every blow a strike sound and a skeleton hitbox, only the reach differs ----
constexpr action croc_blow(double ahead_by) { return hitbox<hitbox_skeleton>(ahead_by, 0, 1); }

constexpr window_row croc_bite[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {strike_sound(), croc_blow(45)}},
    {.when = above(6), .does = {end_combo_reset()}},
};
constexpr window_row croc_long_bite[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {strike_sound(), croc_blow(60)}},
    {.when = above(8), .does = {end_combo_reset()}},
};
constexpr window_row croc_three_first[] = {
    {.when = between(2.5, 3.5), .does = {sound(35, 8, 1), face_hero()}},
    {.when = between(7.5, 8.5), .does = {strike_sound(), croc_blow(40)}},
    {.when = above(9), .does = {set_combo_step(1)}},
};
// The bite, moving on to the long bite in place of its end.
constexpr window_row croc_three_second[] = {
    croc_bite[0],
    croc_bite[1],
    {.when = above(6), .does = {set_combo_step(2)}},
};
// The long bite from frame 4: past its turn, which the catch makes in every call instead.
constexpr window_row croc_catch[] = {
    croc_long_bite[1],
    {.when = above(8), .does = {end_combo_reset(), clear_roll_catch()}},
};
constexpr attack_stage croc_stages[] = {
    {.pattern = 1, .animation = 774, .rows = croc_bite},
    {.pattern = 2, .animation = 1364, .rows = croc_long_bite},
    {.pattern = 3, .combo_step = 0, .animation = 1571, .rows = croc_three_first},
    {.pattern = 3, .combo_step = 1, .animation = 774, .rows = croc_three_second},
    {.pattern = 3, .combo_step = 2, .animation = 1364, .rows = croc_long_bite},
};
constexpr attack_stage croc_catch_stages[] = {
    {.animation = 1364, .start_frame = 4, .rows = croc_catch},
};

// ---- shooters: turn early, turn again just before the shot, shoot from (x, y - 3) ----
constexpr window_row cultist_green_x_shot[] = {
    {.when = below(3), .does = {face_hero()}},
    {.when = between(12.5, 13.5), .does = {face_hero()}},
    {.when = exactly(14), .does = {effect<effect_bolt, &level_shot<effect_bolt>>(ahead(0, -3))}},
    {.when = above(18), .does = {end()}},
};
constexpr attack_stage cultist_green_x_stages[] = {
    {.animation = 1, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 7, .rows = cultist_green_x_shot},
};

constexpr window_row crossbow_blue_shot[] = {
    {.when = below(3), .does = {face_hero()}},
    {.when = between(9, 11), .does = {face_hero()}},
    {.when = between(12, 12.2), .does = {effect<effect_bolt, &level_shot<effect_bolt>>(ahead(0, -3))}},
    {.when = above(15), .does = {end()}},
};
constexpr attack_stage crossbow_blue_stages[] = {
    {.animation = 469, .keeps_position = true, .roll_catch = roll_catch_form::cleared, .rows = crossbow_blue_shot},
};

constexpr window_row goblinspear_throw[] = {
    {.when = below(4), .does = {face_hero()}},
    {.when = at_least(5) && below(5.3),
     .does = {effect<effect_goblinspear, &level_shot<effect_goblinspear>>(ahead(0, -3))}},
    {.when = above(9), .does = {end()}},
};
constexpr attack_stage goblinspear_stages[] = {
    {.animation = 616, .roll_catch = roll_catch_form::cleared, .rows = goblinspear_throw},
};

}  // namespace

constexpr kind_attacks skeleton_attacks{.kind = kind_skeleton, .stages = skeleton_stages};
constexpr kind_attacks cultist_green_attacks{.kind = kind_cultist_green, .stages = cultist_green_stages};
// The roll catch takes a call of its own: it turns, forces the staff blow and sets frame 5,
// which the blow's entry keeps only when its animation is already on show.
constexpr kind_attacks mage_black_attacks{.kind = kind_mage_black,
                                          .stages = mage_black_stages,
                                          .catch_first = true,
                                          .catch_first_does = {face_hero(), set_pattern(1), jump_to_frame(5)}};
constexpr kind_attacks croc_attacks{.kind = kind_croc, .stages = croc_stages, .roll_catch_stages = croc_catch_stages};
constexpr kind_attacks cultist_green_x_attacks{.kind = kind_cultist_green_x, .stages = cultist_green_x_stages};
constexpr kind_attacks crossbow_blue_attacks{.kind = kind_crossbow_blue, .stages = crossbow_blue_stages};
constexpr kind_attacks goblinspear_attacks{.kind = kind_goblinspear, .stages = goblinspear_stages};

}  // namespace game::sched
