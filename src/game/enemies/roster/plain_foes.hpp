/*
 * Gives each plain kind a class of its own, so that other code can create or name it by type while
 * the behaviour comes from `roster_foe`. Kinds that fly pass `foe_motion::floats`, the value for
 * which `roster_step` takes the floating step and clears `grounded`.
 */
#pragma once
// The roster foes that add nothing to their kind: the shared creation, step and draw. The
// kobold, slug, zombie and axe goblin carry the room-set `is_alpha` of the record; only the
// kobold's death reads it.
#include "game/enemies/roster/roster.hpp"

namespace game {

// Also takes the place of a croc when the New Game+ draw succeeds.
class mage_black : public roster_foe<kind_mage_black> {
public:
    REDCAPE_OBJECT(mage_black, enemy)
};

// Unlike `cultist_green`, it derives straight from `roster_foe`, so it has no block memory and no
// `hit_then_block`.
class cultist_green_x : public roster_foe<kind_cultist_green_x> {
public:
    REDCAPE_OBJECT(cultist_green_x, enemy)
};

class kobold : public roster_foe<kind_kobold> {
public:
    REDCAPE_OBJECT(kobold, enemy)
};

// A replaced ghoul becomes one of these, created above the ghoul's own spot.
class skullworm : public roster_foe<kind_skullworm, foe_motion::floats> {
public:
    REDCAPE_OBJECT(skullworm, enemy)
};

class minotaur : public roster_foe<kind_minotaur> {
public:
    REDCAPE_OBJECT(minotaur, enemy)
};

// The summoning portal creates one at its own position when its animation reaches frame 8.
class wisp_earth : public roster_foe<kind_wisp_earth, foe_motion::floats> {
public:
    REDCAPE_OBJECT(wisp_earth, enemy)
};

class stalker : public roster_foe<kind_stalker> {
public:
    REDCAPE_OBJECT(stalker, enemy)
};

class chandelier : public roster_foe<kind_chandelier, foe_motion::floats> {
public:
    REDCAPE_OBJECT(chandelier, enemy)
};

class wisp_water : public roster_foe<kind_wisp_water, foe_motion::floats> {
public:
    REDCAPE_OBJECT(wisp_water, enemy)
};

// Stands in for a red rogue when the New Game+ draw succeeds.
class rogue_purple : public roster_foe<kind_rogue_purple> {
public:
    REDCAPE_OBJECT(rogue_purple, enemy)
};

class wolf_black : public roster_foe<kind_wolf_black> {
public:
    REDCAPE_OBJECT(wolf_black, enemy)
};

class imp : public roster_foe<kind_imp, foe_motion::floats> {
public:
    REDCAPE_OBJECT(imp, enemy)
};

class slug : public roster_foe<kind_slug> {
public:
    REDCAPE_OBJECT(slug, enemy)
};

class zombie_green : public roster_foe<kind_zombie_green> {
public:
    REDCAPE_OBJECT(zombie_green, enemy)
};

class wisp_air : public roster_foe<kind_wisp_air, foe_motion::floats> {
public:
    REDCAPE_OBJECT(wisp_air, enemy)
};

class beatler : public roster_foe<kind_beatler> {
public:
    REDCAPE_OBJECT(beatler, enemy)
};

class froster : public roster_foe<kind_froster, foe_motion::floats> {
public:
    REDCAPE_OBJECT(froster, enemy)
};

class goblinaxe : public roster_foe<kind_goblinaxe> {
public:
    REDCAPE_OBJECT(goblinaxe, enemy)
};

}  // namespace game
