#pragma once
// The sensors that run a short scene while the hero stands in them: the resin shrine, which
// holds him crouching until he can cling to walls, and the prologue sensor, which closes the
// father's combat lessons with a fade to black into the first prologue room.
#include "engine/instance.hpp"

namespace game {

class sensor_resin : public engine::instance {
public:
    REDCAPE_OBJECT(sensor_resin, engine::instance)
    int life_max = 500;
    int life = 500;               // frames of the scene still to run
    REDCAPE_FIELDS(life_max, life)
    sensor_resin();
    void on_create() override;
    void on_step() override;      // also while paused
    void on_end_step() override;  // the touch, after the collision phase

private:
    bool holding() const { return life > 0 && life < life_max; }
};
// The message shows while fewer frames than this are left.
inline constexpr int resin_message_from = 400;

class sensor_roll_intro : public engine::instance {
public:
    REDCAPE_OBJECT(sensor_roll_intro, engine::instance)
    bool throw_blackscreen = false;   // the fade to the prologue is running
    REDCAPE_FIELDS(throw_blackscreen)
    sensor_roll_intro();
    void on_create() override;
    void on_step() override;          // also while paused
    void on_end_step() override;      // the touch
    void on_draw() override {}
};
inline constexpr double roll_intro_darken = 0.08, roll_intro_leaves_at = 0.95;
inline constexpr int roll_intro_after_step = 1;   // a later `intro_step` has no tutorial

}  // namespace game
