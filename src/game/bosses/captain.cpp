#include "game/bosses/captain.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr int spr_charge_spark = 1504;
constexpr int rain_priority = 20;
constexpr double rain_fade_in_ms = 2000;
constexpr int hit_stop = 9;
constexpr int mirror_plunge_iframes = 100;
constexpr int mirror_page = 82;
constexpr double parry_spark_offset = 12;

// The rising spark of the captain's charged thrusts.
int make_charge_spark() {
    const int t = engine::part_type_create();
    engine::part_type_sprite(t, spr_charge_spark, true, false, false);
    engine::part_type_orientation(t, 0, 360, 0, 0, false);
    engine::part_type_life(t, 30, 60);
    engine::part_type_alpha3(t, 0.5, 1, 0);
    engine::part_type_speed(t, 0.5, 1, 0, 0);
    engine::part_type_direction(t, 80, 100, 0, 0);
    return t;
}

}  // namespace

// ---- Deathblade ----

// A wall beside him in the air pushes him off by his speed; he never bumps a ceiling, and he
// stays inside the stretch of the arena his teleports assume.
void deathblade::on_end_step() {
    enemy_end_step(*this, max_speed, false);
    x = std::clamp(x, arena_left, arena_right);
    enemy_leave_room(*this);
}

void deathblade::boss_step() {
    if (global.game_paused) return;
    if (invisibility_steps > 0) --invisibility_steps;
    // The phase-2 scene stops a vanish where it stands; once his attack has stopped he shows
    // himself again, rather than fighting on unseen until a later vanish brings him back.
    if (phase_change && !cut_seen) {
        cut_seen = true;
        cut_pending = true;
    }
    if (cut_pending && my_state != enemy_attack) {
        cut_pending = false;
        image_alpha = 1;
        invisibility_steps = 0;
    }
}

// ---- Captain of the Knights ----

void captain::boss_created() {
    // A saved storm talk is not held again as such: he fights from full health and calls the
    // storm anew at 60.
    if (npc_phase > boss_talk_fighting) {
        npc_phase = boss_talk_fighting;
        aggressive = true;
    }
    called_rain = talked = force_phase_2 = rain_started = false;
    save_from_thunder = thunder_grace;
    part_charge = make_charge_spark();
    have_particles = true;
}

void captain::boss_movement() {
    enemy_step(*this);
    if (boss_phase_for(row(), my_health) < 2) return;
    if (!force_phase_2) {
        force_dialogue = used_force = false;
        force_phase_2 = true;
    }
    if (npc_phase < boss_talk_defeated) npc_phase = boss_talk_defeated;
    if (!phase_change && !called_rain) rain_scene();
    if (phase_change && save_from_thunder > 0 && !global.game_paused) --save_from_thunder;
}

// Every frame until his cast has passed its last frame, however long he takes to reach the hero.
void captain::rain_scene() {
    steps_until_attack = 0;
    attack = false;
    pattern = storm_pattern;
    player_record* hero = room_hero();
    if (hero) {
        hero->iframes = 100;
        hero->h_speed = 0;
        hero->can_move = hero->can_jump = hero->can_cancel = false;
        hero->attack = false;
        hero->my_state = player_idle;
    }
    global.control = false;
    if (auto* cam = engine::instance_find<camera_record>()) {
        cam->x = x;
        cam->y = y;
    }
    if (my_animation != storm_animation) return;
    if (!rain_started && image_index == rain_frame) {
        rain_started = true;
        start_called_rain(engine::rt().room_width(), rain_per_frame);
    }
    if (image_index <= scene_end_frame) return;
    phase_change = called_rain = talked = true;
    global.control = true;
    if (hero) hero->can_move = hero->can_jump = hero->can_cancel = true;
    const std::int64_t voice = effect_sound("amb_rain", rain_priority, 0, false, true);
    if (voice >= 0) engine::audio_sound_gain(voice, global.volume_effects, rain_fade_in_ms);
}

void captain::boss_destroyed() {
    if (have_particles) {
        engine::part_type_destroy(part_charge);
        part_charge = -1;
        have_particles = false;
    }
    if (!talked) return;
    end_called_rain();
    const engine::sound_id rain = effect_sound_id("amb_rain");
    if (rain != engine::no_sound && engine::audio_is_playing(rain)) engine::audio_stop_sound(rain);
}

// ---- the double ----

void mirror::boss_movement() { mirror_step(*this); }

// Its own rule: exactly 1 a counted blow, a blow on the first frames of its guard turned and
// healed, and no aggression spread.
void mirror::struck_by_sword(hitbox_player& h) {
    if (my_health <= 0 || iframes != 0) return;
    player_record* hero = room_hero();
    const bool plunging = hero && hero->my_state == player_plunge;
    if (my_animation == guard_animation && !plunging && image_index <= guard_parries_until) {
        if (my_health < my_health_max) my_health = std::min(my_health_max, my_health + 1);
        pattern = riposte_pattern;
        effect_sound("parry_sound", 12);
        const double side = my_direction == "right" ? parry_spark_offset : -parry_spark_offset;
        engine::instance_create_layer<effect_parry>(x + side, y - parry_spark_offset, layer_effects);
        iframes = parry_iframes;
        engine::instance_destroy(h);
        return;
    }
    boss_grow_rage(hero);
    global.hit_pause = hit_stop;
    if (plunging) iframes = mirror_plunge_iframes;
    boss_hit_sound();
    if (h.life < 2 && my_health > 0 && !hit) {
        if (parry_health > 0) parry_health -= hero ? hero->rage_multiplier : 1;
        if (poise > 0) poise -= 1;
        my_health -= 1;
        global.cam_shake_life += 3;
        boss_stagger_or_spend(*this, h, poise <= 0 || plunging);
    }
    boss_hit_aftermath(*this, hero, h, plunging);
}

// The dash costs exactly 1 too, staggers while the hero still dashes, stops nothing and wakes it.
void mirror::struck_by_dash(hitbox_swordash& h) {
    if (my_health <= 0 || iframes != 0) return;
    player_record* hero = room_hero();
    engine::for_each<enemy_record>([](enemy_record& o) { o.aggressive = true; });
    boss_grow_rage(hero);
    boss_hit_sound();
    if (h.life < 2 && my_health > 0 && !hit) {
        if (poise > 0) poise -= 1;
        my_health -= 1;
        boss_stagger_or_spend(*this, h, poise <= 0 || (hero && hero->my_state == player_sword_dash));
    }
    boss_hit_aftermath(*this, hero, h, hero && hero->my_state == player_plunge);
    if (!aware) {
        steps_until_aware = 0;
        aware = true;
    }
}

void mirror::on_destroy() {
    const unique_id row_id = row().unique;
    if (global.mirror_fight && my_health <= 0) {
        global.uniques_grid[row_id].present = false;
        savegame();
    }
    const bool track_on = my_music >= 0 && engine::audio_is_playing(my_music);
    boss_frame::on_destroy();
    destroy_every<mirrorwall>();
    if (track_on) {
        add_narrative_page(mirror_page);
        global.uniques_grid[row_id].present = false;
    }
}

}  // namespace game
