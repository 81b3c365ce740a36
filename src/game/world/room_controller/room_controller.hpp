#pragma once
// The room controller: in every playable room it resets the room-wide state, makes the particle
// systems, applies the room's set-up row, creates the hero one frame later and runs the second
// pass two frames after that; every frame it counts the thunder down.
#include "engine/instance.hpp"

namespace game {

struct setup_row;

class room_controller : public engine::instance {
public:
    REDCAPE_OBJECT(room_controller, engine::instance)
    // Its creation must see the placed rest points and come before every other placed creation.
    static constexpr bool is_create_first_class = true;

    double bg1_offset = 0, bg2_offset = 0, bg3_offset = 0, bg4_offset = 0;
    double emitter_x1 = 0, emitter_x2 = 0, emitter_y1 = 0, emitter_y2 = 0;
    int pre_rain = -1, pre_snow = -1;
    REDCAPE_FIELDS(bg1_offset, bg2_offset, bg3_offset, bg4_offset, emitter_x1, emitter_x2, emitter_y1,
                   emitter_y2, pre_rain, pre_snow)

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_cleanup() override;
    void on_draw() override {}

    // The vertical offset of backdrop layer 1 to 4.
    double bg_offset(int layer_number) const;

private:
    const setup_row* row_ = nullptr;
    void second_pass();
};

// The class the controller makes the hero of: the hero's own unless a test puts a stand-in
// over his record in its place (null restores the hero's).
void set_hero_class(const engine::class_info* cls);

// A background object of a backdrop set. The background classes that draw the layers derive
// from it (camera_overlay/backgrounds.hpp); they take their vertical offsets from the controller.
class backdrop_layer : public engine::instance {
public:
    REDCAPE_OBJECT(backdrop_layer, engine::instance)
    int object_number = 0;   // the set's background object
    int layer_number = 1;    // 1 to 4, nearest first
    REDCAPE_FIELDS(object_number, layer_number)
    void on_draw() override {}
};

// The level the ambience of a room starts at and the time it takes to reach full volume.
inline constexpr double ambience_start_factor = 0.1;
inline constexpr double ambience_fade_ms = 1000;
inline constexpr int ambience_priority = 1;
// The sound group the prologue rooms load.
inline constexpr int prologue_sound_group = 3;

}  // namespace game
