/*
 * Runs the room's traps, each from its own step handler. A pressed plate only raises `active` on
 * the traps within reach; an arrow spring spends that flag on an unpaused step by creating an
 * arrow, which then steers, ages and removes itself. The obelisk and the static field test the
 * hero's box themselves and write to his record. The chain weight waits for a hitbox to strike it,
 * then creates a blow of its own on the way back.
 */
#include "game/world/traps_props/traps.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

// ---- pressure plate and arrows ------------------------------------------------------------

void trap_step::on_step() {
    if (global.game_paused) return;
    player_record* hero = room_hero();
    // `pressed` keeps one touch from restarting the count. It drops when the count reaches 1, so a
    // living hero who stays on the plate arms the traps again every 99 unpaused frames.
    if (!pressed && hero && hero->my_health > 0 && engine::place_meeting<player_record>(*this, x, y)) {
        pressed = true;
        steps_active = 100;
        player_sound("trap_step_sound", 12, 1, false);
        const engine::rect plate = bbox();
        engine::for_each<trap_pressure>([&](trap_pressure& t) {
            if (engine::box_gap(plate, t.bbox()) < trap_step_reach) t.active = true;
        });
    }
    if (steps_active <= 0) return;
    steps_active -= 1;
    // Counts 99 to 11 sink the plate 8 px and hold it there; counts 10 to 3 raise it 1 px each, so
    // it is level before the release at 1.
    if (steps_active > 10) {
        if (y < starting_y + 8) y += 1;
    } else if (y > starting_y) {
        y -= 1;
    }
    if (steps_active == 1) pressed = false;
}

void trap_arrow_spring::on_step() {
    if (global.game_paused || !active) return;
    auto* arrow = engine::instance_create_layer<trap_arrow>(x, y, effects_layer);
    // Replaces the self-reference stored by the arrow's on_create, so that the arrow takes its
    // angle from this spring.
    arrow->my_parent = this;
    active = false;
}

void trap_arrow::collisions(engine::collision_table<trap_arrow>& t) { t.on<wall>(&trap_arrow::touch_wall); }

void trap_arrow::on_create() {
    my_parent = this;
    player_sound("throw_0", 7, 0.1, true);
}

void trap_arrow::on_step() {
    image_alpha = 1;
    // It follows its spring's angle every frame; one whose spring is gone keeps its own.
    if (const engine::instance* spring = my_parent.get()) image_angle = spring->image_angle;
    // A pause stops the flight and, by returning here, leaves `iframes` and `life` uncounted.
    if (global.game_paused) {
        motion_set(image_angle, 0);
        return;
    }
    if (iframes > 0) iframes -= 1;
    motion_set(image_angle, 6);
    if (life > 0) life -= 1;
    if (life <= 0) engine::instance_destroy(*this);
}

void trap_arrow::touch_wall(wall&) {
    // Its first 10 frames carry it out of the wall its spring is set into.
    if (iframes <= 0) engine::instance_destroy(*this);
}

// ---- lightning obelisk --------------------------------------------------------------------

void trap_obelisk_small::on_create() {
    my_sound = player_sound("obelisk_hum", 21, 1, false, true);
    if (my_sound >= 0) engine::audio_sound_gain(my_sound, 0, 0);
    alarm[0] = 10;
}

void trap_obelisk_small::on_alarm(int n) {
    if (n == 0) active = true;
}

void trap_obelisk_small::on_step() {
    if (active) {
        if (steps_till_check > 0) {
            steps_till_check -= 1;
        } else {
            steps_till_check = 10;
            const engine::instance* cam = engine::instance_find<camera_record>();
            const double d = cam ? max_distance - engine::box_gap(bbox(), cam->bbox()) : 0;
            // The volume is worked out on every 11th active step. A gap of 150 px gives 150 / 300
            // = 0.5, and 90 px or less meets the 0.7 cap. From 300 px on, or without a camera, it
            // fades by 0.1 a check.
            if (d > 0)
                my_volume = std::min(d / max_distance, 0.7);
            else
                my_volume = std::max(0.0, my_volume - 0.1);
            if (global.game_paused) my_volume = 0;
            if (my_sound >= 0) engine::audio_sound_gain(my_sound, global.volume_effects * my_volume, 0);
        }
    }
    player_record* hero = room_hero();
    // `active` governs only the hum, not this test. The health condition keeps a hero already dead
    // from setting off another thunder effect.
    if (hero && hero->shield_duration <= 0 && hero->my_health > 0 && engine::place_meeting<player_record>(*this, x, y)) {
        engine::instance_create_layer<effect_thunder_trap>(hero->x, hero->y, effects_layer);
        hero->my_health = 0;
    }
}

void trap_obelisk_small::on_cleanup() {
    if (my_sound >= 0) engine::audio_stop_sound(my_sound);
    // on_destroy also calls this, so the reset makes a second run harmless to a voice already
    // stopped.
    my_sound = -1;
}

// ---- static field -------------------------------------------------------------------------

void static_trap::on_create() { image_index = engine::irandom(9); }

void static_trap::on_step() {
    if (global.game_paused) return;
    if (life <= 0) {
        engine::instance_destroy(*this);
        return;
    }
    life -= 1;
    // Life runs from 80, so the field can stun at counts 39 to 0; clearing `active` limits it to
    // one stun.
    if (life < 40 && active) {
        if (player_record* hero = room_hero(); hero && engine::place_meeting<player_record>(*this, x, y)) {
            hero->parried = true;
            active = false;
        }
    }
}

void static_trap::on_draw() {
    engine::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, 0x00FFFF, 1);
}

// ---- chain weight -------------------------------------------------------------------------

void hitbox_medium::on_create() { start(damage, 6); }

void chain_target::collisions(engine::collision_table<chain_target>& t) { t.on<hitbox_player>(&chain_target::struck); }

void chain_target::struck(hitbox_player&) {
    // A strike in mid-swing sends the weight climbing again from its present angle.
    topped = false;
    swinging = true;
    const player_record* hero = room_hero();
    swing_dir = hero && hero->x < x ? "right" : "left";
}

void chain_target::on_step() {
    if (swinging) {
        // "left" mirrors "right": the same walk on the negated angle.
        const double side = swing_dir == "right" ? 1 : -1;
        double a = angle * side;
        if (!topped) {
            if (a < 60)
                a += 5;
            else
                topped = true;
        } else {
            if (a > 0) a -= 3;
            // A swing from rest comes down from 60 in steps of 3, so only 3 falls inside this
            // range and one blow is dealt.
            if (a > 0 && a < 6) {
                auto* blow = engine::instance_create<hitbox_medium>(*this, x, y + 50);
                blow->my_parent = this;
                blow->life = 6;
            }
            if (a <= 0) {
                // A swing struck again at 57 climbs to 62 and comes down through 2 to -1, so the
                // angle is set to exactly 0.
                a = 0;
                topped = false;
                swinging = false;
            }
        }
        angle = a * side;
    }
    image_angle = angle;
}

}  // namespace game
