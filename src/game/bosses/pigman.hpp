#pragma once
// The Pigman of the changed pass, who never talks: his aftershocks are his to make and free.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class pigman : public boss_frame {
public:
    REDCAPE_OBJECT(pigman, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    pigman() : boss_frame(boss_pigman) {}

protected:
    void boss_created() override;
    void boss_destroyed() override;
};

}  // namespace game
