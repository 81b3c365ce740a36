/*
 * Runs a spell's table of rows in table order, once per call. A row must pass the pause gate and
 * then its frame test before it acts on the spell, the camera, the sound or a new hitbox. No row
 * ends the loop, so later rows see what earlier ones changed, `image_index` included.
 */
#include "game/enemies/effects/spell_schedule.hpp"

#include <cmath>

#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// Frames advance by dyadic speeds, so an equality test only needs to absorb rounding.
constexpr double frame_tolerance = 1e-6;

void make_hitbox(spell_effect& self, const schedule_row& r) {
    // Facing left, a mirrored `dx` of 20 lands at x - 20 and the scale turns negative, so offset
    // and shape flip together.
    const double side = r.mirrored ? self.facing() : 1;
    const double base_y = r.from_bottom ? self.bbox_bottom() : self.y;
    enemy_hitbox* h = r.hitbox(self, self.x + r.dx * side, base_y + r.dy);
    if (r.credit_caster) h->my_parent = self.my_parent;
    h->my_damage = r.spell_damage ? self.my_damage : r.damage;
    if (r.life > 0) h->life = r.life;
    h->image_xscale = r.width * side;
}

}  // namespace

bool frame_test::holds(double f) const {
    switch (kind) {
        case frame_test_kind::always: return true;
        // The frame must land on the number: advancing 0.4 a step from 0 gives 2.8, then 3.2, and
        // at(3) does not fire.
        case frame_test_kind::at: return std::abs(f - a) < frame_tolerance;
        case frame_test_kind::open: return f > a && f < b;
        // Adjoining ranges do not overlap: frame 4 belongs to from_to(4, 6), not to from_to(2, 4).
        case frame_test_kind::half_open: return f >= a && f < b;
        case frame_test_kind::past: return f > a;
        case frame_test_kind::below: return f < a;
    }
    return false;
}

void run_schedule(spell_effect& self, std::span<const schedule_row> rows) {
    const bool paused = global.game_paused;
    for (const schedule_row& r : rows) {
        // Handled ahead of both tests, so `.when` has no effect on this row.
        if (r.what == spell_act::own_pause) {
            self.image_speed = paused ? 0 : 1;
            continue;
        }
        if (paused && !r.paused_too) continue;
        if (!r.when.holds(self.image_index)) continue;
        switch (r.what) {
            case spell_act::own_pause: break;
            case spell_act::hitbox: make_hitbox(self, r); break;
            case spell_act::sound: effect_sound(r.sound, r.priority, r.gain); break;
            case spell_act::sound_once: effect_sound(r.sound, r.priority, r.gain, true); break;
            case spell_act::nudge: global.cam_yoffset = r.amount; break;
            case spell_act::shake: global.cam_shake_life = r.amount; break;
            case spell_act::shake_add: global.cam_shake_life += r.amount; break;
            case spell_act::tilt: global.cam_angle_life = r.amount; break;
            case spell_act::end:
                // An earlier row may already have destroyed the spell.
                if (self.alive()) engine::instance_destroy(self);
                break;
            case spell_act::call: r.call(self); break;
        }
    }
}

}  // namespace game
