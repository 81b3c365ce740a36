// The hero's double fights with the hero's own moves: a guard whose deflection is its hit
// handler's, a roll away from walls, four alternating swings, one swing, a swing with a sword
// dash while dashes last, a crouch held three times over, and the riposte that stuns the hero
// after a deflection. A roll past it within reach is answered with a swing.
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

inline constexpr int mir_guard = 1163, mir_roll = 1261, mir_swing_a = 398, mir_swing_b = 695, mir_dash = 873,
                     mir_crouch = 874, mir_riposte = 1464;
inline constexpr int pattern_guard = 1, pattern_roll = 2;
inline constexpr double catch_reach = 80;
inline constexpr double crouch_cut_reach = 100;
// The probe reaches further than one step, so a side chosen as free at entry leaves room for at
// least the first 6 px move.
inline constexpr double roll_step = 6, roll_wall_probe = 10;
inline constexpr int roll_iframes = 10, roll_cooldown = 30;

// Its swing is the hero's: one of his swing sounds and a short blow.
constexpr action swing_sound() { return sound_one_of({175, 70, 194}, 4, 0.8); }
constexpr action swing_blow() { return hitbox<hitbox_skeleton>(20, 0, 1); }

// The reach is strict: at exactly 80 the roll is not caught. The same test gates the catch stages
// and the cooldown check, so the two agree within a call.
bool catch_near(const enemy& e) { return distance_to_hero(e) < catch_reach; }

// The roll only runs off its cooldown; inside it the attack becomes the guard from the next call.
bool roll_or_guard(enemy& e) {
    // A caught roll is let through before the cooldown is looked at, so the answering swing is not
    // turned into a guard.
    if (e.roll_catch && catch_near(e)) return true;
    // A roll whose animation already shows goes on whatever the cooldown says; only a fresh one is
    // refused.
    if (e.pattern != pattern_roll || e.my_animation == mir_roll || e.slide_ability <= 0) return true;
    e.pattern = pattern_guard;
    return false;
}

// A wall within 10 px overrides the draw. The left probe comes last, so with walls on both sides
// the roll faces right.
void roll_entry(enemy& e) {
    e.my_direction = engine::irandom(1) == 0 ? "left" : "right";
    e.iframes = roll_iframes;
    if (collision(e, e.x + roll_wall_probe, e.y)) e.my_direction = "left";
    if (collision(e, e.x - roll_wall_probe, e.y)) e.my_direction = "right";
}
// A blocked step is dropped whole, not shortened, so the roll can stop up to 6 px short of a wall.
// From x = 100 facing right it goes to 106, or stays at 100.
void roll_on(enemy& e) {
    const double step = (e.my_direction == "right" ? 1 : -1) * roll_step;
    if (!collision(e, e.x + step, e.y)) e.x += step;
}
void roll_cooldown_on(enemy& e) { e.slide_ability = roll_cooldown; }

// With a dash left, step 1 of the same pattern takes over. With none, the draw includes both ends
// and gives the guard or the roll, and a roll still cooling down then becomes the guard through
// roll_or_guard.
void dash_or_guard(enemy& e) {
    if (e.dashes > 0) e.combo_step = 1;
    else e.pattern = engine::irandom_range(pattern_guard, pattern_roll);
}
// Runs from the dash's last row, so a dash broken off before it passes 10 is not counted here.
void dash_spent(enemy& e) { --e.dashes; }

// Runs between holds, after the step has moved on and the frame is rewound. A living hero at 100
// px or nearer ends the attack there; otherwise the next hold follows.
void crouch_cut(enemy& e) {
    const player_record* p = engine::instance_find<player_record>();
    if (p && distance_to_hero(e) <= crouch_cut_reach && p->my_health > 0) enemy_end_attack(e, true);
}

// The duration goes back to 0 along with the flag. The effect stands 10 px to the side the hero's
// scale gives and 10 px up: a hero at (200, 150) with scale 1 gets it at (210, 140).
void stun_hero(enemy&) {
    player_record* p = engine::instance_find<player_record>();
    if (!p) return;
    p->parried = true;
    p->parried_duration = 0;
    const double side = p->image_xscale == 1 ? 10 : -10;
    engine::instance_create_layer<effect_player_parry>(p->x + side, p->y - 10, "Instances_Effects");
}

