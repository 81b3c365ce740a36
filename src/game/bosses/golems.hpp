#pragma once
// The two golems, the Vanguard and the Defender, who share one fight and draw their own bars;
// the Defender sleeps until the Vanguard is worn down.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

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
