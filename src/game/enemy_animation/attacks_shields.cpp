// The shield bearers (the grey cultist, the blue militia, the red knight) and the goblins
// (axe, assassin, shield). The knight's charge counts frames, not images, so it is a hook.
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemy_animation/attacks_shields.hpp"

#include "engine/queries.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {

namespace {


// ---- single attacks ----

constexpr window_row cultist_grey_rows[] = {
    {.when = between(3, 5), .does = {face_hero()}},
    {.when = between(6, 8), .does = {hitbox<hitbox_cultist>(30, 10, 1)}},
    {.when = between(7.5, 8.5), .does = {sound(56, 4, 0.5)}},
    {.when = above(17), .does = {end()}},
};
// A caught roll enters the swing at image 6, past the turn window of 3 to 5, so the wind-up is
// skipped and the blow's window begins right there.
constexpr attack_stage cultist_grey_stages[] = {
    {.animation = 831, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 6, .rows = cultist_grey_rows},
};

constexpr window_row militia_blue_rows[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = between(6, 7.5), .does = {sound_one_of({224, 150}, 4, 0.5), hitbox<hitbox_cultist>(20, 10, 1)}},
    {.when = above(11), .does = {end()}},
};
// The catch enters at 5, which leaves one image of warning before the sound and the blow come
// together at 6.
constexpr attack_stage militia_blue_stages[] = {
    {.animation = 796, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 5, .rows = militia_blue_rows},
};

// The sound leads and the blow follows: the first window closes at 5.5, where the hitbox's opens.
// A caught roll enters at 4 and so still passes through both.
constexpr window_row goblinaxe_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = at_least(5) && below(5.5), .does = {sound_one_of({13, 188, 217}, 4, 0.8)}},
    {.when = between(5.5, 6.5), .does = {hitbox<hitbox_cultist>(10, 20, 1)}},
    {.when = above(8), .does = {end()}},
};
constexpr attack_stage goblinaxe_stages[] = {
    {.animation = 317, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 4, .rows = goblinaxe_rows},
};

// ---- the red knight ----

inline constexpr int knight_strike = 797, knight_charge = 331;
// Shared by the catch test and the charge gate, and inclusive in both: a hero at exactly 50 is in
// reach.
inline constexpr double knight_reach = 50;

// A roll caught beyond its reach is dropped; the chosen pattern plays from the next call.
bool knight_catch_in_reach(enemy& e) {
    // True lets the attack go on, either because no catch is pending or because the hero is near
    // enough. At 50 the catch stands; at 51 the flag is cleared and false comes back, so the next
    // call finds no catch and passes at once.
    if (!e.roll_catch || distance_to_hero(e) <= knight_reach) return true;
    e.roll_catch = false;
    return false;
}

// Each close strike earns the next charge.
void allow_charge(enemy& e) { e.can_charge = true; }

// Unlike the standard end it leaves the attack timer alone, so the knight may start again at once.
void call_charge_off(enemy& e) {
    // When charge_entry calls this the permission may still be set, so a charge dropped for
    // unequal ground is used up as well and must be earned by another strike.
    e.can_charge = false;
    e.charge_steps = 0;
    e.combo_step = 0;
    e.poise = 0;
    e.can_jump = true;
    e.can_move = true;
    e.can_cancel = true;
    e.attack = false;
    e.my_state = enemy_idle;
}

// Without a close strike first there is no charge: the fire strike when the hero is near.
void charge_gate(enemy& e) {
    // The gate runs on each call of pattern 3, so can_charge has to stay set until the charge is
    // over. Cleared sooner, it would turn a rush in progress into the fire strike or call it off.
    if (e.can_charge) return;
    // The fire strike earns the charge at its end, so a charge refused near the hero prepares the
    // next one.
    if (distance_to_hero(e) <= knight_reach) e.pattern = 2;
    else call_charge_off(e);
}

// The charge runs along the ground the hero stands on, or not at all.
void charge_entry(enemy& e) {
    const player_record* h = room_hero();
    // The two box bottoms must be equal, not merely close, and a room without a hero counts as a
    // mismatch.
    if (!h || h->bbox_bottom() != e.bbox_bottom()) call_charge_off(e);
    // Zeroed on both paths, so charge_frame counts from 1 whatever an interrupted charge left
    // behind.
    e.charge_steps = 0;
}

