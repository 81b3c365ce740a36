#pragma once
// Deathblade, the assassin of the night, fights in a clamped stretch of his arena and vanishes
// between blows.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class deathblade : public boss_frame {
public:
    REDCAPE_OBJECT(deathblade, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, cut_seen, cut_pending)
    deathblade() : boss_frame(boss_deathblade) {}

    static constexpr double arena_left = 416, arena_right = 1060;   // his x never leaves this span

    bool cut_seen = false;      // the phase-2 scene has come
    bool cut_pending = false;   // the phase-2 scene broke off his attack; he shows himself once it has stopped

    void on_end_step() override;

protected:
    void boss_step() override;
};

}  // namespace game
