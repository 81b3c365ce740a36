#pragma once
// The foes' other stationary spells: hands rising under the hero, the divine and ice spears,
// the floor trap, the ground spike, the Necromancer's laser, slaughter field and striker, and
// the eyesor's ground spell. Like the lightning spells (lightning_spells.hpp) each strikes
// through enemy hitboxes on fixed frames of its animation.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/spell_schedule.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

inline constexpr int spr_effect_lighthand = 7020;
inline constexpr int spr_effect_darkhand = 7021;
inline constexpr int spr_effect_divhand = 7022;
inline constexpr int spr_effect_hands = 7023;
inline constexpr int spr_effect_divspear = 7024;   // the rain spears play it from frame 11
inline constexpr int spr_effect_ice_spear = 7025;
inline constexpr int spr_effect_ninja_trap = 7026;
inline constexpr int spr_effect_fooglerspike = 7027;
inline constexpr int spr_effect_laser_green = 7028;
inline constexpr int spr_effect_red_slaughter = 7029;
inline constexpr int spr_effect_necro_stand = 7030;
inline constexpr int spr_effect_eyesor_spell = 7031;

// The sounds these spells name only by what they do.
inline constexpr const char* snd_hand_rise = "hand_rise";
inline constexpr const char* snd_hand_burst = "ground_burst";
inline constexpr const char* snd_spear_call = "divspear_call";
inline constexpr const char* snd_eyesor_spell = "eyesor_spell";

// The three hands share one design; they credit themselves until their caster says otherwise,
// and strike with the `my_damage` the caster writes.
class hand_spell : public spell_effect {
public:
    using base_type = spell_effect;
    void on_create() override;
};

class effect_lighthand : public hand_spell {
public:
    REDCAPE_OBJECT(effect_lighthand, spell_effect)
    effect_lighthand() { sprite_index = spr_effect_lighthand; }
    void on_step() override;
};

class effect_darkhand : public hand_spell {
public:
    REDCAPE_OBJECT(effect_darkhand, spell_effect)
    effect_darkhand() { sprite_index = spr_effect_darkhand; }
    void on_step() override;
};

class effect_divhand : public hand_spell {
public:
    REDCAPE_OBJECT(effect_divhand, spell_effect)
    effect_divhand() { sprite_index = spr_effect_divhand; }
    void on_step() override;
};

// A light hand at the hero's position for the caster, damage 1.
effect_lighthand* cast_lighthand(enemy_record& caster);

// Gurmathen's grabbing hands: they grab and end while the world is paused too.
class effect_hands : public running_spell {
public:
    REDCAPE_OBJECT(effect_hands, spell_effect)
    effect_hands() { sprite_index = spr_effect_hands; }
    void on_step() override;
};

// One set at a time: at the hero's x on the caster's ground line, or null while a set is out.
effect_hands* cast_hands(enemy_record& gurmathen);

class effect_divspear : public spell_effect {
public:
    REDCAPE_OBJECT(effect_divspear, spell_effect)
    effect_divspear() { sprite_index = spr_effect_divspear; }
    void on_create() override;
    void on_step() override;
    void rain();
};

class effect_divspear_rain : public spell_effect {
public:
    REDCAPE_OBJECT(effect_divspear_rain, spell_effect)
    effect_divspear_rain() { sprite_index = spr_effect_divspear; }
    void on_create() override;
    void on_step() override;
};

// Ends on its last frame while the world is paused, but strikes only while it runs.
class effect_ice_spear : public running_spell {
public:
    REDCAPE_OBJECT(effect_ice_spear, spell_effect)
    effect_ice_spear() { sprite_index = spr_effect_ice_spear; }
    void on_create() override;
    void on_step() override;
};

// At the hero's feet on the rogue's own layer.
effect_ice_spear* cast_ice_spear(enemy_record& rogue);

// A trap made where another already lies removes itself at once.
class effect_ninja_trap : public spell_effect {
public:
    REDCAPE_OBJECT(effect_ninja_trap, spell_effect)
    effect_ninja_trap() { sprite_index = spr_effect_ninja_trap; }
    void on_create() override;
    void on_step() override;
};

// A spike that overlaps another removes itself at once, so one cast leaves one spike a spot.
class effect_fooglerspike : public spell_effect {
public:
    REDCAPE_OBJECT(effect_fooglerspike, spell_effect)
    effect_fooglerspike() { sprite_index = spr_effect_fooglerspike; }
    void on_create() override;
    void on_step() override;
};
inline constexpr int fooglerspike_blow_life = 6;

// Four blows marching 20 px a frame along its facing.
class effect_laser_green : public spell_effect {
public:
    REDCAPE_OBJECT(effect_laser_green, spell_effect)
    effect_laser_green() { sprite_index = spr_effect_laser_green; }
    void on_create() override;
    void on_step() override;
};

// A new blow in every running frame of its window, so it keeps a stack of staggered ages.
class effect_red_slaughter : public running_spell {
public:
    REDCAPE_OBJECT(effect_red_slaughter, spell_effect)
    effect_red_slaughter() { sprite_index = spr_effect_red_slaughter; }
    void on_create() override;
    void on_step() override;
};

// Dives at 45 degrees toward the side of the hero it was made on, and glides on after its blow.
class effect_necro_stand : public spell_effect {
public:
    REDCAPE_OBJECT(effect_necro_stand, spell_effect)
    effect_necro_stand() { sprite_index = spr_effect_necro_stand; }
    void on_create() override;
    void on_step() override;
    void glide();
};

// 250 px beside the hero on the caster's facing side, 200 px above him; Tanasvos calls one
// only while the Soul Reaper is still undefeated. Null when none is called.
effect_necro_stand* cast_necro_stand(enemy_record& caster);

class effect_eyesor_spell : public spell_effect {
public:
    REDCAPE_OBJECT(effect_eyesor_spell, spell_effect)
    effect_eyesor_spell() { sprite_index = spr_effect_eyesor_spell; }
    void on_create() override;
    void on_step() override;
};

}  // namespace game
