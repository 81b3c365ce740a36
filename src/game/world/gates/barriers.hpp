#pragma once
// The arena walls bosses raise around a fight: solid like any wall. The force and mirror walls
// loop while their fight flag holds and play out and go once it falls; the gank wall loops for
// good, paused or not, until the last golem takes it away.
#include "engine/instance.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

// Frames 0 to 5 loop while the fight lasts; 6 to 8 play it out.
inline constexpr double arena_loop_end = 5, arena_last = 8;

class arena_wall : public wall {
public:
    REDCAPE_OBJECT(arena_wall, wall)
    void on_step() override;
    void on_animation_end() override;

protected:
    // The fight flag the wall follows.
    virtual bool fight_on() const = 0;
};

class forcewall : public arena_wall {
public:
    REDCAPE_OBJECT(forcewall, arena_wall)
    forcewall();

protected:
    bool fight_on() const override;
};

class mirrorwall : public arena_wall {
public:
    REDCAPE_OBJECT(mirrorwall, arena_wall)
    mirrorwall();

protected:
    bool fight_on() const override;
};

// Pause-immune: it keeps moving while the world is frozen.
class gankwall : public wall {
public:
    REDCAPE_OBJECT(gankwall, wall)
    gankwall();
    void on_step() override;
};

}  // namespace game
