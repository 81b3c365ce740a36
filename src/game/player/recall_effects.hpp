#pragma once
// The recalls' effect objects: what each recall shows, and the damage that the instant ones
// write straight into the foes' fields (no hit-stop, no guard). The lasting powers' per-step
// work is in recall_powers.hpp.
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

struct enemy_record;

inline constexpr int spr_effect_recall_heal = 8500;
inline constexpr int spr_effect_recall_hands = 8501;
inline constexpr int spr_effect_recall_lightning_player = 8502;
inline constexpr int spr_effect_recall_lightning = 8503;
inline constexpr int spr_effect_recall_vortex = 8504;
inline constexpr int spr_effect_recall_dragonhead = 8505;
inline constexpr int spr_effect_recall_swords = 8506;
inline constexpr int spr_effect_light_player = 8507;
inline constexpr int spr_effect_lightning_bolt_player = 8508;

// Mother's Blessing: stays where it was cast and fills the hero's health while its hands
// are raised (between its frames 3 and 5).
class effect_recall_heal : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_heal, effect_parent)
    effect_recall_heal() { sprite_index = spr_effect_recall_heal; }
    void on_create() override;
    void on_step() override;
};

// Hands of Doom: a hand under a grounded foe. It grips whatever foe touches it, paused or not,
// and replays its grip (frames 4 to 10) `cycle` more times before letting go.
class effect_recall_hands : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_hands, effect_parent)
    int cycle = 5;
    REDCAPE_FIELDS(cycle)
    effect_recall_hands() { sprite_index = spr_effect_recall_hands; }
    void on_create() override;
    void on_step() override;
};

// Thunder's Call's opening bolt beside the hero; as it ends it strikes the aggressive foes
// around him.
class effect_recall_lightning_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_lightning_player, effect_parent)
    effect_recall_lightning_player() { sprite_index = spr_effect_recall_lightning_player; }
    void on_create() override;
    void on_step() override;
};

// A strike of Thunder's Call on a foe: only the picture and its sound; the damage comes with it.
class effect_recall_lightning : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_lightning, effect_parent)
    effect_recall_lightning() { sprite_index = spr_effect_recall_lightning; }
    void on_create() override;
    void on_step() override;
};

// The whirl that opens and closes Ethereal Ride (other scenes use it too).
class effect_recall_vortex : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_vortex, effect_parent)
    effect_recall_vortex() { sprite_index = spr_effect_recall_vortex; }
    void on_create() override;
    void on_step() override;
};

// Dragon's Embrace: a head that rides on `my_target` and bites it once at its frame 21. A
// target that goes first leaves the head where it was, biting nothing.
class effect_recall_dragonhead : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_dragonhead, effect_parent)
    engine::handle<enemy_record> my_target;
    REDCAPE_FIELDS(my_target)
    effect_recall_dragonhead() { sprite_index = spr_effect_recall_dragonhead; }
    void on_create() override;
    void on_step() override;
};

// A Rain Swords blade: falls 10 px a step for 100 unpaused steps. The foe it touches deals
// with it (and removes it).
class effect_recall_swords : public effect_parent {
public:
    REDCAPE_OBJECT(effect_recall_swords, effect_parent)
    int life = 100;
    REDCAPE_FIELDS(life)
    effect_recall_swords() { sprite_index = spr_effect_recall_swords; }
    void on_create() override;
    void on_step() override;
};

// The orange glow on the hero while Demon's Inferno burns: a flicker towards a random
// brightness every `frequency` steps, up to `brightest`.
class effect_light_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_light_player, effect_parent)
    int life = 600;
    int flicker = 2;
    double target_alpha = 0.2;
    int frequency = 3;
    double brightest = 0.4;
    REDCAPE_FIELDS(life, flicker, target_alpha, frequency, brightest)
    effect_light_player() { sprite_index = spr_effect_light_player; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The hero's lightning projectile: 6 px a step along `dir` ("up", "right" or "left") for
// 120 steps. The foes' and illusions' handlers meet it.
class effect_lightning_bolt_player : public effect_parent {
public:
    REDCAPE_OBJECT(effect_lightning_bolt_player, effect_parent)
    int life = 120;
    std::string dir = "up";
    REDCAPE_FIELDS(life, dir)
    effect_lightning_bolt_player() { sprite_index = spr_effect_lightning_bolt_player; }
    void on_step() override;
};

}  // namespace game
