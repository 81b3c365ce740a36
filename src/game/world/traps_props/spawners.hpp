#pragma once
// The props that bring danger into a room over time: the rock spawner that drops a rock over
// the hero every 100 to 200 frames, the Pigman's timed rockfall, and the stalker spawner that
// brings a foe out of the ground under him. Each is placed in a room by its class name (the
// rockfall is made by the Pigman's attack). They depend only on the engine, so the lightnings
// and the Pigman that remove or restart them reach them typed.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

// Invisible markers in data/sprites.json.
inline constexpr int spr_rock_spawner = 6640;      // 32 x 32
inline constexpr int spr_stalker_spawner = 6641;   // 64 x 64, origin top-left

class rock_spawner : public engine::instance {
public:
    REDCAPE_OBJECT(rock_spawner, engine::instance)
    rock_spawner() {
        sprite_index = spr_rock_spawner;
        visible = false;
    }
    void on_create() override;
    void on_alarm(int n) override;
};

// Shakes and lifts the view for `life` unpaused frames and drops a rock on the hero every 60.
class rock_spawner_pigman : public engine::instance {
public:
    REDCAPE_OBJECT(rock_spawner_pigman, engine::instance)
    static constexpr int full_life = 300;
    int life = full_life;
    REDCAPE_FIELDS(life)

    rock_spawner_pigman() { visible = false; }
    void on_step() override;
};

// The Pigman's falling-rock attack: a rockfall on `layer`, or the running one started again.
rock_spawner_pigman& start_pigman_rockfall(int layer);

class stalker_spawner : public engine::instance {
public:
    REDCAPE_OBJECT(stalker_spawner, engine::instance)
    stalker_spawner() {
        sprite_index = spr_stalker_spawner;
        visible = false;
    }
    void on_step() override;
};

}  // namespace game
