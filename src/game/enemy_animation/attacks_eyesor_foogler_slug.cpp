// Three ground kinds with a few patterns each: the eyesor (a strike and a spell that rises
// under the hero), the foogler (strikes that raise a ground spike) and the slug (a strike and
// a vomit that paralyses through the hero's guard).
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

// ---- eyesor ----

// Its attacks leave it ten sword hits short of a stagger, not one.
void eyesor_after_end(enemy& e) { e.poise = 10; }
constexpr action eyesor_end[] = {end(), hook(&eyesor_after_end)};

// The spell rises under the hero: at his x and the bottom of his box, where its creation
// looks for the ground.
void eyesor_spell(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    auto* s = engine::instance_create_layer<effect_eyesor_spell>(h->x, h->bbox().bottom, "Instances_Effects");
    s->my_parent = &e;
    s->my_damage = 1;
}

constexpr window_row eyesor_strike[] = {
    {.when = between(1, 3), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {sound(182, 4, 1), hitbox<hitbox_skeleton>(35, 5, 1)}},
    {.when = above(9), .does = {eyesor_end[0], eyesor_end[1]}},
};
constexpr window_row eyesor_spell_cast[] = {
    {.when = between(1, 3), .does = {face_hero()}},
    {.when = exactly(7), .does = {hook(&eyesor_spell)}},
    {.when = above(8), .does = {eyesor_end[0], eyesor_end[1]}},
};
constexpr attack_stage eyesor_stages[] = {
    {.pattern = 1, .animation = 1206, .rows = eyesor_strike},
    {.pattern = 2, .animation = 821, .rows = eyesor_spell_cast},
};

// ---- foogler ----
constexpr double spike_ahead = 50;
// The spike stands on the foogler's ground line, with its own defaults.
constexpr action foogler_spike = effect<effect_fooglerspike>(at_feet(spike_ahead, 0));

// Ground under the spike's spot: the foogler's own mask 50 px ahead and 1 px down.
bool ground_under_spike(const enemy& e) { return collision(e, e.x + facing_sign(e) * spike_ahead, e.y + 1); }

constexpr action foogler_strike_sound() { return sound_one_of({150, 224}, 4, 0.8); }

constexpr window_row foogler_catch[] = {
    {.when = between(6.5, 7.5), .does = {face_hero()}},
    {.when = between(8.5, 9.5), .does = {foogler_strike_sound(), hitbox<hitbox_cultist>(50, 0, 1)}},
    {.when = between(10.5, 11.5), .does = {foogler_spike}},
    {.when = above(12), .does = {end_combo_reset(), clear_roll_catch()}},
};
constexpr window_row foogler_double_blows[] = {
    {.when = between(0.5, 2.5), .does = {face_hero()}},
    {.when = between(6.5, 7.5), .does = {foogler_strike_sound(), hitbox<hitbox_skeleton>(45, 0, 1)}},
    {.when = between(12.5, 13.5), .does = {foogler_strike_sound(), hitbox<hitbox_skeleton>(45, 0, 1)}},
};
constexpr window_row foogler_double[] = {foogler_double_blows[0], foogler_double_blows[1], foogler_double_blows[2],
                                         {.when = above(13), .does = {end_combo_reset()}}};
constexpr window_row foogler_double_on[] = {foogler_double_blows[0], foogler_double_blows[1],
                                            foogler_double_blows[2],
                                            {.when = above(13), .does = {set_combo_step(1)}}};
constexpr window_row foogler_spike_strike[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(9.5, 10.5), .does = {foogler_strike_sound(), hitbox<hitbox_cultist>(50, 0, 1)}},
    {.when = between(10.5, 11.5), .does = {foogler_spike}, .also = &ground_under_spike},
    {.when = above(12), .does = {end_combo_reset()}},
};
constexpr attack_stage foogler_stages[] = {
    {.pattern = 1, .animation = 621, .rows = foogler_double},
    {.pattern = 2, .animation = 238, .rows = foogler_spike_strike},
    {.pattern = 3, .combo_step = 0, .animation = 621, .on_entry = {sound(137, 8, 1)}, .rows = foogler_double_on},
    {.pattern = 3, .combo_step = 1, .animation = 238, .rows = foogler_spike_strike},
};
constexpr attack_stage foogler_catch_stages[] = {{.animation = 238, .start_frame = 7, .rows = foogler_catch}};

// ---- slug ----
constexpr window_row slug_strike[] = {
    {.when = between(0.5, 4.5), .does = {face_hero()}},
    {.when = between(6, 7.5), .does = {sound(151, 4, 1), hitbox<hitbox_flat>(10, 0, 1)}},
    {.when = above(8), .does = {end()}},
};
constexpr window_row slug_vomit_blow = {.when = between(7.5, 8.5),
                                        .does = {sound(64, 7, 0.8), hitbox<hitbox_vomit>(10, 0, 1)}};
constexpr window_row slug_vomit[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    slug_vomit_blow,
    {.when = above(14), .does = {end()}},
};
constexpr window_row slug_catch[] = {
    {.when = between(1, 5), .does = {face_hero()}},
    slug_vomit_blow,
    {.when = above(14), .does = {end(), clear_roll_catch()}},
};
constexpr attack_stage slug_stages[] = {
    {.pattern = 1, .animation = 906, .rows = slug_strike},
    {.pattern = 2, .animation = 1384, .rows = slug_vomit},
};
constexpr attack_stage slug_catch_stages[] = {{.animation = 1384, .start_frame = 4, .rows = slug_catch}};

}  // namespace

// A roll catch takes a call of its own: it turns, forces the strike and sets frame 3, which
// the strike's entry keeps only when its animation is already on show.
constexpr kind_attacks eyesor_attacks{.kind = kind_eyesor,
                                      .stages = eyesor_stages,
                                      .catch_first = true,
                                      .catch_first_does = {face_hero(), set_pattern(1), jump_to_frame(3)}};
constexpr kind_attacks foogler_attacks{
    .kind = kind_foogler, .stages = foogler_stages, .roll_catch_stages = foogler_catch_stages};
constexpr kind_attacks slug_attacks{.kind = kind_slug, .stages = slug_stages, .roll_catch_stages = slug_catch_stages};

}  // namespace game::sched
