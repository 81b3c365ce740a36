#pragma once
// The map-change triggers that act on their table row: touch triggers and doors. A placed
// trigger names its row in `trigger_name`; its box is its rectangle in the room.
#include <string>

#include "engine/instance.hpp"
#include "game/world/travel/trigger_table.hpp"

namespace game {

class map_trigger : public engine::instance {
public:
    REDCAPE_OBJECT(map_trigger, engine::instance)
    std::string trigger_name;
    REDCAPE_FIELDS(trigger_name)
    map_trigger();
    void on_create() override;
    // The plain triggers are never drawn.
    void on_draw() override {}
    const trigger_row* row() const { return row_; }

protected:
    // The plain triggers act on their row alone; a placed one without a known row says so once
    // and then does nothing. The special triggers have their constants in code.
    virtual bool needs_row() const { return true; }
    const trigger_row* row_ = nullptr;
};

// Calls change_map with its row's arrival and target in every frame the hero touches it.
class trigger_touch : public map_trigger {
public:
    REDCAPE_OBJECT(trigger_touch, map_trigger)
    // After the collision phase: the same positions the engine's collisions see.
    void on_end_step() override;
};

// A trigger that shows the interact prompt while the hero is near and acts on the press.
class prompt_trigger : public map_trigger {
public:
    REDCAPE_OBJECT(prompt_trigger, map_trigger)
    bool show_prompt = false;
    REDCAPE_FIELDS(show_prompt)
    prompt_trigger();
    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    virtual bool prompt_allowed() { return true; }
    virtual double prompt_rise() const { return 48; }
    virtual void act() {}
    // Drawn after the prompt by the doors that show themselves.
    virtual void draw_own_image() {}
};
// The prompt shows while the gap to the hero is below this.
inline constexpr double door_reach = 16;

class trigger_door : public prompt_trigger {
public:
    REDCAPE_OBJECT(trigger_door, prompt_trigger)

protected:
    void act() override;
};

// Puts the hero at its row's point of the same room at once: no fade, no freeze, no carry.
class trigger_inroom_door : public prompt_trigger {
public:
    REDCAPE_OBJECT(trigger_inroom_door, prompt_trigger)

protected:
    void act() override;
};

// The interact glyph of `controls_grid`: the gamepad's while one is connected.
int interact_glyph();
// The hero's interact press of this frame.
bool hero_pressed_interact();

}  // namespace game
