// Deathblade: a three-blow combination that stops when the hero steps away, a vanish that puts
// him beside the hero, a leap, a slash that sends a running shadow he then takes the place of,
// blows struck from alternate sides of the hero, and a vanish with gliding decoys that ends in
// a dash. A caught roll only clears the catch.
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

inline constexpr int db_slash = 508, db_cut = 522, db_strike = 400, db_vanish = 578;
inline constexpr int pattern_leap = 3;
inline constexpr double beside = 30;        // px from the hero where he reappears
inline constexpr double decoy_reach = 200;  // px from the hero where decoys and the dash start
inline constexpr double clone_near = 150;   // closer than this the shadow comes from beyond the hero
// Such a shadow starts outside the arena: at x -7 to run rightward, or at the same place
// mirrored about the middle of his span (416 to 1060) to run leftward.
inline constexpr double clone_from_left = -7;
inline constexpr double arena_middle = (416.0 + 1060.0) / 2;
inline constexpr double clone_from_right = 2 * arena_middle - clone_from_left;
inline constexpr int leap_iframes = 40;
inline constexpr double dash_step = 6, dash_wall_probe = 10;

template <class H>
constexpr action blow() {
    return hitbox<H>(30, 0, 1);
}

double random_side(double reach) { return engine::irandom(1) == 0 ? reach : -reach; }

void end_out_of_range(enemy& e) {
    if (distance_to_hero(e) > e.my_range) enemy_end_attack(e, true);
}

void puff(enemy& e) { engine::instance_create_layer<effect_stalkerspawn>(e.x, e.y, "Instances_Effects"); }

void vanish_for(enemy& e, int frames) {
    e.image_alpha = 0;
    e.iframes = frames;
    e.invisibility_steps = frames;
}

// The vanish of pattern 2 and the reappearance beside the hero, on a random side.
bool visible(const enemy& e) { return e.image_alpha == 1; }
bool hidden_and_due(const enemy& e) { return e.invisibility_steps <= 0 && e.image_alpha == 0; }
void vanish_60(enemy& e) { vanish_for(e, 60); }
void reappear_beside(enemy& e) {
    if (const player_record* p = room_hero()) e.x = p->x + random_side(beside);
    puff(e);
}

// Pattern 3: waits out running iframes, then jumps and ends, leaving the state to the step.
bool leap(enemy& e) {
    if (e.roll_catch || e.pattern != pattern_leap) return true;
    if (e.iframes != 0) return false;
    const player_record* p = room_hero();
    e.my_direction = p && e.x < p->x ? "right" : "left";
    e.can_jump = e.can_cancel = e.can_move = true;
    enemy_jump(e);
    e.iframes = leap_iframes;
    e.combo_step = 0;
    e.poise = 0;
    e.can_jump = e.can_move = e.can_cancel = true;
    e.attack = false;
    e.steps_until_attack = e.steps_until_attack_max;
    return false;
}

// Pattern 4's shadow: from his own place when the hero is far; from outside the room beyond the
// hero when he is near, running back at him, on whichever side of the hero Deathblade is not.
void shadow_clone(enemy& e) {
    const player_record* p = room_hero();
    if (!p) return;
    double cx = e.x;
    double dir = e.x < p->x ? 0 : 180;
    if (distance_to_hero(e) < clone_near) {
        const bool from_left = e.x >= p->x;
        cx = from_left ? clone_from_left : clone_from_right;
        dir = from_left ? 0 : 180;
    }
    auto* c = engine::instance_create_layer<effect_deathblade_clone>(cx, e.y, "Instances_Effects");
    c->direction = dir;
    c->image_xscale = cx > p->x ? -1 : 1;
}

// Pattern 5's change of sides between blows.
void far_side(enemy& e) {
    if (const player_record* p = room_hero()) e.x = e.x < p->x ? p->x + beside : p->x - beside;
}

