#pragma once
// The lightning and energy spells the casters put on or around the hero, and the obelisk's
// thunder flash: each plays its animation once and strikes on fixed frames of it (see
// spell_schedule.hpp). The blows are enemy hitboxes, except Pigman's two bolts, which the hero
// meets himself (his own collision rules).
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/spell_schedule.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

class player;

inline constexpr int spr_effect_lightning_pigman_h = 7000;
inline constexpr int spr_effect_lightning_pigman_v = 7001;
inline constexpr int spr_effect_lightning_captain_cast = 7002;
inline constexpr int spr_effect_lightning_captain_actual = 7003;
inline constexpr int spr_effect_magic_lightning = 7004;
inline constexpr int spr_effect_raijin = 7005;
inline constexpr int spr_effect_lightning_arrow = 7006;
inline constexpr int spr_effect_lightning_strike = 7007;
inline constexpr int spr_effect_energy_rain = 7008;
inline constexpr int spr_effect_energy_small_vertical = 7009;
inline constexpr int spr_effect_thunder_trap = 7010;

// The sounds these spells name only by what they do.
inline constexpr const char* snd_volley_windup = "lightning_arrow_charge";
inline constexpr const char* snd_volley_impact = "lightning_arrow_strike";
inline constexpr const char* snd_slam_windup = "energy_charge";
inline constexpr const char* snd_slam_burst = "energy_burst";

// A spell whose rows say themselves what runs while the world is paused: its animation runs
// on through a pause, so its "paused or not" windows are met once each and its end comes.
// Not a class of its own.
class running_spell : public spell_effect {
public:
    using base_type = spell_effect;
    void on_begin_step() override {}
};

// A spell cast at the hero's feet that is not inside a wall drops 1 px onto the ground.
void drop_into_ground(engine::instance& self);

// Follows Pigman by his record, which his cast leaves in `my_parent`.
class effect_lightning_pigman_h : public spell_effect {
public:
    REDCAPE_OBJECT(effect_lightning_pigman_h, spell_effect)
    std::string dir;   // Pigman's facing when the bolt was made; taken on its first step
    REDCAPE_FIELDS(dir)
    effect_lightning_pigman_h() { sprite_index = spr_effect_lightning_pigman_h; }
    void on_create() override;
    void on_step() override;
    void follow_pigman();
    // Pigman, or null (reported once): only he casts these, and he outlives them.
    enemy_record* pigman() const;
};

class effect_lightning_pigman_v : public spell_effect {
public:
    REDCAPE_OBJECT(effect_lightning_pigman_v, spell_effect)
    effect_lightning_pigman_v() { sprite_index = spr_effect_lightning_pigman_v; }
    void on_create() override;
    void on_step() override;
};


// Pigman's casts, at his position: the horizontal bolt, and the vertical one 20 px above.
effect_lightning_pigman_h* cast_pigman_bolt_h(enemy_record& pigman);
effect_lightning_pigman_v* cast_pigman_bolt_v(enemy_record& pigman);

// The captain's storm bolt: strikes the hero at its end once the captain's
// `save_from_thunder` has run out.
class effect_lightning_captain_cast : public spell_effect {
public:
    REDCAPE_OBJECT(effect_lightning_captain_cast, spell_effect)
    effect_lightning_captain_cast() { sprite_index = spr_effect_lightning_captain_cast; }
    void on_create() override;
    void on_step() override;
    void strike_unless_saved();
};

class effect_lightning_captain_actual : public spell_effect {
public:
    REDCAPE_OBJECT(effect_lightning_captain_actual, spell_effect)
    effect_lightning_captain_actual() { sprite_index = spr_effect_lightning_captain_actual; }
    void on_create() override;
    void on_step() override;
};

class effect_magic_lightning : public spell_effect {
public:
    REDCAPE_OBJECT(effect_magic_lightning, spell_effect)
    effect_magic_lightning() { sprite_index = spr_effect_magic_lightning; }
    void on_step() override;
};

// The Puppeteer's row: seven bolts at the same places whatever the hero does.
inline constexpr double magic_lightning_y = 670;
inline constexpr double magic_lightning_first_x = 288;
inline constexpr double magic_lightning_gap = 128;
inline constexpr int magic_lightning_count = 7;
void cast_magic_lightning_row(enemy_record& puppeteer);

class effect_raijin : public spell_effect {
public:
    REDCAPE_OBJECT(effect_raijin, spell_effect)
    bool first = true;   // may chain one more strike (only while a magus lives)
    REDCAPE_FIELDS(first)
    effect_raijin() { sprite_index = spr_effect_raijin; }
    void on_create() override;
    void on_step() override;
    void chain();
};

class effect_lightning_arrow : public spell_effect {
public:
    REDCAPE_OBJECT(effect_lightning_arrow, spell_effect)
    effect_lightning_arrow() { sprite_index = spr_effect_lightning_arrow; }
    void on_create() override;
    void on_step() override;
};

class effect_lightning_strike : public running_spell {
public:
    REDCAPE_OBJECT(effect_lightning_strike, spell_effect)
    effect_lightning_strike() { sprite_index = spr_effect_lightning_strike; }
    void on_create() override;
    void on_step() override;
};

class effect_energy_rain : public spell_effect {
public:
    REDCAPE_OBJECT(effect_energy_rain, spell_effect)
    effect_energy_rain() { sprite_index = spr_effect_energy_rain; }
    void on_create() override;
    void on_step() override;
};

// The energy pillar: `clones` more follow it, each a half-size pillar under the hero's feet as
// he stands when the one before it strikes.
class effect_energy_small_vertical : public spell_effect {
public:
    REDCAPE_OBJECT(effect_energy_small_vertical, spell_effect)
    int clones = 0;
    REDCAPE_FIELDS(clones)
    effect_energy_small_vertical() { sprite_index = spr_effect_energy_small_vertical; }
    void on_create() override;
    void on_step() override;
    void copy_under_hero();
};

// The obelisk's flash; the obelisk itself kills.
class effect_thunder_trap : public spell_effect {
public:
    REDCAPE_OBJECT(effect_thunder_trap, spell_effect)
    effect_thunder_trap() { sprite_index = spr_effect_thunder_trap; }
    void on_create() override;
    void on_step() override;
};

}  // namespace game
