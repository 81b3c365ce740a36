#pragma once
// The King's Castle. King Amvrysseas talks, fights, takes fire once when his health runs low
// (holding the hero while he burns into his second form), turns blows back during his parry
// stance and leaves the hero the rage of his bloodline. His Shadow (`ninja`), the guard who
// takes the hero for a plotter, fights within its arena and from its second phase loses one
// health a blow.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class king : public boss_frame {
public:
    REDCAPE_OBJECT(king, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    king() : boss_frame(boss_king) {}

    static constexpr double transforms_at = 40;        // health at or below which he takes fire
    static constexpr int transformation_animation = 884;
    static constexpr double transformation_end = 23;   // past this frame the second form stands
    static constexpr int stance_animation = 1282;      // the parry stance of his third pattern
    static constexpr double stance_from = 2, stance_until = 5;  // strictly between: blows turn
    static constexpr int last_death_animation = 778;
    static constexpr int held_hero_iframes = 100;
    static constexpr int ability_page_rage = 14;
    static constexpr int rage_page = 71;

    template <class Self>
    static void collisions(engine::collision_table<Self>& t) {
        t.template on<hitbox_player>(&king::struck_or_deflected);
    }
    void struck_or_deflected(hitbox_player& h);

protected:
    bool boss_may_latch() const override { return my_animation == last_death_animation; }
    void boss_step() override;
    void boss_destroyed() override;

private:
    void transformation_step();
};

class ninja : public boss_frame {
public:
    REDCAPE_OBJECT(ninja, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles)
    ninja() : boss_frame(boss_ninja) {}

    // Its arena: the walls stand at 576 and 1200, and it never leaves this span.
    static constexpr double arena_left = 586, arena_right = 1100;

    void on_end_step() override;
};

}  // namespace game