constexpr action_list charge_blow = {hitbox<hitbox_mage, [](hitbox_mage& h, enemy&) { h.life = 2; }>(0, 0, 1)};

// One count per call: 1 to 79 wind up, 80 holds still, 81 to 129 rush and 130 ends it. Unhindered,
// that is 49 steps of 5, or 245 in all, with a blow on counts 81, 84 and so on to 129, seventeen
// of them.
void charge_frame(enemy& e) {
    const int n = ++e.charge_steps;
    // The knight turns only in this branch, so the direction taken at count 79 is the one the rush
    // uses.
    if (n < knight_windup_end) {
        e.poise = 100;
        enemy_face_hero(e);
        return;
    }
    if (n == knight_windup_end) return;
    if (n < knight_rush_end) {
        const double s = facing_sign(e);
        // The place ahead is tested before the move, so a blocked step is not taken even in part;
        // it falls through to the shake and the end below.
        if (!collision(e, e.x + s * knight_rush_step, e.y)) {
            e.x += s * knight_rush_step;
            // Laid after the move, so the blow starts from the knight's new place.
            if (n % 3 == 0) run_actions(e, charge_blow, {});
            return;
        }
        // Only a blocked step gets here; a rush that runs its full time skips the shake.
        global.cam_shake_life = 3;
        global.cam_angle_life = 3;
    }
    // Wall and time both end here and both spend the charge: the gate refuses pattern 3 until a
    // strike sets can_charge again.
    e.can_charge = false;
    e.charge_steps = 0;
    enemy_end_attack(e, true);
}

// The fire strike's column at its foot, 40 ahead.
void fire_column(enemy& e) {
    engine::instance_create_layer<effect_fire_column>(e.x + facing_sign(e) * 40, e.bbox_bottom(), effects_layer);
}

// The answer to a roll reaches 35 where the knight's other strikes reach 30, and it earns the
// charge as they do.
constexpr window_row knight_catch_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_cultist>(35, 0, 1)}},
    {.when = above(11), .does = {hook(&allow_charge), end_combo_reset()}},
};
// Starting at 4 leaves only the last image of the turn window before the blow at 6.
constexpr attack_stage knight_catch[] = {{.animation = knight_strike, .start_frame = 4, .rows = knight_catch_rows}};

constexpr window_row knight_close_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = above(11), .does = {hook(&allow_charge), end_combo_reset()}},
};
// One swing with two dangers: the blow at 6, then the column of fire at 8. The fire particles
// during the turn tell it from the close strike, which plays the same animation.
constexpr window_row knight_fire_rows[] = {
    {.when = between(0, 5),
     .does = {face_hero(), particles(&particle_globals::part_sys_fade, &particle_globals::part_fire, 1, ahead(0, 0), 10)}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_cultist>(30, 0, 1)}},
    {.when = between(8, 8.5), .does = {hook(&fire_column)}},
    {.when = above(11), .does = {hook(&allow_charge), end_combo_reset()}},
};
// The window has no bounds, so the hook runs whatever image is showing; charge_steps, not the
// animation, decides when the charge is over.
constexpr window_row knight_charge_rows[] = {
    {.when = {}, .does = {hook(&charge_frame)}},
};

constexpr attack_stage knight_stages[] = {
    {.pattern = 1, .animation = knight_strike, .rows = knight_close_rows},
    {.pattern = 2, .animation = knight_strike, .rows = knight_fire_rows},
    {.pattern = 3, .animation = knight_charge, .every_call = {hook(&charge_gate)}, .on_entry = {hook(&charge_entry)},
     .rows = knight_charge_rows},
};

// ---- the goblin assassin ----

inline constexpr int assassin_lunge = 1494, assassin_throw = 221;

// One row serves the lunge and the roll catch, so a change to its timing or reach affects both.
constexpr window_row assassin_blow{.when = at_least(5) && below(5.5),
                                   .does = {strike_sound(), hitbox<hitbox_skeleton>(20, 0, 1)}};
// The held catches turn to the hero in every call, and start past their patterns' turn.
constexpr window_row assassin_catch_rows[] = {
    assassin_blow,
    {.when = above(8), .does = {end_combo_reset()}},
};
// Image 4 is where the lunge's turn row stops, one image before the blow. The catch has no speed
// row, so it does not drive the goblin forward as the lunge does.
constexpr attack_stage assassin_catch[] = {{.animation = assassin_lunge, .start_frame = 4, .rows = assassin_catch_rows}};

