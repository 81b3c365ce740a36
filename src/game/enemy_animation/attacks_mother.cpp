// The Crimson Witch: seven fire casts on one frame, each but the shield on her own layer and
// aimed at the hero: hammer, vortex, spray, bow, slash, a shield fed by one orb, flame pillars.
// They differ only in the spell and the pause before the next. A caught roll costs her a frame.
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/caster_spells.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

inline constexpr int anim_cast = 150;
inline constexpr int pattern_slash = 5;
inline constexpr double bow_height = 800;
inline constexpr double arena_left_third = 700, arena_right_third = 1100;

double either(double a, double b) { return engine::irandom(1) == 0 ? a : b; }

// Her spells are hers: on her layer, with her as parent and a blow of 1.
template <class Spell>
void cast_at(enemy& e, double x, double y) {
    Spell* s = engine::instance_create<Spell>(e, x, y);
    s->my_parent = &e;
    s->my_damage = 1;
}

void hammer(enemy& e) {
    if (const player_record* h = room_hero()) cast_at<effect_firehammer>(e, h->x + either(20, -20), e.bbox_bottom());
}
void vortex(enemy& e) {
    if (const player_record* h = room_hero()) cast_at<effect_firevortex>(e, h->x, e.bbox_bottom());
}
void spray(enemy& e) {
    if (const player_record* h = room_hero()) cast_at<effect_firespray>(e, h->x, e.bbox_bottom());
}
// The bow stands on the side of the hero with the more room, at random in the middle third.
void bow(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    const double side = h->x < arena_left_third ? 150 : h->x > arena_right_third ? -150 : either(-150, 150);
    cast_at<effect_firebow>(e, h->x + side, bow_height);
}
void slash(enemy& e) {
    if (const player_record* h = room_hero()) cast_at<effect_fireslash>(e, h->x + either(-15, 15), h->y);
}
void pillars(enemy& e) {
    if (const player_record* h = room_hero()) cast_at<effect_fireshield_red>(e, h->x, e.bbox_bottom());
}

template <int steps>
void pause_for(enemy& e) {
    e.steps_until_attack = steps;
}

// One shield at a time: with one up, the shield pattern plays on as the slash, from the next call.
void no_second_shield(enemy& e) {
    if (e.shield_duration > 0) e.pattern = pattern_slash;
}

template <std::size_t N>
constexpr std::array<window_row, 3> cast(const action (&spell)[N], action after = {}) {
    window_row at_ten{.when = exactly(10)};
    for (std::size_t i = 0; i < N; ++i) at_ten.does[i] = spell[i];
    return {{
        {.when = at_most(1), .does = {face_hero()}},
        at_ten,
        {.when = above(18), .does = {end(), after}},
    }};
}

constexpr action hammer_cast[] = {hook(&hammer)};
constexpr action vortex_cast[] = {hook(&vortex)};
constexpr action spray_cast[] = {hook(&spray)};
constexpr action bow_cast[] = {hook(&bow)};
constexpr action slash_cast[] = {hook(&slash)};
constexpr action pillar_cast[] = {hook(&pillars)};

constexpr auto hammer_rows = cast(hammer_cast);
constexpr auto vortex_rows = cast(vortex_cast);
constexpr auto spray_rows = cast(spray_cast, hook(&pause_for<10>));
constexpr auto bow_rows = cast(bow_cast, hook(&pause_for<20>));
constexpr auto slash_rows = cast(slash_cast);
constexpr auto shield_rows = cast(caster_shield);
constexpr auto pillar_rows = cast(pillar_cast);

constexpr attack_stage mother_stages[] = {
    {.pattern = 1, .animation = anim_cast, .rows = hammer_rows},
    {.pattern = 2, .animation = anim_cast, .rows = vortex_rows},
    {.pattern = 3, .animation = anim_cast, .rows = spray_rows},
    {.pattern = 4, .animation = anim_cast, .rows = bow_rows},
    {.pattern = 5, .animation = anim_cast, .rows = slash_rows},
    {.pattern = 6, .animation = anim_cast, .every_call = {hook(&no_second_shield)}, .rows = shield_rows},
    {.pattern = 7, .animation = anim_cast, .rows = pillar_rows},
};

}  // namespace

constexpr kind_attacks mother_attacks{.kind = kind_mother, .stages = mother_stages, .catch_first = true};

}  // namespace game::sched
