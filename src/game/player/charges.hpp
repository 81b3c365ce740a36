#pragma once
// The sword charges: the bursts a swing fires when it releases a charge, and the visuals that
// stay on the hero while he holds one. The bursts deal no damage themselves; what they do to
// a foe is the foe's own handler for each burst class.
#include <string>

#include "engine/fields.hpp"
#include "game/player/effects.hpp"

namespace game {

class player;

inline constexpr int spr_effect_lightning_player = 2120;
inline constexpr int spr_effect_fire_player = 2121;
inline constexpr int spr_effect_mistbolt = 2122;
inline constexpr int spr_effect_static_player = 2123;
inline constexpr int spr_effect_fire_charge = 2124;
inline constexpr int spr_effect_mist_charge = 2125;

inline constexpr const char* snd_mage_black = "mage_black_sound";

// The electric burst, steered by `dir` ("right", "left" or "up"): sideways it keeps 20 px
// ahead of the hero at the height it was made; upwards it stands on him, turned a quarter.
class effect_lightning_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_lightning_player, effect_parent)
    std::string dir = "right";
    REDCAPE_FIELDS(dir)
    effect_lightning_player() { sprite_index = spr_effect_lightning_player; }
    void on_create() override;
    void on_step() override;
};

// The fire burst: it stays where it was made, facing the hero's way.
class effect_fire_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_fire_player, effect_parent)
    effect_fire_player() { sprite_index = spr_effect_fire_player; }
    void on_create() override;
    void on_step() override;
};

// The mist bolt: harmless until its third picture has passed (`active`).
class effect_mistbolt : public effect_parent {
public:
    REDCAPE_OBJECT(effect_mistbolt, effect_parent)
    bool active = false;
    REDCAPE_FIELDS(active)
    effect_mistbolt() { sprite_index = spr_effect_mistbolt; }
    void on_create() override;
    void on_step() override;
};

// Held visuals: one is made per gain of its charge, follows the hero paused or not, and goes
// on the first step on which the charge's timer is 0 or less.
class effect_static_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_static_player, effect_parent)
    effect_static_player() { sprite_index = spr_effect_static_player; }
    void on_step() override;
};
class effect_fire_charge : public effect_parent {
public:
    REDCAPE_OBJECT(effect_fire_charge, effect_parent)
    effect_fire_charge() { sprite_index = spr_effect_fire_charge; }
    void on_step() override;
};
class effect_mist_charge : public effect_parent {
public:
    REDCAPE_OBJECT(effect_mist_charge, effect_parent)
    effect_mist_charge() { sprite_index = spr_effect_mist_charge; }
    void on_step() override;
};

// Which charges a swing releases.
enum class charge_release {
    all,           // ground, air and dash swings: electric, fire, mist and the Magic Sword
    all_ground,    // a ground swing: as `all`, and the electric charge adds an unblockable blow
    electric_up,   // upward swings: the electric charge alone, its burst turned upwards
};

// Fires the charges the swing releases, in their order, with the swing's blade at
// (blade_x, blade_y); each released timer goes to 0 except the Magic Sword's, which lasts
// until it runs out.
void player_fire_charges(player& p, charge_release release, double blade_x, double blade_y);

}  // namespace game
