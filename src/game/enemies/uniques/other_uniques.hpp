#pragma once
// The foes with a little code of their own on an ordinary kind: the stalker that besets the
// knight Pierre (with the trigger that calls it up), and four fighters whose own animation
// holds a stance that turns the hero's sword back on him.
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/roster.hpp"

namespace game {

class hitbox_pierre;

// Stands where the knight is beset; the hero's first touch calls up the stalker.
class stalkerspawn_pierre : public engine::instance {
public:
    REDCAPE_OBJECT(stalkerspawn_pierre, engine::instance)
    bool alive = false;
    REDCAPE_FIELDS(alive)
    stalkerspawn_pierre();
    static void collisions(engine::collision_table<stalkerspawn_pierre>& t);
    void on_create() override;
    void on_draw() override {}
    void touch_hero(player_record& hero);
};

// Where the stalker appears in the knight's room: on its floor left of the pit, so that it
// comes up inside the room (a point below the room's bottom would remove it at once).
inline constexpr double stalker_pierre_x = 600;
inline constexpr double stalker_pierre_y = 731;

// The stalker the knight fights at the hero's side: his blows reach it as well as the hero's.
class stalker_pierre : public roster_foe<kind_stalker> {
public:
    REDCAPE_OBJECT(stalker_pierre, enemy)
    bool alive = false;
    REDCAPE_FIELDS(alive)
    static void collisions(engine::collision_table<stalker_pierre>& t);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void struck_by_pierre(hitbox_pierre& h);
};

// Where a fighter's stance turns blows back: its animation, the frames strictly between which
// it holds, what the deflect adds, and how the blows that get through land.
struct deflect_row {
    enemy_kind kind;
    int animation;
    double after, before;
    int hero_iframes;           // given to the deflected hero; 0: none
    bool parried_adds_level;    // the parried bonus is 10 + the hero's level, else 10
    crown_bonus crown;
};

// Runs the fighter's rule for a sword blow: the deflect in its stance, else the blow lands.
void deflecting_sword_hit(enemy& e, hitbox_player& h);

template <enemy_kind Kind, foe_motion Motion = foe_motion::walks>
class deflecting_foe : public roster_foe<Kind, Motion> {
public:
    void struck_or_deflected(hitbox_player& h) { deflecting_sword_hit(*this, h); }
};

// The bounty hunter's moves without his last two patterns; its charge is the red knight's.
class hunter : public deflecting_foe<kind_hunter> {
public:
    REDCAPE_OBJECT(hunter, enemy)
    static void collisions(engine::collision_table<hunter>& t);
    void on_end_step() override;
};

class satyr : public deflecting_foe<kind_satyr> {
public:
    REDCAPE_OBJECT(satyr, enemy)
    static void collisions(engine::collision_table<satyr>& t);
};

class wraith : public deflecting_foe<kind_wraith, foe_motion::floats> {
public:
    REDCAPE_OBJECT(wraith, enemy)
    static void collisions(engine::collision_table<wraith>& t);
};

// Answers a parried hero with its strike for as long as he stays parried.
class goblinshield : public deflecting_foe<kind_goblinshield> {
public:
    REDCAPE_OBJECT(goblinshield, enemy)
    static void collisions(engine::collision_table<goblinshield>& t);
    void on_step() override;
};

}  // namespace game