// Pattern 6: a vanish of 60 or 120 frames with a decoy every 30, then a dash from 200 px away.
void vanish_long(enemy& e) { vanish_for(e, engine::irandom(1) == 0 ? 60 : 120); }
bool decoy_due(const enemy& e) { return e.invisibility_steps > 0 && e.invisibility_steps % 30 == 0; }
void decoy(enemy& e) {
    const player_record* p = room_hero();
    if (!p) return;
    const double cx = p->x + random_side(decoy_reach);
    auto* d = engine::instance_create_layer<effect_lingering_clone>(cx, e.y, "Instances_Effects");
    d->direction = cx > p->x ? 180 : 0;
    d->my_parent = &e;
    d->image_to_take = 6;
    d->sprite_to_take = db_strike;
    d->scale_to_take = cx > p->x ? -1 : 1;
}
bool hidden_dash_due(const enemy& e) { return e.invisibility_steps <= 0 && e.image_alpha < 1; }
void reappear_far(enemy& e) {
    if (const player_record* p = room_hero()) e.x = p->x + random_side(decoy_reach);
    puff(e);
    enemy_face_hero(e);
    e.invisibility_steps = 30;
}
void dash_iframes(enemy& e) { e.iframes = e.invisibility_steps; }
bool dashing(const enemy& e) { return e.invisibility_steps > 0; }
bool dash_blow_due(const enemy& e) { return e.invisibility_steps % 5 == 0; }
void dash_on(enemy& e) {
    if (e.image_alpha < 1) e.image_alpha += 0.05;
    if (collision(e, e.x - dash_wall_probe, e.y) || collision(e, e.x + dash_wall_probe, e.y)) return;
    e.x += (e.my_direction == "right" ? 1 : -1) * dash_step;
}

constexpr window always{};
constexpr action smoke = effect<effect_stalkerspawn>(ahead(0, 0));

// Pattern 1.
constexpr window_row combo_0[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_skeleton>()}},
    {.when = above(9), .does = {set_combo_step(1), hook(&end_out_of_range)}},
};
constexpr window_row combo_1[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_cultist>()}},
    {.when = above(9), .does = {set_combo_step(2), hook(&end_out_of_range)}},
};
constexpr window_row last_blow_skeleton[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_skeleton>()}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// Pattern 2.
constexpr window_row vanish_beside[] = {
    {.when = above(3), .does = {hook(&vanish_60)}, .also = &visible},
    {.when = always, .does = {set_combo_step(1), alpha(1), hook(&reappear_beside), face_hero()}, .also = &hidden_and_due},
};
constexpr window_row last_blow_cultist[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_cultist>()}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// Pattern 4.
constexpr window_row shadow_slash[] = {
    {.when = between(0, 6), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_skeleton>(), hook(&shadow_clone)}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// Pattern 5.
constexpr window_row sides_0[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_cultist>()}},
    {.when = above(9), .does = {set_combo_step(1)}},
};
constexpr window_row sides_1[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), blow<hitbox_skeleton>()}},
    {.when = above(9), .does = {set_combo_step(2)}},
};

// Pattern 6.
constexpr window_row decoys[] = {
    {.when = above(3), .does = {hook(&vanish_long)}, .also = &visible},
    {.when = always, .does = {hook(&decoy)}, .also = &decoy_due},
    {.when = always, .does = {set_combo_step(1), hook(&reappear_far)}, .also = &hidden_dash_due},
};
constexpr window_row dash[] = {
    {.when = always, .does = {jump_to_frame(6), hook(&dash_on)}, .also = &dashing},
    {.when = always, .does = {blow<hitbox_cultist>()}, .also = &dash_blow_due},
    {.when = above(9), .does = {end_combo_reset()}},
};

constexpr attack_stage db_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = db_slash, .rows = combo_0},
    {.pattern = 1, .combo_step = 1, .animation = db_cut, .rows = combo_1},
    {.pattern = 1, .combo_step = 2, .animation = db_strike, .rows = last_blow_skeleton},
    {.pattern = 2, .combo_step = 0, .animation = db_vanish, .on_entry = {smoke}, .rows = vanish_beside},
    {.pattern = 2, .combo_step = 1, .animation = db_cut, .rows = last_blow_cultist},
    {.pattern = 4, .animation = db_strike, .on_entry = {smoke}, .rows = shadow_slash},
    {.pattern = 5, .combo_step = 0, .animation = db_strike, .rows = sides_0},
    {.pattern = 5, .combo_step = 1, .animation = db_slash, .start_frame = 3, .on_entry = {hook(&far_side)}, .rows = sides_1},
    {.pattern = 5, .combo_step = 2, .animation = db_cut, .start_frame = 3, .on_entry = {hook(&far_side)}, .rows = last_blow_cultist},
    {.pattern = 6, .combo_step = 0, .animation = db_vanish, .on_entry = {smoke}, .rows = decoys},
    {.pattern = 6, .combo_step = 1, .animation = db_strike, .start_frame = 6,
     .on_entry = {hook(&dash_iframes), sound_even_if_playing("woosh_heavy_5", 7, 1)}, .rows = dash},
};

}  // namespace

constexpr kind_attacks deathblade_attacks{.kind = kind_deathblade,
                                          .stages = db_stages,
                                          .catch_first = true,
                                          .catch_first_does = {clear_roll_catch()},
                                          .before = &leap};

}  // namespace game::sched
