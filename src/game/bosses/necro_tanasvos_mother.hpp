#pragma once
// The main thread's three bosses. The Necromancer's first fight ends with him leaving in a green
// tornado, which opens Glutton's Field and brings the night. Tanasvos, the same foe in his second
// fight in the world's edge, ends it with the hero's staged death; his removal in a rematch brings
// the Crimson Witch down beside the hero, who holds him for her first frames and is the last fight.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

// Tanasvos's talk phase after the fake death: a rematch without a word.
inline constexpr int tanasvos_rematch = 4;

class necro : public boss_frame {
public:
    REDCAPE_OBJECT(necro, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    necro() : boss_frame(boss_necro) {}

protected:
    void boss_created() override;
    void boss_step() override;
    void boss_destroyed() override;
};

class tanasvos : public boss_frame {
public:
    REDCAPE_OBJECT(tanasvos, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    tanasvos() : boss_frame(boss_tanasvos) {}

protected:
    void boss_created() override;
    void boss_step() override;
    void boss_destroyed() override;
};

class mother : public boss_frame {
public:
    REDCAPE_OBJECT(mother, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, mother_intro)
    mother() : boss_frame(boss_mother) {}

    bool mother_intro = false;   // her first frames: she sinks slowly and the hero is held

    static constexpr int intro_frames = 200;
    static constexpr double intro_fall = 1;
    static constexpr int aerial_jump_answer = 20;   // her attack countdown while the hero leaps

    void on_alarm(int n) override;
    void on_end_step() override;

protected:
    void boss_created() override;
    void boss_step() override;
    void boss_forced_start() override;
    void boss_destroyed() override;
};

// Where the Witch comes down beside a hero standing at `hero_x`: on the side with more room of
// the arena, either side at random in its middle.
double mother_arrival_x(double hero_x);
// Creates the Witch at her arrival point, 300 px up, on "Instances_Enemies"; null without a hero.
// Tanasvos's rematch brings her so; the resurrection's end is to bring her the same way.
mother* summon_mother();

}  // namespace game
