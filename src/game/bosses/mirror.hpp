#pragma once
// The hero's double copies and answers his moves, heals when a blow meets the start of its
// guard, and raises `mirror_fight` in place of the boss bar.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class hitbox_swordash;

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