constexpr window_row catch_rows[] = {
    {.when = between(2, 2.5), .does = {swing_sound(), swing_blow()}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// Starting at 2 puts the swing right at its blow, without the turning frames of the ordinary
// swing.
constexpr attack_stage catch_stages[] = {
    {.animation = mir_swing_a, .start_frame = 2, .rows = catch_rows},
};

constexpr window_row guard_rows[] = {
    {.when = at_least(0) && below(2), .does = {face_hero()}},
    {.when = above(5), .does = {end_combo_reset()}},
};

// Movement and the renewed invulnerability stop at 5, while the attack lasts until past 6. The
// cooldown starts only then, not at entry.
constexpr window_row roll_rows[] = {
    {.when = below(5), .does = {iframes(roll_iframes), hook(&roll_on)}},
    {.when = above(6), .does = {end_combo_reset(), hook(&roll_cooldown_on)}},
};

// The argument is the step to go to, so step 0 uses 1. The first three swings hand over past 6;
// with 4 there is no further step, and the swing plays on past 8 and ends the attack.
template <int next>
constexpr std::array<window_row, 3> swing_of_four() {
    return {{
        {.when = between(0, 2), .does = {face_hero()}},
        {.when = between(3, 3.5), .does = {swing_sound(), swing_blow()}},
        next < 4 ? window_row{.when = above(6), .does = {set_combo_step(next)}}
                 : window_row{.when = above(8), .does = {end_combo_reset()}},
    }};
}
constexpr auto swings_0 = swing_of_four<1>();
constexpr auto swings_1 = swing_of_four<2>();
constexpr auto swings_2 = swing_of_four<3>();
constexpr auto swings_3 = swing_of_four<4>();

constexpr window_row one_swing[] = {
    {.when = between(0, 2), .does = {face_hero()}},
    {.when = between(3, 3.5), .does = {swing_sound(), swing_blow()}},
    {.when = above(8), .does = {end_combo_reset()}},
};

// The last row does not end the attack: the hook changes the step or the pattern, and another
// stage takes over.
constexpr window_row swing_then_dash[] = {
    {.when = between(0, 2), .does = {face_hero()}},
    {.when = between(3, 3.5), .does = {swing_sound(), swing_blow()}},
    {.when = above(6), .does = {hook(&dash_or_guard)}},
};
// The dash lays a blow on each call of its window while it moves, and each one gets a life of 2.
constexpr action dash_blow = hitbox<hitbox_mage, [](hitbox_mage& h, enemy&) { h.life = 2; }>(20, 0, 1);
// The two particle rows differ only in the particle type, one for each facing, so just one of them
// runs in a call.
constexpr window_row dash_rows[] = {
    // The hero's dash animation steps by halves, so the sound's window takes its first frame.
    {.when = at_least(4) && below(4.5), .does = {sound(220, 7, 0.8)}},
    {.when = between(4, 6), .does = {iframes(10), h_speed_ahead(12), dash_blow}},
    {.when = between(4, 6),
     .does = {particles(&particle_globals::part_sys_local, &particle_globals::part_swordash_right, 1, ahead(20, 0))},
     .also = &facing_right},
    {.when = between(4, 6),
     .does = {particles(&particle_globals::part_sys_local, &particle_globals::part_swordash_left, 1, ahead(20, 0))},
     .also = &facing_left},
    {.when = above(10), .does = {end_combo_reset(), hook(&dash_spent)}},
};
constexpr action static_on_self = effect<effect_static_enemy, [](effect_static_enemy& s, enemy& e) {
    s.my_parent = &e;
}>(ahead(0, 0));

// All three holds show the same animation, so the frame must be rewound by hand; left at 3 or
// more, the next hold would be over on its first call.
template <int next>
constexpr std::array<window_row, 1> crouch() {
    return {{next < 3 ? window_row{.when = at_least(3), .does = {set_combo_step(next), jump_to_frame(0), hook(&crouch_cut)}}
                      : window_row{.when = at_least(3), .does = {end_combo_reset()}}}};
}
constexpr auto crouch_0 = crouch<1>();
constexpr auto crouch_1 = crouch<2>();
constexpr auto crouch_2 = crouch<3>();

// The stun is done on entry; these rows only wait for the animation and strike no blow.
constexpr window_row riposte_rows[] = {
    {.when = at_least(3), .does = {end_combo_reset()}},
};

// Patterns 3, 5 and 7 are split by combo step, and each step's rows must set the next one. The
// four swings alternate two animations, so each handover also changes the picture.
constexpr attack_stage mirror_stages[] = {
    {.pattern = 1, .animation = mir_guard, .rows = guard_rows},
    {.pattern = 2, .animation = mir_roll, .on_entry = {hook(&roll_entry)}, .rows = roll_rows},
    {.pattern = 3, .combo_step = 0, .animation = mir_swing_a, .rows = swings_0},
    {.pattern = 3, .combo_step = 1, .animation = mir_swing_b, .rows = swings_1},
    {.pattern = 3, .combo_step = 2, .animation = mir_swing_a, .rows = swings_2},
    {.pattern = 3, .combo_step = 3, .animation = mir_swing_b, .rows = swings_3},
    {.pattern = 4, .animation = mir_swing_a, .rows = one_swing},
    {.pattern = 5, .combo_step = 0, .animation = mir_swing_a, .rows = swing_then_dash},
    {.pattern = 5, .combo_step = 1, .animation = mir_dash, .on_entry = {static_on_self}, .rows = dash_rows},
    {.pattern = 7, .combo_step = 0, .animation = mir_crouch, .rows = crouch_0},
    {.pattern = 7, .combo_step = 1, .animation = mir_crouch, .rows = crouch_1},
    {.pattern = 7, .combo_step = 2, .animation = mir_crouch, .rows = crouch_2},
    {.pattern = 8, .animation = mir_riposte, .on_entry = {radial_blur(0.03), hook(&stun_hero), sound(4, 12, 0.6)},
     .rows = riposte_rows},
};

}  // namespace

constexpr kind_attacks mirror_attacks{.kind = kind_mirror,
                                      .stages = mirror_stages,
                                      .roll_catch_stages = catch_stages,
                                      .roll_catch_when = &catch_near,
                                      .before = &roll_or_guard};

}  // namespace game::sched
