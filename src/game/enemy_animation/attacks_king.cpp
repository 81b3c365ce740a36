// King Amvrysseas and his Shadow. In his first form the king strikes once, chains up to four
// blows while the hero stays near, takes a parry stance (his object turns the blows that land
// in it) or steps aside untouchable; in his second form he chains five blows, the last two
// untouchable and only on one draw in two, or casts a fire bolt. His Shadow cuts twice or in
// a flurry, dashes aside, throws a knife, and from its second phase strikes from close by,
// bursts around itself and lays a trap while backing away.
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

// A side drawn with even chance; the move that follows goes that way, not toward the hero.
void random_side(enemy& e) { e.my_direction = engine::irandom(1) == 0 ? "left" : "right"; }

template <class H>
constexpr action blow(double ahead_by) {
    return hitbox<H>(ahead_by, 0, 1);
}

// ---- the King ----

inline constexpr int king_blow = 892, king_stance = 1282, king_sidestep = 1216, king_combo = 539,
                     king_bolt = 1270;

// The chain goes on only while the hero stays near.
template <int reach>
void end_if_hero_beyond(enemy& e) {
    if (engine::distance_to_object<player_record>(e) > reach) enemy_end_attack(e, true);
}
// One draw in two stops the chain after its third blow.
void maybe_stop_halfway(enemy& e) {
    if (engine::irandom(1) == 0) enemy_end_attack(e, true);
}

void king_bolt_fields(effect_fire_bolt_h& b, enemy& e) {
    b.direction = facing_right(e) ? 0 : 180;
    b.my_parent = &e;
    b.my_damage = 1;
}

constexpr window_row king_single[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), blow<hitbox_cultist>(45)}},
    {.when = above(10), .does = {end_combo_reset()}},
};
constexpr window_row king_chain[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), blow<hitbox_cultist>(45)}},
    {.when = above(9) && at_most(10), .does = {hook(&end_if_hero_beyond<100>)}},
    {.when = between(10, 12), .does = {face_hero()}},
    // Both sides at once, whatever the facing.
    {.when = between(16, 16.5), .does = {strike_sound(), blow<hitbox_skeleton>(45), blow<hitbox_skeleton>(-45)}},
    {.when = above(19) && at_most(20), .does = {hook(&end_if_hero_beyond<150>)}},
    {.when = between(20, 22), .does = {face_hero()}},
    {.when = between(26, 26.5), .does = {strike_sound(), blow<hitbox_skeleton>(45)}},
    {.when = between(27, 27.5), .does = {sound(17, 7, 0.8), blow<hitbox_mage>(35)}},
    {.when = above(31), .does = {end_combo_reset()}},
};
// No blow: the king's object turns the hero's blows while the stance shows.
constexpr window_row king_parry_stance[] = {
    {.when = between(0, 2), .does = {face_hero()}},
    {.when = above(7), .does = {end_combo_reset()}},
};
constexpr window_row king_step_aside[] = {
    {.when = between(0, 5), .does = {iframes(10), move_ahead_unless_wall(5, 5)}},
    {.when = above(7), .does = {end_combo_reset()}},
};
constexpr window_row king_long_chain[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {strike_sound(), blow<hitbox_skeleton>(65)}},
    {.when = between(8, 8.5), .does = {strike_sound(), blow<hitbox_skeleton>(0)}},
    {.when = between(11, 13), .does = {face_hero()}},
    {.when = between(15, 15.5), .does = {strike_sound(), blow<hitbox_cultist>(65)}},
    // Only a frame that lands on 17 itself draws; a rate that steps over it always goes on.
    {.when = exactly(17), .does = {hook(&maybe_stop_halfway)}},
    {.when = between(17, 31), .does = {iframes(10)}},
    {.when = between(28, 28.5), .does = {strike_sound(), blow<hitbox_skeleton>(65), blow<hitbox_skeleton>(0)}},
    {.when = above(33), .does = {end_combo_reset()}},
};
constexpr window_row king_fire_bolt[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = between(6, 6.2), .does = {effect<effect_fire_bolt_h, &king_bolt_fields>(throw_hand(40, 10))}},
    {.when = above(10), .does = {end_combo_reset()}},
};

constexpr attack_stage king_stages[] = {
    {.pattern = 1, .animation = king_blow, .rows = king_single},
    {.pattern = 2, .animation = king_blow, .rows = king_chain},
    {.pattern = 3, .animation = king_stance, .rows = king_parry_stance},
    {.pattern = 4, .animation = king_sidestep, .on_entry = {hook(&random_side)}, .rows = king_step_aside},
    {.pattern = 5, .animation = king_combo, .rows = king_long_chain},
    {.pattern = 6, .animation = king_bolt, .rows = king_fire_bolt},
};

