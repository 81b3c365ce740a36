// The two rogues, who throw stars and blink onto the hero, and the stalker, who chains sword
// combos and follows the hero unseen before it strikes.
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

constexpr action blade(double ahead_by) { return hitbox<hitbox_skeleton>(ahead_by, 0, 1); }

// A blink lands only on a hero who stands on the ground with room above his head for the
// blinker's own box. The blinker lands standing on the hero's floor, its box's bottom at his
// feet: its picture's feet lie nearer its origin than his, and a blinker left even a few px in
// the air falls, and a jumper's fall takes it out of its attack, so the blink would start again
// from its first frame and never strike. A blinker wider than the hero slides out of the wall
// he stands against; one that still finds no room there stays where it was.
constexpr double blink_slide = 4;     // px either side of the hero's x
constexpr int blink_settle = 4;       // px down to a floor that falls away under its wider box
void blink_onto_hero(enemy& e) {
    const player_record* h = room_hero();
    if (!h || !h->grounded || collision(e, h->x, h->bbox_top() - 16)) return;
    const double y = h->bbox_bottom() - (e.bbox_bottom() - e.y);
    double x = h->x;
    for (double d = 1; collision(e, x, y) && d <= blink_slide; ++d) {
        if (!collision(e, h->x - d, y)) x = h->x - d;
        else if (!collision(e, h->x + d, y)) x = h->x + d;
    }
    if (collision(e, x, y)) return;
    e.x = x;
    e.y = y;
    for (int k = 0; k <= blink_settle; ++k)
        if (collision(e, x, y + k + 1)) {
            e.y = y + k;
            return;
        }
}

// ---- rogues: one schedule, the kinds' own animations and upward throw ----

// The stars are made like the blows, on the rogue's own layer with the rogue as their
// thrower. The level star flies the way the rogue faces as it leaves the hand.
void level_star(effect_shuriken_h& s, enemy& e) { s.shur_dir = e.my_direction == "left" ? 180 : 0; }

void ice_spear_under_hero(enemy& e) {
    effect_ice_spear* spear = cast_ice_spear(e);
    if (!spear) return;
    spear->my_parent = &e;
    spear->my_damage = 1;
}

constexpr window_row rogue_strike[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {strike_sound(), blade(0)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// Invulnerable from the turn to the end; the blink is tried on every frame of its window.
constexpr window_row rogue_teleport[] = {
    {.when = between(1.5, 2.5), .does = {face_hero(), iframes(100)}},
    {.when = between(10, 13), .does = {hook(&blink_onto_hero)}},
    {.when = between(18.5, 19.5), .does = {strike_sound(), blade(0)}},
    {.when = above(23), .does = {iframes(0), end_combo_reset()}},
};
constexpr window_row rogue_red_throw_up[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), hitbox<effect_shuriken_v>(-4, -32, 1)}},
    {.when = above(11), .does = {end_combo_reset()}},
};
constexpr window_row rogue_purple_ice_spear[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = exactly(6), .does = {strike_sound(), hook(&ice_spear_under_hero)}},
    {.when = above(11), .does = {end_combo_reset()}},
};
constexpr window_row rogue_throw[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = exactly(4), .does = {strike_sound(), hitbox<effect_shuriken_h, &level_star>(-15, -10, 1)}},
    {.when = above(11), .does = {end_combo_reset()}},
};

constexpr attack_stage rogue_red_stages[] = {
    {.pattern = 1, .animation = 941, .rows = rogue_strike},
    {.pattern = 2, .animation = 577, .rows = rogue_teleport},
    {.pattern = 3, .animation = 102, .rows = rogue_red_throw_up},
    {.pattern = 4, .animation = 268, .rows = rogue_throw},
};
constexpr attack_stage rogue_purple_stages[] = {
    {.pattern = 1, .animation = 374, .rows = rogue_strike},
    {.pattern = 2, .animation = 1349, .rows = rogue_teleport},
    {.pattern = 3, .animation = 131, .rows = rogue_purple_ice_spear},
    {.pattern = 4, .animation = 678, .rows = rogue_throw},
};
// A dodge is answered with the level throw, from frame 3 only if the throw is still on show.
constexpr action_list rogue_roll_catch = {face_hero(), set_pattern(4), jump_to_frame(3)};

// ---- stalker ----

