#pragma once
// The Captain of the Knights calls a rain storm at 60 health, holding the hero while he raises
// it, after which his lightning strikes the hero once a grace has run out.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class captain : public boss_frame {
public:
    REDCAPE_OBJECT(captain, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, called_rain, talked,
                   force_phase_2, rain_started)
    captain() : boss_frame(boss_captain) {}

    static constexpr double storm_health = 60;
    static constexpr int storm_pattern = 6;
    static constexpr int storm_animation = 514;
    static constexpr double rain_frame = 6, scene_end_frame = 12;
    static constexpr int rain_per_frame = 30;
    static constexpr int thunder_grace = 60;

    bool called_rain = false;    // the rain-calling scene has finished
    bool talked = false;         // the rain was called: the removal ends the storm
    bool force_phase_2 = false;  // the forced talk has been re-armed for the storm talk
    bool rain_started = false;   // the scene has turned the weather to rain

protected:
    void boss_created() override;
    void boss_movement() override;
    void boss_destroyed() override;

private:
    void rain_scene();
};

}  // namespace game
