#pragma once
// The hero's purely visual effects (dust, streaks, sparks, the fury aura, the victory cheer)
// and the few shared effects his actions make: the guard spark, the static of the sword dash
// and the smoke puff of a shadow. None of them deals damage; each ends by itself.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

class player;

// Sprite numbers of the effects in data/sprites.json.
inline constexpr int spr_effect_player_move = 2110;
inline constexpr int spr_effect_player_dodge = 2111;
inline constexpr int spr_effect_player_dash = 2112;
inline constexpr int spr_effect_player_parry = 2113;
inline constexpr int spr_effect_player_plunge = 2114;
inline constexpr int spr_effect_player_furybuff = 2115;
inline constexpr int spr_effect_hit_red = 2116;
inline constexpr int spr_effect_parry = 2130;
inline constexpr int spr_effect_static_enemy = 2131;
inline constexpr int spr_effect_stalkerspawn = 2132;

inline constexpr const char* effects_layer = "Instances_Effects";
inline constexpr const char* snd_cheer = "cheer";

// The parent of the effect objects: their animations stand still while the world is paused.
class effect_parent : public engine::instance {
public:
    REDCAPE_OBJECT(effect_parent, engine::instance)
    void on_begin_step() override;
};

// The one hero in the room, or null.
player* effect_hero();

// Dust at the feet of each footstep of the run: its animation once.
class effect_player_move : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_move, effect_parent)
    effect_player_move() { sprite_index = spr_effect_player_move; }
    void on_animation_end() override;
};

// The dust of a roll: its animation once.
class effect_player_dodge : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_dodge, effect_parent)
    effect_player_dodge() { sprite_index = spr_effect_player_dodge; }
    void on_animation_end() override;
};

// The streak of a parry dodge, facing the hero's way when made.
class effect_player_dash : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_dash, effect_parent)
    effect_player_dash() { sprite_index = spr_effect_player_dash; }
    void on_create() override;
    void on_step() override;
};

// The spark of a parry that breaks a guard (the hero's, or a foe's against him).
class effect_player_parry : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_parry, effect_parent)
    effect_player_parry() { sprite_index = spr_effect_player_parry; }
    void on_create() override;
    void on_step() override;
};

// The landing burst of the plunge; it starts on its second picture.
class effect_player_plunge : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_plunge, effect_parent)
    effect_player_plunge() { sprite_index = spr_effect_player_plunge; }
    void on_create() override;
    void on_step() override;
};

// The fury aura of a swing: hidden on the frame it is made, then carried on the hero.
class effect_player_furybuff : public effect_parent {
public:
    REDCAPE_OBJECT(effect_player_furybuff, effect_parent)
    effect_player_furybuff() { sprite_index = spr_effect_player_furybuff; }
    void on_create() override;
    void on_step() override;
};

// The red spark of a blow on the hero. Its maker turns it away from the blow.
class effect_hit_red : public effect_parent {
public:
    REDCAPE_OBJECT(effect_hit_red, effect_parent)
    effect_hit_red() { sprite_index = spr_effect_hit_red; }
    // Points along the line from the blow to the hero, upside down when the blow came from
    // his right, so that the spark never shows upside down.
    void point_away_from(double blow_x, double blow_y, double hero_x, double hero_y);
    void on_step() override;
};

// The looping cheer of the victory pose; no picture. It lasts while its hero holds the pose.
class effect_cheer : public effect_parent {
public:
    REDCAPE_OBJECT(effect_cheer, effect_parent)
    engine::handle<player> my_parent;
    REDCAPE_FIELDS(my_parent)
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
};

// The spark of a blow that meets a guard or a block; a block makes it from frame 25.
class effect_parry : public effect_parent {
public:
    REDCAPE_OBJECT(effect_parry, effect_parent)
    effect_parry() { sprite_index = spr_effect_parry; }
    void on_step() override;
};

// Electric static drawn on `my_parent` (itself unless its maker says otherwise).
class effect_static_enemy : public effect_parent {
public:
    REDCAPE_OBJECT(effect_static_enemy, effect_parent)
    engine::handle<engine::instance> my_parent;
    REDCAPE_FIELDS(my_parent)
    effect_static_enemy() { sprite_index = spr_effect_static_enemy; }
    void on_create() override;
    void on_step() override;
};

// A puff of smoke.
class effect_stalkerspawn : public effect_parent {
public:
    REDCAPE_OBJECT(effect_stalkerspawn, effect_parent)
    effect_stalkerspawn() { sprite_index = spr_effect_stalkerspawn; }
    void on_step() override;
};

}  // namespace game
