#pragma once
// The mote that a Puppeteer's lackey sends to its master every 10 frames.
#include "engine/instance.hpp"
#include "game/player/effects.hpp"

namespace game {

inline constexpr int spr_effect_levibuff = 8400;

class effect_levibuff : public effect_parent {
public:
    REDCAPE_OBJECT(effect_levibuff, effect_parent)
    engine::target shield_instance;   // always the Puppeteer, by class
    effect_levibuff() { sprite_index = spr_effect_levibuff; }
    void on_create() override;
    void on_step() override;
};

}  // namespace game
