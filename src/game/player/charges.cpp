// The sword charges' bursts and held visuals, and their release by a swing.
#include "game/player/charges.hpp"

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"

namespace game {
namespace {

// A swing goes through player_fire_charges, which turns each running charge timer it releases into
// a burst object and sets that timer to 0. The held visuals read the same timers on the hero every
// step, so zeroing a timer is also what takes its visual down. The bursts need the hero only for
// facing or position and end by their picture number, which is tested on unpaused frames alone.
double hero_facing(const player& p) { return facing_sign(p.my_direction); }

// A held visual goes with its charge; without a hero there is nothing to hold.
template <class Visual>
void hold_on_hero(Visual& self, int player::*timer, double dy, bool mirrored) {
    // The timer comes in as a pointer to member, so one body serves all three charges.
    const player* p = effect_hero();
    if (!p || p->*timer <= 0) {
        engine::instance_destroy(self);
        return;
    }
    self.x = p->x;
    // With y growing downwards a negative dy lifts the visual: -30 puts it at 170 for a hero at y
    // 200.
    self.y = p->y + dy;
    if (mirrored) self.image_xscale = p->image_xscale < 0 ? -1 : 1;
}

}  // namespace

void effect_lightning_player::on_create() {
    // This is only a default, since player_fire_charges writes dir again after creating the burst.
    if (const player* p = effect_hero()) dir = p->my_direction;
    player_sound(snd_mage_black, 6, 1, false);
    global.thunder = true;
}

// If the hero is gone the burst keeps its last place and still ends by its picture.
void effect_lightning_player::on_step() {
    // The position follows the hero even while the world is paused.
    if (const player* p = effect_hero()) {
        if (dir == "right") {
            image_xscale = 1;
            x = p->x + 20;
        } else if (dir == "left") {
            image_xscale = -1;
            x = p->x - 20;
        } else if (dir == "up") {
            image_angle = 90;
            x = p->x;
            y = p->y;
        }
    }
    if (!global.game_paused && image_index > 7) engine::instance_destroy(*this);
}

void effect_fire_player::on_create() {
    if (const player* p = effect_hero()) image_xscale = hero_facing(*p);
}

void effect_fire_player::on_step() {
    if (!global.game_paused && image_index > 9) engine::instance_destroy(*this);
}

void effect_mistbolt::on_create() {
    if (const player* p = effect_hero()) image_xscale = hero_facing(*p);
    active = false;
}

void effect_mistbolt::on_step() {
    if (global.game_paused) return;
    if (image_index > 2) active = true;
    if (image_index > 10) engine::instance_destroy(*this);
}

void effect_static_player::on_step() { hold_on_hero(*this, &player::electric_charge_steps, 0, false); }
void effect_fire_charge::on_step() { hold_on_hero(*this, &player::fire_charge_steps, -30, false); }
void effect_mist_charge::on_step() { hold_on_hero(*this, &player::mist_charge_steps, 0, true); }

void player_fire_charges(player& p, charge_release release, double blade_x, double blade_y) {
    if (p.electric_charge_steps > 0) {
        auto* bolt = engine::instance_create_layer<effect_lightning_player>(p.x, p.y, effects_layer);
        bolt->dir = release == charge_release::electric_up ? "up" : p.my_direction;
        if (release == charge_release::all_ground) player_make_hitbox_swordash(p, blade_x, blade_y);
        p.electric_charge_steps = 0;
    }
    // Fire and mist stay charged for a later swing: timers of 40 electric and 90 fire leave an
    // upward swing as 0 and 90. The Magic Sword adds no blow here either.
    if (release == charge_release::electric_up) return;
    if (p.fire_charge_steps > 0) {
        engine::instance_create_layer<effect_fire_player>(p.x, p.y, effects_layer);
        p.fire_charge_steps = 0;
    }
    if (p.mist_charge_steps > 0) {
        engine::instance_create_layer<effect_mistbolt>(p.x, p.y, effects_layer);
        p.mist_charge_steps = 0;
    }
    // The Magic Sword is not spent by a swing: it lasts until its timer runs out.
    if (p.magic_charge_steps > 0) player_make_hitbox_swordash(p, blade_x, blade_y);
}

}  // namespace game
