#pragma once
// The Bounty Hunter on the hero's trail turns blows back during his guarded cut, shows the hero
// the sword dash the first time a blow lands once he is nearly beaten, and then bleeds away.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

class hunter_boss : public boss_frame {
public:
    REDCAPE_OBJECT(hunter_boss, enemy)
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, did_the_trick)
    hunter_boss() : boss_frame(boss_hunter_boss) {}

    bool did_the_trick = false;   // the sword-dash lesson has happened

    static constexpr int guard_animation = 702;        // the wind-up of the guarded cut
    static constexpr double guard_from = 3, guard_until = 6;   // strictly between: blows turn
    static constexpr double trick_below = 15;
    static constexpr double bleed = 0.1;               // per unpaused frame once the lesson is done
    static constexpr int trick_hero_iframes = 500;
    static constexpr int ability_page_lightning = 13;

    template <class Self>
    static void collisions(engine::collision_table<Self>& t) {
        t.template on<hitbox_player>(&hunter_boss::struck_or_deflected);
    }
    void struck_or_deflected(hitbox_player& h);
    void on_draw_end() override;

protected:
    void boss_created() override { did_the_trick = false; }
    void boss_step() override;
    void boss_destroyed() override;

private:
    void sword_dash_lesson();
};

}  // namespace game
