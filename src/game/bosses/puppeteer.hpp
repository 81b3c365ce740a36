#pragma once
// The Puppeteer, met first as a non-player character, floats on a swirl while his two summoned
// students live and fights on the ground once the lightning at 60 health has ended the summoning.
#include "engine/fields.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {

// His talk phases: 0 belongs to his non-player form, 1 the greeting, 2 the fight.
class puppeteer : public boss_frame {
public:
    REDCAPE_OBJECT(puppeteer, enemy)
    int steps_till_fly = 100;       // until the next glide target
    double fly_x = 0;               // the x he glides toward
    bool summoning_over = false;    // the last phase has sent the students away for good
    REDCAPE_FIELDS(alive, load_narration, phase_change, spawned_columns, have_particles, steps_till_fly, fly_x,
                   summoning_over)
    puppeteer() : boss_frame(boss_puppeteer) {}

    static constexpr int talk_fighting = 2;
    static constexpr int first_summons_wait = 60;
    static constexpr int glide_period = 100;
    static constexpr int glide_stops = 10;          // the last frames of a period hold still
    static constexpr double float_height = 500;     // he rises 1 px a frame up to this y
    static constexpr double glides_above = 510;     // and glides only above this y
    static constexpr double glide_share = 0.1;      // of the way left, each frame
    static constexpr double glide_targets[] = {512, 704, 896};
    static constexpr double ground_gravity = 0.15;
    static constexpr double awake_range = 1000;
    static constexpr int last_phase_attack_wait = 50;
    struct summons_point {
        double x, y;
        const char* facing;
    };
    static constexpr summons_point summons_at[] = {{416, 640, "right"}, {992, 640, "left"}};

protected:
    void boss_created() override;
    void boss_step() override;
    void boss_destroyed() override;

private:
    void summon();
    void float_or_fall();
};

}  // namespace game
