#pragma once
// The hero's father as teacher on the training ground: conversations alternate with four
// lessons (swing, deflect, suppress, parry), each opened by a pop-up hint. The lessons move the
// phase on the instance only; the conversations of phases 0, 5 and 6 advance it and save.
#include "engine/fields.hpp"
#include "game/npcs/father_characters.hpp"

namespace game {

class hitbox_player;

// The lesson running (`teach`): the father attacks under deflect and parry and takes sword hits
// only under suppress.
enum father_lesson : int {
    lesson_none = 0,
    lesson_deflect = 2,
    lesson_suppress = 3,
    lesson_parry = 4,
};

class npc_father_tut : public npc {
public:
    REDCAPE_OBJECT(npc_father_tut, npc)
    int teach = lesson_none;
    int spam_gauge = 0;              // frames of the swing lesson with a hero sword blow present
    int steps_till_pop = 30;         // countdown to the current lesson's pop-up
    bool pop_spam_shown = false, pop_deflect_shown = false, pop_suppress_shown = false, pop_parry_shown = false;
    int steps_till_change = 20;      // wait between a lesson passed and the next phase
    bool has_talked = false;         // the phase-1 conversation has started
    bool did_parry = false;          // parried during the parry lesson
    bool asked_back = false;         // a forced talk ended by asking him to talk again
    REDCAPE_FIELDS(teach, spam_gauge, steps_till_pop, pop_spam_shown, pop_deflect_shown, pop_suppress_shown,
                   pop_parry_shown, steps_till_change, has_talked, did_parry, asked_back)

    static void collisions(engine::collision_table<npc_father_tut>& t);
    void on_create() override;
    // `father_tut_step`, then the talk logic; the father never walks, falls or turns hostile.
    void on_step() override;
    void hit_by_sword(hitbox_player& h);
};

// Timers, facing, flash, the attack trigger and the lesson of the current phase.
void father_tut_step(npc_father_tut& f);

}  // namespace game
