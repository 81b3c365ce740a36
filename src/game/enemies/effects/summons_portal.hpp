#pragma once
// The portal picture of a summons or a vanishing trick: it plays once and goes.
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

inline constexpr int spr_effect_portal = 9340;

class effect_portal : public effect_parent {
public:
    REDCAPE_OBJECT(effect_portal, effect_parent)
    effect_portal() { sprite_index = spr_effect_portal; }
    void on_animation_end() override;
};

}  // namespace game
