#pragma once
// Flereghan, the demon who rises from a slime, never talks and answers the hero's leap in the air.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class flereghan : public boss_frame {
public:
    REDCAPE_OBJECT(flereghan, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    flereghan() : boss_frame(boss_flereghan) {}

    static constexpr int answer_pattern = 9;

protected:
    void boss_step() override;
};

}  // namespace game