// ---- the King's Shadow ----

inline constexpr int shadow_cuts = 933, shadow_flurry = 579, shadow_dash = 694, shadow_knife = 863,
                     shadow_strike = 1346, shadow_burst = 1256, shadow_trap = 880;

void knife_fields(effect_throwing_knife& k, enemy& e) {
    k.my_parent = &e;
    k.my_damage = 1;
    k.bolt_dir = facing_right(e) ? 0 : 180;
}
void trap_fields(effect_ninja_trap& t, enemy& e) { t.image_xscale = game::facing_sign(e); }
void burst_fields(hitbox_mage& h, enemy& e) { h.my_parent = &e; }

// The burst stands left of, under and right of the Shadow in that order, whatever its facing.
template <double left_to_right>
constexpr action burst_blow() {
    return hitbox<hitbox_mage, &burst_fields>(left_to_right, 20, 1);
}

constexpr window_row shadow_double_cut[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = at_least(6) && below(6.5), .does = {strike_sound(), blow<hitbox_skeleton>(30)}},
    {.when = between(8, 10), .does = {face_hero()}},
    {.when = at_least(11) && below(11.5), .does = {strike_sound(), blow<hitbox_skeleton>(30)}},
    {.when = above(14), .does = {end_combo_reset()}},
};
// A blow in every call of the flurry; the hero's own invulnerability lets one count.
constexpr window_row shadow_cut_and_flurry[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = at_least(5) && below(5.5), .does = {strike_sound(), blow<hitbox_skeleton>(30)}},
    {.when = at_least(8) && below(13), .does = {strike_sound(), blow<hitbox_skeleton>(30)}},
    {.when = above(14), .does = {end_combo_reset()}},
};
constexpr window_row shadow_side_dash[] = {
    {.when = between(0, 5), .does = {iframes(10), move_ahead_unless_wall(6, 6)}},
    {.when = above(6), .does = {end_combo_reset()}},
};
constexpr window_row shadow_thrown_knife[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = at_least(5) && below(5.2),
     .does = {strike_sound(), own_layer_effect<effect_throwing_knife, &knife_fields>(ahead(15, 0))}},
    {.when = above(9), .does = {end_combo_reset()}},
};
constexpr window_row shadow_close_strike[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = at_least(5) && below(5.5), .does = {strike_sound(), blow<hitbox_mage>(40)}},
    {.when = above(10), .does = {end_combo_reset()}},
};
constexpr window_row shadow_burst_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = at_least(14) && below(14.5),
     .does = {strike_sound(), burst_blow<-40.0>(), burst_blow<0.0>(), burst_blow<40.0>()},
     .also = &facing_right},
    {.when = at_least(14) && below(14.5),
     .does = {strike_sound(), burst_blow<40.0>(), burst_blow<0.0>(), burst_blow<-40.0>()},
     .also = &facing_left},
    {.when = at_least(20), .does = {end_combo_reset()}},
};
// It backs away from the side it faces and lays the trap before itself.
constexpr window_row shadow_backing_trap[] = {
    {.when = between(0, 9), .does = {iframes(10), move_ahead_unless_wall(-2, -2)}},
    {.when = at_least(7) && below(7.2), .does = {effect<effect_ninja_trap, &trap_fields>(at_feet(20, 0))}},
    {.when = at_least(10), .does = {end_combo_reset()}},
};

constexpr attack_stage shadow_stages[] = {
    {.pattern = 1, .animation = shadow_cuts, .rows = shadow_double_cut},
    {.pattern = 2, .animation = shadow_flurry, .rows = shadow_cut_and_flurry},
    {.pattern = 3, .animation = shadow_dash, .on_entry = {hook(&random_side)}, .rows = shadow_side_dash},
    {.pattern = 4, .animation = shadow_knife, .rows = shadow_thrown_knife},
    {.pattern = 5, .animation = shadow_strike, .rows = shadow_close_strike},
    {.pattern = 6, .animation = shadow_burst, .rows = shadow_burst_rows},
    {.pattern = 7, .animation = shadow_trap, .on_entry = {hook(&random_side)}, .rows = shadow_backing_trap},
};

}  // namespace

constexpr kind_attacks king_attacks{.kind = kind_king, .stages = king_stages};
// A caught roll costs the Shadow one call and changes nothing else.
constexpr kind_attacks kings_shadow_attacks{.kind = kind_kings_shadow, .stages = shadow_stages, .catch_first = true};

}  // namespace game::sched
