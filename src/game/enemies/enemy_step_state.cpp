// The end of a walking foe's frame: the platform carry, the unaware hold, the boss watchdog,
// the state the draw step plays, and the smoke of a dying foe.
#include <cmath>

#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/body_motion.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/platforms.hpp"

namespace game {
namespace {

constexpr int watchdog_frames = 200;
// Death smoke rises from 10 px above the origin to 20 px below it.
constexpr int smoke_above = 10, smoke_below = 20;

}  // namespace

void platform_carry(enemy& e) { body::platform_carry(e); }

void unaware_hold(enemy& e) { body::unaware_hold(e); }

void boss_watchdog(enemy& e) {
    if (e.debug_timer > 0) {
        --e.debug_timer;
        return;
    }
    if (!e.is_boss || !e.aware || e.attack) return;
    // A boss stuck in a stagger or a half-finished move is put back on its feet.
    e.combo_step = 0;
    e.can_move = e.can_cancel = e.can_jump = true;
    e.hit = false;
    e.h_speed = 0;
    e.poise = 0;
    e.steps_until_attack = e.steps_until_attack_max;
    e.debug_timer = watchdog_frames;
}

void choose_basic_state(enemy& e) { body::choose_basic_state(e); }
void choose_ground_state(enemy& e) { body::choose_ground_state(e); }

void ground_dying(enemy& e) {
    e.my_health = 0;
    e.my_state = enemy_dying;
    if (e.is_boss) return;
    const int sys = particles.part_sys_fade, type = particles.part_death;
    // A room without its particle systems (or a test room) shows no smoke.
    if (sys < 0 || type < 0 || !engine::part_system_exists(sys) || !engine::part_type_exists(type)) return;
    const int left = static_cast<int>(std::lround(e.x - e.bbox_left()));
    const int right = static_cast<int>(std::lround(e.bbox_right() - e.x));
    const double px = e.x + engine::irandom_range(-left, right);
    const double py = e.y + engine::irandom_range(-smoke_above, smoke_below);
    engine::part_particles_create(sys, px, py, type, 1);
}

}  // namespace game
