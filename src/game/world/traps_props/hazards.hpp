#pragma once
// The placed hazards that kill the hero on touch, besides the spike strip (`hitbox_spikes`, among
// the foes' blows): the vertical spinning blade, with the markers it turns at, and the magic
// flame barrier. Each is placed in a room by its class name. They hold no damage rule of their
// own: the hero's and the foes' collision handlers decide what a touch does.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"

namespace game {

// Sprites in data/sprites.json. Stops and flames take their size from the room object's
// rectangle, so every origin is the top-left corner.
inline constexpr int spr_trap_spinner_v = 8200;       // 32 x 32, 4 frames
inline constexpr int spr_trap_spinner_stop = 8201;    // 32 x 32, invisible
inline constexpr int spr_fire_static = 8202;          // 32 x 64, 5 frames

// An invisible marker at which a spinning blade turns.
class trap_spinner_stop : public engine::instance {
public:
    REDCAPE_OBJECT(trap_spinner_stop, engine::instance)
    trap_spinner_stop() {
        sprite_index = spr_trap_spinner_stop;
        visible = false;
    }
};

// A blade that runs up and down between two stops, standing still while the world is paused.
class trap_spinner_v : public engine::instance {
public:
    REDCAPE_OBJECT(trap_spinner_v, engine::instance)
    double my_speed = 1;   // px per unpaused frame
    REDCAPE_FIELDS(my_speed)

    trap_spinner_v() {
        sprite_index = spr_trap_spinner_v;
        direction = 270;   // starts downward
    }
    static void collisions(engine::collision_table<trap_spinner_v>& t) {
        t.on<trap_spinner_stop>(&trap_spinner_v::turn_at);
    }
    void on_step() override;
    void turn_at(trap_spinner_stop& stop);
};

// A flame of the magic barrier (gate row `gate_magic_flames`): gone for good once the row is
// open; otherwise it flickers from a random frame, out of step with its neighbours.
class fire_static : public engine::instance {
public:
    REDCAPE_OBJECT(fire_static, engine::instance)
    static constexpr gate_id row = gate_magic_flames;
    fire_static() { sprite_index = spr_fire_static; }
    void on_create() override;
};

}  // namespace game
