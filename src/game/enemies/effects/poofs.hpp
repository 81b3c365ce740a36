#pragma once
// The two puffs of smoke a dying foe leaves on its feet line: the left-hand one (also alone under
// a floating foe, and where a foe vanishes) and the right-hand one. Each plays once and goes.
#include "game/player/effects.hpp"

namespace game {

// Sprite numbers in data/sprites.json.
inline constexpr int spr_effect_poof_0 = 8800;
inline constexpr int spr_effect_poof_1 = 8801;

class effect_poof_0 : public effect_parent {
public:
    REDCAPE_OBJECT(effect_poof_0, effect_parent)
    static constexpr double last_frame = 33;
    effect_poof_0() { sprite_index = spr_effect_poof_0; }
    void on_step() override;
};

class effect_poof_1 : public effect_parent {
public:
    REDCAPE_OBJECT(effect_poof_1, effect_parent)
    static constexpr double last_frame = 41;
    effect_poof_1() { sprite_index = spr_effect_poof_1; }
    void on_step() override;
};

}  // namespace game
