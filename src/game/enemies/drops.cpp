/*
 * Pays out a foe's death in experience, mana and light. Experience goes through a short-lived
 * giver, whose step hands its amount to the shared bank, where a rank may follow. Orbs and motes
 * start alike, scattering at random and then homing on the hero, and their contact handlers ignore
 * him until homing has begun. The giver and the rays stop for a pause, while the orbs and motes do
 * not test for one.
 */
#include "game/enemies/drops.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/tables.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr int experience_counter_frames = 200;

double direction_to(const engine::instance& from, const engine::instance& to) {
    return heading_to(from.x, from.y, to.x, to.y);
}

// What orbs and motes share at creation: unseen, a random heading at 1 px per frame.
void scatter(engine::instance& self) {
    self.image_alpha = 0;
    self.motion_set(engine::irandom(360), 1);
}

// The drift, then the homing. The first step that finds the drift timer at 0 starts homing;
// the speeds move on whole hundredths.
void drift_or_home(engine::instance& self, bool& seeking, int& steps_till_seeking, double min_speed, double accel,
                   double max_speed) {
    // Creation leaves the orb or mote unseen, so this first shows it on its first step.
    self.image_alpha = 1;
    double spd = self.speed;
    double dir = self.direction;
    if (!seeking) {
        // An orb starts at 1 and loses 0.01 on each of its 61 drifting steps, so homing begins
        // from 0.39.
        if (spd > min_speed) spd = snap_meter(spd - 0.01);
        if (steps_till_seeking > 0) steps_till_seeking -= 1;
        else seeking = true;
    } else if (const player_record* p = engine::instance_find<player_record>()) {
        dir = direction_to(self, *p);
        // The limit is tested before the gain, so the top speed can pass it slightly: an orb at
        // 9.99 is still under 10 and ends at 10.19.
        if (spd < max_speed) spd = snap_meter(spd + accel);
    }
    // With no hero to home on, a seeking orb or mote keeps its last heading and speed.
    self.motion_set(dir, spd);
}

}  // namespace

void xp_award(double xp) {
    if (camera* c = engine::instance_find<camera>()) c->xp_life = experience_counter_frames;
    global.xp_claimed += xp;
    // The bank is held within 0 and its maximum, while the claimed total above takes the whole
    // award even when the bank is full.
    global.xp_bank = std::clamp(global.xp_bank + xp, 0.0, double(xp_bank_max));
    // One rank per award, even when the award passes two thresholds.
    const int level = global.player_level;
    // The level is checked first because it indexes the rank table. A second threshold passed by
    // one award is met by the next award, since the bank is not reduced here.
    if (level >= 0 && level < max_player_level && global.xp_bank >= rank_table[level].next_at) {
        announce(rank_up_banner);
        global.player_level += 1;
    }
}

void enemy_drop_rewards(const enemy_record& e) {
    // A kind without an experience value makes no giver at all.
    if (global.xp_system && e.xp != xp_none) engine::instance_create<xp_giver>(e, 0, 0)->xp_to_give = e.xp;
    enemy_drop_orbs(e);
}

void enemy_drop_orbs(const enemy_record& e) {
    for (int k = 0; k < e.manadrops; ++k) engine::instance_create_layer<manadrop>(e.x, e.y, effects_layer);
}

void enemy_drop_xp_mote(const enemy_record& e) { engine::instance_create_layer<xp_mote>(e.x, e.y, effects_layer); }

void xp_giver::on_step() {
    if (!global.game_paused) {
        if (life > 0) life -= 1;
        if (xp_to_give > 0) {
            const double xp = xp_to_give;
            // Emptied before the award, so later steps only count down the remaining life.
            xp_to_give = 0;
            xp_award(xp);
        }
    }
    if (life <= 0 && xp_to_give <= 0) engine::instance_destroy(*this);
}

void manadrop::collisions(engine::collision_table<manadrop>& t) { t.on<player_record>(&manadrop::touch_hero); }

void manadrop::on_create() {
    seeking = false;
    steps_till_seeking = 60;
    scatter(*this);
    // A hero already at 100 mana or more gets no orb.
    if (global.player_mana >= 100) engine::instance_destroy(*this);
}

void manadrop::on_step() { drift_or_home(*this, seeking, steps_till_seeking, 0, 0.2, 10); }

void manadrop::touch_hero(player_record& p) {
    if (!seeking) return;
    // The global count and the hero's own record both hold mana and must rise together.
    global.player_mana += 5;
    p.my_mana += 5;
    player_sound(snd_mana, 101, 1, false);
    player_emit(particles.part_sys_fade, x, y, particles.part_mana, 20);
    engine::instance_destroy(*this);
}

void xp_mote::collisions(engine::collision_table<xp_mote>& t) { t.on<player_record>(&xp_mote::touch_hero); }

void xp_mote::on_create() {
    seeking = false;
    steps_till_seeking = 20;
    scatter(*this);
    image_speed = 0;
    image_index = engine::irandom(1);
    x += engine::irandom_range(-10, 10);
    y += engine::irandom_range(-10, 10);
    // Rolled after the random shift, so the ray starts where the mote finally lies.
    if (engine::irandom(3) == 0) engine::instance_create_layer<ray>(x, y, effects_layer);
}

void xp_mote::on_step() { drift_or_home(*this, seeking, steps_till_seeking, 0.1, 0.1, 12); }

void xp_mote::touch_hero(player_record&) {
    if (seeking) engine::instance_destroy(*this);
}

void ray::on_create() {
    image_alpha = 0;
    speed = 0;
    image_speed = 0;
    image_index = engine::irandom(4);
    image_xscale = 0.5;
    image_yscale = 0.2;
    x += engine::irandom_range(-1, 1);
    y += engine::irandom_range(-1, 1);
    appeared = false;
}

void ray::on_step() {
    if (global.game_paused) {
        // Keeps the heading but stops the movement; the next running step that finds a hero sets
        // the speed again.
        motion_set(direction, 0);
        return;
    }
    if (!appeared) {
        // Twenty steps raise the opacity to 0.2, one more sets the flag, twenty lower it to 0, and
        // the ray goes on its 42nd running step.
        if (image_alpha < 0.2) image_alpha = snap_meter(image_alpha + 0.01);
        else appeared = true;
    } else if (image_alpha > 0) {
        image_alpha = snap_meter(image_alpha - 0.01);
    } else {
        engine::instance_destroy(*this);
        return;
    }
    if (const player_record* p = engine::instance_find<player_record>()) {
        const double dir = direction_to(*this, *p);
        image_angle = dir;
        motion_set(dir, 1.5);
    } else {
        // Not steered: the last heading and speed hold.
        motion_set(direction, speed);
    }
}

void ray::on_draw() {
    engine::gpu_set_blendmode(engine::blend_mode::additive);
    engine::draw_self(*this);
    // The blend mode is shared drawing state, so it is put back or whatever is drawn next would
    // also be additive.
    engine::gpu_set_blendmode(engine::blend_mode::normal);
}

}  // namespace game