// One pair of smoke puffs either side of its feet, whichever way it faces.
void poofs_at_feet(enemy& e) {
    const double bottom = e.bbox_bottom();
    engine::instance_create_layer<effect_poof_0>(e.x - 24, bottom, effects_layer);
    engine::instance_create_layer<effect_poof_1>(e.x + 24, bottom, effects_layer);
}

// The catch turns to the hero in every call and starts at 5, past the lunge's own turn.
constexpr window_row stalker_lunge[] = {
    {.when = between(5.5, 6.5), .does = {strike_sound(), blade(60)}},
    {.when = above(10), .does = {end_combo_reset()}},
};
constexpr attack_stage stalker_roll_catch[] = {
    {.animation = 190, .start_frame = 5, .rows = stalker_lunge},
};

constexpr window_row stalker_slash_on[] = {
    {.when = between(0.5, 3.5), .does = {face_hero()}},
    {.when = between(6.5, 7.5), .does = {strike_sound(), blade(40)}},
    {.when = above(8), .does = {set_combo_step(1)}},
};
// There is no stage 2: the cut hands straight on to the closing blow.
constexpr window_row stalker_cut[] = {
    {.when = between(1.5, 5.5), .does = {face_hero()}},
    {.when = between(7.5, 8.5), .does = {strike_sound(), blade(35)}},
    {.when = above(9), .does = {set_combo_step(3)}},
};
constexpr window_row stalker_closing_blow[] = {
    {.when = between(0.5, 3.5), .does = {face_hero()}},
    {.when = between(6.5, 7.5), .does = {strike_sound(), blade(40)}},
    {.when = above(10), .does = {end_combo_reset()}},
};
constexpr window_row stalker_sweep[] = {
    {.when = between(0.5, 9.5), .does = {face_hero()}},
    {.when = between(12.5, 13.5), .does = {strike_sound(), blade(35)}},
    {.when = above(14), .does = {set_combo_step(1)}},
};
constexpr window_row stalker_slash_last[] = {
    {.when = between(0.5, 3.5), .does = {face_hero()}},
    {.when = between(6.5, 7.5), .does = {strike_sound(), blade(40)}},
    {.when = above(8), .does = {end_combo_reset()}},
};
// Unseen and untouchable below 11, following the hero; seen again from 11 on.
constexpr window_row stalker_vanish[] = {
    {.when = below(11), .does = {iframes(30), alpha(0), hook(&blink_onto_hero)}},
    {.when = at_least(11), .does = {alpha(1)}},
    {.when = exactly(11), .does = {effect<effect_stalkerspawn>(ahead(0, 0))}},
    {.when = at_least(11) && below(12), .does = {hook(&poofs_at_feet)}},
    {.when = at_least(11) && below(15), .does = {face_hero()}},
    {.when = between(18.5, 19.5), .does = {strike_sound(), blade(40)}},
    {.when = above(20), .does = {end_combo_reset()}},
};

constexpr action stalker_sound(int n) { return sound(n, 8, 0.8); }

constexpr attack_stage stalker_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = 523, .on_entry = {stalker_sound(163)}, .rows = stalker_slash_on},
    {.pattern = 1, .combo_step = 1, .animation = 1212, .rows = stalker_cut},
    {.pattern = 1, .combo_step = 3, .animation = 190, .on_entry = {stalker_sound(163)}, .rows = stalker_closing_blow},
    {.pattern = 2, .combo_step = 0, .animation = 1169, .on_entry = {stalker_sound(196)}, .rows = stalker_sweep},
    {.pattern = 2, .combo_step = 1, .animation = 523, .rows = stalker_slash_last},
    {.pattern = 3, .animation = 1423, .on_entry = {hook(&poofs_at_feet)}, .rows = stalker_vanish},
};

}  // namespace

constexpr kind_attacks rogue_red_attacks{
    .kind = kind_rogue_red, .stages = rogue_red_stages, .catch_first = true, .catch_first_does = rogue_roll_catch};
constexpr kind_attacks rogue_purple_attacks{
    .kind = kind_rogue_purple, .stages = rogue_purple_stages, .catch_first = true, .catch_first_does = rogue_roll_catch};
constexpr kind_attacks stalker_attacks{
    .kind = kind_stalker, .stages = stalker_stages, .roll_catch_stages = stalker_roll_catch};

}  // namespace game::sched
