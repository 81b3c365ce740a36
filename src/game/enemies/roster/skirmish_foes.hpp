#pragma once
// Roster foes with a flee rule of their own (the crossbowman and goblin spearman back off at
// close range, the goblin assassin loses heart at random, brown wolves flee once the big bad
// wolf is dead) and the eyesor with its horror ambience.
#include "game/enemies/roster/roster.hpp"

namespace game {

class crossbow_blue : public roster_foe<kind_crossbow_blue> {
public:
    REDCAPE_OBJECT(crossbow_blue, enemy)
    void on_step() override;
};

class goblinspear : public roster_foe<kind_goblinspear> {
public:
    REDCAPE_OBJECT(goblinspear, enemy)
    void on_step() override;
};

class goblinassassin : public roster_foe<kind_goblinassassin> {
public:
    REDCAPE_OBJECT(goblinassassin, enemy)
    int coward_ticker = 0;   // frames until `coward` is drawn again
    REDCAPE_FIELDS(coward_ticker)
    void on_create() override;
    void on_step() override;
};

class wolf_brown : public roster_foe<kind_wolf_brown> {
public:
    REDCAPE_OBJECT(wolf_brown, enemy)
    void on_create() override;
};

class eyesor : public roster_foe<kind_eyesor> {
public:
    REDCAPE_OBJECT(eyesor, enemy)
    void on_step() override;
    void on_destroy() override;
};

}  // namespace game
