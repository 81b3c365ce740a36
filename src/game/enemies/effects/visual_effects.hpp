#pragma once
// The visual effects that enemies, bosses and the hero make to show what happens: the guard
// spark, puffs, explosions, a portal flash, slams, the static of a lunge, a movement flourish, the
// Puppeteer's levitation swirl and a flickering light. None of them deals damage. The sparks of
// blows on foes are in hit_sparks.hpp.
#include <cstdint>
#include <iterator>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

// Sprite numbers in data/sprites.json.
inline constexpr int spr_effect_parry = 2130;
inline constexpr int spr_effect_static_enemy = 2131;
inline constexpr int spr_effect_stalkerspawn = 2132;
inline constexpr int spr_effect_portal_pituthax = 7202;
inline constexpr int spr_effect_tornado_green = 7203;
inline constexpr int spr_effect_slam_small = 7204;
inline constexpr int spr_effect_explosion = 7205;
inline constexpr int spr_effect_explosion_green = 7206;
inline constexpr int spr_effect_enemy_move = 7214;
inline constexpr int spr_effect_levitation = 7215;
inline constexpr int spr_effect_light = 7219;

// How a one-shot effect treats a pause. The parent freezes every animation; on top of that:
enum class pause_rule : std::uint8_t {
    parent_only,           // its end test runs paused or not
    no_end_while_paused,   // its end test runs only while the game runs
    own_freeze,            // it sets its own speed (0 paused, 1 not) before its end test
};

enum one_shot_id : int {
    shot_parry,
    shot_stalkerspawn,
    shot_portal_pituthax,
    shot_tornado_green,
    shot_slam_small,
    shot_explosion,
    shot_explosion_green,
    one_shot_count,
};

struct one_shot_row {
    one_shot_id id;
    int sprite;
    double last_frame;     // removed on the first step whose frame is above it
    pause_rule pause;
};

inline constexpr one_shot_row one_shots[] = {
    {.id = shot_parry, .sprite = spr_effect_parry, .last_frame = 42, .pause = pause_rule::parent_only},
    {.id = shot_stalkerspawn, .sprite = spr_effect_stalkerspawn, .last_frame = 45, .pause = pause_rule::no_end_while_paused},
    {.id = shot_portal_pituthax, .sprite = spr_effect_portal_pituthax, .last_frame = 14, .pause = pause_rule::no_end_while_paused},
    {.id = shot_tornado_green, .sprite = spr_effect_tornado_green, .last_frame = 13, .pause = pause_rule::no_end_while_paused},
    {.id = shot_slam_small, .sprite = spr_effect_slam_small, .last_frame = 3, .pause = pause_rule::own_freeze},
    {.id = shot_explosion, .sprite = spr_effect_explosion, .last_frame = 6, .pause = pause_rule::own_freeze},
    {.id = shot_explosion_green, .sprite = spr_effect_explosion_green, .last_frame = 4, .pause = pause_rule::own_freeze},
};
static_assert(std::size(one_shots) == one_shot_count);

// The step of a one-shot effect: its pause rule, then its end test.
void one_shot_step(engine::instance& self, one_shot_id id);

// A one-shot effect: its sprite and its step from the table.
template <one_shot_id Id>
class one_shot_effect : public effect_parent {
public:
    using base_type = effect_parent;
    one_shot_effect() { sprite_index = one_shots[Id].sprite; }
    void on_step() override { one_shot_step(*this, Id); }
};

// The spark of a blow that meets a guard or a block; a block makes it from frame 25.
class effect_parry : public one_shot_effect<shot_parry> {
public:
    REDCAPE_OBJECT(effect_parry, effect_parent)
};

// A puff of smoke.
class effect_stalkerspawn : public one_shot_effect<shot_stalkerspawn> {
public:
    REDCAPE_OBJECT(effect_stalkerspawn, effect_parent)
};

// The portal flash of Pituthax's death. Nothing reads `active`.
class effect_portal_pituthax : public one_shot_effect<shot_portal_pituthax> {
public:
    REDCAPE_OBJECT(effect_portal_pituthax, effect_parent)
    bool active = false;
    REDCAPE_FIELDS(active)
};

// The Necromancer vanishing.
class effect_tornado_green : public one_shot_effect<shot_tornado_green> {
public:
    REDCAPE_OBJECT(effect_tornado_green, effect_parent)
    void on_create() override;
};

// A ground slam: shakes the view.
class effect_slam_small : public one_shot_effect<shot_slam_small> {
public:
    REDCAPE_OBJECT(effect_slam_small, effect_parent)
    void on_create() override;
};

// An explosion at a random angle and size, with one of five sounds and a shake.
class effect_explosion : public one_shot_effect<shot_explosion> {
public:
    REDCAPE_OBJECT(effect_explosion, effect_parent)
    void on_create() override;
};

class effect_explosion_green : public one_shot_effect<shot_explosion_green> {
public:
    REDCAPE_OBJECT(effect_explosion_green, effect_parent)
    void on_create() override;
};

// Electric static drawn on `my_parent` (itself unless its maker says otherwise).
class effect_static_enemy : public effect_parent {
public:
    REDCAPE_OBJECT(effect_static_enemy, effect_parent)
    engine::handle<engine::instance> my_parent;
    REDCAPE_FIELDS(my_parent)
    effect_static_enemy() { sprite_index = spr_effect_static_enemy; }
    void on_create() override;
    void on_step() override;
};

// Durz-Gak's movement flourish: copies its parent's facing scaled by `modifier`, and plays
// even while the game is paused.
class effect_enemy_move : public effect_parent {
public:
    REDCAPE_OBJECT(effect_enemy_move, effect_parent)
    engine::handle<engine::instance> my_parent;
    double modifier = 1;
    REDCAPE_FIELDS(my_parent, modifier)
    effect_enemy_move() { sprite_index = spr_effect_enemy_move; }
    void on_create() override;
    void on_step() override;
};

// The Puppeteer's levitation swirl under `my_parent`; no end of its own. The hero takes
// touching it as a blow.
class effect_levitation : public effect_parent {
public:
    REDCAPE_OBJECT(effect_levitation, effect_parent)
    engine::handle<engine::instance> my_parent;
    REDCAPE_FIELDS(my_parent)
    effect_levitation() { sprite_index = spr_effect_levitation; }
    void on_create() override;
    void on_step() override;
};

// A flickering light placed by rooms; `frequency` and `brightest` are set per placed instance.
class effect_light : public effect_parent {
public:
    REDCAPE_OBJECT(effect_light, effect_parent)
    int flicker = 2;
    double target_alpha = 0.2;
    int frequency = 3;          // steps between brightness picks
    double brightest = 0.4;     // the highest alpha a pick may give
    REDCAPE_FIELDS(flicker, target_alpha, frequency, brightest)
    effect_light() { sprite_index = spr_effect_light; }
    void on_create() override { image_alpha = 0.1; }
    void on_step() override;
};

}  // namespace game
