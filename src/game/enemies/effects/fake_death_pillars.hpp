#pragma once
// The two flame pillars of the story's fake death: Tanasvos's, which only burn, and the fox's,
// which gives the hero back his control and saves once.
#include <string_view>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

inline constexpr int spr_effect_fireshield_fake = 7217;
inline constexpr int spr_effect_fireshield_res = 7218;

// The fake-death scene, reached by its registered name: Tanasvos's defeat creates it, the
// fox's pillar removes it.
inline constexpr std::string_view fake_death_scene = "fakedeath";

class effect_fireshield_fake : public effect_parent {
public:
    REDCAPE_OBJECT(effect_fireshield_fake, effect_parent)
    effect_fireshield_fake() { sprite_index = spr_effect_fireshield_fake; }
    void on_create() override;
    void on_step() override;
};

class effect_fireshield_res : public effect_fireshield_fake {
public:
    REDCAPE_OBJECT(effect_fireshield_res, effect_fireshield_fake)
    bool did_it = false;   // the resurrection has run
    REDCAPE_FIELDS(did_it)
    effect_fireshield_res() { sprite_index = spr_effect_fireshield_res; }
    void on_step() override;
};

}  // namespace game
