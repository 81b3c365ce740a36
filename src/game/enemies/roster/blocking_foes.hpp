#pragma once
// Roster foes that block: the four shield-bearers (block from the front) and the two mages
// (block while their magic shield lasts). The draw step keeps `can_block` current; a blow they
// block runs the parent's sword handler and then shows the block.
#include "game/enemies/effects/block_memory.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/player/hitboxes.hpp"

namespace game {

template <enemy_kind Kind, blocker Who>
class blocking_foe : public roster_foe<Kind> {
public:
    void hit_then_block(hitbox_player& h) {
        enemy::hit_by_sword(h);
        if (blocking(*this) && blocked.new_blow(h.id())) block_feedback(*this, Who);
    }

private:
    block_memory blocked;
};

class cultist_green : public blocking_foe<kind_cultist_green, blocker::shield_bearer> {
public:
    REDCAPE_OBJECT(cultist_green, enemy)
    static void collisions(engine::collision_table<cultist_green>& t);
};

class cultist_grey : public blocking_foe<kind_cultist_grey, blocker::shield_bearer> {
public:
    REDCAPE_OBJECT(cultist_grey, enemy)
    static void collisions(engine::collision_table<cultist_grey>& t);
};

// A red knight in New Game+ now and then.
class militia_blue : public blocking_foe<kind_militia_blue, blocker::shield_bearer> {
public:
    REDCAPE_OBJECT(militia_blue, enemy)
    static void collisions(engine::collision_table<militia_blue>& t);
    void on_create() override;
};

// The end step of the foes whose pattern 3 charges (the red knight, the hunter), in place of
// the parent's: the parent's close-up, the charge given up on a slope, and the push out of
// walls by its own speed, with no push from a ceiling. The caller adds the outside-room rule.
void charging_foe_end_step(enemy& e);

// Its own end step in place of the parent's: a charge that meets a slope stops at once.
class knight_red : public blocking_foe<kind_knight_red, blocker::shield_bearer> {
public:
    REDCAPE_OBJECT(knight_red, enemy)
    static void collisions(engine::collision_table<knight_red>& t);
    void on_end_step() override;
};

// Counts down its own shield and illusion time.
class mage_blue : public blocking_foe<kind_mage_blue, blocker::mage> {
public:
    REDCAPE_OBJECT(mage_blue, enemy)
    static void collisions(engine::collision_table<mage_blue>& t);
    void on_step() override;
};

// Not found in the Northern Valley. The test reads the area the game last set, which at a
// placed instance's creation is still the previous room's: the room sets its own a few frames
// later.
class mage_red : public blocking_foe<kind_mage_red, blocker::mage> {
public:
    REDCAPE_OBJECT(mage_red, enemy)
    static void collisions(engine::collision_table<mage_red>& t);
    void on_create() override;
};

}  // namespace game
