#pragma once
// The hero's purely visual effects (dust, streaks, sparks, the fury aura, the victory cheer).
// The shared effects his actions also make (the guard spark, the static of the sword dash, the
// smoke puff of a shadow) and the effect parent are the enemies' and come in with this header.
// None of them deals damage; each ends by itself.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/visual_effects.hpp"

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
inline constexpr const char* snd_cheer = "cheer";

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

}  // namespace game
