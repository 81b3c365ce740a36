#pragma once
// The Magus's summoning portal: it opens above the hero and lets one earth wisp through.
#include "game/player/effects.hpp"

namespace game {

inline constexpr int spr_effect_portal_magus = 8401;

class effect_portal_magus : public effect_parent {
public:
    REDCAPE_OBJECT(effect_portal_magus, effect_parent)
    bool active = false;   // nothing reads it
    REDCAPE_FIELDS(active)
    effect_portal_magus() { sprite_index = spr_effect_portal_magus; }
    void on_step() override;
};

}  // namespace game
