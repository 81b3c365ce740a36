#pragma once
// The three talking bosses met first: each greets the hero once, then fights at phase 1.
// Gurmathen, the dead king of the Hollow Mountains, takes the full sword rule and gives the
// aggression page at his forced greeting; Durz-Gak, the ogre who preys on the kobolds, and the
// Soul Reaper use the frame as their rows give it.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class gurmathen : public boss_frame {
public:
    REDCAPE_OBJECT(gurmathen, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    gurmathen() : boss_frame(boss_gurmathen) {}

protected:
    void boss_forced_start() override;
};

class durz : public boss_frame {
public:
    REDCAPE_OBJECT(durz, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    durz() : boss_frame(boss_durz) {}
};

class reaper : public boss_frame {
public:
    REDCAPE_OBJECT(reaper, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    reaper() : boss_frame(boss_reaper) {}
};

}  // namespace game
