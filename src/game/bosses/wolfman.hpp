#pragma once
// The Wolfman, who never talks and heals while he fights.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class wolfman : public boss_frame {
public:
    REDCAPE_OBJECT(wolfman, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    wolfman() : boss_frame(boss_wolfman) {}

    static constexpr double regeneration = 0.005;   // per unpaused frame
    static constexpr double regeneration_floor = 2;  // at or below this it heals no more

protected:
    void boss_step() override;
};

}  // namespace game
