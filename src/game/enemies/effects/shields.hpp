#pragma once
// A caster's magic shield bubble and the motes that feed a shield or the Puppeteer.
#include <cstdint>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

inline constexpr int spr_effect_magic_shield = 7210;
inline constexpr int spr_effect_shieldbuff = 7211;
inline constexpr int spr_effect_levibuff = 7212;
inline constexpr const char* snd_shield_hum = "shield_hum";

// The bubble of a shield on `my_parent`: when its `life` runs out (or is set to 0 from
// outside) it ends the owner's shield, also on a paused step.
class effect_magic_shield : public effect_parent {
public:
    REDCAPE_OBJECT(effect_magic_shield, effect_parent)
    int life = 10;
    engine::handle<engine::instance> my_parent;
    std::int64_t my_sound = -1;   // the looping hum's voice
    REDCAPE_FIELDS(life, my_parent, my_sound)
    effect_magic_shield() { sprite_index = spr_effect_magic_shield; }
    void on_create() override;
    void on_step() override;
    // A room that ends under the bubble must not leave its hum looping.
    void on_cleanup() override;
};

// A mote flying to `shield_instance` (a class or an instance), gone when it arrives or the
// target is gone. `shield_instance` holds a class or an instance, which the field list cannot
// show, so only the creator sets it.
class effect_mote : public effect_parent {
public:
    REDCAPE_OBJECT(effect_mote, effect_parent)
    engine::handle<engine::instance> my_parent;
    engine::target shield_instance;
    REDCAPE_FIELDS(my_parent)
    void on_step() override;
};

// An energy ball's mote to its shield bubble.
class effect_shieldbuff : public effect_mote {
public:
    REDCAPE_OBJECT(effect_shieldbuff, effect_mote)
    effect_shieldbuff() { sprite_index = spr_effect_shieldbuff; }
};

// A lackey's mote to the Puppeteer: its target is always the class `puppeteer`.
class effect_levibuff : public effect_mote {
public:
    REDCAPE_OBJECT(effect_levibuff, effect_mote)
    effect_levibuff() { sprite_index = spr_effect_levibuff; }
    void on_create() override;
};

}  // namespace game
