#pragma once
// The fire spells the fire casters put where they strike, as a rule under the hero: each
// plays its animation once and makes its blows, copies or follow-up on fixed frames of it
// (see spell_schedule.hpp). The blows are enemy hitboxes; only the flame tornado kills by
// touch, through the hero's own handler while it is `active`.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/spell_schedule.hpp"

namespace game {

inline constexpr int spr_effect_fireshield_green = 7300;
inline constexpr int spr_effect_fireshield_red = 7301;
inline constexpr int spr_effect_firevortex = 7302;
inline constexpr int spr_effect_firespray = 7303;
inline constexpr int spr_effect_fireslash = 7304;
inline constexpr int spr_effect_firehammer = 7305;
inline constexpr int spr_effect_fire_column = 7306;
inline constexpr int spr_effect_fire_column_late = 7307;
inline constexpr int spr_effect_dragonhead = 7308;
inline constexpr int spr_effect_dragonbreath_small = 7309;
inline constexpr int spr_effect_tornado_flame = 7310;
inline constexpr int spr_effect_meteors = 7311;

// The sounds the fire spells name by role; the fire sound is shared by every fire effect.
inline constexpr const char* snd_fire = "fire";
inline constexpr const char* snd_fire_slash = "slash";
inline constexpr const char* snd_fire_roar = "dragon_roar";
inline constexpr const char* snd_fire_meteor = "eff_meteors";

// A spell that sinks onto the ground under it and chains `clones` more copies of itself, each
// under the hero as he stands when this one reaches its clone window.
// Not a class of its own: only the fields and the rule the three share.
class chained_fire_spell : public spell_effect {
public:
    using base_type = spell_effect;
    int clones = 0;
    REDCAPE_FIELDS(clones)
    // The clone rule: at most one copy however long the window lasts.
    template <class Self>
    void clone_under_hero();
};

class effect_fireshield_green : public chained_fire_spell {
public:
    REDCAPE_OBJECT(effect_fireshield_green, spell_effect)
    effect_fireshield_green() { sprite_index = spr_effect_fireshield_green; }
    void on_create() override;
    void on_step() override;
    void copy() { clone_under_hero<effect_fireshield_green>(); }
};

class effect_fireshield_red : public chained_fire_spell {
public:
    REDCAPE_OBJECT(effect_fireshield_red, spell_effect)
    effect_fireshield_red() { sprite_index = spr_effect_fireshield_red; }
    void on_create() override;
    void on_step() override;
    void copy() { clone_under_hero<effect_fireshield_red>(); }
};

class effect_firevortex : public chained_fire_spell {
public:
    REDCAPE_OBJECT(effect_firevortex, spell_effect)
    effect_firevortex() { sprite_index = spr_effect_firevortex; }
    void on_create() override;
    void on_step() override;
    void copy() { clone_under_hero<effect_firevortex>(); }
};

class effect_firespray : public spell_effect {
public:
    REDCAPE_OBJECT(effect_firespray, spell_effect)
    effect_firespray() { sprite_index = spr_effect_firespray; }
    void on_create() override;
    void on_step() override;
};

// Creeps toward the hero until frame 7, then strikes where it stands.
class effect_fireslash : public spell_effect {
public:
    REDCAPE_OBJECT(effect_fireslash, spell_effect)
    effect_fireslash() { sprite_index = spr_effect_fireslash; }
    void on_create() override;
    void on_step() override;
    void creep();
};

// Creeps like the slash; its end always brings a dragon head onto the hero.
class effect_firehammer : public spell_effect {
public:
    REDCAPE_OBJECT(effect_firehammer, spell_effect)
    effect_firehammer() { sprite_index = spr_effect_firehammer; }
    void on_create() override;
    void on_step() override;
    void creep();
    void on_destroy() override;
};

class effect_fire_column : public spell_effect {
public:
    REDCAPE_OBJECT(effect_fire_column, spell_effect)
    effect_fire_column() { sprite_index = spr_effect_fire_column; }
    void on_create() override;
    void on_step() override;
};

// Not a kind of the ordinary column: it yields to an ordinary one, never to its own kind.
class effect_fire_column_late : public spell_effect {
public:
    REDCAPE_OBJECT(effect_fire_column_late, spell_effect)
    effect_fire_column_late() { sprite_index = spr_effect_fire_column_late; }
    void on_create() override;
    void on_step() override;
};

// Follows the hero until frame 19, then bites where he was.
class effect_dragonhead : public spell_effect {
public:
    REDCAPE_OBJECT(effect_dragonhead, spell_effect)
    effect_dragonhead() { sprite_index = spr_effect_dragonhead; }
    void on_step() override;
    void follow();
};

class effect_dragonbreath_small : public spell_effect {
public:
    REDCAPE_OBJECT(effect_dragonbreath_small, spell_effect)
    effect_dragonbreath_small() { sprite_index = spr_effect_dragonbreath_small; }
    void on_create() override;
    void on_step() override;
};

class effect_tornado_flame : public spell_effect {
public:
    REDCAPE_OBJECT(effect_tornado_flame, spell_effect)
    bool active = false;   // kills the hero on touch
    REDCAPE_FIELDS(active)
    effect_tornado_flame() { sprite_index = spr_effect_tornado_flame; }
    void on_create() override;
    void on_step() override;
    void update_active() { active = image_index > 4 && image_index < 11; }
};

class effect_meteors : public spell_effect {
public:
    REDCAPE_OBJECT(effect_meteors, spell_effect)
    effect_meteors() { sprite_index = spr_effect_meteors; }
    void on_step() override;
};

}  // namespace game