// The blow and the forward speed both open at 5, but the speed row lasts until 7, so the goblin is
// still driven on after the hitbox window closes at 5.5.
constexpr window_row assassin_lunge_rows[] = {
    {.when = below(4), .does = {face_hero()}},
    assassin_blow,
    {.when = at_least(5) && below(7), .does = {h_speed_ahead(10)}},
    {.when = above(8), .does = {end_combo_reset(), clear_roll_catch()}},
};
// The farther the hero, the faster the throw.
constexpr action throw_bomb = effect<effect_goblinbomb, [](effect_goblinbomb& b, enemy& e) {
    // The distance is measured as the bomb is created, near image 6, while the direction comes
    // from a turn that stopped at 5. A hero who crosses over in between is thrown at on his old
    // side.
    b.bomb_dir = e.my_direction;
    b.my_parent = &e;
    b.my_damage = 1;
    b.my_speed = goblinbomb_throw_speed(distance_to_hero(e));
}>(ahead(20, -10));
constexpr window_row assassin_throw_rows[] = {
    {.when = below(5), .does = {face_hero()}},
    {.when = at_least(6) && below(6.1), .does = {sound_one_of({150, 224}, 4, 0.8), throw_bomb}},
    {.when = above(8), .does = {end_combo_reset(), clear_roll_catch()}},
};

constexpr attack_stage assassin_stages[] = {
    {.pattern = 1, .animation = assassin_lunge, .rows = assassin_lunge_rows},
    {.pattern = 2, .animation = assassin_throw, .rows = assassin_throw_rows},
};

// ---- the shield goblin: its stance parries through its own hit handler ----

inline constexpr int shield_goblin_strike = 195, shield_goblin_stance = 292;

constexpr window_row shield_goblin_blow{
    .when = at_least(5) && below(5.5),
    .does = {sound_one_of({13, 188, 217}, 4, 0.8), hitbox<hitbox_cultist>(20, 20, 1)}};
constexpr window_row shield_goblin_strike_rows[] = {
    {.when = below(4), .does = {face_hero()}},
    shield_goblin_blow,
    {.when = above(8), .does = {end_combo_reset(), clear_roll_catch()}},
};
constexpr window_row shield_goblin_catch_rows[] = {
    shield_goblin_blow,
    {.when = above(8), .does = {end_combo_reset()}},
};
// The catch starts on 5, exactly where at_least(5) opens the blow, so a roll is answered with no
// wind-up and no turn.
constexpr attack_stage shield_goblin_catch[] = {
    {.animation = shield_goblin_strike, .start_frame = 5, .rows = shield_goblin_catch_rows},
};
// The stance has no hitbox: it turns until 2 and gives way past 4.
constexpr window_row shield_goblin_stance_rows[] = {
    {.when = below(2), .does = {face_hero()}},
    {.when = above(4), .does = {end_combo_reset(), clear_roll_catch()}},
};

constexpr attack_stage shield_goblin_stages[] = {
    {.pattern = 1, .animation = shield_goblin_strike, .rows = shield_goblin_strike_rows},
    {.pattern = 2, .animation = shield_goblin_stance, .rows = shield_goblin_stance_rows},
};

}  // namespace

// The three kinds with a single attack carry their roll catch inside the stage itself; the knight,
// the assassin and the shield goblin name separate catch stages.
constexpr kind_attacks cultist_grey_attacks{.kind = kind_cultist_grey, .stages = cultist_grey_stages};
constexpr kind_attacks militia_blue_attacks{.kind = kind_militia_blue, .stages = militia_blue_stages};
constexpr kind_attacks goblinaxe_attacks{.kind = kind_goblinaxe, .stages = goblinaxe_stages};
// The test in `before` keeps a catch beyond the knight's reach from playing knight_catch.
constexpr kind_attacks knight_red_attacks{.kind = kind_knight_red,
                                          .stages = knight_stages,
                                          .roll_catch_stages = knight_catch,
                                          .before = &knight_catch_in_reach};
constexpr kind_attacks goblinassassin_attacks{.kind = kind_goblinassassin, .stages = assassin_stages,
                                              .roll_catch_stages = assassin_catch};
constexpr kind_attacks goblinshield_attacks{.kind = kind_goblinshield, .stages = shield_goblin_stages,
                                            .roll_catch_stages = shield_goblin_catch};

}  // namespace game::sched
