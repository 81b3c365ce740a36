// The Puppeteer: seven spells on one short frame: pillars that chase the hero, a row of lightning
// across his arena's floor, a homing puppet ball, a shield fed by one orb, a missile from behind
// the hero, a vanishing trick that leaves two decoys, and a light hand. With a shield up the
// shield pattern turns into the missile. A caught roll only costs the attack a frame.
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/caster_spells.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

inline constexpr int puppeteer_cast = 585, puppeteer_vanish = 1532;
inline constexpr int pattern_shield = 4, pattern_missile = 5;
inline constexpr double missile_behind = 300;
// Where the trick may put him and his decoys: inside his arena's walls.
inline constexpr int trick_from = 352, trick_to = 1056;

void lightning_row(enemy& e) { cast_magic_lightning_row(e); }

// From the next frame on, on the animation already started.
void missile_while_shielded(enemy& e) {
    if (e.shield_duration > 0) e.pattern = pattern_missile;
}

// It starts beyond the hero on the side away from the Puppeteer and flies back through him.
void missile_from_behind(enemy& e) {
    const player_record* h = room_hero();
    if (!h) return;
    const bool left = e.my_direction == "left";
    const double mx = left ? h->x - missile_behind : h->x + missile_behind;
    auto* m = engine::instance_create_layer<effect_imp_missile>(mx, h->y, effects_layer);
    if (!m) return;
    m->direction = left ? 0 : 180;
    m->clones = 1;
    m->my_offset = mx;
    m->my_parent = &e;
}

void vanish(enemy& e) {
    const int first = engine::irandom_range(trick_from, trick_to);
    const int second = engine::irandom_range(trick_from, trick_to);
    const int to = engine::irandom_range(trick_from, trick_to);
    for (double px : {double(first), double(second), double(to), e.x})
        engine::instance_create_layer<effect_portal>(px, e.y, "Instances_Walls");
    e.x = to;
    for (int px : {first, second})
        if (auto* d = engine::instance_create_layer<effect_illusion>(px, e.y, "Instances_Enemies")) d->my_parent = &e;
}

template <std::size_t N>
constexpr std::array<window_row, 3> cast(const action (&spell)[N], double face_from = 0) {
    window_row at_five{.when = exactly(5)};
    for (std::size_t i = 0; i < N; ++i) at_five.does[i] = spell[i];
    return {{
        {.when = between(face_from, 4), .does = {face_hero()}},
        at_five,
        {.when = above(7), .does = {end()}},
    }};
}

constexpr action pillars[] = {hook(&pillars_under_hero)};
constexpr action lightning[] = {hook(&lightning_row)};
constexpr action puppet_ball[] = {effect<effect_puppetball, [](effect_puppetball& b, enemy& e) {
    b.my_parent = &e;
}>(ahead(10, -10))};
constexpr action missile[] = {hook(&missile_from_behind)};
constexpr action trick[] = {sound_even_if_playing("confusion", 7, 1), hook(&vanish)};
constexpr action light_hand[] = {iframes(10), effect<effect_lighthand, cast_by>(at_hero())};

constexpr auto cast_1 = cast(pillars);
constexpr auto cast_2 = cast(lightning);
constexpr auto cast_3 = cast(puppet_ball);
constexpr auto cast_4 = cast(caster_shield);
constexpr auto cast_5 = cast(missile);
constexpr auto cast_6 = cast(trick, 1);
constexpr auto cast_7 = cast(light_hand);

constexpr attack_stage puppeteer_stages[] = {
    {.pattern = 1, .animation = puppeteer_cast, .rows = cast_1},
    {.pattern = 2, .animation = puppeteer_cast, .rows = cast_2},
    {.pattern = 3, .animation = puppeteer_cast, .rows = cast_3},
    {.pattern = pattern_shield, .animation = puppeteer_cast, .every_call = {hook(&missile_while_shielded)}, .rows = cast_4},
    {.pattern = pattern_missile, .animation = puppeteer_cast, .rows = cast_5},
    {.pattern = 6, .animation = puppeteer_vanish, .rows = cast_6},
    {.pattern = 7, .animation = puppeteer_cast, .rows = cast_7},
};

}  // namespace

constexpr kind_attacks puppeteer_attacks{.kind = kind_puppeteer, .stages = puppeteer_stages, .catch_first = true};

}  // namespace game::sched
