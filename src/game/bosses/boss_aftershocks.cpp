/*
 * Creates and destroys the pair of particle types for a boss's aftershocks; have_particles in the
 * frame records whether its two handles are live.
 */
#include "game/bosses/boss_aftershocks.hpp"

#include "engine/particles.hpp"
#include "game/bosses/boss_frame.hpp"

namespace game {
namespace {

constexpr int spr_aftershock = 337;
constexpr int aftershock_life = 30;

int make_aftershock(double orient_min, double orient_max) {
    const int t = engine::part_type_create();
    engine::part_type_sprite(t, spr_aftershock, true, false, false);
    engine::part_type_life(t, aftershock_life, aftershock_life);
    engine::part_type_orientation(t, orient_min, orient_max, 0, 0, false);
    return t;
}

}  // namespace

void make_aftershocks(boss_frame& b) {
    // Both ranges span 120 degrees, centred on 0 and on 180, so one is the other turned half
    // round.
    b.part_aftershock_left = make_aftershock(-60, 60);
    b.part_aftershock_right = make_aftershock(120, 240);
    b.have_particles = true;
}

bool free_aftershocks(boss_frame& b) {
    // A repeated call stops here and returns false, so no handle is destroyed twice.
    if (!b.have_particles) return false;
    engine::part_type_destroy(b.part_aftershock_left);
    engine::part_type_destroy(b.part_aftershock_right);
    b.part_aftershock_left = b.part_aftershock_right = -1;
    b.have_particles = false;
    return true;
}

}  // namespace game
