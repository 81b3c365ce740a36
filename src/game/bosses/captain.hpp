#pragma once
// Three talking duels. Deathblade, the assassin of the night, fights in a clamped stretch of his
// arena and vanishes between blows; the Captain of the Knights calls a rain storm at 60 health,
// holding the hero while he raises it, after which his lightning strikes the hero once a grace
// has run out; the hero's double copies and answers his moves, heals when a blow meets the start
// of its guard, and raises `mirror_fight` in place of the boss bar.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class hitbox_swordash;

class deathblade : public boss_frame {
public:
    REDCAPE_OBJECT(deathblade, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, cut_seen, cut_pending)
    deathblade() : boss_frame(boss_deathblade) {}

    static constexpr double arena_left = 416, arena_right = 1060;   // his x never leaves this span

    bool cut_seen = false;      // the phase-2 scene has come
    bool cut_pending = false;   // the phase-2 scene broke off his attack; he shows himself once it has stopped

    void on_end_step() override;

protected:
    void boss_step() override;
};

class captain : public boss_frame {
public:
    REDCAPE_OBJECT(captain, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, called_rain, talked,
                   force_phase_2, rain_started)
    captain() : boss_frame(boss_captain) {}

    static constexpr double storm_health = 60;
    static constexpr int storm_pattern = 6;
    static constexpr int storm_animation = 514;
    static constexpr double rain_frame = 6, scene_end_frame = 12;
    static constexpr int rain_per_frame = 30;
    static constexpr int thunder_grace = 60;

    bool called_rain = false;    // the rain-calling scene has finished
    bool talked = false;         // the rain was called: the removal ends the storm
    bool force_phase_2 = false;  // the forced talk has been re-armed for the storm talk
    bool rain_started = false;   // the scene has turned the weather to rain

protected:
    void boss_created() override;
    void boss_movement() override;
    void boss_destroyed() override;

private:
    void rain_scene();
};

class mirror : public boss_frame {
public:
    REDCAPE_OBJECT(mirror, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    mirror() : boss_frame(boss_mirror) {}

    static constexpr int guard_animation = 1163;
    static constexpr double guard_parries_until = 2;   // frames of the guard that turn a blow
    static constexpr int riposte_pattern = 8;
    static constexpr int parry_iframes = 100;

    template <class Self>
    static void collisions(engine::collision_table<Self>& t) {
        t.template on<hitbox_player>(&mirror::struck_by_sword);
        t.template on<hitbox_swordash>(&mirror::struck_by_dash);
    }
    void struck_by_sword(hitbox_player& h);
    void struck_by_dash(hitbox_swordash& h);

    void on_destroy() override;

protected:
    void boss_movement() override;
};

}  // namespace game
