#pragma once
// Roster foes that a New Game+ may replace by a stronger class at creation, those that leave a
// journal page however they end, and the placement marker that turns into a green cultist.
#include "game/enemies/roster/roster.hpp"

namespace game {

// Page 2 of the journal, however it ends.
class skeleton : public roster_foe<kind_skeleton> {
public:
    REDCAPE_OBJECT(skeleton, enemy)
    void on_destroy() override;
};

// Never shows: a green cultist takes its place at creation.
class skeleton_replace : public enemy {
public:
    REDCAPE_OBJECT(skeleton_replace, enemy)
    void on_create() override;
    void on_draw() override {}
    // It stands where the cultist it becomes stands.
    int created_kind() const override { return kind_cultist_green; }
};

// A black mage in New Game+ now and then; page 9 either way.
class croc : public roster_foe<kind_croc> {
public:
    REDCAPE_OBJECT(croc, enemy)
    void on_create() override;
    void on_destroy() override;
};

class rogue_red : public roster_foe<kind_rogue_red> {
public:
    REDCAPE_OBJECT(rogue_red, enemy)
    void on_create() override;
};

// A blue mage in New Game+ now and then; page 11 either way.
class ogre : public roster_foe<kind_ogre> {
public:
    REDCAPE_OBJECT(ogre, enemy)
    void on_create() override;
    void on_destroy() override;
};

// A skullworm 64 px higher in New Game+ now and then; otherwise it loses heart at random.
class ghoul : public roster_foe<kind_ghoul> {
public:
    REDCAPE_OBJECT(ghoul, enemy)
    int coward_ticker = 0;   // frames until `coward` is drawn again
    REDCAPE_FIELDS(coward_ticker)
    void on_create() override;
    void on_step() override;
};

class foogler : public roster_foe<kind_foogler> {
public:
    REDCAPE_OBJECT(foogler, enemy)
    void on_create() override;
};

}  // namespace game
