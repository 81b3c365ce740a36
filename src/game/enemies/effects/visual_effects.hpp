#pragma once
// The visual effects that enemies, bosses and the hero make to show what happens: sparks,
// puffs, the static of a lunge. None of them deals damage; each ends by itself.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

// Sprite numbers in data/sprites.json.
inline constexpr int spr_effect_parry = 2130;
inline constexpr int spr_effect_static_enemy = 2131;
inline constexpr int spr_effect_stalkerspawn = 2132;

// The spark of a blow that meets a guard or a block; a block makes it from frame 25.
class effect_parry : public effect_parent {
public:
    REDCAPE_OBJECT(effect_parry, effect_parent)
    effect_parry() { sprite_index = spr_effect_parry; }
    void on_step() override;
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

// A puff of smoke.
class effect_stalkerspawn : public effect_parent {
public:
    REDCAPE_OBJECT(effect_stalkerspawn, effect_parent)
    effect_stalkerspawn() { sprite_index = spr_effect_stalkerspawn; }
    void on_step() override;
};

}  // namespace game
