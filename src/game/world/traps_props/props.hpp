#pragma once
// The props that shape how a room is crossed: falling platforms that crumble under the hero and
// grow back (with the manager that places the first one), crates that drop and break, and the
// breakable obelisk. Each is placed in a room by its class name.
#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

class hitbox_player;
class effect_goblinboom;

// Sprites in data/sprites.json. The platforms' nine frames are the crumbling (and, for the
// growing-back form, the regrowth) that plays once their count runs out.
inline constexpr int spr_platform_falling = 6620;           // 64 x 16, 9 frames, origin top-left
inline constexpr int spr_platform_falling_reverse = 6621;   // 64 x 16, 9 frames, origin top-left
inline constexpr int spr_platform_falling_manager = 6622;   // 64 x 16, invisible
inline constexpr int spr_crate = 6623;                      // 32 x 32, origin top-left
inline constexpr int spr_obelisk = 6624;                    // 32 x 64, 4 frames
inline constexpr int spr_obelisk_small_death = 6625;        // 48 x 64, 18 frames

// Solid ground until the hero has stood on it or pressed against its side for 60 unpaused
// frames; then it crumbles with a fading white flash and leaves its growing-back form.
class platform_falling : public wall {
public:
    REDCAPE_OBJECT(platform_falling, wall)
    bool started = false;   // the hero has touched it
    int life = 60;          // frames left before it crumbles
    double flash_alpha = 1;
    engine::colour flash_color = 0xFFFFFF;
    REDCAPE_FIELDS(started, life, flash_alpha, flash_color)

    platform_falling() {
        sprite_index = spr_platform_falling;
        image_speed = 0;
    }
    void on_step() override;
    void on_draw() override;
};

// Not solid: waits 120 unpaused frames, grows back and leaves an intact platform.
class platform_falling_reverse : public engine::instance {
public:
    REDCAPE_OBJECT(platform_falling_reverse, engine::instance)
    int life = 120;   // frames left before it grows back
    REDCAPE_FIELDS(life)

    platform_falling_reverse() {
        sprite_index = spr_platform_falling_reverse;
        image_speed = 0;
    }
    void on_step() override;
};

// Places the first platform where it stands, unless one (intact or growing back) lies there.
class platform_falling_manager : public engine::instance {
public:
    REDCAPE_OBJECT(platform_falling_manager, engine::instance)
    platform_falling_manager() {
        sprite_index = spr_platform_falling_manager;
        visible = false;
    }
    void on_create() override;
};

// Falls onto the walls below it, paused or not; breaks when struck, when a goblin's bomb
// bursts on it or when it lands on the hero. It does not block anyone.
class crate : public engine::instance {
public:
    REDCAPE_OBJECT(crate, engine::instance)
    static constexpr double max_fall = 4;   // the cap, applied after the move
    double v_speed = 0;   // px per frame, downward positive
    double grv = 0.1;
    REDCAPE_FIELDS(v_speed, grv)

    crate() { sprite_index = spr_crate; }
    static void collisions(engine::collision_table<crate>& t);
    void on_step() override;
    void on_alarm(int n) override;
    void on_destroy() override;
    void struck(hitbox_player& h);
    void burst_on(effect_goblinboom& b);
};

// Topples at one blow and is gone when its crumbling animation ends.
class obelisk : public engine::instance {
public:
    REDCAPE_OBJECT(obelisk, engine::instance)
    bool alive = true;
    REDCAPE_FIELDS(alive)

    obelisk() { sprite_index = spr_obelisk; }
    static void collisions(engine::collision_table<obelisk>& t);
    void on_step() override;
    void struck(hitbox_player& h);
};

}  // namespace game
