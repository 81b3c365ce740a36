// The summoner met twice, the Magus and Pituthax: a bolt from the hands, and six spells on one
// conjuring frame, cast where the hero stands: a dragon head, a light hand, a shield fed by two
// orbs (a dragon head while one is up), a wall of fire with a shield, an energy rain and a
// thunder strike. The two differ in the bolt, the orbs' heights, the portal and the fire wall
// of the Magus, and the last strike. A caught roll only costs the attack a frame.
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/roster/effect_portal_magus.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/caster_spells.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

inline constexpr int summoner_throw = 438, summoner_conjure = 217;
inline constexpr int sound_throw = 221, sound_conjure = 25;
inline constexpr int fire_columns_each_side = 4;
inline constexpr double fire_column_gap = 50;

double level_heading(const enemy& e) { return e.my_direction == "right" ? 0 : 180; }

void shadowbolt_fields(effect_shadowbolt& b, enemy& e) {
    b.bolt_dir = static_cast<int>(level_heading(e));
    b.my_parent = &e;
    b.my_damage = 1;
}
void imp_missile_fields(effect_imp_missile& m, enemy& e) {
    m.direction = level_heading(e);
    m.my_parent = &e;
    m.my_damage = 1;
}

// The head turns the way the summoner faces.
void dragonhead_fields(effect_dragonhead& d, enemy& e) {
    cast_by(d, e);
    d.image_xscale = e.image_xscale;
}
constexpr action dragonhead = effect<effect_dragonhead, &dragonhead_fields>(at_hero(0, -20));

// The orbs hover where the hero may reach them: the Magus's higher than Pituthax's.
template <enemy_kind K>
void shield_or_dragonhead(enemy& e) {
    if (e.shield_duration > 0) {
        run_actions(e, {dragonhead}, {});
        return;
    }
    const player_record* h = room_hero();
    if (!h) return;
    const double hx = h->x, hy = h->y;
    if constexpr (K == kind_magus) engine::instance_create_layer<effect_portal_magus>(hx, hy - 100, "Instances_Walls");
    raise_caster_shield(e);
    const double first_rise = K == kind_magus ? 200 : 100;
    const double d1 = engine::irandom(1) == 0 ? -60 : 60;
    const double d2 = engine::irandom(1) == 0 ? -120 : 120;
    orb_at(e, hx + d1, hy - first_rise);
    orb_at(e, hx + d2, hy - first_rise - 100);
}

// A second bubble over a first one is allowed: whichever ends first clears the shield time.
template <enemy_kind K>
void fire_wall_and_shield(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    const double hx = h->x, hy = h->y;
    if constexpr (K == kind_magus)
        for (int k = -fire_columns_each_side; k <= fire_columns_each_side; ++k)
            engine::instance_create_layer<effect_fire_column_late>(hx + k * fire_column_gap, e.bbox_bottom(),
                                                                   effects_layer);
    raise_caster_shield(e);
    const int a = engine::irandom_range(-40, 40);
    const int b = engine::irandom_range(-60, 60);
    orb_at(e, hx + a, hy - 100);
    orb_at(e, hx + b, hy - 200);
}

template <class Bolt, auto fields>
constexpr window_row throw_rows[] = {
    {.when = between(2, 5), .does = {face_hero()}},
    {.when = exactly(7), .does = {sound(sound_throw, 4, 0.8), effect<Bolt, fields>(throw_hand(25))}},
    {.when = above(12), .does = {end_combo_reset()}},
};

// The conjuring frame around a spell at =10; the shield patterns wait longer before the next.
template <int invulnerable, int next_attack>
constexpr std::array<window_row, 3> conjure(action spell) {
    const action_list ending = next_attack > 0 ? action_list{end_combo_reset(), hook(&attack_again_in<next_attack>)}
                                               : action_list{end_combo_reset()};
    return {{
        {.when = between(2, 5), .does = {face_hero()}},
        {.when = exactly(10), .does = {iframes(invulnerable), sound(sound_conjure, 4, 0.8), spell}},
        {.when = above(13), .does = ending},
    }};
}

constexpr auto cast_dragonhead = conjure<10, 0>(dragonhead);
constexpr auto cast_lighthand = conjure<10, 0>(effect<effect_lighthand, cast_by>(at_hero()));
constexpr auto cast_energy_rain = conjure<10, 0>(effect<effect_energy_rain>(at_hero_feet()));
constexpr auto magus_shield = conjure<10, 150>(hook(&shield_or_dragonhead<kind_magus>));
constexpr auto pituthax_shield = conjure<10, 150>(hook(&shield_or_dragonhead<kind_pituthax>));
constexpr auto magus_fire_wall = conjure<60, 200>(hook(&fire_wall_and_shield<kind_magus>));
constexpr auto pituthax_fire_wall = conjure<60, 200>(hook(&fire_wall_and_shield<kind_pituthax>));
constexpr auto magus_thunder = conjure<10, 0>(effect<effect_raijin>(at_hero_feet()));
constexpr auto pituthax_thunder = conjure<10, 0>(effect<effect_energy_small_vertical, [](effect_energy_small_vertical& p,
                                                                                           enemy& e) {
    p.my_parent = &e;
}>(at_hero_feet()));

constexpr attack_stage magus_stages[] = {
    {.pattern = 1, .animation = summoner_throw, .rows = throw_rows<effect_shadowbolt, &shadowbolt_fields>},
    {.pattern = 2, .animation = summoner_conjure, .rows = cast_dragonhead},
    {.pattern = 3, .animation = summoner_conjure, .rows = cast_lighthand},
    {.pattern = 4, .animation = summoner_conjure, .rows = magus_shield},
    {.pattern = 5, .animation = summoner_conjure, .rows = magus_fire_wall},
    {.pattern = 6, .animation = summoner_conjure, .rows = cast_energy_rain},
    {.pattern = 7, .animation = summoner_conjure, .rows = magus_thunder},
};
constexpr attack_stage pituthax_stages[] = {
    {.pattern = 1, .animation = summoner_throw, .rows = throw_rows<effect_imp_missile, &imp_missile_fields>},
    {.pattern = 2, .animation = summoner_conjure, .rows = cast_dragonhead},
    {.pattern = 3, .animation = summoner_conjure, .rows = cast_lighthand},
    {.pattern = 4, .animation = summoner_conjure, .rows = pituthax_shield},
    {.pattern = 5, .animation = summoner_conjure, .rows = pituthax_fire_wall},
    {.pattern = 6, .animation = summoner_conjure, .rows = cast_energy_rain},
    {.pattern = 7, .animation = summoner_conjure, .rows = pituthax_thunder},
};

}  // namespace

// A caught roll clears the flag and nothing else: the pattern starts from frame 0 next frame.
constexpr kind_attacks magus_attacks{.kind = kind_magus, .stages = magus_stages, .catch_first = true};
constexpr kind_attacks pituthax_attacks{.kind = kind_pituthax, .stages = pituthax_stages, .catch_first = true};

}  // namespace game::sched
