// The blue and the red mage: a close strike with the staff, and three casts on one shared
// frame: a spell at the hero's feet, an illusion (blue) or a creeping fire slash (red), and a
// magic shield fed by an energy orb.
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/caster_spells.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

constexpr window_row staff_strike[] = {
    {.when = between(3, 6), .does = {face_hero()}},
    {.when = between(6, 8), .does = {staff_blow}},
    {.when = between(6.5, 7.5), .does = {sound(28, 4, 0.5)}},
    {.when = above(17), .does = {end()}},
};

// The casting frame around the pattern's own spell at =7.
template <std::size_t N>
constexpr std::array<window_row, 4> cast(const action (&spell)[N]) {
    window_row at_seven{.when = exactly(7)};
    for (std::size_t i = 0; i < N; ++i) at_seven.does[i] = spell[i];
    return {{
        {.when = between(3, 6), .does = {face_hero()}},
        at_seven,
        {.when = between(6.5, 7.5), .does = {sound(28, 4, 0.5)}},
        {.when = above(12), .does = {end()}},
    }};
}

void dragonhead_on_hero(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    auto* d = engine::instance_create_layer<effect_dragonhead>(h->x, h->bbox_bottom(), effects_layer);
    if (!d) return;
    d->my_parent = &e;
    d->my_damage = 1;
}

void illusion(enemy& e) { e.illusion_duration = 250; }

// The slash is made where it lands, so that it turns toward the hero from there.
void fireslash_near_hero(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    auto* s = engine::instance_create_layer<effect_fireslash>(h->x + engine::irandom_range(-20, 20), h->y, effects_layer);
    if (!s) return;
    s->my_damage = 1;
    s->my_parent = &e;
}

// With a shield still up, the shield pattern gives way to the close strike from the next call.
void no_second_shield(enemy& e) {
    if (e.shield_duration > 0) e.pattern = 1;
}

constexpr action blue_pillars[] = {hook(&pillars_under_hero)};
constexpr action blue_illusion[] = {effect<effect_explosion>(ahead(0, 0)), hook(&illusion)};
constexpr action red_dragonhead[] = {hook(&dragonhead_on_hero)};
constexpr action red_fireslash[] = {hook(&fireslash_near_hero)};

constexpr auto blue_cast_2 = cast(blue_pillars);
constexpr auto blue_cast_3 = cast(blue_illusion);
constexpr auto red_cast_2 = cast(red_dragonhead);
constexpr auto red_cast_3 = cast(red_fireslash);
constexpr auto cast_4 = cast(caster_shield);

constexpr attack_stage mage_blue_stages[] = {
    {.pattern = 1, .animation = 259, .rows = staff_strike},
    {.pattern = 2, .animation = 595, .rows = blue_cast_2},
    {.pattern = 3, .animation = 595, .rows = blue_cast_3},
    {.pattern = 4, .animation = 595, .every_call = {hook(&no_second_shield)}, .rows = cast_4},
};
constexpr attack_stage mage_red_stages[] = {
    {.pattern = 1, .animation = 997, .rows = staff_strike},
    {.pattern = 2, .animation = 1421, .rows = red_cast_2},
    {.pattern = 3, .animation = 1421, .rows = red_cast_3},
    {.pattern = 4, .animation = 1421, .every_call = {hook(&no_second_shield)}, .rows = cast_4},
};
// A dodge is answered with the close strike, from frame 5 only if the strike is still on show.
constexpr action_list mage_roll_catch = {face_hero(), set_pattern(1), jump_to_frame(5)};

}  // namespace

constexpr kind_attacks mage_blue_attacks{
    .kind = kind_mage_blue, .stages = mage_blue_stages, .catch_first = true, .catch_first_does = mage_roll_catch};
constexpr kind_attacks mage_red_attacks{
    .kind = kind_mage_red, .stages = mage_red_stages, .catch_first = true, .catch_first_does = mage_roll_catch};

}  // namespace game::sched
