#pragma once
// The traps that work without a foe behind them: the pressure plate and the arrow springs it
// arms, their arrows, the small lightning obelisk, the static field and the chain weight. Each
// is placed in a room by its class name. Arrows and the weight's blow hold no damage rule of
// their own: the hero's and the foes' collision handlers decide what a touch does. The
// obelisk and the static field write the hero's fields themselves.
#include <cstdint>
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/hitboxes.hpp"

namespace game {

class wall;
class hitbox_player;

// Sprites in data/sprites.json.
inline constexpr int spr_trap_step = 6600;             // 32 x 12, origin top-left
inline constexpr int spr_trap_arrow_spring = 6601;     // 16 x 16, origin in the middle
inline constexpr int spr_trap_arrow = 6602;            // 24 x 4, origin in the middle
inline constexpr int spr_trap_obelisk_small = 6603;    // 32 x 64, 8 frames
inline constexpr int spr_static_trap = 6604;           // 48 x 48, 10 frames, origin in the middle
inline constexpr int spr_chain_target = 6605;          // 24 x 64, origin at the chain's top
inline constexpr int spr_hitbox_medium = 6606;         // 40 x 24, origin in the middle

// A plate arms every trap of this class less than this far from it (box to box).
inline constexpr double trap_step_reach = 300;

// The class of the traps a pressure plate drives; `active` is the plate's signal, which the
// trap consumes.
class trap_pressure : public engine::instance {
public:
    REDCAPE_OBJECT(trap_pressure, engine::instance)
    bool active = false;
    REDCAPE_FIELDS(active)
};

// The plate: a press sinks it 8 px, holds it and lets it rise, and arms the traps around it.
class trap_step : public engine::instance {
public:
    REDCAPE_OBJECT(trap_step, engine::instance)
    double starting_y = 0;
    int steps_active = 0;   // frames of the press cycle left
    bool pressed = false;
    REDCAPE_FIELDS(starting_y, steps_active, pressed)

    trap_step() { sprite_index = spr_trap_step; }
    void on_create() override { starting_y = y; }
    void on_step() override;
};

// Shoots one arrow along its own angle each time a plate arms it.
class trap_arrow_spring : public trap_pressure {
public:
    REDCAPE_OBJECT(trap_arrow_spring, trap_pressure)
    trap_arrow_spring() { sprite_index = spr_trap_arrow_spring; }
    void on_step() override;
};

class trap_arrow : public engine::instance {
public:
    REDCAPE_OBJECT(trap_arrow, engine::instance)
    int iframes = 10;                       // frames during which walls do not stop it
    engine::handle<engine::instance> my_parent;   // the spring it flies for; itself by default
    int life = 200;                         // frames left
    REDCAPE_FIELDS(iframes, my_parent, life)

    trap_arrow() {
        sprite_index = spr_trap_arrow;
        image_alpha = 0;   // shown from its first step, once it has its spring's angle
    }
    static void collisions(engine::collision_table<trap_arrow>& t);
    void on_create() override;
    void on_step() override;
    void touch_wall(wall& w);
};

// Hums louder as the view comes near and kills an unshielded hero on touch.
class trap_obelisk_small : public engine::instance {
public:
    REDCAPE_OBJECT(trap_obelisk_small, engine::instance)
    std::int64_t my_sound = -1;   // the hum's voice
    bool active = false;          // from 10 frames after its creation
    double max_distance = 300;
    double my_volume = 0;
    int steps_till_check = 10;
    REDCAPE_FIELDS(my_sound, active, max_distance, my_volume, steps_till_check)

    trap_obelisk_small() { sprite_index = spr_trap_obelisk_small; }
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_cleanup() override;
    void on_destroy() override { on_cleanup(); }
};

// A short-lived field that stuns the hero once, only in the second half of its life.
class static_trap : public engine::instance {
public:
    REDCAPE_OBJECT(static_trap, engine::instance)
    int life = 80;
    bool active = true;   // false once it has stunned
    REDCAPE_FIELDS(life, active)

    static_trap() { sprite_index = spr_static_trap; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The weight's blow. It fits the hero's handling of the foes' melee blows: it lands on its
// first frames of contact (`life` 6) and a guard deflects it without harm to the weight.
class hitbox_medium : public hitbox_enemy_melee {
public:
    REDCAPE_OBJECT(hitbox_medium, hitbox_enemy_melee)
    static constexpr double damage = 1;
    hitbox_medium() { sprite_index = spr_hitbox_medium; }
    void on_create() override;
};

// Swings away when struck and deals a blow as it swings back through its lowest point. It
// swings whether or not the game is paused.
class chain_target : public engine::instance {
public:
    REDCAPE_OBJECT(chain_target, engine::instance)
    bool swinging = false;
    std::string swing_dir = "right";
    double angle = 0;      // degrees, counter-clockwise
    bool topped = false;   // the swing has reached its top and is coming back
    // Read by the hero's guard as the parent of the blow: a deflect never breaks the weight.
    int parry_health = 10000;
    bool parried = false;
    REDCAPE_FIELDS(swinging, swing_dir, angle, topped, parry_health, parried)

    chain_target() { sprite_index = spr_chain_target; }
    static void collisions(engine::collision_table<chain_target>& t);
    void on_step() override;
    void struck(hitbox_player& h);
};

}  // namespace game
