#pragma once
// The summoner met twice. The Magus recognises a hero who does not remember him and is slain
// for good; Pituthax, the same wizard years before in his hideout, greets the hero by the title
// the Magus will bear once the hero has killed him. Both count their shield down and answer the
// hero's leap in the air by holding their next attack.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

// What the Magus and Pituthax share: the shield countdown and an end step of their own.
class summoner : public boss_frame {
public:
    explicit summoner(boss_id id) : boss_frame(id) {}

    static constexpr int aerial_jump_wait = 300;   // the attack countdown while the hero leaps

    // Pushed off walls in the air by its own speed, and no close-up while parried.
    void on_end_step() override;

protected:
    void boss_step() override;
};

class magus : public summoner {
public:
    REDCAPE_OBJECT(magus, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    magus() : summoner(boss_magus) {}
};

// His talk phases: 0 the first meeting, 1 its battle cry, 2 the talk of the slain Magus, 3 its.
class pituthax : public summoner {
public:
    REDCAPE_OBJECT(pituthax, enemy)
    bool we_met = false;   // the Magus was dead when he was made
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, we_met)
    pituthax() : summoner(boss_pituthax) {}

    static constexpr int talk_of_the_title = 2;
    static constexpr int after_the_title = 3;

    void on_create() override;

protected:
    void boss_created() override;
    void boss_at_latch() override { load_narration = true; }   // it tells no story all the same
};

}  // namespace game
