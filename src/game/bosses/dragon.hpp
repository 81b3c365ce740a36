#pragma once
// The dragon, who never talks and fights in an arena twice as tall as the others.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class dragon : public boss_frame {
public:
    REDCAPE_OBJECT(dragon, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, walls_stretched)
    dragon() : boss_frame(boss_dragon) {}

    bool walls_stretched = false;

protected:
    void boss_movement() override;
    void boss_step() override;
};

}  // namespace game
