#pragma once
// What foes put into play beside their projectiles: the goblin's bomb with its burning fuse,
// which the hero can strike back, and its burst; the falling rock of the rockfalls; the
// tornado that confuses and the one that carries the hero off; and the energy orb that keeps
// a caster's magic shield up until it is struck.
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/player/effects.hpp"

namespace game {

class wall;
class hitbox_player;
struct player_record;

// Sprite numbers in data/sprites.json.
inline constexpr int spr_effect_goblinbomb = 7620;
inline constexpr int spr_effect_goblinboom = 7621;
inline constexpr int spr_effect_rock = 7622;
inline constexpr int spr_effect_rock_shadow = 7623;
inline constexpr int spr_effect_tornado_confuse = 7624;
inline constexpr int spr_effect_tornado_air_bolt = 7625;
inline constexpr int spr_effect_energyball = 7626;

// The throw's speed: 2 px per step for every whole hundred px of `gap` (a bounding-box
// distance), from 1 to 10. The goblin assassin throws at the hero's gap; a struck bomb flies
// back at its thrower's.
double goblinbomb_throw_speed(double gap);

// The goblin assassin's bomb: thrown in an arc, it lands, burns its fuse and bursts.
class effect_goblinbomb : public effect_parent {
public:
    REDCAPE_OBJECT(effect_goblinbomb, effect_parent)
    int life = 250;                  // the fuse
    engine::handle<engine::instance> my_parent;
    int my_damage = 1;
    double my_speed = 5;             // sideways, along `bomb_dir`
    double v_speed = -4;             // down positive
    std::string bomb_dir = "right";
    REDCAPE_FIELDS(life, my_parent, my_damage, my_speed, v_speed, bomb_dir)

    effect_goblinbomb() { sprite_index = spr_effect_goblinbomb; }
    static void collisions(engine::collision_table<effect_goblinbomb>& t);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void touch_hero(player_record& p);
    void struck(hitbox_player& h);
    bool grounded() const;
};

// The bomb's burst: harmful between its frames 1 and 5, gone after frame 8.
class effect_goblinboom : public effect_parent {
public:
    REDCAPE_OBJECT(effect_goblinboom, effect_parent)
    bool active = false;
    REDCAPE_FIELDS(active)
    effect_goblinboom() { sprite_index = spr_effect_goblinboom; }
    void on_create() override;
    void on_step() override;
};

// A rock of the rockfalls: put 400 px above the hero, it falls until it lands.
class effect_rock : public effect_parent {
public:
    REDCAPE_OBJECT(effect_rock, effect_parent)
    engine::handle<wall> my_wall;    // the ground found below it at creation
    REDCAPE_FIELDS(my_wall)
    effect_rock() { sprite_index = spr_effect_rock; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    // The y of the ground under it (the pigman's feet while one is there), or false.
    bool ground_line(double& out) const;
};

// The Reaper's tornado: drifts toward the hero and confuses him once it has looped.
class effect_tornado_confuse : public effect_parent {
public:
    REDCAPE_OBJECT(effect_tornado_confuse, effect_parent)
    int rotations = 0;               // loops played back, 0 to 5
    bool active = false;             // true from the first loop on
    engine::handle<engine::instance> my_parent;
    int my_damage = 1;
    REDCAPE_FIELDS(rotations, active, my_parent, my_damage)
    effect_tornado_confuse() { sprite_index = spr_effect_tornado_confuse; }
    void on_create() override;
    void on_step() override;
};

// Made on the hero by an air bolt that hit him: holds him without control for its whole
// animation and carries him to `my_spawner` (the first air wisp, whose bolt made it) in
// frames 5 to 9.
class effect_tornado_air_bolt : public effect_parent {
public:
    REDCAPE_OBJECT(effect_tornado_air_bolt, effect_parent)
    engine::target my_spawner;       // a class or an instance; not a named field
    effect_tornado_air_bolt() { sprite_index = spr_effect_tornado_air_bolt; }
    void on_create() override;
    void on_step() override;
};

// An orb of a caster's shield spell: sends a mote to the shield every 10 steps; struck or
// spent, it may end the shield.
class effect_energyball : public effect_parent {
public:
    REDCAPE_OBJECT(effect_energyball, effect_parent)
    int life = 300;
    engine::handle<engine::instance> my_parent;
    engine::handle<engine::instance> shield_instance;   // the caster's shield bubble
    REDCAPE_FIELDS(life, my_parent, shield_instance)
    effect_energyball() { sprite_index = spr_effect_energyball; }
    static void collisions(engine::collision_table<effect_energyball>& t);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void struck(hitbox_player& h);
};

}  // namespace game
