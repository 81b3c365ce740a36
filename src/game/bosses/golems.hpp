#pragma once
// The bosses that never talk: the Pigman of the changed pass with his aftershocks, the Wolfman
// who heals, Flereghan who rises from a slime and answers the hero's leap in the air, the
// dragon, and the two golems who share one fight and draw their own bars.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class pigman : public boss_frame {
public:
    REDCAPE_OBJECT(pigman, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    pigman() : boss_frame(boss_pigman) {}

protected:
    void boss_created() override;
    void boss_destroyed() override;
};

class wolfman : public boss_frame {
public:
    REDCAPE_OBJECT(wolfman, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    wolfman() : boss_frame(boss_wolfman) {}

    static constexpr double regeneration = 0.005;   // per unpaused frame
    static constexpr double regeneration_floor = 2;  // at or below this it heals no more

protected:
    void boss_step() override;
};

class flereghan : public boss_frame {
public:
    REDCAPE_OBJECT(flereghan, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    flereghan() : boss_frame(boss_flereghan) {}

    static constexpr int answer_pattern = 9;

protected:
    void boss_step() override;
};

class dragon : public boss_frame {
public:
    REDCAPE_OBJECT(dragon, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, walls_stretched)
    dragon() : boss_frame(boss_dragon) {}

    bool walls_stretched = false;

protected:
    void boss_movement() override;
    void boss_step() override;
};

// The pair's common part: the bar it draws itself while awake, the latch and the removal that
// only the last of the two performs, and the hero kept off walls and ledges.
class golem : public boss_frame {
public:
    explicit golem(boss_id id) : boss_frame(id) {}

    bool active = false;    // awake: its bar shows; never goes back

    void on_gui() override;
    void on_draw() override;
    void on_destroy() override;

    static constexpr double bar_x = 274;

protected:
    virtual double bar_rise() const = 0;   // above the common bar's place
    bool boss_may_latch() const override { return is_final; }
    void boss_at_latch() override;
    void boss_created() override;
    void boss_step() override;
};

class golem1 : public golem {
public:
    REDCAPE_OBJECT(golem1, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, active)
    golem1() : golem(boss_golem1) {}

protected:
    double bar_rise() const override { return 0; }
    void boss_created() override;
    void boss_step() override;
};

class golem2 : public golem {
public:
    REDCAPE_OBJECT(golem2, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, active)
    golem2() : golem(boss_golem2) {}

    static constexpr double wakes_below = 60;   // the Vanguard's health that wakes it
    static constexpr int sleep_iframes = 60;
    static constexpr int guard_animation = 744;  // the wind-up of its second pattern
    static constexpr double guard_from = 5, guard_until = 8;  // frames of it that turn a blow

    template <class Self>
    static void collisions(engine::collision_table<Self>& t) {
        t.template on<hitbox_player>(&golem2::struck_or_deflected);
    }
    void struck_or_deflected(hitbox_player& h);

protected:
    double bar_rise() const override { return 50; }
    void boss_created() override;
    void boss_movement() override;
    void boss_step() override;
};

}  // namespace game
